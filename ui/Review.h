#pragma once
// The store review prompt: once a character is past level 30 and no fade covers the screen,
// game time stops and the review panel asks for a review in the game's store. Its button
// opens the store page (a setting of the scene), restores game time and pays 100 gems, once
// per device (the account-wide `review` flag). In development mode the record's `reviewTest`
// switch keeps the prompt away.
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"

namespace ui {

class Review : public engine::ComponentOf<Review>, public core::Singleton<Review> {
public:
    /// Gems paid for following the link.
    static constexpr int kReward = 100;
    /// Levels at or below this never see the prompt.
    static constexpr int kAfterLevel = 30;

    /// The review panel.
    engine::Link<> panel;
    /// Address of the game's store page ("storePage").
    std::string storePage = "https://quorvale.example/review";

    /// JSON: links "panel", "button"; "storePage".
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;
    /// Shows the prompt when its time has come.
    void Update() override;
    void OnDisable() override;

    /// The panel's button.
    void ReviewClick();

    /// True while the prompt holds game time.
    bool holding() const { return holding_; }

private:
    void HoldTime(bool hold);

    engine::Link<engine::ui::Button> button_;
    bool holding_ = false;
};

}  // namespace ui
