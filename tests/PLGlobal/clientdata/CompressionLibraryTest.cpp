#include "PLGlobal/clientdata/CompressionLibrary.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "tests/support/DialogScriptGTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/FileBytes.h"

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
    ASSERT_GT(image.size(), 130);
    EXPECT_EQ(image.left(128), header.ToBytes());
    EXPECT_EQ(image.mid(128, 2), QByteArray("\x01\x06", 2)); // ASCII mode, 4096-byte dictionary
    EXPECT_LT(image.size(), text.size());

    ClientHeaderRecord read;
    const QString again = FileUtilities::OpenImage(Path("SMITH.d1i"), read, true);
    ASSERT_FALSE(again.isEmpty());
    EXPECT_EQ(Bytes(again), text);
    EXPECT_EQ(read.LastName, "Smith");
    EXPECT_EQ(read.SsnText(), "123-45-6789");
    EXPECT_FALSE(read.FileDate.has_value());
    FileUtilities::DeleteFile(again);
}

TEST_F(CompressionLibraryTest, DamagedImageIsReported)
{
    Write(Path("BAD.d1i"), QByteArray(128, '\0') + "\x01\x06garbage");
    DialogScript script;
    script.answer(vbOK);
    ClientHeaderRecord read;
    EXPECT_TRUE(FileUtilities::OpenImage(Path("BAD.d1i"), read, true).isEmpty());
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown()[0].text.startsWith("An error occurred attempting to open the file " +
                                                   Path("BAD.d1i").toUpper() + ".\n\nError "));
    EXPECT_EQ(script.shown()[0].icon, vbInformation);
}
