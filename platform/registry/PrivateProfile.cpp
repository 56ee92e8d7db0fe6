#include "platform/registry/PrivateProfile.h"

#include "platform/registry/ConfigFolder.h"
#include "platform/registry/IniFile.h"

namespace {

QString profilePath(const QString &fileName)
{
    if (fileName.contains(QLatin1Char('/')))
        return fileName;
    return windowsDirectory() + QLatin1Char('/') + fileName;
}

QString withoutQuotes(const QString &value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

// The value of a digit in bases up to 16; 16 for anything else.
int digitValue(QChar c)
{
    const char16_t u = c.toLower().unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return 16;
}

int leadingInteger(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    int base = 10;
    if (text.mid(i, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) {
        base = 16;
        i += 2;
    }
    quint32 result = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text.at(i));
        if (d >= base)
            break;
        result = result * quint32(base) + quint32(d); // wraps like the 32-bit original
    }
    return int(negative ? 0u - result : result);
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
    return leadingInteger(*value);
}

bool WritePrivateProfileString(const QString &section, const QString &key,
                               const QString &value, const QString &fileName)
{
    if (!IniFile::isValidSection(section) || !IniFile::isValidKey(key)
        || value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        return false;
    return IniFile::update(profilePath(fileName), [&](IniFile &file) { file.setValue(section, key, value); });
}
