#include "platform/files/ReplacingFile.h"

#include "tests/support/FilePermissionsApply.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Every call of umask made by this program's own code (the writer's among
// them), passed on to the system: the writer reads the mask without
// setting it, as setting it races with threads making files meanwhile.
int gUmaskCalls = 0;

} // namespace

extern "C" mode_t umask(mode_t mask)
{
    ++gUmaskCalls;
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace {

using platform::files::PutInPlace;
using platform::files::ReplacingFile;

std::string Read(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Make(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class ReplacingFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/replacing-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + folder + "'").c_str()); }

    int Replace(const std::string &path, const std::string &bytes)
    {
        ReplacingFile file;
        if (const int error = file.Open(path))
            return error;
        if (const int error = file.Write(bytes.data(), bytes.size()))
            return error;
        return file.Commit();
    }
    std::string In(const std::string &name) const { return folder + '/' + name; }

    std::string folder;
};

// A file of another user that root replaces stays that user's, with its
// group and mode: given root's, its owner would be locked out of a 0660
// file. A new file takes the mode a made file gets, the mask read without
// setting it.
TEST_F(ReplacingFileTest, AReplacedFileKeepsItsOwnerGroupAndMode)
{
    const std::string record = In("pl000001.sta");
    Make(record, "old");
    ASSERT_EQ(::chmod(record.c_str(), 0660), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(record.c_str(), 4321, 4322), 0);
    }
    ASSERT_EQ(Replace(record, "new"), 0);
    struct stat info;
    ASSERT_EQ(::stat(record.c_str(), &info), 0);
    EXPECT_EQ(Read(record), "new");
    EXPECT_EQ(info.st_mode & 07777, 0660u);
    if (root) {
        EXPECT_EQ(info.st_uid, 4321u);
        EXPECT_EQ(info.st_gid, 4322u);
    }

    const mode_t mask = static_cast<mode_t>(::syscall(SYS_umask, 027));
    const int calls = gUmaskCalls;
    ASSERT_EQ(Replace(In("new.t1i"), "made"), 0);
    ASSERT_EQ(Replace(In("other.t1i"), "made"), 0);
    ::syscall(SYS_umask, mask);
    EXPECT_EQ(gUmaskCalls, calls);
    ASSERT_EQ(::stat(In("new.t1i").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0666u & ~mask);
}

// A file the user could not write is not replaced, by the writer nor by a
// finished file put in its place: for root as the permission bits bind.
TEST_F(ReplacingFileTest, AFileTheUserCouldNotWriteIsNotReplaced)
{
    const std::string theirs = In("theirs.pl1");
    Make(theirs, "theirs");
    ASSERT_EQ(::chmod(theirs.c_str(), 0444), 0);
    const std::string finished = In("built.tmp");
    Make(finished, "built");
    {
        const FilePermissionsApply bits;
        if (::faccessat(AT_FDCWD, theirs.c_str(), W_OK, AT_EACCESS) == 0)
            GTEST_SKIP() << "the permission bits do not bind this user";
        EXPECT_EQ(Replace(theirs, "mine"), EACCES);
        EXPECT_EQ(PutInPlace(finished, theirs), EACCES);
    }
    EXPECT_EQ(Read(theirs), "theirs");
    EXPECT_EQ(Read(finished), "built");
}

// A file finished elsewhere (in another folder: a linked client file's
// own) takes the destination's place, a link there replaced and its target
// kept; the finished file goes. A failure leaves both.
TEST_F(ReplacingFileTest, AFinishedFileIsPutInPlaceWhereverItLies)
{
    ASSERT_EQ(::mkdir(In("work").c_str(), 0700), 0);
    const std::string finished = In("work/built.tmp");
    Make(finished, "built");
    const std::string target = In("target");
    Make(target, "kept");
    const std::string destination = In("pl000001.pl1");
    ASSERT_EQ(::symlink(target.c_str(), destination.c_str()), 0);
    ASSERT_EQ(PutInPlace(finished, destination), 0);
    struct stat info;
    ASSERT_EQ(::lstat(destination.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(Read(destination), "built");
    EXPECT_EQ(Read(target), "kept");
    EXPECT_NE(::access(finished.c_str(), F_OK), 0);

    Make(finished, "again");
    ASSERT_EQ(::mkdir(In("folder").c_str(), 0700), 0);
    EXPECT_EQ(PutInPlace(finished, In("folder")), EISDIR);
    EXPECT_EQ(Read(finished), "again");
    EXPECT_EQ(PutInPlace(In("work/missing"), destination), ENOENT);
    EXPECT_EQ(Read(destination), "built");
}

} // namespace
