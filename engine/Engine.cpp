#include "engine/Engine.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/BuiltinComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {
// The engine registry: the one running engine of the process.
Engine* g_current = nullptr;

constexpr double kHeadlessFrame = 1.0 / 60.0;

double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    previous_ = g_current;
    g_current = this;
    // A subsystem that cannot start (no display for a window) throws; the registry must
    // not keep pointing at an engine that never finished being built.
    try {
        components_ = std::make_unique<ComponentRegistry>();
        RegisterBuiltinComponents(*components_);
        assets_ = std::make_unique<AssetRegistry>(options_.assetDir);
        scheduler_ = std::make_unique<Scheduler>(clock_);
        physics_ = std::make_unique<Physics2D>();
        animation_ = std::make_unique<AnimationSystem>();
        input_ = std::make_unique<Input>(options_.mode == EngineMode::Window);
        events_ = std::make_unique<EventSystem>();
        renderer_ = std::make_unique<Renderer>(options_);
        audio_ = std::make_unique<AudioSystem>(options_.mode == EngineMode::Window);
        scenes_ = std::make_unique<SceneManager>();
        running_ = std::make_unique<RunningComponents>(*scenes_);
    } catch (...) {
        g_current = previous_;
        throw;
    }
    lastFrameSeconds_ = NowSeconds();
    SetFrameRateCap(options_.frameRateCap);
}

std::size_t Engine::NextServiceSlot() {
    // One numbering for the whole program: a type keeps its slot in every engine made.
    static std::atomic<std::size_t> next{0};
    return next++;
}

Engine::~Engine() {
    // Objects go first (their OnDestroy may still use services and subsystems), then
    // services in reverse order of creation, then the subsystems.
    scenes_->Shutdown();
    pendingDestroy_.clear();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_[*it].reset();
    running_.reset();
    scenes_.reset();
    audio_.reset();
    renderer_.reset();
    events_.reset();
    input_.reset();
    animation_.reset();
    physics_.reset();
    scheduler_.reset();
    assets_.reset();
    components_.reset();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) {
        Log::Error("no engine is running");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::ScheduleDestroy(Object& target) {
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        if (object->destroyPending_) return;
        object->destroyPending_ = true;
        object->Touch();
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        if (component->destroyPending_) return;
        component->destroyPending_ = true;
        if (component->owner_) component->owner_->Touch();
    }
    pendingDestroy_.push_back(target.Handle());
}

template <class Hook>
void Engine::ForEachRunning(std::vector<Component*> RunningList::*which, Hook hook) {
    // Components whose class leaves the hook empty are not on its list: calling them would
    // do nothing.
    std::shared_ptr<const RunningList> lists = running_->Current();
    const std::uint64_t at = running_->madeAt();
    for (Component* c : (*lists).*which)
        if (scenes_->changes() == at || c->isActiveAndEnabled()) hook(*c);
}

void Engine::RunStarts() {
    std::shared_ptr<const RunningList> lists = running_->Current();
    // Nothing waits for its Start until the list changes (a Start is called only once).
    if (!running_->startsPending()) return;
    const std::uint64_t at = running_->madeAt();
    // The components of the running list still waiting, in the list's order.
    const std::vector<Component*>& list = lists->unstarted;
    for (Component* c : list) {
        if (!c->started_ && (scenes_->changes() == at || c->isActiveAndEnabled())) {
            c->started_ = true;
            c->Start();
        }
    }
    if (scenes_->changes() != at) return;  // the next lists are counted again
    bool starts = false;
    for (const Component* c : list) starts = starts || !c->started_;
    running_->NoteStarts(starts);
}

void Engine::Step() {
    const double now = NowSeconds();
    if (headless()) {
        lastFrameSeconds_ = now;
        StepFor(kHeadlessFrame);
        return;
    }
    // The frame simulates whole ticks of its real length; the rest is carried into the next
    // frame, so game time keeps up with the real time. What a frame longer than the longest
    // one simulated leaves over is dropped.
    const double real = now - lastFrameSeconds_;
    const long long ticks = Clock::Ticks(real);
    const double frame = static_cast<double>(ticks) / Clock::kTicksPerSecond;
    lastFrameSeconds_ = real > Clock::kMaximumFrame ? now : lastFrameSeconds_ + frame;
    StepFor(frame);
}

void Engine::StepFor(double seconds) {
    // Timed stops (the pause when a blow lands) end before the frame takes its time scale.
    timeStops_.BeginFrame();
    int fixedSteps = clock_.BeginFrame(seconds);
    for (auto& hook : frameBeginHooks_) hook();
    for (auto& hook : frameStartHooks_) hook();
    scenes_->Update();
    input_->BeginFrame();
    if (input_->quitRequested()) quit_ = true;
    events_->Process(*input_);

    RunStarts();
    for (int i = 0; i < fixedSteps; ++i) {
        clock_.BeginFixedStep();
        ForEachRunning(&RunningList::fixed, [](Component& c) { c.FixedUpdate(); });
        animation_->Step(static_cast<float>(Clock::kFixedStep));
        physics_->Step(static_cast<float>(Clock::kFixedStep));
        scheduler_->RunFixedStep();
        clock_.EndFixedStep();
    }

    RunStarts();
    ForEachRunning(&RunningList::update, [](Component& c) { c.Update(); });
    scheduler_->RunFrame();
    ForEachRunning(&RunningList::late, [](Component& c) { c.LateUpdate(); });

    if (options_.mode != EngineMode::Headless) renderer_->Render();
    audio_->Update();
    scheduler_->RunEndOfFrame();
    ProcessDestroys();
    for (auto& hook : frameEndHooks_) hook();
}

void Engine::ProcessDestroys() {
    // Destroying may destroy more (OnDestroy handlers); keep going until the list is empty.
    while (!pendingDestroy_.empty()) {
        std::vector<std::shared_ptr<Object*>> batch;
        batch.swap(pendingDestroy_);
        for (auto& handle : batch) {
            Object* target = *handle;
            if (!target) continue;
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                if (object->Live() && object->activeInHierarchy()) object->Deactivate();
                object->DestroyNow();
                scheduler_->Collect();
                std::unique_ptr<GameObject> owned = object->DetachFromOwner();
                if (owned) running_->Forget(*owned);
                owned.reset();
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                GameObject* owner = component->owner_;
                scheduler_->StopAllOf(*component);
                if (component->enableCalled_) {
                    component->enableCalled_ = false;
                    component->OnDisable();
                }
                if (component->awoken_) component->OnDestroy();
                scheduler_->Collect();
                auto& list = owner->components_;
                for (auto it = list.begin(); it != list.end(); ++it) {
                    if (it->get() == component) {
                        running_->Forget(*component);
                        list.erase(it);
                        owner->Touch();
                        break;
                    }
                }
            }
        }
    }
}

void Engine::Run() {
    while (!quit_) {
        double start = NowSeconds();
        Step();
        if (options_.mode == EngineMode::Window && frameRateCap_ > 0) {
            double spare = 1.0 / frameRateCap_ - (NowSeconds() - start);
            if (spare > 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(spare - 0.0005));
        }
    }
}

}  // namespace engine
