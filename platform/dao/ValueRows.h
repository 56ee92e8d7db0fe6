#pragma once

#include "platform/values/Variant.h"

#include <algorithm>
#include <utility>
#include <vector>

// The values of a recordset's rows, a fixed number of columns a row. Rows sit
// side by side in blocks of a few dozen kilobytes: one allocation serves many
// narrow rows or a few wide ones, and no value moves when rows are added.
// Emptied blocks are kept per thread for the next rows (of any recordset), so
// recordsets opened and closed one after another reuse memory already in use
// instead of asking the allocator, and the system, for it again.
class ValueRows {
public:
    ValueRows() = default;
    ValueRows(const ValueRows &) = delete;
    ValueRows &operator=(const ValueRows &) = delete;
    ~ValueRows() { keepBlocks(); }

    void reset(int columns)
    {
        keepBlocks();
        m_columns = std::max(columns, 0);
        m_rowsPerBlock = std::max(1, BlockValues / std::max(m_columns, 1));
        m_rows = 0;
    }
    int rows() const { return m_rows; }

    Variant *row(int index)
    {
        return m_blocks[size_t(index / m_rowsPerBlock)].data() + size_t(index % m_rowsPerBlock) * size_t(m_columns);
    }
    const Variant *row(int index) const { return const_cast<ValueRows *>(this)->row(index); }

    // A new last row of the values valueAt(0) .. valueAt(columns - 1).
    template <typename ValueAt>
    void append(ValueAt valueAt)
    {
        if (m_rows % m_rowsPerBlock == 0)
            m_blocks.push_back(newBlock(size_t(m_rowsPerBlock) * size_t(m_columns)));
        std::vector<Variant> &block = m_blocks.back();
        for (int c = 0; c < m_columns; ++c)
            block.push_back(valueAt(c));
        ++m_rows;
    }

    // Removes a row; the rows after it move up one place.
    void erase(int index)
    {
        for (int r = index; r + 1 < m_rows; ++r)
            std::move(row(r + 1), row(r + 1) + m_columns, row(r));
        --m_rows;
        std::vector<Variant> &last = m_blocks.back();
        last.resize(last.size() - size_t(m_columns));
        if (last.empty())
            m_blocks.pop_back();
    }

private:
    static constexpr int BlockValues = 1024;

    // An empty block with room for at least `values` values.
    static std::vector<Variant> newBlock(size_t values);
    // Empties the blocks and keeps those of the usual size for later rows.
    void keepBlocks();

    std::vector<std::vector<Variant>> m_blocks; // each with room for m_rowsPerBlock rows
    int m_columns = 0;
    int m_rowsPerBlock = 1;
    int m_rows = 0;
};
