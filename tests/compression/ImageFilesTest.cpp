/*
 * Checks the calls that pack and unpack whole files, with and without a leading header. Contents
 * are compared with what the in-memory codec gives, and failures by their return codes, which may
 * come from the codec or from the file system. The tests also fix what becomes of the destination:
 * an existing file survives a refused or damaged input, while a partly written one is removed when
 * writing fails. Locks and size limits are held only for the calls that need them.
 */
#include "compression/pelrik01.h"
#include "tests/compression/CodecHelpers.h"
#include "tests/compression/LockHolders.h"
#include "tests/compression/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <random>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace codec_helpers;

namespace {

// Random bytes hardly pack, which keeps the output large; the fixed seed gives the same data each
// run.
Bytes randomBytes(std::size_t size) {
    std::mt19937 generator(11);
    Bytes data(size);
    for (auto &b : data)
        b = static_cast<unsigned char>(generator());
    return data;
}

// The letters run through A to Z so that a shifted or unfilled header shows. The first two, 'A'
// and 'B', stand where a bare stream has its mode and dictionary bytes, and neither value is valid
// there.
Bytes header() {
    Bytes h(PELRIK01_HEADER_SIZE);
    for (std::size_t i = 0; i < h.size(); ++i)
        h[i] = static_cast<unsigned char>('A' + i % 26);
    return h;
}

TEST(ImageFiles, ImageRoundTripKeepsHeaderAndData) {
    TempFolder dir;
    const std::pair<const char *, Bytes> inputs[] = {
        {"one byte", toBytes("x")},
        {"four bytes", toBytes("1040")},
        {"text", toBytes(sampleImageText(150000))},
        {"random", randomBytes(20000)},
    };
    for (const auto &[name, data] : inputs) {
        SCOPED_TRACE(name);
        std::string source = dir.write("source.txt", data);
        Bytes h = header();
        ASSERT_EQ(ImplodeImage(source.c_str(), dir.path("image.d1i").c_str(), h.data()), 0);
        Bytes image = TempFolder::read(dir.path("image.d1i"));
        ASSERT_GT(image.size(), h.size());
        EXPECT_TRUE(std::equal(h.begin(), h.end(), image.begin()));
        // The image is the raw header followed by the same stream that the codec gives in memory.
        EXPECT_EQ(Bytes(image.begin() + PELRIK01_HEADER_SIZE, image.end()), implodeBytes(data));

        // Zeros, so that the comparison shows ExplodeImage filled the buffer.
        Bytes back(PELRIK01_HEADER_SIZE, 0);
        ASSERT_EQ(ExplodeImage(dir.path("image.d1i").c_str(), dir.path("out.txt").c_str(), back.data()), 0);
        EXPECT_EQ(back, h);
        EXPECT_EQ(TempFolder::read(dir.path("out.txt")), data);
    }
}

TEST(ImageFiles, WithoutHeaderTheFileIsTheStreamAlone) {
    TempFolder dir;
    Bytes data = toBytes(sampleImageText(5000));
    std::string source = dir.write("letter.rtf", data);
    ASSERT_EQ(ImplodeImage(source.c_str(), dir.path("a").c_str(), nullptr), 0);
    ASSERT_EQ(Compress(source.c_str(), dir.path("b").c_str()), 0);
    EXPECT_EQ(TempFolder::read(dir.path("a")), implodeBytes(data));
    EXPECT_EQ(TempFolder::read(dir.path("b")), implodeBytes(data));
    ASSERT_EQ(UnCompress(dir.path("b").c_str(), dir.path("c").c_str()), 0);
    EXPECT_EQ(TempFolder::read(dir.path("c")), data);
    ASSERT_EQ(ExplodeImage(dir.path("a").c_str(), dir.path("d").c_str(), nullptr), 0);
    EXPECT_EQ(TempFolder::read(dir.path("d")), data);
}

TEST(ImageFiles, CodecCodesOfBadImages) {
    TempFolder dir;
    std::string source = dir.write("source", toBytes(sampleImageText(3000)));
    Bytes h = header();
    ASSERT_EQ(ImplodeImage(source.c_str(), dir.path("image").c_str(), h.data()), 0);
    // The header read as stream data: "A" is no dictionary size.
    EXPECT_EQ(UnCompress(dir.path("image").c_str(), dir.path("out").c_str()), 1);
    // This 3 is the codec's code for a stream of 4 bytes or less; from a file call it can also
    // mean a missing folder, as the next test shows.
    EXPECT_EQ(ExplodeImage(dir.write("tiny", {1, 6, 0, 0}).c_str(), dir.path("out").c_str(), nullptr), 3);
    // An empty file packs to a stream of 4 bytes, which reads back as too short.
    ASSERT_EQ(Compress(dir.write("empty", {}).c_str(), dir.path("empty.z").c_str()), 0);
    EXPECT_EQ(TempFolder::read(dir.path("empty.z")).size(), 4u);
    EXPECT_EQ(UnCompress(dir.path("empty.z").c_str(), dir.path("out").c_str()), 3);
    EXPECT_TRUE(TempFolder::read(dir.path("out")).empty());
    // A damaged stream keeps what was expanded where no file had the name;
    // a file of that name stays byte for byte.
    Bytes stream = implodeBytes(toBytes(sampleImageText(50000)));
    stream.resize(stream.size() / 2);
    EXPECT_EQ(UnCompress(dir.write("cut", stream).c_str(), dir.path("new").c_str()), 4);
    EXPECT_GT(TempFolder::read(dir.path("new")).size(), 20000u);
    std::string good = dir.write("good", toBytes("a good file"));
    EXPECT_EQ(UnCompress(dir.path("cut").c_str(), good.c_str()), 4);
    EXPECT_EQ(TempFolder::read(good), toBytes("a good file"));
    // This input is refused at its first bytes, the one before only after much output; the file
    // survives both.
    EXPECT_EQ(UnCompress(dir.path("image").c_str(), good.c_str()), 1);
    EXPECT_EQ(TempFolder::read(good), toBytes("a good file"));
}

TEST(ImageFiles, SystemErrorCodes) {
    TempFolder dir;
    std::string source = dir.write("source", toBytes("data"));
    std::string missingFolder = dir.path("nowhere/file");
    std::filesystem::create_directory(dir.path("folder"));
    const struct {
        const char *name;
        std::string source;
        std::string destination;
        int32_t result;
    } cases[] = {
        {"missing source", dir.path("missing"), dir.path("out"), 2},
        {"source in a missing folder", missingFolder, dir.path("out"), 3},
        {"destination in a missing folder", source, missingFolder, 3},
        {"source is a folder", dir.path("folder"), dir.path("out"), 5},
        {"destination is a folder", source, dir.path("folder"), 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Compress(c.source.c_str(), c.destination.c_str()), c.result);
        // "data" is no packed stream, but opening both files comes first: a folder as destination
        // gives 5 and not the codec's 3 for a short input.
        EXPECT_EQ(UnCompress(c.source.c_str(), c.destination.c_str()), c.result);
    }
    EXPECT_FALSE(TempFolder::exists(dir.path("out")));
    // The source was closed again after the destination failed.
    OtherHolder afterwards(source);
}

TEST(ImageFiles, FilesHeldByAnotherAreASharingViolation) {
    TempFolder dir;
    std::string source = dir.write("source", toBytes("data"));
    std::string destination = dir.write("destination", toBytes("kept"));
    {
        OtherHolder holder(source);
        // Without the lock the expected codes would prove nothing.
        ASSERT_TRUE(holder.locked());
        EXPECT_EQ(ImplodeImage(source.c_str(), dir.path("out").c_str(), nullptr), 32);
        EXPECT_EQ(ExplodeImage(source.c_str(), dir.path("out").c_str(), nullptr), 32);
    }
    {
        OtherHolder holder(destination);
        EXPECT_EQ(Compress(source.c_str(), destination.c_str()), 32);
    }
    {
        // A reader's shared lock lets another read the source.
        OtherHolder reader(source, F_RDLCK);
        // This also makes the packed stream that the UnCompress and ExplodeImage calls below need.
        EXPECT_EQ(Compress(source.c_str(), dir.path("packed").c_str()), 0);
    }
    // Locks of another process, as a database engine holds them.
    std::string packed = dir.path("packed");
    {
        // A shared lock is enough to refuse a destination, though the source could be read under
        // one.
        OtherProcessHolder holder(destination, F_RDLCK);
        ASSERT_TRUE(holder.locked());
        EXPECT_EQ(Compress(source.c_str(), destination.c_str()), 32);
        EXPECT_EQ(UnCompress(packed.c_str(), destination.c_str()), 32);
        EXPECT_EQ(ImplodeImage(source.c_str(), destination.c_str(), nullptr), 32);
        EXPECT_EQ(ExplodeImage(packed.c_str(), destination.c_str(), nullptr), 32);
    }
    {
        OtherProcessHolder holder(source, F_WRLCK);
        ASSERT_TRUE(holder.locked());
        EXPECT_EQ(Compress(source.c_str(), dir.path("out").c_str()), 32);
    }
    // The lock must be checked before the file is emptied, or the refused calls would have lost
    // these bytes.
    EXPECT_EQ(TempFolder::read(destination), toBytes("kept"));
    // Source and destination the same file: the second open finds it held.
    EXPECT_EQ(Compress(source.c_str(), source.c_str()), 32);
    EXPECT_EQ(TempFolder::read(source), toBytes("data"));
}

// Runs call in a child process whose files may not grow past limit bytes.
int32_t withFileSizeLimit(rlim_t limit, int32_t (*call)(const std::string &, const std::string &),
                          const std::string &source, const std::string &destination) {
    // The limit holds for a whole process and a hard limit cannot be raised again without
    // privilege, so it is set in a child.
    pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the
        // child. The result travels as the exit status, which has 8 bits; 223 fits.
        rlimit r{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &r);
        ::_exit(call(source, destination) & 0xFF);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which matches no expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ImageFiles, WriteFailureIsReportedAndRemovesTheDestination) {
    TempFolder dir;
    std::string source = dir.write("source", randomBytes(100000));
    Bytes h = header();
    std::string stream = dir.path("stream");
    // Packed here without a limit, as UnCompress needs a whole stream whose output passes 20000
    // bytes.
    ASSERT_EQ(Compress(source.c_str(), stream.c_str()), 0);
    const int32_t fileTooLarge = 223;
    // A lambda converts to a function pointer only without captures, so it makes its own header.
    EXPECT_EQ(withFileSizeLimit(20000, [](const std::string &s, const std::string &d) {
                  Bytes hh = header();
                  return ImplodeImage(s.c_str(), d.c_str(), hh.data());
              }, source, dir.path("image")), fileTooLarge);
    // Here the partial file goes, while a damaged stream keeps its partial output in a new file.
    EXPECT_FALSE(TempFolder::exists(dir.path("image")));
    EXPECT_EQ(withFileSizeLimit(20000, [](const std::string &s, const std::string &d) {
                  return UnCompress(s.c_str(), d.c_str());
              }, stream, dir.path("out")), fileTooLarge);
    EXPECT_FALSE(TempFolder::exists(dir.path("out")));
    // A header that cannot be written at all.
    EXPECT_EQ(withFileSizeLimit(100, [](const std::string &s, const std::string &d) {
                  Bytes hh = header();
                  return ImplodeImage(s.c_str(), d.c_str(), hh.data());
              }, source, dir.path("image")), fileTooLarge);
    EXPECT_FALSE(TempFolder::exists(dir.path("image")));
}

}   // namespace
