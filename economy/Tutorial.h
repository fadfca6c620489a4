#pragma once
// The first-time dialogue of a new character, on the game screen. Away from the village
// (the character starts on the beginners' field) the character's own line points the way
// there; in the village, the elder welcomes the newcomer in eight dialogues and hands over
// the starter gift (coins, gems and a stack each of small HP and MP potions, put on the
// quick-use buttons). The menu bar stays hidden until the last dialogue; the tutorial ends
// for good once the gift is paid. Each dialogue panel's button moves it on.
#include <array>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"

namespace economy {

class Tutorial : public engine::ComponentOf<Tutorial>, public core::Singleton<Tutorial> {
public:
    static constexpr int kDialogues = 9;
    /// The village where the elder's dialogues run.
    static constexpr int kVillageMap = 100;

    /// Starter gift: currencies, the two potion stacks, and what the quick-use buttons drink.
    static constexpr int kGiftCoin = 2'000;
    static constexpr int kGiftCash = 50;
    static constexpr int kGiftPotions = 30;
    static constexpr int kHpPotion = 200;  ///< Small HP Potion
    static constexpr int kMpPotion = 201;  ///< Small MP Potion

    /// Pictures of the two looks (boy, girl) for the player's speaker picture.
    std::array<std::string, 2> characterImageList{"Player/Player_B", "Player/Player_G"};
    engine::Link<> playerImage{"tutorialPanel/PlayerImage"};  ///< the player's speaker picture
    engine::Link<> npcImage{"tutorialPanel/NpcImage"};        ///< the elder's speaker picture
    std::array<engine::Link<>, kDialogues> dialogue;          ///< the nine dialogue panels
    engine::Link<> menuBar{"/MenuBar"};
    /// Set once a dialogue has been opened on this screen.
    bool sw = false;

    /// JSON links: "panel" (the tutorial panel), "playerImage", "npcImage", "dialogue" (the
    /// nine dialogue panels in order; each one's number is the digits of its name, and its
    /// button is its child "DialogueButton"), "menuBar"; and "characterImageList" (two
    /// asset names).
    void Load(const engine::ContentReader& reader) override;
    /// Finds its parts, shows the player's look, hides the menu bar while the tutorial runs.
    void Awake() override;
    /// Hooks each dialogue's button.
    void Start() override;
    /// Once per screen while the tutorial runs: opens dialogue 0 away from the village, 1 in it.
    /// While a dialogue is read on a clear screen, game time stands still: the monsters of
    /// the beginners' field must not fight a player who is reading. A fade still runs.
    void Update() override;
    /// Ends its hold on game time.
    void OnDisable() override;

    /// Called when the fade before a map change has gone black: on the way into the village,
    /// opens the village's first dialogue.
    void Tutorial_Dialogue();
    /// The button of dialogue `k` (the digits of its panel's name).
    void DialogueButton(int k);
    /// Pays the starter gift and ends the tutorial (one atomic change of the save).
    static void Reward();

    /// The dialogue shown now, or -1.
    int shownDialogue() const;
    bool panelShown() const;
    engine::GameObject* panel() const { return panel_.Get(); }

private:
    void Open(int k);
    void Show(const engine::LinkBase& object, bool shown);

    void HoldTime(bool hold);

    engine::Link<> panel_{"tutorialPanel"};
    bool holdsTime_ = false;
};

}  // namespace economy
