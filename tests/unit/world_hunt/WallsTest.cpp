// The map's walls hold the character in: walking, and jumping and dashing with the foot
// off (it passes up through floors while rising) end at the wall, not beyond it.
#include "HuntFixture.h"

#include "player/JoyStick.h"

TEST_F(HuntTest, JumpsAndDashesStopAtTheWall) {
    EnterMap(200, 30);
    PlaceCharacter({17.0f, -2.8f});
    player::JoyStick& stick = *player::JoyStick::Instance();
    stick.DragVector({1.0f, 0.0f}, 100.0f);  // hold right
    Run(1.5);
    const float wallStop = Mover().gameObject().transform().position().x;
    EXPECT_GT(wallStop, 19.0f) << "walked up to the right wall";
    EXPECT_LT(wallStop, 20.0f);
    for (int i = 0; i < 3; ++i) {
        stick.JumpButton();
        Run(0.25);
        stick.JumpButton();  // the second press dashes
        Run(0.8);
        EXPECT_LE(Mover().gameObject().transform().position().x, wallStop + 0.05f) << "attempt " << i;
    }
    stick.DragEnd();
    Run(1.0);
    EXPECT_TRUE(Mover().stand);
    EXPECT_LE(Mover().gameObject().transform().position().x, wallStop + 0.05f);
}
