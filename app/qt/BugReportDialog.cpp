/*
 * Shows a top-level form where the player describes a problem and then saves the report or hands
 * it to the desktop's mail program. open() loads a report and raises the window. The words typed
 * into the text box are copied into report_ just before each save or mail, so they travel with
 * whatever the report already holds. The shown_ callback receives the native window handle each
 * time the form is brought up.
 */
#include "app/qt/BugReportDialog.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "app/ProgramSupport.h"
#include "platform/SupportLibrary.h"

namespace zandrel {

// Has no parent, so it is its own window. The prompt starts from BugReportSource, and open()
// replaces it with the prompt for the report's own source.
BugReportDialog::BugReportDialog(std::function<void(platform::WindowHandle)> shown)
    : QWidget(nullptr, Qt::Window),
      shown_(std::move(shown)),
      prompt_(new QLabel(QString::fromStdString(BugReportPrompt(BugReportSource)), this)),
      words_(new QPlainTextEdit(this)) {
    setWindowTitle(QString::fromUtf8(platform::BugReportFormTitle.data(), int(platform::BugReportFormTitle.size())));
    // Closing the form does not make the application quit, even when no other window is left.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(words_);
    layout->addWidget(new QLabel("Attached: the game window as Zandrel last saw it, and what it read there.", this));
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton("Save report...", this);
    auto* mail = new QPushButton("Send by mail", this);
    auto* close = new QPushButton("Close", this);
    buttons->addWidget(save);
    buttons->addWidget(mail);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    QObject::connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    QObject::connect(mail, &QPushButton::clicked, this, [this] { this->mail(); });
    QObject::connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    resize(440, 360);
}

// Replaces the report and the mailbox but leaves words_ alone, so text already written survives a
// second open.
void BugReportDialog::open(BugReportContents report, std::string mailbox) {
    report_ = std::move(report);
    mailbox_ = std::move(mailbox);
    prompt_->setText(QString::fromStdString(BugReportPrompt(report_.source)));
    show();
    raise();
    activateWindow();
    // Called after show(), so winId() names a window that is on screen.
    if (shown_) shown_(platform::WindowHandle(winId()));
}

bool BugReportDialog::saveTo(const std::string& base, std::string& error, std::vector<std::string>* written) {
    // Copies the current text in first, so a save always carries what the form shows.
    report_.words = words_->toPlainText().toStdString();
    return SaveBugReport(report_, base, error, written);
}

void BugReportDialog::tell(const std::string& text, bool problem) {
    if (problem) QMessageBox::warning(this, windowTitle(), QString::fromStdString(text));
    else QMessageBox::information(this, windowTitle(), QString::fromStdString(text));
}


void BugReportDialog::save() {
    QString file = QFileDialog::getSaveFileName(this, "Save report", QDir::home().filePath("zandrel-bug-report.txt"),
                                                "Bug report (*.txt)");
    // An empty name means the file chooser was cancelled.
    if (file.isEmpty()) return;
    // The suffix is dropped so SaveBugReport gets a base name: "bug.txt" becomes "bug".
    if (file.endsWith(".txt")) file.chop(4);
    const std::string base = file.toStdString();
    std::string error;
    std::vector<std::string> written;
    if (saveTo(base, error, &written)) tell("The report was saved as " + ListedFiles(written) + ".", false);
    else tell(error, true);
}

void BugReportDialog::mail() {
    report_.words = words_->toPlainText().toStdString();
    const MailedReport mailed = SaveBugReportForMail(report_);
    // A failed save ends here, before any mail program is started.
    if (!mailed.error.empty()) {
        tell(mailed.error, true);
        return;
    }
    const QUrl address(QString::fromStdString(BugReportMailAddress(mailbox_, report_.words, mailed.files)));
    // If no program takes the address, the player gets a warning built from the saved files and
    // the mailbox.
    if (!QDesktopServices::openUrl(address)) tell(UnmailedReportMessage(mailed.files, mailbox_), true);
}

}  // namespace zandrel
