#include "PLPrint/NotesPrintout.h"

#include "PLPrint/DrawingPrimitives.h"
#include "PLPrint/PageFrame.h"
#include "PLPrint/PrintJobState.h"
#include "PLPrint/PrintText.h"
#include "platform/dao/Database.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbFunctions.h"

#include <QRegularExpression>

using namespace Gdi;

namespace {

constexpr qint32 AreaLeft = 720;
constexpr qint32 TextLeft = 1080;
constexpr qint32 AreaRight = 11520;
constexpr qint32 AreaBottom = 14400;
constexpr qint32 TitleTop = 2160;
constexpr qint32 FirstDepth = 2780;

class NotesPage {
public:
    NotesPage(PrintJobState &job, DeviceContext &hdc) : m_job(job), m_hdc(hdc) {}

    // Prints one note; false when the print-out ends (a page could not be
    // begun, or the test run's user said No).
    bool PrintNote(const QString &caption, const QString &note, const QString &currency)
    {
        SelectFont(m_job, m_hdc, PrintFont(QStringLiteral("Arial"), 180, 400));
        SetItemColor(m_job, m_hdc, 0);
        const qint32 height = Measure(note);
        const qint32 allowance = currency.isEmpty() ? 700 : 1020;
        if (m_depth + allowance + height >= AreaBottom && !BeginPage())
            return false;

        SelectFont(m_job, m_hdc, PrintFont(QStringLiteral("Arial"), 200, 700, false, true));
        SetItemColor(m_job, m_hdc, 0);
        Draw(caption, AreaLeft, m_depth);
        m_depth += 460;

        SelectFont(m_job, m_hdc, PrintFont(QStringLiteral("Arial"), 200, 700));
        SetItemColor(m_job, m_hdc, RGB(128, 0, 0));
        Draw(QStringLiteral("Reviewed"), TextLeft, m_depth);
        SelectPen(m_job, m_hdc, 1, PS_SOLID, 0);
        m_hdc.Rectangle(X(2130), Y(m_depth + 40), X(2310), Y(m_depth + 220));

        if (!currency.isEmpty()) {
            SelectFont(m_job, m_hdc, PrintFont(QStringLiteral("Arial"), 200, 400, true));
            SetItemColor(m_job, m_hdc, RGB(0, 0, 128));
            Draw(QStringLiteral("Currency Type: (") + currency + QLatin1Char(')'), TextLeft, m_depth + 270);
            SelectFont(m_job, m_hdc, PrintFont(QStringLiteral("Arial"), 200, 400));
            m_depth += 560;
        } else {
            m_depth += 240;
        }
        return PrintNoteText(note);
    }

private:
    qint32 X(qint32 x) const { return x + m_job.PageOffsetX; }
    qint32 Y(qint32 depth) const { return -(depth + m_job.PageOffsetY); }

    static unsigned Flags() { return DT_LEFT | DT_WORDBREAK | DT_NOPREFIX; }

    qint32 Measure(const QString &text)
    {
        RECT rect{X(TextLeft), Y(0), X(AreaRight), Y(0)};
        return m_hdc.DrawText(text, -1, rect, Flags() | DT_CALCRECT);
    }

    qint32 Draw(const QString &text, qint32 left, qint32 depth)
    {
        RECT rect{X(left), Y(depth), X(AreaRight), Y(AreaBottom)};
        return m_hdc.DrawText(text, -1, rect, Flags());
    }

    bool BeginPage()
    {
        if (m_job.NoClientData && m_job.PageCount > 0 &&
            MsgBox(QStringLiteral("Do you want to print next page of Notes?"), vbYesNo, PrintLibraryTitle()) == vbNo)
            return false;
        if (!NewPage(m_job, m_hdc))
            return false;
        Variant title(QStringLiteral("2001 Notes"));
        DrawControl(m_job, m_hdc, ControlType::AlignCenter, title, RECT{AreaLeft, TitleTop, AreaRight, TitleTop + 320}, 0,
                    PrintFont(QStringLiteral("Arial"), 320, 700, false, true), false, 0, 0);
        m_depth = FirstDepth;
        return true;
    }

    // The note text in the very dark blue; what does not fit the page goes
    // on to the next pages, cut between words.
    bool PrintNoteText(QString note)
    {
        SelectFont(m_job, m_hdc, PrintFont(QStringLiteral("Arial"), 180, 400));
        while (true) {
            SetItemColor(m_job, m_hdc, RGB(0, 0, 64));
            const qint32 room = AreaBottom - m_depth;
            if (Measure(note) <= room || room <= 0) {
                m_depth += Draw(note, TextLeft, m_depth) + 540;
                return true;
            }
            const qsizetype cut = FittingPrefix(note, room);
            Draw(note.left(cut), TextLeft, m_depth);
            note = note.mid(cut);
            if (!BeginPage())
                return false;
            SelectFont(m_job, m_hdc, PrintFont(QStringLiteral("Arial"), 180, 400));
        }
    }

    // The length of the longest start of the text, ending between words,
    // whose wrapped height fits the room (at least one word).
    qsizetype FittingPrefix(const QString &text, qint32 room)
    {
        static const QRegularExpression wordEnd(QStringLiteral("\\s+"));
        QList<qsizetype> ends;
        for (auto it = wordEnd.globalMatch(text); it.hasNext();)
            ends.append(it.next().capturedEnd());
        ends.append(text.size());
        int low = 0, high = int(ends.size()) - 1;
        while (low < high) {
            const int mid = (low + high + 1) / 2;
            if (Measure(text.left(ends[mid])) <= room)
                low = mid;
            else
                high = mid - 1;
        }
        return ends[low];
    }

    PrintJobState &m_job;
    DeviceContext &m_hdc;
    qint32 m_depth = AreaBottom; // no note area until a page is begun
};

} // namespace

void PrintNotes(PrintJobState &job, DeviceContext &hdc)
{
    job.PushContext(QStringLiteral("PrintNotes"));
    hdc.SetMapMode(MM_TWIPS);
    auto notes = job.clientDB().OpenRecordset(
        QStringLiteral("SELECT * FROM [Notes] ORDER BY [Category #],[Panel #],[Primary Repeater #],[Detail #],[Secondary Repeater #]"),
        dbOpenSnapshot);
    NotesPage page(job, hdc);
    for (; !notes->Eof(); notes->MoveNext()) {
        if (!page.PrintNote(FieldText(notes->value(QStringLiteral("Caption"))), FieldText(notes->value(QStringLiteral("Notes"))),
                            FieldText(notes->value(QStringLiteral("Currency")))))
            break;
    }
    notes->Close();
    job.PopContext();
}
