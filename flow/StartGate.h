#pragma once
// The start gate of the title screen. The sign-in chain of a later stage owns the real
// gate (the flag `gameStart`, set once sign-in and the account checks have finished);
// until that chain exists the title scene carries this stand-in, which behaves like the
// chain's development path: it loads the account-wide part of the record when it is
// created, leaves the gate open and tells the player to touch.
#include "core/Singleton.h"
#include "engine/Component.h"

namespace flow {

class StartGate : public engine::ComponentOf<StartGate>, public core::Singleton<StartGate> {
public:
    /// JSON: "gameStart".
    void Load(const engine::ContentReader& reader) override;
    /// Loads the account-wide part of the record (`Database::DataLoad()`).
    void Awake() override;
    /// Writes "화면을 터치해 주세요" / "TOUCH TO START" into the start control's status text.
    void Start() override;

    /// The title screen may start the game; cleared by the start control when it consumes
    /// a touch. Open by default while no sign-in chain exists.
    bool gameStart = true;
};

}  // namespace flow
