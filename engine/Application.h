#pragma once
// What the game may ask of the device: its language, version, quitting, opening an address.
#include <optional>
#include <string>

namespace engine {

enum class SystemLanguage { Korean, English };

class Application {
public:
    /// The device's language as chosen at start-up (environment or --lang).
    static SystemLanguage systemLanguage();
    /// The game's version text, e.g. "0.1.0".
    static const std::string& version();
    /// Ends the main loop after the current frame.
    static void Quit();
    /// Opens an address in the desktop's browser; false when that is not possible here.
    static bool OpenURL(const std::string& url);
};

}  // namespace engine
