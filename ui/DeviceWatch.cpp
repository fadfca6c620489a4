/*
 * Keeps the display settings in step with the window, pauses time while the window lacks focus,
 * and tells the player about gamepad changes and a damaged settings file. Install reads the
 * settings and adds a hook that runs OnFrameStart at each frame start; Set applies and stores the
 * player's choices, and Close stores the final window geometry. All of them work on the one
 * DeviceWatch service of the engine.
 */
#include "ui/DeviceWatch.h"

#include "engine/Engine.h"
#include "engine/TimeStops.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "core/PlayerLanguage.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "persistence/Settings.h"
#include "ui/InfoText.h"

namespace ui {
namespace {
constexpr const char* kSection = "display";
}

void DeviceWatch::Install(engine::Engine& e, const std::filesystem::path& dataDir) {
    DeviceWatch& watch = e.Service<DeviceWatch>();
    // A second call would add a second hook, and each frame would then be handled twice.
    if (watch.installed_) return;
    watch.installed_ = true;
    std::error_code ec;
    // With an empty dataDir the joined path would be relative to the working directory, so it is
    // ruled out. The error code keeps exists from throwing on a path it cannot query.
    if (const std::filesystem::path mappings = dataDir / kMappingFile;
        !dataDir.empty() && std::filesystem::exists(mappings, ec)) {
        std::string error;
        const int added = e.input().AddGamepadMappings(mappings.string(), error);
        if (added >= 0) engine::Log::Info("gamepads: " + std::to_string(added) + " mappings from " + mappings.string());
        else engine::Log::Warning("gamepads: " + mappings.string() + " cannot be read: " + error);
    }
    watch.settings_ = DisplaySettings::FromJson(persistence::Settings::Current().Section(kSection));
    // The window opened as the command line asked, which may differ from the file.
    if (e.renderer().windowed()) watch.settings_.fullscreen = e.renderer().fullscreen();
    e.AddFrameStartHook([&watch, &e] { watch.OnFrameStart(e); });
}

DeviceWatch& DeviceWatch::Current() { return engine::Engine::Current().Service<DeviceWatch>(); }

void DeviceWatch::OnFrameStart(engine::Engine& e) {
    const bool away = settings_.pauseWhenUnfocused && !e.input().windowFocused();
    // Acts only when the state flips, so each Hold is matched by one Release. Turning
    // pauseWhenUnfocused off while the window is away also flips it and lets time run again.
    if (away != holding_) {
        holding_ = away;
        if (away) e.timeStops().Hold(kUnfocused);
        else e.timeStops().Release(kUnfocused);
    }
    // F11 switches fullscreen in the renderer; the choice is the player's, so it stays.
    if (e.renderer().windowed() && e.renderer().fullscreen() != settings_.fullscreen) {
        settings_.fullscreen = e.renderer().fullscreen();
        Store();
    }
    Tell(e);
}

void DeviceWatch::Tell(engine::Engine& e) {
    persistence::Settings& file = persistence::Settings::Current();
    const bool korean = core::PlayerLanguage::IsKorean();
    if (file.TakeNotice())
        pending_.push_back(
            korean ? "설정 파일이 손상되어 기본 설정을 씁니다 (" + file.keptAs() + " 로 보관됨)"
                   : "The settings file was damaged: the default settings are used (the old file was kept as " +
                         file.keptAs() + ")");
    // A pad plugged in or pulled out while the game runs.
    const std::string pad = e.input().gamepadConnected() ? e.input().gamepadName() : std::string();
    // On the first call padKnown_ is false, so a pad already connected at the start is noted
    // without a message.
    if (padKnown_ && pad != padName_) {
        if (!pad.empty()) pending_.push_back((korean ? "게임패드 연결됨: " : "Gamepad connected: ") + pad);
        else pending_.push_back(korean ? "게임패드 연결이 끊어졌습니다" : "Gamepad disconnected");
    }
    padKnown_ = true;
    padName_ = pad;
    if (pending_.empty()) return;
    InfoText* line = engine::GameObject::FindObjectOfType<InfoText>();
    // Messages stay in pending_ until an information line is active, so one raised in a scene
    // without it appears later.
    if (!line || !line->gameObject().activeInHierarchy()) return;
    for (const std::string& text : pending_) line->Custom(text);
    pending_.clear();
}

void DeviceWatch::Set(const DisplaySettings& settings) {
    engine::Engine& e = engine::Engine::Current();
    settings_ = settings;
    if (e.renderer().windowed()) {
        e.renderer().SetFullscreen(settings_.fullscreen);
        // If the renderer turns the request down, its actual state is taken over, so the stored
        // setting matches what is in effect.
        if (!e.renderer().SetVsync(settings_.vsync)) settings_.vsync = e.renderer().vsync();
    }
    e.SetFrameRateCap(settings_.frameRateCap);
    Store();
}

void DeviceWatch::Store() { persistence::Settings::Current().Store(kSection, settings_.ToJson()); }

void DeviceWatch::Close(engine::Engine& e) {
    DeviceWatch& watch = e.Service<DeviceWatch>();
    // Without a window there is no geometry to keep, and the stored settings stay as they are.
    if (!watch.installed_ || !e.renderer().windowed()) return;
    watch.settings_.window = e.renderer().windowGeometry();
    watch.settings_.fullscreen = e.renderer().fullscreen();
    watch.Store();
}

}  // namespace ui
