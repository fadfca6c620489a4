#pragma once
// Development mode: the game started with --dev. Only then do the record's development
// switches (`reset` and friends) act. The flag is an engine service, set once by the app
// at start-up, so every test engine starts with it off.
namespace persistence {

/// Engine service: whether the running game is in development mode.
class DevelopmentMode {
public:
    /// True when the running engine was started in development mode (false with no engine).
    static bool IsOn();
    /// Switches development mode for the running engine (the app calls this for --dev).
    static void Set(bool on);

    bool on = false;
};

}  // namespace persistence
