#pragma once

// Holders of record locks on a file, as other programs and the database
// engine take them.
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// An open file description lock of this process over the whole file.
class OtherHolder {
public:
    explicit OtherHolder(const std::string &path, short type = F_WRLCK) : m_fd(::open(path.c_str(), O_RDWR)) {
        struct flock lock {};
        lock.l_type = type;
        lock.l_whence = SEEK_SET;
        m_locked = ::fcntl(m_fd, F_OFD_SETLK, &lock) == 0;
    }
    ~OtherHolder() { ::close(m_fd); }
    OtherHolder(const OtherHolder &) = delete;
    OtherHolder &operator=(const OtherHolder &) = delete;
    bool locked() const { return m_locked; }

private:
    int m_fd;
    bool m_locked = false;
};

// A second process holding a process record lock (F_SETLK, as the database
// engine takes them) over the whole file until this object goes.
class OtherProcessHolder {
public:
    explicit OtherProcessHolder(const std::string &path, short type = F_WRLCK) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            int fd = ::open(path.c_str(), O_RDWR);
            struct flock lock {};
            lock.l_type = type;
            lock.l_whence = SEEK_SET;
            char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? 1 : 0;
            (void)!::write(ready[1], &ok, 1);
            char ignored;
            (void)!::read(release[0], &ignored, 1); // until the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char ok = 0;
        m_locked = ::read(ready[0], &ok, 1) == 1 && ok == 1;
        ::close(ready[0]);
    }
    ~OtherProcessHolder() {
        if (m_release >= 0)
            ::close(m_release);
        if (m_child > 0)
            ::waitpid(m_child, nullptr, 0);
    }
    OtherProcessHolder(const OtherProcessHolder &) = delete;
    OtherProcessHolder &operator=(const OtherProcessHolder &) = delete;
    bool locked() const { return m_locked; }

private:
    pid_t m_child = -1;
    int m_release = -1;
    bool m_locked = false;
};
