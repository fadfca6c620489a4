#pragma once
// The tip of the loading screen: one of eight short texts, drawn at random when the
// screen is built, shown as "TIP " and the text in the player's language. The help tip
// fills three of the eight places, so it comes up three times in eight.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace ui {

class Tip : public engine::ComponentOf<Tip> {
public:
    /// Number of tips.
    static constexpr int kCount = 8;

    std::vector<std::string> korean;
    std::vector<std::string> english;

    /// Fills both lists, draws a tip and shows it.
    void Awake() override;

    /// The Korean and English tip number `index` (0 to 7) as shown: "TIP " and its text.
    static std::string Shown(int index, bool korean);

private:
    void Fill();
};

}  // namespace ui
