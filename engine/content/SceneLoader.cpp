#include "engine/content/SceneLoader.h"

#include <filesystem>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentReader.h"

namespace engine {

std::string SceneLoader::ContentPath(const std::string& relative) {
    if (std::filesystem::path(relative).is_absolute()) return relative;
    // The content folder sits beside the executable's source tree; an installed game may
    // point QUORVALE_CONTENT_DIR elsewhere.
    if (const char* dir = std::getenv("QUORVALE_CONTENT_DIR")) return (std::filesystem::path(dir) / relative).string();
    return (std::filesystem::path(QUORVALE_SOURCE_DIR) / "content" / relative).string();
}

void SceneLoader::BuildScene(Scene& scene, const std::string& file, ContentErrors& errors) {
    nlohmann::json doc = ReadJsonFile(ContentPath(file), errors);
    if (doc.is_null()) return;
    ContentReader reader(doc, file, "", errors);
    reader.Accept("name");
    (void)scene;
    for (const ContentReader& object : reader.Array("objects")) BuildObject(object, nullptr, errors);
    reader.ReportUnused();
}

GameObject* SceneLoader::BuildObject(const ContentReader& r, GameObject* parent, ContentErrors& errors) {
    GameObject* object = GameObject::Create(r.GetString("name", "GameObject"), parent);
    // Built inactive and activated last, so that components awaken with the whole tree in place.
    object->SetActive(false);
    if (r.Has("tag")) object->SetTag(r.GetString("tag"));
    int layer = r.GetInt("layer", 0);
    if (layer < 0 || layer > 31) r.Error("layer must be 0 to 31");
    else object->SetLayer(layer);
    object->transform().SetLocalPosition(r.GetVec2("position"));
    object->transform().SetLocalRotation(r.GetFloat("rotation"));
    object->transform().SetLocalScale(r.GetVec2("scale", {1, 1}));
    bool active = r.GetBool("active", true);

    const ComponentRegistry& registry = Engine::Current().components();
    for (const ContentReader& c : r.Array("components")) {
        std::string type = c.GetString("type");
        std::unique_ptr<Component> component = registry.Create(type);
        if (!component) {
            c.Error("unknown component type \"" + type + "\"");
            continue;
        }
        component->Load(c);
        c.ReportUnused();
        object->Attach(std::move(component));
    }
    for (const ContentReader& child : r.Array("children")) BuildObject(child, object, errors);
    if (r.Has("include")) {
        std::string file = r.GetString("include");
        nlohmann::json doc = ReadJsonFile(ContentPath(file), errors);
        if (!doc.is_null()) {
            ContentReader included(doc, file, "", errors);
            BuildObject(included, object, errors);
            included.ReportUnused();
        }
    }
    object->SetActive(active);
    r.ReportUnused();
    return object;
}

}  // namespace engine
