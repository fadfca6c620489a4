#pragma once
// The proving scene's button: each press plays a chime and counts the presses on its label.
#include <string>

#include "engine/Component.h"

namespace sandbox {

class SandboxChime : public engine::ComponentOf<SandboxChime> {
public:
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;

    /// Sound asset played on every press.
    std::string clip = "Sound/Sandbox_Chime";
    int presses = 0;

private:
};

}  // namespace sandbox
