#pragma once

#include <QString>

#include <exception>
#include <string>

// The one exception type of the platform layers: an error number as the
// platform numbers it (Jet 3021, control property 380, VB 13, ...) and its
// text.
class VbError : public std::exception {
public:
    VbError(int number, QString description)
        : m_number(number), m_description(std::move(description)),
          m_what(QStringLiteral("%1: %2").arg(number).arg(m_description).toStdString()) {}

    int number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }
    // The file a failed store could not write; empty for any other error.
    const QString &file() const noexcept { return m_file; }
    // A store of a file that failed (StoreFailure), and only that.
    bool isStoreFailure() const noexcept { return m_store; }
    // The procedure that was running as the store failed (StoreFailure).
    const QString &procedure() const noexcept { return m_procedure; }
    const char *what() const noexcept override { return m_what.c_str(); }

protected:
    QString m_file;
    QString m_procedure;
    bool m_store = false;

private:
    int m_number;
    QString m_description;
    std::string m_what;
};

// A write the engine could not make (its disk full, the file or the disk
// not writable), naming the file: raised by the store's writes only, never
// by a read. It notes the procedure running as it is raised (Running).
class StoreFailure : public VbError {
public:
    StoreFailure(int number, QString description, QString file) : VbError(number, std::move(description))
    {
        m_file = std::move(file);
        m_store = true;
        if (Running)
            m_procedure = Running();
    }

    // Set by the boundary where events enter the program: the procedure
    // a failure raised now is told with.
    static inline QString (*Running)() = nullptr;
};

// Within a catch that goes on past an error (told, or not needed): a failed
// store is no such error, and passes on from here, so that no caller
// swallows it.
inline void PassStoreFailure(const VbError &error)
{
    if (error.isStoreFailure())
        throw;
}

// Runs a step whose errors the caller goes on past (what it would have done
// is not needed, or its absence is the answer): False when it raised one. A
// failed store passes (PassStoreFailure).
template <typename Step>
bool IgnoringErrors(Step &&step)
{
    try {
        step();
        return true;
    } catch (const VbError &error) {
        PassStoreFailure(error);
        return false;
    }
}
