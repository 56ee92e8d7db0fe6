#pragma once

#include <cstddef>
#include <string>

namespace platform::files {

// A file written under a new name in its destination's folder (made
// exclusively, 0600, locked for the writer's life) and renamed over the
// destination only when it is complete and on disk. A link at the
// destination is replaced, never followed; whatever goes wrong, a file of
// that name stays as it was. The file takes the mode, owner and group of the
// file it replaces (owner and group where the user may give them), else what
// a newly made file gets (0666 less the umask, read once); a file the user
// could not have written is not replaced (EACCES). A temporary left by a
// writer that died is removed by RemoveAbandoned.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;
    ~ReplacingFile() { Discard(); }

    // 0, or the errno value: EISDIR when the destination is a folder,
    // EACCES when it is a file the user could not have written.
    int Open(const std::string &destination);
    bool IsOpen() const { return m_fd >= 0; }
    int Handle() const { return m_fd; }
    // The temporary's path, for a writer that writes only by name (a
    // database engine); empty when not open.
    const std::string &TemporaryPath() const { return m_temporary; }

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

// Puts a file another writer finished (a database engine writing by name;
// closed, complete) in destination's place as Commit does, its rules
// included, wherever the two lie; the finished file goes once it is in
// place. 0, or the errno value: the destination then stays as it was, and
// so does the finished file.
int PutInPlace(const std::string &finished, const std::string &destination);

// Why a file at destination would not be replaced (EISDIR, EACCES as
// ReplacingFile::Open gives them), or 0: asked before the file is written.
int ReplaceRefusal(const std::string &destination);

// True for a name (without its folder) that a ReplacingFile gives its
// temporary.
bool IsTemporaryName(const std::string &name);

// Removes from folder the temporaries of this writer whose writer is gone
// (their lock can be taken) and that the user owns; others stay.
void RemoveAbandoned(const std::string &folder);

} // namespace platform::files
