/*
 * Packs a text into an image file and unpacks it again, then feeds the unpacking step images it
 * must refuse. An image is a 128-byte client header followed by a packed stream, and the tests
 * build or inspect both parts byte by byte. ImplodeImage answers with a code, 0 for success, while
 * OpenImage answers with the path of the unpacked file, or an empty path after telling the user
 * why in a message box.
 */
#include "PLGlobal/clientdata/CompressionLibrary.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "tests/support/DialogScriptGTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/FileBytes.h"
#include "tests/support/QStringPrinter.h"

namespace {

class CompressionLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LibraryState::SetGlobalParameters(qEnvironmentVariable("PELORY_BIN_DIR"), "Organizer", false, false);
    }
    QTemporaryDir dir;
    QString Path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(CompressionLibraryTest, ImageIsHeaderThenAsciiStreamAndUnpacksAgain)
{
    QByteArray text;
    // Two hundred nearly equal rows pack well, which the size comparison further down relies on.
    for (int i = 0; i < 200; ++i)
        text += "/R Smith\tJohn\t" + QByteArray::number(i) + "\r\n";
    Write(Path("image.txt"), text);
    ClientHeaderRecord header;
    header.ClientId = "C-1";
    header.LastName = "Smith";
    header.FirstName = "John";
    header.SetSsn("123-45-6789");

    QString failure;
    ASSERT_EQ(CompressionLibrary::ImplodeImage(Path("image.txt"), Path("SMITH.d1i"), header, failure), 0);
    const QByteArray image = Bytes(Path("SMITH.d1i"));
    // The header takes 128 bytes and the stream starts with two bytes of settings, so anything up
    // to 130 would hold no packed data.
    ASSERT_GT(image.size(), 130);
    EXPECT_EQ(image.left(128), header.ToBytes());
    EXPECT_EQ(image.mid(128, 2), QByteArray("\x01\x06", 2)); // ASCII mode, 4096-byte dictionary
    EXPECT_LT(image.size(), text.size());

    ClientHeaderRecord read;
    // The unpacked text lands in a file of its own, which the caller has to delete; the header
    // comes back through the second argument.
    const QString again = FileUtilities::OpenImage(Path("SMITH.d1i"), read, true);
    ASSERT_FALSE(again.isEmpty());
    EXPECT_EQ(Bytes(again), text);
    EXPECT_EQ(read.LastName, "Smith");
    EXPECT_EQ(read.SsnText(), "123-45-6789");
    // No date was set before packing, and a missing date must come back as missing, not as some
    // default day.
    EXPECT_FALSE(read.FileDate.has_value());
    FileUtilities::DeleteFile(again);
}

// An image that cannot be unpacked is named with the code and what it means.
TEST_F(CompressionLibraryTest, AnImageThatCannotBeUnpackedIsReportedWithWhy)
{
    // Behind a blank header, the first stream byte is the literal mode and the second the
    // dictionary size; 1 and 6 are a valid pair. So 2,6 fails on the mode, 1,9 on the size, 1,6
    // followed by junk fails while unpacking, and a lone 1 is too short.
    const struct {
        const char *name;
        QByteArray bytes; // empty: no such file
        const char *why;
    } cases[] = {
        {"LITERAL.d1i", QByteArray(128, '\0') + "\x02\x06" + QByteArray(40, 'x'), "Error 2, Not a packed file (bad literal mode)"},
        {"SIZE.d1i", QByteArray(128, '\0') + "\x01\x09" + QByteArray(40, 'x'),
         "Error 1, Not a packed file (bad dictionary size)"},
        {"BAD.d1i", QByteArray(128, '\0') + "\x01\x06garbage", "Error 4, The packed data is damaged"},
        {"SHORT.d1i", QByteArray(128, '\0') + "\x01", "Error 3, The packed data is too short"},
        {"MISSING.d1i", QByteArray(), "Error 2, File not found"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.isEmpty())
            Write(Path(c.name), c.bytes);
        DialogScript script;
        // The answer must be queued first, because the box appears and is closed inside OpenImage.
        script.answer(vbOK);
        ClientHeaderRecord read;
        EXPECT_TRUE(FileUtilities::OpenImage(Path(c.name), read, true).isEmpty());
        ASSERT_EQ(script.shown().size(), 1);
        // The whole text is compared because the number is ambiguous: 2 stands for a bad literal
        // mode as well as for a missing file.
        EXPECT_EQ(script.shown()[0].text, "An error occurred attempting to open the file " + Path(c.name) +
                                              ".\n\n" + c.why);
        EXPECT_EQ(script.shown()[0].icon, vbInformation);
    }
}
