/*
 * Holds the stateless steps of a tab bar: Hook ties buttons to tab numbers, and Show clears the
 * whole bar through Reset before marking one tab. The caller owns the lists and remembers the
 * current tab.
 */
#include "economy/TabStrip.h"

#include "core/DigitsOf.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace economy {
namespace {

void Tint(engine::GameObject* button, engine::Color color) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::ui::Image>()) image->color = color;
}

}  // namespace

void TabStrip::Hook(const engine::Component& owner, const Links& tabs, const std::function<void(int)>& click) {
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        engine::GameObject* button = tabs[i].Get();
        auto* b = button ? button->GetComponent<engine::ui::Button>() : nullptr;
        if (!b) continue;
        // Worked out once here and captured by value, so a button renamed later keeps its number.
        const int number = core::TryDigitsOf(button->name()).value_or(static_cast<int>(i));
        b->onClick.AddListener(owner, [click, number] { click(number); });
    }
}

void TabStrip::Reset(const Links& tabs, const Links& pages) {
    for (const engine::Link<>& page : pages)
        if (page) page->SetActive(false);
    for (const engine::Link<>& button : tabs) Tint(button.Get(), engine::Color::White());
}

bool TabStrip::Show(const Links& tabs, const Links& pages, int number) {
    // Checked before Reset, so a refused number leaves the current page open; four pages accept 0
    // to 3.
    if (number < 0 || number >= static_cast<int>(pages.size())) return false;
    Reset(tabs, pages);
    const auto index = static_cast<std::size_t>(number);
    // The button list may be shorter than the page list; the page still opens.
    if (index < tabs.size()) Tint(tabs[index].Get(), engine::Color::Clear());
    if (engine::GameObject* page = pages[index].Get()) page->SetActive(true);
    return true;
}

}  // namespace economy
