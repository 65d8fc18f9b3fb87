// Look-ups in the standard maps that answer with values, not iterators.
#pragma once

#include <set>

// Returns a copy, so the result outlives changes to the map and a temporary fallback.
template <class Map>
typename Map::mapped_type ValueOr(const Map& map, const typename Map::key_type& key,
                                  const typename Map::mapped_type& fallback) {
    const auto found = map.find(key);
    return found != map.end() ? found->second : fallback;
}

// The set sorts and drops duplicates: values 7, 3, 7 under one key give {3, 7}, an absent key an
// empty set.
template <class Multimap, class Key>
std::set<typename Multimap::mapped_type> ValuesUnderKey(const Multimap& map, const Key& key) {
    std::set<typename Multimap::mapped_type> values;
    for (auto [entry, end] = map.equal_range(key); entry != end; ++entry) values.insert(entry->second);
    return values;
}
