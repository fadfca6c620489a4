#pragma once
// The skill panel: the ten skills with the level each becomes available at, what it does
// and its figures now (level, MP, damage, hits, cooldown). A skill is learnt by reaching its
// level: its lock cover goes and it can be tapped. Placing a skill is two taps: one of the
// nine assignment buttons, then a learnt skill; a skill sits on one action button at most.
// A red mark (and a mark on the level-up burst) tells that a level-up brought a new skill.
//
// Entry layout: each skill entry's object name carries its skill number; it has a button,
// child 0 holds the icon as its own child 0, child 1 is the name text, child 2 the figures
// text and child 3 the lock cover.
#include <array>
#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/content/Link.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace controls {

class Skill;

class SkillButtonManager : public engine::ComponentOf<SkillButtonManager>, public core::Singleton<SkillButtonManager> {
public:
    static constexpr int kEntries = 10;
    static constexpr int kAssign = 9;
    /// Seconds between two refreshes.
    static constexpr float kRefresh = 0.1f;
    /// Name the panel is held under by the PanelManager.
    static constexpr const char* kPanelName = "skillPanel";

    /// The name text of an entry (skill name, learn level, description) in the player's language.
    static std::string NameText(const Skill& skill);
    /// The figures text of a skill whose `Setting` has run, in Korean or English.
    static std::string FiguresText(const Skill& skill, bool korean);

    /// JSON, all links: "panel" (the window), "skill" (the ten entries, skill 1 first),
    /// "newSkillRed" (the mark, on the menu bar), "skillButton" (the nine assignment
    /// buttons), "changeButton", "closeButton", "openButton" (the menu bar's button).
    void Load(const engine::ContentReader& reader) override;
    /// Binds the page switch, the close control and the menu bar's button.
    void Awake() override;
    /// Fills the entries and starts the refresh.
    void Start() override;

    /// Tap on the skill entry `entry` (0 to 9).
    void SkillSelect(int entry);
    /// The page switch of the assignment buttons.
    void ClickChange();
    /// One refresh: figures and locks (when the panel was just opened), the new-skill mark,
    /// the placing prompt.
    void Refresh();
    /// Shows or hides the panel (the menu bar's button toggles it).
    void Open(bool show);
    /// True while the panel is shown.
    bool shown() const;

    std::int32_t buttonId = 0;
    std::int32_t skillId = 0;
    std::array<engine::Link<>, kEntries> skill{};
    engine::Link<> newSkillRed;
    /// Figures are due to be refreshed the next time the panel shows.
    bool sw = true;
    std::array<engine::Link<>, kAssign> skillButton{};
    bool changeSw = false;
    /// The window shown and hidden.
    engine::Link<> panel{"skillPanel"};

private:
    void Entry(int k);
    engine::Link<engine::ui::Button> changeButton, closeButton;
    engine::Link<engine::ui::Button> openButton{"/SkillButton"};
};

}  // namespace controls
