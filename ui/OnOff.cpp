/*
 * Runs an options panel with three on/off pairs. A click goes to its handler, which changes the
 * state in the player or database that owns it and then calls Refresh; Refresh reads that state
 * back and recolours the images, so this class keeps no copy of the settings. A repeating task
 * calls Refresh too. Awake binds the choice and close buttons; Start registers the panel, binds
 * the open button and begins the task.
 */
#include "ui/OnOff.h"

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "persistence/Database.h"
#include "ui/Bgm.h"
#include "ui/PanelManager.h"
#include "ui/Sfx.h"

namespace ui {
namespace {

using ImageRef = engine::Link<engine::ui::Image>;

// Each choice: its image (the button's picture) and the handler its button runs.
struct Choice {
    const char* key;
    ImageRef OnOff::*image;
    void (OnOff::*handler)();
};
// Load, Awake and Refresh all walk this table, so a new choice needs a row here to be loaded,
// bound and reset to white. Its grey tint needs a branch of its own in Refresh.
constexpr Choice kChoices[] = {
    {"b_buttonON", &OnOff::b_buttonON, &OnOff::BgmOn},
    {"b_buttonOff", &OnOff::b_buttonOff, &OnOff::BgmOff},
    {"s_buttonON", &OnOff::s_buttonON, &OnOff::SfxOn},
    {"s_buttonOff", &OnOff::s_buttonOff, &OnOff::SfxOff},
    {"expShieldON", &OnOff::expShieldON, &OnOff::ExpShieldOn},
    {"expShieldOFF", &OnOff::expShieldOFF, &OnOff::ExpShieldOff},
};

engine::ui::Button* ButtonOn(engine::GameObject* object) {
    return object ? object->GetComponent<engine::ui::Button>() : nullptr;
}

}  // namespace

void OnOff::Load(const engine::ContentReader& r) {
    for (const Choice& c : kChoices) r.GetLink(c.key, this->*c.image);
    r.GetLink("panel", panel_);
    r.GetLink("closeButton", close_);
    r.GetLink("openButton", open_);
}

void OnOff::Bind(engine::GameObject* object, void (OnOff::*handler)()) {
    if (auto* button = ButtonOn(object)) button->onClick.AddListener(*this, [this, handler] { (this->*handler)(); });
}

void OnOff::Awake() {
    // Listeners are not copied with the object, so every copy binds its own.
    for (const Choice& c : kChoices) {
        engine::ui::Image* image = (this->*c.image).Get();
        Bind(image ? &image->gameObject() : nullptr, c.handler);
    }
    Bind(close_.Get(), &OnOff::Hide);
}

void OnOff::Start() {
    // Set here so that an OnEnable that runs before Start does not begin a second loop beside this
    // one.
    started_ = true;
    // The game screen's menu opens the panel through the panel manager, by name.
    if (engine::GameObject* p = panel(); p && engine::GameObject::FindObjectOfType<PanelManager>())
        if (PanelManager* manager = PanelManager::Instance()) manager->RegisterPanel(p->name(), p);
    Bind(open_.Get(), &OnOff::Show);
    StartCoroutine(RefreshLoop());
}

void OnOff::OnEnable() {
    // Deactivation stops the refresh; it resumes when the object is active again.
    if (started_) StartCoroutine(RefreshLoop());
}

engine::Task OnOff::RefreshLoop() {
    for (;;) {
        Refresh();
        co_await engine::WaitForSecondsRealtime{kRefreshSeconds};
    }
}

void OnOff::Refresh() {
    // While the panel is hidden, only the first call gets past this line, because sw is still
    // false then.
    if (sw && !shown()) return;
    sw = true;
    // All six go white first; otherwise the image of the previous state would stay grey beside the
    // new one.
    for (const Choice& c : kChoices)
        if (engine::ui::Image* image = (this->*c.image).Get()) image->color = kIdle;
    auto grey = [](ImageRef& ref) {
        if (engine::ui::Image* image = ref.Get()) image->color = kActive;
    };
    if (Bgm* bgm = Bgm::Instance()) {
        // With bmute 0 the ON image turns grey, with 1 the Off image; any other value leaves both
        // white.
        if (bgm->bmute == 0) grey(b_buttonON);
        else if (bgm->bmute == 1) grey(b_buttonOff);
    }
    if (Sfx* sfx = Sfx::Instance()) {
        if (sfx->smute == 0) grey(s_buttonON);
        else if (sfx->smute == 1) grey(s_buttonOff);
    }
    if (persistence::Database* db = persistence::Database::Instance()) {
        if (db->expShield == 1) grey(expShieldON);
        else if (db->expShield == 0) grey(expShieldOFF);
    }
}

void OnOff::BgmOff() {
    if (Bgm* bgm = Bgm::Instance()) bgm->Mute_DB();
    Refresh();
}

void OnOff::BgmOn() {
    if (Bgm* bgm = Bgm::Instance()) bgm->UnMute_DB();
    Refresh();
}

void OnOff::SfxOff() {
    if (Sfx* sfx = Sfx::Instance()) sfx->Mute_DB();
    Refresh();
}

void OnOff::SfxOn() {
    if (Sfx* sfx = Sfx::Instance()) sfx->UnMute_DB();
    Refresh();
}

void OnOff::ExpShieldOn() {
    if (persistence::Database* db = persistence::Database::Instance()) {
        // The field is set first because both the save call and the Refresh below read it.
        db->expShield = 1;
        db->DataSaveSlot("expShield", db->expShield);
        db->DataSaving();
    }
    Refresh();
}

void OnOff::ExpShieldOff() {
    if (persistence::Database* db = persistence::Database::Instance()) {
        db->expShield = 0;
        db->DataSaveSlot("expShield", db->expShield);
        db->DataSaving();
    }
    Refresh();
}

// An empty link makes this component's own object the panel; a link that finds nothing gives null,
// which the callers check.
engine::GameObject* OnOff::panel() const { return panel_.empty() ? &gameObject() : panel_.Get(); }

bool OnOff::shown() const {
    const engine::GameObject* p = panel();
    return p && p->activeInHierarchy();
}

void OnOff::Show() {
    if (engine::GameObject* p = panel()) p->SetActive(true);
    // Comes after activation so that shown() can be true and the tints are right at once, not up
    // to 0.1 s later.
    Refresh();
}

void OnOff::Hide() {
    if (engine::GameObject* p = panel()) p->SetActive(false);
}

}  // namespace ui
