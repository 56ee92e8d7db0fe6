/*
 * Gives the profile functions on top of IniFile. Each read loads the file afresh, so it sees the
 * latest save and keeps no state; a write is a single locked IniFile::update. Quotes are stripped
 * on reading but not added on writing, so a caller that needs outer blanks kept must pass the
 * value quoted.
 */
#include "platform/registry/PrivateProfile.h"

#include "platform/registry/ConfigFolder.h"
#include "platform/registry/IniFile.h"
#include "platform/values/NumberText.h"

#include <limits>

namespace {

QString profilePath(const QString &fileName)
{
    // Any slash makes the name a path used as given, even a relative one.
    if (fileName.contains(QLatin1Char('/')))
        return fileName;
    return windowsDirectory() + QLatin1Char('/') + fileName;
}

QString withoutQuotes(const QString &value)
{
    // A lone quote is both first and last character, so the size check keeps it as text.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

QString GetPrivateProfileString(const QString &section, const QString &key,
                                const QString &defaultValue, const QString &fileName)
{
    const std::optional<QString> value = IniFile(profilePath(fileName)).value(section, key);
    if (!value) {
        QString fallback = defaultValue;
        while (fallback.endsWith(QLatin1Char(' ')))
            fallback.chop(1);
        return fallback;
    }
    return withoutQuotes(*value);
}

int GetPrivateProfileInt(const QString &section, const QString &key, int defaultValue,
                         const QString &fileName)
{
    const std::optional<QString> value = IniFile(profilePath(fileName)).value(section, key);
    if (!value || value->isEmpty())
        return defaultValue;
    // A whole number as a file writes one (no "0x", fraction or trailing text).
    return int(FileWholeNumberOrNone(*value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
                   .value_or(defaultValue));
}

bool WritePrivateProfileString(const QString &section, const QString &key,
                               const QString &value, const QString &fileName)
{
    // A line break in the value would put its remainder on a line of its own, to be read as
    // another entry or header.
    if (!IniFile::isValidSection(section) || !IniFile::isValidKey(key)
        || value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        return false;
    return IniFile::update(profilePath(fileName), [&](IniFile &file) { file.setValue(section, key, value); });
}
