/*
 * Collects a name and a password, checks them locally and hands them to FirePlay to act on. Awake
 * ties the buttons and the Enter key to their actions, and Open resets the fields for a new try.
 * Submit then either keeps the panel open with a message or closes it and passes the values on.
 * The controls are reached through links that may be empty, in which case the step for that
 * control is skipped.
 */
#include "online/SignInPanel.h"

#include "core/PlayerLanguage.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "online/FirePlay.h"
#include "server/AccountApi.h"

namespace online {

void SignInPanel::Load(const engine::ContentReader& r) {
    r.GetLink("nameField", nameField_);
    r.GetLink("passwordField", passwordField_);
    r.GetLink("signInButton", signInButton_);
    r.GetLink("createButton", createButton_);
    r.GetLink("machineButton", machineButton_);
    r.GetLink("quitButton", quitButton_);
    r.GetLink("problem", problem_);
}

void SignInPanel::Awake() {
    if (auto* b = signInButton_.Get()) b->onClick.AddListener(*this, [this] { Submit(false); });
    if (auto* b = createButton_.Get()) b->onClick.AddListener(*this, [this] { Submit(true); });
    if (auto* b = machineButton_.Get())
        b->onClick.AddListener(*this, [this] {
            // Closing comes first, because closing after the call would also hide a panel that the
            // call had opened again.
            Close();
            if (FirePlay* play = FirePlay::Instance()) play->UseMachineAccount();
        });
    if (auto* b = quitButton_.Get()) b->onClick.AddListener(*this, [] { engine::Application::Quit(); });
    // From the keyboard: Enter in the name goes on to the password, Enter there signs in.
    if (auto* f = nameField_.Get())
        f->onEnter.AddListener(*this, [this](const std::string&) { Focus(passwordField_.Get()); });
    if (auto* f = passwordField_.Get()) f->onEnter.AddListener(*this, [this](const std::string&) { Submit(false); });
}

void SignInPanel::Focus(engine::ui::InputField* field) {
    if (field && engine::Engine::HasCurrent()) engine::Engine::Current().events().SetFocus(field, true);
}

void SignInPanel::Open(bool machineAccount, const std::string& name) {
    if (auto* field = nameField_.Get()) field->SetTextWithoutNotify(name);
    if (auto* field = passwordField_.Get()) field->SetTextWithoutNotify("");
    if (auto* text = problem_.Get()) text->text.clear();
    if (auto* b = machineButton_.Get()) b->gameObject().SetActive(machineAccount);
    // The panel is made active before the focus moves, so the field is already showing when it
    // gets the caret.
    gameObject().SetActive(true);
    // Typing starts at once where something is missing.
    Focus(name.empty() ? nameField_.Get() : passwordField_.Get());
}

void SignInPanel::Close() {
    if (auto* field = passwordField_.Get()) field->SetTextWithoutNotify("");
    gameObject().SetActive(false);
}

// The name is judged first, so when both are wrong the player reads about the name and meets the
// password message on the next try. An empty NameKey means the name is not acceptable.
std::string SignInPanel::Problem(const std::string& name, const std::string& password) {
    const bool ko = core::PlayerLanguage::IsKorean();
    if (server::AccountApi::NameKey(name).empty())
        return ko ? "이름은 영문, 숫자와 _ . - 로 3~32자입니다." : "A name is 3 to 32 letters, digits, _ . or -.";
    if (password.size() < server::AccountApi::kMinPassword || password.size() > server::AccountApi::kMaxPassword)
        return ko ? "비밀번호는 8자 이상이어야 합니다." : "A password has at least 8 characters.";
    return {};
}

void SignInPanel::Submit(bool create) {
    // Both texts are copied before Close(), which empties the password field; read afterwards, the
    // password would be "".
    const std::string name = nameField_ ? nameField_->text() : std::string();
    const std::string password = passwordField_ ? passwordField_->text() : std::string();
    if (const std::string problem = Problem(name, password); !problem.empty()) {
        // The fields keep what was typed, so the player can correct it and submit again.
        if (auto* text = problem_.Get()) text->text = problem;
        return;
    }
    FirePlay* play = FirePlay::Instance();
    Close();
    if (!play) return;
    if (create) play->CreateAccountWith(name, password);
    else play->SignInWith(name, password);
}

}  // namespace online
