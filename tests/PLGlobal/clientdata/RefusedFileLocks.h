#pragma once

// While it lives, every flock of this process is refused (ENOLCK), as a
// network file system refuses it.
class RefusedFileLocks {
public:
    RefusedFileLocks();
    ~RefusedFileLocks();
    RefusedFileLocks(const RefusedFileLocks &) = delete;
    RefusedFileLocks &operator=(const RefusedFileLocks &) = delete;
};
