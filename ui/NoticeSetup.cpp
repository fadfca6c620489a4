/*
 * Makes the notice and panel components known to the engine and adds sections about them to the
 * state dump. RegisterNotices is the entry point and calls the two helpers with the engine's
 * registry and dump. The section callbacks capture nothing and look their objects up each time
 * they run, so they keep no pointer into a scene that may have ended, and they give null or an
 * empty value when the object is not there.
 */
#include "ui/UiSetup.h"

#include "art/hud/HudArt.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "ui/ActionBinding.h"
#include "ui/AdTime.h"
#include "ui/Ads.h"
#include "ui/BugReportButton.h"
#include "ui/ClipRect.h"
#include "ui/EnchantEffect.h"
#include "ui/HelpText.h"
#include "ui/InfoText.h"
#include "ui/Language.h"
#include "ui/PanelButton.h"
#include "ui/PanelManager.h"
#include "ui/PopupPanel.h"
#include "ui/Review.h"
#include "ui/SaveWarning.h"
#include "ui/StatInfo.h"
#include "ui/TextPage.h"
#include "ui/Timer.h"
#include "ui/Tip.h"
#include "ui/TouchControls.h"

namespace ui {
namespace {

// The string is the name a type is registered under and is independent of the class name, so
// renaming a class leaves it unchanged.
void RegisterNoticeComponents(engine::ComponentRegistry& registry) {
    registry.Register<PanelManager>("PanelManager");
    registry.Register<InfoText>("InfoText");
    registry.Register<StatInfo>("StatInfo");
    registry.Register<Language>("Language");
    registry.Register<Tip>("Tip");
    registry.Register<HelpText>("HelpText");
    registry.Register<ActionBinding>("ActionBinding");
    registry.Register<TextPage>("TextPage");
    registry.Register<BugReportButton>("BugReportButton");
    registry.Register<PanelButton>("PanelButton");
    registry.Register<PopupPanel>("PopupPanel");
    registry.Register<ClipRect>("ClipRect");
    registry.Register<EnchantEffect>("EnchantEffect");
    registry.Register<Timer>("Timer");
    // The game screen's on-screen controls, as the player laid them out.
    registry.Register<TouchControls>("TouchControls");
    registry.Register<Review>("Review");
    registry.Register<Ads>("Ads");
    registry.Register<AdTime>("AdTime");
}

void AddNoticeSections(engine::StateDump& dump) {
    // Lookups go through the live instance of the running scene; a scene without the game
    // screen shows no panels, no notice and no lines.
    // The rewarded advertisement and its cooldown cover: null where there is none.
    dump.AddSection("ads", [] {
        const Ads* ads = engine::GameObject::FindObjectOfType<Ads>();
        // A default-built json is null, which tells a scene without advertisements from one whose
        // advertisement has nothing to report.
        if (!ads) return nlohmann::json();
        nlohmann::json out = Ads::DumpOf(*ads);
        const AdTime* cooldown = engine::GameObject::FindObjectOfType<AdTime>();
        // The cooldown object may be absent, or present with either link empty, so cover and label
        // are checked apart. A missing one reads as false or "", and both keys are there whenever
        // the section is not null.
        const engine::GameObject* cover = cooldown ? cooldown->panel.Get() : nullptr;
        const engine::ui::Text* label = cooldown ? cooldown->text.Get() : nullptr;
        out["cover"] = cover && cover->activeInHierarchy();
        out["coverText"] = label ? label->text : std::string();
        return out;
    });
    // The review prompt: null where there is none.
    dump.AddSection("review", [] {
        const Review* review = engine::GameObject::FindObjectOfType<Review>();
        if (!review) return nlohmann::json();
        const engine::GameObject* panel = review->panel.Get();
        // A prompt whose panel link is empty counts as not shown, while "holding" is still
        // reported.
        return nlohmann::json{{"panel", panel && panel->activeInHierarchy()}, {"holding", review->holding()}};
    });
    dump.AddSection("panels", [] {
        // Set to an object at the start, so a scene without a manager gives {} and not null. With
        // a manager, each panel name becomes a key with its shown state as the value.
        nlohmann::json out = nlohmann::json::object();
        if (const PanelManager* manager = engine::GameObject::FindObjectOfType<PanelManager>())
            for (const auto& [name, shown] : manager->PanelStates()) out[name] = shown;
        return out;
    });
    dump.AddSection("notice", [] {
        const PanelManager* manager = engine::GameObject::FindObjectOfType<PanelManager>();
        // The empty string stands in for a missing manager, so a reader gets a string either way.
        return nlohmann::json(manager ? manager->CurrentNotice() : std::string());
    });
    dump.AddSection("noticeKey", [] {
        const PanelManager* manager = engine::GameObject::FindObjectOfType<PanelManager>();
        // Looks the manager up again, as each section runs on its own and shares nothing with the
        // one before.
        return nlohmann::json(manager ? manager->CurrentNoticeKey() : std::string());
    });
    dump.AddSection("info", [] {
        // Lists the lines oldest first without their leading line break: "\nToo far" becomes "Too
        // far". An empty entry is taken from position 0, because substr(1) on an empty string
        // throws. With no information line the array stays empty.
        nlohmann::json out = nlohmann::json::array();
        if (const InfoText* line = engine::GameObject::FindObjectOfType<InfoText>())
            for (const std::string& entry : line->queue) out.push_back(entry.substr(entry.empty() ? 0 : 1));
        return out;
    });
}

}  // namespace

// Creates no scene objects; it only registers types, art and dump sections with the engine it is
// given.
void RegisterNotices(engine::Engine& e) {
    RegisterNoticeComponents(e.components());
    // SaveWarning is handled apart from the two helpers: its type is registered here and it adds
    // its own dump section below.
    e.components().Register<SaveWarning>("SaveWarning");
    art::HudArt::Register(e.assets());
    AddNoticeSections(e.Service<engine::StateDump>());
    SaveWarning::AddSection(e.Service<engine::StateDump>());
}

}  // namespace ui
