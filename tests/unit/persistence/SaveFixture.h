#pragma once
// A real headless engine with a real preference store in a fresh temporary folder, and the
// character record and item list store on one object, as the game has them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/Prefs.h"
#include "platform/PreferenceStore.h"

/// Makes a fresh folder under the system's temporary folder; removed by the caller.
inline std::filesystem::path MakeTempDir(const char* stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

class SaveTest : public ::testing::Test {
protected:
    std::filesystem::path dir = MakeTempDir("quorvale-save");
    engine::Engine engine{engine::EngineOptions{}};

    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        OpenStore();
    }
    void TearDown() override {
        persistence::Prefs::Install(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    /// Opens the store of `dir` into the running engine.
    void OpenStore() {
        auto opened = platform::PreferenceStore::Open(dir);
        ASSERT_EQ(opened.status, platform::StoreOpenStatus::Ok) << opened.message;
        persistence::Prefs::Install(std::move(opened.store));
    }
    /// Closes and reopens the store: what remains is exactly what was committed.
    void ReopenStore() {
        persistence::Prefs::Install(nullptr);
        OpenStore();
    }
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
