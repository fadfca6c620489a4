#pragma once
// A real headless engine with a real preference store in a fresh temporary folder, and the
// character record and item list store on one object, as the game has them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SaveOnDisk.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/Prefs.h"
#include "platform/PreferenceStore.h"

class SaveTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{}};
    SaveOnDisk save{"quorvale-save"};
    const std::filesystem::path& dir = save.dir();

    void SetUp() override { save.Open(); }

    /// Opens the store of `dir` into the running engine.
    void OpenStore() { save.Open(); }
    /// Closes and reopens the store: what remains is exactly what was committed.
    void ReopenStore() { save.Reopen(); }
    platform::PreferenceStore& store() { return *persistence::Prefs::Store(); }

    /// The record object of the title scene: Database and ItemDatabase, awakened.
    persistence::Database& Record() {
        if (!db_) {
            engine::GameObject* go = engine::GameObject::Create("Database");
            db_ = go->AddComponent<persistence::Database>();
            items_ = go->AddComponent<persistence::ItemDatabase>();
        }
        return *db_;
    }
    persistence::ItemDatabase& Items() {
        Record();
        return *items_;
    }

private:
    persistence::Database* db_ = nullptr;
    persistence::ItemDatabase* items_ = nullptr;
};
