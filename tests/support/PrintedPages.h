#pragma once

// A client's organizer printed to a PDF file as the print dialog prints it,
// read back as words (needs plprint and the built print definitions).

#include "PLPrint/PrintOut.h"
#include "platform/gdi/PdfDestination.h"
#include "tests/support/PdfWords.h"

#include <QStringList>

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
