/*
 * Moves the character record between memory and the key-value store. Each save operation writes
 * the value it is given, not the field, so callers change the field and save it as two steps.
 * Values are stored unmasked: the loads pass them through the setters, which apply this run's
 * mask. One load covers the account-wide keys and the other the keys of a single slot.
 */
#include "persistence/Database.h"

#include <charconv>

#include "core/Debug.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "persistence/CloudSaveState.h"
#include "persistence/DevelopmentMode.h"
#include "persistence/Prefs.h"
#include "persistence/SaveKeys.h"

namespace persistence {
namespace {

// Experience is stored as decimal text; anything else (an edited or torn value) reads as 0.
std::int64_t ParseExp(const std::string& text) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" stops early, an empty text has no digits, and a number
    // beyond 64 bits reports a range error. All three read as 0.
    if (error != std::errc{} || end != text.data() + text.size()) {
        core::Debug::LogError("stored experience is not a number; read as 0");
        return 0;
    }
    return value;
}

template <std::size_t N>
void LoadSlotArray(std::array<std::int32_t, N>& values, int slot, const char* name) {
    for (std::size_t i = 0; i < N; ++i) values[i] = Prefs::GetInt(SaveKeys::Slot(slot, name, static_cast<int>(i)));
}

}  // namespace

// The accessors unmask by applying the code again, so a raw 0 in a masked field would read back as
// the code itself. The converter is set in the initializer list and is therefore ready for the
// body.
Database::Database() : converter_(SecureConverter::Run()) {
    // Masked fields start as the mask of 0.
    cash = coin = dice = lv = hp = mp = converter_.SecureInt(0);
    exp = converter_.SecureLong(0);
    slotCount_0 = slotCount_1 = slotCount_2 = slotCount_3 = converter_.SecureInt(0);
}

void Database::Load(const engine::ContentReader& reader) {
    // Each switch passes its current value as the fallback for content that does not name it.
    reset = reader.GetBool("reset", reset);
    testDB = reader.GetBool("testDB", testDB);
    reviewTest = reader.GetBool("reviewTest", reviewTest);
    adTest = reader.GetBool("adTest", adTest);
    authTest = reader.GetBool("authTest", authTest);
}

void Database::Awake() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    // `reset` comes from Load, which must have run before this. The wipe needs development mode as
    // well, so the switch alone erases nothing in a normal run.
    if (DevelopmentMode::IsOn() && reset) {
        Prefs::DeleteAll();
        Prefs::Save();
    }
}

// DataSave("characterslot", 1, 1) marks the second character slot under the key "characterslot_1".
void Database::DataSave(const std::string& dataString, int num, std::int32_t data) {
    if (CloudSaveState::SavesOff()) return;
    Prefs::SetInt(SaveKeys::Account(dataString, num), data);
}

void Database::DataSave(const std::string& dataString, std::int32_t data) {
    if (CloudSaveState::SavesOff()) return;
    Prefs::SetInt(SaveKeys::Account(dataString), data);
}

void Database::DataSave(const std::string& dataString, const std::string& data) {
    if (CloudSaveState::SavesOff()) return;
    Prefs::SetString(SaveKeys::Account(dataString), data);
}

void Database::DataSaveSlot(const std::string& dataString, std::int32_t data) {
    if (CloudSaveState::SavesOff()) return;
    Prefs::SetInt(SaveKeys::Slot(slot, dataString), data);
}

// The prefix is the selected `slot` at the time of the call: with slot 0, DataSaveSlot("quest", 3,
// 5) stores 5 under "0_quest_3".
void Database::DataSaveSlot(const std::string& dataString, int num, std::int32_t data) {
    if (CloudSaveState::SavesOff()) return;
    Prefs::SetInt(SaveKeys::Slot(slot, dataString, num), data);
}

void Database::DataSaveSlot(const std::string& dataString, const std::string& data) {
    if (CloudSaveState::SavesOff()) return;
    Prefs::SetString(SaveKeys::Slot(slot, dataString), data);
}

void Database::DataSaving() {
    // The commit is held back too, so nothing is flushed into the store after the cloud copy has
    // erased it.
    if (CloudSaveState::SavesOff()) return;
    Prefs::Save();
}

void Database::DataLoad() {
    for (std::size_t i = 0; i < characterSlot.size(); ++i) {
        characterSlot[i] = Prefs::GetInt(SaveKeys::Account("characterslot", static_cast<int>(i)));
    }
    // Goes through the setter because a plain assignment would leave the field unmasked, and
    // Cash() would return a scrambled number.
    SetCash(Prefs::GetInt("cash"));
    SetCoin(Prefs::GetInt("coin"));
    SetDice(Prefs::GetInt("dice"));
    adTime = Prefs::GetString("adtime");
    cloudTime = Prefs::GetString("cloudtime");
    review = Prefs::GetInt("review");
    uid = Prefs::GetString("uid");
    banned = Prefs::GetString("banned");
    log = Prefs::GetString("log");
    // Set last, so code that sees `loaded` finds the account-wide fields already filled.
    loaded = true;
}

void Database::DataLoad(int loadSlot) {
    // `slot` is not changed here. After loading a different slot, the per-slot saves still write
    // to the one `slot` names.
    const int s = loadSlot;
    SetLv(Prefs::GetInt(SaveKeys::Slot(s, "lv")));
    SetHp(Prefs::GetInt(SaveKeys::Slot(s, "hp")));
    SetMp(Prefs::GetInt(SaveKeys::Slot(s, "mp")));
    // Experience is 64-bit and kept as text, unlike the integer fields around it. The "0" default
    // lets a new character parse without logging an error.
    SetExp(ParseExp(Prefs::GetString(SaveKeys::Slot(s, "exp"), "0")));
    map = Prefs::GetInt(SaveKeys::Slot(s, "map"));
    LoadSlotArray(quest, s, "quest");
    LoadSlotArray(questClear, s, "questclear");
    LoadSlotArray(achievements, s, "achievements");
    dailyRewardCheck = Prefs::GetInt(SaveKeys::Slot(s, "dailyrewardcheck"));
    LoadSlotArray(dailyReward, s, "dailyreward");
    LoadSlotArray(bossRaid, s, "bossraid");
    LoadSlotArray(goldenTemple, s, "goldentemple");
    SetSlotCount_0(Prefs::GetInt(SaveKeys::Slot(s, "slotcount_0")));
    SetSlotCount_1(Prefs::GetInt(SaveKeys::Slot(s, "slotcount_1")));
    SetSlotCount_2(Prefs::GetInt(SaveKeys::Slot(s, "slotcount_2")));
    SetSlotCount_3(Prefs::GetInt(SaveKeys::Slot(s, "slotcount_3")));
    playerImage = Prefs::GetInt(SaveKeys::Slot(s, "playerimage"));
    LoadSlotArray(button, s, "button");
    LoadSlotArray(pet, s, "pet");
    hpPotion = Prefs::GetInt(SaveKeys::Slot(s, "hppotion"));
    mpPotion = Prefs::GetInt(SaveKeys::Slot(s, "mppotion"));
    tutorial = Prefs::GetInt(SaveKeys::Slot(s, "tutorial"));
    autoPotionHp = Prefs::GetInt(SaveKeys::Slot(s, "autopotionhp"));
    autoPotionMp = Prefs::GetInt(SaveKeys::Slot(s, "autopotionmp"));
    expShield = Prefs::GetInt(SaveKeys::Slot(s, "expshield"));
    loginTime = Prefs::GetString(SaveKeys::Slot(s, "logintime"));
    // The placeholder is always there, so fewer than one record means an edited value.
    listCount = Prefs::GetInt(SaveKeys::Slot(s, "listcount"), 1);
    // A missing key already gives 1 through the default above, so this catches stored values such
    // as 0 or -4.
    if (listCount < 1) {
        core::Debug::LogError("stored item count below 1; read as 1");
        listCount = 1;
    }
}

}  // namespace persistence
