/*
 * Checks how a script's text becomes a list of commands and how values are found and compared in a
 * JSON dump of the game's state. The parser takes the text, the file name used in messages and for
 * finding includes, and a flag that permits the set command. It yields either a script or a list
 * of errors, so tests look at the script first and read its commands only when it exists. Path
 * lookups likewise give an empty result when nothing is there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/automation/Script.h"
#include "engine/automation/StateDump.h"

using nlohmann::json;

TEST(ScriptParse, AcceptsEveryCommandAndComments) {
    auto r = engine::ParseScript(
        "# a comment\n"
        "wait 0.5\nframes 3\ntap Canvas/StartButton\nstick 90 40\nstick off\nkey Space\n"
        "type 123\nset record.coin 5 # trailing comment\nexpect notice == \"a # b\"\n"
        "expect record.lv >= 1\nexpect scene == Map\ndump out.json\nscreenshot s.png\nhover Slot_0\n",
        "s.txt", true);
    ASSERT_TRUE(r.script) << (r.errors.empty() ? "" : r.errors[0]);
    // The line holding only a comment yields no command, so the indices below start at "wait 0.5".
    ASSERT_EQ(r.script->commands.size(), 14u);
    EXPECT_EQ(r.script->commands[13].kind, engine::ScriptCommand::Kind::Hover);
    EXPECT_EQ(r.script->commands[2].target, "Canvas/StartButton");
    EXPECT_EQ(r.script->commands[7].value, json(5));
    // A # inside quotes belongs to the text, while the one after the 5 in the set line starts a
    // comment.
    EXPECT_EQ(r.script->commands[8].value, json("a # b"));
    EXPECT_EQ(r.script->commands[10].value, json("Map")) << "a bare word is a text";
}

TEST(ScriptParse, BadLinesAreNamedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"wait soon", "s.txt:1: wait needs"},
        {"frames -2", "s.txt:1: frames needs"},
        {"\n\nkey Hyperspace", "s.txt:3: unknown key"},
        {"expect record.lv ~ 3", "s.txt:1: expect needs"},
        {"jump", "s.txt:1: unknown command"},
        {"set record.coin 5", "s.txt:1: set is available only with --dev"},
        {"stick north", "s.txt:1: stick needs"},
        {"hold Hyperspace", "s.txt:1: unknown key"},
    };
    for (const Case& c : cases) {
        auto r = engine::ParseScript(c.text, "s.txt", false);
        EXPECT_FALSE(r.script) << c.text;
        ASSERT_EQ(r.errors.size(), 1u) << c.text;
        // A match at position 0 means the error starts with the expected text; the rest of its
        // wording is left free.
        EXPECT_EQ(r.errors[0].rfind(c.message, 0), 0u) << r.errors[0];
    }
}

TEST(ScriptParse, HoldAndReleaseNameAKey) {
    auto r = engine::ParseScript("hold Right\nwait 1\nrelease Right\n", "s.txt", false);
    ASSERT_TRUE(r.script) << (r.errors.empty() ? "" : r.errors[0]);
    ASSERT_EQ(r.script->commands.size(), 3u);
    EXPECT_EQ(r.script->commands[0].kind, engine::ScriptCommand::Kind::Hold);
    EXPECT_EQ(r.script->commands[2].kind, engine::ScriptCommand::Kind::Release);
    EXPECT_EQ(r.script->commands[2].target, "Right");
}

TEST(ScriptParse, AByteOrderMarkIsNotPartOfTheFirstLine) {
    auto r = engine::ParseScript("\xEF\xBB\xBFwait 1\nframes 2\n", "s.txt", false);
    ASSERT_TRUE(r.script) << (r.errors.empty() ? "" : r.errors[0]);
    ASSERT_EQ(r.script->commands.size(), 2u);
    EXPECT_EQ(r.script->commands[0].kind, engine::ScriptCommand::Kind::Wait);
    // Only at the very start: anywhere else the bytes are the line's own.
    EXPECT_FALSE(engine::ParseScript("wait 1\n\xEF\xBB\xBF"
                                     "frames 2\n",
                                     "s.txt", false)
                     .script);
}

TEST(ScriptParse, ControlCharactersInABadLineAreShownEscaped) {
    auto r = engine::ParseScript("tap A\njump\x1b[2J\x07\x7f\tnow\n", "s\x01.txt", false);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], "s\\x01.txt:2: unknown command \"jump\\x1b[2J\\x07\\x7f\"");
    EXPECT_EQ(engine::EscapeControls("a\tb\rc\x01\xc3\xa9"), "a\\tb\\rc\\x01\xc3\xa9") << "UTF-8 text stays as it is";
}

TEST(ScriptParse, IncludesAndRepeatsUnfoldIntoPlainCommands) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quorvale-script-include";
    std::filesystem::create_directories(dir / "lib");
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the parser opens them.
    std::ofstream(dir / "lib" / "open.txt") << "tap StartButton\nrepeat 2\nframes 1\nend\n";
    std::ofstream(dir / "lib" / "loop.txt") << "include loop.txt\n";
    std::ofstream(dir / "lib" / "bad.txt") << "\nwait soon\n";

    // run.txt is never written: the text is passed in, and the path only gives the folder from
    // which includes are found.
    auto r = engine::ParseScript("include lib/open.txt\nrepeat 3\ntap AttackButton\nwait 0.5\nend\n",
                                 (dir / "run.txt").string(), false);
    ASSERT_TRUE(r.script) << (r.errors.empty() ? "" : r.errors[0]);
    std::vector<std::string> lines;
    for (const auto& c : r.script->commands) lines.push_back(c.text);
    // One tap, two frames from the inner repeat, then three rounds of two commands: nine in all,
    // with no include, repeat or end left among them.
    EXPECT_EQ(lines, (std::vector<std::string>{"tap StartButton", "frames 1", "frames 1", "tap AttackButton", "wait 0.5",
                                               "tap AttackButton", "wait 0.5", "tap AttackButton", "wait 0.5"}));
    EXPECT_EQ(r.script->commands[0].file, (dir / "lib" / "open.txt").lexically_normal().generic_string())
        << "a failure in an included command names the included file";

    struct Case {
        const char* text;
        const char* message;  // after the file's name
    };
    // Errors name the file that holds the bad line, not the one that included it. An unclosed
    // repeat is reported where it begins. loop.txt finds itself because an include is resolved
    // from the folder of its own file.
    const Case cases[] = {
        {"include lib/missing.txt", "run.txt:1: include: cannot open \"lib/missing.txt\""},
        {"include lib/loop.txt", "loop.txt:1: include \"loop.txt\" would include itself"},
        {"include lib/bad.txt", "bad.txt:2: wait needs"},
        {"repeat 2\nframes 1", "run.txt:1: repeat without end"},
        {"end", "run.txt:1: end without repeat"},
        {"repeat 0\nend", "run.txt:1: repeat needs a count"},
    };
    for (const Case& c : cases) {
        auto bad = engine::ParseScript(c.text, (dir / "run.txt").string(), false);
        EXPECT_FALSE(bad.script) << c.text;
        ASSERT_FALSE(bad.errors.empty()) << c.text;
        // Searched anywhere in the error, since the temporary folder's path comes before the file
        // name.
        EXPECT_NE(bad.errors[0].find(c.message), std::string::npos) << bad.errors[0];
    }
    std::filesystem::remove_all(dir);
}

TEST(StateDumpPaths, LookupAndCompare) {
    json dump = {{"scene", "Map"},
                 {"record", {{"lv", 3}, {"exp", "12"}}},
                 {"items", json::array({{{"text", "0,0,"}}, {{"text", "1,2,"}}})},
                 {"info", json::array({"a", "b"})}};
    EXPECT_EQ(*engine::LookupPath(dump, "record.lv"), json(3));
    EXPECT_EQ(*engine::LookupPath(dump, "items[1].text"), json("1,2,"));
    // "length" is no member of the data; on an array it gives the number of elements.
    EXPECT_EQ(*engine::LookupPath(dump, "items.length"), json(2));
    EXPECT_EQ(*engine::LookupPath(dump, "items[]"), dump["items"]);
    // Two items have indices 0 and 1, so index 2 is empty, just like an unknown member.
    EXPECT_FALSE(engine::LookupPath(dump, "items[2].text"));
    EXPECT_FALSE(engine::LookupPath(dump, "record.nothing"));

    // Numbers compare by value, whether stored as whole or floating.
    EXPECT_TRUE(engine::CompareValues(json(3), "==", json(3.0)));
    EXPECT_TRUE(engine::CompareValues(json(3), "<", json(4)));
    EXPECT_FALSE(engine::CompareValues(json("3"), "<", json(4))) << "no ordering across types";
    // "contains" depends on the left side: an element of an array, a part of a text, or a key of
    // an object.
    EXPECT_TRUE(engine::CompareValues(dump["info"], "contains", json("b")));
    EXPECT_TRUE(engine::CompareValues(json("Loading..."), "contains", json("Load")));
    EXPECT_TRUE(engine::CompareValues(dump["record"], "contains", json("lv")));
}
