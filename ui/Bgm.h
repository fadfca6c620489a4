#pragma once
// The music player: the title music and one theme per region of hunting grounds, each an
// audio source of its own (children of this object in the scene). It lives on the object
// that survives scene changes, so music runs on through "Loading" until the next map
// chooses its theme. Its mute flag is a device-wide setting kept in the store under
// "bmute"; every frame it keeps all eleven sources muted or unmuted to match it, so a
// source started later obeys it too.
//
// Content links: "title" (the title's source, default "Title") and "thema" (ten sources,
// theme 1 first; default "Thema_1" ... "Thema_10").
#include <array>
#include <string>
#include <string_view>

#include "core/OperationTable.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Link.h"

namespace engine {
class AudioSource;
}

namespace ui {

class Bgm : public engine::ComponentOf<Bgm>, public core::Singleton<Bgm> {
public:
    static constexpr int kThemes = 10;
    /// Store key of the mute flag (device-wide, not per character).
    static constexpr const char* kMuteKey = "bmute";

    Bgm();

    /// 0: music on, 1: music muted. Read from the store when the player is created.
    int bmute = 0;
    /// The title music's source.
    engine::Link<engine::AudioSource> title{"Title"};
    /// Theme 1 at index 0 ... theme 10 at index 9.
    std::array<engine::Link<engine::AudioSource>, kThemes> thema;

    void Load(const engine::ContentReader& reader) override;
    /// Reads "bmute" (missing reads 0).
    void Awake() override;
    /// Applies the mute flag, then starts the title music.
    void Start() override;
    /// Keeps the sources in line with the mute flag.
    void Update() override;

    void PlayTitle();
    void StopTitle();
    /// Plays / stops theme `number` (1 to 10; other numbers do nothing).
    void PlayThema(int number);
    void StopThema(int number);
    void PlayThema_1() { PlayThema(1); }
    void PlayThema_2() { PlayThema(2); }
    void PlayThema_3() { PlayThema(3); }
    void PlayThema_4() { PlayThema(4); }
    void PlayThema_5() { PlayThema(5); }
    void PlayThema_6() { PlayThema(6); }
    void PlayThema_7() { PlayThema(7); }
    void PlayThema_8() { PlayThema(8); }
    void PlayThema_9() { PlayThema(9); }
    void PlayThema_10() { PlayThema(10); }
    void StopThema_1() { StopThema(1); }
    void StopThema_2() { StopThema(2); }
    void StopThema_3() { StopThema(3); }
    void StopThema_4() { StopThema(4); }
    void StopThema_5() { StopThema(5); }
    void StopThema_6() { StopThema(6); }
    void StopThema_7() { StopThema(7); }
    void StopThema_8() { StopThema(8); }
    void StopThema_9() { StopThema(9); }
    void StopThema_10() { StopThema(10); }
    /// Stops the title music and all ten themes.
    void StopAllSound();

    /// Sets / clears the mute flag of the title source and all ten theme sources; playback
    /// positions are untouched.
    void Mute();
    void UnMute();
    /// Sets `bmute` to 1 / 0 and stores it under "bmute".
    void Mute_DB();
    void UnMute_DB();

    /// Runs the play or stop operation named `name` ("PlayTitle", "StopThema_3",
    /// "StopAllSound", ...), for buttons and animation events; false for an unknown name.
    bool PlayNamed(std::string_view name);

    /// The asset name of the music sounding now ("" when none plays).
    std::string Playing() const;

private:
    void SetMute(bool muted);
    engine::AudioSource* Thema(int number) const;

    core::OperationTable<void(Bgm&)> operations_;
    bool duplicate_ = false;
};

}  // namespace ui
