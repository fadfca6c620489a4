#pragma once
// Holds every pop-up panel of the game screen and shows the short keyed notices in the
// shared notice panel `messagePanel`, which hides itself after 0.8 s (2.2 s while the
// item-improvement effect shows). It also closes `enchantEffectPanel` once its effect
// animation has played through.
//
// Panels are found by object name: when the manager wakes, every object of the running
// scenes named like one of the fields below (or like a name listed in content under
// "panels") becomes that panel, shown or hidden. Panels that appear later, or under
// other names, join with RegisterPanel. The subsystem that owns a panel opens and closes
// it; this class only holds them.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Animator;
}  // namespace engine

namespace ui {

class PanelManager : public engine::ComponentOf<PanelManager>, public core::Singleton<PanelManager> {
public:
    using PanelRef = engine::Ref<engine::GameObject>;

    // --- the game screen's pop-up panels (each found by its own name) -------------------
    PanelRef messagePanel;           ///< the notice: one text line
    PanelRef selectSkill;            ///< prompt while a skill is being placed on a button
    PanelRef enchantPanel;           ///< scroll choice, cost and rates of an enchant
    PanelRef sellPanel;              ///< sell one item
    PanelRef sellCountPanel;         ///< sell a number of a stackable item
    PanelRef itemDestroyPanel;       ///< destroy one item
    PanelRef itemDestroyCountPanel;  ///< destroy a number of a stackable item
    PanelRef upgradePanel;           ///< grade upgrade
    PanelRef powerUpPanel;           ///< power-up
    PanelRef magicPanel;             ///< magic options
    PanelRef enchantEffectPanel;     ///< effect animation of an item improvement
    PanelRef slotPanel;              ///< bag slot or weight purchase
    PanelRef sellAllPanel;           ///< confirmation of selling a whole tab
    PanelRef buyPanel;               ///< buy one shop article
    PanelRef buyCountPanel;          ///< buy a number of a shop article
    PanelRef gameOverPanel;          ///< the character has died
    PanelRef exitPanel;              ///< quit confirmation
    PanelRef bossClearPanel;         ///< a boss has been defeated
    PanelRef bossPayEnter;           ///< paid entry to the boss raid
    PanelRef rankPanel;              ///< waiting panel while the ranking loads

    /// True while the effect animation of `enchantEffectPanel` runs (started, not finished).
    bool sw = false;

    /// Seconds a notice stays, and while the item-improvement effect shows.
    static constexpr float kNoticeSeconds = 0.8f;
    static constexpr float kEffectNoticeSeconds = 2.2f;
    /// State of the effect animation the effect panel plays.
    static constexpr const char* kEffectState = "Effect";

    /// JSON: "panels" (more object names to hold as panels).
    void Load(const engine::ContentReader& reader) override;
    /// Finds the panels by name.
    void Awake() override;
    /// Runs EffectPanel.
    void Update() override;

    /// Shows the notice for `key` (a key of the notice table) in `messagePanel` and hides it
    /// 0.8 s later (2.2 s when `enchantEffectPanel` shows at that moment). Every call runs
    /// its own timer; none is cancelled, so the first to end hides the panel.
    void Panel(const std::string& key);
    /// Shows a panel.
    void ClickPanel(engine::GameObject* panel);
    /// Shows the panel held under `name` (on-screen buttons use this); false when none is.
    bool ClickPanel(std::string_view name);
    /// The notice text for `key` in the player's language; "" for a key not in the table.
    /// "buySuccess", "reward" and "sellSuccess" also play the confirmation sound.
    std::string Message(const std::string& key);
    /// Once per frame: starts the effect animation of a newly shown effect panel, and hides
    /// the panel once the animation has played through once.
    void EffectPanel();

    /// Holds `panel` under `name` (a field's name binds that field). Null forgets the name.
    void RegisterPanel(const std::string& name, engine::GameObject* panel);
    /// The panel held under `name`, or null.
    engine::GameObject* FindPanel(std::string_view name) const;
    /// True when the panel held under `name` is shown (active in the hierarchy).
    bool IsShown(std::string_view name) const;
    /// Every held panel's name with whether it is shown, in name order.
    std::vector<std::pair<std::string, bool>> PanelStates() const;
    /// The text the notice panel shows now ("" while it is hidden).
    std::string CurrentNotice() const;
    /// The key of the notice shown now ("" while it is hidden).
    std::string CurrentNoticeKey() const;

private:
    engine::Task ShowNotice();
    void BindByName();
    PanelRef* Field(std::string_view name);
    const PanelRef* Field(std::string_view name) const;
    engine::Animator* EffectAnimator() const;

    std::string shownKey_;  // key of the newest notice
    std::vector<std::string> extraNames_;
    std::map<std::string, PanelRef, std::less<>> extra_;
};

}  // namespace ui
