// The bug-report form on Linux: a window titled "Send Bug Report" where the player
// writes what happened; what Zandrel last saw goes with the words. "Save report..."
// writes the report's files where the player chooses, "Send by mail" saves them to a
// new private folder in the temporary folder and opens the player's mail program with
// the words and the files to attach. Nothing goes over a network from Zandrel.
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "app/BugReport.h"
#include "platform/Desktop.h"

class QLabel;
class QPlainTextEdit;

namespace zandrel {

class BugReportDialog final : public QWidget {
public:
    // `shown` is told the window once it is on the screen (the program names its window
    // class there, so that the play cycle sees the form and pauses).
    explicit BugReportDialog(std::function<void(platform::WindowHandle)> shown);

    // Takes the report (the words written so far stay) and brings the form up; "Send by
    // mail" addresses the mailbox (none when it is empty).
    void open(BugReportContents report, std::string mailbox);
    // The report with the words as written into the form, saved under `base`; false
    // with a message. `written` gets the files written.
    bool saveTo(const std::string& base, std::string& error, std::vector<std::string>* written = nullptr);
    QPlainTextEdit* words() const { return words_; }

private:
    void save();
    void mail();
    void tell(const std::string& text, bool problem);

    std::function<void(platform::WindowHandle)> shown_;
    QLabel* prompt_;
    QPlainTextEdit* words_;
    BugReportContents report_;
    std::string mailbox_;
};

}  // namespace zandrel
