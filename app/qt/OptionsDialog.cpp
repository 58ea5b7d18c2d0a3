/*
 * Shows the program options as Qt controls placed in dialog units, while an OptionsModel copied
 * from the current settings holds every value. Each control signal changes the model through one
 * setter and then calls showModel(). showModel() reads the whole OptionControls snapshot back into
 * all controls, so dependent states such as enabled controls and the speed caption follow each
 * change. OK asks the model to write the settings file and closes only when that works; Cancel
 * writes nothing.
 */
#include "app/qt/OptionsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "app/qt/DialogUnits.h"
#include "app/qt/SkinWidgets.h"
#include "platform/Shell.h"
#include "settings/SettingsFile.h"

namespace zandrel {

namespace {

// Sets the widget's geometry from dialog units and returns the same pointer with its own type, so
// the placed control can be kept in a typed member.
template <typename W>
W* Place(W* widget, int x, int y, int w, int h) {
    widget->setGeometry(DialogRect(x, y, w, h));
    return widget;
}

QIcon ArtIcon(int32_t id) { return QIcon(QPixmap::fromImage(UiArtImage(id))); }

}  // namespace

OptionsDialog::OptionsDialog(const Settings& current, QWidget* parent) : QDialog(parent), model_(current) {
    setWindowTitle(QStringLiteral("Program options"));
    setFont(DialogFont());
    setFixedSize(DialogRect(0, 0, 214, 151).size());

    Place(new QGroupBox(QStringLiteral("General"), this), 7, 7, 83, 43);
    alwaysOnTop = Place(new QCheckBox(QStringLiteral("Always on top"), this), 13, 16, 66, 10);
    alwaysHint = Place(new QCheckBox(QStringLiteral("Always hint"), this), 13, 27, 66, 10);
    minimizeToTray = Place(new QCheckBox(QStringLiteral("Minimize to tray"), this), 13, 38, 71, 8);
    Place(new QGroupBox(QStringLiteral("Auto play"), this), 93, 7, 112, 43);
    alwaysPlayAgain = Place(new QCheckBox(QStringLiteral("Always play again"), this), 99, 18, 79, 10);
    Place(new QLabel(QStringLiteral("Play Time"), this), 100, 33, 33, 10);
    playTime = Place(new QComboBox(this), 139, 31, 57, 12);
    for (const char* item : PlayTimeItems) playTime->addItem(QString::fromUtf8(item));
    Place(new QGroupBox(QStringLiteral("Sound"), this), 7, 52, 198, 39);
    playSound = Place(new QCheckBox(QStringLiteral("Play sound on startup"), this), 18, 61, 88, 10);
    soundFile = Place(new QLineEdit(this), 17, 74, 138, 12);
    playButton = Place(new QPushButton(ArtIcon(133), QString(), this), 162, 74, 15, 13);
    chooseButton = Place(new QPushButton(ArtIcon(134), QString(), this), 182, 74, 15, 13);
    speedGroup = Place(new QGroupBox(this), 7, 95, 198, 28);
    speed = Place(new QSlider(Qt::Horizontal, this), 37, 104, 140, 14);
    speed->setRange(SpeedSliderMin, SpeedSliderMax);
    speed->setTickInterval(1);
    speed->setSingleStep(1);
    speed->setPageStep(1);
    speed->setTickPosition(QSlider::TicksBothSides);
    Place(new QLabel(QStringLiteral("fast"), this), 21, 108, 14, 8);
    Place(new QLabel(QStringLiteral("slow"), this), 177, 108, 14, 8);
    okButton = Place(new QPushButton(QStringLiteral("OK"), this), 23, 130, 50, 14);
    defaultButton = Place(new QPushButton(QStringLiteral("Default"), this), 83, 130, 50, 14);
    cancelButton = Place(new QPushButton(QStringLiteral("Cancel"), this), 143, 130, 50, 14);
    okButton->setDefault(true);

    // Wraps a setter so that every user change is followed by showModel(). The inner lambda takes
    // whatever argument type the signal sends.
    const auto changed = [this](auto apply) {
        return [this, apply](auto value) {
            apply(value);
            showModel();
        };
    };
    connect(alwaysOnTop, &QCheckBox::toggled, changed([this](bool v) { model_.setAlwaysOnTop(v); }));
    connect(alwaysHint, &QCheckBox::toggled, changed([this](bool v) { model_.setAlwaysHint(v); }));
    connect(minimizeToTray, &QCheckBox::toggled, changed([this](bool v) { model_.setMinimizeToTray(v); }));
    connect(alwaysPlayAgain, &QCheckBox::toggled, changed([this](bool v) { model_.setAlwaysPlayAgain(v); }));
    // activated fires only for the user's choice, never for setCurrentIndex in showModel.
    connect(playTime, &QComboBox::activated, changed([this](int i) { model_.choosePlayTime(i); }));
    connect(playSound, &QCheckBox::toggled, changed([this](bool v) { model_.setPlaySoundOnStart(v); }));
    // textEdited, unlike textChanged, does not fire for setText calls from showModel.
    connect(soundFile, &QLineEdit::textEdited,
            changed([this](const QString& t) { model_.setSoundFile(t.toStdString()); }));
    // valueChanged also fires on setValue. The signal blocker in showModel keeps those calls from
    // coming back here.
    connect(speed, &QSlider::valueChanged, changed([this](int v) { model_.moveSpeed(v); }));
    connect(playButton, &QPushButton::clicked, [this] {
        // An empty name from the model plays nothing.
        const std::string file = model_.soundToPlay();
        if (!file.empty()) platform::CurrentShell().playSoundAsync(file);
    });
    connect(chooseButton, &QPushButton::clicked, [this] { chooseSound(); });
    connect(defaultButton, &QPushButton::clicked, [this] {
        // Default resets only the model; nothing is written until OK.
        model_.restoreDefaults();
        showModel();
    });
    connect(okButton, &QPushButton::clicked, [this] { onOk(); });
    // Cancel, like Escape, rejects the dialog, so run() returns false and onOk never writes the
    // file.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    showModel();
}

void OptionsDialog::showModel() {
    const OptionControls& c = model_.controls();
    // Blocks each control's signals while it is set. Without this, setting a checkbox would call
    // back into the model and run showModel again from inside itself.
    const QSignalBlocker b1(alwaysOnTop), b2(alwaysHint), b3(minimizeToTray), b4(alwaysPlayAgain), b5(playTime),
        b6(playSound), b7(soundFile), b8(speed);
    alwaysOnTop->setChecked(c.alwaysOnTop);
    alwaysHint->setChecked(c.alwaysHint);
    minimizeToTray->setChecked(c.minimizeToTray);
    alwaysPlayAgain->setChecked(c.alwaysPlayAgain);
    playTime->setCurrentIndex(c.playTimeSelection);  // -1 shows no selection
    playTime->setEnabled(c.playTimeListEnabled);
    playSound->setChecked(c.playSoundOnStart);
    // Rewriting only when the text differs keeps the cursor where it is while the player types.
    if (soundFile->text().toStdString() != c.soundFile) soundFile->setText(QString::fromStdString(c.soundFile));
    // The line edit and both sound buttons share one enabled state from the model.
    for (QWidget* w : {static_cast<QWidget*>(soundFile), static_cast<QWidget*>(playButton),
                       static_cast<QWidget*>(chooseButton)})
        w->setEnabled(c.soundControlsEnabled);
    speed->setValue(c.speed);
    speedGroup->setTitle(QString::fromStdString(c.speedCaption));
}

// Asks for one existing file, suggesting the initial name and the default suffix. A cancelled
// chooser or an empty selection leaves the model as it was.
void OptionsDialog::chooseSound() {
    QFileDialog chooser(this);
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setAcceptMode(QFileDialog::AcceptOpen);
    chooser.setDefaultSuffix(QString::fromUtf8(SoundFileExtension));
    chooser.selectFile(QString::fromUtf8(SoundFileInitialName));
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return;
    model_.setSoundFile(chooser.selectedFiles().front().toStdString());
    showModel();
}

// The model writes through config. On failure the dialog stays open with a warning naming
// config.path(), so the player can try again or cancel.
void OptionsDialog::onOk() {
    SettingsFile config;
    if (!model_.ok(config)) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The settings could not be saved to %1.")
                                 .arg(QString::fromStdString(config.path().string())));
        return;
    }
    accept();
}

bool OptionsDialog::run() { return exec() == QDialog::Accepted; }

}  // namespace zandrel
