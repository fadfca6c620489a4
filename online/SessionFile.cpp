/*
 * Moves the remembered sign-ins between memory and a sealed JSON file. Load reads, opens and
 * parses the file into `hosts_` and `pushToken_`; the other methods work on that copy, so a change
 * lasts only once Save has written the file. To change one host, load, edit and save the same
 * object, which carries the other hosts along. Sealing and opening share one purpose text, and the
 * plain JSON text is wiped as soon as it has been parsed or sealed.
 */
#include "online/SessionFile.h"

#include <sodium.h>

#include <nlohmann/json.hpp>

#include "platform/PreferenceStore.h"
#include "platform/PrivateFile.h"
#include "platform/StoreBackups.h"

namespace online {
namespace {

using nlohmann::json;

constexpr const char* kPurpose = "sign-in/1";
constexpr std::size_t kMaxFileBytes = 64 * 1024;

/// Wipes a text that held secrets before its memory goes back.
void WipeText(std::string& text) {
    // An ordinary fill may be optimized away because the text is cleared right after;
    // sodium_memzero is made not to be.
    if (!text.empty()) sodium_memzero(text.data(), text.size());
    text.clear();
}

std::string RandomToken() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    // 32 random bytes become 43 characters and an ending zero; this variant uses no '+', '/' or
    // '=', so the token fits in a URL.
    char text[sodium_base64_ENCODED_LEN(sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(text, sizeof text, bytes, sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    return text;
}

// A missing field and one of the wrong type both read as "", so one odd value does not spoil the
// rest of the file.
std::string TextField(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

SessionFile SessionFile::Load(const std::filesystem::path& dataDir, platform::PreferenceStore& store,
                              std::string* problem) {
    SessionFile file;
    const std::filesystem::path path = dataDir / kFileName;
    const platform::PrivateFile::ReadResult read = platform::PrivateFile::Read(path, kMaxFileBytes);
    // Having no file is not a problem in itself: `problem` is written here only when the read also
    // reported an error.
    if (!read.exists) {
        if (problem && !read.error.empty()) *problem = read.error;
        return file;
    }
    std::optional<std::string> plain;
    if (read.error.empty()) plain = store.OpenAside(read.bytes, kPurpose);
    // Parsing without exceptions turns bad JSON into a discarded value, which is not an object, so
    // it ends in the same set-aside as a file that did not open.
    json doc = plain ? json::parse(*plain, nullptr, false) : json();
    if (plain) WipeText(*plain);
    if (!doc.is_object()) {
        std::filesystem::path aside;
        const auto error = platform::StoreBackups::SetAside(path, &aside);
        if (problem)
            *problem = "the remembered sign-in " + path.string() + " does not open with this save's key" +
                       (error ? " and cannot be set aside: " + *error : "; it was kept as " + aside.string());
        return file;
    }
    file.pushToken_ = TextField(doc, "pushToken");
    if (const auto hosts = doc.find("hosts"); hosts != doc.end() && hosts->is_object()) {
        for (const auto& [host, entry] : hosts->items()) {
            if (!entry.is_object()) continue;
            RememberedSignIn s;
            s.name = TextField(entry, "name");
            s.uid = TextField(entry, "uid");
            s.displayName = TextField(entry, "displayName");
            s.session = TextField(entry, "session");
            s.password = TextField(entry, "password");
            const auto out = entry.find("signedOut");
            s.signedOut = out != entry.end() && out->is_boolean() && out->get<bool>();
            if (const auto at = entry.find("expiresAt"); at != entry.end() && at->is_number_integer())
                s.expiresAtMs = at->get<std::int64_t>();
            // An entry without a name is dropped here, and the next Save then leaves it out of the
            // file.
            if (!s.name.empty()) file.hosts_[host] = std::move(s);
        }
    }
    // The parsed copy held every secret too.
    for (auto& [host, entry] : doc["hosts"].items()) {
        (void)host;
        if (!entry.is_object()) continue;
        for (const char* key : {"session", "password"})
            if (auto it = entry.find(key); it != entry.end() && it->is_string()) WipeText(it->get_ref<std::string&>());
    }
    return file;
}

std::optional<std::string> SessionFile::Save(const std::filesystem::path& dataDir,
                                             platform::PreferenceStore& store) const {
    json hosts = json::object();
    for (const auto& [host, s] : hosts_) {
        json entry{{"name", s.name}, {"uid", s.uid}, {"displayName", s.displayName}, {"expiresAt", s.expiresAtMs}};
        // Fields left out here load again as "" or false, so nothing is lost by skipping them.
        if (!s.session.empty()) entry["session"] = s.session;
        if (!s.password.empty()) entry["password"] = s.password;
        if (s.signedOut) entry["signedOut"] = true;
        hosts[host] = std::move(entry);
    }
    std::string plain = json{{"version", 1}, {"pushToken", pushToken_}, {"hosts", std::move(hosts)}}.dump();
    const std::vector<unsigned char> sealed = store.SealAside(plain, kPurpose);
    WipeText(plain);
    return platform::PrivateFile::Write(dataDir / kFileName, sealed);
}

// The result points into `hosts_`: it must not outlive this object, and a later Remember or
// SignOut for the same host changes what it shows.
const RememberedSignIn* SessionFile::Find(const std::string& host) const {
    const auto it = hosts_.find(host);
    return it == hosts_.end() ? nullptr : &it->second;
}

// Replaces the whole entry, so an earlier `signedOut` or password is gone unless `signIn` carries
// it.
void SessionFile::Remember(const std::string& host, RememberedSignIn signIn) { hosts_[host] = std::move(signIn); }

void SessionFile::ForgetSession(const std::string& host) {
    if (auto it = hosts_.find(host); it != hosts_.end()) {
        WipeText(it->second.session);
        it->second.expiresAtMs = 0;
    }
}

// The entry keeps its name, user id and password, and a host that is not remembered gets no entry.
void SessionFile::SignOut(const std::string& host) {
    if (auto it = hosts_.find(host); it != hosts_.end()) {
        ForgetSession(host);
        it->second.signedOut = true;
    }
}

// A new token is only in memory until the next Save; hasPushToken(), asked beforehand, tells
// whether this call will make one.
const std::string& SessionFile::pushToken() {
    if (pushToken_.empty()) pushToken_ = RandomToken();
    return pushToken_;
}

}  // namespace online
