#pragma once
// Stops game time while its object is shown: a question or a page that the player reads
// must not let the fight go on behind it. The hold is one reason of the engine's time
// stops, so two such panels (or a panel and a service's wait) never restart time early.
#include <string>

#include "engine/Component.h"

namespace engine::ui {

class PauseWhileShown : public ComponentOf<PauseWhileShown> {
public:
    /// The reason it holds under; the object's name when empty.
    std::string reason;

    /// JSON: "reason" (optional).
    void Load(const ContentReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string held_;  // the reason held now, empty when none
};

}  // namespace engine::ui
