// The presentation components read themselves from content files by name.
#include "RenderFixture.h"

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentReader.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

using namespace render_test;

namespace {
// Builds a presentation component from a JSON node by its registered name and checks the values it
// took from it. LoadAs creates the component, lets it read the node and then has the reader report
// the keys that nobody read, so a misspelt key ends up in the same error list as a bad value. The
// component is loaded on its own, without an engine or a game object. The tests pass in the error
// list and judge both it and the returned fields.
template <class T>
std::unique_ptr<T> LoadAs(const std::string& type, const nlohmann::json& node, engine::ContentErrors& errors) {
    engine::ComponentRegistry registry;
    engine::RegisterRenderComponents(registry);
    auto component = registry.Create(type);
    EXPECT_NE(component, nullptr) << type;
    if (!component) return nullptr;
    engine::ContentReader reader(node, "test.json", "components[0]", errors);
    component->Load(reader);
    // The component does not read its own type key, so it is marked as known before the unused
    // keys are reported; otherwise a correct node would yield an error. The key may also be
    // absent, as in the later tests.
    reader.Accept("type");
    reader.ReportUnused();
    // A component of another class than T comes back as null, which the caller's ASSERT_TRUE
    // catches.
    return std::unique_ptr<T>(dynamic_cast<T*>(component.release()));
}
}  // namespace

TEST(RenderContent, SpriteRendererReadsItsFields) {
    engine::ContentErrors errors;
    // The JSON library turns a braced list of pairs that start with a string into an object; a
    // list such as {0.2, 0.6} becomes an array.
    auto s = LoadAs<engine::SpriteRenderer>("SpriteRenderer",
                                            {{"type", "SpriteRenderer"},
                                             {"sprite", "Controller/Player_B"},
                                             {"color", "#ff000080"},
                                             {"order", 4},
                                             {"flipX", true}},
                                            errors);
    ASSERT_TRUE(s);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.lines()[0]);
    EXPECT_EQ(s->sprite(), "Controller/Player_B");
    EXPECT_EQ(s->color.R8(), 255);
    // Alpha is the last pair of digits: 0x80 is 128.
    EXPECT_EQ(s->color.A8(), 128);
    EXPECT_EQ(s->sortingOrder, 4);
    EXPECT_TRUE(s->flipX);
}

TEST(RenderContent, WorldTextCameraAndParticlesReadTheirFields) {
    engine::ContentErrors errors;
    auto t = LoadAs<engine::WorldText>(
        "WorldText", {{"text", "명중"}, {"fontSize", 28}, {"outline", true}, {"color", "#ffcc00"}, {"order", 9}}, errors);
    auto c = LoadAs<engine::Camera>("Camera", {{"size", 5.0}, {"background", "#102030"}}, errors);
    auto p = LoadAs<engine::ParticleSystem>("ParticleSystem",
                                            {{"burst", 12},
                                             {"rate", 0},
                                             {"lifetime", {0.2, 0.6}},
                                             {"speed", 2},
                                             {"shape", "circle"},
                                             {"startColor", "#ffffffff"},
                                             {"endColor", "#ffffff00"},
                                             {"size", 0.1},
                                             {"space", "local"},
                                             {"seed", 3}},
                                            errors);
    ASSERT_TRUE(t && c && p);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.lines()[0]);
    EXPECT_EQ(t->text, "명중");
    EXPECT_EQ(t->fontSize, 28);
    // The content says true, and the component stores it as the number 2.
    EXPECT_EQ(t->outline, 2);
    EXPECT_EQ(t->sortingOrder, 9);
    EXPECT_FLOAT_EQ(c->orthographicSize, 5.0f);
    EXPECT_EQ(c->backgroundColor.G8(), 0x20);
    EXPECT_EQ(p->burst, 12);
    // A pair gives the minimum and maximum, while a single number, as for speed, is accepted where
    // a range may stand.
    EXPECT_FLOAT_EQ(p->lifetimeMin, 0.2f);
    EXPECT_FLOAT_EQ(p->lifetimeMax, 0.6f);
    EXPECT_FLOAT_EQ(p->speedMin, 2.0f);
    EXPECT_EQ(p->shape, engine::ParticleShape::Circle);
    EXPECT_FALSE(p->worldSpace);
    EXPECT_EQ(p->endColor.A8(), 0);
}

TEST(RenderContent, BadValuesAreReportedNotFatal) {
    engine::ContentErrors errors;
    auto p = LoadAs<engine::ParticleSystem>("ParticleSystem",
                                            {{"shape", "star"}, {"lifetime", {1, 2, 3}}, {"colour", "#fff"}}, errors);
    ASSERT_TRUE(p);
    // One error each for the unknown shape name, the range of three numbers and the unknown key
    // "colour". Loading goes on after each of them, so the shape ends as Square and the component
    // is still returned.
    EXPECT_EQ(errors.lines().size(), 3u);
    EXPECT_EQ(p->shape, engine::ParticleShape::Square);
}
