#pragma once
// The links copied while Instantiate copies a tree (an engine service). A link copied then
// may point into the original tree; once the copy is complete, Instantiate points each such
// link at the copy's own object.
#include <vector>

namespace engine {

class LinkBase;

class LinkCopies {
public:
    /// Starts noting copied links; returns what was being noted before (copies may nest).
    std::vector<LinkBase*>* Begin(std::vector<LinkBase*>& into) {
        std::vector<LinkBase*>* previous = into_;
        into_ = &into;
        return previous;
    }
    void End(std::vector<LinkBase*>* previous) { into_ = previous; }
    void Note(LinkBase& copy) {
        if (into_) into_->push_back(&copy);
    }

private:
    std::vector<LinkBase*>* into_ = nullptr;
};

}  // namespace engine
