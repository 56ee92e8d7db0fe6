/*
 * Checks a registry kept in INI files, one for each root, under the pelory subfolder of the
 * fixture's config folder. A key path becomes a section name and a value becomes a line: numbers
 * as dword: with eight hex digits, texts in quotes. The tests go both ways, writing through
 * Registry and comparing the file's bytes, or planting a file and reading it through Registry.
 * Writes that are refused must leave the disk as it was.
 */
#include "platform/registry/Registry.h"
#include "tests/platform/registry/ConfigHomeFixture.h"

#include <limits>

namespace {

using RegistryTest = ConfigHomeFixture;

const QString kProduct = QStringLiteral("Software\\Kiv INCORPORATED\\2001 Pelory");

TEST_F(RegistryTest, ValuesRoundTripInTheirHive)
{
    // Both ends of the 32-bit range and -1 are included, because the sign has to survive the trip
    // through unsigned hex digits.
    for (qint32 number : {0, 1, -1, 0x7fffffff, std::numeric_limits<qint32>::min()}) {
        ASSERT_TRUE(Registry::writeNumber(HKEY_LOCAL_MACHINE, kProduct, "Prompt For Disk", number));
        const auto value = Registry::readValue(HKEY_LOCAL_MACHINE, kProduct, "Prompt For Disk");
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, RegistryValue::Number);
        EXPECT_EQ(value->number, number);
    }
    // Texts that a bare INI line would damage: blanks at the ends, quotes, backslashes, line
    // breaks and a NUL character, along with letters outside ASCII.
    const QString texts[] = {"", "x", "HP LaserJet 4,winspool,LPT1:", " blanks ",
                             "quote \" back\\slash", "two\r\nlines", QString(QChar(0)) + "nul",
                             "caf\u00e9 \u20ac"};
    for (const QString &text : texts) {
        ASSERT_TRUE(Registry::writeString(HKEY_CURRENT_USER, "Software\\KivVEXUL", "Form", text));
        const auto value = Registry::readValue(HKEY_CURRENT_USER, "Software\\KivVEXUL", "Form");
        ASSERT_TRUE(value);
        EXPECT_EQ(value->type, RegistryValue::String);
        EXPECT_EQ(value->text, text);
    }
    // Every pass wrote the same name, so one line remains. It holds the last number, the smallest
    // qint32, whose bits are 80000000.
    EXPECT_EQ(read("pelory/HKLM.ini"),
              "[Software\\Kiv INCORPORATED\\2001 Pelory]\nPrompt For Disk=dword:80000000\n");
    EXPECT_TRUE(QFile::exists(path("pelory/HKCU.ini")));
    // Each root has its own values.
    EXPECT_FALSE(Registry::readValue(HKEY_CURRENT_USER, kProduct, "Prompt For Disk"));
}

TEST_F(RegistryTest, KeysAndNamesCompareWithoutCase)
{
    ASSERT_TRUE(Registry::writeNumber(HKEY_LOCAL_MACHINE, kProduct + "\\Debug Options", "Show Command", 1));
    // Besides the different case, the path starts with a backslash, which does not change the key
    // it names.
    const auto value = Registry::readValue(
        HKEY_LOCAL_MACHINE, "\\SOFTWARE\\kiv incorporated\\2001 PELORY\\debug options", "show command");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->number, 1);
    // Writing in another case must update the existing entry, not add a second one; the spelling
    // first stored stays.
    ASSERT_TRUE(Registry::writeNumber(HKEY_LOCAL_MACHINE, kProduct.toUpper() + "\\DEBUG OPTIONS", "SHOW COMMAND", 0));
    EXPECT_EQ(read("pelory/HKLM.ini"),
              "[Software\\Kiv INCORPORATED\\2001 Pelory\\Debug Options]\nShow Command=dword:00000000\n");
}

TEST_F(RegistryTest, MissingAndForeignValues)
{
    write("pelory/HKLM.ini",
          "[Software\\Tools]\n"
          "Binary=hex:01,02\n"
          "Bare=text without quotes\n"
          "BadNumber=dword:xyz\n"
          "Path=\"C:/Tools\"\n");
    EXPECT_FALSE(Registry::readValue(HKEY_LOCAL_MACHINE, "Software\\Missing", "Path"));
    EXPECT_FALSE(Registry::readValue(HKEY_LOCAL_MACHINE, "Software\\Tools", "Missing"));
    EXPECT_FALSE(Registry::readValue(0x80000000u, "Software\\Tools", "Path"));
    // These values exist in forms that are neither a quoted text nor a valid dword, so they are
    // reported as Other and not as missing.
    for (const char *name : {"Binary", "Bare", "BadNumber"})
        EXPECT_EQ(Registry::readValue(HKEY_LOCAL_MACHINE, "Software\\Tools", name)->type,
                  RegistryValue::Other) << name;
    EXPECT_EQ(Registry::readValue(HKEY_LOCAL_MACHINE, "Software\\Tools", "Path")->text, "C:/Tools");
}

TEST_F(RegistryTest, DeleteRemovesTheValueAndCreatesAMissingKey)
{
    write("pelory/HKLM.ini", "; kept\n[Software\\Tools]\nA=dword:00000001\nB=\"b\"\n");
    // The name is matched without case here too, and the comment and the neighbouring value B
    // stay.
    EXPECT_TRUE(Registry::deleteValue(HKEY_LOCAL_MACHINE, "software\\tools", "a"));
    // Deleting from a key that does not exist succeeds and leaves an empty section for it.
    EXPECT_TRUE(Registry::deleteValue(HKEY_LOCAL_MACHINE, "Software\\New", "Started by Brandel"));
    EXPECT_EQ(read("pelory/HKLM.ini"), "; kept\n[Software\\Tools]\nB=\"b\"\n\n[Software\\New]\n");
    EXPECT_FALSE(Registry::readValue(HKEY_LOCAL_MACHINE, "Software\\Tools", "A"));
}

TEST_F(RegistryTest, WritesThatCannotBeStoredChangeNothing)
{
    EXPECT_FALSE(Registry::writeNumber(0x80000003u, "Software\\X", "A", 1));
    EXPECT_FALSE(Registry::writeNumber(HKEY_LOCAL_MACHINE, "", "A", 1));
    // A ] would end the section header early, and the = in the next call's name would move the
    // split between name and value.
    EXPECT_FALSE(Registry::writeNumber(HKEY_LOCAL_MACHINE, "Software\\X]", "A", 1));
    EXPECT_FALSE(Registry::writeString(HKEY_LOCAL_MACHINE, "Software\\X", "A=B", "v"));
    EXPECT_FALSE(Registry::writeString(HKEY_LOCAL_MACHINE, "Software\\X", "", "v"));
    // Not even an empty file may appear after the refused writes.
    EXPECT_FALSE(QFile::exists(path("pelory/HKLM.ini")));
}

} // namespace

namespace {

// A link at the settings' lock file (planted, dangling or to a file) is
// never followed: the write is refused and nothing is made or changed
// where it points.
TEST_F(RegistryTest, ALinkAtTheLockFileIsNotFollowed)
{
    write("pelory/HKLM.ini", "[Software\\Tools]\nA=dword:00000001\n");
    const QString lock = path("pelory/HKLM.ini.lock");
    const QString dangling = path("made-through-the-link");
    // The target does not exist yet, so opening the lock through the link with leave to create
    // would make it, which the check on the dangling path would show.
    ASSERT_TRUE(QFile::link(dangling, lock));
    EXPECT_FALSE(Registry::writeNumber(HKEY_LOCAL_MACHINE, "Software\\Tools", "A", 2));
    EXPECT_FALSE(QFileInfo::exists(dangling));
    EXPECT_TRUE(QFileInfo(lock).isSymLink());

    // This removes the link itself, which frees the lock's name for the second case: a link to a
    // file that has content.
    ASSERT_TRUE(QFile::remove(lock));
    write("theirs", "someone's file");
    ASSERT_TRUE(QFile::link(path("theirs"), lock));
    EXPECT_FALSE(Registry::writeNumber(HKEY_LOCAL_MACHINE, "Software\\Tools", "A", 2));
    EXPECT_EQ(read("theirs"), "someone's file");
    // A still holds 1: neither of the two writes of 2 got through.
    EXPECT_EQ(read("pelory/HKLM.ini"), "[Software\\Tools]\nA=dword:00000001\n");
}

} // namespace
