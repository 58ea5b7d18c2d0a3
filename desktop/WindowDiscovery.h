// Which top-level windows may show the game, searching a window's descendants, and
// recognising the browsers that the game is prepared in.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Desktop.h"

namespace zandrel {

using platform::WindowHandle;

// Class-name substrings of windows that never show the game (case-sensitive), for the
// window system of the current desktop.
std::span<const std::string_view> IgnoredWindowClasses();
// Title substrings of windows that never show the game (case-sensitive).
std::span<const std::string_view> IgnoredWindowTitles();

// Texts are read as into buffers of these sizes (one character for the terminator).
constexpr size_t TitleBufferSize = 250;
constexpr size_t ClassBufferSize = 100;
constexpr size_t ChildTextBufferSize = 16768;

// A candidate is visible, not minimised, titled, of no ignored class or title, and
// more than 450 x 400 pixels.
constexpr int32_t MinCandidateWidth = 451;
constexpr int32_t MinCandidateHeight = 401;
bool IsCandidateWindow(WindowHandle window);
// The candidates among the top-level windows, front to back.
std::vector<WindowHandle> CandidateWindows();

// Whether `text` contains `part`; without case sensitivity, ASCII letters compare
// regardless of case.
bool ContainsText(std::string_view text, std::string_view part, bool caseSensitive);
// Whether `text` contains any of the parts, case-sensitively.
bool ContainsAny(std::string_view text, std::span<const std::string_view> parts);

enum class WindowText { ClassName, Title };

// The first descendant of the parent, in enumeration order, whose class name or title
// is not empty, contains every required substring and none of the excluded ones; 0
// when there is none.
WindowHandle findChildWindow(WindowHandle parent, WindowText compare, std::span<const std::string_view> required,
                             std::span<const std::string_view> excluded, bool caseSensitive);

// A browser whose zoom can be reset with Ctrl+0.
bool IsZoomResettableBrowser(WindowHandle window);
// A browser whose page area is resized to the game's size.
bool IsResizableBrowser(WindowHandle window);

// The page area's class names, tried in this order, and the page size aimed at.
constexpr std::string_view RenderWidgetClass = "Chrome_RenderWidgetHostHWND";
constexpr std::string_view CoreWindowClass = "Windows.UI.Core.CoreWindow";
constexpr int32_t PageAreaWidth = 848;
constexpr int32_t PageAreaHeight = 600;
// Without a render widget, the page height is the page marker's height plus this.
constexpr int32_t PageMarkerToPageBottom = 520;
// The first resize makes the window this much wider than needed.
constexpr int32_t FirstResizeExtraWidth = 5;

}  // namespace zandrel
