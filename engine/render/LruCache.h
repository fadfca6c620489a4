#pragma once
// A map that forgets its least recently used entries once it holds more than a number of
// entries or more than a total cost (bytes of pixels, for texture caches). Lookups move an
// entry to the front; inserting evicts from the back, never the entry just inserted.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Key, class Value, class Hash = std::hash<Key>>
class LruCache {
public:
    /// `maxEntries` and `maxCost` bound the cache; either being exceeded evicts.
    LruCache(std::size_t maxEntries, std::size_t maxCost) : maxEntries_(maxEntries), maxCost_(maxCost) {}

    /// The entry for `key`, marked as just used; null when absent.
    Value* Find(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->value;
    }

    /// Stores `value` under `key` (replacing an older one) and evicts what no longer fits.
    Value& Insert(const Key& key, Value value, std::size_t cost) {
        Erase(key);
        order_.push_front(Node{key, std::move(value), cost});
        index_.emplace(key, order_.begin());
        cost_ += cost;
        while (order_.size() > 1 && (order_.size() > maxEntries_ || cost_ > maxCost_)) {
            Node& last = order_.back();
            cost_ -= last.cost;
            index_.erase(last.key);
            order_.pop_back();
            ++evictions_;
        }
        return order_.front().value;
    }

    void Erase(const Key& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return;
        cost_ -= it->second->cost;
        order_.erase(it->second);
        index_.erase(it);
    }

    void Clear() {
        index_.clear();
        order_.clear();
        cost_ = 0;
    }

    std::size_t size() const { return order_.size(); }
    std::size_t cost() const { return cost_; }
    /// Entries dropped to stay within the bounds since creation.
    std::uint64_t evictions() const { return evictions_; }

private:
    struct Node {
        Key key;
        Value value;
        std::size_t cost;
    };
    std::size_t maxEntries_;
    std::size_t maxCost_;
    std::size_t cost_ = 0;
    std::uint64_t evictions_ = 0;
    std::list<Node> order_;
    std::unordered_map<Key, typename std::list<Node>::iterator, Hash> index_;
};

}  // namespace engine
