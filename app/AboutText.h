// The about dialog's texts and the maker's addresses (configuration of the program's
// own choosing; only the support page's path is fixed).
#pragma once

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

// The maker's website (shown by host name, opened with its scheme) and support.
constexpr const char* MakerWebsiteHost = "zandrel.example.org";
constexpr const char* MakerWebsiteAddress = "https://zandrel.example.org/";
constexpr const char* MakerSupportEmail = "support@zandrel.example.org";
constexpr const char* MakerSupportPage = "https://zandrel.example.org/contact-support.php";

// The about dialog's link colour: blue.
constexpr unsigned AboutLinkRed = 0, AboutLinkGreen = 0, AboutLinkBlue = 255;

}  // namespace zandrel
