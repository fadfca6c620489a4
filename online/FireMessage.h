#pragma once
// Push messages: when it starts it subscribes to the two events of the push service, the
// registration token and a message received. On the desktop the token is this
// installation's own, registered with the services host for the signed-in account once
// there is one; the host keeps registrations, and nothing delivers messages to a desktop
// yet. Neither handler changes the game: each writes a diagnostic line.
#include <string>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "engine/Component.h"

namespace online {

class FireMessage : public engine::ComponentOf<FireMessage>, public core::Singleton<FireMessage> {
public:
    /// JSON: "enabled".
    void Load(const engine::ContentReader& reader) override;
    /// Subscribes to the push service's events.
    void Start() override;
    /// Registers this installation once an account is signed in.
    void Update() override;

    /// The push service gave this installation's registration token.
    void OnTokenReceived(const std::string& token);
    /// A push message arrived.
    void OnMessageReceived(const nlohmann::json& message);

    bool subscribed() const { return subscribed_; }
    bool registered() const { return registered_; }

private:
    bool subscribed_ = false;
    bool asked_ = false;
    bool registered_ = false;
};

}  // namespace online
