/*
 * Reads a page file in the player's language, splits it into heading and body, writes each to its
 * text and fits the body's rectangle to its content. Start shows the configured page, if there is
 * one, and Show can replace it later. A failed read takes the same path with a substitute page:
 * the message becomes the heading and the file name the body.
 */
#include "ui/TextPage.h"

#include <fstream>
#include <sstream>

#include "core/PlayerLanguage.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ui {

void TextPage::Load(const engine::ContentReader& r) {
    file_ = r.GetString("file", file_);
    r.GetLink("heading", heading_);
}

void TextPage::Start() {
    if (!file_.empty()) Show(file_);
}

// "Terms\n\nOne\nTwo" gives "Terms" and "One\nTwo"; a page without a line break is all heading,
// with an empty body.
std::pair<std::string, std::string> TextPage::Split(const std::string& page) {
    const std::size_t end = page.find('\n');
    if (end == std::string::npos) return {page, {}};
    std::string body = page.substr(end + 1);
    // The blank line under the heading belongs to the heading's place, not the body.
    while (!body.empty() && body.front() == '\n') body.erase(body.begin());
    return {page.substr(0, end), body};
}

void TextPage::Show(const std::string& file) {
    file_ = file;
    const std::string name = file + (core::PlayerLanguage::IsKorean() ? "_ko.txt" : "_en.txt");
    std::ifstream in(engine::SceneLoader::ContentPath(name));
    std::stringstream read;
    if (in) read << in.rdbuf();
    std::string page = read.str();
    // An empty file counts as unreadable too.
    if (!in || page.empty()) {
        engine::Log::Error("cannot read the page " + name);
        page = (core::PlayerLanguage::IsKorean() ? "문서를 읽을 수 없습니다\n" : "This page cannot be read\n") + name;
    }
    const auto [title, body] = Split(page);
    if (engine::ui::Text* h = heading_.Get()) h->text = title;
    if (auto* text = GetComponent<engine::ui::Text>()) text->text = body;
    // Comes after the body is set, because the height is measured from the label's current text.
    FitHeight(gameObject());
}

void TextPage::FitHeight(engine::GameObject& textObject) {
    auto* label = textObject.GetComponent<engine::ui::Text>();
    auto* rect = textObject.GetComponent<engine::ui::RectTransform>();
    const std::optional<engine::Rect> shown = engine::ui::RectTransform::ScreenRect(textObject);
    // The width must be positive because the text is measured against it.
    if (!label || !rect || !shown || shown->w <= 0.0f || !engine::Engine::HasCurrent()) return;
    // For a text 500 high in a rectangle 300 high, the height changes by 500 + 16 - 300 = 216, to
    // 516. A shorter text gives a negative change and shrinks it.
    const engine::Vec2 page =
        engine::Engine::Current().renderer().MeasureTextBlock(label->text, label->Style(label->color), shown->w);
    // The height beyond the anchors' span is the whole height of a rect anchored to one edge.
    rect->sizeDelta.y += page.y + kBottomPadding - shown->h;
}

}  // namespace ui
