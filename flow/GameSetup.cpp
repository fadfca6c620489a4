/*
 * Fills a fresh engine with the game, and opens and closes its save. InstallGame seeds the random
 * draws, opens the store, starts the record while it still holds that store, registers the game's
 * parts through RegisterGame, and only then loads a scene. A store that cannot be used leads to
 * the StoreProblem scene instead of the first one. A usable store is moved into PrefsService,
 * where CloseSave finds it at the end of the run.
 */
#include "flow/GameSetup.h"

#include <iostream>

#include "controls/ControlsSetup.h"
#include "core/Random.h"
#include "economy/EconomySetup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ContentNames.h"
#include "flow/FlowSetup.h"
#include "flow/PlayRecording.h"
#include "flow/StoreProblem.h"
#include "items/ItemIcons.h"
#include "items/panel/PanelSetup.h"
#include "online/ClockService.h"
#include "online/OnlineSetup.h"
#include "online/Services.h"
#include "online/panel/OnlinePanelSetup.h"
#include "persistence/DevelopmentMode.h"
#include "persistence/PersistenceSetup.h"
#include "persistence/PrefsService.h"
#include "persistence/SaveSummary.h"
#include "persistence/SaveWatch.h"
#include "platform/PreferenceStore.h"
#include "player/PlayerSetup.h"
#include "run/RunSetup.h"
#include "sandbox/SandboxSetup.h"
#include "ui/BindingSettings.h"
#include "ui/DeviceWatch.h"
#include "ui/SaveTexts.h"
#include "ui/UiSetup.h"
#include "world/WorldSetup.h"

namespace flow {
namespace {

void AddEngineSections(engine::Engine& e) {
    auto& dump = e.Service<engine::StateDump>();
    // The callbacks hold the engine by reference and read it when called, so each dump shows the
    // values of that moment and the engine must outlive them.
    dump.AddSection("scene", [&e] { return nlohmann::json(e.scenes().active().name()); });
    dump.AddSection("frame", [&e] { return nlohmann::json(e.clock().frameCount); });
    dump.AddSection("time", [&e] { return nlohmann::json(e.clock().time); });
    dump.AddSection("unscaledTime", [&e] { return nlohmann::json(e.clock().unscaledTime); });
    dump.AddSection("timeScale", [&e] { return nlohmann::json(e.clock().timeScale); });
    dump.AddSection("timeStops", [&e] { return nlohmann::json(e.timeStops().reasons()); });
}

// Opens the save. A damaged or unreadable store is explained (on stderr, and on screen by
// the store-problem scene) and never replaced here.
platform::PreferenceStore::OpenResult OpenStore(const std::filesystem::path& dir) {
    platform::PreferenceStore::OpenResult opened = platform::PreferenceStore::Open(dir, SaveOpenOptions());
    if (opened.status != platform::StoreOpenStatus::Ok) {
        std::cerr << "quorvale: " << opened.message << "\n";
        // The restore hint appears only when there is something to restore; a key copy is named
        // ahead of a backup when both exist.
        if (!opened.backups.empty() || !opened.keyCopy.empty())
            std::cerr << "quorvale: the game offers to restore "
                      << (opened.keyCopy.empty() ? "a backup" : "the key copy " + opened.keyCopy.string())
                      << ", or run: quorvale-store --data-dir " << dir.string() << " restore\n";
    }
    return opened;
}

}  // namespace

platform::PreferenceStore::OpenOptions SaveOpenOptions() {
    platform::PreferenceStore::OpenOptions options;
    options.holdsProgress = persistence::SaveSummary::HoldsProgress;
    return options;
}

bool CloseSave(engine::Engine& e) {
    platform::PreferenceStore* store = e.Service<persistence::PrefsService>().store.get();
    // No store was handed over, as after a failed open. There is nothing to write here, and
    // RunGame asks StoreProblem about that case separately.
    if (!store) return true;
    // Retry runs only if changes are waiting; when it succeeds, the backup below is taken after
    // them.
    if (store->HasUnsavedChanges() && !store->Retry()) {
        // The empty StoreError stands in when the store gives no reason, so the message can still
        // be built.
        const platform::StoreError failure = store->saveFailure().value_or(platform::StoreError{});
        std::cerr << "quorvale: "
                  << ui::SaveTexts::LostAtExit(failure.fault, store->failingSince()).Get(e.options().language) << " ("
                  << failure.message << ")\n";
        return false;
    }
    // A clean exit keeps a copy of what was played, so the next start's copy is not the
    // only one that has it.
    store->TakeBackup();
    return true;
}

void RegisterGame(engine::Engine& e) {
    AddEngineSections(e);
    // The names content may give that the engine itself knows (sounds, pictures, animation
    // sets); the folders add their own.
    engine::RegisterEngineNames(e);
    // Lowest folder first, in the order of docs/ARCHITECTURE.md.
    sandbox::RegisterSandbox(e);
    items::RegisterItemIcons(e.assets());
    persistence::RegisterPersistence(e);
    online::RegisterOnline(e);
    run::RegisterRun(e);
    ui::RegisterUi(e);
    items::RegisterItemPanels(e);
    economy::RegisterEconomy(e);
    world::RegisterWorld(e);
    player::RegisterPlayer(e);
    controls::RegisterControls(e);
    online::RegisterOnlinePanels(e);
    RegisterFlow(e);
}

int InstallGame(engine::Engine& e, const GameSettings& settings) {
    // Seeded before anything is registered or loaded, so draws made from core::Random in those
    // steps follow the seed too.
    core::Random::Seed(settings.seed);
    engine::Log::Info("random seed " + std::to_string(settings.seed));
    persistence::DevelopmentMode::Set(settings.development);
    const std::filesystem::path dir =
        settings.dataDir.empty() ? platform::PreferenceStore::DefaultDataDir() : settings.dataDir;
    persistence::Settings::Install(
        e, settings.playerSettings ? *settings.playerSettings : persistence::Settings::Load(dir));
    platform::PreferenceStore::OpenResult opened = OpenStore(dir);
    // A save that cannot be used is not recorded: nothing is written into a folder that is
    // at fault, and there would be no starting save to replay from.
    if (settings.record && opened.status == platform::StoreOpenStatus::Ok) {
        PlayRecording::Announce(e, dir);
        // Begin is given the store itself, so it has to come before the store is moved into
        // PrefsService below.
        PlayRecording::Begin(e, settings, dir, *opened.store);
    }
    RegisterGame(e);
    ui::DeviceWatch::Install(e, dir);
    ui::BindingSettings::Load();
    online::InstallServices(e, dir, settings.services);
    online::ClockService::Install(e, dir, settings.timeServers);
    const std::string first = settings.firstScene.empty() ? kFirstScene : settings.firstScene;
    // Checked after RegisterGame, which registers the scene names, and also when the store failed,
    // because the problem screen is given this name as well.
    if (!e.scenes().Has(first)) {
        std::cerr << "quorvale: there is no scene named \"" << first << "\"\n";
        return 2;
    }
    persistence::SaveWatch::Install(e);
    if (opened.status != platform::StoreOpenStatus::Ok) {
        // Loaded at once, so that the lookup on the next line can find the screen's object.
        e.scenes().LoadSceneNow("StoreProblem");
        if (auto* screen = engine::GameObject::FindObjectOfType<StoreProblem>())
            screen->Show(StoreProblem::Problem::From(opened, dir, first));
        return 0;
    }
    // Handed over before the first scene loads, so objects created in it can find an open store.
    e.Service<persistence::PrefsService>().store = std::move(opened.store);
    e.scenes().LoadSceneNow(first);
    return 0;
}

}  // namespace flow
