#pragma once
// The options panel: switches music, effects and the experience shield on and off, and
// shows which state is active. Each choice is a button whose picture is one of the six
// images below; the image of the current state is tinted grey (pressed in), the others
// white. The tints are refreshed every 0.1 s of real time while the panel is shown (and
// once at the start), so they follow changes made anywhere, even while game time stands.
//
// The component sits on an object that stays active; the panel itself is the child
// object named by "panel", shown and hidden by activating it. Content fields: the six
// image paths "b_buttonON", "b_buttonOff", "s_buttonON", "s_buttonOff", "expShieldON",
// "expShieldOFF" (child paths; each object's Button is bound to its handler), "panel"
// (child path, default "optionsPanel"), "closeButton" (child path of a control that hides
// the panel, optional) and "openButton" (name of a scene object whose Button shows it,
// optional).
#include <array>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/content/Link.h"
#include "engine/ui/Image.h"

namespace engine {
class GameObject;
}

namespace ui {

class OnOff : public engine::ComponentOf<OnOff>, public core::Singleton<OnOff> {
public:
    /// Tint of the images that are not the current state, and of the one that is.
    static constexpr engine::Color kIdle = engine::Color::Bytes(255, 255, 255, 255);
    static constexpr engine::Color kActive = engine::Color::Bytes(150, 150, 150, 255);
    /// Seconds between refreshes.
    static constexpr float kRefreshSeconds = 0.1f;

    // The defaults are the layout of content/prefabs/options_panel.json.
    engine::Link<engine::ui::Image> b_buttonON{"optionsPanel/Window/Music/MusicOn"};
    engine::Link<engine::ui::Image> b_buttonOff{"optionsPanel/Window/Music/MusicOff"};
    engine::Link<engine::ui::Image> s_buttonON{"optionsPanel/Window/Effects/EffectsOn"};
    engine::Link<engine::ui::Image> s_buttonOff{"optionsPanel/Window/Effects/EffectsOff"};
    engine::Link<engine::ui::Image> expShieldON{"optionsPanel/Window/Shield/ShieldOn"};
    engine::Link<engine::ui::Image> expShieldOFF{"optionsPanel/Window/Shield/ShieldOff"};
    /// False until the first refresh has run.
    bool sw = false;

    void Load(const engine::ContentReader& reader) override;
    /// Binds the buttons.
    void Awake() override;
    /// Hands the panel to the panel manager (when there is one) and starts the refresh.
    void Start() override;
    void OnEnable() override;

    // --- button handlers ------------------------------------------------------------------
    /// Music off / on (Mute_DB / UnMute_DB of the music player).
    void BgmOff();
    void BgmOn();
    /// Effects off / on (Mute_DB / UnMute_DB of the effects player).
    void SfxOff();
    void SfxOn();
    /// Sets `expShield` of the character record to 1 / 0, saves it per slot and commits.
    void ExpShieldOn();
    void ExpShieldOff();

    /// Tints the six images if the panel is shown or has never been refreshed.
    void Refresh();

    /// Shows / hides the panel.
    void Show();
    void Hide();
    /// True while the panel is shown.
    bool shown() const;
    /// The panel object (the link "panel"), or null.
    engine::GameObject* panel() const;

private:
    engine::Task RefreshLoop();
    void Bind(engine::GameObject* object, void (OnOff::*handler)());

    engine::Link<> panel_{"optionsPanel"}, close_, open_;
    bool started_ = false;
};

}  // namespace ui
