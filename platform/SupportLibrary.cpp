/*
 * Holds the process-wide support library: CurrentSupportLibrary returns the one set, else
 * NoSupportLibrary, whose calls do nothing. Setting null goes back to that fallback.
 */
#include "platform/SupportLibrary.h"

namespace zandrel::platform {

namespace {

class NoSupportLibrary final : public SupportLibrary {
public:
    void BugReport(const std::string&, WindowHandle) override {}
    void RequestAFeature() override {}
    void HelpFile() override {}
    void Forum() override {}
};

NoSupportLibrary noLibrary;
SupportLibrary* current = nullptr;

}  // namespace

SupportLibrary& CurrentSupportLibrary() { return current ? *current : noLibrary; }

void SetCurrentSupportLibrary(SupportLibrary* library) { current = library; }

}  // namespace zandrel::platform
