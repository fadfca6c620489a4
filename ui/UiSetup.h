#pragma once
// Registration of ui/ with a fresh engine, in two parts: the notices, information line and
// status display ("PanelManager", "InfoText", "StatInfo", "Language", "Tip", "HelpText",
// "PanelButton", "PopupPanel", "ClipRect", "EnchantEffect", "SaveWarning", "Review"; the game
// screen's pictures; the dump sections "panels", "notice", "info", "review" and the save warning's), and the sound
// ("Bgm", "Sfx", "OnOff"; the generated music, effects and options pictures; the dump section "sound").
namespace engine {
class Engine;
}

namespace ui {

/// Registers both parts with `engine`.
void RegisterUi(engine::Engine& engine);
/// The notices part. Dump sections: "panels" (each held panel's name: shown or not),
/// "notice" (the text of the notice shown now, "" when none) and "info" (the information
/// line's lines without their leading line break, oldest first, so the newest is last).
void RegisterNotices(engine::Engine& engine);
/// The sound part. Dump section "sound": `bmute` and `smute` of the live players (-1
/// without one), `music` (asset name of the music sounding, "" for none), `musicMuted` and
/// `effectsMuted` (the sources' mute flags as enforced), `effects` (asset names of the
/// one-shot effects sounding now, oldest first, heard or muted) and `options` (whether the
/// options panel is shown).
void RegisterSound(engine::Engine& engine);
/// The player's settings part: the on-screen controls' layout and its editor, the options
/// panel's pages for the display and the controls. Dump section "touchControls".
void RegisterSettings(engine::Engine& engine);

}  // namespace ui
