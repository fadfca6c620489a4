/*
 * Mirrors the worn items into the bag's equipment view. A redraw copies the worn records from the
 * item database into Equip_List, then paints the character picture, the weapon and the positions
 * from that copy. Awake has to save the empty pictures before the first redraw, because EquipIcon
 * puts them back when a position becomes empty. Update redraws every frame, so the view follows
 * the database without being told of changes.
 */
#include "items/panel/Equipment.h"

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/ItemNames.h"
#include "items/ItemType.h"
#include "items/WornItems.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"

namespace items {
namespace {

// A missing object, a missing child and a missing component all come back as null, so callers need
// a single check.
template <class T>
T* ChildPart(engine::GameObject* o, const char* name) {
    engine::GameObject* child = o ? o->FindChild(name) : nullptr;
    return child ? child->GetComponent<T>() : nullptr;
}

void Inset(engine::GameObject* o, float units) {
    if (auto* rect = o ? o->GetComponent<engine::ui::RectTransform>() : nullptr)
        rect->SetMargins(units, units, units, units);
}

}  // namespace

void Equipment::Load(const engine::ContentReader& r) {
    r.GetLink("background", background);
    const std::vector<std::string> pictures = r.GetStrings("playerImage");
    // Stops at the shorter of the two lists: one name in content replaces the first picture and
    // leaves the second default, and surplus names are ignored.
    for (std::size_t i = 0; i < pictures.size() && i < playerImage.size(); ++i) playerImage[i] = pictures[i];
    // Without a list the positions are the children "Equip_0" ... "Equip_10".
    for (int p = 0; p < kPositions; ++p)
        if (equip[static_cast<std::size_t>(p)].empty())
            equip[static_cast<std::size_t>(p)] = engine::Link<>("Equip_" + std::to_string(p));
    // GetLinks stands first in the condition so that it runs whatever Has answers. A count that
    // differs is an error only when content supplies the list; without one the default names set
    // above stay.
    if (r.GetLinks("equip", equip) != equip.size() && r.Has("equip")) r.Error("equip needs one link per position");
}

engine::GameObject* Equipment::Position(int p) const {
    if (p < 0 || p >= kPositions) return nullptr;
    return equip[static_cast<std::size_t>(p)].Get();
}

void Equipment::Awake() {
    // Must run before Equip, which may replace the sprite with an item's icon; read later, that
    // icon would be kept as the empty picture.
    for (int p = 0; p < kPositions; ++p)
        if (auto* picture = ChildPart<engine::ui::Image>(Position(p), "Icon"))
            temp[static_cast<std::size_t>(p)] = picture->sprite;
    Equip();
    firstSw = false;
}

void Equipment::Update() { Equip(); }

void Equipment::Clear(int p) {
    // Touches the view's copy and not the database, so a record still marked as worn is back after
    // the next Equip.
    if (p >= 0 && p < kPositions) Equip_List[static_cast<std::size_t>(p)] = Items{};
}

void Equipment::Equip() {
    // Rebuilt from the list each time: keys shift when earlier items are sold, so a kept
    // copy would point at the wrong record.
    const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    for (int p = 0; p < kPositions; ++p) {
        // With no database loaded, the positions receive blank records, which EquipIcon draws as
        // empty.
        const Items* worn = store ? WornItem(store->itemList, ItemType::OfEquipmentSlot(p)) : nullptr;
        Equip_List[static_cast<std::size_t>(p)] = worn ? *worn : Items{};
    }
    const persistence::Database* record = persistence::Database::Instance();
    engine::GameObject* picture = background.Get();
    // The value 1 alone selects the second picture; any other value, or no player record, gives
    // the first.
    if (auto* image = picture ? picture->GetComponent<engine::ui::Image>() : nullptr)
        image->sprite = playerImage[record && record->playerImage == 1 ? 1 : 0];
    // The weapon picture is taken by child order, not by name, so another child placed first would
    // be hidden and repainted in its place.
    if (picture && picture->childCount() > 0) {
        engine::GameObject* sword = picture->GetChild(0);
        const Items& weapon = Equip_List[0];
        sword->SetActive(weapon.itemNum != 0);
        if (auto* image = sword->GetComponent<engine::ui::Image>()) image->sprite = weapon.icon;
    }
    for (int p = 0; p < kPositions; ++p) EquipIcon(p);
}

void Equipment::EquipIcon(int p) {
    engine::GameObject* position = Position(p);
    if (!position) return;
    const Items& item = Equip_List[static_cast<std::size_t>(p)];
    auto* frame = position->GetComponent<engine::ui::Image>();
    engine::GameObject* pictureObject = position->FindChild("Icon");
    auto* picture = pictureObject ? pictureObject->GetComponent<engine::ui::Image>() : nullptr;
    auto* enchant = ChildPart<engine::ui::Text>(position, "Enchant");
    engine::GameObject* lock = position->FindChild("Lock");
    engine::GameObject* badge = position->FindChild("Power");
    // An empty position must undo everything a worn item set: tint, enchant text, lock, badge and
    // margin. Anything left out here would linger from the item taken off.
    if (item.itemNum == 0) {
        if (picture) {
            picture->color = engine::Color::Bytes(0, 0, 0, 140);
            picture->sprite = temp[static_cast<std::size_t>(p)];
        }
        if (frame) frame->color = engine::Color::White();
        if (enchant) enchant->text.clear();
        if (lock) lock->SetActive(false);
        if (badge) badge->SetActive(false);
        Inset(pictureObject, 15.0f);
        return;
    }
    if (picture) {
        picture->color = engine::Color::White();
        picture->sprite = item.icon;
    }
    Inset(pictureObject, 5.0f);
    if (frame) frame->color = ItemNames::Color(item.level);
    if (enchant) enchant->text = item.enchant > 0 ? "+" + std::to_string(item.enchant) : "";
    if (lock) lock->SetActive(item.locks != 0);
    if (badge) {
        badge->SetActive(item.power > 0);
        if (item.power > 0) {
            // The badge colour moves up one grade for every five points of power: power 12 gives
            // 12 / 5 = 2, so Color(2).
            if (auto* image = badge->GetComponent<engine::ui::Image>()) image->color = ItemNames::Color(item.power / 5);
            if (auto* number = ChildPart<engine::ui::Text>(badge, "Text")) number->text = std::to_string(item.power);
        }
    }
}

}  // namespace items
