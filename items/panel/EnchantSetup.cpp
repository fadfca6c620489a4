/*
 * Makes the improvement panels known to the engine and reports their state. RegisterEnchantPanels
 * registers the components by name, then adds an "enchant" section to the state dump. That
 * section's function looks the panels up anew on each run and mixes three sources: results
 * remembered by each panel, texts last written to its parts, and chances computed on the spot.
 */
#include "items/panel/PanelSetup.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "items/EnchantRules.h"
#include "items/Items.h"
#include "items/PowerUpRules.h"
#include "items/UpgradeRules.h"
#include "items/panel/EnchantApplier.h"
#include "items/panel/EnchantPanel.h"
#include "items/panel/MagicPanel.h"
#include "items/panel/PowerUpPanel.h"
#include "items/panel/ScrollSelect.h"
#include "items/panel/UpgradePanel.h"

namespace items {
namespace {

template <class T>
T* PanelOf() {
    // Callers test for null and then ask IsShown separately, because a panel that exists need not
    // be on screen.
    return engine::GameObject::FindObjectOfType<T>(true);
}

nlohmann::json Last(const EnchantPanelBase& panel) {
    return {{"notices", panel.lastNotices}, {"result", panel.lastResult}};
}

// Total chance in percent of the current scroll choice (0 with none): the scroll's own
// chance, the weekday bonus and the plus scroll's bonus.
float ChosenChance(const ScrollSelect& select) {
    int chance = 0;
    switch (select.enchantScroll) {
        case EnchantRules::kScroll90: chance = 90; break;
        case EnchantRules::kScroll60: chance = 60; break;
        case EnchantRules::kScroll30: chance = 30; break;
        case EnchantRules::kDarkScroll: chance = EnchantRules::kDarkChance; break;
        // Leaves before the bonuses, so a plus scroll picked without an enchant scroll reports 0
        // instead of its bonus.
        default: return 0.0f;
    }
    // Bonuses are added as percentage points, not multiplied: a 60 scroll with plus gives 60 +
    // EventBonus + kPlusBonus.
    chance += EnchantRules::EventBonus(EnchantApplier::EnchantEvent());
    if (select.plus) chance += EnchantRules::kPlusBonus;
    return static_cast<float>(chance);
}

void RegisterEnchantComponents(engine::ComponentRegistry& registry) {
    // Content names the components by these strings, so renaming one breaks content that uses it.
    registry.Register<ScrollSelect>("ScrollSelect");
    registry.Register<EnchantPanel>("EnchantPanel");
    registry.Register<UpgradePanel>("UpgradePanel");
    registry.Register<PowerUpPanel>("PowerUpPanel");
    registry.Register<MagicPanel>("MagicPanel");
}

void AddEnchantSections(engine::StateDump& dump) {
    // Null where the panels do not exist (outside the game screen).
    dump.AddSection("enchant", [] {
        EnchantPanel* enchant = PanelOf<EnchantPanel>();
        UpgradePanel* upgrade = PanelOf<UpgradePanel>();
        PowerUpPanel* power = PanelOf<PowerUpPanel>();
        MagicPanel* magic = PanelOf<MagicPanel>();
        // One existing panel is enough to fill the section; an absent one just has no entry.
        if (!enchant && !upgrade && !power && !magic) return nlohmann::json();
        nlohmann::json out = nlohmann::json::object();
        // Stays empty when no panel is visible; if several are, the last one tested wins, so
        // magicPanel takes precedence over the rest.
        std::string shown;
        if (enchant && enchant->IsShown()) shown = "enchantPanel";
        if (upgrade && upgrade->IsShown()) shown = "upgradePanel";
        if (power && power->IsShown()) shown = "powerUpPanel";
        if (magic && magic->IsShown()) shown = "magicPanel";
        out["shown"] = shown;
        out["enchantEvent"] = EnchantApplier::EnchantEvent();
        out["goldEvent"] = EnchantApplier::GoldEvent();
        // May be null while panels exist; the upgrade and power-up chances below then read 0.
        const Items* item = EnchantApplier::Shown();

        if (enchant) {
            nlohmann::json e = Last(*enchant);
            if (const ScrollSelect* select = enchant->GetComponent<ScrollSelect>()) {
                e["enchantScroll"] = select->enchantScroll;
                e["plus"] = select->plus;
                e["prevent"] = select->prevent;
                e["chance"] = ChosenChance(*select);
                e["selectNotice"] = select->lastNotice;
            }
            // These texts date from the last Refresh, so while the panel is hidden they can lag
            // behind the chance, which is computed now.
            e["enchantPrice"] = enchant->TextOf(EnchantPanel::enchantPrice);
            e["enchantRate_30"] = enchant->TextOf(EnchantPanel::enchantRate_30);
            e["enchantRate_60"] = enchant->TextOf(EnchantPanel::enchantRate_60);
            e["enchantRate_90"] = enchant->TextOf(EnchantPanel::enchantRate_90);
            e["enchantLast"] = enchant->TextOf(EnchantPanel::enchantLast);
            out["enchantPanel"] = e;
        }
        if (upgrade) {
            nlohmann::json u = Last(*upgrade);
            // Grade 2 during the gold event gives 15 x 1.5 = 22.5.
            u["chance"] = item ? UpgradeRules::UpgradeRate(item->level, EnchantApplier::GoldEvent()) : 0.0f;
            u["upgradePrice"] = upgrade->TextOf(UpgradePanel::upgradePrice);
            u["upgradeRate"] = upgrade->TextOf(UpgradePanel::upgradeRate);
            u["upgradeStat"] = upgrade->TextOf(UpgradePanel::upgradeStat);
            out["upgradePanel"] = u;
        }
        if (power) {
            nlohmann::json p = Last(*power);
            // Power 10 at grade 3 is under the cap of 15 and gives 100 - 34.4 = 65.6; at power 15
            // the chance is 0.
            p["chance"] = item ? PowerUpRules::PowerUpRate(item->power, item->level) : 0.0f;
            p["powerUpPrice"] = power->TextOf(PowerUpPanel::powerUpPrice);
            p["powerUpRate"] = power->TextOf(PowerUpPanel::powerUpRate);
            p["powerUpStat"] = power->TextOf(PowerUpPanel::powerUpStat);
            out["powerUpPanel"] = p;
        }
        if (magic) {
            nlohmann::json m = Last(*magic);
            m["magicPrice"] = magic->TextOf(MagicPanel::magicPrice);
            m["magicMagic1"] = magic->TextOf(MagicPanel::magicMagic1);
            m["magicMagic2"] = magic->TextOf(MagicPanel::magicMagic2);
            m["magicMagic3"] = magic->TextOf(MagicPanel::magicMagic3);
            out["magicPanel"] = m;
        }
        return out;
    });
}

}  // namespace

void RegisterEnchantPanels(engine::Engine& e) {
    RegisterEnchantComponents(e.components());
    AddEnchantSections(e.Service<engine::StateDump>());
}

}  // namespace items
