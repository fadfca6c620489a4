#pragma once
// What a request handler of the host answers: a status and a JSON body (none for 204),
// plus a Retry-After for refused sign-ins. The HTTP layer turns it into a response, and the
// handlers stay testable without a socket.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "server/Api.h"

namespace server {

struct Reply {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();
    int retryAfterSeconds = 0;  ///< sent as Retry-After when above 0
    std::string internal;       ///< why a request failed inside, for the host's log only
    std::string text;           ///< the body as JSON text already; sent instead of `body` when set

    static Reply Ok(nlohmann::json body, int status = 200) { return Reply{status, std::move(body), 0, {}, {}}; }
    static Reply NoContent() { return Reply{204, nullptr, 0, {}, {}}; }
    static Reply Fail(api::Error error, std::string_view message) {
        return Reply{api::StatusOf(error), api::ErrorBody(error, message), 0, {}, {}};
    }
    /// 200 with a body made as text (stored documents spliced in without parsing).
    static Reply OkText(std::string text) { return Reply{200, nullptr, 0, {}, std::move(text)}; }
    /// 500 with a generic message; `reason` goes to the log line only.
    static Reply Internal(std::string reason) {
        Reply r = Fail(api::Error::Internal, "the services host could not complete the request");
        r.internal = std::move(reason);
        return r;
    }
};

}  // namespace server
