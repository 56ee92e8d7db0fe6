#pragma once

// The words of a PDF file with their boxes, read back with pdftotext -bbox
// (poppler-utils), in points from the page's top left corner.

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

struct PdfWord {
    int page = 0; // from 1
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// Empty when the file cannot be read; *error (when given) says why.
inline QList<PdfWord> ReadPdfWords(const QString &pdfPath, QString *error = nullptr)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("pdftotext failed: ") + tool.errorString() +
                     QString::fromUtf8(tool.readAllStandardError());
        return {};
    }
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression item(QStringLiteral(
        R"re(<page [^>]*>|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    int page = 0;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        PdfWord w;
        w.page = page;
        w.xMin = m.captured(1).toDouble();
        w.yMin = m.captured(2).toDouble();
        w.xMax = m.captured(3).toDouble();
        w.yMax = m.captured(4).toDouble();
        w.text = m.captured(5).replace(QLatin1String("&lt;"), QLatin1String("<"))
                     .replace(QLatin1String("&gt;"), QLatin1String(">"))
                     .replace(QLatin1String("&apos;"), QLatin1String("'"))
                     .replace(QLatin1String("&quot;"), QLatin1String("\""))
                     .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.append(w);
    }
    return words;
}

// The first word of a page with this text, or null.
inline const PdfWord *FindPdfWord(const QList<PdfWord> &words, const QString &text, int page = 1)
{
    for (const PdfWord &w : words) {
        if (w.page == page && w.text == text)
            return &w;
    }
    return nullptr;
}

// The heading (two words, "Federal W/H", on one line or wrapped onto two)
// of those given that the first word of a page with this text stands
// under; empty when none does, all of them joined by '|' when it stands
// under more than one.
inline QString PdfHeadingOver(const QList<PdfWord> &words, int page, const QString &text, const QStringList &headings)
{
    const PdfWord *value = FindPdfWord(words, text, page);
    QStringList over;
    for (const QString &heading : headings) {
        const QStringList parts = heading.split(QLatin1Char(' '));
        if (!value || parts.size() != 2)
            continue;
        // The second word beside the first, or beneath it in its column.
        const auto follows = [&](const PdfWord &first, const PdfWord &second) {
            const double height = first.yMax - first.yMin;
            const bool beside = std::abs(second.yMin - first.yMin) < 1 && second.xMin >= first.xMax &&
                                second.xMin - first.xMax < height;
            const bool beneath = second.yMin > first.yMin && second.yMin < first.yMax + height &&
                                 second.xMin < first.xMax && second.xMax > first.xMin;
            return beside || beneath;
        };
        const PdfWord *first = nullptr, *second = nullptr;
        for (const PdfWord &w : words)
            if (!first && w.page == page && w.text == parts[0])
                for (const PdfWord &next : words)
                    if (!second && next.page == page && next.text == parts[1] && follows(w, next)) {
                        first = &w;
                        second = &next;
                    }
        if (first && value->xMax > std::min(first->xMin, second->xMin) &&
            value->xMin < std::max(first->xMax, second->xMax) + 4)
            over << heading;
    }
    return over.join(QLatin1Char('|'));
}
