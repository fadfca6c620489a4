// The frame's shortcuts must not change what runs: hooks a class does not override are
// skipped, yet a subclass's own overrides still run; the kept lists of running components
// follow activation, reparenting and copies; type lookups find subclasses and interfaces.
#include "EngineFixture.h"

using engine::GameObject;

namespace {

/// A component class with no per-frame hooks of its own.
class Quiet : public engine::ComponentOf<Quiet> {
public:
    int value = 0;
};

/// A plain subclass that adds an Update its base class never had.
class Ticking : public Quiet {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class Pingable {
public:
    virtual ~Pingable() = default;
    virtual int Ping() const = 0;
};

/// A component that also implements an interface.
class Answering : public engine::ComponentOf<Answering>, public Pingable {
public:
    int Ping() const override { return 7; }
};

/// Counts its updates.
class Counter : public engine::ComponentOf<Counter> {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

}  // namespace

TEST_F(EngineTest, ASubclassOverrideRunsThoughItsBaseHasNoHooks) {
    GameObject* o = GameObject::Create("O");
    auto* ticking = o->AddComponent<Ticking>();
    Frames(3);
    EXPECT_EQ(ticking->updates, 3);
    EXPECT_EQ(o->GetComponent<Quiet>(), ticking) << "found through its base class";
    EXPECT_EQ(o->GetComponent<Ticking>(), ticking);
}

TEST_F(EngineTest, InterfaceLookupsFindTheComponent) {
    GameObject* o = GameObject::Create("O");
    auto* answering = o->AddComponent<Answering>();
    const Pingable* found = o->GetComponent<Pingable>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, static_cast<const Pingable*>(answering));
    EXPECT_EQ(found->Ping(), 7);
    EXPECT_EQ(o->GetComponent<Quiet>(), nullptr);
}

TEST_F(EngineTest, RunningFollowsActivationReparentingAndCopies) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* on = GameObject::Create("On");
    GameObject* child = GameObject::Create("Child", off);
    auto* counter = child->AddComponent<Counter>();
    Frames(2);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(counter->updates, 0) << "under an inactive parent it does not run";

    child->SetParent(on);
    EXPECT_TRUE(child->activeInHierarchy());
    Frames(2);
    EXPECT_EQ(counter->updates, 2) << "moved under an active parent it runs";

    on->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    Frames(2);
    EXPECT_EQ(counter->updates, 2);

    // A copy of an inactive tree made under an active parent runs once switched on.
    GameObject* holder = GameObject::Create("Holder");
    GameObject* copy = GameObject::Instantiate(*child, std::nullopt, 0.0f, holder);
    EXPECT_TRUE(copy->activeInHierarchy());
    Frames(1);
    EXPECT_EQ(copy->GetComponent<Counter>()->updates, counter->updates + 1);

    on->SetActive(true);
    Frames(1);
    EXPECT_EQ(counter->updates, 3);
}
