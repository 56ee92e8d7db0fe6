#pragma once

// A client's organizer printed to a PDF file as the print dialog prints it,
// read back as words (needs plprint and the built print definitions).

#include "PLPrint/PrintOut.h"
#include "platform/gdi/PdfDestination.h"
#include "tests/support/PdfWords.h"
#include "tests/support/TestProgramFolder.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class CClientData;
class Database;

// Prints `sections` (captions, each followed by a TAB) with the print
// definitions at `definitions` into `pdfPath`.
inline QList<PdfWord> PrintSections(const QString &definitions, const std::shared_ptr<Database> &client,
                                    CClientData *clientData, const QString &sections, const QString &pdfPath,
                                    QString *error = nullptr)
{
    {
        Gdi::PdfDestination pdf(pdfPath);
        PrintOut job;
        job.Initialize(definitions, client, clientData);
        job.SetDestination(&pdf);
        job.PrintReturn(sections);
        job.Terminate();
    }
    return ReadPdfWords(pdfPath, error);
}

// The words of each page from `first` on, joined by blanks.
inline QStringList PageTexts(const QList<PdfWord> &words, int first = 2)
{
    QStringList pages;
    for (int page = first; !words.isEmpty() && page <= words.last().page; ++page) {
        QStringList text;
        for (const PdfWord &w : words)
            if (w.page == page)
                text << w.text;
        pages << text.join(QLatin1Char(' '));
    }
    return pages;
}

// The open client's `sections` printed with the built print definitions, as
// the print dialog prints them: the words of every page.
inline QList<PdfWord> PrintedWords(const std::shared_ptr<Database> &client, CClientData *clientData,
                                   const QString &sections)
{
    QTemporaryDir pdfDir;
    const QString definitions = pdfDir.filePath(QStringLiteral("plprnt01.mst"));
    EXPECT_TRUE(QFile::copy(TestProgramFolder::builtProgramFolder() + QStringLiteral("plprnt01.mst"), definitions));
    QString error;
    const QList<PdfWord> words =
        PrintSections(definitions, client, clientData, sections, pdfDir.filePath(QStringLiteral("organizer.pdf")), &error);
    EXPECT_FALSE(words.isEmpty()) << error.toStdString();
    return words;
}

// The same: the text of each page after the cover.
inline QStringList PrintedPageTexts(const std::shared_ptr<Database> &client, CClientData *clientData,
                                    const QString &sections)
{
    return PageTexts(PrintedWords(client, clientData, sections));
}
