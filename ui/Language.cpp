/*
 * Takes a text in two languages from scene data, prepares its line breaks once and shows the one
 * the player's language calls for.
 */
#include "ui/Language.h"

#include <algorithm>

#include "core/PlayerLanguage.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Text.h"

namespace ui {

void Language::Load(const engine::ContentReader& r) {
    korean = r.GetString("korean", korean);
    english = r.GetString("english", english);
}

void Language::Awake() {
    // Changes the stored strings themselves, so Talks needs no conversion; a text assigned after
    // Awake keeps its backslashes.
    std::replace(korean.begin(), korean.end(), '\\', '\n');
    std::replace(english.begin(), english.end(), '\\', '\n');
    Talks();
}

void Language::Talks() {
    if (auto* label = GetComponent<engine::ui::Text>()) label->text = core::PlayerLanguage::Pick(korean, english);
}

}  // namespace ui
