// The play cycle's view over the program's own skinned dialog and hint display.
#pragma once

#include "app/CycleView.h"
#include "ui/HintDisplay.h"
#include "ui/SkinDialog.h"

namespace zandrel {

// Forwards each CycleView call to the skinned dialog or hint display; it holds references to both,
// so they must outlive the view.
class DialogView final : public CycleView {
public:
    DialogView(SkinDialog& dialog, HintDisplay& display, platform::WindowHandle autoPlayButton)
        : dialog_(dialog), display_(display), button_(autoPlayButton) {}

    bool setStatusText(int32_t index, const std::string& text, bool redraw) override {
        return dialog_.setStatusText(index, text, redraw);
    }
    void setAutoPlayLook(bool on) override { dialog_.setAutoPlayLook(on); }
    void setStatus(const Status& status) override { display_.setStatus(status); }
    void showActions(const ActionList& actions) override { display_.showActions(actions); }
    // The button's handle is the one given at construction, not looked up from the dialog.
    platform::WindowHandle autoPlayButton() const override { return button_; }

private:
    SkinDialog& dialog_;
    HintDisplay& display_;
    platform::WindowHandle button_;
};

}  // namespace zandrel
