// Links between objects written in content: resolved once the tree is built, reported with
// their file and JSON path when they name nothing, and kept through Instantiate.
#include "EngineFixture.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentReader.h"
#include "engine/content/Link.h"
#include "engine/content/SceneLoader.h"

using engine::GameObject;
using engine::Link;

namespace {

/// A component that names a few objects, as game components do.
class Linker : public engine::ComponentOf<Linker> {
public:
    // This text holds when the content has no "target" key, as in the first and last tests below.
    Link<> target{"Child"};
    Link<Recorder> recorder;
    std::vector<Link<>> list;
    GameObject* seenInAwake = nullptr;

    // The keys used here reappear in the error paths, such as /components/1/target, and the order
    // of the calls is the order in which unresolved links are reported.
    void Load(const engine::ContentReader& r) override {
        r.GetLink("target", target);
        r.GetLink("recorder", recorder);
        r.GetLinks("list", list);
    }
    // Keeps what the link gave at this moment, so a test can tell a link resolved before Awake
    // from one filled in later.
    void Awake() override { seenInAwake = target.Get(); }
};

class LinkTest : public EngineTest {
protected:
    // Each test has a fresh engine, so the type names used in the JSON have to be registered every
    // time.
    void SetUp() override {
        engine.components().Register<Linker>("Linker");
        engine.components().Register<Recorder>("Recorder");
    }
    GameObject* Build(const std::string& text) {
        // The parsed document is a member and so outlives the reader built on it. The file name
        // below only labels messages; the JSON comes from the text.
        doc = nlohmann::json::parse(text);
        engine::ContentReader reader(doc, "panel.json", "", errors);
        return engine::SceneLoader::BuildObject(reader, nullptr, errors);
    }
    nlohmann::json doc;
    engine::ContentErrors errors;
};

}  // namespace

TEST_F(LinkTest, LinksAreResolvedBeforeAnythingAwakens) {
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Recorder>();
    // Shows the forms of a link: "." is the object itself, "A/B" a path below it, and a leading
    // slash searches the scene. "/Later" is found although that object is a child of Root and not
    // a root.
    GameObject* root = Build(R"({ "name": "Root", "components": [
        { "type": "Linker", "recorder": "/Other", "list": [".", "A/B", "/Later"] } ],
      "children": [ { "name": "Child" }, { "name": "A", "children": [ { "name": "B" } ] },
                    { "name": "Later", "active": false } ] })");
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors.lines());
    auto* linker = root->GetComponent<Linker>();
    EXPECT_EQ(linker->seenInAwake, root->FindChild("Child")) << "the default text, resolved in time for Awake";
    EXPECT_EQ(linker->recorder.Get(), other->GetComponent<Recorder>());
    ASSERT_EQ(linker->list.size(), 3u);
    EXPECT_EQ(linker->list[0].Get(), root);
    EXPECT_EQ(linker->list[1].Get(), root->FindChild("A/B"));
    EXPECT_EQ(linker->list[2].Get(), root->FindChild("Later")) << "hidden objects are found too";
    GameObject::Destroy(other);
    Frames(1);
    EXPECT_FALSE(linker->recorder) << "a destroyed target reads as empty";
}

TEST_F(LinkTest, ALinkThatNamesNothingIsReportedWithItsPath) {
    // Has to exist, so that "/Plain" fails for want of a Recorder and not for want of an object.
    GameObject::Create("Plain");
    Build(R"({ "name": "Root", "components": [ { "type": "Recorder" },
        { "type": "Linker", "target": "Chld", "recorder": "/Plain", "list": ["/BagButtn", 3] } ] })");
    // The number 3 comes first because its type is wrong already on reading; the other three fail
    // later, when links are resolved. One bad entry doesn't stop the rest of its list from being
    // checked.
    EXPECT_EQ(errors.lines(), (std::vector<std::string>{
                                  "panel.json: /components/1/list/1: expected texts",
                                  "panel.json: /components/1/target: no object \"Chld\" below \"Root\"",
                                  "panel.json: /components/1/recorder: \"Plain\" has no Recorder",
                                  "panel.json: /components/1/list/0: no object \"BagButtn\" in the scene",
                              }));
}

TEST_F(LinkTest, InstantiateKeepsLinksInsideTheCopyAndOutside) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* original = Build(R"({ "name": "Slot", "components": [ { "type": "Recorder" },
        { "type": "Linker", "recorder": ".", "list": ["Child", "/Outside"] } ],
      "children": [ { "name": "Child" } ] })");
    ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors.lines());
    // Links to the original's own object, child or component must now point at their counterparts
    // in the copy, while a link to an object outside the tree keeps its target.
    GameObject* copy = GameObject::Instantiate(*original);
    auto* linker = copy->GetComponent<Linker>();
    EXPECT_EQ(linker->target.Get(), copy->FindChild("Child"));
    EXPECT_EQ(linker->recorder.Get(), copy->GetComponent<Recorder>()) << "a component of the copy";
    EXPECT_EQ(linker->list[0].Get(), copy->FindChild("Child"));
    EXPECT_EQ(linker->list[1].Get(), outside);
    // Remapping the copy must leave the original's links alone.
    EXPECT_EQ(original->GetComponent<Linker>()->target.Get(), original->FindChild("Child"));
}
