/*
 * Registers all that the proving scene needs with an engine: components, scene builder, painted
 * pictures, a synthesised chime and a state dump section. The painters and builders are handed
 * over as functions. The names given here have to match those used by the scene's content and by
 * SandboxChime's default clip.
 */
#include "sandbox/SandboxSetup.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Paint.h"
#include "engine/audio/Synth.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "sandbox/SandboxChime.h"
#include "sandbox/SandboxHero.h"

namespace sandbox {
namespace {

using engine::Color;
using engine::Paint;

// Later shapes cover earlier ones, so the order of the calls matters, and the outline comes last
// to go round the finished figure. The eye at x 37 lies right of the centre at 32: the picture
// faces right, as SandboxHero expects for a positive x scale.
engine::Image Hero(const std::string&) {
    Paint p(64, 64);
    Color skin = Color::Bytes(255, 214, 170);
    Color tunic = Color::Bytes(60, 120, 220);
    p.RoundedRect(18, 30, 28, 26, 6, engine::Brush::Vertical(tunic, Color::Bytes(30, 70, 160)));
    p.Circle(32, 20, 13, skin);
    p.Rect(19, 6, 26, 8, Color::Bytes(90, 50, 30));
    p.Circle(37, 20, 2.2f, Color::Black());
    p.Rect(22, 56, 7, 8, Color::Bytes(70, 50, 40));
    p.Rect(35, 56, 7, 8, Color::Bytes(70, 50, 40));
    p.Line(46, 40, 60, 26, 3, Color::Bytes(200, 200, 215));
    p.Outline(Color::Bytes(20, 20, 30), 1.5f);
    return p.Take();
}

engine::Image Ground(const std::string&) {
    Paint p(768, 32);
    p.VerticalGradient(0, 0, 768, 32, Color::Bytes(120, 90, 60), Color::Bytes(70, 50, 35));
    p.Rect(0, 0, 768, 7, Color::Bytes(90, 170, 70));
    // Each circle spans y 2 to 10 and so reaches past the strip's edge at 7, which gives the strip
    // a scalloped border.
    for (int x = 4; x < 768; x += 16) p.Circle(static_cast<float>(x), 6, 4, Color::Bytes(110, 190, 80));
    return p.Take();
}

engine::Sound Chime(const std::string&) {
    engine::Synth synth(0.6f);
    auto bell = engine::Instrument(engine::Waveform::Triangle, 0.5f).Adsr(0.002f, 0.12f, 0.3f, 0.25f);
    // The second note begins at 0.07, before the first one's 0.08 has run out, so the two ring
    // into each other.
    synth.AddNote(bell, 659.25f, 0.0f, 0.08f);
    synth.AddNote(bell, 987.77f, 0.07f, 0.12f, 0.8f);
    synth.FadeEdges();
    return synth.ToSound();
}

}  // namespace

void RegisterSandbox(engine::Engine& e) {
    e.components().Register<SandboxHero>("SandboxHero");
    e.components().Register<SandboxChime>("SandboxChime");
    // The scene is built from its content file when the builder runs; the errors met on the way
    // are gathered and reported together at the end.
    e.scenes().Register("Sandbox", [](engine::Scene& scene) {
        engine::ContentErrors errors;
        engine::SceneLoader::BuildScene(scene, "scenes/sandbox.json", errors);
        errors.Report();
    });
    engine::AssetRegistry& assets = e.assets();
    assets.RegisterImage("Sandbox/Hero", Hero);
    assets.RegisterImage("Sandbox/Ground", Ground);
    assets.RegisterSound("Sound/Sandbox_Chime", Chime);
    // The objects are searched for at each dump, so without a hero or a button the matching
    // entries are simply left out.
    e.Service<engine::StateDump>().AddSection("sandbox", [] {
        nlohmann::json out = nlohmann::json::object();
        if (auto* hero = engine::GameObject::FindObjectOfType<SandboxHero>()) {
            engine::Vec2 p = hero->transform().position();
            out["hero"] = {{"x", p.x}, {"y", p.y}, {"facing", hero->transform().localScale().x < 0 ? -1 : 1}};
        }
        if (auto* chime = engine::GameObject::FindObjectOfType<SandboxChime>()) out["presses"] = chime->presses;
        return out;
    });
}

}  // namespace sandbox
