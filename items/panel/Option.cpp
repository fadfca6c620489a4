/*
 * Runs the item detail panel: which item it shows, its texts and prices, its button groups and
 * where the focus returns. Load reads the part links and button entries, Start attaches the
 * listeners and looks up the parts used most, and Open selects an item. The item is held as a key
 * and looked up again every frame, so no pointer into the item list is kept between frames. Update
 * stores the prices before the texts are drawn, because those texts and other panels read them
 * from here.
 */
#include "items/panel/Option.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "items/AmountField.h"
#include "items/ItemNames.h"
#include "items/ItemPrices.h"
#include "items/ItemText.h"
#include "items/ItemType.h"
#include "items/Items.h"
#include "items/panel/BagView.h"
#include "items/panel/Equipment.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "run/GameManager.h"
#include "ui/PanelManager.h"

namespace items {
namespace {

// The parts the panel's code fills in; content links every one.
// clang-format off
constexpr const char* kPartNames[] = {
    "panel", "itemLevel", "itemIcon", "enchant", "powerIcon", "lockIcon", "names", "type", "itemLevelText",
    "equipmentLv", "stat", "count", "enchantLast", "price", "desc", "magicTitle", "magic1", "magic2", "magic3",
    "equipButton", "hidePanel0", "hidePanel1", "hidePanel2", "hidePanel3", "hidePanel4", "hidePanel5",
    "sellPanel", "sellCountPanel", "itemDestroyPanel", "itemDestroyCountPanel", "priceText_1", "priceText_2",
    "inputField", "inputField_2", "inputFieldHint", "inputField_2Hint", "enchantPanel", "upgradePanel", "powerUpPanel", "magicPanel",
};
// clang-format on

// The operations a button of the panel may run, by the name content gives them.
// clang-format off
constexpr std::pair<std::string_view, void (Option::*)()> kActions[] = {
    {"SellPanel", &Option::SellPanel},     {"Sell", &Option::Sell},
    {"Equip", &Option::Equip},             {"UnEquip", &Option::UnEquip},
    {"EquipPotion", &Option::EquipPotion}, {"Using", &Option::Using},
    {"Lock", &Option::Lock},               {"UnLock", &Option::UnLock},
    {"ItemDestroyPanel", &Option::ItemDestroyPanel},
    {"ItemDestroy", &Option::ItemDestroy}, {"ClosePanel", &Option::ClosePanel},
};
// clang-format on

bool IsPart(std::string_view name) {
    for (const char* part : kPartNames)
        if (name == part) return true;
    return false;
}

}  // namespace

void Option::Load(const engine::ContentReader& r) {
    // A part without a link is reported as an error, but loading goes on and the name still gets
    // its entry. Later lookups of that part then go through the link and must cope with null.
    if (r.Has("parts")) {
        const engine::ContentReader parts = r.Child("parts");
        for (const char* name : kPartNames) {
            if (!parts.Has(name)) parts.Error(std::string("no link for the part \"") + name + "\"");
            parts.GetLink(name, parts_[name]);
        }
        parts.ReportUnused();
    }
    const std::vector<engine::ContentReader> buttons = r.Array("buttons");
    // Sized first: the links are noted where they sit.
    buttons_.assign(buttons.size(), ButtonLink{});
    // An entry either runs an action or shows a part. With both keys present "action" wins and
    // "shows" is not read, which leaves it for ReportUnused to pick up.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::ContentReader& b = buttons[i];
        ButtonLink& entry = buttons_[i];
        b.GetLink("button", entry.button);
        if (b.Has("action")) {
            const std::string name = b.GetString("action");
            // Resolves the name to a member function once, at load time; a misspelled action is
            // reported here and not at the first click.
            for (const auto& [action, run] : kActions)
                if (action == name) entry.action = run;
            if (!entry.action) b.KeyError("action", "unknown action \"" + name + "\"");
        } else {
            entry.shows = b.GetString("shows");
            // Buttons may open just the names in kPartNames, since ShowPart does nothing for a
            // name that parts_ does not hold.
            if (!IsPart(entry.shows)) b.KeyError("shows", "no part \"" + entry.shows + "\"");
        }
        b.ReportUnused();
    }
}

void Option::Start() {
    for (const ButtonLink& b : buttons_) {
        engine::ui::Button* button = b.button.Get();
        if (!button) continue;
        // An entry whose action was unknown has neither an action nor a part, so its button gets
        // no listener.
        if (b.action) {
            // The action is captured by value, so the listener does not depend on the entry in
            // buttons_ staying where it is.
            button->onClick.AddListener(*this, [this, action = b.action] { (this->*action)(); });
        } else if (!b.shows.empty()) {
            button->onClick.AddListener(*this, [this, target = b.shows] { ShowPart(target, true); });
        }
    }
    // Enter in an amount field does the same as the matching confirm button, Sell for the first
    // and ItemDestroy for the second.
    BindField("inputField", &Option::Sell);
    BindField("inputField_2", &Option::ItemDestroy);
    panel = Part("panel");
    sellPanel = Part("sellPanel");
    sellCountPanel = Part("sellCountPanel");
    itemDestroyPanel = Part("itemDestroyPanel");
    itemDestroyCountPanel = Part("itemDestroyCountPanel");
    powerIcon = Part("powerIcon");
    magicTitle = Part("magicTitle");
    lockIcon = Part("lockIcon");
    for (int i = 0; i < kGroups; ++i) hidePanel[static_cast<std::size_t>(i)] = Part("hidePanel" + std::to_string(i));
    // Has to follow the lookups above: ClosePanel works through these references, and with them
    // still unset it would close nothing.
    ClosePanel();
}

// A part that is missing or has no input field is skipped. The listener drops the entered text it
// receives and just runs the action.
void Option::BindField(const std::string& field, void (Option::*action)()) {
    if (engine::ui::InputField* f = Field(field))
        f->onEnter.AddListener(*this, [this, action](const std::string&) { (this->*action)(); });
}

void Option::RefusalHint(const std::string& field) const {
    const engine::ui::InputField* f = Field(field);
    engine::GameObject* hint = Part(field + "Hint");
    if (!f || !hint || !engine::Engine::HasCurrent()) return;
    // Measured in unscaled time, so a paused or slowed game does not keep the hint up longer. A
    // negative lastRefusal means that no character has been refused yet, and the hint stays
    // hidden.
    const double since = engine::Engine::Current().clock().unscaledTime - f->lastRefusal();
    const bool shown = f->lastRefusal() >= 0.0 && since < kRefusalHintSeconds;
    // Called every frame, so the object is switched only when its state really changes.
    if (hint->activeSelf() != shown) hint->SetActive(shown);
}

engine::GameObject* Option::Part(const std::string& field) const {
    // Uses find because indexing the map would add an empty entry for an unknown name, which a
    // const method cannot do either. Unknown names give null, which the helpers below pass on or
    // ignore.
    const auto it = parts_.find(field);
    return it == parts_.end() ? nullptr : it->second.Get();
}

engine::ui::Text* Option::TextPart(const std::string& field) const {
    engine::GameObject* o = Part(field);
    return o ? o->GetComponent<engine::ui::Text>() : nullptr;
}

engine::ui::Image* Option::ImagePart(const std::string& field) const {
    engine::GameObject* o = Part(field);
    return o ? o->GetComponent<engine::ui::Image>() : nullptr;
}

engine::ui::InputField* Option::Field(const std::string& field) const {
    engine::GameObject* o = Part(field);
    return o ? o->GetComponent<engine::ui::InputField>() : nullptr;
}

std::string Option::PartText(const std::string& field) const {
    const engine::ui::Text* t = TextPart(field);
    return t ? t->text : std::string{};
}

void Option::SetText(const std::string& field, const std::string& value) const {
    if (engine::ui::Text* t = TextPart(field)) t->text = value;
}

void Option::ShowPart(const std::string& field, bool shown) const {
    if (engine::GameObject* o = Part(field)) o->SetActive(shown);
}

// Returns a pointer into the store's own list, not a copy: writes through it change the stored
// item, and it should not be kept across changes to the list. The first record with the key wins;
// no match or no store gives null.
Items* Option::Find(std::int32_t wanted) const {
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!store) return nullptr;
    for (Items& item : store->itemList)
        if (item.key == wanted) return &item;
    return nullptr;
}

const Items* Option::Current() const { return Find(key); }

void Option::Notice(const std::string& name) {
    // Recorded before the notice is shown and even without a PanelManager, so the state dump can
    // still report it. Open clears it for the next item.
    lastNotice = name;
    if (ui::PanelManager* notices = ui::PanelManager::Instance()) notices->Panel(name);
}

// Goes through the detail panel when there is one, so that lastNotice is set as well; otherwise
// the notice is shown directly.
void Option::ItemNotice(const std::string& key) {
    if (Option* option = Instance()) {
        option->Notice(key);
    } else if (ui::PanelManager* notices = ui::PanelManager::Instance()) {
        notices->Panel(key);
    }
}

// ---- every frame ------------------------------------------------------------------------

void Option::Update() {
    // Looked up anew each frame. When the record is gone, the price fields keep their last values
    // and Texts draws nothing new.
    const Items* item = Current();
    if (item) {
        const ItemPrices prices = ItemPrices::Of(*item);
        priceSell = prices.sell;
        priceEnchant = prices.enchant;
        priceGold = prices.gold;
        pricePower = prices.power;
        priceMagic = prices.magic;
    }
    // Follows the price update above, so the sell window shows this frame's price and not that of
    // the item before.
    if (engine::GameObject* p = sellPanel.Get(); p && p->activeInHierarchy())
        SetText("priceText_1", Thousands(priceSell));
    if (engine::GameObject* p = sellCountPanel.Get(); p && p->activeInHierarchy()) {
        const engine::ui::InputField* field = Field("inputField");
        // A missing field is parsed as empty text and shows "0". Input that is not a number, or is
        // the number 0, matches neither branch below, so the previous total stays on screen.
        const AmountField::Amount n = AmountField::Parse(field ? field->text() : std::string_view{});
        if (n.kind == AmountField::Kind::Empty) SetText("priceText_2", "0");
        else if (n.IsNumber() && n.value > 0) SetText("priceText_2", Thousands(AmountField::Total(priceSell, n.value)));
    }
    RefusalHint("inputField");
    RefusalHint("inputField_2");
    const bool shown = IsShown();
    if (shown) Texts(item);
    // Compares with the previous frame, so the focus goes back once, whichever way the panel was
    // hidden: by ClosePanel or by a parent being switched off.
    if (wasShown_ && !shown) RestoreFocus();
    wasShown_ = shown;
}

void Option::FocusField(const std::string& field) {
    // The amount is typed at once, without first pointing at the field.
    engine::ui::InputField* f = Field(field);
    if (f && engine::Engine::HasCurrent()) engine::Engine::Current().events().SetFocus(f, true);
}

void Option::RestoreFocus() {
    // The remembered object may be gone or may not be a Selectable; both cases give null here and
    // the focus is left alone.
    auto* control = dynamic_cast<engine::ui::Selectable*>(returnFocus_.Get());
    // Cleared at once so that a later closing cannot send the focus to a control remembered for an
    // earlier opening.
    returnFocus_.Reset();
    // A control that was disabled or hidden in the meantime is passed over. Passing on the current
    // focusVisible value keeps the focus mark as the player last had it.
    if (control && control->isActiveAndEnabled() && engine::Engine::HasCurrent())
        engine::Engine::Current().events().SetFocus(control, engine::Engine::Current().events().focusVisible());
}

bool Option::IsShown() const {
    const engine::GameObject* p = panel.Get();
    return p && p->activeInHierarchy();
}

// ---- naming tables ------------------------------------------------------------------------

std::string Option::Level(int level) { return ItemNames::Level(level); }
// These static helpers forward to ItemNames and ItemText, so panels that go through Option, such
// as MagicPanel, get the same names, colours and number format as the detail panel.
engine::Color Option::Color(int level) { return ItemNames::Color(level); }
std::string Option::Type(int type) { return ItemNames::Type(type); }
std::string Option::StatName(int type) { return ItemNames::StatName(type); }
std::string Option::Percent_StatName(int type) { return ItemNames::Percent_StatName(type); }
std::string Option::MagicEnchant(int kind) { return ItemNames::MagicEnchant(kind); }
std::string Option::Percent_Magic(int kind) { return ItemNames::Percent_Magic(kind); }

std::string Option::StatValue(const Items& item) { return ItemText::StatValue(item); }
std::string Option::Thousands(std::int64_t value) { return ItemText::Thousands(value); }

// ---- drawing ------------------------------------------------------------------------------

void Option::Icon(const Items& item, engine::ui::Image* itemLevel, engine::ui::Image* itemIcon,
                  engine::ui::Text* enchant, engine::GameObject* badge) {
    // Every target may be null and is then skipped, so the function also serves layouts that lack
    // some of the parts.
    if (itemLevel) itemLevel->color = Color(item.level);
    if (itemIcon) itemIcon->sprite = item.icon;
    if (enchant) enchant->text = item.enchant > 0 ? "+" + std::to_string(item.enchant) : "";
    if (!badge) return;
    const bool powered = item.power > 0;
    badge->SetActive(powered);
    if (!powered) return;
    // Five points of power make one colour step: power 4 gives Color(0) and power 5 gives
    // Color(1).
    if (auto* image = badge->GetComponent<engine::ui::Image>()) image->color = Color(item.power / 5);
    // The number is expected on the badge's first child, whatever its name, so the order of
    // children in content matters.
    if (badge->childCount() > 0)
        if (auto* number = badge->GetChild(0)->GetComponent<engine::ui::Text>())
            number->text = std::to_string(item.power);
}

void Option::Texts(const Items* item) {
    if (!item) return;
    Icon(*item, ImagePart("itemLevel"), ImagePart("itemIcon"), TextPart("enchant"), powerIcon.Get());
    const persistence::Database* record = persistence::Database::Instance();
    // Without a player record the lines are built for level 0. The sell price is the one Update
    // has just stored, which is why Update calculates prices before it calls this.
    const ItemLines lines = ItemText::Lines(*item, priceSell, record ? record->Lv() : 0);
    // The pairs point at the strings inside lines and copy none of them; lines outlives the loop,
    // so the pointers stay valid.
    for (const auto& [field, text] : {std::pair<const char*, const std::string*>{"names", &lines.names},
                                      {"type", &lines.type},
                                      {"itemLevelText", &lines.itemLevelText},
                                      {"price", &lines.price},
                                      {"equipmentLv", &lines.equipmentLv},
                                      {"stat", &lines.stat},
                                      {"count", &lines.count},
                                      {"desc", &lines.desc},
                                      {"enchantLast", &lines.enchantLast},
                                      {"magic1", &lines.magic1},
                                      {"magic2", &lines.magic2},
                                      {"magic3", &lines.magic3}})
        SetText(field, *text);
    if (engine::ui::Text* t = TextPart("names")) t->color = lines.namesColor;
    if (engine::ui::Text* t = TextPart("equipmentLv")) t->color = lines.equipmentLvColor;
    // Follows the panel's own flag, which Open copies from the record. Code that changes the lock
    // while the panel is open must therefore change this flag too, or the mark will not move.
    if (engine::GameObject* mark = lockIcon.Get()) mark->SetActive(locks);
    if (engine::GameObject* title = magicTitle.Get()) title->SetActive(lines.magicShown);
    // The equip button of the equipment group only makes sense for an item not yet worn.
    if (engine::GameObject* equip = Part("equipButton")) equip->SetActive(item->equipment != 1);
}

// Call this after the item list has changed: the tabs refill and the equipment view redraws at
// once instead of on its next frame.
void Option::ChangeInven() {
    for (BagTab* tab : engine::GameObject::FindObjectsOfType<BagTab>(true)) tab->Refill();
    if (Equipment* view = Equipment::Instance()) view->Equip();
}

// ---- opening and closing ------------------------------------------------------------------

void Option::Open(std::int32_t wanted) {
    const Items* item = Find(wanted);
    // Key 0 is refused even if a record carries it. On refusal the panel keeps its current item
    // and stays open or closed as it was.
    if (!item || wanted == 0) return;
    key = wanted;
    locks = item->locks == 1;
    lastNotice.clear();
    // Noted just when the panel goes from hidden to shown. If another item is opened while it is
    // up, the focus may already be inside the panel, and remembering that would lose the control
    // to return to.
    if (!IsShown() && engine::Engine::HasCurrent()) returnFocus_ = engine::Engine::Current().events().focused();
    if (engine::GameObject* p = panel.Get()) p->SetActive(true);
    // Draws at once, so the old item's texts and prices are not seen for a frame. It also marks
    // the panel as shown, which lets the next Update notice a closing that happens before it.
    Update();
}

void Option::ShowGroup(int index, bool shown) {
    if (index < 0 || index >= kGroups) return;
    if (engine::GameObject* g = hidePanel[static_cast<std::size_t>(index)].Get()) g->SetActive(shown);
}

bool Option::GroupShown(int index) const {
    if (index < 0 || index >= kGroups) return false;
    const engine::GameObject* g = hidePanel[static_cast<std::size_t>(index)].Get();
    // Reads the group's own switch, so a group can report true while the panel around it is
    // closed.
    return g && g->activeSelf();
}

// Opens an item from the bag and chooses the button groups by what it is. A piece of equipment
// shows groups 0, 1 and 2 while npcEnchant is set, and group 2 alone otherwise.
void Option::OpenFromSlot(std::int32_t wanted) {
    const Items* item = Find(wanted);
    if (!item || wanted == 0) return;
    const run::GameManager* game = run::GameManager::Instance();
    const bool npc = game && game->npcEnchant;
    const bool equipment = ItemType::IsEquipment(item->type);
    // Everything is switched off first, because the steps below mostly switch groups on and would
    // leave those of the previous item visible.
    for (int i = 0; i < kGroups; ++i) ShowGroup(i, false);
    ShowGroup(0, npc);
    if (equipment) {
        ShowGroup(1, npc);
        ShowGroup(2, true);
    }
    if (item->type == ItemType::Potion) ShowGroup(3, true);
    // Chosen by item number, not by type, so no other item gets group 5.
    if (item->itemNum == ItemType::kReturnScroll) ShowGroup(5, true);
    Open(wanted);
}

void Option::Setting(std::int32_t wanted) {
    // Checked before the groups are touched; a refused key would otherwise rearrange the buttons
    // of the item still on display.
    if (wanted == 0 || !Find(wanted)) return;
    const run::GameManager* game = run::GameManager::Instance();
    const bool npc = game && game->npcEnchant;
    // The variant for a worn item, used by EquipSelect. Groups 0 to 5 are each set outright, so
    // nothing needs clearing first; unlike OpenFromSlot it turns group 4 on, and it does not look
    // at the item's type.
    ShowGroup(0, npc);
    ShowGroup(1, npc);
    ShowGroup(2, true);
    ShowGroup(3, false);
    ShowGroup(4, true);
    ShowGroup(5, false);
    Open(wanted);
}

void Option::ClosePanel() {
    // The sell and destroy windows are closed too, so none of them is still open when the panel
    // next appears. The key is kept, and the focus is handed back by the next Update.
    for (engine::GameObject* p :
         {panel.Get(), sellPanel.Get(), sellCountPanel.Get(), itemDestroyPanel.Get(), itemDestroyCountPanel.Get()})
        if (p) p->SetActive(false);
}

}  // namespace items
