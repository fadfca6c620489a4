/*
 * Runs a drop's life on the ground, from the toss to its removal. Start throws it up, schedules
 * its expiry and arms its trigger after a delay. Fade is the pickup attempt: it either refuses and
 * rests the trigger for a while, or closes the drop to further touches, lets Item_Drop hand over
 * the contents and begins the fade. Expiry and pickup share Fades, which ends in the object's
 * destruction. The flag sw stays true while the drop can be collected, and the pickup and arming
 * steps test it.
 */
#include "world/Item_Eat.h"

#include <algorithm>
#include <cstdint>

#include "core/Random.h"
#include "economy/Inventory.h"
#include "economy/InventoryPanel.h"
#include "economy/SlotCheck.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/content/ContentReader.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemType.h"
#include "items/panel/Option.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/MaxCount.h"
#include "ui/InfoText.h"
#include "ui/Sfx.h"
#include "world/Item_Drop.h"

namespace world {

void Item_Eat::Load(const engine::ContentReader& reader) { reader.GetLink("aura", aura); }

void Item_Eat::Start() {
    rigidbody2D = GetComponent<engine::Rigidbody2D>();
    // The timer calls Fades, not Fade, so an expired drop disappears without being collected.
    Invoke([this] { Fades(); }, kDespawnDelay);
    if (engine::Rigidbody2D* body = rigidbody2D.Get())
        body->AddForce({core::Random::Value(-3.0f, 3.1f), 7.0f}, engine::ForceMode2D::Impulse);
    StartCoroutine(Arming());
}

std::int32_t Item_Eat::Check(std::int32_t itemNum) {
    // An item type that belongs to no bag tab has a negative tab and reports no room.
    const int tab = items::ItemType::BagTab(items::ItemType::Of(itemNum));
    if (tab < 0) return 0;
    // Counted afresh: two pickups in one frame (the body and the pet) must not both take
    // the last free slot.
    std::array<std::int32_t, 4> free{};
    if (economy::SlotCheck* check = economy::SlotCheck::Instance()) {
        check->Recount();
        free = {check->slot_0, check->slot_1, check->slot_2, check->slot_3};
    } else {
        // Without a live SlotCheck the same four figures are worked out from the stored items and
        // the record's slot counts; if either is missing, the answer is 0.
        const persistence::Database* record = persistence::Database::Instance();
        const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
        if (!record || !store) return 0;
        free = economy::SlotCheck::FreeRoom(store->itemList, {record->SlotCount_0(), record->SlotCount_1(),
                                                              record->SlotCount_2(), record->SlotCount_3()});
    }
    return free[static_cast<std::size_t>(tab)];
}

// One pickup attempt. A refusal leaves sw true, so the drop can be tried again; a success clears
// it for good.
void Item_Eat::Fade() {
    // A collected drop is on its way out; a late touch changes nothing and shows nothing.
    if (!sw) return;
    Item_Drop* drop = GetComponent<Item_Drop>();
    const std::int32_t itemNum = drop ? drop->itemNum : 0;
    const persistence::Database* record = persistence::Database::Instance();
    // Only the coins already held are compared with the cap, not the sum. Coins can therefore be
    // collected here and still be discarded by Plus when the pile would reach the cap.
    const bool coinsFit = itemNum == 0 && drop && record && record->Coin() < persistence::MaxCount::CoinCeiling();
    const bool collectable = (Check(itemNum) > 0 && itemNum > 0) || coinsFit;
    if (!collectable) {
        // The flag keeps repeated refusals from starting overlapping waits, where the first to
        // finish would switch the collider on too early for the others.
        if (!waitingFull_) StartCoroutine(WaitFull());
        if (ui::InfoText* line = ui::InfoText::Instance()) line->Info("inventoryFull");
        return;
    }
    // Cleared before anything is handed over, so a second touch during the steps below cannot
    // collect the drop twice.
    sw = false;
    if (engine::GameObject* trigger = Trigger()) trigger->SetActive(false);
    if (ui::Sfx* sfx = ui::Sfx::Instance()) sfx->PlayEat();
    // drop cannot be null here: a positive item number was read from it, and the coin case tests
    // for it.
    drop->Plus();
    if (itemNum > 0) {
        // Only an open bag needs refreshing, and only for items, since coins take no slot. It
        // follows Plus so that the new entry is included.
        const economy::InventoryPanel* bag = economy::InventoryPanel::Instance();
        if (bag && bag->IsShown()) {
            if (items::Option* option = items::Option::Instance()) {
                option->ChangeInven();
            } else {
                // Without the item detail panel the tabs still refill themselves.
                for (economy::Inventory* tab : engine::GameObject::FindObjectsOfType<economy::Inventory>(true))
                    tab->Inventorys();
            }
        }
    }
    Fades();
    if (engine::Rigidbody2D* body = rigidbody2D.Get()) body->AddForce({0.0f, 2.0f}, engine::ForceMode2D::Impulse);
}

// Starts the fade once. A drop collected while its expiry fade is running keeps that fade, and an
// expiry that comes due after a pickup does nothing more.
void Item_Eat::Fades() {
    if (fading_) return;
    fading_ = true;
    StartCoroutine(FadeOut());
}

bool Item_Eat::armed() const {
    const engine::GameObject* trigger = Trigger();
    return trigger && trigger->activeSelf();
}

// The trigger is found by position, not by name: it must stay the first child of the template,
// ahead of the aura.
engine::GameObject* Item_Eat::Trigger() const {
    return gameObject().childCount() > 0 ? gameObject().GetChild(0) : nullptr;
}

engine::Task Item_Eat::Arming() {
    co_await engine::WaitForSeconds{kArmDelay};
    // A drop collected in the meantime (called directly) stays without its trigger.
    if (!sw) co_return;
    if (engine::GameObject* trigger = Trigger()) trigger->SetActive(true);
}

// Rests the collider for kFullWait seconds after a refusal, so the full-bag notice is not repeated
// at every touch. The trigger object itself stays active, so armed() does not change.
engine::Task Item_Eat::WaitFull() {
    waitingFull_ = true;
    engine::GameObject* trigger = Trigger();
    engine::Collider2D* circle = trigger ? trigger->GetComponent<engine::CircleCollider2D>() : nullptr;
    if (circle) circle->SetEnabled(false);
    co_await engine::WaitForSeconds{kFullWait};
    if (circle) circle->SetEnabled(true);
    waitingFull_ = false;
}

engine::Task Item_Eat::FadeOut() {
    engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>();
    engine::GameObject* glow = aura.Get();
    engine::SpriteRenderer* glowSprite = glow ? glow->GetComponent<engine::SpriteRenderer>() : nullptr;
    float t = 0.0f;
    for (;;) {
        // t is the share of kFadeTime that has passed: a quarter of the way through it is 0.25 and
        // alpha is 0.75. The last step may carry t past 1, which the clamp below turns into an
        // alpha of exactly 0.
        t += engine::Time::deltaTime() / kFadeTime;
        const float alpha = std::max(0.0f, 1.0f - t);
        if (sprite) sprite->color.a = alpha;
        if (glowSprite) glowSprite->color.a = alpha;
        if (alpha <= 0.0f) {
            // The coroutine ends right after Destroy, so it does not touch the sprites again on a
            // later frame.
            engine::GameObject::Destroy(&gameObject());
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace world
