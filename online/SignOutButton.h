#pragma once
// "Sign out" on the options panel, with the line naming the account signed in. The first
// press asks for a second one (the label says what it will do, for a few seconds); the
// second ends the session on the services host, forgets it in the remembered sign-in and
// closes the game, so the next start asks for a sign-in (on the game's own host the machine's
// account stays on offer there). While signing out the button takes no more presses.
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/PressTwice.h"

namespace online {

class SignOutButton : public engine::ComponentOf<SignOutButton> {
public:
    /// Seconds the second press is awaited (real time).
    static constexpr float kConfirmSeconds = 4.0f;

    /// JSON links: "label" (the button's text), "accountLine" (who is signed in).
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// The button was pressed.
    void Press();
    /// True while the second press is awaited.
    bool confirming() const { return press_.armed(); }

private:
    void ShowLabel();
    void SignOut();

    engine::Link<engine::ui::Text> label_, accountLine_;
    PressTwice press_{kConfirmSeconds};
    bool signingOut_ = false;
};

}  // namespace online
