#pragma once
// Keeps the nodes of entries taken out of a node-based map (std::unordered_map, std::map) so that
// later insertions reuse them: a frame that drops some entries and adds others (a sound that
// ends while the next starts, a mesh evicted and drawn again) takes nothing from the heap.

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace platform {

template <class Map>
class RecycledNodes {
  public:
    using Iterator = typename Map::iterator;

    explicit RecycledNodes(size_t reserve = 0) { spare_.reserve(reserve); }

    // As `map.try_emplace(key)`, the new entry's value default-made, in a kept node if one is left.
    std::pair<Iterator, bool> tryEmplace(Map& map, const typename Map::key_type& key) {
        if (auto found = map.find(key); found != map.end()) return {found, false};
        if (spare_.empty()) return map.try_emplace(key);
        auto node = std::move(spare_.back());
        spare_.pop_back();
        node.key() = key;
        node.mapped() = typename Map::mapped_type{};
        return {map.insert(std::move(node)).position, true};
    }

    // As `map.erase(at)`, keeping the node.
    Iterator erase(Map& map, Iterator at) {
        const Iterator next = std::next(at);
        spare_.push_back(map.extract(at));
        return next;
    }

    // As `std::erase_if(map, drop)`, keeping the nodes.
    template <class Predicate>
    void eraseIf(Map& map, Predicate drop) {
        for (Iterator it = map.begin(); it != map.end();)
            it = drop(*it) ? erase(map, it) : std::next(it);
    }

  private:
    std::vector<typename Map::node_type> spare_;
};

} // namespace platform
