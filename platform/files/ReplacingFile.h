#pragma once

#include <cstddef>
#include <string>

namespace platform::files {

// A file written under a new name in its destination's folder (made
// exclusively, 0600, locked for the writer's life) and renamed over the
// destination only when it is complete and on disk. A link at the
// destination is replaced, never followed; whatever goes wrong, a file of
// that name stays as it was. The file takes the mode of the file it
// replaces, else what a newly made file gets (0666 less the umask). A
// temporary left by a writer that died is removed by RemoveAbandoned.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;
    ~ReplacingFile() { Discard(); }

    // 0, or the errno value: EISDIR when the destination is a folder.
    int Open(const std::string &destination);
    bool IsOpen() const { return m_fd >= 0; }
    int Handle() const { return m_fd; }

    // 0, or the errno value of the failing write.
    int Write(const void *data, std::size_t size);
    // Puts the file in the destination's place: 0, or the errno value (the
    // destination then stays as it was and the temporary goes).
    int Commit();
    // As Commit, but only where nothing has the destination's name: EEXIST
    // when something has it (found now or made meanwhile by another).
    int CommitIfAbsent();
    // Drops the file; the destination stays as it was.
    void Discard();

private:
    int Finish();

    int m_fd = -1;
    std::string m_destination;
    std::string m_temporary;
};

// True for a name (without its folder) that a ReplacingFile gives its
// temporary.
bool IsTemporaryName(const std::string &name);

// Removes from folder the temporaries of this writer whose writer is gone
// (their lock can be taken) and that the user owns; others stay.
void RemoveAbandoned(const std::string &folder);

} // namespace platform::files
