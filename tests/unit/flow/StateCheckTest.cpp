// The test for a state no rule allows: each kind of impossibility is found and named by its
// path, and an ordinary state (or one without a character yet) has none.
#include <gtest/gtest.h>

#include "flow/StateCheck.h"

using nlohmann::json;

// Starts from one state that StateCheck::Problems accepts and changes a single value per case.
// Each case must then yield exactly one problem, so a check that also complained about an
// untouched value would fail here. The expected words are searched for inside the problem's text,
// which leaves room for more around them.
TEST(StateCheck, FindsWhatNoRuleAllowsAndNothingElse) {
    const json fine = json::parse(R"({
        "record": {"coin": 0, "cash": 5, "dice": 1, "lv": 1, "hp": -3},
        "player": {"x": 1.5, "y": -2.0, "vx": 0, "vy": 0},
        "monsters": [{"x": 0, "y": 0, "hp": 0}],
        "items": [{"key": 0, "count": 0}, {"key": 1, "count": 3}]
    })");
    EXPECT_TRUE(flow::StateCheck::Problems(fine).empty()) << "a negative HP is a death, not an impossibility";
    EXPECT_TRUE(flow::StateCheck::Problems(json::parse(R"({"record": {"lv": 0}, "player": null})")).empty())
        << "no level before a character plays";

    struct Case {
        const char* pointer;
        json value;
        const char* says;
    };
    const Case cases[] = {
        {"/record/coin", -5, "record.coin is -5, below 0"},
        {"/record/dice", -1, "record.dice is -1, below 0"},
        {"/record/lv", 301, "record.lv is 301, outside 1 to 300"},
        {"/player/x", nullptr, "player.x is null, not a number"},
        {"/monsters/0/hp", nullptr, "monsters[0].hp is null"},
        {"/items/1/key", 0, "items[1].key 0 is used by an earlier item too"},
        {"/items/1/count", -2, "items[1].count is -2, below 0"},
    };
    for (const Case& c : cases) {
        json state = fine;
        // The pointer counts array elements from 0: "/items/1/key" turns the second item's key
        // from 1 into 0, the key the first item already has. Working on a copy keeps one case's
        // damage out of the next.
        state[json::json_pointer(c.pointer)] = c.value;
        const std::vector<std::string> problems = flow::StateCheck::Problems(state);
        ASSERT_EQ(problems.size(), 1u) << c.pointer;
        EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
    }
}
