#pragma once

#include "PLGlobal/interchange/RecallEntity.h"

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class ExchangeTextReader;
class VbError;

// Reads the sections of a recall file into a list of entities, one per
// section, tolerantly: lines it does not know are skipped. Box lines are
// split at two blanks, or at one blank for the rest of the file when its
// first box line has a single blank and is no paragraph; a box line that
// is neither (a single blank where the file has two, a blank before the
// box, a tab) is kept aside with its number on its entity (UnreadLines),
// never split by guess. Header numbers are whole numbers as the file
// writes them: decimal digits, no radix or exponent.
class RecallSectionReader {
public:
    // Thrown when the user stops the reading at an error.
    struct Stopped {};

    explicit RecallSectionReader(ExchangeTextReader &text) : m_text(text) {}

    // Asked on an error in a line (a header number that is no whole number
    // as the file writes it or too large, named with the line; too many
    // sections or boxes): True skips the line and reading goes on, False
    // throws Stopped.
    // Without it every error is skipped.
    std::function<bool(const VbError &)> onError;

    // line holds a section line ("\@" and the form) on entry. Appends the
    // section and leaves in line the first line after it that begins with a
    // backslash, or the last line read at the end of the text.
    void ReadRecallSection(QString &line);

    // The value of a tag line ("\" and a character, or "."): the text after
    // the tag up to the next backslash. Any other line gives "".
    static QString ParseRecallTag(const QString &line);

    const QVector<RecallEntity> &Entities() const { return m_entities; }
    // True once the end line has been met among a section's header lines.
    bool EndLineRead() const { return m_endLineRead; }
    // The office group and client ID lines last read, if any.
    const std::optional<QString> &OfficeGroupId() const { return m_officeGroupId; }
    const std::optional<QString> &ClientId() const { return m_clientId; }

private:
    // Runs a step of one line; an error goes to onError.
    template <typename Step>
    void Guarded(Step &&step);
    void ReadHeader(RecallEntity &entity, QString &current, bool &toBoxes, bool &ended);
    void ReadBoxLine(RecallEntity &entity, const QString &line);
    // The number of a header line (kind: "an entity", ...) within -max - 1
    // to max; raises the error with the line's number and text.
    qint64 TagNumber(const QString &line, const QString &kind, qint64 max) const;
    QString ReadParagraph(qint32 length);

    ExchangeTextReader &m_text;
    QVector<RecallEntity> m_entities;
    QString m_delimiter = QStringLiteral("  ");
    bool m_boxFlag = false;
    bool m_endLineRead = false;
    std::optional<QString> m_officeGroupId;
    std::optional<QString> m_clientId;
};
