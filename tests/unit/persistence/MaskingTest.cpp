// Masked fields: what memory holds differs from the plain value, per run.
#include <gtest/gtest.h>

#include "core/Random.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "persistence/Database.h"
#include "persistence/SecureConverter.h"

using persistence::SecureConverter;

// Covers the converter by itself and then inside a record. Masking is an exclusive or with one
// code per run, so applying it twice returns the plain value, and the record's getters and setters
// convert while its raw fields stay masked. The code comes from the random generator and is kept
// for the run once drawn, so seeding has to happen before its first use.
TEST(SecureConverter, IsItsOwnInverseAndWidensTheCodeWithItsSign) {
    const SecureConverter c(-0x1234567);
    for (std::int32_t v : {0, 1, -1, 99'999'999, std::numeric_limits<std::int32_t>::min()}) {
        EXPECT_EQ(c.SecureInt(c.SecureInt(v)), v);
    }
    const std::int64_t big = std::int64_t{5'000'000'000};
    EXPECT_EQ(c.SecureLong(c.SecureLong(big)), big);
    // A negative code masks the high half of an int64 too.
    EXPECT_EQ(static_cast<std::uint64_t>(c.SecureLong(0)) >> 32, 0xffffffffu);
}

TEST(SecureConverter, TheRecordHoldsMaskedValuesThatDifferBetweenRuns) {
    std::int32_t heldInRun[2];
    for (int run = 0; run < 2; ++run) {
        engine::Engine e(engine::EngineOptions{});
        // Each pass has its own engine and seed, 1000 and then 1001, set before the record asks
        // for a code. Both passes store the same coin value, so a difference in what they hold can
        // only come from the code.
        core::Random::Seed(1000 + run);
        auto* db = engine::GameObject::Create("Database")->AddComponent<persistence::Database>();
        EXPECT_NE(db->converter().xorCode, 0);
        EXPECT_EQ(db->Coin(), 0);
        // Zero masked gives the code, so this holds only because the code itself is never 0 here.
        EXPECT_NE(db->coin, 0) << "even 0 is held masked";
        db->SetCoin(123'456);
        EXPECT_EQ(db->Coin(), 123'456);
        EXPECT_NE(db->coin, 123'456);
        db->SetExp(std::int64_t{1} << 40);
        EXPECT_NE(db->exp, std::int64_t{1} << 40);
        EXPECT_EQ(db->Exp(), std::int64_t{1} << 40);
        heldInRun[run] = db->coin;
    }
    EXPECT_NE(heldInRun[0], heldInRun[1]);
}

TEST(SecureConverter, OneCodeForTheWholeRun) {
    engine::Engine e(engine::EngineOptions{});
    core::Random::Seed(7);
    const std::int32_t first = SecureConverter::Run().xorCode;
    core::Random::Generator()();  // later draws do not change it
    EXPECT_EQ(SecureConverter::Run().xorCode, first);
    auto* a = engine::GameObject::Create("A")->AddComponent<persistence::Database>();
    auto* b = engine::GameObject::Create("B")->AddComponent<persistence::Database>();
    EXPECT_EQ(a->converter().xorCode, first);
    EXPECT_EQ(b->converter().xorCode, first);
}
