#pragma once

#include <QString>

#include <cstdint>

// The pieces of a recall file that its writer and its reader share: the
// tags of the entity header lines, the box keys and the box lines.
namespace RecallFormat {

// Entity header lines: the tag, then the value directly.
inline const QString FormTag = QStringLiteral("\\@");
inline const QString EntityTag = QStringLiteral("\\:");
inline const QString OfficeGroupTag = QStringLiteral("\\;");
inline const QString ClientIdTag = QStringLiteral("\\.");
inline const QString SheetTag = QStringLiteral("\\&");
inline const QString ParentFormTag = QStringLiteral("\\F");
inline const QString ParentEntityTag = QStringLiteral("\\O");
// The last line of the file.
inline const QString EndLine = QStringLiteral("\\**");
// Ends the line of a box whose key is not a number.
inline const QString TextBoxMarker = QStringLiteral(" \\M\\*");
// Starts a box line.
inline const QString BoxLead = QStringLiteral(".");
// Starts a paragraph value, before its length.
inline const QString ParagraphLead = QStringLiteral(" P ");
inline const QString CrLf = QStringLiteral("\r\n");

// The parent of every top-level entity of a form table and of every K-1.
constexpr std::int32_t TopParentForm = 49999;
constexpr std::int32_t TopParentEntity = 1;

// The form whose [Other Data] rows go out on the sheets their [Sheet]
// names (every other form's rows fill the entity's sheets in turn): the
// import stores its loose boxes under the entity's own sheet, 1 for the
// entity's first section, not under the file's running section number.
constexpr int SheetKeepingForm = 491;

// The notes form and the box of its text.
constexpr int NotesForm = 240;
inline const QString NotesBox = QStringLiteral("30");

// True when the first two characters of box form a number (a box of one
// character: when it is a digit).
bool IsNumberPrefixed(const QString &box);
// True when the whole key reads as a number.
bool IsNumberKey(const QString &key);
// "0" followed by box, cut to its rightmost three characters, or four when
// box ends with "M": 12 gives 012, 5 gives 05, 12M gives 012M, 1234 gives 234.
QString NumberKey(const QString &box);
// The key a sheet stores box under: NumberKey for a number-prefixed box,
// else the box itself.
QString BoxKey(const QString &box);

// The line of one box, CR LF included: ".", the key less one leading "0",
// two blanks unless the value holds CR LF, the value, and the marker when
// the key is not a number.
QString BoxLine(const QString &key, const QString &value);

// A text as a paragraph value: " P ", its length less one, CR LF, the text.
QString ParagraphValue(const QString &text);

// The entity header lines, each ended by CR LF. The office group and client
// ID lines come only when their texts are not empty, the parent lines only
// when parentForm is not 0.
QString EntityHeader(int form, std::int32_t entity, int sheet, std::int32_t parentForm,
                     std::int32_t parentEntity, const QString &officeGroupId, const QString &clientId);

} // namespace RecallFormat
