/*
 * Moves the save between the preference store and one host document per account. Requests run
 * asynchronously: their callbacks only record an outcome flag, and Update later acts on it, so the
 * store is erased or overwritten from the frame update and not from inside a callback. A save goes
 * through DataSave, a read back and then the erase in Update; a load goes through DataLoad, then
 * ApplyLoaded, which plans, copies aside, writes and deletes the host document in that order. One
 * pair of running marks keeps saves and loads from overlapping, and problem_ carries the reason of
 * the latest failure to the panel, the log and the dump.
 */
#include "online/CloudSystem.h"

#include "core/PlayerLanguage.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/content/ContentReader.h"
#include "online/Account.h"
#include "online/ChainTexts.h"
#include "online/CloudDocument.h"
#include "online/FireController.h"
#include "online/HostConnection.h"
#include "online/Services.h"
#include "persistence/CloudSaveState.h"
#include "persistence/Database.h"
#include "persistence/DevelopmentMode.h"
#include "persistence/Prefs.h"
#include "platform/StoreBackups.h"

namespace online {
namespace {

std::string CloudText(const char* korean, const char* english) {
    return core::PlayerLanguage::IsKorean() ? korean : english;
}

// The account the copy belongs to, when a request may be made for it: a signed-in account,
// or development mode's test account (whose requests the host is never asked).
const Account* CloudAccount() {
    const Account* account = Services::CurrentAccount();
    if (!account || account->userId.empty()) return nullptr;
    // An account that is not signed in passes only in development mode, which is why DataSave and
    // DataLoad test signedIn again before they contact the host.
    if (!account->signedIn && !persistence::DevelopmentMode::IsOn()) return nullptr;
    return account;
}

}  // namespace

void CloudSystem::Load(const engine::ContentReader& r) {
    r.GetLink("cloudPanel", cloudPanel);
    r.GetLink("message", message_);
    r.GetLink("detail", detail_);
    r.GetLink("button1", button1_);
    r.GetLink("button2", button2_);
    r.GetLink("button3", button3_);
}

void CloudSystem::Awake() {
    if (auto* b = button1_.Get())
        b->onClick.AddListener(*this, [this] {
            if (auto* panel = cloudPanel.Get()) panel->SetActive(false);
        });
    if (auto* b = button2_.Get())
        b->onClick.AddListener(*this, [this] {
            // The panel closes before the new attempt, whose outcome opens it again through
            // ShowMessage.
            if (auto* panel = cloudPanel.Get()) panel->SetActive(false);
            DataLoad();
        });
    if (auto* b = button3_.Get()) b->onClick.AddListener(*this, [this] { Exit(); });
}

std::string CloudSystem::CloudPath() {
    // Without an account this is just "cloud/", which names no document; callers check
    // CloudAccount first.
    const Account* account = Services::CurrentAccount();
    return "cloud/" + (account ? account->userId : std::string());
}

void CloudSystem::CloudDataCheck() {
    HostConnection* connection = Services::Connection();
    const Account* account = CloudAccount();
    if (!connection || !account) return;
    // Copied because the answer arrives later: what it finds is recorded for the account that was
    // asked about, even if another is current by then.
    const std::string uid = account->userId;
    connection->Read("cloud/" + uid, [self = engine::Ref<CloudSystem>(this),
                                      uid](const server::ClientResult<platform::DocumentSnapshot>& r) {
        CloudSystem* me = self.Get();
        if (!me) return;
        // Not being signed in counts as an answer, not as trouble: it falls through, sets
        // cloudCheck and leaves cloudData as it was, so the chain can go on without a copy.
        if (!r.ok() && r.error != HostConnection::kNotSignedIn) {
            // Without the answer the chain cannot tell whether local data is the newest.
            if (FireController* controller = FireController::Instance())
                controller->ServiceProblem(
                    ChainTexts::Trouble(r.status, r.error, r.message,
                                        Services::Connection() && Services::Connection()->embedded()),
                    [me] { me->CloudDataCheck(); });
            return;
        }
        if (r.ok() && r.value.exists) me->cloudData = uid;
        me->cloudCheck = true;
    });
}

// `flag` is one of this object's outcome flags, which Update turns into a message. Both running
// marks drop at once, so a new attempt may start before the message has been shown.
void CloudSystem::Fail(bool& flag, std::string why) {
    problem_ = std::move(why);
    if (!problem_.empty()) engine::Log::Info("cloud: " + problem_);
    flag = true;
    saving_ = loading_ = false;
}

void CloudSystem::DataSave() {
    // One transfer at a time, since saves and loads share problem_ and the running marks, and a
    // second save would replace sent_ while the first is still being compared with it.
    if (saving_ || loading_) return;
    platform::DocumentDatabase* documents = Services::Documents();
    platform::PreferenceStore* store = persistence::Prefs::Store();
    const Account* account = CloudAccount();
    problem_.clear();
    if (!documents || !store || !account || !account->signedIn) {
        // Nothing to send to: no host, no save, or development mode's test account.
        Fail(saveCanceled, "no signed-in account to save to");
        return;
    }
    saving_ = true;
    // Kept as a member so that the read back is compared with the very document sent, not with a
    // store that may have changed since.
    sent_ = CloudDocument::Build(*store);
    // Worked out once and captured, so the write and the read back address the same document even
    // if the account changes between them.
    const std::string path = CloudPath();
    documents->Set(path, sent_, [self = engine::Ref<CloudSystem>(this), path](const platform::DocumentResult& r) {
        CloudSystem* me = self.Get();
        if (!me) return;
        if (!r.ok) return me->Fail(me->saveFaulted, "the copy was not stored: " + r.error);
        // The local save is erased only once the host gives back exactly what was sent.
        platform::DocumentDatabase* docs = Services::Documents();
        // Fetched again because the pointer DataSave held may no longer be valid when the answer
        // comes.
        if (!docs) return me->Fail(me->saveFaulted, "the services went away");
        docs->Get(path, [self](const platform::DocumentSnapshot& snap) {
            CloudSystem* me = self.Get();
            if (!me) return;
            if (!snap.ok) return me->Fail(me->saveFaulted, "the copy could not be read back: " + snap.error);
            if (!snap.exists || !CloudDocument::SameContent(me->sent_, snap.fields))
                return me->Fail(me->saveFaulted, "the copy read back differs from what was sent");
            me->saving_ = false;
            // Nothing is erased here; Update does that when it handles the flag.
            me->saveCompleted = true;
        });
    });
}

void CloudSystem::DataLoad() {
    if (saving_ || loading_) return;
    platform::DocumentDatabase* documents = Services::Documents();
    const Account* account = CloudAccount();
    if (!documents || !account) return;
    problem_.clear();
    // Reached only with development mode's account, since CloudAccount already returned null for
    // others not signed in. With no account at all the load ends above without a flag or a
    // message.
    if (!account->signedIn) {
        Fail(loadCanceled, "no signed-in account to load from");
        return;
    }
    loading_ = true;
    documents->Get(CloudPath(), [self = engine::Ref<CloudSystem>(this)](const platform::DocumentSnapshot& snap) {
        CloudSystem* me = self.Get();
        if (!me) return;
        if (!snap.ok) return me->Fail(me->loadFaulted, "the copy could not be read: " + snap.error);
        if (!snap.exists) return me->Fail(me->loadFaulted, "no cloud copy waits for this account any more");
        // loading_ stays true on this path until ApplyLoaded is done, so no save can start from a
        // store about to be overwritten.
        me->cloudDatas = snap.fields;
        me->loadCompleted = true;
    });
}

void CloudSystem::DataDelete() {
    platform::DocumentDatabase* documents = Services::Documents();
    if (!documents || !CloudAccount()) return;
    documents->Delete(CloudPath(), [](const platform::DocumentResult& r) {
        // The copy is in the store already; a copy left on the host is applied again at the
        // next start, which gives the same data.
        if (!r.ok) engine::Log::Warning("cloud: the applied copy could not be deleted: " + r.error);
    });
}

void CloudSystem::CloudPanelButtonReset() {
    for (auto* link : {&button1_, &button2_, &button3_})
        if (auto* b = link->Get()) b->gameObject().SetActive(false);
}

void CloudSystem::Exit() { engine::Application::Quit(); }

// The buttons are all hidden before one is shown, so none is left over from an earlier message.
// Any number other than 1 or 2 shows button 3, and an empty `detail` clears the line of the
// previous message.
void CloudSystem::ShowMessage(const std::string& message, int button, const std::string& detail) {
    if (auto* panel = cloudPanel.Get()) panel->SetActive(true);
    if (auto* text = message_.Get()) text->text = message;
    if (auto* text = detail_.Get()) text->text = detail;
    CloudPanelButtonReset();
    engine::Link<engine::ui::Button>* shown = button == 1 ? &button1_ : button == 2 ? &button2_ : &button3_;
    if (auto* b = shown->Get()) b->gameObject().SetActive(true);
}

void CloudSystem::Update() {
    const bool ko = core::PlayerLanguage::IsKorean();
    const auto detail = [&](const char* korean, const char* english) {
        return problem_.empty() ? std::string() : std::string(ko ? korean : english);
    };
    // One outcome is handled per frame, and its flag is cleared first so that it is shown once. If
    // saveFaulted and loadCompleted are both set, the failure is shown in this frame and the load
    // is applied in the next.
    if (saveCanceled) {
        saveCanceled = false;
        ShowMessage(CloudText("클라우드 저장취소", "Cloud Save Cancel"), 1,
                    detail("로그인된 계정이 없습니다.", "No account is signed in."));
    } else if (saveFaulted) {
        saveFaulted = false;
        ShowMessage(CloudText("클라우드 저장실패", "Cloud Save Failure"), 1,
                    detail("이 컴퓨터의 데이터는 그대로 있습니다. 다시 눌러 주세요.",
                           "Your data stays on this computer. Press the button again to retry."));
    } else if (saveCompleted) {
        saveCompleted = false;
        ShowMessage(CloudText("클라우드 저장성공\n다른기기에서 게임을 실행해주세요",
                              "Cloud Save Success\nPlease run the game on another device"),
                    3);
        // The copy on the host is proven whole: the data now lives there alone.
        if (platform::PreferenceStore* store = persistence::Prefs::Store()) {
            // DeleteAll alone is only pending; the Save after it commits the erase.
            store->DeleteAll();
            store->Save();
        }
        // Without this the running game could write its data back into the emptied store, leaving
        // the save in two places. The hold on game time is not released here, as the only button
        // shown ends the game.
        persistence::CloudSaveState::Current().dontSave = true;
        engine::Engine::Current().timeStops().Hold("cloudSave");
    } else if (loadCanceled) {
        loadCanceled = false;
        ShowMessage(CloudText("클라우드 로드취소", "Cloud Load Cancel"), 2);
    } else if (loadFaulted) {
        loadFaulted = false;
        ShowMessage(CloudText("클라우드 로드실패", "Cloud Load Failure"), 2,
                    detail("클라우드 사본은 서버에 그대로 있습니다.", "The cloud copy stays on the server."));
    } else if (loadCompleted) {
        loadCompleted = false;
        ApplyLoaded();
    }
}

void CloudSystem::ApplyLoaded() {
    const bool ko = core::PlayerLanguage::IsKorean();
    platform::PreferenceStore* store = persistence::Prefs::Store();
    // Each refusal ends the load but leaves cloudData set and the host document in place, so the
    // copy can still be loaded later.
    const auto refuse = [&](std::string why, const std::string& detail) {
        problem_ = std::move(why);
        engine::Log::Warning("cloud: " + problem_);
        loading_ = false;
        ShowMessage(CloudText("클라우드 로드실패", "Cloud Load Failure"), 1, detail);
    };
    if (!store) return refuse("no save is open", "");
    const CloudDocument::Plan plan = CloudDocument::Apply(cloudDatas, *store);
    if (!plan.ok())
        return refuse("the copy cannot be applied: " + plan.problem,
                      ko ? "클라우드 사본의 값을 읽을 수 없어 아무것도 바꾸지 않았습니다 (" + plan.problem +
                               "). 사본은 서버에 그대로 있습니다."
                         : "A value of the cloud copy cannot be read (" + plan.problem +
                               "), so nothing was changed. The copy stays on the server.");
    // What waits to be written belongs in the copy kept aside, so it is committed first.
    store->Save();
    const std::string unwritable =
        ko ? "이 컴퓨터의 저장 파일에 쓸 수 없어 아무것도 바꾸지 않았습니다. 사본은 서버에 그대로 있습니다."
           : "The save on this computer cannot be written, so nothing was changed. The copy stays on the server.";
    if (store->saveFailure()) return refuse("the save cannot be written: " + store->saveFailure()->message, unwritable);
    // Must come after the Save above and before WriteInto: earlier it would miss pending writes,
    // later it would hold the loaded values in place of the old ones.
    if (auto error = store->CopyTo(CopyBeforeLoad()))
        return refuse("no copy of the save could be kept: " + *error, unwritable);
    {
        // The inner block ends the group, so the whole change is closed before saveFailure is read
        // below.
        platform::PreferenceStore::AtomicGroup group(*store);
        CloudDocument::WriteInto(plan, *store);
        store->Save();
    }
    if (store->saveFailure())
        return refuse("the loaded copy was not written: " + store->saveFailure()->message, unwritable);
    // Only now, with the copy committed here, may the host forget it.
    DataDelete();
    loading_ = false;
    cloudData.clear();
    ShowMessage(CloudText("클라우드 로드성공", "Cloud Load Success"), 1);
    // Comes last, so the database is asked to load only once the new values are committed.
    if (persistence::Database* db = persistence::Database::Instance()) db->DataLoad();
}

std::filesystem::path CloudSystem::CopyBeforeLoad() {
    return platform::StoreBackups::BeforeCloudLoadPath(Services::DataDir());
}

bool CloudSystem::HasCopyBeforeLoad() {
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as no copy instead of throwing.
    return !Services::DataDir().empty() && std::filesystem::is_regular_file(CopyBeforeLoad(), ec);
}

bool CloudSystem::RestoreCopyBeforeLoad(std::string* problem) {
    platform::PreferenceStore* store = persistence::Prefs::Store();
    const std::filesystem::path path = CopyBeforeLoad();
    auto copy = store && HasCopyBeforeLoad() ? platform::PreferenceStore::OpenCopy(Services::DataDir(), path) : nullptr;
    if (!copy) {
        if (problem) *problem = "the copy from before the cloud load does not open";
        return false;
    }
    // Read out in full before the store is emptied, so the loop below no longer depends on the
    // copy.
    const auto entries = copy->Dump();
    {
        platform::PreferenceStore::AtomicGroup group(*store);
        // Emptied first, so keys that only the loaded save has do not survive beside the restored
        // ones. The group joins the erase and the rewrite into one change.
        store->DeleteAll();
        for (const auto& [key, value] : entries) {
            // Values go back under the type they were stored with; what is neither an int nor a
            // float is taken as text.
            if (const auto* i = std::get_if<std::int32_t>(&value)) store->SetInt(key, *i);
            else if (const auto* f = std::get_if<float>(&value)) store->SetFloat(key, *f);
            else store->SetString(key, std::get<std::string>(value));
        }
        store->Save();
    }
    if (store->saveFailure()) {
        if (problem) *problem = "the save cannot be written: " + store->saveFailure()->message;
        return false;
    }
    std::error_code ec;
    // Removed only after the restore is committed. A failed removal is ignored: the copy then
    // stays on offer and holds the same data.
    std::filesystem::remove(path, ec);
    // The running game still holds the loaded character; nothing of it may be written back.
    persistence::CloudSaveState::Current().dontSave = true;
    engine::Application::Quit();
    return true;
}

nlohmann::json CloudSystem::DumpOf(const CloudSystem& c) {
    const engine::GameObject* panel = c.cloudPanel.Get();
    const engine::ui::Text* message = c.message_.Get();
    const engine::ui::Text* detail = c.detail_.Get();
    // 0 means that no button is active. If several were, the highest would be reported: 1 and 3
    // active give 3.
    int button = 0;
    const engine::Link<engine::ui::Button>* buttons[] = {&c.button1_, &c.button2_, &c.button3_};
    for (int i = 0; i < 3; ++i)
        if (const auto* b = buttons[i]->Get(); b && b->gameObject().activeSelf()) button = i + 1;
    return nlohmann::json{{"cloudCheck", c.cloudCheck},
                          {"cloudData", c.cloudData},
                          {"dontSave", engine::Engine::HasCurrent() && persistence::CloudSaveState::SavesOff()},
                          {"panel", panel && panel->activeInHierarchy()},
                          {"message", message ? message->text : std::string()},
                          {"detail", detail ? detail->text : std::string()},
                          {"button", button},
                          {"saving", c.saving_},
                          {"loading", c.loading_},
                          {"problem", c.problem_},
                          {"copyBeforeLoad", HasCopyBeforeLoad()}};
}

}  // namespace online
