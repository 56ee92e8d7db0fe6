/*
 * Saves in three stages inside a retry loop: the database is written as text to one temporary
 * file, that text is packed with the header into a second, and the packed file is copied to the
 * target. Each stage reports failure to the loop as a VbError, which either ends the save or asks
 * the user whether to go round again. Both file names and the flag for a finished text are
 * members, so they carry over from one attempt to the next.
 */
#include "PLGlobal/interchange/DataImageSaver.h"

#include "PLGlobal/clientdata/BusyCursor.h"
#include "PLGlobal/clientdata/CompressionLibrary.h"
#include "PLGlobal/clientdata/FileUtilities.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/interchange/DataImageWriter.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbError.h"

#include <cerrno>

bool DataImageSaver::Save()
{
    // The names are taken once, before the loop, so that a retry finds the text file an earlier
    // attempt completed.
    m_textFile = FileUtilities::TempFileName();
    m_packedFile = FileUtilities::TempFileName();
    m_textWritten = false;
    bool saved = false;
    for (;;) {
        try {
            Attempt();
            saved = true;
            break;
        } catch (const VbError &error) {
            // A file of that name made meanwhile is the caller's question.
            m_existed = !m_replace && error.number() == 58;
            // The order matters: when the name is already taken (error 58, without replace) the
            // prompt is not shown, and Save returns false with Existed() true.
            if (m_existed || !AskRetry(error.number(), error.description()))
                break;
        }
    }
    // Reached after success, cancel and a taken name alike, since each leaves the loop by break.
    FileUtilities::DeleteFile(m_textFile);
    FileUtilities::DeleteFile(m_packedFile);
    return saved;
}

void DataImageSaver::Attempt()
{
    if (m_textFile.isEmpty() || m_packedFile.isEmpty())
        throw FileUtilities::FileError(EACCES);
    // The flag is set only after WriteText returns. A text that failed half way is therefore
    // written anew, while a failure in packing or copying keeps the finished one.
    if (!m_textWritten) {
        DataImageWriter(m_database).WriteText(m_textFile);
        m_textWritten = true;
    }
    // An earlier attempt may have left a packed file behind, so packing starts without it.
    FileUtilities::DeleteFile(m_packedFile);
    m_header.SetSsn(m_ssn);
    QString failure;
    if (CompressionLibrary::ImplodeImage(m_textFile, m_packedFile, m_header, failure) != 0)
        throw VbError(0, QString());
    // Both copy functions return their error instead of throwing it; it is thrown below so that
    // the loop in Save handles it like the others.
    const auto error = m_replace ? FileUtilities::CopyFileError(m_packedFile, m_targetPath)
                                 : FileUtilities::CopyToNewFile(m_packedFile, m_targetPath);
    if (error)
        throw *error;
}

bool DataImageSaver::AskRetry(int number, const QString &description)
{
    QString prompt;
    if (number == 70) {
        prompt = QStringLiteral("Unable to successfully create file.\r\n"
                                "Make sure a disk is inserted in the drive and that it is not write protected.");
    } else {
        // Named with its folder: a full or missing destination is found.
        prompt = QStringLiteral("The following error occurred while writing file '") + m_targetPath +
                 QStringLiteral("'.\nError ") +
                 QString::number(number) + QStringLiteral(", ") + description +
                 QStringLiteral("\n\nDo you want to retry writing the file?");
    }
    Utility::BusyCursor(3);
    const int answer = MsgBox(prompt, vbRetryCancel | vbExclamation);
    Utility::BusyCursor(2);
    return answer == vbRetry;
}
