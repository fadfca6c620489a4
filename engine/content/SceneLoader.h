#pragma once
// Builds object trees from content files.
//
//   { "name": "Player", "tag": "Player", "layer": 8, "active": true,
//     "position": [0, 3], "rotation": 0, "scale": [1, 1],
//     "components": [ { "type": "SpriteRenderer", "sprite": "Controller/Player_B" } ],
//     "children": [ ... ],
//     "include": "content/prefabs/hp_bar.json" }   // another object file merged in as a child
//
// A scene file is `{ "name": "...", "objects": [ ... ] }`.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class ContentErrors;
class ContentReader;
class GameObject;
class LinkResolver;
class Scene;

class SceneLoader {
public:
    /// Builds every object of a scene file into `scene`. Problems are added to `errors`.
    static void BuildScene(Scene& scene, const std::string& file, ContentErrors& errors);
    /// Builds one object (and its subtree) under `parent`, or at the root of the scene being
    /// built (or the active scene) when `parent` is null. Its links (Link.h) are resolved
    /// before it is activated, so its components find them in place when they awaken.
    static GameObject* BuildObject(const ContentReader& object, GameObject* parent, ContentErrors& errors);
    /// The path of content file `relative` ("scenes/map.json") in the running engine's
    /// content folder (EngineOptions::contentDir); absolute paths stay as they are.
    static std::string ContentPath(const std::string& relative);

private:
    /// Builds the tree hidden, noting its links in `links`; `active` gets the root's flag.
    static GameObject* BuildTree(const ContentReader& object, GameObject* parent, ContentErrors& errors,
                                 LinkResolver& links, bool& active);
};

}  // namespace engine
