#pragma once
// The small card a bag slot shows while the mouse rests on it: the item's name in its
// grade's colour, its grade and its main line (the stat of equipment, the description of a
// potion or scroll). It sits beside the slot, never covers it, takes no pointer, and goes as
// soon as the mouse moves on or the item's panel opens. A click opens the panel; a finger
// held on a slot still opens it on a touch screen (the slot's own rule). The component sits
// on a holder that stays active; its parts are links, by default to the child "Card" (the
// card itself) and its texts "Card/Name", "Card/Grade" and "Card/Line".
#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/content/Link.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace economy {

class Slot;

class SlotTooltip : public engine::ComponentOf<SlotTooltip>, public core::Singleton<SlotTooltip> {
public:
    /// Seconds the mouse rests on a slot before its card shows.
    static constexpr float kRestSeconds = 0.35f;
    /// Gap between the slot and the card, reference pixels.
    static constexpr float kGap = 8.0f;

    /// JSON links: "card", "name", "grade", "line".
    void Load(const engine::ContentReader& reader) override;

    /// Shows the card for the item in `slot`, beside it.
    void ShowFor(const Slot& slot);
    /// Hides the card if it shows `slot`'s item (or any, for null).
    void HideFor(const Slot* slot);

    /// The key shown, 0 when hidden.
    std::int32_t shownKey() const { return shown_ ? key_ : 0; }
    /// The card's lines as shown ("" while hidden).
    std::string Name() const { return Shown(name_); }
    std::string Grade() const { return Shown(grade_); }
    std::string Line() const { return Shown(line_); }

private:
    std::string Shown(const engine::Link<engine::ui::Text>& text) const {
        return shown_ && text ? text->text : std::string();
    }
    static void SetLine(engine::Link<engine::ui::Text>& text, const std::string& value, engine::Color color);

    engine::Link<engine::ui::RectTransform> card_{"Card"};
    engine::Link<engine::ui::Text> name_{"Card/Name"}, grade_{"Card/Grade"}, line_{"Card/Line"};

    engine::Ref<engine::Component> slot_;
    std::int32_t key_ = 0;
    bool shown_ = false;
};

}  // namespace economy
