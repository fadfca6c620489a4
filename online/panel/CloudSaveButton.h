#pragma once
// The menu bar's cloud button: asks the calendar's waiting rule whether a cloud save is
// allowed now (once, then again from 00:00 of the second day after the last one, by the
// trusted clock) and, when it is, sends the save (CloudSystem::DataSave); otherwise the cloud
// panel says when to try again.
#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"

namespace online {

class CloudSaveButton : public engine::ComponentOf<CloudSaveButton>, public core::Singleton<CloudSaveButton> {
public:
    /// JSON: the link "button" (the menu bar's cloud button).
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;
    /// The button's handler.
    void CloudSaveClick();

private:
    engine::Link<engine::ui::Button> button_;
};

}  // namespace online
