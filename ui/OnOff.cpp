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

using ImageRef = engine::ui::ChildRef<engine::ui::Image>;

// Each choice: its image (the button's picture) and the handler its button runs.
struct Choice {
    const char* key;
    ImageRef OnOff::*image;
    void (OnOff::*handler)();
};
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

OnOff::OnOff() {
    // The default layout of content/prefabs/options_panel.json.
    b_buttonON.SetPath("optionsPanel/Window/Music/MusicOn");
    b_buttonOff.SetPath("optionsPanel/Window/Music/MusicOff");
    s_buttonON.SetPath("optionsPanel/Window/Effects/EffectsOn");
    s_buttonOff.SetPath("optionsPanel/Window/Effects/EffectsOff");
    expShieldON.SetPath("optionsPanel/Window/Shield/ShieldOn");
    expShieldOFF.SetPath("optionsPanel/Window/Shield/ShieldOff");
}

void OnOff::Load(const engine::ContentReader& r) {
    for (const Choice& c : kChoices)
        if (r.Has(c.key)) (this->*c.image).SetPath(r.GetString(c.key));
    panelPath_ = r.GetString("panel", panelPath_);
    closePath_ = r.GetString("closeButton", closePath_);
    openName_ = r.GetString("openButton", openName_);
}

void OnOff::Bind(engine::GameObject* object, int& listener, void (OnOff::*handler)()) {
    if (auto* button = ButtonOn(object))
        listener = button->onClick.AddListener([this, handler] { (this->*handler)(); });
}

void OnOff::Unbind(engine::GameObject* object, int listener) {
    if (auto* button = ButtonOn(object); button && listener) button->onClick.RemoveListener(listener);
}

void OnOff::Awake() {
    // Listeners are not copied with the object, so every copy binds its own.
    for (std::size_t i = 0; i < std::size(kChoices); ++i) {
        engine::ui::Image* image = (this->*kChoices[i].image).Get(gameObject());
        Bind(image ? &image->gameObject() : nullptr, listeners_[i], kChoices[i].handler);
    }
    if (!closePath_.empty()) Bind(gameObject().FindChild(closePath_), closeListener_, &OnOff::Hide);
}

void OnOff::Start() {
    started_ = true;
    // The game screen's menu opens the panel through the panel manager, by name.
    if (engine::GameObject* p = panel(); p && engine::GameObject::FindObjectOfType<PanelManager>())
        if (PanelManager* manager = PanelManager::Instance()) manager->RegisterPanel(p->name(), p);
    if (!openName_.empty()) {
        openObject_ = engine::GameObject::Find(openName_);
        Bind(openObject_.Get(), openListener_, &OnOff::Show);
    }
    StartCoroutine(RefreshLoop());
}

void OnOff::OnEnable() {
    // Deactivation stops the refresh; it resumes when the object is active again.
    if (started_) StartCoroutine(RefreshLoop());
}

void OnOff::OnDestroy() {
    for (std::size_t i = 0; i < std::size(kChoices); ++i) {
        engine::ui::Image* image = (this->*kChoices[i].image).Get(gameObject());
        Unbind(image ? &image->gameObject() : nullptr, listeners_[i]);
    }
    if (!closePath_.empty()) Unbind(gameObject().FindChild(closePath_), closeListener_);
    Unbind(openObject_.Get(), openListener_);
}

engine::Task OnOff::RefreshLoop() {
    for (;;) {
        Refresh();
        co_await engine::WaitForSecondsRealtime{kRefreshSeconds};
    }
}

void OnOff::Refresh() {
    if (sw && !shown()) return;
    sw = true;
    for (const Choice& c : kChoices)
        if (engine::ui::Image* image = (this->*c.image).Get(gameObject())) image->color = kIdle;
    auto grey = [this](ImageRef& ref) {
        if (engine::ui::Image* image = ref.Get(gameObject())) image->color = kActive;
    };
    if (Bgm* bgm = Bgm::Instance()) {
        if (bgm->bmute == 0)
            grey(b_buttonON);
        else if (bgm->bmute == 1)
            grey(b_buttonOff);
    }
    if (Sfx* sfx = Sfx::Instance()) {
        if (sfx->smute == 0)
            grey(s_buttonON);
        else if (sfx->smute == 1)
            grey(s_buttonOff);
    }
    if (persistence::Database* db = persistence::Database::Instance()) {
        if (db->expShield == 1)
            grey(expShieldON);
        else if (db->expShield == 0)
            grey(expShieldOFF);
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

engine::GameObject* OnOff::panel() const {
    return panelPath_.empty() ? &gameObject() : gameObject().FindChild(panelPath_);
}

bool OnOff::shown() const {
    const engine::GameObject* p = panel();
    return p && p->activeInHierarchy();
}

void OnOff::Show() {
    if (engine::GameObject* p = panel()) p->SetActive(true);
    Refresh();
}

void OnOff::Hide() {
    if (engine::GameObject* p = panel()) p->SetActive(false);
}

}  // namespace ui
