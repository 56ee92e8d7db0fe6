#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// A fuzz target's own folder for the files its reader opens and the
// databases it writes, removed when the run ends. Made first, it also moves
// the process's temporary folder (QDir::tempPath) into shared memory where
// there is one, so the files the code under test makes there and a database
// commit cost no disk flush.
class FuzzScratch {
public:
    FuzzScratch() : m_dir((UseMemoryTemp(), QDir::tempPath() + QStringLiteral("/pelory-fuzz-XXXXXX"))) {}

    bool isValid() const { return m_dir.isValid(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    static bool UseMemoryTemp()
    {
        const QFileInfo shm(QStringLiteral("/dev/shm"));
        return shm.isDir() && shm.isWritable() && qputenv("TMPDIR", QFile::encodeName(shm.filePath()));
    }

    QTemporaryDir m_dir;
};

// Writes a fuzz input into the file the reader under test opens; False
// when the file cannot be written. Unbuffered: one write, and no write
// buffer allocated for every input.
inline bool WriteFuzzInput(const QString &path, const std::uint8_t *data, std::size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    return file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

// The offscreen application that code showing pointers, boxes or documents
// needs, made on first use and kept for the run.
inline void FuzzGuiApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    (void)offscreen;
}
