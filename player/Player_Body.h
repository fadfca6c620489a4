#pragma once
// The character's body object, a child of the character: what monsters hit. For now it
// carries the flags the scene transition resets; the hit handling comes with combat.
#include "engine/Component.h"

namespace player {

class Player_Body : public engine::ComponentOf<Player_Body> {
public:
    /// JSON: "damage", "eat".
    void Load(const engine::ContentReader& reader) override;

    /// True while the character can be hurt; a map change sets it again.
    bool damage = true;
    /// True while a pickup may happen.
    bool eat = true;
};

}  // namespace player
