#pragma once
// The information line: a small text block on the game screen with the last 20 event
// lines (pickups, experience, "Not enough mp", "Too far"), newest at the bottom. Each line
// is kept as "\n" followed by its text, and the block is the lines joined oldest first.
// Nothing is stored: a new game screen starts a new line with "welcome".
#include <cstdint>
#include <deque>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
class Text;
}

namespace ui {

class InfoText : public engine::ComponentOf<InfoText>, public core::Singleton<InfoText> {
public:
    /// The finished lines, oldest first; each begins with "\n".
    std::deque<std::string> queue;
    /// Most lines kept.
    int maxLine = 20;

    /// JSON: "maxLine", "backdrop" (a link; the child "Backdrop" by default).
    void Load(const engine::ContentReader& reader) override;
    /// Clears the text and adds the "welcome" line.
    void Awake() override;

    /// Adds the line for `key`.
    void Info(const std::string& key);
    /// Adds the line for `key` after the name of grade `itemLevel` and one space.
    void Info(int itemLevel, const std::string& key);
    /// Adds the line for `key` after `amount` with thousands separators (0 is written as
    /// nothing) and one space.
    void Info(const std::string& key, std::int64_t amount);
    /// Adds a line the table does not hold, already in the player's language (the game's
    /// own notices about settings and devices).
    void Custom(const std::string& text);
    /// The text for `key` in the player's language; "" for a key not in the table.
    std::string Message(const std::string& key) const;
    /// Rebuilds the displayed block from the queue, and fits the backdrop to it.
    void Text();

    /// The displayed block (the text field's text).
    std::string Block() const;

private:
    /// Height of one line of the block, in font sizes.
    static constexpr float kLineSpacing = 1.31f;
    /// Room above and below the lines inside the backdrop, reference pixels in all.
    static constexpr float kBackdropPadding = 12.0f;

    void Append(std::string line);
    engine::ui::Text* Field() const;
    /// The backdrop (the panel behind the lines) grows from the bottom with the lines shown,
    /// up to the whole area, so one line sits on a one-line strip.
    void FitBackdrop();
    engine::Link<engine::ui::RectTransform> backdrop_{"Backdrop"};
};

}  // namespace ui
