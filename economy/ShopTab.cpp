/*
 * Drives the shop's visibility and its tabs. The opening clicks show the panel and then pass
 * through TabClick, which records the tab and asks for keyboard focus; Update grants that focus
 * once the shop is really in view. Start must run after Load, since it hooks the linked buttons.
 */
#include "economy/ShopTab.h"

#include "economy/ShopCard.h"
#include "economy/TabStrip.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/EventSystem.h"
#include "ui/PanelManager.h"

namespace economy {
void ShopTab::Load(const engine::ContentReader& r) {
    r.GetLinks("tab", tab);
    r.GetLinks("tabPanel", tabPanel);
    // Buttons and panels are paired by index, so the lists must be equally long.
    if (tab.size() != tabPanel.size()) r.Error("\"tab\" and \"tabPanel\" need one panel per tab button");
    r.GetLink("panel", panel);
    r.GetLink("menuButton", menuButton_);
    r.GetLink("closeButton", closeButton_);
}

void ShopTab::Start() {
    TabStrip::Hook(*this, tab, [this](int number) { TabClick(number); });
    if (auto* b = menuButton_.Get()) b->onClick.AddListener(*this, [this] { MenuClick(); });
    if (auto* b = closeButton_.Get()) b->onClick.AddListener(*this, [this] { CloseClick(); });
    if (ui::PanelManager* manager = ui::PanelManager::Instance(); manager && panel)
        manager->RegisterPanel("shopPanel", panel.Get());
    TabClick(0);
}

void ShopTab::Update() {
    // The request waits while the shop is hidden: the one raised by Start is met on the first
    // update after opening.
    if (!focusFirst_ || !IsShown()) return;
    focusFirst_ = false;
    // Arrows then walk the articles and Enter opens one, without a pointer; the mark shows
    // only once the keyboard is used.
    engine::GameObject* page =
        static_cast<std::size_t>(id) < tabPanel.size() ? tabPanel[static_cast<std::size_t>(id)].Get() : nullptr;
    if (!page || !engine::Engine::HasCurrent()) return;
    for (ShopCard* card : page->GetComponentsInChildren<ShopCard>())
        if (engine::ui::Button* b = card->button.Get(); b && b->IsInteractable()) {
            // Passing the current visibility back moves the focus without switching the mark on or
            // off.
            engine::Engine::Current().events().SetFocus(b, engine::Engine::Current().events().focusVisible());
            return;
        }
}

void ShopTab::Open() {
    if (engine::GameObject* shop = panel.Get()) shop->SetActive(true);
}

void ShopTab::MenuClick() {
    Open();
    TabClick(0);
}

void ShopTab::PotionClick() {
    Open();
    TabClick(kPotionTab);
}

// The tab number is left as it was; MenuClick and PotionClick each choose a tab anew.
void ShopTab::CloseClick() {
    if (engine::GameObject* shop = panel.Get()) shop->SetActive(false);
}

bool ShopTab::IsShown() const {
    const engine::GameObject* shop = panel.Get();
    return shop && shop->activeInHierarchy();
}

void ShopTab::PanelReset() { TabStrip::Reset(tab, tabPanel); }

void ShopTab::TabClick(int number) {
    // When the strip does not show the tab, the current number and the focus stay unchanged.
    if (!TabStrip::Show(tab, tabPanel, number)) return;
    id = number;
    focusFirst_ = true;
}

}  // namespace economy
