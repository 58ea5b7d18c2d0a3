// The play cycle's view over the program's own skinned dialog and hint display.
#pragma once

#include "app/CycleView.h"
#include "ui/PellamDisplay.h"
#include "ui/SkinDialog.h"

namespace zandrel {

class DialogView final : public CycleView {
public:
    DialogView(CSkinDialog& dialog, PellamDisplay& display, platform::WindowHandle autoPlayButton)
        : dialog_(dialog), display_(display), button_(autoPlayButton) {}

    bool SetStatusText(int32_t index, const std::string& text, bool redraw) override {
        return dialog_.SetStatusText(index, text, redraw);
    }
    void SetAutoPlayLook(bool on) override { dialog_.SetAutoPlayLook(on); }
    void SetStatus(const Status& status) override { display_.SetStatus(status); }
    void ShowActions(const ActionList& actions) override { display_.ShowActions(actions); }
    platform::WindowHandle autoPlayButton() const override { return button_; }

private:
    CSkinDialog& dialog_;
    PellamDisplay& display_;
    platform::WindowHandle button_;
};

}  // namespace zandrel
