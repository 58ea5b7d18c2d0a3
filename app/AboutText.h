// The about dialog's texts. Its two blue lines lead to what the program has: under
// "Website" the instructions installed with it, under "Contact" its bug-report form,
// named by the support mailbox when the settings give one.
#pragma once

#include <string>

#include "settings/Settings.h"

namespace zandrel {

constexpr const char* AboutCaption = "About Zandrel";
constexpr const char* AboutProductLine = "Zandrel 1.0 - Pogo version";
constexpr const char* AboutMakerNotice = "A hint and play assistant for the brain-training game. Made by the Zandrel team.";
constexpr const char* AboutContactTitle = "Contact";
constexpr const char* AboutWebsiteTitle = "Website";
constexpr const char* AboutLegalNotice =
    "Zandrel is provided as is, without warranty of any kind. Use it as the game's rules allow.";
constexpr const char* AboutTrademarkNotice =
    "All product names and trademarks are the property of their owners. Zandrel is not affiliated with the "
    "game's publisher.";

constexpr const char* AboutInstructionsLine = "Instructions";
constexpr const char* AboutBugReportLine = "Send a bug report";

// The contact line: the support mailbox, or the form's name without one.
inline std::string AboutContactLine(const Settings& settings) {
    return settings.SupportMail.empty() ? AboutBugReportLine : settings.SupportMail;
}

// The about dialog's link colour: blue.
constexpr unsigned AboutLinkRed = 0, AboutLinkGreen = 0, AboutLinkBlue = 255;

}  // namespace zandrel
