/*
 * Checks the two ways the game keeps one instance of a component. A Singleton is looked up in the
 * loaded scenes and cached, and looked up again once the cached one is destroyed by a scene load.
 * An Always instead carries its root object across scene loads, and later copies destroy
 * themselves. The scenes are registered as builders on a real engine, so each load makes new
 * objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Always.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

using engine::GameObject;

namespace {

// The class passes itself to Singleton, so Instance returns a Manager without a cast.
class Manager : public engine::ComponentOf<Manager>, public core::Singleton<Manager> {
public:
    int build = 0;
};

/// Counts the "Nothing" lines of the engine log while it lives.
struct NothingCounter {
    int count = 0;
    NothingCounter() {
        // The comparison adds 1 for an exact match and 0 for other lines.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { count += line == "Nothing"; });
    }
    ~NothingCounter() { engine::Log::SetSink(nullptr); }
};

/// A real headless engine with a scene "Map" holding one Manager (numbered by build) and
/// a scene "Title" holding an Always object with a child.
class OneInstanceTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{}};
    int builds = 0;

    void SetUp() override {
        engine.scenes().Register("Map", [this](engine::Scene& s) {
            // The number rises with each build of the scene, so a test can tell the new Manager
            // from the one before.
            s.CreateObject("GameManager")->AddComponent<Manager>()->build = ++builds;
        });
        engine.scenes().Register("Empty", [](engine::Scene& s) { s.CreateObject("Nobody"); });
        engine.scenes().Register("Title", [](engine::Scene& s) {
            GameObject* keeper = s.CreateObject("Keeper");
            GameObject::Create("Holder", keeper)->AddComponent<core::Always>();
        });
    }

    void Load(const std::string& name) {
        engine.scenes().LoadScene(name);
        // Steps once, so that the load has been carried out when the test goes on.
        engine.Step();
    }
};

}  // namespace

TEST_F(OneInstanceTest, AccessorFindsTheNewInstanceAfterASceneLoad) {
    Load("Map");
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->build, 1);

    // A second live Manager would be a possible find, so a look-up that searched afresh each time
    // could return it.
    GameObject::Create("Second")->AddComponent<Manager>()->build = 99;
    EXPECT_EQ(Manager::Instance(), first) << "the cached instance is kept while it lives";

    Load("Map");
    Manager* second = Manager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->build, 2) << "the destroyed instance is replaced by the new scene's";
}

TEST_F(OneInstanceTest, NothingIsLoggedWhenAbsent) {
    Load("Map");
    ASSERT_NE(Manager::Instance(), nullptr);
    NothingCounter nothing;
    Load("Empty");
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(nothing.count, 2) << "every fruitless look-up writes the line";
    // A manager that appears after a fruitless look-up is found at once, without a frame.
    GameObject* late = GameObject::Create("Late");
    late->SetActive(false);
    late->AddComponent<Manager>()->build = 7;
    EXPECT_EQ(Manager::Instance(), nullptr) << "an inactive manager is not the instance";
    late->SetActive(true);
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance()->build, 7);
    // Two look-ups in the empty scene and one with the inactive manager make three; those that
    // found one added nothing.
    EXPECT_EQ(nothing.count, 3);
    Load("Map");
    EXPECT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(nothing.count, 3);
}

TEST_F(OneInstanceTest, FirstAlwaysSurvivesAndLaterOnesDestroyThemselves) {
    Load("Title");
    // Held in a Ref, which turns false if the object is destroyed, so its survival can be checked
    // after the loads.
    engine::Ref<core::Always> first = core::Always::instance();
    ASSERT_TRUE(first);
    engine::Ref<GameObject> keeper = first->gameObject().parent();
    ASSERT_TRUE(keeper);
    // Always sits on the child Holder, yet the whole tree moves to the persistent scene, from the
    // root Keeper down.
    EXPECT_EQ(keeper->scene(), &engine.scenes().persistent()) << "its root is kept, with it";

    engine::Ref<GameObject> copy = GameObject::Instantiate(first->gameObject());
    engine.Step();
    EXPECT_FALSE(copy) << "a later Always destroys its object";

    Load("Title");  // the scene brings its own Keeper/Holder with an Always
    Load("Map");
    EXPECT_TRUE(keeper);
    EXPECT_EQ(core::Always::instance(), first.Get());
    const auto all = GameObject::FindObjectsOfType<core::Always>();
    // The copy and the one brought by the second Title load are both gone, and the first is the
    // one left.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first.Get());
}

TEST(OneInstanceWithoutEngine, ReadsEmpty) {
    NothingCounter nothing;
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(core::Always::instance(), nullptr);
    // Of the two look-ups only one writes the line, and neither needs an engine to answer null.
    EXPECT_EQ(nothing.count, 1);
}
