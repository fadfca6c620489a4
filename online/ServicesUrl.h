#pragma once
// Where the services host of a run is: the address given with --services, checked before the
// game starts, or the host the game embeds. A remote address is "http://HOST:PORT" or
// "https://HOST[:PORT]" and nothing else (no user name, password, path or query), so what
// the player typed can only ever name a host.
#include <optional>
#include <string>
#include <string_view>

namespace online {

class ServicesUrl {
public:
    /// The name remembered sign-ins of the embedded host are kept under.
    static constexpr const char* kEmbedded = "embedded";

    /// The embedded host (its address is known once it listens).
    static ServicesUrl Embedded() { return {}; }
    /// A remote host's address, or nothing with `error` saying what is wrong.
    static std::optional<ServicesUrl> Parse(std::string_view text, std::string& error);

    bool embedded() const { return base_.empty(); }
    /// "http://HOST:PORT" of a remote host ("" for the embedded one).
    const std::string& base() const { return base_; }
    /// The name sign-ins for this host are remembered under: the address, or kEmbedded.
    std::string key() const { return embedded() ? kEmbedded : base_; }

private:
    std::string base_;
};

}  // namespace online
