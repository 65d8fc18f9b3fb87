// A list of caption pairs in order of arrival, whose nodes come from a pool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>

#include "filter/com/com_ptr.h"
#include "filter/com/interfaces.h"
#include "filter/format/stream_time.h"

struct CaptionNode {
    ComPtr<IMediaSample> sample;  // Held so that the upstream filter cannot run further ahead than it has buffers.
    uint16_t pair = 0;            // The first byte is the low one.
    int64_t time = kNoTime;
};

class NodeList {
public:
    // Adds nodes to the pool, or doubles it for a count below 1. Like Append, false when memory runs out.
    bool Fill(int count);
    // Allocates only when every node is in use.
    bool Append(const CaptionNode& node);
    // False when the node is not queued here.
    bool Remove(const CaptionNode* node, bool releaseSample);
    // Clear keeps the pool and Destroy frees it.
    void Clear();
    void Destroy();

    const CaptionNode* First() const { return queued.empty() ? nullptr : &queued.front(); }
    size_t Count() const { return queued.size(); }
    size_t PoolSize() const { return queued.size() + spare.size(); }

private:
    std::list<CaptionNode> queued;
    std::list<CaptionNode> spare;
};
