// The world reads no keys, gamepad buttons or automation stick while an overlay that catches
// every touch covers the game screen (here the effect of an item improvement), as no touch
// reaches the on-screen stick and buttons then; the stick lets go of a drag it was holding.
#include "HuntFixture.h"

#include "engine/input/Input.h"
#include "player/JoyStick.h"
#include "ui/PanelManager.h"

TEST_F(HuntTest, TheJoystickTakesNoKeysWhileAnOverlayCoversTheScreen) {
    EnterMap(108, 10);
    player::Player::Instance()->Recover();
    PlaceCharacter({10.0f, -2.8f});
    Run(0.5);
    engine::Input& input = engine.input();
    engine::GameObject* effect = ui::PanelManager::Instance()->enchantEffectPanel.Get();
    ASSERT_NE(effect, nullptr);

    input.InjectKey(engine::Key::Right, true);  // walking right when the overlay comes up
    Run(0.3);
    const float walking = Mover().gameObject().transform().position().x;
    EXPECT_GT(walking, 10.5f);
    effect->SetActive(true);
    Run(0.5);
    const float held = Mover().gameObject().transform().position().x;
    EXPECT_LT(held - walking, 0.2f) << "the character walked on behind the overlay";
    EXPECT_EQ(Mover().leftRight, 0);
    input.InjectKey(engine::Key::Right, false);
    input.InjectGamepadButton(engine::GamepadButton::West, true);
    Frames(1);
    EXPECT_FALSE(Mover().attack) << "the gamepad swung the sword";
    input.InjectGamepadButton(engine::GamepadButton::West, false);
    input.InjectKey(engine::Key::Space, true);
    Frames(1);
    EXPECT_EQ(Mover().upDown, 0) << "the keyboard asked for a jump";
    input.InjectKey(engine::Key::Space, false);
    input.SetVirtualStick(engine::StickDrag{180.0f, 90.0f});
    Run(0.3);
    EXPECT_LT(std::fabs(Mover().gameObject().transform().position().x - held), 0.2f) << "the script's stick walked";

    effect->SetActive(false);
    Run(0.3);
    EXPECT_LT(Mover().gameObject().transform().position().x, held - 1.0f) << "the stick walks again once it is gone";
    input.SetVirtualStick(std::nullopt);
    Frames(1);
}
