#include "platform/win32/Win32Desktop.h"

#include "platform/MonitorLayout.h"
#include "platform/win32/DibFrames.h"
#include "platform/win32/InputRecords.h"
#include "platform/win32/ScreenCopy.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace zandrel::platform {

namespace {

// Larger captures are refused rather than attempted (no screen is this large, and a
// nonsensical rectangle must not exhaust memory).
constexpr int64_t MaxCaptureSide = 16384;
// Enumerations stop at this many windows, far more than any desktop shows.
constexpr size_t MaxWindows = 65536;
// Titles are read up to this many characters.
constexpr int MaxTitle = 16767;

HWND ToHwnd(WindowHandle window) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(window)); }
WindowHandle ToHandle(HWND window) { return WindowHandle(reinterpret_cast<uintptr_t>(window)); }

LONG ClampToLong(int64_t v) { return LONG(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

bool ButtonsSwapped() { return GetSystemMetrics(SM_SWAPBUTTON) != 0; }

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
    auto& out = *reinterpret_cast<std::vector<WindowHandle>*>(list);
    out.push_back(ToHandle(window));
    return out.size() < MaxWindows;
}

// Where the window's coordinates start on the screen: its outer rectangle's top-left
// corner; the desktop window's coordinates are the screen's own. False for an
// unknown window.
bool ScreenOrigin(HWND window, int64_t& x, int64_t& y) {
    RECT r;
    if (!window || !GetWindowRect(window, &r)) return false;
    const bool desktop = window == GetDesktopWindow();
    x = desktop ? 0 : r.left;
    y = desktop ? 0 : r.top;
    return true;
}

using GetDpiForWindowCall = UINT(WINAPI*)(HWND);

// Looked up at run time: older systems lack it, and the program must still start there.
GetDpiForWindowCall DpiForWindow() {
    static const GetDpiForWindowCall call = [] {
        const HMODULE user32 = GetModuleHandleA("user32.dll");
        if (!user32) return GetDpiForWindowCall(nullptr);
        return reinterpret_cast<GetDpiForWindowCall>(
            reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
    }();
    return call;
}

}  // namespace

Win32Desktop::Win32Desktop() : frames_(DibFrames::open()) {}

Win32Desktop::~Win32Desktop() = default;

int32_t DisplayScaleFromDpi(int32_t dpi) {
    constexpr int32_t UnscaledDpi = 96;
    if (dpi <= 0 || dpi > UnscaledDpi * 10) return 100;
    return (dpi * 100 + UnscaledDpi / 2) / UnscaledDpi;
}

WindowHandle Win32Desktop::desktopWindow() const { return ToHandle(GetDesktopWindow()); }

bool Win32Desktop::windowRect(WindowHandle window, Rect& out) const {
    RECT r;
    if (!window || !GetWindowRect(ToHwnd(window), &r)) return false;
    out = Rect{r.left, r.top, r.right, r.bottom};
    return true;
}

Picture Win32Desktop::captureArea(WindowHandle window, const Rect& area) {
    if (area.empty() || area.width() > MaxCaptureSide || area.height() > MaxCaptureSide) return {};
    int64_t originX = 0, originY = 0;
    if (!ScreenOrigin(ToHwnd(window), originX, originY)) return {};
    const int64_t left = originX + area.left, top = originY + area.top;
    const int32_t width = int32_t(area.width()), height = int32_t(area.height());

    // The part that lies on the virtual screen (every monitor; the primary one's
    // top-left corner is 0, 0).
    const int64_t screenX = GetSystemMetrics(SM_XVIRTUALSCREEN), screenY = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int64_t x1 = std::max(left, screenX), y1 = std::max(top, screenY);
    const int64_t x2 = std::min(left + area.width(), screenX + GetSystemMetrics(SM_CXVIRTUALSCREEN));
    const int64_t y2 = std::min(top + area.height(), screenY + GetSystemMetrics(SM_CYVIRTUALSCREEN));
    if (x1 >= x2 || y1 >= y2) return Picture::create(width, height, 32);  // black
    const int32_t w = int32_t(x2 - x1), h = int32_t(y2 - y1);
    const int32_t dx = int32_t(x1 - left), dy = int32_t(y1 - top);

    HDC screen = GetDC(nullptr);
    if (!screen) return {};
    // An area wholly on a screen of true colours is read straight into a frame;
    // paletted screens keep the GetDIBits path below, which converts their palette.
    if (w == width && h == height && GetDeviceCaps(screen, BITSPIXEL) >= 16) {
        if (DibFrames::Frame* frame = frames_->grab(screen, int32_t(x1), int32_t(y1), w, h)) {
            ReleaseDC(nullptr, screen);
            return frames_->lend(*frame);
        }
    }
    Picture picture = Picture::create(width, height, 32);  // black where the screen ends
    if (!picture) {
        ReleaseDC(nullptr, screen);
        return {};
    }

    // Otherwise the screen is copied into a bitmap of the screen's own format, then
    // read out as 32-bit rows: GetDIBits converts any screen format (paletted ones too),
    // and the copy between two bitmaps of one format is the quick one.
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = memory ? CreateCompatibleBitmap(screen, w, h) : nullptr;
    bool copied = false;
    if (bitmap) {
        const HGDIOBJ previous = SelectObject(memory, bitmap);
        copied = CopyScreen(memory, screen, int32_t(x1), int32_t(y1), w, h);
        SelectObject(memory, previous);
    }
    if (copied) {
        BITMAPINFO info = TopDownInfo(w, h);
        if (dx == 0 && w == picture.width()) {
            // Blue, green, red and a spare byte: the picture's own layout, rows of w * 4
            // bytes with nothing between them, so the rows land in place.
            copied = GetDIBits(memory, bitmap, 0, UINT(h), picture.row(dy), &info, DIB_RGB_COLORS) == h;
        } else {
            std::vector<uint8_t> rows(size_t(w) * size_t(h) * 4);
            copied = GetDIBits(memory, bitmap, 0, UINT(h), rows.data(), &info, DIB_RGB_COLORS) == h;
            const size_t rowBytes = size_t(w) * 4;
            for (int32_t y = 0; copied && y < h; ++y) {
                uint8_t* row = picture.row(dy + y);
                if (!row || (size_t(dx) + size_t(w)) * 4 > picture.stride()) break;
                std::memcpy(row + size_t(dx) * 4, rows.data() + size_t(y) * rowBytes, rowBytes);
            }
        }
    }
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (!copied) return {};
    return picture;
}

void Win32Desktop::drawFrame(WindowHandle window, const Rect& frame, ColorRef pen) {
    if (frame.empty()) return;
    int64_t originX = 0, originY = 0;
    if (!ScreenOrigin(ToHwnd(window), originX, originY)) return;
    HDC screen = GetDC(nullptr);
    if (!screen) return;
    // ColorRef and COLORREF share their layout: 0x00BBGGRR.
    HPEN outline = CreatePen(PS_SOLID, 1, COLORREF(pen & 0x00FFFFFF));
    if (outline) {
        const HGDIOBJ previous = SelectObject(screen, outline);
        const LONG l = ClampToLong(originX + frame.left), t = ClampToLong(originY + frame.top);
        const LONG r = ClampToLong(originX + frame.right), b = ClampToLong(originY + frame.bottom);
        // Back to the first corner: a polyline leaves out its last point, here the
        // first one again, so every corner is drawn.
        const POINT corners[5] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
        Polyline(screen, corners, 5);
        SelectObject(screen, previous);
        DeleteObject(outline);
    }
    ReleaseDC(nullptr, screen);
}

std::vector<WindowHandle> Win32Desktop::topLevelWindows() const {
    std::vector<WindowHandle> out;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&out));
    return out;
}

std::vector<WindowHandle> Win32Desktop::descendants(WindowHandle parent) const {
    std::vector<WindowHandle> out;
    // Without a parent the call would list the top-level windows and theirs.
    if (!isWindow(parent)) return out;
    EnumChildWindows(ToHwnd(parent), CollectWindow, reinterpret_cast<LPARAM>(&out));
    return out;
}

bool Win32Desktop::isWindow(WindowHandle window) const { return window && IsWindow(ToHwnd(window)); }

bool Win32Desktop::isVisible(WindowHandle window) const { return window && IsWindowVisible(ToHwnd(window)); }

bool Win32Desktop::isMinimized(WindowHandle window) const {
    return window && (GetWindowLongA(ToHwnd(window), GWL_STYLE) & WS_MINIMIZE) != 0;
}

std::string Win32Desktop::className(WindowHandle window) const {
    if (!window) return {};
    char name[257] = {};  // class names have at most 256 characters
    const int n = GetClassNameA(ToHwnd(window), name, int(sizeof name));
    return n > 0 ? std::string(name, size_t(std::min<int>(n, int(sizeof name) - 1))) : std::string();
}

std::string Win32Desktop::windowTitle(WindowHandle window) const {
    if (!window) return {};
    const int length = std::min(GetWindowTextLengthA(ToHwnd(window)), MaxTitle);
    if (length <= 0) return {};
    std::string title(size_t(length) + 1, '\0');
    const int n = GetWindowTextA(ToHwnd(window), title.data(), length + 1);
    title.resize(size_t(std::clamp(n, 0, length)));
    return title;
}

WindowHandle Win32Desktop::parentWindow(WindowHandle window) const {
    const HWND w = ToHwnd(window);
    if (!isWindow(window)) return 0;
    // GetParent gives a top-level window's owner: only a child window has a parent here.
    if (!(GetWindowLongA(w, GWL_STYLE) & WS_CHILD)) return 0;
    const HWND parent = GetParent(w);
    return parent == GetDesktopWindow() ? 0 : ToHandle(parent);
}

WindowHandle Win32Desktop::windowFromPoint(Point screen) const {
    const HWND w = WindowFromPoint(POINT{screen.x, screen.y});
    return ToHandle(w ? w : GetDesktopWindow());
}

WindowHandle Win32Desktop::foregroundWindow() const { return ToHandle(GetForegroundWindow()); }

bool Win32Desktop::setForegroundWindow(WindowHandle window) {
    return isWindow(window) && SetForegroundWindow(ToHwnd(window));
}

bool Win32Desktop::resizeWindow(WindowHandle window, int32_t width, int32_t height) {
    if (!isWindow(window) || width < 1 || height < 1) return false;
    // Neither the window's place nor its owner's in the z-order, nor the foreground,
    // changes; the position (0, 0) given here is ignored.
    return SetWindowPos(ToHwnd(window), nullptr, 0, 0, width, height,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE) != 0;
}

int32_t Win32Desktop::displayScalePercent(WindowHandle window) const {
    int32_t dpi = 0;
    if (const GetDpiForWindowCall call = DpiForWindow(); call && isWindow(window)) dpi = int32_t(call(ToHwnd(window)));
    if (dpi <= 0) {
        if (HDC screen = GetDC(nullptr)) {
            dpi = GetDeviceCaps(screen, LOGPIXELSX);
            ReleaseDC(nullptr, screen);
        }
    }
    return DisplayScaleFromDpi(dpi);
}

void Win32Desktop::movePointerTo(Point screen) {
    // Kept on the nearest monitor first: a point between monitors of different sizes
    // lies inside the virtual desktop, where the system would put the pointer on one of
    // them by rules of its own.
    const Point to = KeptInside(screen, monitorAt(screen));
    INPUT input = MoveRecord(Normalized(to, virtualDesktop()));
    SendInput(1, &input, sizeof(INPUT));
}

void Win32Desktop::sendButton(MouseButton button, Press press) {
    INPUT input = ButtonRecord(button, press, ButtonsSwapped());
    SendInput(1, &input, sizeof(INPUT));
}

void Win32Desktop::sendKey(Key key, Press press) {
    INPUT input = KeyRecord(key, press);
    SendInput(1, &input, sizeof(INPUT));
}

Point Win32Desktop::cursorPosition() const {
    POINT p{};
    if (!GetCursorPos(&p)) return {};
    return Point{p.x, p.y};
}

bool Win32Desktop::isButtonDown(MouseButton button) const {
    return (GetAsyncKeyState(ButtonVirtualKey(button, ButtonsSwapped())) & 0x8000) != 0;
}

bool Win32Desktop::isKeyDown(Key key) const { return (GetAsyncKeyState(KeyVirtualKey(key)) & 0x8000) != 0; }

Rect Win32Desktop::virtualDesktop() const {
    const int64_t x = GetSystemMetrics(SM_XVIRTUALSCREEN), y = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int64_t w = GetSystemMetrics(SM_CXVIRTUALSCREEN), h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    return Rect{ClampToLong(x), ClampToLong(y), ClampToLong(x + w - 1), ClampToLong(y + h - 1)};
}

Rect Win32Desktop::monitorAt(Point screen) const {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    const HMONITOR monitor = MonitorFromPoint(POINT{screen.x, screen.y}, MONITOR_DEFAULTTONEAREST);
    if (!monitor || !GetMonitorInfoA(monitor, &info)) return virtualDesktop();
    const RECT& r = info.rcMonitor;  // right and bottom one past
    return Rect{r.left, r.top, ClampToLong(int64_t(r.right) - 1), ClampToLong(int64_t(r.bottom) - 1)};
}

}  // namespace zandrel::platform
