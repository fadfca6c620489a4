/*
 * Carries out operator commands directly on the storage and reports each result as an exit code
 * with text on the two streams. Commands check their arguments first, so a refusal leaves the
 * storage untouched, and they tell a bad request (kRefused) from a storage error (kFailed). Blocks
 * are documents whose path comes from one helper, which keeps listing, blocking and unblocking in
 * agreement. A password reset stores the new hash before it ends the sessions.
 */
#include "server/AdminCommands.h"

#include <ctime>
#include <ostream>

#include "server/AccountApi.h"
#include "server/PasswordHasher.h"
#include "server/Storage.h"

namespace server {
namespace {

// Drops the milliseconds: 1500 becomes 1970-01-01T00:00:01Z. gmtime_r fills the local tm instead
// of a buffer shared between threads.
std::string UtcText(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

std::string BlockPath(std::string_view uid) { return "banned/" + std::string(uid); }

}  // namespace

AdminCommands::AdminCommands(Storage& storage, Clock clock, std::ostream& out, std::ostream& err)
    : storage_(storage), clock_(std::move(clock)), out_(out), err_(err) {}

// Starting with '.' as the previous character makes the loop treat the start like the place after
// a dot, where a digit must follow. "1.10.0" passes and "1..2" fails at its second dot. The loop
// alone would accept "1.", hence the test of the last character beforehand.
bool AdminCommands::ValidVersion(std::string_view version) {
    if (version.empty() || version.size() > 64 || version.front() == '.' || version.back() == '.') return false;
    char previous = '.';
    for (const char c : version) {
        if (c == '.' && previous == '.') return false;
        if (c != '.' && (c < '0' || c > '9')) return false;
        previous = c;
    }
    return true;
}

// Writes the message itself and sets `code` only when it returns false, so a caller can return
// `code` at once.
bool AdminCommands::AccountExists(std::string_view uid, int& code) {
    const auto account = storage_.FindAccount(uid);
    if (account.ok()) return true;
    if (account.status.code == StorageCode::NotFound) {
        err_ << "no account has the user id " << uid << "\n";
        code = kRefused;
    } else {
        err_ << "storage failed: " << account.status.error << "\n";
        code = kFailed;
    }
    return false;
}

int AdminCommands::ListAccounts() {
    const auto accounts = storage_.ListAccounts();
    if (!accounts.ok()) {
        err_ << "storage failed: " << accounts.status.error << "\n";
        return kFailed;
    }
    for (const AccountRow& a : accounts.value) {
        // One extra read per account: the block is a separate document, not part of the account
        // row.
        const auto block = storage_.GetDocument(BlockPath(a.uid));
        out_ << a.uid << '\t' << a.name << '\t' << a.displayName << '\t' << UtcText(a.createdMs) << '\t'
             << (block.exists ? "blocked" : "-") << '\n';
    }
    return kDone;
}

int AdminCommands::Block(std::string_view uid, std::string_view reason) {
    int code = kDone;
    // Checked before writing, so a mistyped user id does not leave a block document that belongs
    // to nobody.
    if (!AccountExists(uid, code)) return code;
    nlohmann::json fields{{"uid", uid}, {"date", platform::DocumentDatabase::ServerTimestamp()}};
    if (!reason.empty()) fields["reason"] = reason;
    const auto written = storage_.SetDocument(BlockPath(uid), fields, clock_());
    if (!written.ok) {
        err_ << "storage failed: " << written.error << "\n";
        return kFailed;
    }
    out_ << "blocked " << uid << "\n";
    return kDone;
}

// Works from the path alone and does not look up the account, unlike Block.
int AdminCommands::Unblock(std::string_view uid) {
    const auto deleted = storage_.DeleteDocument(BlockPath(uid));
    if (!deleted.ok) {
        err_ << "storage failed: " << deleted.error << "\n";
        return kFailed;
    }
    out_ << "unblocked " << uid << "\n";
    return kDone;
}

int AdminCommands::SetMinimumVersion(const std::vector<std::string>& versions) {
    if (versions.empty()) {
        err_ << "name at least one version\n";
        return kRefused;
    }
    // The fields are collected first and written once after the loop, so one bad version refuses
    // the whole list and leaves the stored document as it was. For "1.2" and "1.10.0" the result
    // is version = "1.2" and version_2 = "1.10.0".
    nlohmann::json fields = nlohmann::json::object();
    for (std::size_t i = 0; i < versions.size(); ++i) {
        if (!ValidVersion(versions[i])) {
            err_ << "not a version (numbers joined by '.'): " << versions[i] << "\n";
            return kRefused;
        }
        fields[i == 0 ? std::string("version") : "version_" + std::to_string(i + 1)] = versions[i];
    }
    const auto written = storage_.SetDocument("version/version", fields, clock_());
    if (!written.ok) {
        err_ << "storage failed: " << written.error << "\n";
        return kFailed;
    }
    out_ << "minimum version set\n";
    return kDone;
}

int AdminCommands::ResetPassword(std::string_view name, std::string_view password) {
    if (const std::string problem = AccountApi::PasswordProblem(password); !problem.empty()) {
        err_ << problem << "\n";
        return kRefused;
    }
    // The lookup uses the case-folded key, so the operator may type the name in any case.
    const auto account = storage_.FindAccountByName(AccountApi::NameKey(name));
    if (!account.ok()) {
        err_ << (account.status.code == StorageCode::NotFound ? "no account has that name" : account.status.error)
             << "\n";
        return account.status.code == StorageCode::NotFound ? kRefused : kFailed;
    }
    PasswordHasher hasher(1);
    const std::string hash = hasher.Hash(password);
    // An empty hash means that hashing failed; it is turned into a storage status so that it is
    // never stored as the password.
    const StorageStatus set = hash.empty() ? StorageStatus{StorageCode::Failed, "password hash failed"}
                                           : storage_.SetPasswordHash(account.value.uid, hash);
    // Sessions are ended only once the new hash is stored; otherwise the earlier failure is
    // carried on, and the single check below covers hashing, storing and ending. If only the
    // ending fails, the command returns kFailed although the new password already applies.
    const StorageStatus ended = set.ok() ? storage_.DeleteSessionsOf(account.value.uid) : set;
    if (!ended.ok()) {
        err_ << "storage failed: " << ended.error << "\n";
        return kFailed;
    }
    err_ << "password reset for " << account.value.uid << "; its sessions are ended\n";
    return kDone;
}

}  // namespace server
