/*
 * Builds the cards of a list from a template and sizes each card's picture to its frame.
 * SetPicture and OnEnable both lead to Fit, and fitted_ keeps later showings from measuring again.
 */
#include "world/raid/StageCard.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/RectTransform.h"

namespace world {

void StageCard::Load(const engine::ContentReader& r) {
    r.GetLink("picture", picture);
    r.GetLink("title", title);
    r.GetLink("level", level);
    r.GetLinks("lines", lines);
    r.GetLink("enter", enter);
    r.GetLink("pay", pay);
    r.GetLink("locked", locked);
    r.GetLink("clear", clear);
    r.GetLink("lockText", lockText);
}

void StageCard::OnEnable() {
    if (!fitted_) Fit();
}

void StageCard::SetPicture(const std::string& asset) {
    if (engine::ui::Image* image = picture.Get()) image->sprite = asset;
    // A new picture may have other proportions, so the old fit no longer counts; a hidden card is
    // measured at its next OnEnable.
    fitted_ = false;
    if (gameObject().activeInHierarchy()) Fit();
}

void StageCard::SetText(engine::ui::Text* label, const std::string& text) {
    if (label) label->text = text;
}

std::vector<engine::GameObject*> StageCard::MakeList(engine::GameObject& list, engine::GameObject& templ,
                                                     const std::string& prefix, int count) {
    // Happens even for a count of 0, which returns an empty list.
    templ.SetActive(false);
    std::vector<engine::GameObject*> entries;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* entry = engine::GameObject::Instantiate(templ, std::nullopt, 0.0f, &list);
        entry->SetName(prefix + std::to_string(i));
        entry->SetActive(true);
        entries.push_back(entry);
    }
    return entries;
}

void StageCard::Fit() {
    engine::ui::Image* image = picture.Get();
    if (!image || image->sprite.empty() || !engine::Engine::HasCurrent()) return;
    // Set after the early return above, so a card without a picture or engine tries again when
    // next enabled. Past this point, another attempt needs SetPicture.
    fitted_ = true;
    auto* rect = image->GetComponent<engine::ui::RectTransform>();
    engine::GameObject* frameObject = image->gameObject().parent();
    auto* frame = frameObject ? frameObject->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect || !frame) return;
    const engine::Image& art = engine::Engine::Current().assets().GetImage(image->sprite);
    if (art.empty()) return;
    // The largest size of the picture's proportions inside the frame, less a margin.
    const float roomX = frame->sizeDelta.x - 12.0f, roomY = frame->sizeDelta.y - 12.0f;
    // The tighter side decides: a 212 by 112 frame leaves 200 by 100, so a 400 by 100 picture
    // takes scale 0.5 and becomes 200 by 50.
    const float scale = std::min(roomX / static_cast<float>(art.width), roomY / static_cast<float>(art.height));
    rect->SetAnchorPoint({0.5f, 0.5f});
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->sizeDelta = {art.width * scale, art.height * scale};
}

}  // namespace world
