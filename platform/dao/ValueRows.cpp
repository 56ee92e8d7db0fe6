#include "platform/dao/ValueRows.h"

namespace {

// Up to this many emptied blocks (about 3 MB) wait for the thread's next rows.
constexpr size_t KeptBlockLimit = 64;

// Set once the thread's kept blocks are destroyed: rows freed later (by
// recordsets that outlive them at exit) go back to the allocator.
thread_local bool keptBlocksGone = false;

struct KeptBlocks {
    std::vector<std::vector<Variant>> blocks;
    ~KeptBlocks() { keptBlocksGone = true; }
};

std::vector<std::vector<Variant>> *keptBlocks()
{
    if (keptBlocksGone)
        return nullptr;
    thread_local KeptBlocks kept;
    return &kept.blocks;
}

} // namespace

std::vector<Variant> ValueRows::newBlock(size_t values)
{
    std::vector<Variant> block;
    if (values == 0)
        return block;
    std::vector<std::vector<Variant>> *kept = values <= size_t(BlockValues) ? keptBlocks() : nullptr;
    if (kept && !kept->empty()) {
        block = std::move(kept->back());
        kept->pop_back();
        return block;
    }
    block.reserve(std::max(values, size_t(BlockValues)));
    return block;
}

void ValueRows::keepBlocks()
{
    if (m_blocks.empty())
        return;
    if (std::vector<std::vector<Variant>> *kept = keptBlocks()) {
        for (std::vector<Variant> &block : m_blocks) {
            if (kept->size() >= KeptBlockLimit)
                break;
            if (block.capacity() != size_t(BlockValues))
                continue;
            block.clear();
            kept->push_back(std::move(block));
        }
    }
    m_blocks.clear();
}
