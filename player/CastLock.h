#pragma once
// What holds the character still while a skill is being cast: its movement and its
// regeneration wait on it. The skills live above this folder (controls/), so they tell it
// who answers when they register; without them nothing is ever cast.
#include <functional>

namespace player {

class CastLock {
public:
    /// True while a cast holds the character (false when nobody answers).
    static bool Casting();
    /// Sets who answers, for the running engine; an empty function answers false.
    static void SetAnswer(std::function<bool()> answer);
};

}  // namespace player
