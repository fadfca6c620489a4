/*
 * Checks the order of component callbacks, deferred destruction, cloning, world transforms and
 * object lookups on a headless engine. Recorder components write their callbacks into the
 * fixture's logs, and the tests step frames and compare the entries. Since a Recorder is silent
 * until its log pointer is set, the moment of setting or clearing a log decides which callbacks a
 * check can see.
 */
#include <algorithm>

#include "EngineFixture.h"

using engine::GameObject;

namespace {
// Keeps the entries that end with one of the kinds, in log order. Matching by ending makes
// "Update" also catch "r.FixedUpdate" and "r.LateUpdate"; an entry that matches two kinds is added
// twice.
std::vector<std::string> Only(const std::vector<std::string>& log, const std::vector<std::string>& kinds) {
    std::vector<std::string> out;
    for (const auto& l : log)
        for (const auto& k : kinds)
            if (l.size() >= k.size() && l.compare(l.size() - k.size(), k.size(), k) == 0) out.push_back(l);
    return out;
}
}  // namespace

TEST_F(EngineTest, LifecycleRunsAwakeEnableStartThenUpdates) {
    GameObject* o = GameObject::Create("A");
    auto* r = o->AddComponent<Recorder>();
    r->log = &log;  // set after Awake/OnEnable ran: record only from here on
    log.clear();
    GameObject* inactive = GameObject::Create("B");
    inactive->SetActive(false);
    // Added while the object is inactive, so the log and id can be set before Awake runs and
    // nothing is missed.
    auto* r2 = inactive->AddComponent<Recorder>();
    r2->log = &otherLog;
    r2->id = "b";
    EXPECT_TRUE(otherLog.empty()) << "an inactive object must not awaken its components";
    inactive->SetActive(true);
    Frames(2);
    // The first frame of 1/60 s holds no fixed step of 0.02 s; the second holds one.
    std::vector<std::string> want = {"b.Awake",      "b.OnEnable",    "b.Start",  "b.Update",
                                     "b.LateUpdate", "b.FixedUpdate", "b.Update", "b.LateUpdate"};
    EXPECT_EQ(otherLog, want);
    EXPECT_EQ(std::count(otherLog.begin(), otherLog.end(), "b.Start"), 1);
}

TEST_F(EngineTest, DeactivateAndDestroyDeliverDisableAndDestroyOnce) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>()->log = &log;
    // Lets Start have its one run before the log is cleared, so an "r.Start" found later would be
    // a second one.
    Frames(1);
    log.clear();
    parent->SetActive(false);
    Frames(1);
    // A single entry proves two things: the child was disabled through its parent, and none of the
    // three per-frame hooks ran afterwards.
    EXPECT_EQ(Only(log, {"OnDisable", "Update"}), std::vector<std::string>{"r.OnDisable"});
    parent->SetActive(true);
    log.clear();
    Frames(1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.Start"), 0) << "Start runs once in a component's life";
    // A Ref turns empty once its object is destroyed, while the raw child pointer would dangle and
    // could not be tested.
    engine::Ref<GameObject> ref = child;
    GameObject::Destroy(parent);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Only(log, {"OnDisable", "OnDestroy"}), (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(EngineTest, InstantiateNamesCloneAndCopiesValues) {
    GameObject* original = GameObject::Create("Slime");
    original->SetTag("Monster");
    original->SetLayer(9);
    auto* r = original->AddComponent<Recorder>();
    r->id = "seven";
    GameObject::Create("Eye", original)->transform().SetLocalPosition({0.5f, 1});
    GameObject* copy = GameObject::Instantiate(*original, engine::Vec2{3, 4});
    EXPECT_EQ(copy->name(), "Slime(Clone)");
    EXPECT_EQ(copy->tag(), "Monster");
    EXPECT_EQ(copy->layer(), 9);
    ASSERT_NE(copy->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(copy->GetComponent<Recorder>(), r);
    EXPECT_EQ(copy->GetComponent<Recorder>()->id, "seven");
    ASSERT_EQ(copy->childCount(), 1);
    EXPECT_EQ(copy->GetChild(0)->name(), "Eye");
    // Only the root takes the given position; the child keeps its local offset: (3, 4) + (0.5, 1)
    // = (3.5, 5).
    EXPECT_EQ(copy->GetChild(0)->transform().position(), (engine::Vec2{3.5f, 5}));
    GameObject::Destroy(original);
    Frames(1);
    EXPECT_EQ(copy->GetComponent<Recorder>()->id, "seven") << "the copy outlives its original";
}

TEST_F(EngineTest, WorldTransformFollowsParentAndMirroring) {
    GameObject* parent = GameObject::Create("P");
    parent->transform().SetLocalPosition({10, 0});
    parent->transform().SetLocalScale({-1, 1});
    GameObject* child = GameObject::Create("C", parent);
    child->transform().SetLocalPosition({2, 1});
    // The mirrored parent flips the child's x offset: 10 + (-1 * 2) = 8, and y is 0 + 1 = 1.
    EXPECT_EQ(child->transform().position(), (engine::Vec2{8, 1}));
    EXPECT_EQ(child->transform().lossyScale().x, -1.0f);
    // Keeping the world position means the local one has to change, from (2, 1) to (8, 1).
    child->SetParent(nullptr);
    EXPECT_EQ(child->transform().position(), (engine::Vec2{8, 1})) << "world position stays when re-parented";
}

TEST_F(EngineTest, FindByNamePathTagAndType) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", canvas);
    GameObject* button = GameObject::Create("OK", panel);
    button->SetTag("Finish");
    button->AddComponent<Recorder>();
    EXPECT_EQ(GameObject::Find("OK"), button);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/OK"), button);
    EXPECT_EQ(GameObject::FindWithTag("Finish"), button);
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>()->gameObject().name(), "OK");
    // The button's own active flag is untouched; it drops out of the lookups because an ancestor
    // is inactive.
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("OK"), nullptr) << "lookups see active objects only";
    EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(GameObject::FindObjectOfType<Recorder>(true), nullptr);
}
