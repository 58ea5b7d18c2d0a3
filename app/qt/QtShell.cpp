#include "app/qt/QtShell.h"

#include "app/BugReport.h"
#include "app/qt/BugReportDialog.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QIcon>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QUrl>

#include "app/DialogIds.h"
#include "app/Links.h"

namespace zandrel {

QtShell::QtShell(const QIcon& icon) : tray_(std::make_unique<QSystemTrayIcon>(icon)) {
    tray_->setToolTip(TrayTip);
    // Queued: the icon reports a click from inside its own mouse handler, and what the
    // click does (a menu's own event loop, restoring the window, which takes the icon
    // out of the tray) must not run while that handler is still on the stack.
    QObject::connect(
        tray_.get(), &QSystemTrayIcon::activated, tray_.get(),
        [this](QSystemTrayIcon::ActivationReason reason) {
            if (!trayHandler_) return;
            if (reason == QSystemTrayIcon::Context)
                trayHandler_(TrayIconId, TrayEvent::ContextMenu);
            else if (reason == QSystemTrayIcon::DoubleClick)
                trayHandler_(TrayIconId, TrayEvent::LeftButtonDoubleClick);
        },
        Qt::QueuedConnection);
}

QtShell::~QtShell() = default;

bool QtShell::trayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool QtShell::openDocument(const std::string& verb, const std::string& target) {
    // The desktop's "open" would otherwise run whatever a name points to.
    if (verb != "open" || !MayOpen(target, localPage_)) return false;
    const QUrl url(QString::fromStdString(target), QUrl::StrictMode);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool QtShell::playSoundAsync(const std::string& path) {
    if (path.empty() || !QFileInfo(QString::fromStdString(path)).isFile()) return false;
    // The file is one argument of the player, never a command line of its own, and
    // a full path, so it cannot be taken for an option.
    const QString file = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    const struct {
        const char* name;
        QStringList options;
    } players[] = {{"paplay", {}}, {"aplay", {"-q"}}};
    for (const auto& player : players) {
        const QString program = QStandardPaths::findExecutable(player.name);
        if (!program.isEmpty()) return QProcess::startDetached(program, QStringList(player.options) << file);
    }
    return false;
}

bool QtShell::addNotifyIcon(const platform::NotifyIcon& icon) {
    tray_->setToolTip(QString::fromStdString(icon.tip));
    tray_->show();
    return trayAvailable();
}

bool QtShell::removeNotifyIcon(const platform::NotifyIcon&) {
    tray_->hide();
    return true;
}

// The report attaches what the last monitoring pass captured of the game window.
void QtShell::openBugReportForm(const std::string& source, const std::string& mailbox) {
    if (!bugReport_) bugReport_ = std::make_unique<BugReportDialog>(bugReportShown_);
    bugReport_->open(LastCaptureReport(source, readingSource_), mailbox);
}

}  // namespace zandrel
