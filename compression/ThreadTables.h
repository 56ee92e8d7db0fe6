#pragma once

#include <memory>

namespace compression {

// A codec's working memory, kept per thread between calls (Tables has a bool
// busy). A call made while the thread's is in use, from a callback, gets
// memory of its own.
template <class Tables>
class ThreadTables {
public:
    ThreadTables() : m_tables(kept().busy ? *(m_own = std::make_unique<Tables>()) : kept()) { m_tables.busy = true; }
    ~ThreadTables() { m_tables.busy = false; }
    ThreadTables(const ThreadTables &) = delete;
    ThreadTables &operator=(const ThreadTables &) = delete;

    Tables &get() { return m_tables; }

private:
    static Tables &kept() {
        thread_local Tables tables;
        return tables;
    }

    std::unique_ptr<Tables> m_own;
    Tables &m_tables;
};

}   // namespace compression
