/*
 * Joins three sources each frame: the shown tab from Tab, the capacities from the Database record
 * and the free room from SlotCheck. Update turns them into the capacity line, the warning mark and
 * the purchase texts. A purchase starts in WeightBuy, which asks BuyResult for a notice key and
 * only on "buySuccess" takes the gems and lets SlotSave raise the capacity. The free room catches
 * up when SlotCheck next recounts.
 */
#include "economy/SlotPanel.h"

#include "core/PlayerLanguage.h"
#include "economy/Inventory.h"
#include "economy/SlotCheck.h"
#include "economy/Tab.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"

#include "persistence/Database.h"
#include "persistence/MaxCount.h"
#include "ui/PanelManager.h"

namespace economy {
namespace {

// Ceilings when no cap object runs (the values of the caps table).
constexpr std::int32_t kSlotMax = 100;
constexpr std::int32_t kWeightMax = 5000;

void SetText(engine::ui::Text* label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

std::int32_t SlotPanel::Price(int id, std::int32_t nowSlot) {
    // The division drops the remainder, so the price climbs in steps of 50: 300 and 349 both cost
    // 50, 350 costs 100.
    if (id == 3) return (nowSlot - 300) / 50 * 50 + 50;
    // Each bought step of 5 slots makes the next one 50 gems dearer: 20 slots cost 50, 25 cost
    // 100.
    return nowSlot * 10 - 150;
}

std::int32_t SlotPanel::Step(int id) { return id == 3 ? 50 : 5; }

std::string SlotPanel::BuyResult(int id, std::int32_t nowSlot, std::int32_t cash, std::int32_t slotMax,
                                 std::int32_t weightMax) {
    const std::int32_t price = Price(id, nowSlot);
    const std::int32_t ceiling = id == 3 ? weightMax : slotMax;
    // The ceiling is tested against the capacity before the purchase, and a capacity equal to it
    // is refused. When the gems are short and the tab is at its ceiling too, the answer is
    // "notEnoughGem".
    if (cash >= price && nowSlot < ceiling) return "buySuccess";
    if (price > cash) return "notEnoughGem";
    return "slotFull";
}

engine::Color SlotPanel::WeightColor(std::int32_t nowSlot, std::int32_t emptySlot) {
    // Halving is integer division: at capacity 50, 26 free is white, 25 down to 1 is orange, and 0
    // or less is red.
    if (nowSlot / 2 < emptySlot) return kWhite;
    if (emptySlot >= 1) return kOrange;
    return kRed;
}

std::string SlotPanel::WeightText(int id, std::int32_t nowSlot, std::int32_t emptySlot, bool korean) {
    std::string text = id == 3 ? (korean ? "무게 " : "KG ") : "";
    // Used room is derived, not stored, so a negative emptySlot shows as more than the capacity:
    // 30 and -2 give "32/30".
    return text + std::to_string(nowSlot - emptySlot) + "/" + std::to_string(nowSlot);
}

void SlotPanel::Load(const engine::ContentReader& r) {
    r.GetLink("red", red_);
    r.GetLink("weight", weight_);
    r.GetLink("slotPanel", slotPanel_);
    r.GetLink("cost", cost_);
    r.GetLink("count", count_);
    r.GetLink("buyButton", buyButton_);
    r.GetLink("openButton", openButton_);
}

void SlotPanel::Start() {
    if (auto* b = buyButton_.Get()) b->onClick.AddListener(*this, [this] { WeightBuy(); });
    if (auto* b = openButton_.Get()) b->onClick.AddListener(*this, [this] { WeightSlotOpen(); });
}

std::int32_t SlotPanel::Slot(int tab) const {
    const persistence::Database* record = persistence::Database::Instance();
    if (!record) return 0;
    switch (tab) {
        case 0: return record->SlotCount_0();
        case 1: return record->SlotCount_1();
        case 2: return record->SlotCount_2();
        case 3: return record->SlotCount_3();
        default: return 0;
    }
}

std::int32_t SlotPanel::SlotEmpty(int tab) const {
    const SlotCheck* check = SlotCheck::Instance();
    // Without a SlotCheck each tab reads 0 free, which Update treats as full and so shows the
    // warning mark.
    if (!check) return 0;
    switch (tab) {
        case 0: return check->slot_0;
        case 1: return check->slot_1;
        case 2: return check->slot_2;
        case 3: return check->slot_3;
        default: return 0;
    }
}

void SlotPanel::Update() {
    // Without a Tab the last id stays in use.
    if (const Tab* tab = Tab::Instance()) id = tab->id;
    nowSlot = Slot(id);
    emptySlot = SlotEmpty(id);

    // The mark warns of any full tab, not only the shown one.
    redShown = false;
    for (int t = 0; t < 4; ++t) {
        nowSlotCheck = Slot(t);
        emptySlotCheck = SlotEmpty(t);
        if (emptySlotCheck <= 0) redShown = true;
    }
    if (auto* mark = red_.Get()) mark->SetActive(redShown);

    if (auto* t = weight_.Get()) {
        t->color = WeightColor(nowSlot, emptySlot);
        t->text = WeightText(id, nowSlot, emptySlot, core::PlayerLanguage::IsKorean());
    }
    // The price and the "20->25" preview are refreshed only while the panel is visible; opening it
    // is enough to have them filled on a later Update.
    if (auto* panel = slotPanel_.Get(); panel && panel->activeInHierarchy()) {
        SetText(cost_.Get(), std::to_string(Price(id, nowSlot)));
        SetText(count_.Get(), std::to_string(nowSlot) + "->" + std::to_string(nowSlot + Step(id)));
    }
}

void SlotPanel::WeightSlotOpen() {
    if (auto* panel = slotPanel_.Get()) panel->SetActive(true);
}

void SlotPanel::WeightBuy() {
    persistence::Database* record = persistence::Database::Instance();
    if (!record) return;
    const persistence::MaxCount* caps = persistence::MaxCount::Instance();
    // Read once, before SlotSave changes the capacity, so the price taken below is the one
    // BuyResult checked against the cash.
    const std::int32_t now = Slot(id);
    const std::string result =
        BuyResult(id, now, record->Cash(), caps ? caps->slotMax : kSlotMax, caps ? caps->weightMax : kWeightMax);
    if (result == "buySuccess") {
        record->SetCash(record->Cash() - Price(id, now));
        record->DataSave("Cash", record->Cash());
        SlotSave(id);
    }
    // Success and refusal share this ending: the panel closes and the result string itself is the
    // key of the notice.
    if (auto* panel = slotPanel_.Get()) panel->SetActive(false);
    if (ui::PanelManager* notices = ui::PanelManager::Instance()) notices->Panel(result);
    record->DataSaving();
}

void SlotPanel::SlotSave(int tab) {
    persistence::Database* record = persistence::Database::Instance();
    if (!record || tab < 0 || tab > 3) return;
    // Slot reads the record afresh, so the step is added to the current capacity and not to the
    // nowSlot of the last Update.
    const std::int32_t next = Slot(tab) + Step(tab);
    switch (tab) {
        case 0:
            record->SetSlotCount_0(next);
            record->DataSaveSlot("SlotCount_0", next);
            break;
        case 1:
            record->SetSlotCount_1(next);
            record->DataSaveSlot("SlotCount_1", next);
            break;
        case 2:
            record->SetSlotCount_2(next);
            record->DataSaveSlot("SlotCount_2", next);
            break;
        // The range check above leaves only tab 3 for this case. It returns early because its
        // capacity is a weight, with no slot objects to add.
        default:
            record->SetSlotCount_3(next);
            record->DataSaveSlot("SlotCount_3", next);
            return;
    }
    for (Inventory* inventory : engine::GameObject::FindObjectsOfType<Inventory>(true))
        if (inventory->tabId == tab) inventory->InputSlot(Step(tab));
}

}  // namespace economy
