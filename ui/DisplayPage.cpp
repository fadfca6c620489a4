/*
 * Wires the display buttons to edits of the running settings and marks them from those same
 * settings. A press copies the settings held by DeviceWatch, alters one field and hands the whole
 * copy back through Set. The page keeps no copy of its own, so Refresh shows what DeviceWatch
 * holds at that moment.
 */
#include "ui/DisplayPage.h"

#include <algorithm>
#include <string>

#include "core/PlayerLanguage.h"
#include "ui/DeviceWatch.h"
#include "ui/DisplaySettings.h"

namespace ui {

// Edits a copy, since settings() gives a const reference, and leaves applying and storing to Set.
// A plain function pointer accepts only lambdas without captures, so an edit can use nothing but
// the settings it is given.
void DisplayPage::Change(void (*edit)(DisplaySettings&)) {
    DisplaySettings s = DeviceWatch::Current().settings();
    edit(s);
    DeviceWatch::Current().Set(s);
}

void DisplayPage::BindControls() {
    Bind("Window/Fullscreen/DisplayFullscreenOn", [this] { Change([](DisplaySettings& s) { s.fullscreen = true; }); });
    Bind("Window/Fullscreen/DisplayFullscreenOff", [this] { Change([](DisplaySettings& s) { s.fullscreen = false; }); });
    Bind("Window/Vsync/DisplayVsyncOn", [this] { Change([](DisplaySettings& s) { s.vsync = true; }); });
    Bind("Window/Vsync/DisplayVsyncOff", [this] { Change([](DisplaySettings& s) { s.vsync = false; }); });
    Bind("Window/Pause/DisplayPauseOn", [this] { Change([](DisplaySettings& s) { s.pauseWhenUnfocused = true; }); });
    Bind("Window/Pause/DisplayPauseOff", [this] { Change([](DisplaySettings& s) { s.pauseWhenUnfocused = false; }); });
    Bind("Window/FrameCap/DisplayFrameCap", [this] {
        Change([](DisplaySettings& s) {
            const auto& caps = DisplaySettings::kCaps;
            auto it = std::find(caps.begin(), caps.end(), s.frameRateCap);
            // From 60 the button goes to 120, from 144 to 0 (no cap) and from 0 back to 30. The
            // test for end() must stand before it + 1; a value outside the list also restarts at
            // 30.
            s.frameRateCap = (it == caps.end() || it + 1 == caps.end()) ? caps.front() : *(it + 1);
        });
    });
}

void DisplayPage::Refresh() {
    const DisplaySettings& s = DeviceWatch::Current().settings();
    Mark("Window/Fullscreen/DisplayFullscreenOn", s.fullscreen);
    Mark("Window/Fullscreen/DisplayFullscreenOff", !s.fullscreen);
    Mark("Window/Vsync/DisplayVsyncOn", s.vsync);
    Mark("Window/Vsync/DisplayVsyncOff", !s.vsync);
    Mark("Window/Pause/DisplayPauseOn", s.pauseWhenUnfocused);
    Mark("Window/Pause/DisplayPauseOff", !s.pauseWhenUnfocused);
    const bool korean = core::PlayerLanguage::IsKorean();
    const std::string cap = s.frameRateCap == 0
                                ? (korean ? "제한 없음" : "No limit")
                                : std::to_string(s.frameRateCap) + (korean ? " 프레임/초" : " per second");
    SetText("Window/FrameCap/DisplayFrameCap", cap);
}

}  // namespace ui
