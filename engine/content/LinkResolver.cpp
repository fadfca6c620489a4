#include "engine/content/LinkResolver.h"

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/content/Link.h"

namespace engine {

void LinkResolver::Add(LinkBase& link, GameObject& owner, std::string file, std::string path) {
    pending_.push_back({&link, &owner, std::move(file), std::move(path)});
}

void LinkResolver::Resolve(ContentErrors& errors) {
    std::vector<Pending> pending;
    pending.swap(pending_);
    for (Pending& p : pending) {
        // An owner destroyed meanwhile took its components, and so the link, with it.
        GameObject* owner = p.owner.Get();
        if (!owner) continue;
        const std::string problem = p.link->Resolve(*owner);
        if (!problem.empty()) errors.Add(p.file, p.path, problem);
    }
}

}  // namespace engine
