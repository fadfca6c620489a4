// Physics components read from content files, and bad values reported with their path.
#include "PhysicsFixture.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"

using engine::GameObject;

namespace {
// The reader and the loader add to the same `errors`, so the caller finds each problem in one
// list. The file name given here is only a label for the messages; the content comes from `text`,
// which must be well-formed JSON or the parse throws.
GameObject* Build(const char* text, engine::ContentErrors& errors) {
    nlohmann::json doc = nlohmann::json::parse(text);
    engine::ContentReader reader(doc, "prefab.json", "", errors);
    return engine::SceneLoader::BuildObject(reader, nullptr, errors);
}
}  // namespace

TEST_F(PhysicsTest, ComponentsReadTheirFieldsFromContent) {
    engine::ContentErrors errors;
    // The layer is set on the object and not on a collider, so the capsule's layer checked below
    // has to come from its object. The three colliders share one object and one Rigidbody2D.
    GameObject* o = Build(R"({ "name": "Drop", "layer": 17, "position": [1, 2], "components": [
        { "type": "Rigidbody2D", "bodyType": "kinematic", "gravityScale": 0.5, "mass": 3,
          "freezeRotation": true, "drag": 0.2 },
        { "type": "CapsuleCollider2D", "size": [0.5, 2], "direction": "horizontal", "isTrigger": true,
          "offset": [0, 1], "friction": 0.1 },
        { "type": "CircleCollider2D", "radius": 0.25 },
        { "type": "BoxCollider2D", "size": [2, 3], "bounciness": 0.5 } ] })",
                          errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors.lines());
    auto* rb = o->GetComponent<engine::Rigidbody2D>();
    // The checks that follow read through `rb`, so the test has to stop here if the component is
    // missing.
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType(), engine::RigidbodyType2D::Kinematic);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(rb->mass(), 3.0f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_FLOAT_EQ(rb->drag(), 0.2f);
    auto* capsule = o->GetComponent<engine::CapsuleCollider2D>();
    EXPECT_EQ(capsule->direction(), engine::CapsuleDirection2D::Horizontal);
    // The extra parentheses keep the preprocessor from splitting the braced value into two macro
    // arguments at its comma.
    EXPECT_EQ(capsule->size(), (engine::Vec2{0.5f, 2}));
    EXPECT_TRUE(capsule->isTrigger());
    EXPECT_EQ(capsule->offset(), (engine::Vec2{0, 1}));
    EXPECT_FLOAT_EQ(capsule->friction(), 0.1f);
    EXPECT_FLOAT_EQ(o->GetComponent<engine::CircleCollider2D>()->radius(), 0.25f);
    EXPECT_FLOAT_EQ(o->GetComponent<engine::BoxCollider2D>()->bounciness(), 0.5f);
    EXPECT_EQ(capsule->layer(), 17);
    EXPECT_EQ(capsule->attachedRigidbody(), rb);
    // The capsule's centre is at (1, 3): the object's y of 2 plus the offset of 1. It reaches up
    // to y 4, so it holds the point at 3.9. The 2 by 3 box ends at 3.5 and the circle at 2.25,
    // which leaves the capsule as the only match. It is a trigger, so the query must include
    // triggers.
    std::vector<engine::Collider2D*> at =
        physics().OverlapPointAll({1, 3.9f}, engine::LayerBit(17), engine::QueryTriggerInteraction::Collide);
    EXPECT_EQ(at, std::vector<engine::Collider2D*>{capsule}) << "the capsule sits 1 up, as round as it is tall";
}

// A component with one fault, and the path its message must carry. A value of the wrong form or an
// unknown field is reported at the field; a value that can be read but is refused, such as a mass
// of -1, is reported at the component.
struct BadField {
    const char* component;
    const char* path;
};

class BadPhysicsContentTest : public PhysicsTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadPhysicsContentTest, ProblemsNameTheFileAndPath) {
    engine::ContentErrors errors;
    // The broken component is the only one in the list, which is why the expected paths all start
    // with /components/0.
    std::string text = std::string(R"({ "name": "X", "components": [ )") + GetParam().component + " ] }";
    GameObject* o = Build(text.c_str(), errors);
    ASSERT_NE(o, nullptr) << "a bad field never stops the object";
    // The next check reads the first line, so an empty list has to stop the test here.
    ASSERT_FALSE(errors.empty());
    // The text is searched for anywhere in the line, so the wording after the path is free to
    // change. Only the first problem is looked at.
    EXPECT_NE(errors.lines()[0].find(std::string("prefab.json: ") + GetParam().path), std::string::npos)
        << errors.lines()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Fields, BadPhysicsContentTest,
    ::testing::Values(BadField{R"({ "type": "Rigidbody2D", "bodyType": "floaty" })", "/components/0"},
                      BadField{R"({ "type": "Rigidbody2D", "mass": -1 })", "/components/0"},
                      BadField{R"({ "type": "Rigidbody2D", "gravityScale": "high" })", "/components/0/gravityScale"},
                      BadField{R"({ "type": "BoxCollider2D", "size": [1] })", "/components/0/size"},
                      BadField{R"({ "type": "CircleCollider2D", "radius": 0 })", "/components/0"},
                      BadField{R"({ "type": "CapsuleCollider2D", "direction": "up" })", "/components/0"},
                      BadField{R"({ "type": "BoxCollider2D", "isTriger": true })", "/components/0/isTriger"}));
