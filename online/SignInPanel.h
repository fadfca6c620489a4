#pragma once
// The desktop's sign-in panel, shown the first time a game meets a services host that it has
// no account on (or after the player signed out): a name and a password, and the choice to
// sign in with them or to create that account, or on the game's own host to go on with this
// computer's account. Names and passwords are checked against the host's rules before
// anything is sent, with the problem said on the panel. It opens with the caret in the first
// empty field; Enter moves from the name to the password and signs in from there, Tab, the
// arrows and the gamepad move between the fields and buttons, and a touch or click picks one. The password field shows
// dots, and what was typed into it is cleared whenever the panel closes.
#include <string>

#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace online {

class SignInPanel : public engine::ComponentOf<SignInPanel> {
public:
    /// JSON links: "nameField", "passwordField", "signInButton", "createButton",
    /// "machineButton", "quitButton", "problem" (the line that says what is wrong).
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;

    /// Shows the panel with `name` filled in; the machine button only when `machineAccount`.
    void Open(bool machineAccount, const std::string& name);
    /// Hides the panel and clears the password.
    void Close();

    /// What is wrong with a name or password by the host's rules, in the player's
    /// language ("" when nothing).
    static std::string Problem(const std::string& name, const std::string& password);

private:
    void Submit(bool create);
    /// Moves the keyboard's and gamepad's focus to `field` (editing it).
    void Focus(engine::ui::InputField* field);

    engine::Link<engine::ui::InputField> nameField_, passwordField_;
    engine::Link<engine::ui::Button> signInButton_, createButton_, machineButton_, quitButton_;
    engine::Link<engine::ui::Text> problem_;
};

}  // namespace online
