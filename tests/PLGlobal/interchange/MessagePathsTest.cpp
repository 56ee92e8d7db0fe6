/*
 * Brings about, one after another, the messages the store shows when a client file cannot be read,
 * written or removed, and checks that each names the file by its exact path. Every case works in
 * one folder with mixed capitals, where a path changed to capitals would no longer match. A case
 * supplies the file name, an action that provokes the message, the answer to the box and the start
 * of the expected text. The loop runs the action, compares the text, checks the path against the
 * disk and cleans up for the next case.
 */
#include "TxfImportFixture.h"

#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/clientdata/CompressionLibrary.h"
#include "tests/support/FilePermissionsApply.h"
#include "tests/support/QStringPrinter.h"

#include <functional>

namespace {

// A message that names a file names it by the path it has on disk: in a
// folder whose name has small letters, a path in capitals is another path.
class MessagePathTest : public TxfImportTest {
protected:
    // The base class goes first, because the folder is made below its appPath.
    void SetUp() override
    {
        TxfImportTest::SetUp();
        folder = appPath + "Returned/Smith";
        QDir().mkpath(folder);
    }

    void SetFolderWritable(bool writable)
    {
        // Creating or removing a file needs write permission on its folder, not on the file. Read
        // and execute stay, so files in the folder can still be found and opened.
        QFile(folder).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                     (writable ? QFileDevice::WriteOwner : QFileDevice::Permissions()));
    }

    // A returned image of a new client, in the folder.
    QString ReturnedImage()
    {
        // The name returned is fixed, so the new client has to be the first by number; cases
        // therefore remove the clients they make.
        store->FileNew();
        const QString client = store->FileName();
        // An EXPECT, since an ASSERT returns without a value and cannot be used in a function that
        // returns one.
        EXPECT_TRUE(store->SaveAsDataImage(folder));
        store->FileClose(true);
        // With the client and its "sta" file gone only the image is left, as if it had come from
        // elsewhere.
        QFile::remove(client);
        QFile::remove(StringUtilities::ChangeExtension(client, "sta"));
        return folder + "/pl000001.d1i";
    }

    QString folder;
};

} // namespace

TEST_F(MessagePathTest, EveryPathAMessageNamesIsThePathOnDisk)
{
    auto open = [this](const QString &file) { EXPECT_FALSE(store->FileOpen(file)); };
    auto written = [open](const QByteArray &bytes) {
        // Captures copies, because the function returned is run later from the case table, when
        // the parameter of the outer one is gone.
        return [open, bytes](const QString &file) {
            Write(file, bytes);
            open(file);
        };
    };
    auto imported = [this](const QByteArray &text) {
        return [this, text](const QString &file) {
            Write(file, text);
            EXPECT_FALSE(store->ImportTXF(file));
        };
    };
    const struct {
        const char *what;
        QString name;                               // of the file named, in the folder
        std::function<void(const QString &)> bring; // brings the message about the file
        int answer;
        QString message; // its start, %1 the file and %2 the folder
    } cases[] = {
        {"an image that cannot be unpacked", "Smith.d1i", written(QByteArray(300, '\x55')), vbOK,
         "An error occurred attempting to open the file %1.\n\nError "},
        {"an image that holds no table", "Smith.d1i",
         [&](const QString &file) {
             // The text is packed properly, so unpacking succeeds and the message comes from what
             // the image holds, unlike the case before.
             const QString text = appPath + "image.txt";
             Write(text, "no table\r\n");
             QString failure;
             ASSERT_EQ(CompressionLibrary::ImplodeImage(text, file, ClientHeaderRecord(), failure), 0);
             open(file);
         },
         vbOK, "File '%1' does not contain valid data."},
        {"an empty recall file", "Smith.r1i", written({}), vbOK, "File '%1' does not contain valid data."},
        {"a recall file before its end line", "Smith.r1i", written("\\@400\r\n.5  1\r\n"), vbOK,
         "File '%1' ends before its end line: it may be incomplete, and it was not opened."},
        {"a recall file that stops the import", "Smith.r1i", written("\\@abc\r\n.12  1\r\n\\**\r\n"), vbNo,
         "An error occurred attempting to process the file %1."},
        {"a recall file written into a folder that cannot be written", "pl000001.t1i",
         [this](const QString &) {
             // The path passed in is ignored: the store chooses the file name itself, and the
             // case's name has to match it.
             store->FileNew();
             const QString client = store->FileName();
             SetFolderWritable(false);
             {
                 FilePermissionsApply permissions;
                 EXPECT_FALSE(store->WriteRecallFile(folder, "t1i", false));
             }
             // Made writable again at once, since the next cases put their files in the same
             // folder.
             SetFolderWritable(true);
             store->FileClose(false);
             QFile::remove(client);
         },
         vbOK, "An error occurred attempting to write file %1.\nLine #:  6"},
        {"a TXF file without its header", "Smith.txf", imported("no header\r\n"), vbOK,
         "The file '%1' does not appear to be valid TXF file."},
        {"a TXF file with a bad record", "Smith.txf",
         imported(Header() + Record('S', 902, 1, {"$5"}) + Record('S', 902, 2, {"$twelve"})), vbNo,
         "An error occurred attempting to import the file %1.\n\nError: "},
        {"an image imported from a folder that cannot be written", "pl000001.d1i",
         [this](const QString &) {
             // Made while the folder can still be written to; only the import runs without that
             // permission.
             const QString image = ReturnedImage();
             SetFolderWritable(false);
             {
                 FilePermissionsApply permissions;
                 // The import itself succeeds. The message is only about the image that stays
                 // behind.
                 EXPECT_TRUE(store->FileOpen(image));
             }
             // Without this the loop could not remove the image that was left in the folder.
             SetFolderWritable(true);
             const QString client = store->FileName();
             store->FileClose(true);
             QFile::remove(client);
             QFile::remove(StringUtilities::ChangeExtension(client, "sta"));
         },
         vbOK, "The file '%1' was imported as PL000001.PL1 but could not be removed: the folder '%2' cannot be "
               "written to."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = folder + "/" + c.name;
        {
            DialogScript boxes;
            // The answer is queued before the action runs, as the box appears during it.
            boxes.answer(c.answer);
            c.bring(file);
            // Stops here unless exactly one box was shown, so that the first one can be read
            // below.
            ASSERT_EQ(boxes.shown().size(), 1);
            // Only the start is compared, as some messages go on with error details. The
            // comparison heeds case, so a path in capitals fails it.
            EXPECT_TRUE(boxes.shown()[0].text.startsWith(QString(c.message).replace("%1", file).replace("%2", folder)))
                << boxes.shown()[0].text.toStdString();
        }
        // Read against the disk: the folder named is there, and so is the
        // file, unless it is the one that could not be written.
        EXPECT_TRUE(QFileInfo(folder).isDir());
        // The recall file (.t1i) is the one case where nothing was written; even the imported
        // image is still there, because it could not be removed.
        EXPECT_EQ(QFileInfo::exists(file), !c.name.endsWith(".t1i"));
        QFile::remove(file);
        // No client may stay open, or the next case would not start from an empty store.
        EXPECT_TRUE(store->FileName().isEmpty());
    }
}
