#pragma once
// The item detail panel: shows one item of the character's item list (grade frame, picture,
// name, type, grade, level limit, stat, price, enchant room, magic options, lock mark and
// power badge) and carries every plain action on that item: equip, take off, lock, unlock,
// sell, destroy, use and potion assignment. The enchanting panels use its prices and
// naming tables. One live instance.
#include <array>
#include <map>
#include <utility>
#include <vector>
#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
class InputField;
}  // namespace ui
}  // namespace engine

namespace items {

class Items;
struct ItemOutcome;

class Option : public engine::ComponentOf<Option>, public core::Singleton<Option> {
public:
    static constexpr int kGroups = 6;

    /// JSON: "parts", a link for each part by field name ("panel" the shown window,
    /// "itemLevel", "itemIcon", "type", "equipmentLv", "stat", "price", "count", "enchant",
    /// "enchantLast", "names", "itemLevelText", "desc", "powerIcon", "magicTitle",
    /// "magic1".."magic3", "equipButton", "hidePanel0".."hidePanel5", "lockIcon",
    /// "sellPanel", "sellCountPanel", "itemDestroyPanel", "itemDestroyCountPanel",
    /// "priceText_1", "priceText_2", "inputField", "inputField_2", "enchantPanel",
    /// "upgradePanel", "powerUpPanel", "magicPanel"; every one is required), and "buttons",
    /// a list of { "button": link, "action": operation name } or { "button": link,
    /// "shows": part name }.
    void Load(const engine::ContentReader& reader) override;
    /// Takes the parts, hooks the buttons, hides the panel.
    void Start() override;
    /// Re-reads the item by key, recomputes the prices, refreshes the shown texts.
    void Update() override;

    // ---- opening and closing ----
    /// Shows the panel for the item `key` with the lock state taken from the item; the
    /// button groups are left as the caller sets them. Nothing for a key with no item.
    void Open(std::int32_t key);
    /// Opens from a bag slot: groups chosen by the item's kind and the blacksmith mode.
    void OpenFromSlot(std::int32_t key);
    /// Opens from an equipment position (nothing for key 0).
    void Setting(std::int32_t key);
    /// Hides the item panel and its sell / destroy confirmations.
    void ClosePanel();
    /// True while the item panel is shown.
    bool IsShown() const;
    /// Shows or hides button group `index` (0..5).
    void ShowGroup(int index, bool shown);
    /// True when button group `index` is shown.
    bool GroupShown(int index) const;

    // ---- buttons ----
    void Equip();
    void UnEquip();
    void Lock();
    void UnLock();
    void SellPanel();
    void Sell();
    void ItemDestroyPanel();
    void ItemDestroy();
    void Using();
    void EquipPotion();

    // ---- drawing ----
    /// Refreshes the four bag tabs (and the equipment view) from the list.
    void ChangeInven();
    /// Writes the detail texts for one record (nothing for null).
    void Texts(const Items* item);
    /// Draws an item's grade frame, picture, "+n" enchant text and power badge into the
    /// given parts (any may be null).
    void Icon(const Items& item, engine::ui::Image* itemLevel, engine::ui::Image* itemIcon, engine::ui::Text* enchant,
              engine::GameObject* powerIcon);

    // ---- naming tables (player's language) ----
    static std::string Level(int level);
    static engine::Color Color(int level);
    static std::string Type(int type);
    static std::string StatName(int type);
    static std::string Percent_StatName(int type);
    static std::string MagicEnchant(int kind);
    static std::string Percent_Magic(int kind);
    /// The stat value text of equipment: whole total, or total x 0.5 for item numbers
    /// 900..1399 written as 7 or 7.5.
    static std::string StatValue(const Items& item);
    /// Thousands-separated number; 0 is an empty string.
    static std::string Thousands(std::int64_t value);

    /// Text of the part `field` ("names", "stat", "priceText_2", ...); empty when absent.
    std::string PartText(const std::string& field) const;
    /// The shown record (null when no item has `key`). Valid for the current frame.
    const Items* Current() const;

    // ---- state ----
    std::int32_t key = 0;      ///< list key of the item shown
    bool locks = false;        ///< lock state of the item shown
    bool autoUnEquip = false;  ///< set while an Equip swaps out a worn item
    std::int32_t priceSell = 0, priceEnchant = 0, priceGold = 0, pricePower = 0, priceMagic = 0;  ///< coins

    /// Parts, resolved at Start (null when absent).
    engine::Ref<engine::GameObject> panel, sellPanel, sellCountPanel, itemDestroyPanel, itemDestroyCountPanel,
        powerIcon, magicTitle, lockIcon;
    std::array<engine::Ref<engine::GameObject>, kGroups> hidePanel;

    /// Seconds the "digits only" line stays under an amount field after a refusal.
    static constexpr double kRefusalHintSeconds = 1.5;

    /// Key of the last notice an action on the item showed ("" since opening), whichever
    /// of the item's panels raised it; for tests and the dump.
    std::string lastNotice;

    /// Shows the notice `key` for an action on the shown item (this panel's or one of its
    /// enchant, upgrade, power-up and magic panels') and remembers it in `lastNotice`.
    static void ItemNotice(const std::string& key);

private:
    void Notice(const std::string& name);
    void RestoreFocus();
    void FocusField(const std::string& field);
    engine::GameObject* Part(const std::string& field) const;
    engine::ui::Text* TextPart(const std::string& field) const;
    engine::ui::Image* ImagePart(const std::string& field) const;
    engine::ui::InputField* Field(const std::string& field) const;
    void SetText(const std::string& field, const std::string& value) const;
    void ShowPart(const std::string& field, bool shown) const;
    /// Carries out what an action came to (see ItemActions).
    void Apply(const ItemOutcome& outcome);
    /// The return scroll's journey: the bag and the panel close, the special stage ends, the
    /// record's map becomes its region's village and the map changes.
    void LeaveForVillage();
    /// Enter in the amount field `field` runs `action` (the panel's confirm).
    void BindField(const std::string& field, void (Option::*action)());
    /// Shows the "digits only" line under an amount field (the part `field` + "Hint") for a
    /// while after it refused.
    void RefusalHint(const std::string& field) const;
    /// The record with `key` in the list, or null.
    Items* Find(std::int32_t key) const;

    /// A button of the panel and what it does: an operation, or showing a part.
    struct ButtonLink {
        engine::Link<engine::ui::Button> button;
        void (Option::*action)() = nullptr;
        std::string shows;
    };
    std::map<std::string, engine::Link<>, std::less<>> parts_;
    std::vector<ButtonLink> buttons_;
    /// The control that had the keyboard when the panel opened; it gets it back on close.
    engine::Ref<engine::Component> returnFocus_;
    bool wasShown_ = false;
};

}  // namespace items
