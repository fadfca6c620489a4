#pragma once
// What a player's game reports about itself, stored per account: analytics events (the
// level-up event and any other named event with a small map of values) and push
// registrations (a device token and the platform it came from).
#include <string_view>

#include "server/Clock.h"
#include "server/Reply.h"

namespace server {

class Storage;

class PlayerDataApi {
public:
    /// Event names: 1 to 64 of a-z 0-9 _; parameters: a map of document values, at most 4 KiB.
    static constexpr std::size_t kMaxEventName = 64, kMaxParamsBytes = 4096;
    /// Push tokens: 1 to 512 printable bytes; platforms: 1 to 32.
    static constexpr std::size_t kMaxPushToken = 512, kMaxPlatform = 32;

    PlayerDataApi(Storage& storage, Clock clock);

    /// POST /v1/events {name, params?} -> 204.
    Reply AddEvent(std::string_view uid, const nlohmann::json& body);
    /// PUT /v1/push {token, platform} -> 204.
    Reply RegisterPush(std::string_view uid, const nlohmann::json& body);
    /// DELETE /v1/push {token?} -> 204 (without a token: every token of the account).
    Reply UnregisterPush(std::string_view uid, const nlohmann::json& body);

private:
    Storage& storage_;
    Clock clock_;
};

}  // namespace server
