// Animation sets as data: every problem in a file is reported with its file and JSON
// path, a usable set survives its bad parts, and sets load from the content folder once.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "AnimFixture.h"
#include "engine/Log.h"
#include "engine/content/SceneLoader.h"

namespace {
// One faulty set and the answer expected from reading it. The name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct BadCase {
    const char* name;
    const char* json;
    const char* where;    // "file: path" the first problem names
    const char* message;  // part of its text
    bool usable;          // a set still comes out
};

// A plain parameterized test without an engine: reading a set needs only the parsed JSON, a reader
// and a list for the errors.
class BadSetTest : public ::testing::TestWithParam<BadCase> {};
}  // namespace

// The text must be well-formed JSON, because json::parse throws on a syntax error before the set
// is read. Only the first reported problem is compared, so a row with several faults would depend
// on the order of the checks.
TEST_P(BadSetTest, ProblemIsReportedWithItsPath) {
    const BadCase& c = GetParam();
    nlohmann::json doc = nlohmann::json::parse(c.json);
    engine::ContentErrors errors;
    engine::ContentReader reader(doc, "animations/x.json", "", errors);
    auto set = engine::AnimationSet::Read(reader);
    // This has to stop the test on failure, since the next line takes element 0 of the list.
    ASSERT_FALSE(errors.empty());
    const std::string& first = errors.lines()[0];
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // The closing ": " matters too: with it, "/states/0" does not match a problem reported at
    // "/states/0/length".
    EXPECT_EQ(first.rfind(std::string("animations/x.json: ") + c.where + ": ", 0), 0u) << first;
    EXPECT_NE(first.find(c.message), std::string::npos) << first;
    // Read returns null when nothing playable is left, and otherwise a set without the bad parts.
    EXPECT_EQ(set != nullptr, c.usable);
}

// Only the first two rows give no set: one has no states, and the other loses its single state to
// a zero length. A length of the wrong type is reported at the member's own path and the state
// survives, while a bad value is reported at the state. For a repeated name the second entry,
// "/states/1", is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSetTest,
    ::testing::Values(
        BadCase{"NoStates", R"({ "name": "x" })", "/", "at least one state", false},
        BadCase{"ZeroLength", R"({ "states": [ { "name": "A", "length": 0 } ] })", "/states/0", "length", false},
        BadCase{"LengthNotANumber", R"({ "states": [ { "name": "A", "length": "long" } ] })", "/states/0/length",
                "expected a number", true},
        BadCase{"MisspeltKey", R"({ "states": [ { "name": "A", "lenght": 1 } ] })", "/states/0/lenght", "unknown key",
                true},
        BadCase{"DuplicateState", R"({ "states": [ { "name": "A" }, { "name": "A" } ] })", "/states/1", "twice", true},
        BadCase{"UnknownTarget", R"({ "states": [ { "name": "A" } ],
                  "transitions": [ { "from": "A", "to": "B", "exitTime": 1 } ] })",
                "/transitions/0", "to: no state named \"B\"", true},
        BadCase{"UnknownParameter", R"({ "states": [ { "name": "A" }, { "name": "B" } ],
                  "transitions": [ { "from": "A", "to": "B", "conditions": [ { "parameter": "run", "is": true } ] } ] })",
                "/transitions/0/conditions/0", "no parameter named \"run\"", true},
        BadCase{"BoolWithoutIs", R"({ "parameters": [ { "name": "run", "type": "bool" } ],
                  "states": [ { "name": "A" }, { "name": "B" } ],
                  "transitions": [ { "from": "A", "to": "B", "conditions": [ { "parameter": "run", "greater": 1 } ] } ] })",
                "/transitions/0/conditions/0", "needs \"is\"", true},
        BadCase{"FloatWithoutThreshold", R"({ "parameters": [ { "name": "speed" } ],
                  "states": [ { "name": "A" }, { "name": "B" } ],
                  "transitions": [ { "from": "A", "to": "B", "conditions": [ { "parameter": "speed" } ] } ] })",
                "/transitions/0/conditions/0", "\"greater\" or \"less\"", true},
        BadCase{"NeitherConditionNorExitTime", R"({ "states": [ { "name": "A" }, { "name": "B" } ],
                  "transitions": [ { "from": "A", "to": "B" } ] })",
                "/transitions/0", "conditions or an exitTime", true},
        BadCase{"BadParameterType",
                R"({ "parameters": [ { "name": "p", "type": "int" } ], "states": [ { "name": "A" } ] })",
                "/parameters/0", "type must be", true},
        BadCase{"UnknownDefault", R"({ "states": [ { "name": "A" } ], "default": "Run" })", "/",
                "default: no state named \"Run\"", true},
        BadCase{"FramesNotTexts", R"({ "states": [ { "name": "A", "frames": [1, 2] } ] })", "/states/0/frames/0",
                "expected texts", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnimationSetRead, GoodSetKeepsItsStatesParametersAndTransitions) {
    nlohmann::json doc = nlohmann::json::parse(kHeroSet);
    engine::ContentErrors errors;
    engine::ContentReader reader(doc, "hero.json", "", errors);
    auto set = engine::AnimationSet::Read(reader);
    ASSERT_TRUE(set);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors.lines());
    EXPECT_EQ(set->name(), "hero");
    EXPECT_EQ(set->states().size(), 6u);
    // States are found by their index in file order, so "Attack" is 1 and "Idle", the default, is
    // 0. Reordering the states in the shared set text breaks these checks.
    EXPECT_EQ(set->FindState("Attack"), 1);
    EXPECT_FALSE(set->states()[1].loop);
    EXPECT_FLOAT_EQ(set->states()[1].length, 0.5f);
    EXPECT_EQ(set->parameters()[2].type, engine::AnimatorParameterType::Trigger);
    EXPECT_EQ(set->transitions().size(), 9u);
    // No state has the index -1, so it can mark a transition that may start from wherever the
    // animator is.
    EXPECT_EQ(set->transitions()[0].from, -1) << "\"Any\"";
    EXPECT_EQ(set->defaultState(), 0);
}

// Runs the engine on a real folder, so that sets are found by file name instead of being added
// from text. Messages above Info level are collected, which lets a test count the reports and read
// their text.
class AnimationFilesTest : public AnimTest {
protected:
    // The files are written while the base class's argument is evaluated, so they exist before the
    // engine is built. The helpers are static because the fixture has no constructed members at
    // that point.
    AnimationFilesTest() : AnimTest(WithContent(MakeContent())) {}

    /// A content folder of its own with three animation files, handed to the engine.
    static std::filesystem::path ContentDir() {
        // The process id keeps test processes running side by side out of each other's folders. It
        // stays the same within a process, so TearDown removes the very folder MakeContent wrote.
        return std::filesystem::temp_directory_path() / ("quorvale_anim_" + std::to_string(::getpid()));
    }
    static std::filesystem::path MakeContent() {
        const std::filesystem::path dir = ContentDir();
        std::filesystem::create_directories(dir / "animations");
        // The stream is a temporary, so each file is flushed and closed at the end of the
        // statement, before the engine can read it.
        auto write = [&dir](const char* name, const char* text) { std::ofstream(dir / "animations" / name) << text; };
        write("good.json", R"({ "name": "good", "states": [ { "name": "Idle", "length": 0.5 } ] })");
        // The text stops inside the array, so parsing itself fails and no set can come out.
        write("broken.json", R"({ "name": "broken", "states": [ )");
        // This one is valid JSON with one unusable state. "Ok" gives no length and is accepted all
        // the same, so only the negative length is reported.
        write("odd.json", R"({ "name": "odd", "states": [ { "name": "Idle", "length": -1 }, { "name": "Ok" } ] })");
        return dir;
    }
    static engine::EngineOptions WithContent(const std::filesystem::path& dir) {
        engine::EngineOptions options;
        options.contentDir = dir;
        return options;
    }

    // The engine already exists here, so anything it logged while starting is not in the list. The
    // line arrives as a view and is copied into a string, since the view may not outlive the call.
    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) warnings_.emplace_back(line);
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does. The list of
        // warnings is destroyed before the base class's engine, and a line logged during the
        // engine's shutdown would otherwise be written to a dead vector.
        engine::Log::SetSink({});
        std::filesystem::remove_all(ContentDir());
    }

    std::vector<std::string> warnings_;
};

TEST_F(AnimationFilesTest, SetsLoadFromTheContentFolderOnceAndProblemsNameTheFile) {
    const engine::AnimationSet* good = engine.animation().Find("good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(engine.animation().Find("good"), good) << "cached: the same set";
    EXPECT_TRUE(warnings_.empty()) << ::testing::PrintToString(warnings_);

    EXPECT_EQ(engine.animation().Find("broken"), nullptr);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("broken.json"), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find("not valid JSON"), std::string::npos) << warnings_[0];
    // The failure is remembered as well: a second request returns null again without another
    // report, so asking every frame would not flood the log.
    EXPECT_EQ(engine.animation().Find("broken"), nullptr);
    EXPECT_EQ(warnings_.size(), 1u) << "a failed set is reported once";

    // Clearing the list lets each part count its own reports from zero.
    warnings_.clear();
    const engine::AnimationSet* odd = engine.animation().Find("odd");
    ASSERT_NE(odd, nullptr) << "the good state survives";
    EXPECT_EQ(odd->states().size(), 1u);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("animations/odd.json: /states/0: length"), std::string::npos) << warnings_[0];

    warnings_.clear();
    EXPECT_EQ(engine.animation().Find("missing"), nullptr);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("missing.json"), std::string::npos);

    // An animator plays a set read from its file.
    engine::Animator* a = Animated("good");
    // Ten steps of 0.02 s are 0.2 s, which is 0.4 of the 0.5 s state.
    Steps(10);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.4f);
    EXPECT_TRUE(a->IsName("Idle"));
}

// Builds the object through the scene loader, so the controller name and the speed come from JSON
// fields instead of calls. The set is added first, so that the name can be resolved.
TEST_F(AnimTest, AnimatorReadsItsFieldsFromContent) {
    AddSet(kHeroSet);
    nlohmann::json doc = nlohmann::json::parse(R"({ "name": "Hero", "components": [
        { "type": "SpriteRenderer" }, { "type": "Animator", "controller": "hero", "speed": 1.5 } ] })");
    engine::ContentErrors errors;
    engine::ContentReader reader(doc, "prefab.json", "", errors);
    engine::GameObject* o = engine::SceneLoader::BuildObject(reader, nullptr, errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors.lines());
    auto* a = o->GetComponent<engine::Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->controller(), "hero");
    EXPECT_FLOAT_EQ(a->speed, 1.5f);
    // No step has run yet, so the first frame must already have been pushed while the object was
    // built. The content lists the sprite renderer before the animator, the same order the fixture
    // uses.
    EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>()->sprite(), "idle_0");
    Steps(10);
    // Ten steps at speed 1.5 are 0.3 s of the one-second "Idle".
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.3f);
}
