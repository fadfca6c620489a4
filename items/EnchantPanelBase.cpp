#include "items/EnchantPanelBase.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/EnchantStore.h"
#include "items/Items.h"
#include "items/Option.h"

namespace items {

void EnchantPanelBase::Start() {
    for (auto& [path, action] : Buttons()) {
        engine::GameObject* o = Part(path);
        auto* button = o ? o->GetComponent<engine::ui::Button>() : nullptr;
        if (!button) continue;
        button->onClick.AddListener(*this, action);
    }
}

void EnchantPanelBase::Update() {
    if (!IsShown()) return;
    const Option* option = Option::Instance();
    const Items* item = EnchantStore::Shown();
    // The panel works on the item the detail panel holds; without one it has nothing to do.
    // The detail panel itself may have closed (the last scroll of a stack was used up):
    // power-up and magic stay open on the same item, so the next try is refused as usual.
    if (!option || !item) {
        Back();
        return;
    }
    Refresh(*item);
}

void EnchantPanelBase::Back() { Hide(); }

void EnchantPanelBase::Hide() { gameObject().SetActive(false); }

bool EnchantPanelBase::IsShown() const { return gameObject().activeInHierarchy(); }

engine::GameObject* EnchantPanelBase::Part(const std::string& path) const {
    return path.empty() ? nullptr : gameObject().FindChild(path);
}

engine::ui::Text* EnchantPanelBase::TextPart(const std::string& path) const {
    engine::GameObject* o = Part(path);
    return o ? o->GetComponent<engine::ui::Text>() : nullptr;
}

engine::ui::Image* EnchantPanelBase::ImagePart(const std::string& path) const {
    engine::GameObject* o = Part(path);
    return o ? o->GetComponent<engine::ui::Image>() : nullptr;
}

void EnchantPanelBase::SetText(const std::string& path, const std::string& text) const {
    if (engine::ui::Text* t = TextPart(path)) t->text = text;
}

std::string EnchantPanelBase::TextOf(const std::string& path) const {
    const engine::ui::Text* t = TextPart(path);
    return t ? t->text : std::string();
}

void EnchantPanelBase::DrawItem(const Items& item) const {
    if (Option* option = Option::Instance())
        option->Icon(item, ImagePart("Window/Item"), ImagePart("Window/Item/Icon"), TextPart("Window/Item/Enchant"),
                     Part("Window/Item/Power"));
    if (engine::ui::Text* name = TextPart("Window/ItemName")) {
        name->text = "[" + Option::Level(item.level) + "]" + item.names;
        name->color = Option::Color(item.level);
    }
}

void EnchantPanelBase::Remember(bool attempted, bool success, const std::vector<std::string>& notices) {
    lastResult = attempted ? (success ? "success" : "fail") : "";
    lastNotices = notices;
}

}  // namespace items
