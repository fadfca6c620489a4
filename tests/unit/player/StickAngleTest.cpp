// The stick angle to direction table.
#include <gtest/gtest.h>

#include "player/JoyStick.h"

// Checks how a stick angle becomes a direction, chiefly at the edges. The sides differ: 22.5 is
// still up while -22.5 is left, and 157.5 is right while -157.5 is neither.
TEST(StickAngle, Table) {
    struct Row {
        float angle;
        int leftRight;
        bool up;
    };
    const Row rows[] = {
        {0.0f, 0, true},     {20.0f, 0, true},     {22.5f, 0, true},    {-22.4f, 0, true},   {30.0f, 1, false},
        {22.6f, 1, false},   {157.5f, 1, false},   {157.6f, 0, false},  {180.0f, 0, false},  {-179.9f, 0, false},
        {-157.5f, 0, false}, {-157.4f, -1, false}, {-22.5f, -1, false}, {-90.0f, -1, false},
    };
    for (const Row& row : rows) {
        // No row expects 7, so an output left unwritten shows.
        int leftRight = 7;
        bool up = false;
        ASSERT_TRUE(player::JoyStick::DirectionOf(row.angle, leftRight, up)) << row.angle;
        EXPECT_EQ(leftRight, row.leftRight) << row.angle;
        EXPECT_EQ(up, row.up) << row.angle;
    }
}

// A false return must leave the caller's earlier direction alone.
TEST(StickAngle, BelowMinusOneSeventyNinePointNineLeavesBothUnchanged) {
    int leftRight = 1;
    bool up = true;
    EXPECT_FALSE(player::JoyStick::DirectionOf(-179.95f, leftRight, up));
    EXPECT_EQ(leftRight, 1);
    EXPECT_TRUE(up);
}
