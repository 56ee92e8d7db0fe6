/*
 * Stores typed registry values as text in one INI file per root. Both writers encode their value
 * and hand it to store, which normalises the key path, checks the names and sets the entry under
 * the file's lock; readValue looks the entry up and decodes it with parsed. The encoding and
 * decoding must stay exact inverses, or values already stored change their meaning.
 */
#include "platform/registry/Registry.h"

#include "platform/registry/ConfigFolder.h"
#include "platform/registry/IniFile.h"

namespace {

// Tells numbers from texts. A text that itself begins with "dword:" is not mistaken for a number,
// because it is stored with a leading quote.
const QLatin1String kNumberPrefix("dword:");

// "\Software\Key\" and "Software\Key" name the same key.
QString keyPath(const QString &subKey)
{
    QString path = subKey.trimmed();
    while (path.startsWith(QLatin1Char('\\')))
        path.remove(0, 1);
    while (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return path;
}

bool storable(RegistryRoot root, const QString &path, const QString &valueName)
{
    return !Registry::hiveFile(root).isEmpty() && IniFile::isValidSection(path)
        && IniFile::isValidKey(valueName);
}

QString quoted(const QString &text)
{
    // Escaping line breaks keeps the value on one line of the file, and the outer quotes protect
    // its leading and trailing blanks from being trimmed.
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case 0: out += QLatin1String("\\0"); break;
        default: out += c;
        }
    }
    return out + QLatin1Char('"');
}

std::optional<QString> unquoted(const QString &stored)
{
    if (stored.size() < 2 || !stored.startsWith(QLatin1Char('"')) || !stored.endsWith(QLatin1Char('"')))
        return std::nullopt;
    QString text;
    const qsizetype end = stored.size() - 1;
    // Escapes are resolved in one pass from left to right, so a stored double backslash followed
    // by "n" gives a backslash and an "n", not a line break.
    for (qsizetype i = 1; i < end; ++i) {
        QChar c = stored.at(i);
        if (c == QLatin1Char('"'))
            return std::nullopt;
        if (c == QLatin1Char('\\')) {
            // The closing quote cannot serve as the escaped character: a text ending in a single
            // backslash before it is malformed.
            if (++i >= end)
                return std::nullopt;
            switch (stored.at(i).unicode()) {
            case '\\': c = QLatin1Char('\\'); break;
            case '"': c = QLatin1Char('"'); break;
            case 'n': c = QLatin1Char('\n'); break;
            case 'r': c = QLatin1Char('\r'); break;
            case '0': c = QChar(0); break;
            default: return std::nullopt;
            }
        }
        text += c;
    }
    return text;
}

RegistryValue parsed(const QString &stored)
{
    RegistryValue value;
    if (stored.startsWith(kNumberPrefix, Qt::CaseInsensitive)) {
        const QString digits = stored.mid(kNumberPrefix.size());
        bool ok = false;
        const uint number = digits.toUInt(&ok, 16);
        // Nine digits are refused even when leading zeros keep the number in range; the value then
        // stays Other.
        if (ok && !digits.isEmpty() && digits.size() <= 8) {
            value.type = RegistryValue::Number;
            value.number = qint32(number);
        }
    } else if (const std::optional<QString> text = unquoted(stored)) {
        value.type = RegistryValue::String;
        value.text = *text;
    }
    return value;
}

bool store(RegistryRoot root, const QString &subKey, const QString &valueName,
           const QString &stored)
{
    const QString path = keyPath(subKey);
    if (!storable(root, path, valueName))
        return false;
    return IniFile::update(Registry::hiveFile(root), [&](IniFile &hive) { hive.setValue(path, valueName, stored); });
}

} // namespace

namespace Registry {

QString hiveFile(RegistryRoot root)
{
    switch (root) {
    case HKEY_LOCAL_MACHINE: return registryDirectory() + QStringLiteral("/HKLM.ini");
    case HKEY_CURRENT_USER: return registryDirectory() + QStringLiteral("/HKCU.ini");
    }
    // Callers test for this empty name before they touch a file, which is how an unknown root is
    // refused.
    return QString();
}

std::optional<RegistryValue> readValue(RegistryRoot root, const QString &subKey,
                                       const QString &valueName)
{
    const QString file = hiveFile(root);
    if (file.isEmpty())
        return std::nullopt;
    // No lock is needed to read: a save renames a complete file into place, so this sees either
    // the old contents or the new.
    const std::optional<QString> stored = IniFile(file).value(keyPath(subKey), valueName);
    if (!stored)
        return std::nullopt;
    return parsed(*stored);
}

bool writeNumber(RegistryRoot root, const QString &subKey, const QString &valueName,
                 qint32 value)
{
    // Going through quint32 gives negative numbers their two's complement digits: -1 is stored as
    // "dword:ffffffff", and parsed turns that back into -1.
    return store(root, subKey, valueName,
                 kNumberPrefix + QStringLiteral("%1").arg(quint32(value), 8, 16, QLatin1Char('0')));
}

bool writeString(RegistryRoot root, const QString &subKey, const QString &valueName,
                 const QString &value)
{
    return store(root, subKey, valueName, quoted(value));
}

bool deleteValue(RegistryRoot root, const QString &subKey, const QString &valueName)
{
    const QString path = keyPath(subKey);
    if (hiveFile(root).isEmpty() || !IniFile::isValidSection(path))
        return false;
    // Both steps share one update, so the file is saved at most once. If the key exists without
    // the value, nothing changes and the result is still true.
    return IniFile::update(hiveFile(root), [&](IniFile &hive) {
        hive.addSection(path);
        hive.removeKey(path, valueName);
    });
}

} // namespace Registry
