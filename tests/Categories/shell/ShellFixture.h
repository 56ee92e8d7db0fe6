#pragma once

#include "Categories/protocol/Category.h"
#include "Categories/protocol/ShellState.h"
#include "Categories/shell/startup/PLQMain.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/CompressionLibrary.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/DaoEnums.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Workspace.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/TestProgramFolder.h"

#include <QFile>
#include <QtEndian>

#include <optional>

#include <gtest/gtest.h>

// The main program's modes on a program folder of the test's own, with the
// compression library beside it as the installed program has it.
inline void UseProgramFolder(const TestProgramFolder &folder)
{
    Shell::Modes &modes = Shell::gModes();
    modes = Shell::Modes();
    modes.AppPath = folder.path();
    Dialogs::setApplicationTitle(modes.AppTitle);
    QFile::link(TestProgramFolder::builtProgramFolder() + QStringLiteral("libpelrik01.so"),
                folder.path() + QStringLiteral("libpelrik01.so"));
}

// Writes the text packed at path: an image with the header, or with no
// header a compressed file of the kind the firm ships loose. The file's
// bytes; empty when it could not be made.
inline QByteArray PackedBytes(const QString &path, const QByteArray &text,
                              const std::optional<ClientHeaderRecord> &header = std::nullopt)
{
    const QString plain = path + QStringLiteral(".txt");
    {
        QFile file(plain);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(text);
    }
    // Packed by the library beside the program, before the program has started too.
    const Shell::Modes &modes = Shell::gModes();
    LibraryState::SetGlobalParameters(modes.AppPath, modes.AppTitle, modes.KivBrandel, modes.TeamMode);
    QString failure;
    const bool packed = CompressionLibrary::ImplodeImage(plain, path, header.value_or(ClientHeaderRecord()), failure) == 0;
    QFile::remove(plain);
    QFile file(path);
    if (!packed || !file.open(QIODevice::ReadWrite))
        return {};
    QByteArray bytes = file.readAll();
    if (!header) {
        bytes = bytes.mid(ClientHeaderRecord::Size);
        file.resize(0);
        file.write(bytes);
    }
    return bytes;
}

// The firm's data image "default.c1i" naming the firm, written at path.
inline void WriteFirmImage(const QString &path, const QString &firmName)
{
    const QByteArray image =
        PackedBytes(path, (QStringLiteral("/T Firm Info\r\n/R ") + firmName + QStringLiteral("\r\n")).toLatin1(),
                    ClientHeaderRecord());
    ASSERT_FALSE(image.isEmpty());
}

// An entry of a multi-file archive, stored as it is (a name without "~" is
// copied on unpacking).
inline QByteArray ArchiveEntry(const QByteArray &name, const QByteArray &data, qint64 declaredLength = -1)
{
    QByteArray header("VOKA");
    header += name.leftJustified(14, '\0', true);
    char length[4];
    qToLittleEndian<quint32>(quint32(declaredLength < 0 ? data.size() : declaredLength), length);
    header.append(length, 4);
    return header + data;
}

// Files under a client database's name that are no client's, and so no
// file of the program's to change: bytes that only look like a closed
// database, another program's database (the engine reads it; it carries
// no closed-file mark), and a closed client database with a damaged header
// that an open for work rebuilds.
enum class Stranger { LookAlike, OtherProgramsDatabase, DamagedDatabase };

inline void WriteStranger(const TestProgramFolder &folder, const QString &path, Stranger kind)
{
    QFile::remove(path);
    if (kind == Stranger::LookAlike) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\x01SQLite format 3 in name only, then nothing a database holds"));
    } else if (kind == Stranger::OtherProgramsDatabase) {
        auto db = DBEngine::Default().Workspaces(0).CreateDatabase(path);
        db->Execute(QStringLiteral("CREATE TABLE Recipes (Name TEXT)"));
        db->Execute(QStringLiteral("INSERT INTO Recipes (Name) VALUES ('Bread')"));
        db->Close();
    } else {
        ASSERT_TRUE(QFile::copy(folder.templatePath(), path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(1, '\x01'));
        file.seek(36); // the free-list count
        file.write(QByteArray("\x7f\xff\xff\xff", 4));
    }
}

// The main program's shared objects on a program folder of the test's own,
// without the main window.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        UseProgramFolder(folder);
        PLQMain::CreateGlobalObjects(true);
        cd = Shell::gClientData();
        ASSERT_NE(cd, nullptr);
    }
    void TearDown() override
    {
        if (cd && !cd->FileName().isEmpty())
            cd->FileClose(false);
        PLQMain::ReleaseGlobalObjects();
    }

    // The category model read from the open file, as the main window holds it.
    void LoadModel()
    {
        PLQMain::RegisterCategoryForms();
        auto rs = cd->CurrentDatabase().OpenRecordset(QStringLiteral("SELECT * FROM [Panel Status]"), dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            Shell::gCategories().LoadParameters(*rs);
            if (rs->value(QStringLiteral("Panel #")).toLong() == -1)
                Shell::gCategories().SetCaption(rs->value(QStringLiteral("Category #")).toLong(),
                                                rs->value(QStringLiteral("List Caption")).toString());
        }
    }

    QString Data(const QString &name) const { return folder.databasePath() + name; }

    static void WriteFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void WriteStatus(const QString &name, const QString &last, const QString &first, const QString &ssn,
                     const QString &date = QStringLiteral("03/04/02"))
    {
        ClientHeaderRecord record;
        record.LastName = last;
        record.FirstName = first;
        record.FileDate = date;
        record.ClientId = QStringLiteral("C-") + name.left(8);
        record.SetSsn(ssn);
        WriteFile(Data(name), record.ToBytes());
    }

    // One stranger of each kind in the data folder under the three names
    // given; their bytes, as they must stay.
    QList<QByteArray> WriteStrangers(const QStringList &names)
    {
        QList<QByteArray> bytes;
        const Stranger kinds[] = {Stranger::LookAlike, Stranger::OtherProgramsDatabase, Stranger::DamagedDatabase};
        for (int i = 0; i < names.size() && i < 3; ++i) {
            WriteStranger(folder, Data(names.at(i)), kinds[i]);
            QFile file(Data(names.at(i)));
            bytes << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        return bytes;
    }

    // A pro forma image whose taxpayer row names the client.
    void WriteImage(const QString &path, const QString &first, const QString &last, const QString &ssn)
    {
        const QString text = folder.tempPath() + QStringLiteral("image.txt");
        WriteFile(text, (QStringLiteral("/T Form 101\r\n/R Taxpayer\t1\t") + first + QLatin1Char('\t') + last +
                         QStringLiteral("\t\t\t\t\t\t\t\t") + ssn + QStringLiteral("\r\n"))
                            .toLatin1());
        ClientHeaderRecord header;
        header.ClientId = QStringLiteral("ID7");
        QString failure;
        ASSERT_EQ(CompressionLibrary::ImplodeImage(text, path, header, failure), 0) << failure.toStdString();
        QFile::remove(text);
    }

    TestProgramFolder folder;
    CClientData *cd = nullptr;
};
