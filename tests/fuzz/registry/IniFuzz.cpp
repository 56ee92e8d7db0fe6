// Arbitrary bytes as the program's INI file and as the registry hive that
// holds the accountant's settings: read through the profile functions and
// the registry, then changed and read back. A write that does not read back
// as written, or that changes an entry it was not asked to, aborts.

#include "tests/fuzz/FuzzScratch.h"

#include "platform/registry/ConfigFolder.h"
#include "platform/registry/PrivateProfile.h"
#include "platform/registry/Registry.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kProductKey = QStringLiteral("Software\\Kiv INCORPORATED\\Quorrel Organizer");

struct Fixture {
    FuzzScratch dir;
    QString ini;
    QString hive;

    Fixture()
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        QDir().mkpath(registryDirectory());
        ini = windowsDirectory() + QStringLiteral("/pelrik01.ini");
        hive = Registry::hiveFile(HKEY_LOCAL_MACHINE);
    }
};

void Check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "ini_fuzz: %s\n", what);
        std::abort();
    }
}

// The values the program reads from its INI file.
struct ProfileValues {
    QString prompt;
    int left;
    int top;

    static ProfileValues Read(const QString &ini)
    {
        return {GetPrivateProfileString(QStringLiteral("General"), QStringLiteral("Prompt For Disk"),
                                        QStringLiteral("1 "), ini),
                GetPrivateProfileInt(QStringLiteral("Calculator Position"), QStringLiteral("Left"), -1, ini),
                GetPrivateProfileInt(QStringLiteral("Calculator Position"), QStringLiteral("Top"), -1, ini)};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture f;
    if (!WriteFuzzInput(f.ini, data, size) || !WriteFuzzInput(f.hive, data, size))
        return 0;

    const ProfileValues before = ProfileValues::Read(f.ini);
    Check(WritePrivateProfileString(QStringLiteral("General"), QStringLiteral("Prompt For Disk"), QStringLiteral("0"),
                                    f.ini),
          "the profile value was not written");
    const ProfileValues after = ProfileValues::Read(f.ini);
    Check(after.prompt == QLatin1String("0"), "the profile value did not read back");
    Check(after.left == before.left && after.top == before.top, "another section's values changed");

    const std::optional<RegistryValue> source = Registry::readValue(HKEY_LOCAL_MACHINE, kProductKey,
                                                                    QStringLiteral("Source"));
    const std::optional<RegistryValue> started = Registry::readValue(
        HKEY_LOCAL_MACHINE, kProductKey, QStringLiteral("Started by Brandel"));
    // Any text, the input's own first bytes, is stored and read back as itself.
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(std::min<std::size_t>(size, 24)));
    Check(Registry::writeString(HKEY_LOCAL_MACHINE, kProductKey, QStringLiteral("Source"), text),
          "the registry value was not written");
    const std::optional<RegistryValue> written = Registry::readValue(HKEY_LOCAL_MACHINE, kProductKey,
                                                                     QStringLiteral("Source"));
    Check(written && written->type == RegistryValue::String && written->text == text,
          "the registry value did not read back");
    const std::optional<RegistryValue> startedAfter = Registry::readValue(
        HKEY_LOCAL_MACHINE, kProductKey, QStringLiteral("Started by Brandel"));
    Check(started.has_value() == startedAfter.has_value() &&
              (!started || (started->type == startedAfter->type && started->text == startedAfter->text &&
                            started->number == startedAfter->number)),
          "another registry value changed");
    (void)source;
    return 0;
}
