#pragma once
// A real headless engine with a real preference store in a fresh temporary folder, the
// game's generated clips, and the sound players and options panel built from their own
// prefab files, as the game builds them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "art/sound/SoundAssets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/BuiltinComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "online/OnlineSetup.h"
#include "persistence/Database.h"
#include "persistence/Prefs.h"
#include "persistence/PrefsService.h"
#include "platform/PreferenceStore.h"
#include "ui/Bgm.h"
#include "ui/OnOff.h"
#include "ui/Sfx.h"
#include "ui/UiSetup.h"

inline std::filesystem::path MakeSoundTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvale-sound-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

class SoundTest : public ::testing::Test {
protected:
    std::filesystem::path dir = MakeSoundTempDir();
    engine::Engine engine{engine::EngineOptions{}};

    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        engine::RegisterBuiltinComponents(engine.components());
        ui::RegisterUi(engine);
        online::RegisterOnline(engine);  // the options panel's sign-out
        OpenStore();
    }
    void TearDown() override {
        engine.Service<persistence::PrefsService>().store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    /// Opens the store of `dir` and moves it into the engine's service.
    void OpenStore() {
        auto opened = platform::PreferenceStore::Open(dir);
        ASSERT_EQ(opened.status, platform::StoreOpenStatus::Ok) << opened.message;
        engine.Service<persistence::PrefsService>().store = std::move(opened.store);
    }
    /// Closes and reopens the store: what is left is exactly what was committed.
    void ReopenStore() {
        engine.Service<persistence::PrefsService>().store.reset();
        OpenStore();
    }
    platform::PreferenceStore& store() { return *persistence::Prefs::Store(); }

    /// Builds a prefab ("prefabs/sound.json") at the scene root; fails on content errors.
    engine::GameObject* Build(const std::string& file) {
        engine::ContentErrors errors;
        nlohmann::json doc = engine::ReadJsonFile(engine::SceneLoader::ContentPath(file), errors);
        engine::ContentReader reader(doc, file, "", errors);
        engine::GameObject* object = engine::SceneLoader::BuildObject(reader, nullptr, errors);
        reader.ReportUnused();
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.lines().front());
        return object;
    }
    /// The sound object of the game (music and effects players), started.
    engine::GameObject* Players() {
        engine::GameObject* sound = Build("prefabs/sound.json");
        Frames(1);
        return sound;
    }
    ui::Bgm& bgm() { return *engine::GameObject::FindObjectOfType<ui::Bgm>(); }
    ui::Sfx& sfx() { return *engine::GameObject::FindObjectOfType<ui::Sfx>(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    double Now() const { return const_cast<engine::Engine&>(engine).clock().time; }

    /// Voices of `clip` sounding now.
    std::vector<engine::AudioSystem::VoiceInfo> VoicesOf(const std::string& clip) {
        std::vector<engine::AudioSystem::VoiceInfo> out;
        for (const auto& v : engine.audio().Voices())
            if (v.clip == clip) out.push_back(v);
        return out;
    }
    /// Steps frames until a new voice of `clip` starts (at most `limit` seconds); returns the
    /// game time of the frame it started in, or -1.
    double FrameWhenStarts(const std::string& clip, double limit = 2.0) {
        std::set<engine::AudioSystem::VoiceId> known;
        for (const auto& v : VoicesOf(clip)) known.insert(v.id);
        const double end = Now() + limit;
        while (Now() < end) {
            Frames(1);
            for (const auto& v : VoicesOf(clip))
                if (!known.count(v.id)) return Now();
        }
        return -1.0;
    }
};
