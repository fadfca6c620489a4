/*
 * Links a panel's parts and buttons from content and keeps it in step with the detail panel's
 * item. Load fills parts_ and buttons_, checking them against the names the derived class gives
 * through PartNames and Actions; Start then hooks each linked button to its action. From there
 * Update runs the derived Refresh while the panel is visible, and that draws through SetText and
 * DrawItem. Part look-ups answer null for a missing part, and SetText skips it.
 */
#include "items/panel/EnchantPanelBase.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/Items.h"
#include "items/panel/EnchantApplier.h"
#include "items/panel/Option.h"

namespace items {
namespace {

// The item card every panel draws the shown item into.
constexpr const char* kItemParts[] = {"item", "itemIcon", "itemEnchant", "itemPower", "itemName"};

}  // namespace

void EnchantPanelBase::Load(const engine::ContentReader& r) {
    if (r.Has("parts")) {
        const engine::ContentReader parts = r.Child("parts");
        std::vector<std::string> names(std::begin(kItemParts), std::end(kItemParts));
        for (const std::string& own : PartNames()) names.push_back(own);
        for (const std::string& name : names) {
            if (!parts.Has(name)) parts.Error("no link for the part \"" + name + "\"");
            // The link is noted by address, and a std::map keeps its elements in place while more
            // names are added.
            parts.GetLink(name, parts_[name]);
        }
        parts.ReportUnused();
    }
    const std::vector<engine::ContentReader> buttons = r.Array("buttons");
    // Sized first: the links are noted where they sit.
    buttons_.assign(buttons.size(), ButtonLink{});
    const std::vector<Action> actions = Actions();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i].GetLink("button", buttons_[i].button);
        buttons_[i].action = buttons[i].GetString("action");
        // Checked against the derived panel's own actions, so a misspelt name is reported at load;
        // in Start it would simply match nothing and leave the button without effect.
        const bool known =
            std::any_of(actions.begin(), actions.end(), [&](const Action& a) { return a.first == buttons_[i].action; });
        if (!known) buttons[i].KeyError("action", "unknown action \"" + buttons_[i].action + "\"");
        buttons[i].ReportUnused();
    }
}

void EnchantPanelBase::Start() {
    const std::vector<Action> actions = Actions();
    for (const ButtonLink& b : buttons_) {
        engine::ui::Button* button = b.button.Get();
        // A link that yields no button is passed over, and the remaining buttons are still hooked.
        if (!button) continue;
        for (const auto& [name, run] : actions)
            if (name == b.action) button->onClick.AddListener(*this, run);
    }
}

void EnchantPanelBase::Update() {
    if (!IsShown()) return;
    const Option* option = Option::Instance();
    const Items* item = EnchantApplier::Shown();
    // The panel works on the item the detail panel holds; without one it has nothing to do.
    // The detail panel itself may have closed (the last scroll of a stack was used up):
    // power-up and magic stay open on the same item, so the next try is refused as usual.
    if (!option || !item) {
        // A virtual call, so a panel that keeps a choice, such as the enchant panel, also clears
        // it here.
        Back();
        return;
    }
    Refresh(*item);
}

void EnchantPanelBase::Back() { Hide(); }

void EnchantPanelBase::Hide() { gameObject().SetActive(false); }

bool EnchantPanelBase::IsShown() const { return gameObject().activeInHierarchy(); }

engine::GameObject* EnchantPanelBase::Part(const std::string& name) const {
    const auto it = parts_.find(name);
    // Using find instead of [] keeps unknown names from adding empty links and lets the method
    // stay const.
    return it == parts_.end() ? nullptr : it->second.Get();
}

engine::ui::Text* EnchantPanelBase::TextPart(const std::string& name) const {
    engine::GameObject* o = Part(name);
    return o ? o->GetComponent<engine::ui::Text>() : nullptr;
}

engine::ui::Image* EnchantPanelBase::ImagePart(const std::string& name) const {
    engine::GameObject* o = Part(name);
    return o ? o->GetComponent<engine::ui::Image>() : nullptr;
}

void EnchantPanelBase::SetText(const std::string& name, const std::string& text) const {
    if (engine::ui::Text* t = TextPart(name)) t->text = text;
}

std::string EnchantPanelBase::TextOf(const std::string& name) const {
    const engine::ui::Text* t = TextPart(name);
    return t ? t->text : std::string();
}

void EnchantPanelBase::DrawItem(const Items& item) const {
    // Option draws the frame, icon, enchant text and badge; a part that is not found is passed as
    // null.
    if (Option* option = Option::Instance())
        option->Icon(item, ImagePart("item"), ImagePart("itemIcon"), TextPart("itemEnchant"), Part("itemPower"));
    if (engine::ui::Text* name = TextPart("itemName")) {
        name->text = "[" + Option::Level(item.level) + "]" + item.names;
        name->color = Option::Color(item.level);
    }
}

void EnchantPanelBase::Remember(bool attempted, bool success, const std::vector<std::string>& notices) {
    // An empty result marks a refusal; success is ignored unless the attempt took place.
    lastResult = attempted ? (success ? "success" : "fail") : "";
    lastNotices = notices;
}

}  // namespace items
