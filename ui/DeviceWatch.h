#pragma once
// Keeps the display as the player set it and tells of the devices, for the whole run (an
// engine service with a frame-start hook, so it works on every screen): stops game time
// while the window is in the background (when the setting asks for it; the time-stop
// reason "windowFocus"), keeps F11's fullscreen in the settings, applies the options
// panel's choices at once, writes the window's size and place when the game ends, and puts
// on the information line, once each, that the settings file was unusable and which
// gamepad was plugged in or pulled out.
#include <filesystem>
#include <string>
#include <vector>

#include "ui/DisplaySettings.h"

namespace engine {
class Engine;
}

namespace ui {

class DeviceWatch {
public:
    /// The time-stop reason held while the window has no focus.
    static constexpr const char* kUnfocused = "windowFocus";

    /// The player's own gamepad mappings in the data folder: SDL game-controller mapping
    /// lines, one pad a line, for pads SDL does not know.
    static constexpr const char* kMappingFile = "gamepad_mappings.txt";

    /// Reads the "display" section and the mapping file of `dataDir` (when there is one)
    /// and starts following the window.
    static void Install(engine::Engine& e, const std::filesystem::path& dataDir);
    /// The running engine's watch (installed or not).
    static DeviceWatch& Current();
    /// Writes the window's last size and place (window mode; call when the game ends).
    static void Close(engine::Engine& e);

    const DisplaySettings& settings() const { return settings_; }
    /// Applies `settings` to the running window and stores them.
    void Set(const DisplaySettings& settings);

private:
    void OnFrameStart(engine::Engine& e);
    void Store();
    /// Lines for the information line, said as soon as the game screen shows one.
    void Tell(engine::Engine& e);

    DisplaySettings settings_;
    std::vector<std::string> pending_;
    std::string padName_;
    bool padKnown_ = false;
    bool installed_ = false;
    bool holding_ = false;
};

}  // namespace ui
