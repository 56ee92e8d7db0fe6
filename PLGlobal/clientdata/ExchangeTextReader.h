#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Reads an exchange text file (image text, recall file, TXF) line by line:
// Windows-1252, a line ends at CR LF or at a CR alone (a LF alone belongs to
// the line), the ending is not part of the line. Keeps the count of bytes
// read as the readers' progress counts it: each line's length plus 2.
class ExchangeTextReader {
public:
    // Files written by other programs (TXF): UTF-8 when the whole file is
    // valid UTF-8 (a leading byte order mark dropped), else Windows-1252; and
    // a LF alone ends a line as well.
    struct Options {
        bool utf8WhenValid = false;
        bool lineFeedEndsLine = false;
        // False for image text: every line ends with CR LF, and a CR alone
        // is part of a value.
        bool loneCrEndsLine = true;
    };
    // A file brought into a client file (TXF, recall file, data image text),
    // read one way: UTF-8 when the whole file is, any line end.
    static Options BroughtIn() { return Options{true, true, true}; }

    ExchangeTextReader() = default;
    ExchangeTextReader(const ExchangeTextReader &) = delete;
    ExchangeTextReader &operator=(const ExchangeTextReader &) = delete;

    // Throws VbError (53 file not found, 75 access error) when it cannot be opened.
    void Open(const QString &fileName);
    void Open(const QString &fileName, Options options);
    void Close();
    // From here only CR LF ends a line (image text).
    void EndLinesOnlyAtCrLf()
    {
        m_options.loneCrEndsLine = false;
        m_options.lineFeedEndsLine = false;
    }
    bool IsOpen() const { return m_file.isOpen(); }

    // True when no further line can be read.
    bool AtEnd();
    // The next line; an empty text at the end. Throws VbError 62 when
    // reading past the end, 57 on a read error.
    QString ReadLine();

    qint64 BytesRead() const { return m_bytesRead; }
    // The number of the line ReadLine returned last, counted from 1.
    qint64 LineNumber() const { return m_lineNumber; }
    // The bytes of the file consumed so far, line ends included.
    qint64 Position() const { return m_consumed + m_pos; }
    // The length of the open file.
    qint64 Size() const { return m_size; }

private:
    bool Fill();
    qsizetype FindEnding(qsizetype from) const;
    bool IsValidUtf8();
    QString Decode(const QByteArray &bytes) const;
    // The line from m_pos to end, the reading position moved past its ending.
    QString TakeLine(qsizetype end, qsizetype endingLength);

    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qint64 m_size = 0;
    qint64 m_bytesRead = 0;
    qint64 m_lineNumber = 0;
    qint64 m_consumed = 0; // bytes dropped from the front of the buffer
    Options m_options;
    bool m_utf8 = false;
};
