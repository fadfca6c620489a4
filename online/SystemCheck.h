#pragma once
// The network gate: freezes the game while the network clock cannot be trusted to keep the
// calendar. Every frame it is open while the device is online and the clock has failed
// fewer than six times in a row; otherwise it shows the network panel, which says what is
// wrong and that the game goes on by itself, and stops game time (movement, animations and
// timed waits pause; the interface still answers). The first answer of the clock hides the
// panel and lets time run again. It lives on the object that survives scene changes, so it
// guards the title and every map alike.
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace online {

class SystemCheck : public engine::ComponentOf<SystemCheck>, public core::Singleton<SystemCheck> {
public:
    /// Failed clock reads in a row that close the gate.
    static constexpr int kFailuresToClose = 6;

    /// The panel shown while the gate is closed.
    engine::Link<> networkPanel{"networkPanel"};
    /// True while the gate is open.
    bool network = true;

    /// JSON links: "networkPanel", "detail" (the panel's line naming the server and the
    /// failures), "quitButton"; "storePage".
    void Load(const engine::ContentReader& reader) override;
    void Start() override;
    /// Opens or closes the gate for this frame.
    void Update() override;
    /// A gate that stops working lets go of game time.
    void OnDisable() override;

    /// The panel's quit control: ends the game.
    void Quit();
    /// Opens the game's download page (`storePage`), where a newer version is.
    void UpdateLink();
    /// Address of the game's download page (a setting of the scene; "storePage").
    std::string storePage = "https://quorvale.example/download";
    /// Whether the device reports a network connection. The desktop game keeps its own
    /// services on the machine (the clock's listener answers on loopback), so it is always
    /// connected to them; whether outside time servers answer is the clock's count.
    static bool DeviceOnline() { return true; }
    /// The panel's detail line for the clock's state, in the player's language.
    static std::string DetailText();

private:
    /// Holds or releases the gate's reason to stop game time ("network" in the engine's
    /// count of reasons), so another question on screen keeps time stopped after it.
    static void StopGameTime(bool stop);

    engine::Link<engine::ui::Text> detail_{"networkPanel/Window/Detail"};
    engine::Link<engine::ui::Button> quitButton_{"networkPanel/Window/QuitButton"};
    bool holdsTime_ = false;
};

}  // namespace online
