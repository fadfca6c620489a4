/*
 * Connects a button to a sound and a label on the same object or below it.
 */
#include "sandbox/SandboxChime.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace sandbox {

void SandboxChime::Load(const engine::ContentReader& r) { clip = r.GetName("clip", "sound", clip); }

void SandboxChime::Awake() {
    auto* button = GetComponent<engine::ui::Button>();
    if (!button) return;
    // The sound source and the label are looked up at each press, so either may be absent and the
    // press still counts.
    button->onClick.AddListener(*this, [this] {
        ++presses;
        if (auto* audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot(clip);
        if (auto* label = gameObject().GetComponentInChildren<engine::ui::Text>())
            label->text = "눌림 Pressed × " + std::to_string(presses);
    });
}

}  // namespace sandbox
