#pragma once
// Registration of the notices, information line and status display: their component
// types for content files, their pictures and their sections of the automation dump.
namespace engine {
class AssetRegistry;
class ComponentRegistry;
class StateDump;
}  // namespace engine

namespace ui {

/// "PanelManager", "InfoText", "StatInfo", "Language", "Tip", "HelpText", "PanelButton",
/// "PopupPanel", "ClipRect", "EnchantEffect".
void RegisterNoticeComponents(engine::ComponentRegistry& registry);
/// The game screen's pictures (HudArt).
void RegisterNoticeArt(engine::AssetRegistry& assets);
/// The dump sections "panels" (each held panel's name: shown or not), "notice" (the text of
/// the notice shown now, "" when none) and "info" (the information line's lines without
/// their leading line break, oldest first, so the newest is last).
void AddNoticeSections(engine::StateDump& dump);

}  // namespace ui
