// The golden state hash: the published FNV-1a values, a canonical text (member order and
// spacing do not matter), every change of a hashed value shows, excluded parts never do.
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/StateDump.h"
#include "engine/automation/StateHash.h"

using nlohmann::json;

// The empty text leaves nothing to mix in, so its row checks the FNV-1a start value alone. The
// one-letter row adds a single round, and the six-letter row shows that the rounds chain.
TEST(StateHash, Fnv1a64MatchesThePublishedValues) {
    struct Case {
        const char* text;
        std::uint64_t hash;
    };
    const Case cases[] = {
        {"", 0xcbf29ce484222325ull},
        {"a", 0xaf63dc4c8601ec8cull},
        {"foobar", 0x85944171f73967e8ull},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::StateHash::Fnv1a64(c.text), c.hash) << c.text;
    EXPECT_EQ(engine::StateHash::Hex(0xcbf29ce484222325ull), "cbf29ce484222325");
    EXPECT_EQ(engine::StateHash::Hex(0x1ull), "0000000000000001") << "always 16 digits";
}

// nlohmann::json keeps object members sorted by key by default, so both documents walk their
// members in the same order whether parsed or built by hand.
TEST(StateHash, TheOrderMembersWereAddedInDoesNotMatter) {
    json a = json::parse(R"({"record": {"lv": 3, "hp": 120}, "scene": "Map"})");
    json b = json::object();
    b["scene"] = "Map";
    // Indexing a missing member creates it as null, and a text key turns that null into an object,
    // so "record" needs no setup.
    b["record"]["hp"] = 120;
    b["record"]["lv"] = 3;
    EXPECT_EQ(engine::StateHash::Of(a, {}), engine::StateHash::Of(b, {}));
}

TEST(StateHash, EveryHashedChangeShowsAndExcludedPartsNeverDo) {
    const json base = json::parse(R"({
        "record": {"lv": 3, "hp": 120, "loginTime": "2026-12-23 01:00:00"},
        "monsters": [{"x": -4.5, "hp": 12}],
        "time": 12.5,
        "stateHash": "old"
    })");
    // A dotted path leaves out one member and a plain name a whole section. "stateHash" is not in
    // the list, yet its row below expects no change, so Of must skip it unasked.
    const std::vector<std::string> excluded{"record.loginTime", "time"};
    const std::string h = engine::StateHash::Of(base, excluded);

    struct Case {
        const char* path;
        json value;
        bool shows;
    };
    // These paths are JSON pointers, with slashes and array indexes, unlike the dotted paths of
    // the excluded list. The x row moves by only 0.0000005, which a hash over coarsely rounded
    // numbers would miss.
    const Case cases[] = {
        {"/record/lv", 4, true},
        {"/record/hp", 119, true},
        {"/monsters/0/x", -4.5000005, true},
        {"/monsters/0/hp", "12", true},  // a number that turned into a text
        {"/record/loginTime", "2027-01-01 09:30:00", false},
        {"/time", 99.0, false},
        {"/stateHash", "new", false},  // the hash never covers itself
    };
    for (const Case& c : cases) {
        // Each row changes a fresh copy, so changes never add up and h stays the reference for
        // every row.
        json changed = base;
        changed[json::json_pointer(c.path)] = c.value;
        EXPECT_EQ(engine::StateHash::Of(changed, excluded) != h, c.shows) << c.path;
    }
}

TEST(StateHash, TheSectionHashesTheOtherSectionsOfTheDump) {
    engine::StateDump dump;
    int lv = 1;
    int builds = 0;
    // The lambda reads lv by reference at each build, which is why setting it to 2 later shows
    // without adding the section again.
    dump.AddSection("record", [&] { return json{{"lv", lv}, {"loginTime", "now"}}; });
    dump.AddSection("time", [&] {
        ++builds;
        return json(1.5);
    });
    engine::StateHash::Install(dump, {"record.loginTime", "time"});

    const json first = dump.Build();
    ASSERT_TRUE(first.contains("stateHash"));
    // The finished dump already holds its own hash. Of leaves that member out, so hashing the dump
    // afterwards gives the value it carries.
    EXPECT_EQ(first["stateHash"], json(engine::StateHash::Of(first, {"record.loginTime", "time"})));
    EXPECT_EQ(builds, 1) << "an excluded section is not built for the hash";
    lv = 2;
    EXPECT_NE(dump.Build()["stateHash"], first["stateHash"]);
}

TEST(StateHash, ACheckpointHasTheSectionsHashAndOneHashPerSection) {
    engine::StateDump dump;
    int hp = 10;
    dump.AddSection("player", [&] { return json{{"hp", hp}}; });
    dump.AddSection("record", [] { return json{{"lv", 3}, {"loginTime", "now"}}; });
    dump.AddSection("clock", [] { return json("12:00"); });
    // "clock" goes as a whole, while "record" stays and loses only loginTime, so player and record
    // are the two sections left to hash.
    engine::StateHash::Install(dump, {"record.loginTime", "clock"});

    const engine::StateCheckpoint first = engine::StateHash::Checkpoint(dump);
    EXPECT_EQ(engine::StateHash::Hex(first.hash), dump.Build()["stateHash"]) << "the same hash the section shows";
    EXPECT_EQ(first.sections.size(), 2u) << "neither the hash itself nor what it leaves out";
    hp = 9;
    const engine::StateCheckpoint second = engine::StateHash::Checkpoint(dump);
    EXPECT_NE(second.hash, first.hash);
    EXPECT_NE(second.sections.at("player"), first.sections.at("player"));
    EXPECT_EQ(second.sections.at("record"), first.sections.at("record")) << "only the section that changed differs";
}
