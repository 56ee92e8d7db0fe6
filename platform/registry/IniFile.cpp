/*
 * Reads an INI file into lines, edits those lines in place and writes them back in the encoding
 * and line ending found. Lookups and edits share one path: sectionsNamed finds the headers,
 * sectionEnd bounds each section and entryOf splits its lines. Edits only touch m_lines and set
 * m_changed; nothing reaches the disk before save. Code that changes a file shared with other
 * processes goes through update, which locks first, then reads, edits and saves.
 */
#include "platform/registry/IniFile.h"

#include "platform/files/ReplacingFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An exclusive record lock on a lock file beside the INI file, held while it
// lives; it waits for another holder to let go. The holder removes the lock
// file before letting go, so a waiter that then holds a removed file tries
// again on the path's new one.
class UpdateLock {
public:
    explicit UpdateLock(const QString &iniPath) : m_path(QFile::encodeName(iniPath + QStringLiteral(".lock")))
    {
        for (;;) {
            // A link at the name is never followed: no file is made or
            // locked where it points.
            m_fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (m_fd < 0)
                return;
            // The zeroed start and length cover the whole file. An open file description lock also
            // keeps out a second UpdateLock in the same process, which an ordinary record lock
            // would not.
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            int rc;
            do
                rc = ::fcntl(m_fd, F_OFD_SETLKW, &lock);
            while (rc != 0 && errno == EINTR);
            // The lock counts only if the path still names the file that was locked. If the last
            // holder removed it meanwhile, lstat fails or finds another inode, and the loop starts
            // over.
            struct stat held {}, named {};
            if (rc == 0 && ::fstat(m_fd, &held) == 0 && ::lstat(m_path.constData(), &named) == 0
                && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
                return;
            ::close(m_fd);
            m_fd = -1;
            // Locking itself failed, so trying again is no help; m_fd is -1 and held() is false.
            if (rc != 0)
                return;
        }
    }
    ~UpdateLock()
    {
        // The name goes before the lock does. The other way round, a waiter could lock this file
        // and then lose its name, and a third process would create and lock a new one beside it.
        if (m_fd < 0)
            return;
        ::unlink(m_path.constData());
        ::close(m_fd);
    }
    UpdateLock(const UpdateLock &) = delete;
    UpdateLock &operator=(const UpdateLock &) = delete;
    bool held() const { return m_fd >= 0; }

private:
    QByteArray m_path;
    int m_fd = -1;
};

bool fitsLatin1(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8(bytes));
    return !utf8.hasError();
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path))
{
    QFile file(m_path);
    if (!file.exists())
        return;
    // An existing file that cannot be opened must not pass for an empty one, or a save would
    // replace its contents; save and update both refuse when m_readable is false.
    if (!file.open(QIODevice::ReadOnly)) {
        m_readable = false;
        return;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        // Not UTF-8: keep the bytes as they are, one character each.
        text = QString::fromLatin1(bytes);
        m_latin1 = true;
    }
    // One CRLF anywhere makes save write CRLF on every line, so a file with mixed endings becomes
    // uniform.
    m_crlf = text.contains(QLatin1String("\r\n"));
    m_lines = text.split(QLatin1Char('\n'));
    // "a=1\n" splits into "a=1" and an empty string. The latter is no line of the file, and save
    // puts the last newline back.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    for (QString &line : m_lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
}

std::optional<QString> IniFile::sectionOf(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // The first "]" ends the name and the rest of the line is ignored: "[ A ] x" gives "A".
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1).trimmed();
}

std::optional<IniFile::Entry> IniFile::entryOf(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
        return std::nullopt;
    // Only the first "=" divides, so "a=b=c" is key "a" with value "b=c".
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    return Entry{trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed()};
}

// The same section may occur more than once; the header line numbers come back in ascending order.
QList<int> IniFile::sectionsNamed(const QString &section) const
{
    QList<int> headers;
    for (int i = 0; i < m_lines.size(); ++i) {
        const std::optional<QString> name = sectionOf(m_lines.at(i));
        if (name && name->compare(section, Qt::CaseInsensitive) == 0)
            headers.append(i);
    }
    return headers;
}

int IniFile::sectionEnd(int header) const
{
    int end = header + 1;
    while (end < m_lines.size() && !sectionOf(m_lines.at(end)))
        ++end;
    return end;
}

int IniFile::insertionPoint(int header) const
{
    // With a header at 0, entries at 1 and 2, a blank at 3 and the next header at 4, this gives 3:
    // a new entry joins the others and the blank still separates the sections.
    int end = sectionEnd(header);
    while (end > header + 1 && m_lines.at(end - 1).trimmed().isEmpty())
        --end;
    return end;
}

bool IniFile::hasSection(const QString &section) const
{
    return !sectionsNamed(section).isEmpty();
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    // The first match over all sections of the name wins. setValue searches in the same order, so
    // it replaces the entry that is read here.
    for (int header : sectionsNamed(section)) {
        const int end = sectionEnd(header);
        for (int i = header + 1; i < end; ++i) {
            const std::optional<Entry> entry = entryOf(m_lines.at(i));
            if (entry && entry->key.compare(key, Qt::CaseInsensitive) == 0)
                return entry->value;
        }
    }
    return std::nullopt;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QList<int> headers = sectionsNamed(section);
    for (int header : headers) {
        const int end = sectionEnd(header);
        for (int i = header + 1; i < end; ++i) {
            const std::optional<Entry> entry = entryOf(m_lines.at(i));
            if (entry && entry->key.compare(key, Qt::CaseInsensitive) == 0) {
                // The entry keeps the spelling of its name.
                const QString line = entry->key + QLatin1Char('=') + value;
                // An identical line leaves m_changed alone, which lets update skip the save. "Key
                // = 1" does differ from "Key=1" and is rewritten.
                if (m_lines.at(i) != line) {
                    m_lines[i] = line;
                    m_changed = true;
                }
                return;
            }
        }
    }
    const QString line = key + QLatin1Char('=') + value;
    if (headers.isEmpty()) {
        addSection(section);
        m_lines.append(line);
    } else {
        m_lines.insert(insertionPoint(headers.first()), line);
    }
    m_changed = true;
}

void IniFile::addSection(const QString &section)
{
    if (hasSection(section))
        return;
    // A blank line sets the new section off from what precedes it, except at the top of an empty
    // file.
    if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
        m_lines.append(QString());
    m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
    m_changed = true;
}

bool IniFile::removeKey(const QString &section, const QString &key)
{
    bool removed = false;
    const QList<int> headers = sectionsNamed(section);
    // From the last section back, so earlier line numbers stay valid.
    for (auto it = headers.crbegin(); it != headers.crend(); ++it) {
        // Backwards here too, since removeAt shifts the lines after it. Going on past the first
        // match matters: a duplicate left behind would become the value that is read.
        for (int i = sectionEnd(*it) - 1; i > *it; --i) {
            const std::optional<Entry> entry = entryOf(m_lines.at(i));
            if (entry && entry->key.compare(key, Qt::CaseInsensitive) == 0) {
                m_lines.removeAt(i);
                removed = true;
            }
        }
    }
    m_changed = m_changed || removed;
    return removed;
}

bool IniFile::save()
{
    if (!m_readable)
        return false;
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    const QString newline = m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text = m_lines.join(newline);
    if (!m_lines.isEmpty())
        text += newline;
    // A file read byte for byte stays so, unless its bytes would then read
    // as UTF-8 (the write replaced what made them not UTF-8).
    QByteArray bytes;
    // A character above U+00FF has no single byte, so one such character turns the whole file into
    // UTF-8.
    if (m_latin1 && fitsLatin1(text))
        bytes = text.toLatin1();
    // If the characters U+00C3 U+00A9 are all that is left beyond ASCII, their bytes C3 A9 would
    // read back as the single character U+00E9; written as UTF-8 they stay two. Empty bytes mean
    // that Latin-1 was not used or there is no text.
    if (bytes.isEmpty() || isValidUtf8(bytes))
        bytes = text.toUtf8();
    // A failed write keeps the old file.
    platform::files::ReplacingFile file;
    if (file.Open(QFile::encodeName(m_path).toStdString()) != 0
        || file.Write(bytes.constData(), static_cast<std::size_t>(bytes.size())) != 0 || file.Commit() != 0)
        return false;
    m_changed = false;
    return true;
}

bool IniFile::update(const QString &path, const std::function<void(IniFile &)> &change)
{
    // The lock file is created in this folder, so the folder must exist before the lock is taken.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const UpdateLock lock(path);
    if (!lock.held())
        return false;
    // Read only once the lock is held, so that the edit starts from what the previous holder
    // saved.
    IniFile file(path);
    if (!file.readable())
        return false;
    change(file);
    return !file.changed() || file.save();
}

bool IniFile::isValidSection(const QString &section)
{
    // sectionOf trims the name and stops at the first "]", so outer blanks or a "]" would not read
    // back.
    return !section.isEmpty() && section == section.trimmed()
        && !section.contains(QLatin1Char(']')) && !section.contains(QLatin1Char('\n'))
        && !section.contains(QLatin1Char('\r'));
}

bool IniFile::isValidKey(const QString &key)
{
    // A line starting with "[" can be taken for a header, and one starting with ";" or "#" is
    // skipped as a comment; "=" would end the key early.
    return !key.isEmpty() && key == key.trimmed() && !key.contains(QLatin1Char('='))
        && !key.contains(QLatin1Char('\n')) && !key.contains(QLatin1Char('\r'))
        && !key.startsWith(QLatin1Char('[')) && !key.startsWith(QLatin1Char(';'))
        && !key.startsWith(QLatin1Char('#'));
}
