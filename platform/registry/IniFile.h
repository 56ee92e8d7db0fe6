#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// An INI file held as its lines, so that saving it keeps every line it does
// not change (comments, unknown entries, blank lines). Section and key names
// compare without regard to case. Saving writes a new file and renames it
// over the old one, so a crash never leaves half a file.
class IniFile {
public:
    // Reads the file; a missing file reads as empty.
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }
    // False when the file exists but could not be read.
    bool readable() const { return m_readable; }

    bool hasSection(const QString &section) const;
    // The trimmed text after "=" of the first entry of that name in the
    // section, or nothing.
    std::optional<QString> value(const QString &section, const QString &key) const;

    // Replaces the entry's value, or adds the entry at the end of the
    // section, or adds the section at the end of the file.
    void setValue(const QString &section, const QString &key, const QString &value);
    void addSection(const QString &section);
    // Removes every entry of that name in the section; false when none was there.
    bool removeKey(const QString &section, const QString &key);

    bool changed() const { return m_changed; }
    // Writes the file (creating its folder); false on failure.
    bool save();

    // Reads the file, lets change edit it and saves it when changed, all
    // under a lock ("<path>.lock") that every process changing the file
    // takes, so no change of another process is lost. False when the lock,
    // the read or the save fails.
    static bool update(const QString &path, const std::function<void(IniFile &)> &change);

    // A section or key name that can be written and read back as itself.
    static bool isValidSection(const QString &section);
    static bool isValidKey(const QString &key);

private:
    struct Entry {
        QString key;
        QString value;
    };
    static std::optional<QString> sectionOf(const QString &line);
    static std::optional<Entry> entryOf(const QString &line);

    QList<int> sectionsNamed(const QString &section) const;
    int sectionEnd(int header) const;
    // The end of the section without its trailing blank lines.
    int insertionPoint(int header) const;

    QString m_path;
    QStringList m_lines;
    bool m_readable = true;
    bool m_crlf = false;
    bool m_latin1 = false;
    bool m_changed = false;
};
