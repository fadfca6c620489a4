#pragma once
// The title screen's start control: shows the title in the player's language, enables the
// control 0.8 s after the scene starts, and on the first accepted touch either starts the
// existing character (through CharacterSlot) or opens the consent panel of a new device.
#include <array>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace flow {

class StartButton : public engine::ComponentOf<StartButton>, public core::Singleton<StartButton> {
public:
    /// Seconds after the scene starts until the start control can be used.
    static constexpr float kStartDelay = 0.8f;

    /// JSON: "title" [Korean title, English title] and "startText" (object names or paths),
    /// "legalPanel" (the consent panel).
    void Load(const engine::ContentReader& reader) override;
    /// Shows the title of the player's language, disables the control
    /// and listens to it.
    void Awake() override;
    /// Starts the 0.8 s delay.
    void Start() override;

    /// The player touched the start control.
    void GameStart();
    /// Back on the title from the consent step: the touch that was consumed is given back,
    /// so the start control works again at once.
    void Rearm();

    /// Index 0 the Korean title, index 1 the English title.
    std::array<engine::Link<>, 2> title;
    /// The status text under the start control (the sign-in chain writes its progress here).
    engine::Link<engine::ui::Text> startText;
    /// The consent panel shown to a device with no character.
    engine::Link<> legalPanel;

private:
    engine::ui::Button* Control() const;
};

}  // namespace flow
