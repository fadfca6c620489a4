#pragma once
// A fixed text of a scene in both languages: `korean` and `english` are scene data, in
// which a backslash stands for a line break. Shows the Korean one when the system
// language is Korean, the English one otherwise, in the text of its own object.
#include <string>

#include "engine/Component.h"

namespace ui {

class Language : public engine::ComponentOf<Language> {
public:
    std::string korean;
    std::string english;

    /// JSON: "korean", "english".
    void Load(const engine::ContentReader& reader) override;
    /// Turns every backslash into a line break, then Talks.
    void Awake() override;
    /// Shows the text of the player's language.
    void Talks();
};

}  // namespace ui
