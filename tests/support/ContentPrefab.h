#pragma once
// Builds one prefab file of content/ under `parent`, as a scene that includes it would, and
// fails the test on any content error it reports.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"

inline void BuildContentPrefab(const std::string& file, engine::GameObject* parent) {
    engine::ContentErrors errors;
    nlohmann::json doc = engine::ReadJsonFile(engine::SceneLoader::ContentPath(file), errors);
    ASSERT_FALSE(doc.is_null());
    engine::ContentReader reader(doc, file, "", errors);
    engine::SceneLoader::BuildObject(reader, parent, errors);
    EXPECT_TRUE(errors.empty()) << errors.lines().front();
}
