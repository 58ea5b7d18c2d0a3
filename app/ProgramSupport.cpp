/*
 * Routes the support requests of the menus and the about box. Bug reports and feature requests go
 * to the front end's form, with the SupportMail read at the time of the request. Help and forum
 * both open the installed instructions through the shell.
 */
#include "app/ProgramSupport.h"

#include "platform/Shell.h"

namespace zandrel {

ProgramSupport::ProgramSupport(const Settings& settings, std::string instructionsAddress, FormOpener openForm)
    : settings_(settings), instructions_(std::move(instructionsAddress)), openForm_(std::move(openForm)) {}

void ProgramSupport::BugReport(const std::string& source, platform::WindowHandle window) {
    // With no form opener the request does nothing.
    if (openForm_) openForm_(source, window, settings_.SupportMail);
}

void ProgramSupport::RequestAFeature() { BugReport(FeatureRequestSource, 0); }

void ProgramSupport::HelpFile() { openInstructions(); }

void ProgramSupport::Forum() { openInstructions(); }

void ProgramSupport::openInstructions() {
    if (!instructions_.empty()) platform::CurrentShell().openDocument("open", instructions_);
}

}  // namespace zandrel
