/*
 * Runs DataImageSaver against a small client database and checks both what it writes and what it
 * leaves behind. A good save gives the header's 128 bytes followed by the packed text, which
 * FileUtilities::OpenImage must turn back into exactly what DataImageWriter writes. The failing
 * saves (no such folder, a locked target, no room left) are answered through a DialogScript and
 * must keep any earlier image and leave no temporary file.
 */
#include "ImageTestDatabase.h"

#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/interchange/DataImageSaver.h"
#include "PLGlobal/interchange/DataImageWriter.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "tests/support/DialogScriptGTest.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace ImageTestDatabase;

namespace {

// Each test gets its own folder, database and header. The saver's temporary files are steered into
// the tmp folder below it, so TempFiles can see whatever a save forgets to delete.
class DataImageSaverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibraryState::SetGlobalParameters(qEnvironmentVariable("PELORY_BIN_DIR"), "Organizer", false, false);
        ASSERT_TRUE(QDir().mkpath(Path("tmp")));
        // TMPDIR belongs to the whole process, so TearDown must unset it; otherwise later tests
        // would be pointed at a folder that is deleted with this fixture.
        qputenv("TMPDIR", QFile::encodeName(Path("tmp")));
        db = Create(Path("pl000012.pl1"));
        FillClient(*db);
        header.ClientId = "C-17";
        header.LastName = "O'Brien";
        header.FirstName = "Pat";
        header.SetSsn("123-45-6789"); // as the saver makes it
    }
    void TearDown() override { qunsetenv("TMPDIR"); }

    QString Path(const QString &name) const { return dir.filePath(name); }
    // Every file below the temporary folder, the process's working folder's included.
    QStringList TempFiles() const
    {
        QStringList files;
        QDirIterator it(Path("tmp"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        return files;
    }

    QTemporaryDir dir;
    std::shared_ptr<Database> db;
    ClientHeaderRecord header;
};

} // namespace

TEST_F(DataImageSaverTest, ImageIsTheHeaderAndThePackedText)
{
    const QString target = Path("pl000012.d1i");
    EXPECT_TRUE(DataImageSaver(*db, header, "123-45-6789", target).Save());
    EXPECT_TRUE(TempFiles().isEmpty());

    const QByteArray image = Bytes(target);
    // More than the 128 header bytes and the two checked below, so there is a packed body and the
    // slices stay in range.
    ASSERT_GT(image.size(), 130);
    EXPECT_EQ(image.left(128), header.ToBytes());
    EXPECT_EQ(image.mid(21, 11), QByteArray(11, '\0')); // no file date in an image
    EXPECT_EQ(image.mid(128, 2), QByteArray("\x01\x06", 2));

    ClientHeaderRecord read;
    const QString text = FileUtilities::OpenImage(target, read, true);
    ASSERT_FALSE(text.isEmpty());
    // The expected text is written afresh from the same database, so the comparison covers packing
    // and unpacking without a fixed copy of the text.
    DataImageWriter(*db).WriteText(Path("expected.txt"));
    EXPECT_EQ(Bytes(text), Bytes(Path("expected.txt")));
    EXPECT_EQ(read.LastName, "O'Brien");
    EXPECT_EQ(read.SsnText(), "123-45-6789");
    // The unpacked text stays on disk after OpenImage returns, so the caller has to delete it.
    FileUtilities::DeleteFile(text);
}

TEST_F(DataImageSaverTest, FailedCopyAsksAndCancelLeavesNothingBehind)
{
    DialogScript script;
    // The folder is missing on both attempts: Retry brings the same message a second time and
    // Cancel ends the save, hence two dialogs and a false result.
    script.answer(vbRetry).answer(vbCancel);
    EXPECT_FALSE(DataImageSaver(*db, header, "123-45-6789", Path("missing/pl000012.d1i")).Save());
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].text, "The following error occurred while writing file '" + Path("missing/pl000012.d1i") +
                                          "'.\nError 53, File not found\n\n"
                                      "Do you want to retry writing the file?");
    EXPECT_EQ(script.shown()[0].buttons, vbRetryCancel);
    EXPECT_EQ(script.shown()[0].icon, vbExclamation);
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(DataImageSaverTest, TargetHeldByAnotherProgramGivesTheDiskMessage)
{
    const QString target = Path("pl000012.d1i");
    Write(target, "old image");
    const int fd = ::open(QFile::encodeName(target).constData(), O_RDWR);
    // Zeroing the struct matters: l_len 0 stretches the lock from the start over the whole file,
    // and an open file description lock requires l_pid to be 0.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // This lock belongs to the open file description, not to the process, so it conflicts with the
    // saver's own handle although both run in this process. A plain F_SETLK lock would not, and
    // the save would go through.
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);

    DialogScript script;
    script.answer(vbCancel);
    EXPECT_FALSE(DataImageSaver(*db, header, "123-45-6789", target).Save());
    ::close(fd);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "Unable to successfully create file.\r\n"
                                      "Make sure a disk is inserted in the drive and that it is not write protected.");
    // The held file must not be truncated before the saver finds out that it cannot write it.
    EXPECT_EQ(Bytes(target), "old image");
    EXPECT_TRUE(TempFiles().isEmpty());
}

TEST_F(DataImageSaverTest, FullDiskIsReportedAndNoPartialImageIsLeft)
{
    const QString target = Path("pl000012.d1i");
    Write(target, "old image");
    {
        // Many rows, so that the text outgrows the room left.
        Transaction transaction(DefaultWorkspace());
        for (int i = 0; i < 200; ++i)
            AddPerson(*db, {3, "Dependents", QString("Child %1").arg(i), "O'Brien", Variant::null(),
                            Variant::null(), false, Variant::null(), Variant::null(), i, Variant::null()});
        transaction.Commit();
    }
    DialogScript script;
    script.answer(vbRetry).answer(vbCancel);
    {
        // The limit holds only inside this block, so the old bytes are read back and the last save
        // is made without it.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(DataImageSaver(*db, header, "123-45-6789", target).Save());
    }
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].text, "The following error occurred while writing file '" + target +
                                          "'.\nError 61, Disk full\n\n"
                                      "Do you want to retry writing the file?");
    // Two failed attempts, and the earlier image is still whole.
    EXPECT_EQ(Bytes(target), "old image");
    EXPECT_TRUE(TempFiles().isEmpty());

    // With room again the same call writes the image.
    EXPECT_TRUE(DataImageSaver(*db, header, "123-45-6789", target).Save());
    EXPECT_EQ(Bytes(target).left(128), header.ToBytes());
}
