// The bug-report form on Windows: a top-level window of class "libBRDlg" titled
// "Send Bug Report" (while it is open, the play cycle does not monitor), where the
// player writes what happened. What Zandrel last saw goes with the words: "Save
// report..." writes the report's files where the player chooses, "Send by mail" saves
// them to a new private folder in the temporary folder and opens the player's mail
// program with the words and the files to attach. Nothing goes over a network from
// Zandrel.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app/BugReport.h"

namespace zandrel {

class BugReportForm {
public:
    static constexpr int WordsControl = 100;
    static constexpr int SaveControl = 101;
    static constexpr int MailControl = 102;
    static constexpr int PromptControl = 103;

    explicit BugReportForm(HINSTANCE module) : module_(module) {}
    ~BugReportForm();
    BugReportForm(const BugReportForm&) = delete;
    BugReportForm& operator=(const BugReportForm&) = delete;

    // Opens the form for the report, or brings the open one to the front with the new
    // report's capture and reading (the words written so far stay). "Send by mail"
    // addresses the mailbox (none when it is empty).
    void open(BugReportContents report, std::string mailbox);
    HWND window() const { return window_; }
    // The report with the words as written into the form, saved under `base`; false
    // with a message.
    // `written` gets the files written.
    bool saveTo(const std::string& base, std::string& error, std::vector<std::string>* written = nullptr);

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void save();
    void mail();
    void tell(const std::string& text, UINT icon);

    HINSTANCE module_;
    HWND window_ = nullptr;
    BugReportContents report_;
    std::string mailbox_;
};

}  // namespace zandrel
