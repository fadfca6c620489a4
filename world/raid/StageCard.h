#pragma once
// One entry of the boss raid or golden temple list: a card with a picture, its texts, the
// entry button and the "Locked" and "Clear" overlays, copied from the list's template and
// filled in by its panel. The picture keeps its own proportions inside its frame; it is
// measured the first time the card is shown, so the pictures are painted when the panel
// opens rather than when the game starts.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace world {

class StageCard : public engine::ComponentOf<StageCard> {
public:
    /// JSON links (defaults in brackets): "picture" ["Frame/Picture"], "title" ["Name"],
    /// "level" ["Level"], "lines" (the panel's own texts, in its order), "enter" ["Enter"],
    /// "pay" (the pay button on the "Clear" overlay, if any), "locked" ["Locked"], "clear"
    /// ["Clear"], "lockText" ["Locked/Text"].
    void Load(const engine::ContentReader& reader) override;
    /// Fits the picture to its frame, once.
    void OnEnable() override;

    /// Shows the picture named `asset`.
    void SetPicture(const std::string& asset);
    /// Sets a text of the card; nothing for a missing one.
    static void SetText(engine::ui::Text* label, const std::string& text);
    /// Fills `list` with `count` copies of the entry template `templ` (which is hidden),
    /// shown and named `prefix` followed by their number ("Boss_0"); returns them in order.
    static std::vector<engine::GameObject*> MakeList(engine::GameObject& list, engine::GameObject& templ,
                                                     const std::string& prefix, int count);

    engine::Link<engine::ui::Image> picture{"Frame/Picture"};
    engine::Link<engine::ui::Text> title{"Name"};
    engine::Link<engine::ui::Text> level{"Level"};
    std::vector<engine::Link<engine::ui::Text>> lines;
    engine::Link<engine::ui::Button> enter{"Enter"};
    engine::Link<engine::ui::Button> pay;
    engine::Link<> locked{"Locked"};
    engine::Link<> clear{"Clear"};
    engine::Link<engine::ui::Text> lockText{"Locked/Text"};

    /// Line `i` of the panel's own texts, or null.
    engine::ui::Text* Line(std::size_t i) const { return i < lines.size() ? lines[i].Get() : nullptr; }

private:
    void Fit();
    bool fitted_ = false;
};

}  // namespace world
