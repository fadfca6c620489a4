/*
 * Keeps unsent events and document writes in one ordered list and mirrors it to a private JSON
 * file, grouped by host. The constructor loads this host's entries and keeps the other hosts'
 * lists as raw JSON; each later change trims the list and rewrites the whole file. Sending goes
 * through TakeFor, which empties the list of one account's entries but leaves the file alone, and
 * then PutBack with whatever was not sent. Problems are stored as text until TakeProblem collects
 * them.
 */
#include "online/Outbox.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>

#include "platform/PrivateFile.h"
#include "platform/StoreBackups.h"

namespace online {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxOutboxBytes = 4 * 1024 * 1024;

// A missing or non-text field becomes "", so the loader's check of event, path and uid also
// catches damaged entries.
std::string TextOf(const json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool MayGoWith(const Outbox::Entry& e, const std::string& uid) { return e.uid == uid || e.uid.empty(); }

}  // namespace

Outbox::Outbox(std::filesystem::path dataDir, std::string host) : host_(std::move(host)) {
    // Without a folder file_ stays empty, which Save takes as the sign to write nothing.
    if (dataDir.empty()) return;
    file_ = dataDir / kFileName;
    const platform::PrivateFile::ReadResult read = platform::PrivateFile::Read(file_, kMaxOutboxBytes);
    if (!read.error.empty()) {
        problem_ = "services: what waited to be sent cannot be read: " + read.error;
        return;
    }
    if (!read.exists) return;
    const json doc = json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
    const auto hosts = doc.is_object() ? doc.find("hosts") : doc.end();
    if (!doc.is_object() || hosts == doc.end() || !hosts->is_object()) {
        std::filesystem::path aside;
        // Moved out of the way because the next Save would overwrite the unreadable file.
        const auto error = platform::StoreBackups::SetAside(file_, &aside);
        problem_ = "services: " + file_.string() + " does not read" +
                   (error ? " and cannot be set aside: " + *error : "; it was kept as " + aside.string());
        return;
    }
    for (const auto& [name, list] : hosts->items()) {
        if (name != host_) {
            // Save rewrites the file as a whole, so lists of other hosts must be carried along or
            // they would be lost.
            otherHosts_[name] = list;
            continue;
        }
        if (!list.is_array()) continue;
        for (const json& item : list) {
            if (!item.is_object()) continue;
            Entry e{TextOf(item, "uid"), TextOf(item, "event"), TextOf(item, "path"),
                    item.contains("body") ? item["body"] : json::object()};
            // Exactly one of an event and a write; a write always names its account.
            if (e.event.empty() == e.path.empty() || (!e.path.empty() && e.uid.empty())) continue;
            entries_.push_back(std::move(e));
        }
    }
    Trim();
}

std::string Outbox::TakeProblem() { return std::exchange(problem_, {}); }

void Outbox::HoldEvent(std::string uid, std::string name, json params) {
    entries_.push_back(Entry{std::move(uid), std::move(name), {}, std::move(params)});
    Trim();
    Save();
}

void Outbox::HoldWrite(std::string uid, std::string path, json fields) {
    // The new write joins at the end and does not take the old one's position. Events have an
    // empty path, so a real path never matches them.
    std::erase_if(entries_, [&](const Entry& e) { return e.path == path; });
    entries_.push_back(Entry{std::move(uid), {}, std::move(path), std::move(fields)});
    Trim();
    Save();
}

void Outbox::Forget(const std::string& path) {
    // Saves only when something was dropped, which spares a file write when nothing was held for
    // the path.
    if (std::erase_if(entries_, [&](const Entry& e) { return e.path == path; }) > 0) Save();
}

bool Outbox::HasFor(const std::string& uid) const {
    // With no account open, MayGoWith would still accept entries of no account, so an empty uid is
    // turned away first.
    return !uid.empty() &&
           std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return MayGoWith(e, uid); });
}

std::vector<Outbox::Entry> Outbox::TakeFor(const std::string& uid) {
    std::vector<Entry> taken, kept;
    // A single pass keeps the order within both lists.
    for (Entry& e : entries_) (MayGoWith(e, uid) ? taken : kept).push_back(std::move(e));
    entries_ = std::move(kept);
    // Events made before any sign-in belong to the account they are sent under.
    for (Entry& e : taken) e.uid = uid;
    // The file keeps them until they are sent or put back: a run that ends meanwhile has them.
    return taken;
}

// Call this after TakeFor even when everything was sent: with an empty list its Save still
// rewrites the file without the sent entries.
void Outbox::PutBack(std::vector<Entry> entries) {
    // They are older than anything held meanwhile, so they go to the front, where Trim also drops
    // first.
    entries_.insert(entries_.begin(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    Trim();
    Save();
}

void Outbox::Trim() {
    // With 503 entries the first three are erased. The size test also keeps end() - kMaxEntries
    // from pointing before the beginning.
    if (entries_.size() > kMaxEntries) entries_.erase(entries_.begin(), entries_.end() - kMaxEntries);
}

void Outbox::Save() {
    if (file_.empty()) return;
    json list = json::array();
    for (const Entry& e : entries_) {
        json item{{"uid", e.uid}, {"body", e.body}};
        // Only one of the two keys is written, matching the loader's rule that an entry is either
        // an event or a write.
        item[e.event.empty() ? "path" : "event"] = e.event.empty() ? e.path : e.event;
        list.push_back(std::move(item));
    }
    json hosts = otherHosts_;
    // An empty list leaves this host out altogether, so the file is removed once no host has
    // anything waiting.
    if (!list.empty()) hosts[host_] = std::move(list);
    if (hosts.empty()) {
        if (!platform::PrivateFile::Remove(file_)) problem_ = "services: " + file_.string() + " cannot be removed";
        return;
    }
    const std::string text = json{{"version", 1}, {"hosts", std::move(hosts)}}.dump();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (const auto error = platform::PrivateFile::Write(file_, std::span(bytes, text.size())))
        problem_ = "services: what waits to be sent cannot be kept: " + *error;
}

}  // namespace online
