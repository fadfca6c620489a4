/*
 * Sends this installation's push token to the services host one time per component. Start arms it,
 * and Update then checks frame by frame until the account, the connection and FirePlay are all
 * there. The answer arrives later in a completion, which sets `registered_` and hands the token to
 * the logging handler.
 */
#include "online/FireMessage.h"

#include "core/Debug.h"
#include "engine/content/ContentReader.h"
#include "online/Account.h"
#include "online/FirePlay.h"
#include "online/HostConnection.h"
#include "online/Services.h"

namespace online {

void FireMessage::Load(const engine::ContentReader& r) { SetEnabled(r.GetBool("enabled", enabled())); }

void FireMessage::Start() { subscribed_ = true; }

void FireMessage::Update() {
    if (!subscribed_ || asked_) return;
    const Account* account = Services::CurrentAccount();
    HostConnection* connection = Services::Connection();
    FirePlay* play = FirePlay::Instance();
    if (!account || !account->signedIn || !connection || !play) return;
    // Set before the token is fetched, so neither an empty token nor a refused registration leads
    // to a second try.
    asked_ = true;
    const std::string token = play->PushToken();
    if (token.empty()) return;
    connection->RegisterPush(
        token, [self = engine::Ref<FireMessage>(this), token](const server::ClientResult<server::NoValue>& r) {
            // The component may be gone when the answer comes, hence the Ref instead of `this`.
            FireMessage* me = self.Get();
            if (!me) return;
            if (!r.ok()) {
                core::Debug::Log("push: the registration was not taken (" + r.error + ")");
                return;
            }
            me->registered_ = true;
            me->OnTokenReceived(token);
        });
}

void FireMessage::OnTokenReceived(const std::string& token) {
    core::Debug::LogFormat("push: registration token received ({0} characters)", token.size());
}

void FireMessage::OnMessageReceived(const nlohmann::json& message) {
    core::Debug::LogFormat("push: message received ({0} fields)", message.size());
}

}  // namespace online
