/*
 * Tests ImplodeFiles, which packs files into one archive, and ExplodeFiles, which unpacks an
 * archive into a folder. The tests build the archives they expect or feed in by hand with entry()
 * and join(), then compare the result code, the file names from filesIn() and the file contents.
 * Work happens in TempFolder trees, where the output folder has to be created before anything is
 * unpacked into it. Locks held by a child process show what happens when an archive or an output
 * is in use elsewhere.
 */
#include "compression/pelrik01.h"
#include "tests/compression/CodecHelpers.h"
#include "tests/compression/LockHolders.h"
#include "tests/compression/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace codec_helpers;

namespace {

// One entry as the archive stores it.
Bytes entry(const std::string &name, const Bytes &data) {
    // The header is 22 bytes: 4 of magic, 14 of name filled up with zeros and 4 of data size. A
    // name of 14 bytes or more fills the field and leaves no closing zero.
    Bytes e = toBytes("VOKA");
    Bytes field(14, 0);
    std::copy(name.begin(), name.begin() + std::min<std::size_t>(name.size(), 14), field.begin());
    e.insert(e.end(), field.begin(), field.end());
    // The size goes lowest byte first: 40000 is 0x9C40 and becomes 40 9C 00 00.
    for (int i = 0; i < 4; ++i)
        e.push_back(static_cast<unsigned char>(data.size() >> (8 * i)));
    e.insert(e.end(), data.begin(), data.end());
    return e;
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

std::vector<std::string> filesIn(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted before a comparison.
    // Sorting is by byte value, which puts LETTER.rTF before averylongfile.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(MultiFileArchive, WrittenArchiveUnpacksByFlag) {
    TempFolder dir;
    std::filesystem::create_directories(dir.path("in"));
    const std::pair<std::string, Bytes> files[] = {
        {"default.c1i", toBytes(sampleImageText(40000))},
        {"LETTER.~TF", toBytes("{\\rtf1 Dear client}")},
        {"logo.~m2", Bytes(3000, 7)},
        {"notes.~xy", toBytes("notes")},
        {"averylongfilename.txt", toBytes("long")},
    };
    std::vector<std::string> paths;
    for (const auto &[name, data] : files)
        paths.push_back(dir.write("in/" + name, data));
    // The pointers refer to the strings in paths, so that vector must be complete first: growing
    // it later could move the strings and leave the pointers dangling.
    std::vector<const char *> list;
    for (const auto &p : paths)
        list.push_back(p.c_str());
    std::string archive = dir.path("Pelrik01.g1i");
    ASSERT_EQ(ImplodeFiles(list.data(), static_cast<int32_t>(list.size()), archive.c_str()), 0);

    // Every entry is an implode stream under its name, cut to 13 characters.
    Bytes expected;
    // averylongfilename.txt is stored as averylongfile, which leaves the 14th byte of the field
    // zero. The folder of the input path is not stored.
    for (const auto &[name, data] : files)
        expected = join({expected, entry(name.substr(0, 13), implodeBytes(data))});
    EXPECT_EQ(TempFolder::read(archive), expected);

    std::filesystem::create_directories(dir.path("all"));
    ASSERT_EQ(ExplodeFiles(archive.c_str(), dir.path("all").c_str(), 1), 0);
    // Unpacking puts a letter in place of the "~" and keeps the case of the rest: ~TF becomes rTF
    // and ~m2 becomes bm2. An extension it does not know, such as ~xy, stays as it is.
    EXPECT_EQ(filesIn(dir.path("all")),
              (std::vector<std::string>{"LETTER.rTF", "averylongfile", "default.c1i", "logo.bm2", "notes.~xy"}));
    EXPECT_EQ(TempFolder::read(dir.path("all/LETTER.rTF")), files[1].second);
    EXPECT_EQ(TempFolder::read(dir.path("all/logo.bm2")), files[2].second);
    EXPECT_EQ(TempFolder::read(dir.path("all/default.c1i")), files[0].second);

    // Flag 0 expands only the "~" entries and copies the streams of the others.
    std::filesystem::create_directories(dir.path("some"));
    // The folder is given with a closing slash here and without one above; both forms must work.
    ASSERT_EQ(ExplodeFiles(archive.c_str(), (dir.path("some") + "/").c_str(), 0), 0);
    EXPECT_EQ(TempFolder::read(dir.path("some/default.c1i")), implodeBytes(files[0].second));
    // The "~" alone decides that an entry is expanded, even where the name is not changed.
    EXPECT_EQ(TempFolder::read(dir.path("some/notes.~xy")), files[3].second);
    EXPECT_EQ(TempFolder::read(dir.path("some/LETTER.rTF")), files[1].second);
}

TEST(MultiFileArchive, StoredEntriesAreCopiedByteForByte) {
    TempFolder dir;
    // This entry holds plain bytes and no implode stream, so it comes out whole only if flag 0
    // copies it without trying to expand it.
    Bytes image = join({Bytes(128, 'H'), toBytes(sampleImageText(30000))});
    std::string archive = dir.write("a.g1i", join({entry("default.c1i", image), entry("empty.txt", {}),
                                                    entry("letter.~tf", implodeBytes(toBytes("hello")))}));
    for (std::string folder : {dir.path("x"), dir.path("y") + "/"}) {
        SCOPED_TRACE(folder);
        std::filesystem::create_directories(folder);
        ASSERT_EQ(ExplodeFiles(archive.c_str(), folder.c_str(), 0), 0);
        std::filesystem::path f(folder);
        EXPECT_EQ(TempFolder::read((f / "default.c1i").string()), image);
        // Reading an absent file also gives no bytes, so the existence of the empty output is
        // checked separately.
        EXPECT_TRUE(TempFolder::exists((f / "empty.txt").string()));
        EXPECT_TRUE(TempFolder::read((f / "empty.txt").string()).empty());
        EXPECT_EQ(TempFolder::read((f / "letter.rtf").string()), toBytes("hello"));
    }
}

TEST(MultiFileArchive, ArchivesThatEndOrFailEarly) {
    Bytes good = entry("first.txt", toBytes("first"));
    Bytes damaged = implodeBytes(toBytes(sampleImageText(5000)));
    // Half a stream stops before its end, while entry() will still record the true size of that
    // half. The fault then lies in the stream and not in the archive around it.
    damaged.resize(damaged.size() / 2);
    Bytes cutShort = entry("cut.txt", toBytes("0123456789"));
    // The header still promises 10 bytes, but only 6 follow.
    cutShort.resize(cutShort.size() - 4);
    // Each case names the expected result and the files left in the folder. Entries before the
    // failing one stay unpacked, and the failing one leaves its own file when its header could be
    // read. The good entry behind the damaged stream must not turn the result 4 back into 0.
    const struct {
        const char *name;
        Bytes archive;
        int32_t result;
        std::vector<std::string> files;
    } cases[] = {
        {"empty archive", {}, 0, {}},
        {"no magic", toBytes("This is no archive, it is plain text."), -1, {}},
        {"second entry without magic", join({good, toBytes("XXXXthe rest is not an entry")}), -1, {"first.txt"}},
        {"short last header", join({good, toBytes("VOKAname")}), -1, {"first.txt"}},
        {"stored entry cut short", join({good, cutShort}), -1, {"cut.txt", "first.txt"}},
        {"damaged stream", join({good, entry("bad.~tf", damaged), good}), 4, {"bad.rtf", "first.txt"}},
        {"stream entry of no bytes", entry("x.~tf", {}), 3, {"x.rtf"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case keeps the outputs of one case out of the next one's list. The
        // archive lies beside "out", so it is not listed either.
        TempFolder dir;
        std::filesystem::create_directories(dir.path("out"));
        EXPECT_EQ(ExplodeFiles(dir.write("a", c.archive).c_str(), dir.path("out").c_str(), 0), c.result);
        EXPECT_EQ(filesIn(dir.path("out")), c.files);
    }
}

TEST(MultiFileArchive, OutputsReplaceFilesOnlyWhenComplete) {
    TempFolder dir;
    std::filesystem::create_directories(dir.path("out"));
    dir.write("out/first.txt", toBytes("old first"));
    dir.write("out/bad.rtf", toBytes("kept"));
    Bytes damaged = implodeBytes(toBytes(sampleImageText(5000)));
    damaged.resize(damaged.size() / 2);
    std::string archive = dir.write("a", join({entry("first.txt", toBytes("first")), entry("bad.~tf", damaged)}));
    EXPECT_EQ(ExplodeFiles(archive.c_str(), dir.path("out").c_str(), 0), 4);
    EXPECT_EQ(TempFolder::read(dir.path("out/first.txt")), toBytes("first"));
    // The damaged stream would leave a bad.rtf in an empty folder, but here one exists already and
    // must keep its old content.
    EXPECT_EQ(TempFolder::read(dir.path("out/bad.rtf")), toBytes("kept"));
    // The list also shows that no working file stays behind next to the outputs.
    EXPECT_EQ(filesIn(dir.path("out")), (std::vector<std::string>{"bad.rtf", "first.txt"}));

    // An archive whose input fails leaves an older archive of its name alone.
    std::string present = dir.write("present.txt", toBytes("present"));
    std::string missing = dir.path("missing.txt");
    const char *files[] = {present.c_str(), missing.c_str()};
    EXPECT_EQ(ImplodeFiles(files, 2, archive.c_str()), 2);
    // The first input could be read, yet its entry must not show up here: the old archive stays
    // whole until the new one is complete.
    EXPECT_EQ(TempFolder::read(archive), join({entry("first.txt", toBytes("first")), entry("bad.~tf", damaged)}));
}

TEST(MultiFileArchive, NamesNeverLeaveTheFolder) {
    // All of these fit into the 14 bytes of the name field, so none is cut before the name is
    // judged.
    const char *badNames[] = {"", ".", "..", "../evil.txt", "..\\evil.txt", "sub/evil.txt", "c:evil.txt",
                              "bad\x01name", "tab\tname"};
    for (const char *name : badNames) {
        SCOPED_TRACE(name);
        TempFolder dir;
        std::filesystem::create_directories(dir.path("out"));
        std::string archive = dir.write("a", join({entry("first.txt", toBytes("ok")), entry(name, toBytes("evil"))}));
        EXPECT_EQ(ExplodeFiles(archive.c_str(), dir.path("out").c_str(), 0), -1);
        EXPECT_EQ(filesIn(dir.path("out")), std::vector<std::string>{"first.txt"});
        // The parent folder is listed too, because "../evil.txt" would land there, beside "out".
        EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"a", "out"}));
    }
    // A name of all 14 bytes ends at the field's end.
    TempFolder dir;
    std::filesystem::create_directories(dir.path("out"));
    // With no zero to end the name, the next byte is the low byte of the size, here 01. Reading
    // past the field would add it to the name.
    Bytes full = entry("fourteen.chars", toBytes("x"));
    EXPECT_EQ(ExplodeFiles(dir.write("a", full).c_str(), dir.path("out").c_str(), 0), 0);
    EXPECT_EQ(filesIn(dir.path("out")), std::vector<std::string>{"fourteen.chars"});
    // A link planted in the folder is not followed.
    dir.write("target", toBytes("untouched"));
    std::filesystem::create_symlink(dir.path("target"), dir.path("out/link.txt"));
    // The write must fail with 5 instead of going through the link to the file outside "out".
    EXPECT_EQ(ExplodeFiles(dir.write("b", entry("link.txt", toBytes("evil"))).c_str(), dir.path("out").c_str(), 0), 5);
    EXPECT_EQ(TempFolder::read(dir.path("target")), toBytes("untouched"));
}

TEST(MultiFileArchive, SystemErrors) {
    TempFolder dir;
    std::string present = dir.write("present.txt", toBytes("present"));
    std::string missing = dir.path("missing.txt");
    const char *files[] = {present.c_str(), missing.c_str(), present.c_str()};
    // A missing input stops the archive after the entries before it.
    EXPECT_EQ(ImplodeFiles(files, 3, dir.path("a.g1i").c_str()), 2);
    // The third input is readable but comes after the missing one, so it gets no entry. This
    // one-entry archive is used by the checks below, which therefore depend on the call above.
    EXPECT_EQ(TempFolder::read(dir.path("a.g1i")), entry("present.txt", implodeBytes(toBytes("present"))));
    EXPECT_EQ(ImplodeFiles(files, 1, dir.path("nowhere/a.g1i").c_str()), -1);
    // No inputs is no error: the result is 0 and the archive holds no bytes.
    EXPECT_EQ(ImplodeFiles(files, 0, dir.path("none.g1i").c_str()), 0);
    EXPECT_TRUE(TempFolder::read(dir.path("none.g1i")).empty());

    EXPECT_EQ(ExplodeFiles(missing.c_str(), dir.path().c_str(), 0), -1);
    // The archive itself opens here; the missing output folder gives 3, unlike the -1 for a
    // missing archive.
    EXPECT_EQ(ExplodeFiles(dir.path("a.g1i").c_str(), dir.path("nowhere").c_str(), 0), 3);
    {
        // Record locks do not conflict within one process, so a child has to hold this one. The
        // holder's destructor ends the child, and the lock is gone after the block.
        OtherProcessHolder holder(dir.path("a.g1i"));
        EXPECT_EQ(ExplodeFiles(dir.path("a.g1i").c_str(), dir.path().c_str(), 0), -1);
        EXPECT_EQ(ImplodeFiles(files, 1, dir.path("a.g1i").c_str()), -1);
    }
    // A file of an entry's name that another holds is left alone.
    {
        // The archive's only entry is present.txt and the output folder is the test folder itself,
        // so the output is the very file locked here.
        OtherProcessHolder holder(present);
        EXPECT_EQ(ExplodeFiles(dir.path("a.g1i").c_str(), dir.path().c_str(), 0), 32);
    }
    EXPECT_EQ(TempFolder::read(present), toBytes("present"));
}

}   // namespace
