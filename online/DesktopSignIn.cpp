/*
 * Turns a remembered record, a generated account or a typed name and password into a resumed
 * session or a one-time code, and reports the outcome through the events. Begin tries the
 * remembered session and otherwise goes to Fallback; the panel's calls enter further down, and
 * every path that signs in with a password meets in Code. name_ and password_ carry the current
 * attempt from one request to its reply. Once the code has led to an open session, Remember stores
 * that session and wipes password_.
 */
#include "online/DesktopSignIn.h"

#include <sodium.h>

#include "online/ChainTexts.h"
#include "online/HostConnection.h"
#include "persistence/Prefs.h"

namespace online {
namespace {

namespace api = server::api;
using server::ClientResult;

// The encoded length counts the terminating zero: 32 random bytes need a buffer of 44 and give 43
// characters once the zero is cut off.
std::string RandomText(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    std::string text(sodium_base64_ENCODED_LEN(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(text.data(), text.size(), raw.data(), raw.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    text.resize(text.size() - 1);  // the terminating zero
    // The raw bytes are the same secret as the returned text, so they are wiped before the vector
    // gives its memory back.
    sodium_memzero(raw.data(), raw.size());
    return text;
}

// Two digits for each byte, plus room for the zero that sodium_bin2hex writes: 4 bytes take a
// buffer of 9 and return 8 digits.
std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    std::string text(2 * bytes + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), raw.data(), raw.size());
    text.pop_back();
    return text;
}

// clear() alone would only set the length to zero and leave the characters in the buffer, so they
// are overwritten first.
void WipeSecret(std::string& text) {
    if (!text.empty()) sodium_memzero(text.data(), text.size());
    text.clear();
}

}  // namespace

DesktopSignIn::DesktopSignIn(HostConnection& connection, std::filesystem::path dataDir,
                             platform::PreferenceStore* store, Events events)
    : connection_(connection), dataDir_(std::move(dataDir)), store_(store), events_(std::move(events)) {
    // A load error waits in problem_ until TakeProblem is called. Without a store nothing is
    // loaded, and file_ serves as a record in memory for this run.
    if (store_) file_ = SessionFile::Load(dataDir_, *store_, &problem_);
}

// The callback holds only a weak reference to life_, which dies with this object. A reply that
// arrives later finds it expired and never touches the captured `this`, so every request below
// wraps its callback in this.
template <class Fn>
auto DesktopSignIn::Guarded(Fn fn) {
    return [life = std::weak_ptr<int>(life_), fn = std::move(fn)](const auto& result) mutable {
        if (!life.expired()) fn(result);
    };
}

std::string DesktopSignIn::HostKey() const { return connection_.url().key(); }

// The swap leaves problem_ empty, so the same problem is not handed out twice.
std::string DesktopSignIn::TakeProblem() {
    std::string problem;
    problem.swap(problem_);
    return problem;
}

// A failed write does not stop the sign-in: the record stays in file_ for this run and the reason
// goes to problem_.
void DesktopSignIn::Save() {
    if (!store_) return;
    if (const auto error = file_.Save(dataDir_, *store_)) problem_ = "the sign-in cannot be remembered: " + *error;
}

void DesktopSignIn::Begin() {
    const RememberedSignIn* remembered = file_.Find(HostKey());
    if (!remembered || remembered->session.empty()) {
        Fallback(remembered);
        return;
    }
    // Set before the reply, so that name() already answers and Remember can file the session under
    // this name.
    name_ = remembered->name;
    connection_.ResumeSession(
        remembered->session, Guarded([this](const ClientResult<api::Session>& r) {
            if (r.ok()) {
                Remember(r.value);
                events_.resumed(r.value);
                return;
            }
            // Only a 401 drops the stored session. After any other failure, such as a host that
            // does not answer, it is kept and a later Begin can try it again.
            if (r.status == 401) {
                // Ended (expired, signed out elsewhere, a new password): sign in anew.
                ForgetSession();
                // Looked up again because ForgetSession has just changed the file, so a pointer
                // from before it must not be relied on.
                Fallback(file_.Find(HostKey()));
                return;
            }
            events_.failed(ChainTexts::Trouble(r.status, r.error, r.message, connection_.embedded()));
        }));
}

// On the embedded host, unless the player signed out, a record with a password signs in silently;
// no record means recovering the account named by the save's uid, or creating one if the save has
// none. What is left asks the player: another host, a signed-out record, or a record without a
// password.
void DesktopSignIn::Fallback(const RememberedSignIn* remembered) {
    if (connection_.embedded() && !(remembered && remembered->signedOut)) {
        if (remembered && !remembered->password.empty()) {
            MachineSignIn(remembered->name, remembered->password);
            return;
        }
        // A save that already belongs to an account of this host, whose sign-in can no
        // longer be read (a key file put back from elsewhere): take that account back.
        const std::string owner = persistence::Prefs::GetString("uid");
        if (remembered == nullptr && !owner.empty()) {
            RecoverMachineAccount(owner);
            return;
        }
        if (remembered == nullptr) {
            CreateMachineAccount();
            return;
        }
    }
    // Reached with a password on the embedded host only after a sign-out, when the machine's
    // account is offered instead of used unasked.
    const bool offer = connection_.embedded() && remembered && !remembered->password.empty();
    // After a refused try the name typed stays, so only the password is typed again.
    events_.ask(offer, !name_.empty() ? name_ : remembered ? remembered->name : std::string());
}

void DesktopSignIn::MachineSignIn(const std::string& name, const std::string& password) {
    machine_ = true;
    Code(name, password);
}

void DesktopSignIn::CreateMachineAccount() {
    machine_ = true;
    // Gives a name such as "player-1a2b3c4d", used both as account name and as display name.
    name_ = "player-" + RandomHex(4);
    password_ = RandomText(32);
    // Remembered before the host has it, so an account made is never an account lost.
    file_.Remember(HostKey(), RememberedSignIn{name_, {}, name_, {}, 0, password_, false});
    Save();
    connection_.CreateAccount(name_, password_, name_, Guarded([this](const ClientResult<api::AccountCreated>& r) {
                                  // A name already taken is this account when an earlier reply was lost on the way.
                                  if (r.ok() || r.error == "name_taken") {
                                      // Creating an account yields no code, so a sign-in with the
                                      // same name and password follows. If the name turns out to
                                      // have another password, the failure is reported from Code.
                                      Code(name_, password_);
                                      return;
                                  }
                                  events_.failed(ChainTexts::SignInTrouble(r.status, r.error, r.retryAfterSeconds));
                              }));
}

// Here the host is asked first and the record is written afterwards, because the account's name is
// known only from the reply.
void DesktopSignIn::RecoverMachineAccount(const std::string& uid) {
    machine_ = true;
    password_ = RandomText(32);
    connection_.ResetEmbeddedPassword(
        uid, password_, Guarded([this](const std::string& name) {
            if (name.empty()) {
                // Not an account of this host after all: the save gets its own account, and the
                // chain says that the save belonged to another one.
                CreateMachineAccount();
                return;
            }
            name_ = name;
            file_.Remember(HostKey(), RememberedSignIn{name_, {}, name_, {}, 0, password_, false});
            Save();
            Code(name_, password_);
        }));
}

void DesktopSignIn::SignIn(const std::string& name, const std::string& password) {
    machine_ = false;
    Code(name, password);
}

void DesktopSignIn::CreateAccount(const std::string& name, const std::string& password) {
    machine_ = false;
    // Copied into the members because the callback needs both after the caller's strings may be
    // gone.
    name_ = name;
    password_ = password;
    connection_.CreateAccount(name, password, name, Guarded([this](const ClientResult<api::AccountCreated>& r) {
                                  if (!r.ok()) {
                                      WipeSecret(password_);
                                      events_.failed(ChainTexts::SignInTrouble(r.status, r.error, r.retryAfterSeconds));
                                      return;
                                  }
                                  Code(name_, password_);
                              }));
}

// The panel may call this when there is no machine account to use; the player is then asked again,
// without the offer and with no name filled in.
void DesktopSignIn::UseMachineAccount() {
    const RememberedSignIn* remembered = file_.Find(HostKey());
    if (!connection_.embedded() || !remembered || remembered->password.empty()) {
        events_.ask(false, {});
        return;
    }
    MachineSignIn(remembered->name, remembered->password);
}

// password_ outlives a successful Code until Remember wipes it, so a spent code can be replaced
// without typing again. With either part missing the whole sequence starts over.
void DesktopSignIn::NewCode() {
    if (!name_.empty() && !password_.empty()) {
        Code(name_, password_);
        return;
    }
    Begin();
}

void DesktopSignIn::Code(const std::string& name, const std::string& password) {
    // Some callers pass name_ and password_ themselves; comparing addresses avoids assigning a
    // string to itself.
    if (&name != &name_) name_ = name;
    if (&password != &password_) password_ = password;
    connection_.RequestCode(name_, password_, Guarded([this](const ClientResult<api::AuthCode>& r) {
                                if (r.ok()) {
                                    events_.code(r.value.code);
                                    return;
                                }
                                // A refused password is not kept; a machine account's own is in the sealed file.
                                WipeSecret(password_);
                                events_.failed(ChainTexts::SignInTrouble(r.status, r.error, r.retryAfterSeconds));
                            }));
}

void DesktopSignIn::Remember(const api::Session& session) {
    const RememberedSignIn* before = file_.Find(HostKey());
    RememberedSignIn s;
    // The name of the current attempt wins; the stored one fills in only when no attempt has set a
    // name.
    s.name = name_.empty() && before ? before->name : name_;
    s.uid = session.uid;
    s.displayName = session.displayName;
    s.session = session.token;
    s.expiresAtMs = session.expiresAtMs;
    // Only the machine's own account keeps its password: the player never typed it.
    if (connection_.embedded() && before && !before->password.empty() && before->name == s.name)
        s.password = before->password;
    // A password just used for the machine's account replaces the one carried over from the old
    // record. After a resumed session password_ is normally empty, so the carried one stays.
    if (machine_ && connection_.embedded() && !password_.empty()) s.password = password_;
    file_.Remember(HostKey(), std::move(s));
    Save();
    WipeSecret(password_);
}

void DesktopSignIn::ForgetSession() {
    file_.ForgetSession(HostKey());
    Save();
}

std::string DesktopSignIn::PushToken() {
    // Asked before pushToken(), which makes a missing token; afterwards the two cases could not be
    // told apart and a new token would go unsaved.
    const bool made = !file_.hasPushToken();
    std::string token = file_.pushToken();
    if (made) Save();
    return token;
}


}  // namespace online
