/*
 * Finds out whose a client file is by sending it to a reader chosen by its extension: recall text,
 * client database, data image or, for other endings, a status record. GetClientFileInfo and
 * ScanClientFileInfo share one routine and differ in how quietly a database is looked into. The
 * facts are cleared before a read and again after a failed one, so a refusal leaves no half-read
 * names. WhyNotOpened is meant to follow a refusal and takes the status letter from that read.
 */
#include "Categories/shell/taxpayers/ClientFileInfo.h"

#include "Categories/protocol/ShellState.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/ClientHeaderRecord.h"
#include "platform/values/Windows1252.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

QString NoName() { return QStringLiteral("(No Name)"); }

QString ModificationDate(const QString &fileName)
{
    return QFileInfo(fileName).lastModified().toString(QStringLiteral("MM/dd/yy"));
}

// An exchange text read line by line through one buffer.
struct TextLines {
    explicit TextLines(QFile &file) : file(file), buffer(64 * 1024, Qt::Uninitialized) {}
    QFile &file;
    QByteArray buffer; // the longest piece of a line read at once, and the terminating zero
};

// One line of an exchange text (a longer line comes in pieces of 64 KB less
// one byte) without its line end; false at the end.
bool ReadLine(TextLines &text, QString &line)
{
    if (text.file.atEnd())
        return false;
    // readLine keeps one byte of the buffer for the NUL, and its -1 on an error is taken as 0
    // bytes.
    qint64 size = std::max<qint64>(text.file.readLine(text.buffer.data(), text.buffer.size()), 0);
    while (size > 0 && (text.buffer[size - 1] == '\n' || text.buffer[size - 1] == '\r'))
        --size;
    // fromRawData copies nothing: these bytes hold only until the next readLine fills the buffer
    // again.
    line = DecodeWindows1252(QByteArray::fromRawData(text.buffer.constData(), size));
    return true;
}

// ".40 Ann \..." gives "Ann".
QString RecallValue(const QString &line)
{
    QString value = line.mid(4);
    const int end = value.indexOf(QLatin1String(" \\"));
    if (end >= 0)
        value.truncate(end);
    return value.trimmed();
}

// The taxpayer's section of recall text: names and number.
void ReadRecallTaxpayer(TextLines &lines, ClientFileFacts &facts)
{
    QString line;
    bool found = false;
    while (ReadLine(lines, line)) {
        if (line.startsWith(QLatin1String("\\@101")) || line.startsWith(QLatin1String("\\@0101"))) {
            found = true;
            break;
        }
    }
    if (!found)
        return;
    // The section ends at the next line starting with \@, so the same field numbers in later
    // sections do not overwrite the taxpayer's. A field that comes twice within the section keeps
    // its later value.
    while (ReadLine(lines, line) && !line.startsWith(QLatin1String("\\@"))) {
        if (line.startsWith(QLatin1String(".40 ")))
            facts.FirstName = RecallValue(line);
        else if (line.startsWith(QLatin1String(".41 ")))
            facts.LastName = RecallValue(line);
        else if (line.startsWith(QLatin1String(".42 ")))
            facts.SSN = RecallValue(line);
    }
}

// OpenImage yields the name of a text file, which is deleted here once its facts are read; an
// empty name means failure. The client identifier comes from the image's header, the names and
// number from the text.
bool ReadImage(const QString &fileName, ClientFileFacts &facts)
{
    facts.FileDate = ModificationDate(fileName);
    ClientHeaderRecord header;
    const QString text = FileUtilities::OpenImage(fileName, header, true);
    if (text.isEmpty())
        return false;
    facts.ClientId = header.ClientId;
    QFile file(text);
    if (file.open(QIODevice::ReadOnly)) {
        TextLines lines(file);
        QString line;
        if (ReadLine(lines, line)) {
            // The first line tells the two kinds of text apart: /T begins the tab-separated one.
            if (!line.startsWith(QLatin1String("/T"))) {
                ReadRecallTaxpayer(lines, facts);
            } else {
                // The line already read is tested first, so a form heading on the very first line
                // is found too.
                while (line != QLatin1String("/T Form 101") && ReadLine(lines, line)) {
                }
                while (ReadLine(lines, line)) {
                    if (line.left(11) != QLatin1String("/R Taxpayer"))
                        continue;
                    // Field 0 is the record's own name: "/R Taxpayer", x, Ann, Lee gives Ann as
                    // field 2 and Lee as field 3. value() gives an empty string where the record
                    // is too short.
                    const QStringList values = line.split(QLatin1Char('\t'));
                    facts.FirstName = values.value(2).trimmed();
                    facts.LastName = values.value(3).trimmed();
                    facts.SSN = values.value(11).trimmed();
                    break;
                }
            }
        }
        file.close();
    }
    FileUtilities::DeleteFile(text);
    return true;
}

bool ReadStatusRecord(const QString &fileName, ClientFileFacts &facts)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.read(ClientHeaderRecord::Size);
    // An empty file still counts as read: it gives no names, and its date falls back to the file's
    // modification date.
    if (!bytes.isEmpty()) {
        const ClientHeaderRecord record = ClientHeaderRecord::FromBytes(bytes);
        facts.ClientId = record.ClientId;
        facts.LastName = record.LastName;
        facts.FirstName = record.FirstName;
        facts.FileDate = record.FileDate.value_or(QString());
        facts.SSN = record.SsnText();
    }
    if (facts.FileDate.isEmpty())
        facts.FileDate = ModificationDate(fileName);
    return true;
}

bool ReadClientFileInfo(const QString &fileName, ClientFileFacts &facts, QString *status, bool quietly)
{
    facts = ClientFileFacts();
    const QString kind = fileName.right(3).toLower();
    bool read = false;
    try {
        if (kind == QLatin1String("r1i")) {
            facts.FileDate = ModificationDate(fileName);
            QFile file(fileName);
            read = file.open(QIODevice::ReadOnly);
            if (read) {
                TextLines lines(file);
                ReadRecallTaxpayer(lines, facts);
            }
        } else if (kind == QLatin1String("pl1")) {
            CClientData *cd = Shell::gClientData();
            if (!cd)
                return false;
            const QString letter = cd->GetDatabaseClientInfo(fileName, facts.LastName, facts.FirstName, facts.SSN,
                                                             facts.FileDate, facts.ClientId, quietly);
            // The letter is handed out before it is judged, so that the caller of a refused file
            // can pass it on to WhyNotOpened.
            if (status)
                *status = letter;
            // In normal mode an empty letter or a P in either case refuses the file; in other
            // modes the letter does not matter. So "p" gives false under fmNormal and true under
            // another mode.
            read = !((letter.isEmpty() || letter.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0) &&
                     Shell::gModes().FileMode == fmNormal);
        } else if (kind == QLatin1String("c1i") || kind == QLatin1String("d1i") || kind == QLatin1String("z1i")) {
            read = ReadImage(fileName, facts);
        } else {
            read = ReadStatusRecord(fileName, facts);
        }
    } catch (...) {
        read = false;
    }
    if (!read) {
        facts = ClientFileFacts();
        return false;
    }
    // Password::Validate takes an empty last name as no choice made in the list, so a client
    // without names needs this text there as well.
    if (facts.FirstName.isEmpty() && facts.LastName.isEmpty())
        facts.LastName = NoName();
    return true;
}

} // namespace

namespace Returns {

bool GetClientFileInfo(const QString &fileName, ClientFileFacts &facts, QString *status)
{
    return ReadClientFileInfo(fileName, facts, status, false);
}

bool ScanClientFileInfo(const QString &fileName, ClientFileFacts &facts)
{
    return ReadClientFileInfo(fileName, facts, nullptr, true);
}

QString WhyNotOpened(const QString &fileName, const QString &status)
{
    CClientData *cd = Shell::gClientData();
    // A damaged file has been told so as it was looked into.
    if (!cd || fileName.right(3).compare(QLatin1String("pl1"), Qt::CaseInsensitive) != 0 || !QFileInfo::exists(fileName) ||
        cd->OpenFailureTold(fileName))
        return {};
    const QString name = QFileInfo(fileName).fileName().toUpper();
    QStringList reasons;
    // A file that could not be looked into for want of a temporary folder
    // is not taken for another program's.
    if (const QString fault = FileUtilities::TempFolderFault(); !fault.isEmpty())
        reasons << fault;
    if (const QString obstacle = cd->OpenObstacle(fileName); !obstacle.isEmpty())
        reasons << obstacle;
    // A file marked P gets this reason on top of those found before; the lack of an organizer is
    // told only when nothing else explains an empty letter.
    if (status.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0)
        reasons << QStringLiteral("The file ") + name +
                       QStringLiteral(" is still being prepared in the accountant's system and cannot be opened "
                                      "here until it is handed over.");
    else if (status.isEmpty() && reasons.isEmpty())
        reasons << QStringLiteral("The file ") + name + QStringLiteral(" does not hold a client's organizer.");
    return reasons.join(QStringLiteral("\n\n"));
}

ClientIdentity ClientOf(const ClientFileFacts &facts)
{
    // The placeholder counts as no name only while the first name is empty too: "(No Name)" alone
    // gives an empty last name.
    const bool named = !facts.FirstName.isEmpty() || facts.LastName != NoName();
    return {facts.SSN, named ? facts.LastName : QString(), facts.FirstName};
}

} // namespace Returns
