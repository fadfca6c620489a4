#include "economy/ShopTab.h"

#include "core/DigitsOf.h"
#include "economy/ShopCard.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "ui/PanelManager.h"

namespace economy {
namespace {

void TabPicture(engine::GameObject* button, engine::Color color) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::ui::Image>()) image->color = color;
}

}  // namespace

void ShopTab::Load(const engine::ContentReader& r) {
    r.GetLinks("tab", tab);
    r.GetLinks("tabPanel", tabPanel);
    if (tab.size() != tabPanel.size()) r.Error("\"tab\" and \"tabPanel\" need one panel per tab button");
    r.GetLink("panel", panel);
    r.GetLink("menuButton", menuButton_);
    r.GetLink("closeButton", closeButton_);
}

void ShopTab::Start() {
    for (std::size_t i = 0; i < tab.size(); ++i) {
        engine::GameObject* button = tab[i].Get();
        auto* b = button ? button->GetComponent<engine::ui::Button>() : nullptr;
        const int number = button ? core::DigitsOf(button->name()) : static_cast<int>(i);
        if (b) b->onClick.AddListener(*this, [this, number] { TabClick(number); });
    }
    if (auto* b = menuButton_.Get()) b->onClick.AddListener(*this, [this] { MenuClick(); });
    if (auto* b = closeButton_.Get()) b->onClick.AddListener(*this, [this] { CloseClick(); });
    if (ui::PanelManager* manager = ui::PanelManager::Instance(); manager && panel)
        manager->RegisterPanel("shopPanel", panel.Get());
    TabClick(0);
}

void ShopTab::Update() {
    if (!focusFirst_ || !IsShown()) return;
    focusFirst_ = false;
    // Arrows then walk the articles and Enter opens one, without a pointer; the mark shows
    // only once the keyboard is used.
    engine::GameObject* page = static_cast<std::size_t>(id) < tabPanel.size() ? tabPanel[static_cast<std::size_t>(id)].Get() : nullptr;
    if (!page || !engine::Engine::HasCurrent()) return;
    for (ShopCard* card : page->GetComponentsInChildren<ShopCard>())
        if (engine::ui::Button* b = card->button.Get(); b && b->IsInteractable()) {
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

void ShopTab::CloseClick() {
    if (engine::GameObject* shop = panel.Get()) shop->SetActive(false);
}

bool ShopTab::IsShown() const {
    const engine::GameObject* shop = panel.Get();
    return shop && shop->activeInHierarchy();
}

void ShopTab::PanelReset() {
    for (const engine::Link<>& page : tabPanel)
        if (page) page->SetActive(false);
    for (const engine::Link<>& button : tab) TabPicture(button.Get(), engine::Color::White());
}

void ShopTab::TabClick(int number) {
    if (number < 0 || number >= static_cast<int>(tabPanel.size())) return;
    id = number;
    PanelReset();
    const auto index = static_cast<std::size_t>(id);
    if (index < tab.size()) TabPicture(tab[index].Get(), engine::Color::Clear());
    if (engine::GameObject* page = tabPanel[index].Get()) page->SetActive(true);
    focusFirst_ = true;
}

}  // namespace economy
