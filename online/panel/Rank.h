#pragma once
// The ranking: the ten characters with the highest level on the services host
// (rank/rank_<slot>/ranklist, one document per account), with what each wears. Opening it
// (`RankLoad`, the menu bar's Rank button, key L) shows the local copy at once and, while the
// calendar's daily ranking flag is set, queries the top ten; the character's own entry is
// uploaded when it would enter the list or is in it already (RankRules::Upload), and the list
// is then queried again. The last list is kept in the save (the local copy), which the rows
// and their equipment (RankEquip) show, so the panel works without a connection; a query
// that fails says so in the panel's status line and leaves the copy on screen.
#include <array>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/RankRules.h"
#include "platform/DocumentDatabase.h"

namespace online {

class Rank : public engine::ComponentOf<Rank>, public core::Singleton<Rank> {
public:
    static constexpr int kRows = RankRules::kRows;
    static constexpr int kTypes = RankRules::kTypes;

    /// The entries of the last query, index 0 = first place.
    std::array<std::string, kRows> nameList, uidList;
    std::array<float, kRows> levelList{};
    /// Eleven item record texts per entry: entry r, type n at r * 11 + (n - 3).
    std::array<std::string, kRows * kTypes> equipList;
    /// The ranking panel's ten rows.
    std::array<engine::Link<>, kRows> rankList;
    /// Each row's name (child 1) and level (child 2) labels.
    std::array<engine::Ref<engine::ui::Text>, kRows> nameText, levelText;
    /// "rank" and "" ("testrank" and "test" in development mode).
    std::string path = "rank", savePath;
    /// The last query's entries wait to be written to the local copy.
    bool prefSave = false;
    /// The upload decision is due.
    bool rankSw = false;
    /// Tenth place's level in the last query (0 with fewer entries, or after an upload).
    float limitLevel = 0.0f;
    /// The character's own account was among the last query's entries.
    bool myuid = false;
    /// An upload has finished and the list is queried again.
    bool reLoad = false;
    /// The query after an upload is running.
    bool sw = false;
    /// What the character wears, by type n at n - 3 (index 11 unused).
    std::array<std::string, 12> myEquipList;

    /// JSON: links "rankingPanel", "rankPanel" (the wait panel), "status", "close", "button"
    /// (the menu bar's button) and "rows" (ten).
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    /// Opens the panel and, while the daily ranking flag is set, queries the top ten.
    void RankLoad();
    /// The upload decision and the upload.
    void Ranking();
    /// Collects the worn items' record texts into `myEquipList`.
    void EquipSearch();
    /// The end of a refresh: the wait panel hides, the copy is written, the daily flag clears.
    void LoadEnd();

    /// Entries the last query returned.
    int rows() const { return rows_; }
    /// The status line (empty, or why the list could not be refreshed).
    std::string statusLine() const;
    /// True while the ranking panel shows.
    bool panelShown() const;
    /// The ranking's save prefix and the character's slot, for the equipment rows.
    static int Slot();
    /// The "rank" section of the state dump.
    static nlohmann::json DumpOf(const Rank& rank);

private:
    void Query();
    void Queried(const platform::QueryResult& result);
    void WriteCopy();
    void ShowRows();
    void SetStatus(const std::string& line);
    std::string Collection() const;

    engine::Link<> rankingPanel_, rankPanel_;
    engine::Link<engine::ui::Text> status_;
    engine::Link<engine::ui::Button> close_, button_;
    int rows_ = 0;
    bool querying_ = false;
};

}  // namespace online
