#pragma once
// The character slots of the title screen: labels every occupied slot "게임시작" /
// "Game Start" and shows its hero's picture and level, and picks the slot the start touch
// plays (always slot 0), either starting its character or opening the boy/girl choice.
#include <array>
#include <optional>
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
    /// JSON links: "slotList" [two slot objects, the first child of each carries its label, a
    /// child "Caption" the level and a child "Portrait" the hero's picture] and
    /// "characterPanel" (the character-choice panel).
    void Load(const engine::ContentReader& reader) override;
    /// The slot labels, pictures and levels.
    void Update() override;

    /// What an occupied slot shows: its hero's look (0 boy, 1 girl) and level, read from
    /// the save without loading the slot.
    struct Hero {
        int playerImage = 0;
        int lv = 1;
    };
    /// The hero of slot `slot` as saved.
    static Hero SavedHero(int slot);
    /// The caption of an occupied slot: "Lv. 12".
    static std::string LevelCaption(int lv);

    /// Picks slot 0, once per run of the title scene.
    void Select();

    std::array<engine::Link<>, 2> slotList;
    /// Set once a slot has been selected, so selection runs only once.
    bool sw = false;
    engine::Link<> characterPanel;

private:
    // Each slot's hero, read once it is seen occupied.
    std::array<std::optional<Hero>, 2> heroes_;
};

}  // namespace flow
