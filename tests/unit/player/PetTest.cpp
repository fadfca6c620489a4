// Pets on the real engine and physics: their follow distances, the catch-up jump onto a
// standing character, wandering within the distance, and collecting every drop they touch.
#include "../world_drops/DropFixture.h"

#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "player/Pet.h"
#include "player/PlayerSetup.h"
#include "player/Player_Move.h"

namespace {

// Drives pets copied from the game's own content next to a character that only stands where a test
// puts it. SetUp loads the templates under an inactive holder, and MakePet copies one, activates
// it and runs a frame so that it starts. Most tests then set positions, the character's stand flag
// or the pet's state by hand and call Move or Walk directly, so one decision is seen without
// further frames. The collecting test instead lets the engine run, since touching a drop needs
// physics.
class PetTest : public DropTest {
protected:
    engine::GameObject* character = nullptr;
    player::Player_Move* mover = nullptr;
    engine::GameObject* templates = nullptr;

    void SetUp() override {
        DropTest::SetUp();
        // Comes before the templates are built, so that the loader can find the player component
        // types named in the content.
        player::RegisterPlayer(engine);
        character = engine::GameObject::Create("Player");
        // Without gravity the character stays at the height a test gives it, though there is no
        // floor under it.
        character->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        mover = character->AddComponent<player::Player_Move>();
        templates = engine::GameObject::Create("PetHolder");
        // Keeps the templates themselves from running; only the activated copies act.
        templates->SetActive(false);
        engine::ContentErrors errors;
        const std::string file = "prefabs/pets.json";
        nlohmann::json doc = engine::ReadJsonFile(engine::SceneLoader::ContentPath(file), errors);
        engine::ContentReader reader(doc, file, "", errors);
        engine::SceneLoader::BuildObject(reader, templates, errors);
        // The first error line is read only when the check fails, so the list is not empty then. A
        // fatal failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(errors.empty()) << errors.lines().front();
    }

    /// Pet `n` from the game's templates at `x` (the character stands at the origin).
    player::Pet& MakePet(int n, float x, float y = 0.0f) {
        engine::GameObject* t = templates->FindChild("Templates/Pet_" + std::to_string(n));
        EXPECT_NE(t, nullptr);
        engine::GameObject* copy = engine::GameObject::Instantiate(*t, engine::Vec2{x, y}, 0.0f, nullptr);
        copy->SetActive(true);
        engine.Step();  // it starts: finds the character, reads its number
        return *copy->GetComponent<player::Pet>();
    }
    static float X(const player::Pet& p) { return p.gameObject().transform().position().x; }
};

TEST_F(PetTest, EachPetKeepsItsOwnDistanceBeforeFollowing) {
    struct Case {
        // Pet n follows from n + 2 units on: 3, 4 and 5. Each limit is tried 0.1 outside and 0.1
        // inside, and the last case from the other side, where the direction turns to -1.
        int pet;
        float x;
        float want;  // follow direction
    } cases[] = {{1, -3.1f, 1.0f}, {1, -2.9f, 0.0f}, {2, -4.1f, 1.0f}, {2, -3.9f, 0.0f},
                 {3, -5.1f, 1.0f}, {3, -4.9f, 0.0f}, {3, 5.2f, -1.0f}};
    for (const Case& c : cases) {
        player::Pet& pet = MakePet(c.pet, c.x);
        EXPECT_FLOAT_EQ(pet.distanceX, static_cast<float>(c.pet + 2)) << "pet " << c.pet;
        EXPECT_FLOAT_EQ(pet.move_speed, player::Pet::kSpeed);
        // The frame inside MakePet may already have moved the pet, and the cases lie only 0.1 from
        // the limit, so it is put back first.
        pet.gameObject().transform().SetPosition({c.x, 0.0f});
        pet.Move();
        EXPECT_EQ(pet.moveVelocity.x, c.want) << "pet " << c.pet << " at " << c.x;
        EXPECT_EQ(pet.moving(), c.want != 0.0f);
        engine::GameObject::Destroy(&pet.gameObject());
        // Gives the destruction a frame to take effect before the next case makes its pet.
        engine.Step();
    }
}

TEST_F(PetTest, ALeftBehindPetJumpsBackOnlyOnceTheCharacterStands) {
    player::Pet& pet = MakePet(1, -1.0f);
    character->transform().SetPosition({0.0f, 5.0f});  // on a floor 5 above the pet
    mover->stand = false;
    pet.Move();
    EXPECT_FLOAT_EQ(pet.gameObject().transform().position().y, 0.0f) << "in the air: nothing";
    mover->stand = true;
    // The pet lands on the character's exact position, 0 across and 5 up, not merely on the same
    // floor.
    pet.Move();
    EXPECT_FLOAT_EQ(pet.gameObject().transform().position().y, 5.0f);
    EXPECT_FLOAT_EQ(X(pet), 0.0f);
    // Far to the side on the same floor: beyond 6 units it comes too.
    pet.gameObject().transform().SetPosition({-6.5f, 5.0f});
    pet.Move();
    EXPECT_FLOAT_EQ(X(pet), 0.0f);
    pet.gameObject().transform().SetPosition({-5.5f, 5.0f});
    pet.Move();
    // 5.5 is still beyond this pet's distance of 3, so it follows. Move only sets a velocity for
    // that, and with no frame run afterwards the position is unchanged; only the jump moves the
    // pet at once.
    EXPECT_FLOAT_EQ(X(pet), -5.5f) << "within 6 it walks instead";
}

TEST_F(PetTest, WithinItsDistanceAPetWandersAtTwoThirdsSpeedAndTurnsAtTheEdge) {
    mover->stand = true;
    player::Pet& pet = MakePet(2, -2.0f);
    // Written by hand so that the check does not depend on what the pet chose in its first frame.
    // State 2 walks right and 0 stands still.
    pet.state = 2;
    const float before = X(pet);
    pet.Walk();
    // One call covers a step of 0.02 seconds: 6.5 / 1.5 is 4.33, times 0.02 is about 0.087 units.
    EXPECT_NEAR(X(pet) - before, 6.5f / 1.5f * 0.02f, 1e-5f) << "4.33 units a second";
    EXPECT_TRUE(pet.moving());
    EXPECT_GT(pet.gameObject().transform().localScale().x, 0.0f) << "faces right";
    pet.state = 1;
    // Another 0.087 to the right would reach about 4.04, past the limit of 4. Each edge is tried
    // with the state that leads inward, and Walk must keep it.
    pet.gameObject().transform().SetPosition({3.95f, 0.0f});  // at the right edge of its 4 units
    pet.Walk();
    EXPECT_EQ(pet.state, 1) << "turned back toward the character";
    pet.state = 2;
    pet.gameObject().transform().SetPosition({-3.95f, 0.0f});
    pet.Walk();
    EXPECT_EQ(pet.state, 2);
    pet.state = 0;
    pet.gameObject().transform().SetPosition({1.0f, 0.0f});
    pet.Walk();
    EXPECT_FALSE(pet.moving());
    EXPECT_FLOAT_EQ(X(pet), 1.0f);
}

TEST_F(PetTest, APetCollectsEveryDropItTouchesFarFromTheCharacter) {
    character->transform().SetPosition({30.0f, 0.0f});
    // The pet will be about 30 units away, far beyond the 6 that make it jump. Only a standing
    // character calls it back, so this flag keeps it at the drops.
    mover->stand = false;
    world::Item_Eat& coins = Drop(0, 40, 0, {-0.1f, -2.9f});
    world::Item_Eat& potion = Drop(201, 0, 0, {0.1f, -2.9f});
    // The drops have to be armed before the pet arrives; the two checks below make sure that a
    // miss later is not just a drop that was still waiting.
    Run(1.5);  // armed
    ASSERT_TRUE(coins.armed());
    ASSERT_TRUE(potion.armed());
    // Both where the pet will be (they were thrown apart when they appeared).
    const engine::Vec2 at = coins.gameObject().transform().position();
    potion.gameObject().transform().SetPosition({at.x + 0.15f, at.y});
    // Lets the engine take in the potion's new place before the pet appears above both.
    engine.Step();
    MakePet(3, at.x, at.y + 0.3f);
    Run(0.1);
    // Both flags must fall, and the record must show both gains: a pet that stopped after its
    // first drop would leave one behind.
    EXPECT_FALSE(coins.sw);
    EXPECT_FALSE(potion.sw);
    EXPECT_EQ(Record().Coin(), 40);
    EXPECT_EQ(Held(201).size(), 1u);
}

}  // namespace
