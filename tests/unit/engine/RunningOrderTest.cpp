// The frame calls its components in scene tree order however the scenes were changed
// since the last frame: the engine patches its running lists instead of walking every
// object again, and this plays hundreds of random changes against the order a full walk
// of the tree gives.
#include <random>

#include "EngineFixture.h"
#include "engine/Scene.h"

using engine::GameObject;

namespace {

class Tick : public engine::ComponentOf<Tick> {
public:
    std::vector<std::string>* log = nullptr;
    std::string id;
    void Update() override {
        if (log) log->push_back(id);
    }
};

// A component without hooks: it leaves the running lists once started.
class Still : public engine::ComponentOf<Still> {};

class RunningOrderTest : public EngineTest {
protected:
    std::mt19937 random{20261225};
    std::vector<engine::Ref<GameObject>> objects;
    int made = 0;

    int Pick(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

    GameObject* Any() {
        std::erase_if(objects, [](const engine::Ref<GameObject>& o) { return !o; });
        return objects.empty() ? nullptr
                               : objects[static_cast<std::size_t>(Pick(static_cast<int>(objects.size())))].Get();
    }

    // Every new object and component is noted, with a fresh id for each Tick.
    void Adopt(GameObject& o) {
        objects.emplace_back(&o);
        for (const auto& c : o.components())
            if (auto* t = dynamic_cast<Tick*>(c.get())) {
                t->log = &log;
                t->id = "t" + std::to_string(made++);
            }
        for (const auto& child : o.children()) Adopt(*child);
    }

    GameObject* Make(GameObject* parent) {
        GameObject* o = GameObject::Create("o", parent);
        for (int i = Pick(3); i >= 0; --i) {
            if (Pick(4) == 0) o->AddComponent<Still>();
            o->AddComponent<Tick>();
        }
        Adopt(*o);
        return o;
    }

    void Change() {
        GameObject* o = Any();
        if (!o) {
            Make(nullptr);
            return;
        }
        switch (Pick(9)) {
            case 0: Make(Pick(3) == 0 ? nullptr : o); break;
            case 1: {
                GameObject* copy = GameObject::Instantiate(*o, std::nullopt, 0.0f, Pick(2) ? Any() : nullptr);
                Adopt(*copy);
                break;
            }
            case 2: o->SetActive(!o->activeSelf()); break;
            case 3:
                if (!o->components().empty()) {
                    auto& c = *o->components()[static_cast<std::size_t>(Pick(static_cast<int>(o->components().size())))];
                    c.SetEnabled(!c.enabled());
                }
                break;
            case 4: GameObject::Destroy(o); break;
            case 5: {
                GameObject* to = Pick(4) == 0 ? nullptr : Any();
                bool below = false;
                for (GameObject* p = to; p; p = p->parent()) below = below || p == o;
                if (!below) o->SetParent(to);
                break;
            }
            case 6: {
                auto* t = o->AddComponent<Tick>();
                t->log = &log;
                t->id = "t" + std::to_string(made++);
                break;
            }
            case 7:
                if (!o->parent()) GameObject::DontDestroyOnLoad(o);
                break;
            default: break;  // a frame with fewer changes
        }
    }

    // The order a full walk gives: scenes in running order, roots in order, parents before
    // children, components in order; inactive subtrees left out, and the components of an
    // object waiting for its destruction (its children still run this frame).
    std::vector<std::string> Expected() {
        std::vector<std::string> out;
        auto visit = [&](auto& self, const GameObject& o) -> void {
            if (!o.activeSelf()) return;
            if (!o.destroyPending())
                for (const auto& c : o.components())
                    if (auto* t = dynamic_cast<const Tick*>(c.get()); t && t->enabled()) out.push_back(t->id);
            for (const auto& child : o.children()) self(self, *child);
        };
        for (engine::Scene* scene : engine.scenes().Running())
            for (const auto& root : scene->roots()) visit(visit, *root);
        return out;
    }
};

}  // namespace

TEST_F(RunningOrderTest, UpdatesFollowTheTreeAfterEveryKindOfChange) {
    for (int i = 0; i < 12; ++i) Make(i % 3 == 0 ? nullptr : Any());
    for (int frame = 0; frame < 400; ++frame) {
        for (int i = Pick(5); i > 0; --i) Change();
        const std::vector<std::string> expected = Expected();
        log.clear();
        engine.Step();
        ASSERT_EQ(log, expected) << "frame " << frame;
        // A few quiet frames keep the lists as they are.
        if (frame % 50 == 0) {
            const std::vector<std::string> again = Expected();
            log.clear();
            engine.Step();
            ASSERT_EQ(log, again) << "quiet frame after " << frame;
        }
    }
}
