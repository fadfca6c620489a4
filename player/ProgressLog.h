#pragma once
// What a level-up tells the outside services: the analytics level-up event, and the
// progress log in the document database, "userlogs/<account id>" (written once, with the
// field "uid"; the record's `log` marks it) and one document per level reached,
// "userlogs/<account id>/slot_<slot>/<level in three digits>", with the currencies, the
// map, the level, the attack and the stored texts of the worn items. Nothing here waits for
// an answer; with no service installed (or no account id) each step is skipped.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace persistence {
class Database;
}

namespace player {

class ProgressLog {
public:
    /// Levels that get a progress-log document.
    static constexpr std::int32_t kFirstLoggedLevel = 2;
    static constexpr std::int32_t kLastLoggedLevel = 300;

    /// Sends the level-up event: character = `slot`, level = `level`.
    static void SendLevelUp(std::int32_t slot, std::int32_t level);
    /// Writes the progress log for the record's new level (2 to 300; others are ignored)
    /// with the character's current `attack`.
    static void Write(std::int32_t attack);

    /// The "equip" map: "equip<t>" = the stored text of the first worn item of type t
    /// (3 to 13), for every type whose text was found and is not empty.
    static nlohmann::json WornTexts(std::int32_t slot);
    /// The level's document name: three digits at least ("007", "120").
    static std::string LevelName(std::int32_t level);
};

}  // namespace player
