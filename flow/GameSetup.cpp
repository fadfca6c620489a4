#include "flow/GameSetup.h"

#include <iostream>

#include "core/Random.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNames.h"
#include "economy/EconomySetup.h"
#include "flow/FlowSetup.h"
#include "flow/FlowStateDump.h"
#include "flow/GameScenes.h"
#include "sandbox/SandboxSetup.h"
#include "flow/StoreProblem.h"
#include "engine/GameObject.h"
#include "items/panel/EnchantSetup.h"
#include "items/ItemIcons.h"
#include "items/panel/PanelSetup.h"
#include "online/ClockService.h"
#include "online/OnlineComponents.h"
#include "online/Services.h"
#include "persistence/DevelopmentMode.h"
#include "persistence/PersistenceSetup.h"
#include "persistence/PrefsService.h"
#include "persistence/SaveWatch.h"
#include "persistence/SaveSummary.h"
#include "persistence/SaveStateDump.h"
#include "platform/PreferenceStore.h"
#include "player/PlayerSetup.h"
#include "player/PlayerStateDump.h"
#include "ui/UiSetup.h"
#include "ui/SaveTexts.h"
#include "ui/SaveWarning.h"
#include "ui/SoundComponents.h"
#include "art/sound/SoundAssets.h"
#include "world/WorldSetup.h"
#include "world/DropSetup.h"
#include "world/HuntSetup.h"

namespace flow {
namespace {

void AddEngineSections(engine::Engine& e) {
    auto& dump = e.Service<engine::StateDump>();
    dump.AddSection("scene", [&e] { return nlohmann::json(e.scenes().active().name()); });
    dump.AddSection("frame", [&e] { return nlohmann::json(e.clock().frameCount); });
    dump.AddSection("time", [&e] { return nlohmann::json(e.clock().time); });
    dump.AddSection("unscaledTime", [&e] { return nlohmann::json(e.clock().unscaledTime); });
    dump.AddSection("timeScale", [&e] { return nlohmann::json(e.clock().timeScale); });
}

// Opens the save. A damaged or unreadable store is explained (on stderr, and on screen by
// the store-problem scene) and never replaced here.
platform::PreferenceStore::OpenResult OpenStore(const std::filesystem::path& dir) {
    platform::PreferenceStore::OpenResult opened = platform::PreferenceStore::Open(dir, SaveOpenOptions());
    if (opened.status != platform::StoreOpenStatus::Ok) {
        std::cerr << "quorvale: " << opened.message << "\n";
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
    if (!store) return true;
    if (store->HasUnsavedChanges() && !store->Retry()) {
        const platform::StoreError failure = store->saveFailure().value_or(platform::StoreError{});
        std::cerr << "quorvale: " << ui::SaveTexts::LostAtExit(failure.fault, store->failingSince()).Get(e.options().language)
                  << " (" << failure.message << ")\n";
        return false;
    }
    // A clean exit keeps a copy of what was played, so the next start's copy is not the
    // only one that has it.
    store->TakeBackup();
    return true;
}

void RegisterGame(engine::Engine& e) {
    AddEngineSections(e);
    auto& dump = e.Service<engine::StateDump>();
    persistence::RegisterPersistenceComponents(e.components());
    persistence::AddSaveSections(dump);
    items::RegisterItemIcons(e.assets());
    player::RegisterPlayerComponents(e.components());
    player::RegisterPlayerAssets(e.assets());
    player::AddPlayerSections(dump);
    ui::RegisterNoticeComponents(e.components());
    ui::RegisterNoticeArt(e.assets());
    ui::AddNoticeSections(dump);
    ui::RegisterUiSoundComponents(e.components());
    art::RegisterSoundAssets(e.assets());
    ui::AddSoundSections(dump);
    RegisterFlowComponents(e.components());
    economy::RegisterEconomyComponents(e.components());
    economy::AddEconomySections(dump);
    world::RegisterCombatComponents(e.components());
    world::RegisterCombatAssets(e.assets());
    world::AddCombatSections(dump);
    world::RegisterDropComponents(e.components());
    world::RegisterDropAssets(e.assets());
    world::AddDropSections(dump);
    world::RegisterHuntComponents(e.components());
    world::RegisterHuntAssets(e.assets());
    engine::RegisterEngineNames(e);
    world::RegisterHuntNames(e.Service<engine::ContentNames>());
    world::AddHuntSections(dump);
    items::RegisterItemPanelComponents(e.components());
    items::AddItemPanelSections(dump);
    items::RegisterEnchantComponents(e.components());
    items::AddEnchantSections(dump);
    online::RegisterOnlineComponents(e.components());
    online::AddOnlineSections(dump);
    RegisterFlowAssets(e.assets());
    AddFlowSections(dump);
    sandbox::RegisterSandbox(e);
    RegisterScenes(e);
    e.components().Register<ui::SaveWarning>("SaveWarning");
    ui::SaveWarning::AddSection(dump);
    StoreProblem::AddSection(dump);
}

int InstallGame(engine::Engine& e, const GameSettings& settings) {
    core::Random::Seed(settings.seed);
    engine::Log::Info("random seed " + std::to_string(settings.seed));
    persistence::DevelopmentMode::Set(settings.development);
    const std::filesystem::path dir =
        settings.dataDir.empty() ? platform::PreferenceStore::DefaultDataDir() : settings.dataDir;
    platform::PreferenceStore::OpenResult opened = OpenStore(dir);
    RegisterGame(e);
    online::InstallServices(e, dir);
    online::ClockService::Install(e, dir, settings.timeServers);
    const std::string first = settings.firstScene.empty() ? kFirstScene : settings.firstScene;
    if (!e.scenes().Has(first)) {
        std::cerr << "quorvale: there is no scene named \"" << first << "\"\n";
        return 2;
    }
    persistence::SaveWatch::Install(e);
    if (opened.status != platform::StoreOpenStatus::Ok) {
        e.scenes().LoadSceneNow("StoreProblem");
        if (auto* screen = engine::GameObject::FindObjectOfType<StoreProblem>())
            screen->Show(StoreProblem::Problem::From(opened, dir, first));
        return 0;
    }
    e.Service<persistence::PrefsService>().store = std::move(opened.store);
    e.scenes().LoadSceneNow(first);
    return 0;
}

}  // namespace flow
