/*
 * Keeps a limited queue of finished lines and rewrites the whole text block from it at each
 * addition. Info and Custom build a line and pass it to Append, which makes room, stores it and
 * calls Text to join the queue and fit the backdrop. Code that changes the public queue directly
 * must call Text itself.
 */
#include "ui/InfoText.h"

#include <algorithm>

#include "core/NumberFormat.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/ItemGrade.h"
#include "ui/InfoTexts.h"

namespace ui {

void InfoText::Load(const engine::ContentReader& r) {
    maxLine = r.GetInt("maxLine", maxLine);
    r.GetLink("backdrop", backdrop_);
    // A limit below 1 would make Append's loop pop from an empty queue, so it is reported and
    // replaced by 20.
    if (maxLine < 1) {
        r.Error("maxLine must be at least 1");
        maxLine = 20;
    }
}

void InfoText::Awake() {
    if (engine::ui::Text* field = Field()) field->text.clear();
    Info("welcome");
}

engine::ui::Text* InfoText::Field() const { return gameObject().GetComponentInChildren<engine::ui::Text>(true); }

std::string InfoText::Message(const std::string& key) const {
    const InfoEntry* entry = InfoTexts::Find(key);
    return entry ? entry->text.Get() : std::string();
}

// A key missing from the table still takes up a line, an empty one.
void InfoText::Info(const std::string& key) { Append("\n" + Message(key)); }

void InfoText::Custom(const std::string& text) { Append("\n" + text); }

// The order of the arguments tells this form from the one with an amount.
void InfoText::Info(int itemLevel, const std::string& key) {
    Append("\n" + items::ItemGrade::Name(itemLevel).Get() + " " + Message(key));
}

void InfoText::Info(const std::string& key, std::int64_t amount) {
    Append("\n" + core::NumberFormat::Grouped(amount) + " " + Message(key));
}

void InfoText::Append(std::string line) {
    while (static_cast<int>(queue.size()) >= maxLine) queue.pop_front();
    queue.push_back(std::move(line));
    Text();
}

std::string InfoText::Block() const {
    std::string block;
    for (const std::string& line : queue) block += line;
    return block;
}

void InfoText::Text() {
    if (engine::ui::Text* field = Field()) field->text = Block();
    FitBackdrop();
}

void InfoText::FitBackdrop() {
    engine::ui::RectTransform* rect = backdrop_.Get();
    const auto* area = GetComponent<engine::ui::RectTransform>();
    if (!rect || !area) return;
    const engine::ui::Text* field = Field();
    // At font size 16 a line is 20.96 high, so three lines want 74.88 with the padding.
    const float line = static_cast<float>(field ? field->fontSize : 16) * kLineSpacing;
    const float wanted = static_cast<float>(queue.size()) * line + kBackdropPadding;
    rect->sizeDelta.y = std::min(wanted, area->sizeDelta.y);
}

}  // namespace ui
