// The windows of the main dialog's portable controls: the four bitmap buttons
// (subclassed push buttons, drawn by their owner) and the hint display (a subclassed
// static control). Each paints what its portable object paints into a picture and
// feeds it the window's events.
#pragma once

#include <windows.h>

#include "platform/Picture.h"
#include "ui/SkinButton.h"
#include "ui/HintDisplay.h"
#include "ui/TextPainter.h"

namespace zandrel {

class SkinButtonControl {
public:
    // Takes over the push button `window`: owner drawn, no tab stop, the hand cursor.
    SkinButtonControl(SkinButton& button, HWND window);
    ~SkinButtonControl();
    SkinButtonControl(const SkinButtonControl&) = delete;
    SkinButtonControl& operator=(const SkinButtonControl&) = delete;

    HWND window() const { return window_; }
    SkinButton& button() const { return button_; }

    // The dialog's WM_DRAWITEM for this button: the face of its state, unstretched.
    void drawItem(const DRAWITEMSTRUCT& item);
    // The window's enabling follows the portable button, and a new face or enabling
    // is painted.
    void follow();

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void carryOut(const ButtonRequests& requests);
    void onMouseMove(WPARAM keys);

    SkinButton& button_;
    HWND window_;
    HCURSOR cursor_ = nullptr;
    bool ownCursor_ = false;  // a copy of the help program's cursor, destroyed with the button
    FaceIds shownFaces_{0, 0, 0, 0};
    bool shownEnabled_ = true;
};

class HintDisplayControl {
public:
    // Takes over the static control `window`.
    HintDisplayControl(HintDisplay& display, TextPainter& text, HWND window);
    ~HintDisplayControl();
    HintDisplayControl(const HintDisplayControl&) = delete;
    HintDisplayControl& operator=(const HintDisplayControl&) = delete;

    HWND window() const { return window_; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);
    void paint();

    HintDisplay& display_;
    TextPainter& text_;
    HWND window_;
    Picture shown_;
};

}  // namespace zandrel
