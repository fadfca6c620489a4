#pragma once
// A villager who chats: every few seconds a speech bubble shows one of three lines in the
// player's language for 2.5 s.
#include <string>

#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class WorldText;
}

namespace world {

class Npc : public engine::ComponentOf<Npc> {
public:
    /// Quiet time between lines: kPause plus a uniform kExtraMin..kExtraMax seconds.
    static constexpr float kPause = 3.0f;
    static constexpr float kExtraMin = 0.5f;
    static constexpr float kExtraMax = 1.1f;
    /// Seconds a line stays up.
    static constexpr float kShown = 2.5f;
    /// Room left and right of a line inside its bubble, screen pixels in all.
    static constexpr float kBubblePadding = 56.0f;

    /// JSON: "korean_A", "korean_B", "korean_C", "english_A", "english_B", "english_C",
    /// "talk" (path of the bubble object below the villager).
    void Load(const engine::ContentReader& reader) override;
    /// Takes the bubble, hides it and starts the chatter when there is one.
    void Start() override;

    /// Line 0..2 (A, B, C) in the player's language: the Korean line for a Korean player
    /// when it is not empty, else the English line; empty when both are.
    std::string Line(int which) const;
    /// The text object inside the bubble (its first child's first child), or null.
    engine::GameObject* TextObject() const;

    std::string korean_A, korean_B, korean_C;
    std::string english_A, english_B, english_C;
    /// The speech bubble.
    engine::Link<> talk;

private:
    engine::Task Chatter();
    /// Makes the bubble's picture as wide as its line needs.
    static void FitBubble(engine::GameObject& bubble, const engine::WorldText& label);
};

}  // namespace world
