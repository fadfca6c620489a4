#pragma once
// The scroll choice of the enchant panel: one main scroll (the 90, 60 or 30 % enchant scroll
// or the dark scroll) and the two optional add-ons (plus, steel), shown by tinting their
// pictures. Choosing a main scroll does not check that the player owns it; an add-on is
// chosen only while the list holds one. One instance, on the enchant panel.
#include <array>
#include <cstdint>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/content/Link.h"
#include "engine/ui/Image.h"

namespace engine::ui {
class Image;
}

namespace items {

class ScrollSelect : public engine::ComponentOf<ScrollSelect>, public core::Singleton<ScrollSelect> {
public:
    /// Number of scroll pictures: 0 the 30 % scroll, 1 the 60 %, 2 the 90 %, 3 the dark
    /// scroll, 4 the plus scroll, 5 the steel scroll.
    static constexpr int kPictures = 6;
    /// JSON: "pictures", links to the six scroll pictures in picture order; each slot (the
    /// picture's parent) is the button that chooses it.
    void Load(const engine::ContentReader& reader) override;
    /// Hooks the six scroll slots.
    void Start() override;

    /// Choose the 90 %, 60 %, 30 % or dark scroll as the main scroll.
    void Select100();
    void Select60();
    void Select10();
    void Select0();
    /// Toggle the plus scroll: off when on; else on when the list holds one, otherwise the
    /// notice "notEnoughScroll".
    void SelectPlus();
    /// Toggle the steel scroll the same way.
    void SelectPrevent();
    /// Cancels: untints all six pictures, clears the choice and hides the enchant panel.
    void Back();
    /// Untints the main pictures (0 to 3), the plus picture, the steel picture.
    void ColorReset();
    void ColorReset2();
    void ColorReset3();
    /// Untints all six pictures and clears the choice (after every attempt).
    void Clear();

    /// Picture `index` of the panel, or null.
    engine::ui::Image* Picture(int index) const;

    std::int32_t enchantScroll = 0;                                   ///< chosen main scroll, 110..113, 0 for none
    bool plus = false;                                                ///< the plus scroll is chosen
    bool prevent = false;                                             ///< the steel scroll is chosen
    engine::Color color = engine::Color::Bytes(120, 120, 120, 255);   ///< tint of the chosen main scroll
    engine::Color color2 = engine::Color::Bytes(150, 150, 150, 255);  ///< tint of a chosen add-on
    /// The last notice a selection showed ("" when none), for the state dump.
    std::string lastNotice;

    /// Frame colour of a chosen slot.
    static constexpr engine::Color kChosenFrame = engine::Color::Bytes(242, 180, 67, 255);

private:
    std::array<engine::Link<engine::ui::Image>, kPictures> pictures_;
    void Main(std::int32_t scroll, int picture);
    engine::ui::Image* SlotImage(int index) const;
    void Tint(int index, engine::Color tint) const;
    std::array<engine::Color, kPictures> slotBorder_{};
};

}  // namespace items
