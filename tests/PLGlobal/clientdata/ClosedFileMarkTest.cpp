/*
 * Checks two small pieces of the client data code: the mark put on the first byte of a closed
 * database file, and the scrambling of a firm's numeric code. The mark test writes short files
 * into a temporary folder, sets and clears the mark, and compares the bytes after each step.
 * Whether a mark may be set also depends on the global parameters, so the test switches team mode
 * on and off between its steps. The code test needs no files.
 */
#include "PLGlobal/clientdata/ClosedFileMark.h"
#include "PLGlobal/clientdata/FirmCode.h"
#include "PLGlobal/clientdata/LibraryState.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"

TEST(ClosedFileMark, MarksAndClearsOnlyTheFirstByte)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("pl000001.pl1");
    // The explicit length of 18 keeps the zero byte that ends the header text and the two bytes
    // after it; without it the array would stop at that zero.
    const QByteArray header("SQLite format 3\0\x10\0", 18);
    const QByteArray marked = '\001' + header.mid(1);
    Write(db, header);
    LibraryState::SetGlobalParameters(dir.path(), "Organizer", false, false);

    EXPECT_TRUE(ClosedFileMark::SetFileMark(db, true));
    EXPECT_EQ(Bytes(db), marked);
    EXPECT_TRUE(ClosedFileMark::IsMarked(db));
    EXPECT_TRUE(ClosedFileMark::SetFileMark(db, false));
    EXPECT_EQ(Bytes(db), header);
    {
        // A write that fails is reported, and the byte stays.
        FileSizeLimit noWrites(0);
        EXPECT_FALSE(ClosedFileMark::SetFileMark(db, true));
    }
    EXPECT_EQ(Bytes(db), header);

    // Team mode clears the mark but never sets it.
    LibraryState::SetGlobalParameters(dir.path(), "Organizer", false, true);
    ClosedFileMark::SetFileMark(db, true);
    EXPECT_EQ(Bytes(db), header);
    // Team mode has to be off again, or the refusals below could come from the mode instead of the
    // header.
    LibraryState::SetGlobalParameters(dir.path(), "Organizer", false, false);

    // A file whose header is not a client database's is never touched.
    const QString other = dir.filePath("pl000003.pl1");
    // Built without a length, the second case ends before its zero byte. The third starts with the
    // mark byte but breaks off inside the header, so the mark byte alone does not make a file a
    // client database.
    for (const QByteArray &bytes : {QByteArray("\x9c\x01random bytes of no database"), QByteArray("SQLite format 2\0"),
                                    QByteArray("\001QLite"), QByteArray()}) {
        Write(other, bytes);
        EXPECT_FALSE(ClosedFileMark::SetFileMark(other, false));
        EXPECT_FALSE(ClosedFileMark::SetFileMark(other, true));
        EXPECT_EQ(Bytes(other), bytes);
    }

    const QString missing = dir.filePath("pl000002.pl1");
    EXPECT_FALSE(ClosedFileMark::SetFileMark(missing, true));
    EXPECT_FALSE(ClosedFileMark::SetFileMark(missing, false));
    // Neither call may create the file as a side effect of opening it.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST(FirmCode, ScrambleIsStableAndHidesTheCode)
{
    for (std::int32_t code : {0, 7, 1234567, 999999999, -5}) {
        const QString password = EncodeFirmCode(code, true);
        EXPECT_GE(password.size(), 7);
        EXPECT_LE(password.size(), 9);
        bool digits = false;
        password.toLongLong(&digits);
        EXPECT_TRUE(digits) << password.toStdString();
        EXPECT_EQ(password, EncodeFirmCode(code, true));
        EXPECT_NE(password, QString::number(code));
    }
    EXPECT_NE(EncodeFirmCode(1234, true), EncodeFirmCode(1234, false));
    EXPECT_NE(EncodeFirmCode(1234, true), EncodeFirmCode(1235, true));
}
