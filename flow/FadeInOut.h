#pragma once
// The black overlay that covers every change of map. A fade-out (0.5 s) ends in Active,
// which places the character at the arrival point and loads "Loading"; "Loading" calls
// the fade-in (0.5 s) once "Map" is ready. It lives on the scene-surviving object, above
// every other canvas, so a fade runs on across the scene change.
#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "run/MapChange.h"

namespace engine::ui {
class Image;
}

namespace flow {

class FadeInOut : public engine::ComponentOf<FadeInOut>, public core::Singleton<FadeInOut>, public run::MapChangeOverlay {
public:
    /// Overlay alpha change per second of a fade (a fade lasts 0.5 s).
    static constexpr float kFadeSpeed = 2.0f;

    /// JSON: "x", "y", "direction".
    void Load(const engine::ContentReader& reader) override;
    /// Takes the overlay picture from its own object.
    void Awake() override;

    /// Stops the joystick and the character's physics, makes the overlay catch every touch,
    /// and fades to black (at once to Active when the screen is not clear).
    void FadeOutPlay();
    /// Restarts the joystick and the character's physics, lets touches through, and fades
    /// from black (nothing more when the screen is already clear).
    void FadeInPlay();
    /// Sets the arrival point (x, y and, when given, the facing), then FadeOutPlay.
    void FadeOutTo(const run::Arrival& arrival) override;
    bool screenClear() const override { return fadeAway; }
    /// With the screen black: resets and places the character at (x, y) facing
    /// `direction`, revives it, and loads "Loading".
    void Active();

    /// True while the overlay is fully transparent.
    bool fadeAway = false;
    /// Where the character is placed at the next map change, world units.
    float x = 0.0f;
    float y = 0.0f;
    /// Facing after the next map change: 1 right, -1 left; 0 reads as 1.
    float direction = 0.0f;

    /// The overlay.
    engine::ui::Image* img() const;
    /// The fade under way, if any.
    enum class Fade { None, Out, In };
    Fade fading() const { return sequence_.Running() ? running_ : Fade::None; }

private:
    engine::Task FadeOut();
    engine::Task FadeIn();
    void SetAlpha(float alpha);
    /// Ends any joystick drag and switches the joystick and the character's physics.
    void HoldPlay(bool running);

    engine::Ref<engine::ui::Image> img_;
    engine::CoroutineHandle sequence_;
    Fade running_ = Fade::None;
};

}  // namespace flow
