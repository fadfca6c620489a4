#pragma once
// A page of text read from a content file in the player's language (`<file>_ko.txt` or
// `<file>_en.txt` under content/): its first line is the page's heading, the rest its
// body. The body goes into the text on this object, whose rectangle grows to the page's
// height so that a scrolling list around it reaches the last line; the heading goes into
// the text named by "heading". The terms of use and the privacy note are such pages.
#include <string>

#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Text.h"

namespace ui {

class TextPage : public engine::ComponentOf<TextPage> {
public:
    /// Space kept below the last line, reference pixels.
    static constexpr float kBottomPadding = 16.0f;

    /// JSON: "file" (the page shown first, without language and extension, optional) and
    /// the link "heading" (the heading's text, optional).
    void Load(const engine::ContentReader& reader) override;
    void Start() override;

    /// Shows the page `file` ("legal/terms"); a file that cannot be read shows a line saying so.
    void Show(const std::string& file);
    /// The page shown now, "" before the first.
    const std::string& file() const { return file_; }

    /// The heading and the body of a page's text: the first line and what follows it.
    static std::pair<std::string, std::string> Split(const std::string& page);
    /// Makes the text's rectangle as tall as its text (plus padding) at its current width.
    static void FitHeight(engine::GameObject& textObject);

private:
    std::string file_;
    engine::Link<engine::ui::Text> heading_;
};

}  // namespace ui
