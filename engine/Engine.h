#pragma once
// The engine: owns the clock, the scenes, the subsystems (physics, animation, input,
// interface events, rendering, audio, assets) and the service registry, and runs the
// frame in a fixed order:
//
//   frame-begin hooks (recording) -> frame-start hooks (automation) -> scene activation
//   -> input and interface events -> Start -> fixed steps of 0.02 s (FixedUpdate,
//   animation, physics, contacts, fixed-step waits) -> Start -> Update -> timed sequences
//   -> LateUpdate -> render -> end-of-frame waits -> destruction of what was destroyed
//   -> frame-end hooks (recording).
//
// The running engine is the one global of the program (`Engine::Current()`).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/RunningComponents.h"
#include "engine/SceneManager.h"
#include "engine/Scheduler.h"
#include "engine/Time.h"
#include "engine/TimeStops.h"

namespace engine {

class Object;
class Component;
class Physics2D;
class AnimationSystem;
class Input;
class EventSystem;
class Renderer;
class AudioSystem;
class AssetRegistry;
class ComponentRegistry;

enum class EngineMode {
    Window,     ///< a real window, real time, sound
    Headless,   ///< no window, no audio, fixed frame time of 1/60 s
    Offscreen,  ///< like headless, but frames are rendered to memory for screenshots
};

/// Where a window sits on the desktop and how large it is, in desktop coordinates.
struct DisplayGeometry {
    /// The top-left corner; unset to centre the window on the first display.
    std::optional<int> x, y;
    int width = 1280;
    int height = 720;
    bool maximized = false;
    bool operator==(const DisplayGeometry&) const = default;
};

struct EngineOptions {
    EngineMode mode = EngineMode::Headless;
    std::string title = "Quorvale";
    std::string version = "0.1.0";
    SystemLanguage language = SystemLanguage::English;
    /// Folder searched first for art and sound files by asset name.
    std::filesystem::path assetDir;
    /// Folder of the content files (scenes, prefabs, tables; SceneLoader::ContentPath);
    /// empty for the content/ folder of the source tree the engine was built from.
    std::filesystem::path contentDir;
    /// The display (window mode): start in desktop fullscreen, or in a window of the
    /// given size and place.
    bool fullscreen = false;
    DisplayGeometry window;
    /// Size in pixels of the frame offscreen (the 1280x720 reference scaled to fit it).
    int offscreenWidth = 1280;
    int offscreenHeight = 720;
    /// Wait for the display's refresh before showing a frame (window mode).
    bool vsync = true;
    /// Most frames a second the window's loop runs (0: as many as it can).
    int frameRateCap = 60;
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    const EngineOptions& options() const { return options_; }
    bool headless() const { return options_.mode != EngineMode::Window; }

    Clock& clock() { return clock_; }
    /// Reasons for game time to stand still (time scale 0 while any holds).
    TimeStops& timeStops() { return timeStops_; }
    Scheduler& scheduler() { return *scheduler_; }
    SceneManager& scenes() { return *scenes_; }
    Physics2D& physics() { return *physics_; }
    AnimationSystem& animation() { return *animation_; }
    Input& input() { return *input_; }
    EventSystem& events() { return *events_; }
    Renderer& renderer() { return *renderer_; }
    AudioSystem& audio() { return *audio_; }
    AssetRegistry& assets() { return *assets_; }
    ComponentRegistry& components() { return *components_; }

    /// A service of type T owned by the engine, created on first use (one per type).
    template <class T>
    T& Service() {
        // Services are looked up every frame from everywhere, so each type gets a fixed slot
        // number once per program instead of a hash lookup per call.
        static const std::size_t slot = NextServiceSlot();
        if (slot >= services_.size()) services_.resize(slot + 1);
        std::unique_ptr<HolderBase>& held = services_[slot];
        if (!held) {
            held = std::make_unique<Holder<T>>();
            serviceOrder_.push_back(slot);
        }
        return static_cast<Holder<T>&>(*held).value;
    }

    /// Runs one frame. In window mode the frame lasts the real time since the last one, in
    /// whole clock ticks (Clock::kTicksPerSecond); headless and offscreen frames last
    /// exactly 1/60 s.
    void Step();
    /// Runs one frame that lasted `seconds` (tests drive the clock this way).
    void StepFor(double seconds);
    /// Runs frames until quit is requested, in window mode no more than the frame-rate cap
    /// a second.
    void Run();
    /// Most frames a second Run lets the window show (0: no cap; vsync may still pace them).
    void SetFrameRateCap(int framesPerSecond) { frameRateCap_ = framesPerSecond < 0 ? 0 : framesPerSecond; }
    int frameRateCap() const { return frameRateCap_; }
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    /// Called at the start of every frame, before input is processed (automation).
    void AddFrameStartHook(std::function<void()> hook) { frameStartHooks_.push_back(std::move(hook)); }
    /// Called first in every frame, once the clock has begun it and before the frame-start
    /// hooks (a recorder notes the frame's length here).
    void AddFrameBeginHook(std::function<void()> hook) { frameBeginHooks_.push_back(std::move(hook)); }
    /// Called last in every frame, after the destruction of what was destroyed, when the
    /// state is settled (a recorder's checkpoints).
    void AddFrameEndHook(std::function<void()> hook) { frameEndHooks_.push_back(std::move(hook)); }

    /// Destroys `target` (object or component) at the end of the frame.
    void ScheduleDestroy(Object& target);

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder : HolderBase {
        T value{};
    };
    static std::size_t NextServiceSlot();

    using RunningList = RunningComponents::Lists;
    /// Calls `hook` on each component of the list `which` that is still active and enabled
    /// (all of them while nothing changed since the list was made). The phase holds its own
    /// reference to the lists, so lists being walked are never changed under it.
    template <class Hook>
    void ForEachRunning(std::vector<Component*> RunningList::*which, Hook hook);
    void RunStarts();
    void ProcessDestroys();

    EngineOptions options_;
    Clock clock_;
    TimeStops timeStops_{clock_};
    std::unique_ptr<ComponentRegistry> components_;
    std::unique_ptr<AssetRegistry> assets_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Physics2D> physics_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<HolderBase>> services_;  // by slot
    std::vector<std::size_t> serviceOrder_;              // slots, in order of creation
    std::vector<std::function<void()>> frameBeginHooks_;
    std::vector<std::function<void()>> frameStartHooks_;
    std::vector<std::function<void()>> frameEndHooks_;
    std::vector<std::shared_ptr<Object*>> pendingDestroy_;
    std::unique_ptr<RunningComponents> running_;
    double lastFrameSeconds_ = 0.0;
    int frameRateCap_ = 60;
    bool quit_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
