// Particles: emission, lifetime, the play state, and the same particles for the same seed.
#include "RenderFixture.h"

#include "engine/render/ParticleSystem.h"

using engine::GameObject;
using engine::ParticleSystem;
using namespace render_test;

namespace {
// Plays particle systems for a counted number of frames and checks how many particles live, where
// their pixels land and whether a seed repeats them. Burst gives the tests a one-shot system with
// known numbers; it has to stop and clear the system first, since that starts playing as soon as
// it is added, and its settings must be in place before Play emits. A frame lasts 1/60 s, which
// turns the frame counts below into times.
ParticleSystem* Burst(int count, std::uint32_t seed = 7) {
    auto* p = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    p->Stop();  // played on enable; configure first
    p->Clear();
    p->loop = false;
    p->rate = 0;
    p->burst = count;
    p->duration = 0.1f;
    p->lifetimeMin = p->lifetimeMax = 0.5f;
    p->speedMin = 1.0f;
    p->speedMax = 3.0f;
    p->startSize = 0.08f;
    p->endSize = 0.04f;
    p->startColor = {1, 1, 1, 1};
    p->endColor = {1, 1, 1, 1};
    p->shape = engine::ParticleShape::Circle;
    p->seed = seed;
    p->Play();
    return p;
}
}  // namespace

TEST_F(RenderTest, BurstLivesItsLifetimeThenStops) {
    ParticleSystem* p = Burst(30);
    // Play emits the burst at once, before any frame has run.
    EXPECT_EQ(p->particleCount(), 30);
    EXPECT_TRUE(p->isPlaying());
    for (int i = 0; i < 20; ++i) engine.Step();  // 1/3 s
    EXPECT_EQ(p->particleCount(), 30);
    // 35 frames make about 0.58 s, past both the 0.1 s duration and the 0.5 s lifetime.
    for (int i = 0; i < 15; ++i) engine.Step();  // past 0.5 s
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(RenderTest, RateEmitsOverTimeUpToTheCap) {
    auto* p = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
    p->rate = 60;  // one a frame
    p->lifetimeMin = p->lifetimeMax = 10;
    p->maxParticles = 25;
    for (int i = 0; i < 10; ++i) engine.Step();
    // One particle of slack covers how the rate's fractions add up over the frames.
    EXPECT_NEAR(p->particleCount(), 10, 1);
    for (int i = 0; i < 40; ++i) engine.Step();
    // 50 frames would emit about 50, and none dies within its 10 s, so only the cap holds the
    // count at 25.
    EXPECT_EQ(p->particleCount(), 25);
    p->Emit(5);
    EXPECT_EQ(p->particleCount(), 25);
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(RenderTest, ParticlesAreDrawnAndFallWithGravity) {
    ParticleSystem* p = Burst(40);
    p->gravity = 20;
    // Burst has already emitted without this gravity, so its particles are dropped and a new burst
    // is played.
    p->Clear();
    p->Play();
    engine.Step();
    auto early = Capture();
    const int inkTop = early->CountDifferent(0, 0, 1280, 360, kBlack);
    EXPECT_GT(early->CountDifferent(500, 220, 780, 500, kBlack), 40) << "particles show near the emitter";
    // That makes 26 frames, about 0.43 s: long enough to fall, yet within the 0.5 s lifetime, so
    // there are still pixels to count.
    for (int i = 0; i < 25; ++i) engine.Step();
    auto later = Capture();
    EXPECT_LT(later->CountDifferent(0, 0, 1280, 360, kBlack), inkTop) << "they fall";
    EXPECT_GT(later->CountDifferent(0, 360, 1280, 720, kBlack), 0);
}

TEST(ParticleDeterminism, SameSeedSameParticlesAcrossRuns) {
    auto run = [](std::uint32_t seed) {
        // Each run has its own engine, so nothing carries over from the run before.
        engine::Engine e{Offscreen()};
        GameObject::Create("Cam")->AddComponent<engine::Camera>()->backgroundColor = engine::Color::Black();
        Burst(25, seed);
        for (int i = 0; i < 8; ++i) e.Step();
        const auto file = std::filesystem::temp_directory_path() /
                          ("quorvale_particles_" + std::to_string(::getpid()) + "_" + std::to_string(seed) + ".png");
        EXPECT_TRUE(e.renderer().Screenshot(file));
        Shot shot(file);
        std::vector<int> ink;
        for (int y = 0; y < 720; y += 2)
            for (int x = 0; x < 1280; x += 2)
                if (!shot.At(x, y).Near(kBlack, 8)) ink.push_back(y * 1280 + x);
        std::filesystem::remove(file);
        return ink;
    };
    const auto a = run(11), b = run(11), c = run(12);
    // Two blank pictures would also be equal, so the first must show something.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}
