#pragma once
// The character slots of the title screen: labels every occupied slot "게임시작" /
// "Game Start", and picks the slot the start touch plays (always slot 0), either starting
// its character or opening the boy/girl choice.
#include <array>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"

namespace engine {
class GameObject;
}

namespace flow {

class CharacterSlot : public engine::ComponentOf<CharacterSlot>, public core::Singleton<CharacterSlot> {
public:
    /// JSON links: "slotList" [two slot objects, the first child of each carries its label]
    /// and "characterPanel" (the character-choice panel).
    void Load(const engine::ContentReader& reader) override;
    /// The slot labels.
    void Update() override;

    /// Picks slot 0, once per run of the title scene.
    void Select();

    std::array<engine::Link<>, 2> slotList;
    /// Set once a slot has been selected, so selection runs only once.
    bool sw = false;
    engine::Link<> characterPanel;
};

}  // namespace flow
