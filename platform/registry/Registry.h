#pragma once

#include <QString>

#include <optional>

// Root keys as the Windows registry numbers them (32-bit handles).
using RegistryRoot = quint32;
inline constexpr RegistryRoot HKEY_CURRENT_USER = 0x80000001u;
inline constexpr RegistryRoot HKEY_LOCAL_MACHINE = 0x80000002u;

// A value read from the registry: a text, a 32-bit number, or a value of
// another type (binary, ...) that callers do not read.
struct RegistryValue {
    enum Type { String, Number, Other };
    Type type = Other;
    QString text;
    qint32 number = 0;
};

// The registry of the program: one INI file per root key in
// registryDirectory() (HKLM.ini, HKCU.ini), a group per key path
// ("[Software\Company\Product]"), an entry per value:
//     Show Intro Screen=dword:00000001
//     Form="Printer name,driver,port"
// Texts are quoted, with \\ \" \n \r \0 escaped; anything else reads as
// Other. Key paths and value names compare without regard to case, as in
// the Windows registry. Only HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE exist.
namespace Registry {

// The hive file of a root key; empty for a root that does not exist here.
QString hiveFile(RegistryRoot root);

// The value, or nothing when the root, key or value is missing.
std::optional<RegistryValue> readValue(RegistryRoot root, const QString &subKey,
                                       const QString &valueName);

// Create the key when missing and set the value. False, writing nothing,
// when the root is unknown, the key path or value name cannot be stored
// (empty, "]" in a key, "=" or a line break in a name) or the file cannot
// be written.
bool writeNumber(RegistryRoot root, const QString &subKey, const QString &valueName,
                 qint32 value);
bool writeString(RegistryRoot root, const QString &subKey, const QString &valueName,
                 const QString &value);

// Creates the key when missing and removes the value from it.
bool deleteValue(RegistryRoot root, const QString &subKey, const QString &valueName);

} // namespace Registry
