/*
 * Keeps the scrolls chosen for an enchant attempt and shows the choice by tinting pictures and
 * framing slots. Start saves the slot borders and hooks the slot buttons, whose clicks end in
 * Main, SelectPlus or SelectPrevent. Main scrolls replace one another, while the two add-ons
 * toggle independently. Clear resets colours and choice together, and Back also hides the panel.
 */
#include "items/panel/ScrollSelect.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "items/EnchantRules.h"
#include "items/panel/EnchantApplier.h"
#include "items/panel/Option.h"

namespace items {
void ScrollSelect::Load(const engine::ContentReader& r) {
    if (r.GetLinks("pictures", pictures_) != pictures_.size()) r.Error("pictures needs the six scroll pictures");
}

void ScrollSelect::Start() {
    // Must run before the first Tint, which overwrites the border and later needs this saved
    // colour to restore it.
    for (int i = 0; i < kPictures; ++i)
        if (engine::ui::Image* slot = SlotImage(i)) slotBorder_[static_cast<std::size_t>(i)] = slot->border;
    for (int i = 0; i < kPictures; ++i) {
        engine::ui::Image* picture = Picture(i);
        engine::GameObject* slot = picture ? picture->gameObject().parent() : nullptr;
        engine::ui::Button* button = slot ? slot->GetComponent<engine::ui::Button>() : nullptr;
        // A picture without a parent or a button is skipped, and the other slots still get hooked.
        if (!button) continue;
        switch (i) {
            case 0: button->onClick.AddListener(*this, [this] { Select10(); }); break;
            case 1: button->onClick.AddListener(*this, [this] { Select60(); }); break;
            case 2: button->onClick.AddListener(*this, [this] { Select100(); }); break;
            case 3: button->onClick.AddListener(*this, [this] { Select0(); }); break;
            case 4: button->onClick.AddListener(*this, [this] { SelectPlus(); }); break;
            default: button->onClick.AddListener(*this, [this] { SelectPrevent(); }); break;
        }
    }
}

engine::ui::Image* ScrollSelect::Picture(int index) const {
    if (index < 0 || index >= kPictures) return nullptr;
    return pictures_[static_cast<std::size_t>(index)].Get();
}

engine::ui::Image* ScrollSelect::SlotImage(int index) const {
    engine::ui::Image* picture = Picture(index);
    engine::GameObject* slot = picture ? picture->gameObject().parent() : nullptr;
    return slot ? slot->GetComponent<engine::ui::Image>() : nullptr;
}

// White means not chosen and brings back the saved border; any other tint sets the gold frame.
// `color` and `color2` must therefore not be white.
void ScrollSelect::Tint(int index, engine::Color tint) const {
    if (engine::ui::Image* image = Picture(index)) image->color = tint;
    // The chosen slot also gets a gold frame, so the choice reads at a glance.
    if (engine::ui::Image* slot = SlotImage(index))
        slot->border = tint == engine::Color::White() ? slotBorder_[static_cast<std::size_t>(index)] : kChosenFrame;
}

void ScrollSelect::Main(std::int32_t scroll, int picture) {
    enchantScroll = scroll;
    // Untints all four main pictures first, so just one stays marked. Add-ons are untouched, and
    // choosing the same scroll again keeps it chosen.
    ColorReset();
    Tint(picture, color);
}

// The numbers in these method names are not the scrolls' percentages: Select100 takes kScroll90
// with picture 2, and Select10 takes kScroll30 with picture 0.
void ScrollSelect::Select100() { Main(EnchantRules::kScroll90, 2); }
void ScrollSelect::Select60() { Main(EnchantRules::kScroll60, 1); }
void ScrollSelect::Select10() { Main(EnchantRules::kScroll30, 0); }
void ScrollSelect::Select0() { Main(EnchantRules::kDarkScroll, 3); }

void ScrollSelect::SelectPlus() {
    lastNotice.clear();
    // Switching off is tested before ownership, so the add-on can be dropped even when no plus
    // scroll is left.
    if (plus) {
        plus = false;
        ColorReset2();
    } else if (!EnchantApplier::FirstOf(EnchantRules::kPlusScroll)) {
        lastNotice = "notEnoughScroll";
        Option::ItemNotice(lastNotice);
    } else {
        plus = true;
        Tint(4, color2);
    }
}

void ScrollSelect::SelectPrevent() {
    lastNotice.clear();
    // Same order as in SelectPlus, with the steel scroll and picture 5.
    if (prevent) {
        prevent = false;
        ColorReset3();
    } else if (!EnchantApplier::FirstOf(EnchantRules::kSteelScroll)) {
        lastNotice = "notEnoughScroll";
        Option::ItemNotice(lastNotice);
    } else {
        prevent = true;
        Tint(5, color2);
    }
}

void ScrollSelect::ColorReset() {
    for (int i = 0; i < 4; ++i) Tint(i, engine::Color::White());
}

void ScrollSelect::ColorReset2() { Tint(4, engine::Color::White()); }

void ScrollSelect::ColorReset3() { Tint(5, engine::Color::White()); }

// Leaves `lastNotice` as it is; only the add-on toggles reset it.
void ScrollSelect::Clear() {
    ColorReset();
    ColorReset2();
    ColorReset3();
    enchantScroll = 0;
    plus = false;
    prevent = false;
}

void ScrollSelect::Back() {
    // Clears before hiding, so the panel does not reopen with an old choice.
    Clear();
    gameObject().SetActive(false);
}

}  // namespace items
