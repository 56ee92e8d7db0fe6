#include "PLPrint/NotesPrintout.h"

#include "PLPrint/DrawingPrimitives.h"
#include "PLPrint/PageFrame.h"
#include "PLPrint/PrintJobState.h"
#include "PLPrint/PrintText.h"
#include "platform/dao/Database.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/TextCuts.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbFunctions.h"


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
    // on to the next pages, cut between words. Each page measures about as
    // much of the note as it holds, so a long note prints in time linear in
    // its length.
    bool PrintNoteText(const QString &note)
    {
        SelectFont(m_job, m_hdc, PrintFont(QStringLiteral("Arial"), 180, 400));
        qsizetype start = 0;
        while (true) {
            SetItemColor(m_job, m_hdc, RGB(0, 0, 64));
            const qint32 room = AreaBottom - m_depth;
            const Prefix fitting = room > 0 ? FittingPrefix(note, start, room) : Prefix{};
            if (room <= 0 || (fitting.fits && start + fitting.length == note.size())) {
                m_depth += Draw(note.mid(start), TextLeft, m_depth) + 540;
                return true;
            }
            Draw(note.mid(start, fitting.length), TextLeft, m_depth);
            start += fitting.length;
            if (!BeginPage())
                return false;
            SelectFont(m_job, m_hdc, PrintFont(QStringLiteral("Arial"), 180, 400));
        }
    }

    struct Prefix {
        qsizetype length = 0;
        bool fits = false; // False: the first word alone, which does not
    };

    // The longest start of the text from start, ending between words
    // (after the blanks that follow one) or at the text's end, whose wrapped
    // height fits the room; the first word when none does. Only about as
    // much text as fits is measured.
    Prefix FittingPrefix(const QString &text, qsizetype start, qint32 room)
    {
        TextCuts ends(text, start, TextCuts::Rule::AfterBlanks);
        const qsizetype fitting =
            ends.CountFitting([&](qsizetype end) { return Measure(text.mid(start, end - start)) <= room; });
        if (fitting == 0)
            return {ends.At(0) - start, false};
        return {ends.At(fitting - 1) - start, true};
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
