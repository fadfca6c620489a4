/*
 * Runs the ranking as a chain of flags that Update works off. RankLoad starts a query, and Queried
 * fills the in-memory lists and raises `rankSw`; Update then calls Ranking, which either finishes
 * through LoadEnd or uploads the own entry. A finished upload raises `reLoad`, which sends Update
 * through RankLoad once more, and that second answer goes straight to LoadEnd. LoadEnd raises
 * `prefSave`, so Update writes the lists to the local copy. The rows on screen are drawn from that
 * copy, not from the lists.
 */
#include "online/panel/Rank.h"

#include <cstdlib>

#include "core/PlayerLanguage.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Image.h"
#include "online/Account.h"
#include "online/Services.h"
#include "persistence/CloudSaveState.h"
#include "persistence/Database.h"
#include "persistence/DevelopmentMode.h"
#include "persistence/ItemDatabase.h"
#include "persistence/Prefs.h"
#include "player/Player.h"
#include "run/DailyCheck.h"

namespace online {
namespace {

using persistence::Prefs;

// A ranked document's "level" read as a floating-point number (a number, or its text).
float LevelOf(const nlohmann::json& value) {
    // Text such as "57.5" gives 57.5, and text that does not start with a number gives 0, as does
    // any other JSON type.
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) return std::strtof(value.get_ref<const std::string&>().c_str(), nullptr);
    return 0.0f;
}

// Another JSON type gives an empty text; asking the library for a string without this test would
// throw.
std::string TextOf(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

}  // namespace

void Rank::Load(const engine::ContentReader& r) {
    r.GetLink("rankingPanel", rankingPanel_);
    r.GetLink("rankPanel", rankPanel_);
    r.GetLink("status", status_);
    r.GetLink("close", close_);
    r.GetLink("button", button_);
    r.GetLinks("rows", rankList);
}

void Rank::Awake() {
    // Both names go into every path and key built later: here the collection for slot 0 becomes
    // "rank/testrank_0/ranklist", and the local copy gets its own prefix, so test entries stay
    // apart from real ones.
    if (persistence::DevelopmentMode::IsOn()) {
        path = "testrank";
        savePath = "test";
    }
    if (auto* b = button_.Get()) b->onClick.AddListener(*this, [this] { RankLoad(); });
    if (auto* b = close_.Get())
        b->onClick.AddListener(*this, [this] {
            if (auto* panel = rankingPanel_.Get()) panel->SetActive(false);
        });
}

void Rank::Start() {
    for (int r = 0; r < kRows; ++r) {
        engine::GameObject* row = rankList[r].Get();
        // A row that is unlinked or has fewer than three children keeps null labels, which
        // ShowRows and DumpOf test for.
        if (!row || row->childCount() < 3) continue;
        nameText[r] = engine::Ref<engine::ui::Text>(row->GetChild(1)->GetComponent<engine::ui::Text>());
        levelText[r] = engine::Ref<engine::ui::Text>(row->GetChild(2)->GetComponent<engine::ui::Text>());
    }
}

int Rank::Slot() {
    const persistence::Database* db = persistence::Database::Instance();
    return db ? db->slot : 0;
}

// With the default path and slot 0 this is "rank/rank_0/ranklist". Ranking appends the user id to
// it to name the own document.
std::string Rank::Collection() const { return "rank/" + path + "_" + std::to_string(Slot()) + "/ranklist"; }

bool Rank::panelShown() const {
    const engine::GameObject* panel = rankingPanel_.Get();
    return panel && panel->activeInHierarchy();
}

std::string Rank::statusLine() const {
    const engine::ui::Text* text = status_.Get();
    return text ? text->text : std::string();
}

void Rank::SetStatus(const std::string& line) {
    if (auto* text = status_.Get()) text->text = line;
}

void Rank::RankLoad() {
    if (auto* panel = rankingPanel_.Get()) panel->SetActive(true);
    run::DailyCheck* daily = run::DailyCheck::Instance();
    // The panel is already open at this point, so a cleared daily flag still leaves the saved list
    // visible. `querying_` keeps a second click from clearing the lists and starting another query
    // while one is running.
    if (!daily || !daily->rankLoad || querying_) return;
    if (auto* wait = rankPanel_.Get()) wait->SetActive(true);
    SetStatus("");
    // Only the lists in memory are emptied; the saved copy stays, so the rows keep their contents
    // during the query. Queried relies on this clearing for fields a document lacks.
    nameList.fill({});
    uidList.fill({});
    levelList.fill(0.0f);
    equipList.fill({});
    Query();
}

void Rank::Query() {
    platform::DocumentDatabase* documents = Services::Documents();
    // Having no services takes the same path as a failed query, so the wait panel is hidden and
    // the status line is set there too.
    if (!documents) return Queried(platform::QueryResult{false, {}, "no services"});
    // Raised before the call: if the answer came back inside Query, raising it afterwards would
    // leave it set for good and block later refreshes.
    querying_ = true;
    // The callback holds a reference it checks rather than a bare `this`, so an answer that
    // arrives after the panel is gone is dropped.
    documents->Query(platform::DocumentQuery{Collection(), "level", true, kRows},
                     [self = engine::Ref<Rank>(this)](const platform::QueryResult& result) {
                         if (Rank* me = self.Get()) me->Queried(result);
                     });
}

void Rank::Queried(const platform::QueryResult& result) {
    querying_ = false;
    if (!result.ok) {
        // The daily flag stays set, so opening the panel again tries again; the copy stays.
        if (auto* wait = rankPanel_.Get()) wait->SetActive(false);
        // Both flags must fall together. With `reLoad` left up and `sw` down, Update would call
        // RankLoad again on its next pass; with both left up, the next successful query would be
        // taken for the one after an upload and skip Ranking.
        reLoad = sw = false;
        SetStatus(core::PlayerLanguage::IsKorean()
                      ? "랭킹을 불러오지 못했습니다. 마지막으로 저장된 순위입니다. 다시 열면 다시 시도합니다."
                      : "The ranking could not be loaded; this is the last list saved. Open it again to retry.");
        return;
    }
    rows_ = 0;
    for (const platform::DocumentSnapshot& doc : result.documents) {
        // The lists have fixed size, so surplus documents are ignored rather than written past the
        // end.
        if (rows_ >= kRows) break;
        const int r = rows_++;
        const nlohmann::json& f = doc.fields;
        if (f.contains("uid")) uidList[r] = TextOf(f["uid"]);
        if (f.contains("level")) levelList[r] = LevelOf(f["level"]);
        if (f.contains("name")) nameList[r] = TextOf(f["name"]);
        if (f.contains("equip") && f["equip"].is_object())
            for (int n = RankRules::kFirstType; n <= RankRules::kLastType; ++n) {
                // Entry 1, field "equip5" goes to index 1 * 11 + 5 - 3 = 13. Ranking writes the
                // same field names.
                const std::string field = "equip" + std::to_string(n);
                if (f["equip"].contains(field))
                    equipList[r * kTypes + n - RankRules::kFirstType] = TextOf(f["equip"][field]);
            }
    }
    // This answer follows an upload. It returns before `rankSw` is raised, since another upload
    // decision here could upload and query in a circle.
    if (reLoad) {
        reLoad = sw = false;
        LoadEnd();
        return;
    }
    limitLevel = levelList[kRows - 1];
    const Account* account = Services::CurrentAccount();
    // Unfilled places in `uidList` are empty texts, so an account with an empty id must not be
    // compared: it would match them and count as listed.
    myuid = false;
    for (const std::string& uid : uidList)
        myuid = myuid || (account && !account->userId.empty() && uid == account->userId);
    rankSw = true;
}

void Rank::Ranking() {
    const Account* account = Services::CurrentAccount();
    // Development mode waives the sign-in, but a user id is needed in either case because it names
    // the document.
    if (!account || account->userId.empty() || (!account->signedIn && !persistence::DevelopmentMode::IsOn())) return;
    const persistence::Database* db = persistence::Database::Instance();
    const player::Player* player = player::Player::Instance();
    platform::DocumentDatabase* documents = Services::Documents();
    if (!db || !documents) return;
    const float value = RankRules::Value(db->Lv(), db->Exp(), player ? player->exp_Max : 0);
    if (!RankRules::Upload(rows_, limitLevel, myuid, value)) {
        LoadEnd();
        return;
    }
    // From here on LoadEnd is left to the second answer. Calling it now would clear the daily
    // flag, and RankLoad would then refuse to query again.
    limitLevel = 0.0f;
    myuid = false;
    EquipSearch();
    // Types without a record text are left out of the object; on reading, Queried leaves their
    // places empty.
    nlohmann::json equip = nlohmann::json::object();
    for (int n = RankRules::kFirstType; n <= RankRules::kLastType; ++n)
        if (const std::string& text = myEquipList[n - RankRules::kFirstType]; !text.empty())
            equip["equip" + std::to_string(n)] = text;
    // "level" is the field that Query names for its ordering. The document is stored under the
    // user id, so an account has one entry per collection, however often it uploads.
    nlohmann::json fields = {{"uid", account->userId},
                             {"level", value},
                             {"name", account->displayName},
                             {"attack", player ? player->attack : 0},
                             {"date", platform::DocumentDatabase::ServerTimestamp()},
                             {"equip", std::move(equip)}};
    // Whatever the write's outcome, the list is queried again.
    documents->Set(Collection() + "/" + account->userId, std::move(fields),
                   [self = engine::Ref<Rank>(this)](const platform::DocumentResult&) {
                       // Only raises the flag; the new query starts from Update.
                       if (Rank* me = self.Get()) me->reLoad = true;
                   });
}

// The hundreds of an item number give its type, so 512 / 100 = 5 is a type 5 item. The first worn
// item of a type wins, and its text is taken as stored in the save, in the form RankEquip later
// parses.
void Rank::EquipSearch() {
    const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    if (!store) return;
    for (int n = RankRules::kFirstType; n <= RankRules::kLastType; ++n)
        for (const items::Items& item : store->itemList)
            if (item.itemNum / 100 == n && item.equipment == 1) {
                myEquipList[n - RankRules::kFirstType] =
                    Prefs::GetString(persistence::ItemDatabase::ItemKey(Slot(), item.key));
                break;
            }
}

// Reached when no upload is needed and after the query that follows an upload. With the daily flag
// cleared, RankLoad just opens the panel until the flag is set again.
void Rank::LoadEnd() {
    if (auto* wait = rankPanel_.Get()) wait->SetActive(false);
    prefSave = true;
    if (run::DailyCheck* daily = run::DailyCheck::Instance()) daily->rankLoad = false;
}

void Rank::WriteCopy() {
    // After a cloud save the store is empty and stays so.
    if (persistence::CloudSaveState::SavesOff()) return;
    const int s = Slot();
    for (int r = 0; r < kRows; ++r) {
        // An empty name, zero level or empty id leaves the stored value alone. Equipment is
        // written even when empty, so a type the entry no longer wears is cleared from the copy.
        if (!nameList[r].empty()) Prefs::SetString(RankRules::NameKey(savePath, s, r), nameList[r]);
        if (levelList[r] != 0.0f) Prefs::SetFloat(RankRules::LevelKey(savePath, s, r), levelList[r]);
        if (!uidList[r].empty()) Prefs::SetString(RankRules::UidKey(savePath, s, r), uidList[r]);
        for (int n = RankRules::kFirstType; n <= RankRules::kLastType; ++n)
            Prefs::SetString(RankRules::EquipKey(savePath, s, r, n), equipList[r * kTypes + n - RankRules::kFirstType]);
    }
    Prefs::Save();
}

void Rank::ShowRows() {
    const int s = Slot();
    const Account* account = Services::CurrentAccount();
    for (int r = 0; r < kRows; ++r) {
        const std::string name = Prefs::GetString(RankRules::NameKey(savePath, s, r));
        engine::ui::Text* nameLabel = nameText[r].Get();
        engine::ui::Text* levelLabel = levelText[r].Get();
        engine::GameObject* row = rankList[r].Get();
        // An empty stored name marks a place that has no saved entry yet.
        if (name.empty()) {
            if (nameLabel) nameLabel->text = "Loading...";
            if (levelLabel) levelLabel->text = "000";
            continue;
        }
        if (nameLabel) nameLabel->text = name;
        // The cast drops the fraction, so a stored 57.9 shows as "Lv.57".
        if (levelLabel)
            levelLabel->text =
                "Lv." + std::to_string(static_cast<int>(Prefs::GetFloat(RankRules::LevelKey(savePath, s, r))));
        // The own row is red. The others are set back to white on each pass, because a row can
        // hold a different account after a refresh.
        const bool own = account && Prefs::GetString(RankRules::UidKey(savePath, s, r)) == account->userId;
        if (auto* image = row ? row->GetComponent<engine::ui::Image>() : nullptr)
            image->color = own ? engine::Color::Bytes(255, 0, 0, 255) : engine::Color::Bytes(255, 255, 255, 255);
    }
}

// The order lets one pass finish the work: when Ranking ends in LoadEnd, the copy is written
// further down and ShowRows already draws it.
void Rank::Update() {
    if (rankSw) {
        rankSw = false;
        Ranking();
    }
    // `sw` makes this fire once per upload; without it RankLoad would be called on every pass
    // until the answer lowers `reLoad`.
    if (!sw && reLoad) {
        sw = true;
        RankLoad();
    }
    if (prefSave) {
        prefSave = false;
        WriteCopy();
    }
    if (panelShown()) ShowRows();
}

// Rows come from the saved copy and the labels, so they match the screen, while "queried",
// "limitLevel" and "myuid" describe the query state in memory. Labels never found give empty
// texts.
nlohmann::json Rank::DumpOf(const Rank& rank) {
    const int s = Slot();
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < kRows; ++r) {
        nlohmann::json equipment = nlohmann::json::array();
        for (int n = RankRules::kFirstType; n <= RankRules::kLastType; ++n)
            equipment.push_back(Prefs::GetString(RankRules::EquipKey(rank.savePath, s, r, n)));
        rows.push_back({{"name", Prefs::GetString(RankRules::NameKey(rank.savePath, s, r))},
                        {"level", Prefs::GetFloat(RankRules::LevelKey(rank.savePath, s, r))},
                        {"uid", Prefs::GetString(RankRules::UidKey(rank.savePath, s, r))},
                        {"equipment", std::move(equipment)},
                        {"nameLabel", rank.nameText[r] ? rank.nameText[r]->text : std::string()},
                        {"levelLabel", rank.levelText[r] ? rank.levelText[r]->text : std::string()}});
    }
    const run::DailyCheck* daily = run::DailyCheck::Instance();
    const engine::GameObject* wait = rank.rankPanel_.Get();
    return {{"panel", rank.panelShown()},  {"waiting", wait && wait->activeInHierarchy()},
            {"status", rank.statusLine()}, {"rankLoad", daily && daily->rankLoad},
            {"queried", rank.rows_},       {"limitLevel", rank.limitLevel},
            {"myuid", rank.myuid},         {"reLoad", rank.reLoad},
            {"rows", std::move(rows)}};
}

}  // namespace online
