#pragma once
// The character's main component. The first Player made registers itself as the one
// instance and survives scene changes; a copy that a later scene brings hides and destroys
// itself at once. It shows the boy or girl look of the record and revives a dead character.
#include <string>

#include "engine/Component.h"

namespace player {

class Player : public engine::ComponentOf<Player> {
public:
    /// Picture of the boy and of the girl.
    static constexpr const char* kBoySprite = "Player/Player_B";
    static constexpr const char* kGirlSprite = "Player/Player_G";
    /// HP a dead character comes back with.
    static constexpr int kRecoverHp = 50;

    /// The registered character, or null before one woke (or after it was destroyed).
    static Player* Instance();

    /// Registers the first instance and marks it to survive; removes later copies.
    void Awake() override;
    /// Revives the character if it starts dead.
    void Start() override;

    /// If the record's HP is 0 or less: HP 50, saved per slot as "Hp", committed, alive again.
    void Recover();
    /// Shows the boy (playerImage 0) or the girl (any other value).
    void PlayerImage();

    /// False while the character is dead.
    bool life = true;

private:
    struct Shared;
};

}  // namespace player
