/*
 * Holds the engine's time stops on enable and releases them on disable, doing nothing without a
 * current engine.
 */
#include "engine/ui/PauseWhileShown.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"

namespace engine::ui {

void PauseWhileShown::Load(const ContentReader& r) { reason = r.GetString("reason", reason); }

void PauseWhileShown::OnEnable() {
    if (!held_.empty() || !Engine::HasCurrent()) return;
    // Kept as a copy, so a later change of reason or object name still releases the same hold.
    held_ = reason.empty() ? gameObject().name() : reason;
    Engine::Current().timeStops().Hold(held_);
}

void PauseWhileShown::OnDisable() {
    if (held_.empty() || !Engine::HasCurrent()) return;
    Engine::Current().timeStops().Release(held_);
    held_.clear();
}

}  // namespace engine::ui
