/*
 * Keeps one callback as a service of the running engine and asks it whether a cast is on; without
 * an engine or a callback the answer is false.
 */
#include "player/CastLock.h"

#include "engine/Engine.h"

namespace player {
namespace {

/// The engine service holding the answer.
struct Answer {
    std::function<bool()> casting;
};

}  // namespace

bool CastLock::Casting() {
    if (!engine::Engine::HasCurrent()) return false;
    const Answer& a = engine::Engine::Current().Service<Answer>();
    return a.casting && a.casting();
}

void CastLock::SetAnswer(std::function<bool()> answer) {
    engine::Engine::Current().Service<Answer>().casting = std::move(answer);
}

}  // namespace player
