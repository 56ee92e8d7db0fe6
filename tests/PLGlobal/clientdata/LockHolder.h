#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

// Holds a write lock on a file through an open file description of its own,
// as another process's database engine would. By default the lock covers
// only the first byte, which the database engine never locks itself.
class LockHolder {
public:
    explicit LockHolder(const QString &path, off_t length = 1)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR))
    {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_len = length;
        ::fcntl(m_fd, F_OFD_SETLK, &lock);
    }
    ~LockHolder() { Release(); }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;

    void Release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};
