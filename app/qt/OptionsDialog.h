// The options dialog "Program options" (template 130) on Qt: its controls at their
// places, kept in step with the portable options model; OK writes the settings.
#pragma once

#include <QDialog>

#include "settings/OptionsModel.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace zandrel {

class OptionsDialog final : public QDialog {
public:
    OptionsDialog(const Settings& current, QWidget* parent);
    // Runs the dialog modally; true when it ended with OK and the settings were written.
    bool run();

    // The controls, for tests that work the dialog.
    const OptionsModel& model() const { return model_; }
    QCheckBox* alwaysOnTop = nullptr;
    QCheckBox* alwaysHint = nullptr;
    QCheckBox* minimizeToTray = nullptr;
    QCheckBox* alwaysPlayAgain = nullptr;
    QComboBox* playTime = nullptr;
    QCheckBox* playSound = nullptr;
    QLineEdit* soundFile = nullptr;
    QPushButton* playButton = nullptr;
    QPushButton* chooseButton = nullptr;
    QGroupBox* speedGroup = nullptr;
    QSlider* speed = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* defaultButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    // Every control from the model, without feeding the changes back.
    void showModel();
    void onOk();
    void chooseSound();

    OptionsModel model_;
};

}  // namespace zandrel
