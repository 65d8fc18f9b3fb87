/*
 * Moves nodes between a queue and a pool by splicing, so a queued node keeps its address and
 * Remove can find it by pointer.
 */
#include "filter/captions/node_list.h"

#include <algorithm>
#include <new>

bool NodeList::Fill(int count) try {
    // The minimum of 1 lets an empty pool grow: 0, 1, 2, 4 nodes.
    spare.resize(spare.size() + (count >= 1 ? count : std::max<size_t>(PoolSize(), 1)));
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

bool NodeList::Append(const CaptionNode& node) {
    if (spare.empty() && !Fill(0)) return false;
    spare.front() = node;
    queued.splice(queued.end(), spare, spare.begin());
    return true;
}

bool NodeList::Remove(const CaptionNode* node, bool releaseSample) {
    const auto found = std::ranges::find(queued, node, [](const CaptionNode& candidate) { return &candidate; });
    if (found == queued.end()) return false;
    // Otherwise the spare node holds its sample until Append overwrites it.
    if (releaseSample) *found = {};
    spare.splice(spare.begin(), queued, found);
    return true;
}

void NodeList::Clear() {
    std::ranges::fill(queued, CaptionNode{});
    spare.splice(spare.begin(), queued);
}

void NodeList::Destroy() {
    queued.clear();
    spare.clear();
}
