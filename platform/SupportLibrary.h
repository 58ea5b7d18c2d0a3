// The maker's support library, a separate library the program calls for bug reports,
// feature requests, the instructions and the website. No call returns a value. While
// its bug-report form is open, the form is a top-level window of class
// BugReportFormClass titled BugReportFormTitle.
#pragma once

#include <string>
#include <string_view>

#include "platform/Desktop.h"

namespace zandrel::platform {

constexpr std::string_view BugReportFormClass = "libBRDlg";
constexpr std::string_view BugReportFormTitle = "Send Bug Report";

class SupportLibrary {
public:
    virtual ~SupportLibrary() = default;
    // Opens the bug-report form and returns; `window` may be 0.
    virtual void BugReport(const std::string& source, WindowHandle window) = 0;
    virtual void RequestAFeature() = 0;
    virtual void HelpFile() = 0;
    virtual void Forum() = 0;
};

// The library the program calls. Until one is set, one that does nothing.
SupportLibrary& CurrentSupportLibrary();
void SetCurrentSupportLibrary(SupportLibrary* library);

}  // namespace zandrel::platform
