#pragma once
// The rewarded advertisements the host serves: a small inventory of the game's own animated
// cards (its regions and bosses, each with a length in seconds), handed out in turn, one per
// request, to a signed-in player. Each request carries the advertising application and unit
// identifiers the game is set up with (test or production); every card served and every
// reward earned is recorded as an event of the player ("ad_impression", "ad_rewarded").
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/Clock.h"
#include "server/Reply.h"

namespace server {

class Storage;

/// One card of the inventory.
struct AdCard {
    std::string id;       ///< "region_3", "boss_7"
    std::string picture;  ///< the game's asset shown full screen
    std::string titleK, titleE;
    int seconds = 15;  ///< how long it plays before it can be closed
};

class AdApi {
public:
    /// Longest identifier (application or unit) a request may carry.
    static constexpr std::size_t kMaxIdentifier = 128;

    AdApi(Storage& storage, Clock clock);

    /// The inventory, in the order it is served.
    static const std::vector<AdCard>& Inventory();
    /// The next card for `uid`: {"id", "picture", "titleK", "titleE", "seconds"}; the
    /// impression is recorded with `app` and `unit`.
    Reply Serve(std::string_view uid, std::string_view app, std::string_view unit);
    /// Records that `uid` watched card {"id"} of {"app", "unit"} to its end.
    Reply Rewarded(std::string_view uid, const nlohmann::json& body);

private:
    Storage& storage_;
    Clock clock_;
    std::atomic<unsigned> next_{0};
};

}  // namespace server
