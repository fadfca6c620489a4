#pragma once
// The lasting warning that progress is not being saved: while a commit of the save fails
// (a read-only file, a full disk, an I/O error) it shows a banner across the top of the game
// screen saying so and why, and a line in the quit question saying that quitting now loses
// the unsaved progress. Both go away by themselves once a retry succeeds.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class StateDump;
namespace ui {
class Text;
}
}  // namespace engine

namespace ui {

class SaveWarning : public engine::ComponentOf<SaveWarning> {
public:
    /// JSON: "banner" (the object shown while saving fails, by default
    /// "SaveWarningBanner"), "text" (its text, "SaveWarningText") and "quitLine" (the quit question's
    /// text object for the warning, optional), as object names or paths.
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;
    /// Follows the save's state once per frame.
    void Update() override;

    /// True while the banner shows.
    bool shown() const { return shown_; }
    /// The dump section "saveWarning": whether the banner shows, its text and the quit line.
    static void AddSection(engine::StateDump& dump);

private:
    void Apply(bool shown, const std::string& banner, const std::string& quitLine);

    std::string bannerName_ = "SaveWarningBanner", textName_ = "SaveWarningText", quitLineName_;
    engine::Ref<engine::GameObject> banner_;
    engine::Ref<engine::ui::Text> text_;
    engine::Ref<engine::ui::Text> quitLine_;
    bool shown_ = false;
    std::string shownText_;
};

}  // namespace ui
