/*
 * Turns content JSON into trees of game objects with their components. BuildScene and BuildObject
 * run the same three steps: BuildTree creates everything inactive and collects the links, the
 * LinkResolver looks them up, and only then does the root get its wanted active flag. BuildTree
 * calls itself for children and included files, passing the same resolver and error list down. Bad
 * content is added to the errors and building goes on with what remains.
 */
#include "engine/content/SceneLoader.h"

#include <filesystem>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentReader.h"
#include "engine/content/LinkResolver.h"

namespace engine {

std::string SceneLoader::ContentPath(const std::string& relative) {
    if (std::filesystem::path(relative).is_absolute()) return relative;
    // The running engine's content folder, else the source tree's (tools and tests that run
    // no engine read the tree they were built from).
    if (Engine::HasCurrent())
        if (const std::filesystem::path& dir = Engine::Current().options().contentDir; !dir.empty())
            return (dir / relative).string();
    return (std::filesystem::path(QUORVALE_SOURCE_DIR) / "content" / relative).string();
}

void SceneLoader::BuildScene(Scene& scene, const std::string& file, ContentErrors& errors) {
    nlohmann::json doc = ReadJsonFile(ContentPath(file), errors);
    if (doc.is_null()) return;
    ContentReader reader(doc, file, "", errors);
    reader.Accept("name");
    (void)scene;
    // Every root is built hidden; links are resolved once the whole scene is there, and only
    // then does anything awaken.
    LinkResolver links;
    // Held as Ref, since activating one root can run code that destroys a later one; Get then
    // gives null and that root is skipped.
    std::vector<std::pair<Ref<GameObject>, bool>> roots;
    for (const ContentReader& object : reader.Array("objects")) {
        bool active = true;
        GameObject* root = BuildTree(object, nullptr, errors, links, active);
        roots.emplace_back(root, active);
    }
    links.Resolve(errors);
    for (auto& [root, active] : roots)
        if (GameObject* o = root.Get()) o->SetActive(active);
    reader.ReportUnused();
}

// The resolver is local, so links are looked up as soon as this one tree is complete and cannot
// wait for objects built by a later call.
GameObject* SceneLoader::BuildObject(const ContentReader& r, GameObject* parent, ContentErrors& errors) {
    LinkResolver links;
    bool active = true;
    GameObject* object = BuildTree(r, parent, errors, links, active);
    links.Resolve(errors);
    object->SetActive(active);
    return object;
}

GameObject* SceneLoader::BuildTree(const ContentReader& r, GameObject* parent, ContentErrors& errors,
                                   LinkResolver& links, bool& active) {
    GameObject* object = GameObject::Create(r.GetString("name", "GameObject"), parent);
    // Built inactive and activated last, so that components awaken with the whole tree in place.
    object->SetActive(false);
    if (r.Has("tag")) object->SetTag(r.GetString("tag"));
    int layer = r.GetInt("layer", 0);
    // An object with a bad layer is still built; it keeps the layer it was created with.
    if (layer < 0 || layer > 31) r.Error("layer must be 0 to 31");
    else object->SetLayer(layer);
    object->transform().SetLocalPosition(r.GetVec2("position"));
    object->transform().SetLocalRotation(r.GetFloat("rotation"));
    object->transform().SetLocalScale(r.GetVec2("scale", {1, 1}));
    active = r.GetBool("active", true);

    const ComponentRegistry& registry = Engine::Current().components();
    for (const ContentReader& c : r.Array("components")) {
        std::string type = c.GetString("type");
        std::unique_ptr<Component> component = registry.Create(type);
        if (!component) {
            c.Error("unknown component type \"" + type + "\"");
            continue;
        }
        // The resolver holds plain pointers to the component's links. They stay valid through
        // Attach below, because moving the unique_ptr does not move the component.
        component->Load(c.ForObject(*object, links));
        c.ReportUnused();
        object->Attach(std::move(component));
    }
    auto buildChild = [&](const ContentReader& child) {
        bool childActive = true;
        GameObject* built = BuildTree(child, object, errors, links, childActive);
        // `object` is still inactive here, so giving the child its own flag awakens nothing yet.
        built->SetActive(childActive);
    };
    for (const ContentReader& child : r.Array("children")) buildChild(child);
    if (r.Has("include")) {
        std::string file = r.GetString("include");
        nlohmann::json doc = ReadJsonFile(ContentPath(file), errors);
        if (!doc.is_null()) {
            // A reader of its own with an empty path, so that errors name the included file and
            // count from its root.
            ContentReader included(doc, file, "", errors);
            buildChild(included);
            included.ReportUnused();
        }
    }
    r.ReportUnused();
    return object;
}

}  // namespace engine
