// A data image end to end, as the program opens one: the taxpayer list
// reads the header and the taxpayer's names, and the store unpacks the text
// and loads its tables into a client database made from the master template.
//
// The first byte chooses the input's form. Even: 128 header bytes and the
// image text, packed here through the compression library, so the fuzzer
// works on the text; such an image must open, with its header and its text
// back as they were (unless the text is empty: the codec packs nothing into
// a stream too short to unpack). Odd: the bytes after it are the image file
// itself. The text is read as the organizer reads it (UTF-8 when the whole
// text is, else Windows-1252; its lines after the first ending at CR LF
// alone), and the tables it loads hold only the amounts, whole numbers and
// reals the text writes.

#include "tests/fuzz/FuzzScratch.h"
#include "tests/fuzz/FileLines.h"
#include "tests/fuzz/ImageAmounts.h"

#include "Categories/shell/taxpayers/ClientFileInfo.h"
#include "PLGlobal/clientdata/CompressionLibrary.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/interchange/DataImageReader.h"
#include "PLGlobal/clientdata/ExchangeTextReader.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/DialogScript.h"
#include "platform/values/VbError.h"
#include "tests/support/TestProgramFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Fixture {
    FuzzScratch scratch; // first: the program folder goes into its memory temp
    TestProgramFolder folder;
    std::shared_ptr<Database> db;
    QString image;
    QString text;

    Fixture()
    {
        FuzzGuiApplication();
        DialogScript::setFailureHandler([](const QString &) {});
        QFile::link(TestProgramFolder::builtProgramFolder() + QStringLiteral("libpelrik01.so"),
                    folder.path() + QStringLiteral("libpelrik01.so"));
        LibraryState::SetGlobalParameters(folder.path(), QStringLiteral("Organizer"), false, false);
        db = DBEngine::Default().Workspaces(0).OpenDatabase(folder.newClientDatabase());
        image = scratch.filePath(QStringLiteral("pl000001.c1i"));
        text = scratch.filePath(QStringLiteral("image.txt"));
    }
};

void Check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "data_image_fuzz: %s\n", what);
        std::abort();
    }
}

// The 128-byte header's names and number as the record writes them, read
// here: the client ID in bytes 41 to 53, the last name in 54 to 82, the
// first name in 83 to 111, each one byte a character (Windows-1252) up to
// its first zero byte, blanks around dropped; the masked number of the
// Social Security Number in bytes 112 to 115, lowest byte first.
struct HeaderFields {
    QString clientId, lastName, firstName;
    std::int32_t ssn = 0;

    static HeaderFields Of(QByteArray record)
    {
        record = record.left(128).leftJustified(128, '\0');
        const auto text = [&record](int from, int width) {
            QByteArray bytes = record.mid(from, width);
            if (const qsizetype zero = bytes.indexOf('\0'); zero >= 0)
                bytes.truncate(zero);
            return file_lines::Decode(bytes, true).trimmed();
        };
        HeaderFields fields{text(41, 13), text(54, 29), text(83, 29)};
        quint32 ssn = 0;
        for (int i = 3; i >= 0; --i)
            ssn = (ssn << 8) | uchar(record.at(112 + i));
        fields.ssn = std::int32_t(ssn);
        return fields;
    }
};

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tables of the image text, loaded as the store loads them: every
// amount stored is one the text writes, and no row is added without the
// amount its line gave. The database is left as it was.
void LoadTables(Fixture &f, const QString &text)
{
    Workspace &workspace = DBEngine::Default().Workspaces(0);
    Transaction transaction(workspace);
    try {
        ExchangeTextReader reader;
        reader.Open(text, ExchangeTextReader::BroughtIn());
        if (reader.AtEnd())
            return;
        const image_amounts::ImageText written = image_amounts::ReadImageText(text);
        const image_amounts::Columns before = image_amounts::ReadColumns(*f.db);
        const image_amounts::Numbers numbers = image_amounts::ReadNumbers(*f.db, written.tables);
        QString line = reader.ReadLine();
        DataImageReader(*f.db, workspace, reader).LoadTables(line);
        image_amounts::CheckLoad(before, image_amounts::ReadColumns(*f.db), written);
        image_amounts::CheckNumbers(numbers, image_amounts::ReadNumbers(*f.db, written.tables), written);
    } catch (const VbError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture f;
    if (size == 0)
        return 0;
    const bool packed = data[0] % 2 == 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    HeaderFields fields;
    QByteArray imageText;
    if (packed) {
        fields = HeaderFields::Of(rest.left(128));
        ClientHeaderRecord header;
        header.ClientId = fields.clientId;
        header.LastName = fields.lastName;
        header.FirstName = fields.firstName;
        header.SSN = fields.ssn;
        imageText = rest.mid(128);
        QString failure;
        QFile::remove(f.image);
        if (!WriteFuzzInput(f.text, reinterpret_cast<const std::uint8_t *>(imageText.constData()),
                            std::size_t(imageText.size())) ||
            CompressionLibrary::ImplodeImage(f.text, f.image, header, failure) != 0)
            return 0;
    } else if (!WriteFuzzInput(f.image, reinterpret_cast<const std::uint8_t *>(rest.constData()),
                               std::size_t(rest.size()))) {
        return 0;
    }

    const bool mustOpen = packed && !imageText.isEmpty();
    ClientFileFacts facts;
    const bool listed = Returns::GetClientFileInfo(f.image, facts);
    Check(!mustOpen || listed, "a packed image is not listed");
    Check(!mustOpen || facts.ClientId == fields.clientId, "the listed client is not the header's");

    ClientHeaderRecord opened;
    const QString text = FileUtilities::OpenImage(f.image, opened, true);
    Check(!mustOpen || !text.isEmpty(), "a packed image does not open");
    if (text.isEmpty())
        return 0;
    if (packed) {
        // The header as the record's bytes write it.
        Check(opened.ClientId == fields.clientId && opened.LastName == fields.lastName &&
                  opened.FirstName == fields.firstName && opened.SSN == fields.ssn,
              "the header does not read back");
        Check(FileBytes(text) == imageText, "the text does not unpack as it was packed");
    }
    LoadTables(f, text);
    FileUtilities::DeleteFile(text);
    return 0;
}
