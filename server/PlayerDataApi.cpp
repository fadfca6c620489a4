/*
 * Checks what a game sends about a player and passes it to Storage. Each handler pulls its fields
 * out of the JSON body, replies with a failure when one breaks a limit, and only then calls
 * Storage, so rejected input never reaches the database. Stored rows carry the time of the host's
 * clock, not one from the request. A storage failure becomes an internal error and success an
 * empty reply.
 */
#include "server/PlayerDataApi.h"

#include <algorithm>

#include "server/DocumentValues.h"
#include "server/Storage.h"

namespace server {
namespace {

using api::Error;

// Spaces, control bytes and bytes above 0x7e all fail, whether char is signed or not. With max
// 512, a text of 512 bytes passes and one of 513 fails.
bool Printable(std::string_view text, std::size_t max) {
    if (text.empty() || text.size() > max) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

bool EventName(std::string_view name) {
    if (name.empty() || name.size() > PlayerDataApi::kMaxEventName) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

// A body that is no object, a missing key and a value that is no string all give empty text, which
// the name and token checks then refuse.
std::string Text(const nlohmann::json& body, const char* key) {
    const auto it = body.is_object() ? body.find(key) : body.end();
    return body.is_object() && it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

PlayerDataApi::PlayerDataApi(Storage& storage, Clock clock) : storage_(storage), clock_(std::move(clock)) {}

Reply PlayerDataApi::AddEvent(std::string_view uid, const nlohmann::json& body) {
    const std::string name = Text(body, "name");
    if (!EventName(name)) return Reply::Fail(Error::BadRequest, "an event name has 1 to 64 of a-z 0-9 _");
    nlohmann::json params = nlohmann::json::object();
    // The body is known to be an object here, since otherwise the name would have been empty and
    // refused above. Without params the event stores {}.
    if (const auto it = body.find("params"); it != body.end()) params = *it;
    if (const std::string problem = DocumentValues::Problem(params); !problem.empty()) {
        return Reply::Fail(Error::BadDocument, "params: " + problem);
    }
    // The limit counts the compact text, not the request's spacing: {"level": 3} counts as the 11
    // bytes of {"level":3}.
    if (params.dump().size() > kMaxParamsBytes) return Reply::Fail(Error::TooLarge, "params hold at most 4 KiB");
    const StorageStatus stored = storage_.AddEvent(uid, name, params, clock_());
    if (!stored.ok()) return Reply::Internal(stored.error);
    return Reply::NoContent();
}

Reply PlayerDataApi::RegisterPush(std::string_view uid, const nlohmann::json& body) {
    const std::string token = Text(body, "token");
    const std::string platform = Text(body, "platform");
    if (!Printable(token, kMaxPushToken) || !Printable(platform, kMaxPlatform)) {
        return Reply::Fail(Error::BadRequest, "token (1 to 512) and platform (1 to 32) are printable texts");
    }
    const StorageStatus stored = storage_.SetPushToken(uid, token, platform, clock_());
    if (!stored.ok()) return Reply::Internal(stored.error);
    return Reply::NoContent();
}

Reply PlayerDataApi::UnregisterPush(std::string_view uid, const nlohmann::json& body) {
    const std::string token = Text(body, "token");
    // An empty token skips the check because it stands for every token of the account; storage
    // makes that choice.
    if (!token.empty() && !Printable(token, kMaxPushToken)) return Reply::Fail(Error::BadRequest, "bad token");
    const StorageStatus deleted = storage_.DeletePushTokens(uid, token);
    if (!deleted.ok()) return Reply::Internal(deleted.error);
    return Reply::NoContent();
}

}  // namespace server
