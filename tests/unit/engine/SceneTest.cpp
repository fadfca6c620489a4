/*
 * Checks scene loading: a held asynchronous load, objects that survive a change of scene, and
 * unknown names. Scenes are registered as builder functions, loads are asked for by name, and the
 * tests step frames and look objects up by name to see which scene is running.
 */
#include "EngineFixture.h"
#include "engine/Scene.h"

using engine::GameObject;

namespace {
class Counter : public engine::ComponentOf<Counter> {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
}  // namespace

TEST_F(EngineTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    engine.scenes().Register("A", [](engine::Scene& s) { s.CreateObject("InA"); });
    engine.scenes().Register("B", [](engine::Scene& s) { s.CreateObject("InB")->AddComponent<Counter>(); });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("A"));
    auto op = engine.scenes().LoadSceneAsync("B");
    ASSERT_TRUE(op);
    // Set before any frame is stepped, so the load can't switch scenes before the checks below.
    op->allowSceneActivation = false;
    Frames(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(GameObject::Find("InA"), nullptr);
    EXPECT_EQ(GameObject::Find("InB"), nullptr) << "a scene being built is not running";
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.scenes().active().name(), "B");
    EXPECT_EQ(GameObject::Find("InA"), nullptr);
    ASSERT_NE(GameObject::Find("InB"), nullptr);
    // One update means the new scene took over early enough to run in the very frame that
    // activated it.
    EXPECT_EQ(GameObject::Find("InB")->GetComponent<Counter>()->updates, 1);
}

TEST_F(EngineTest, SurvivorsKeepTheirStateAcrossLoads) {
    engine.scenes().Register("A", [](engine::Scene& s) { s.CreateObject("Local"); });
    engine.scenes().LoadSceneNow("A");
    GameObject* keeper = GameObject::Create("Keeper");
    auto* counter = keeper->AddComponent<Counter>();
    GameObject::DontDestroyOnLoad(keeper);
    // The reload makes a new object of the same name, so only a reference to the old one can show
    // that it was destroyed.
    engine::Ref<GameObject> local = GameObject::Find("Local");
    Frames(5);
    engine.scenes().LoadScene("A");
    Frames(1);
    EXPECT_FALSE(local) << "objects of the old scene are destroyed";
    EXPECT_NE(GameObject::Find("Local"), nullptr);
    ASSERT_EQ(GameObject::Find("Keeper"), keeper);
    // Five frames before the load and one during it: none skipped, none run twice.
    EXPECT_EQ(counter->updates, 6);
}

TEST_F(EngineTest, UnknownSceneIsRefused) {
    EXPECT_EQ(engine.scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_FALSE(engine.scenes().LoadSceneNow("Nowhere"));
}
