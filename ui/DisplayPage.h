#pragma once
// The options panel's Display page: window or fullscreen (F11 does the same anywhere),
// vsync, the frame-rate cap (one button stepping through DisplaySettings::kCaps) and
// whether game time stops while the window is in the background. Each choice applies at
// once and is written to the settings file (DeviceWatch::Set). Buttons under the page:
// "DisplayFullscreenOn/Off", "DisplayVsyncOn/Off", "DisplayFrameCap", "DisplayPauseOn/Off".
#include "ui/SettingsPage.h"

namespace ui {

struct DisplaySettings;

class DisplayPage : public engine::ComponentOf<DisplayPage, SettingsPage> {
protected:
    void BindControls() override;
    void Refresh() override;

private:
    /// Changes the running settings with `edit` and applies them.
    void Change(void (*edit)(DisplaySettings&));
};

}  // namespace ui
