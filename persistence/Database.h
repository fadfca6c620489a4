#pragma once
// The character record: everything that must survive a restart. The account-wide part
// (currencies, flags shared by every slot) and the state of the character in the selected
// slot. Every part of the game reads and changes these fields directly, then persists them
// with the save operations below, which turn a field name into a store key (see SaveKeys);
// nothing is saved implicitly. The record lives on an object that survives scene changes.
//
// Masked fields hold value XOR the run's code (SecureConverter) and are read and written
// only through their accessors. The game names each accessor like the field with a capital
// letter (`Cash` for `cash`); C++ cannot make a read-write property of that, so the
// accessor is the pair `Cash()` / `SetCash(v)`.
#include <array>
#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "persistence/SecureConverter.h"

namespace persistence {

class Database : public engine::ComponentOf<Database>, public core::Singleton<Database> {
public:
    Database();

    /// Reads the development switches (the scene's values).
    void Load(const engine::ContentReader& reader) override;
    /// Marks the record to survive scene changes; in development mode with `reset`, wipes
    /// the whole store.
    void Awake() override;

    // --- development switches (not stored; act only in development mode) ----------------
    bool reset = false;       ///< wipe the whole store when the record is created
    bool testDB = false;      ///< no effect
    bool reviewTest = false;  ///< review prompt test switch
    bool adTest = false;      ///< use the test advertising units
    bool authTest = false;    ///< sign-in test switch

    // --- record fields, in the order of the save schema ----------------------------------
    std::int32_t slot = 0;                        ///< selected character slot (always 0); not stored
    bool loaded = false;                          ///< the account-wide part has been loaded; not stored
    std::array<std::int32_t, 2> characterSlot{};  ///< characterslot_i: 1 when slot i holds a character
    std::int32_t cash;                            ///< masked; gems (account "cash")
    std::int32_t coin;                            ///< masked; coins (account "coin")
    std::int32_t dice;                            ///< masked; dice (account "dice")
    std::int32_t lv;                              ///< masked; character level 1..300 (s_lv)
    std::int32_t hp;                              ///< masked; current HP (s_hp)
    std::int32_t mp;                              ///< masked; current MP (s_mp)
    std::int64_t exp;                             ///< masked; experience toward the next level (s_exp, decimal text)
    std::int32_t map = 0;                         ///< current map, region x 100 + index (s_map)
    std::array<std::int32_t, 10> quest{};         ///< quest progress counters (s_quest_i)
    std::array<std::int32_t, 10> questClear{};    ///< quest completion marks (s_questclear_i)
    std::array<std::int32_t, 10> achievements{};  ///< achievement counters (s_achievements_i)
    std::int32_t dailyRewardCheck = 0;            ///< 1 once today's reward is claimed
    std::array<std::int32_t, 28> dailyReward{};   ///< 1 per claimed day of the reward board
    std::array<std::int32_t, 10> bossRaid{};      ///< per boss: 1 once beaten today
    std::array<std::int32_t, 3> goldenTemple{};   ///< per temple stage: entries today
    std::int32_t slotCount_0;                     ///< masked; capacity of bag tab 0 (s_slotcount_0)
    std::int32_t slotCount_1;                     ///< masked; capacity of bag tab 1
    std::int32_t slotCount_2;                     ///< masked; capacity of bag tab 2
    std::int32_t slotCount_3;                     ///< masked; capacity (weight) of bag tab 3
    std::int32_t playerImage = 0;                 ///< look: 0 boy, 1 girl
    std::array<std::int32_t, 9> button{};         ///< skill number on skill button i, 0 none
    std::array<std::int32_t, 3> pet{};            ///< 1 when pet i is owned
    std::int32_t hpPotion = 0;                    ///< catalogue number on the HP potion button
    std::int32_t mpPotion = 0;                    ///< catalogue number on the MP potion button
    std::int32_t tutorial = 0;                    ///< 1 once the tutorial is finished
    std::int32_t review = 0;                      ///< account: 1 once the review prompt was used
    std::int32_t autoPotionHp = 0;                ///< 0 off, 1 70 %, 2 50 %, 3 30 %
    std::int32_t autoPotionMp = 0;                ///< same values
    std::int32_t expShield = 0;                   ///< 1: a death costs gems instead of experience
    std::string loginTime;                        ///< when the current day was last started
    std::string adTime;                           ///< account: end of the advertisement cooldown
    std::string cloudTime;                        ///< account: time of the last permitted cloud save
    std::string uid;                              ///< account: account id this data belongs to
    std::string banned;                           ///< account: barred account id; non-empty blocks play
    std::string log;                              ///< account: "log" once the progress log exists
    std::int32_t listCount = 1;                   ///< item records of the slot, placeholder included

    // --- masked accessors ----------------------------------------------------------------
    std::int32_t Cash() const { return converter_.SecureInt(cash); }
    void SetCash(std::int32_t v) { cash = converter_.SecureInt(v); }
    std::int32_t Coin() const { return converter_.SecureInt(coin); }
    void SetCoin(std::int32_t v) { coin = converter_.SecureInt(v); }
    std::int32_t Dice() const { return converter_.SecureInt(dice); }
    void SetDice(std::int32_t v) { dice = converter_.SecureInt(v); }
    std::int32_t Lv() const { return converter_.SecureInt(lv); }
    void SetLv(std::int32_t v) { lv = converter_.SecureInt(v); }
    std::int32_t Hp() const { return converter_.SecureInt(hp); }
    void SetHp(std::int32_t v) { hp = converter_.SecureInt(v); }
    std::int32_t Mp() const { return converter_.SecureInt(mp); }
    void SetMp(std::int32_t v) { mp = converter_.SecureInt(v); }
    std::int64_t Exp() const { return converter_.SecureLong(exp); }
    void SetExp(std::int64_t v) { exp = converter_.SecureLong(v); }
    std::int32_t SlotCount_0() const { return converter_.SecureInt(slotCount_0); }
    void SetSlotCount_0(std::int32_t v) { slotCount_0 = converter_.SecureInt(v); }
    std::int32_t SlotCount_1() const { return converter_.SecureInt(slotCount_1); }
    void SetSlotCount_1(std::int32_t v) { slotCount_1 = converter_.SecureInt(v); }
    std::int32_t SlotCount_2() const { return converter_.SecureInt(slotCount_2); }
    void SetSlotCount_2(std::int32_t v) { slotCount_2 = converter_.SecureInt(v); }
    std::int32_t SlotCount_3() const { return converter_.SecureInt(slotCount_3); }
    void SetSlotCount_3(std::int32_t v) { slotCount_3 = converter_.SecureInt(v); }
    /// The converter masking this record's fields (the run's code).
    const SecureConverter& converter() const { return converter_; }

    // --- save operations: each writes one key and does not commit --------------------------
    // All of them, and DataSaving, do nothing while the cloud copy has switched saves off.

    /// Account-wide indexed int: key "name_num".
    void DataSave(const std::string& dataString, int num, std::int32_t data);
    /// Account-wide int: key "name".
    void DataSave(const std::string& dataString, std::int32_t data);
    /// Account-wide text: key "name".
    void DataSave(const std::string& dataString, const std::string& data);
    /// Per-slot int: key "slot_name".
    void DataSaveSlot(const std::string& dataString, std::int32_t data);
    /// Per-slot indexed int: key "slot_name_num".
    void DataSaveSlot(const std::string& dataString, int num, std::int32_t data);
    /// Per-slot text: key "slot_name".
    void DataSaveSlot(const std::string& dataString, const std::string& data);
    /// Commits every pending write of the store.
    void DataSaving();

    // --- loads ---------------------------------------------------------------------------
    /// Loads the account-wide part, then sets `loaded`.
    void DataLoad();
    /// Loads every per-slot field of slot `loadSlot`.
    void DataLoad(int loadSlot);

private:
    SecureConverter converter_;
};

}  // namespace persistence
