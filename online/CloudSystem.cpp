#include "online/CloudSystem.h"

#include "engine/Log.h"
#include "online/ChainTexts.h"
#include "online/FireController.h"
#include "online/FirePlay.h"
#include "online/HostConnection.h"
#include "online/Services.h"
#include "persistence/DevelopmentMode.h"

namespace online {

void CloudSystem::CloudDataCheck() {
    FirePlay* play = FirePlay::Instance();
    HostConnection* connection = Services::Connection();
    if (!play || !connection || (!persistence::DevelopmentMode::IsOn() && !play->user)) return;
    const std::string uid = play->uid;
    connection->Read("cloud/" + uid, [self = engine::Ref<CloudSystem>(this), uid](
                                         const server::ClientResult<platform::DocumentSnapshot>& r) {
        CloudSystem* me = self.Get();
        if (!me) return;
        if (!r.ok() && r.error != HostConnection::kNotSignedIn) {
            // Without the answer the chain cannot tell whether local data is the newest.
            if (FireController* controller = FireController::Instance())
                controller->ServiceProblem(ChainTexts::Trouble(r.status, r.error, r.message,
                                                                   Services::Connection() && Services::Connection()->embedded()),
                                           [me] { me->CloudDataCheck(); });
            return;
        }
        if (r.ok() && r.value.exists) me->cloudData = uid;
        me->cloudCheck = true;
    });
}

void CloudSystem::DataLoad() {
    engine::Log::Info("cloud: a cloud copy of this account waits on the services host; it is kept there");
}

}  // namespace online
