#pragma once
// The cloud copy: moves the player's whole save to another machine through one document of
// the services host (cloud/<uid>), built from the preference store (CloudDocument). The start
// chain asks whether a copy waits (`CloudDataCheck`) and loads it during the title
// (`DataLoad`); the menu bar's cloud button saves it (`DataSave`, through CloudSaveButton).
// Completions only set the outcome flags; once per frame the first set flag is handled and
// its message shown in `cloudPanel` (the message, a detail line, and one of three buttons:
// close, load again, end the game).
//
// Nothing is lost on the way. A save is read back from the host and compared with what was
// sent before the local store is erased; only then are saves switched off and game time
// stopped until the game ends. A load is planned whole before anything is written; the store
// is copied aside first (backups/prefs.before-cloud.db, which the options panel can put back),
// the document is applied and committed as one atomic change, and only after that is the
// document deleted. A document that cannot be applied leaves the store and the document as
// they were and says which field is at fault.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace online {

class CloudSystem : public engine::ComponentOf<CloudSystem>, public core::Singleton<CloudSystem> {
public:
    /// The result panel (message text, detail text, buttons 1 to 3).
    engine::Link<> cloudPanel;
    /// Set when the question has been answered; consumed by the start chain.
    bool cloudCheck = false;
    /// The account id once a cloud copy was found for it.
    std::string cloudData;
    /// Outcome flags of the last save or load, handled once per frame in this order.
    bool saveCanceled = false, saveFaulted = false, saveCompleted = false;
    bool loadCanceled = false, loadFaulted = false, loadCompleted = false;
    /// The loaded document's fields.
    nlohmann::json cloudDatas = nlohmann::json::object();

    /// JSON: links "cloudPanel", "message", "detail", "button1", "button2", "button3".
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;
    /// Handles the first set outcome flag.
    void Update() override;

    /// Asks whether the account has a cloud copy. Outside development mode it needs a
    /// signed-in account, otherwise it does nothing.
    void CloudDataCheck();
    /// Sends the save as the account's cloud copy, then reads it back.
    void DataSave();
    /// Reads the account's cloud copy to apply it.
    void DataLoad();
    /// Deletes the account's cloud copy (its outcome is only logged).
    void DataDelete();
    /// Hides the panel's three buttons.
    void CloudPanelButtonReset();
    /// Ends the game (button 3 after a save).
    void Exit();
    /// Shows `message` with button `button` (1 to 3) and `detail` below it.
    void ShowMessage(const std::string& message, int button, const std::string& detail = {});

    /// True from a load's request until its outcome has been handled (the title's start
    /// control waits for it, so the character is never read from a store half-way).
    bool LoadRunning() const { return loading_; }
    /// True while a save is on its way.
    bool SaveRunning() const { return saving_; }
    /// Why the last save or load did not go through (English, for the log and the dump).
    const std::string& problem() const { return problem_; }

    /// The copy of the store taken before the last cloud load, in the running save's folder.
    static std::filesystem::path CopyBeforeLoad();
    static bool HasCopyBeforeLoad();
    /// Puts the copy taken before the last cloud load back in place of the whole store, as one
    /// atomic change, removes the copy, switches saves off (the running game holds the loaded
    /// data) and ends the game. False, with nothing changed, when the copy does not open.
    static bool RestoreCopyBeforeLoad(std::string* problem = nullptr);

    /// The "cloud" section of the state dump.
    static nlohmann::json DumpOf(const CloudSystem& cloud);

private:
    void ApplyLoaded();
    void Fail(bool& flag, std::string why);
    static std::string CloudPath();

    engine::Link<engine::ui::Text> message_, detail_;
    engine::Link<engine::ui::Button> button1_, button2_, button3_;
    nlohmann::json sent_;
    std::string problem_;
    bool saving_ = false, loading_ = false;
};

}  // namespace online
