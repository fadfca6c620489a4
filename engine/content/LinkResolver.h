#pragma once
// The links read while a tree of objects is built, resolved together once the whole tree
// is in place (a link may name an object built after it).
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class ContentErrors;
class GameObject;
class LinkBase;

class LinkResolver {
public:
    /// Notes `link`, held by a component of `owner` and read from `file` at JSON `path`.
    void Add(LinkBase& link, GameObject& owner, std::string file, std::string path);
    /// Resolves every link noted so far; a text that names nothing is added to `errors`
    /// with its file and JSON path. Forgets the links afterwards.
    void Resolve(ContentErrors& errors);
    bool empty() const { return pending_.empty(); }

private:
    struct Pending {
        LinkBase* link;
        Ref<GameObject> owner;
        std::string file, path;
    };
    std::vector<Pending> pending_;
};

}  // namespace engine
