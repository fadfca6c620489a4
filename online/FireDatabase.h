#pragma once
// The account checks of the start chain, one stage a frame as their flags come in:
//   a. sign-in done: "Checking version...", the account's name and id; a block marker in the
//      save stops here with `blockPanel`, otherwise the block document is read;
//   b. block document read: found, `blockPanel`; else the version document is read;
//   c. version judged: too old, `updatePanel`; else "Searching data" and the question
//      whether a cloud copy waits (CloudSystem);
//   d. answered: without a cloud copy the account-wide record is loaded and the save is
//      claimed for this account (or `uidPanel` says it belongs to another one); with one, the
//      copy is loaded. Either way `gameStart` opens the start control: "TOUCH TO START".
// A version document that is missing or holds something other than versions leaves the
// status as it is. A read that fails on the way shows the services panel, whose retry reads
// again. In development mode the account is "testMan"/"test" and the account-wide record is
// loaded as soon as this component is created.
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "server/ServicesClient.h"

namespace online {

class FireDatabase : public engine::ComponentOf<FireDatabase>, public core::Singleton<FireDatabase> {
public:
    /// The application's version once it passed the version check.
    std::string version;
    /// The user id once a block document was found for it.
    std::string banned;
    /// The title screen may start the game (read and cleared by the start control).
    bool gameStart = false;
    /// Completion flags of the two reads, consumed once per frame.
    bool bannedCheck = false, versionCheck = false;
    /// A blocked account; a version too old; local data of another account.
    engine::Link<> blockPanel, updatePanel, uidPanel;

    /// JSON: "enabled"; links "blockPanel", "updatePanel", "uidPanel", "updateDetail",
    /// "blockQuit", "updateButton", "updateQuit", "uidContinue", "uidQuit".
    void Load(const engine::ContentReader& reader) override;
    /// Listens to the panels; in development mode loads the account-wide record.
    void Awake() override;
    void Update() override;

    /// Fills `playerName` and `uid` of FirePlay (and the running account) from the signed-in
    /// user, or "testMan"/"test" in development mode.
    void GetAuthUser();

private:
    void BlockCheck();
    void VersionCheck();
    /// The claim of stage d: the save is this account's, or `uidPanel` tells it is not.
    void ClaimSave();
    /// A read that did not come back: the services panel, or a sign-in anew for a session
    /// the host no longer knows. True when `r` was such a failure.
    template <class T>
    bool Failed(const server::ClientResult<T>& r, void (FireDatabase::*retry)());

    engine::Link<engine::ui::Text> updateDetail_;
    engine::Link<engine::ui::Button> blockQuit_, updateButton_, updateQuit_, uidContinue_, uidQuit_;
};

}  // namespace online
