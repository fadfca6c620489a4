#pragma once
// Registration of the sound players and the options panel: their component types for
// content files and their section of the automation dump. (Their clips and pictures are
// registered by RegisterSoundAssets, ui/sound/SoundAssets.h.)
namespace engine {
class ComponentRegistry;
class StateDump;
}  // namespace engine

namespace ui {

/// "Bgm", "Sfx", "OnOff".
void RegisterUiSoundComponents(engine::ComponentRegistry& registry);

/// The dump section "sound": `bmute` and `smute` of the live players (-1 without one),
/// `music` (asset name of the music sounding, "" for none), `musicMuted` and
/// `effectsMuted` (the sources' mute flags as enforced), `effects` (asset names of the
/// one-shot effects sounding now, oldest first, heard or muted) and `options` (whether the
/// options panel is shown).
void AddSoundSections(engine::StateDump& dump);

}  // namespace ui
