#pragma once

#include <QByteArray>
#include <QString>

// Writes an exchange text file: Windows-1252, every line ended by CR LF.
// Every failure (the file cannot be made, the disk is full) throws VbError
// with the file error's number and closes the file, which is left as far as
// it got for its owner to remove.
class ExchangeTextWriter {
public:
    ExchangeTextWriter() = default;
    ~ExchangeTextWriter();
    ExchangeTextWriter(const ExchangeTextWriter &) = delete;
    ExchangeTextWriter &operator=(const ExchangeTextWriter &) = delete;

    // Creates the file, or empties an existing one.
    void Open(const QString &fileName);
    // Writes into an open descriptor, which it then owns.
    void Adopt(int fd);
    void WriteLine(const QString &line);
    // Text that brings its own line ends.
    void Write(const QString &text);
    // Writes what is buffered and closes the file; with toDisk, once the
    // file's data has reached the disk.
    void Close(bool toDisk = false);
    // Closes without reporting anything (after a failure).
    void Abandon();
    bool IsOpen() const { return m_fd >= 0; }

private:
    void Flush();

    int m_fd = -1;
    QByteArray m_buffer;
};
