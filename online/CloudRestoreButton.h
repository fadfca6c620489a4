#pragma once
// "Restore the save from before the cloud load" on the options panel, shown only while the
// copy taken before the last cloud load exists. The first press asks for a second one (for a
// few seconds); the second puts that copy back in place of the whole save and closes the game,
// so the next start plays the save as it was before the load.
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/PressTwice.h"

namespace online {

class CloudRestoreButton : public engine::ComponentOf<CloudRestoreButton> {
public:
    /// Seconds the second press is awaited (real time).
    static constexpr float kConfirmSeconds = 4.0f;

    /// JSON links: "button" (shown while the copy exists), "label" (its text), "note" (a line
    /// beside it, for a failure).
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// The button was pressed.
    void Press();

private:
    void ShowLabel();

    engine::Link<engine::ui::Button> button_;
    engine::Link<engine::ui::Text> label_, note_;
    PressTwice press_{kConfirmSeconds};
};

}  // namespace online
