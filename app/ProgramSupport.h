// The program's support services behind the menus and the about box: the instructions
// installed with it (the program has no web site, so "Website" opens them too), and its
// own bug-report form, which takes feature requests as well. The form belongs to the
// front-end; it is told where it was asked for, the game window and the mailbox a
// report may be mailed to.
#pragma once

#include <functional>
#include <string>

#include "platform/Desktop.h"
#include "platform/SupportLibrary.h"
#include "settings/Settings.h"

namespace zandrel {

// Where a report was asked for, as the form and the report name it.
inline constexpr const char* BugReportSource = "hlpmenu";     // "Help" / "&Submit a bug report"
inline constexpr const char* FeatureRequestSource = "feature";  // "Options" / "Request a feature"
inline constexpr const char* AboutContactSource = "about";      // the about box's contact line

class ProgramSupport final : public platform::SupportLibrary {
public:
    using FormOpener =
        std::function<void(const std::string& source, platform::WindowHandle window, const std::string& mailbox)>;

    // `settings` is the program's record (its SupportMail is read at each report);
    // `instructionsAddress` the installed page's file:// address, empty when it is not
    // installed (then the instructions open nothing).
    ProgramSupport(const Settings& settings, std::string instructionsAddress, FormOpener openForm);

    void BugReport(const std::string& source, platform::WindowHandle window) override;
    void RequestAFeature() override;
    void HelpFile() override;
    void Forum() override;

    const std::string& instructionsAddress() const { return instructions_; }

private:
    void openInstructions();

    const Settings& settings_;
    std::string instructions_;
    FormOpener openForm_;
};

}  // namespace zandrel
