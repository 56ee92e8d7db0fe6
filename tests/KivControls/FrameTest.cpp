/*
 * Checks the helpers that the controls share: the property bag, window event hooks, colour
 * translation, drawing routines, shared pictures, message boxes and published enum names. The
 * drawing tests paint on small in-memory images and read the pixels back, so they need no window.
 * The message title is state shared by the whole process; the test that changes it resets it
 * before and after, which keeps tests independent of their order.
 */
#include "KivControls/ControlMessage.h"
#include "KivControls/DrawRoutines.h"
#include "KivControls/KivEnums.h"
#include "KivControls/OleColor.h"
#include "KivControls/PicLite.h"
#include "KivControls/PropertyBag.h"
#include "KivControls/SharedPictures.h"
#include "KivControls/SubClass.h"
#include "tests/support/DialogScriptGTest.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(PropertyBagTest, ValueEqualToItsDefaultIsNotWritten)
{
    PropertyBag bag;
    bag.WriteProperty("YesText", QString("Y"), QVariant(QString("Y")));
    bag.WriteProperty("NoText", QString("X"), QVariant(QString("N")));
    // Without a default there is nothing to compare with, so even an empty string is written.
    bag.WriteProperty("Caption", QString());
    EXPECT_EQ(bag.Names(), QStringList({"NoText", "Caption"}));
    // "YesText" equalled its default and was skipped, so the reader gets its own fallback "dflt"
    // and not "Y". A control must therefore pass the same default when reading as when writing.
    EXPECT_EQ(bag.ReadProperty("YesText", "dflt").toString(), "dflt");
    EXPECT_EQ(bag.ReadProperty("notext").toString(), "X"); // names ignore case
}

TEST(PropertyBagTest, FontIsWrittenOnlyWhenItDiffersFromTheAmbientFont)
{
    QFont ambient("Liberation Sans", 8);
    // Each case changes a single font attribute, so a failure names the one that the comparison
    // missed.
    struct Case {
        const char *what;
        void (*change)(QFont &);
        bool written;
    } cases[] = {
        {"same", [](QFont &) {}, false},
        {"size", [](QFont &f) { f.setPointSizeF(9); }, true},
        {"weight", [](QFont &f) { f.setBold(true); }, true},
        {"italic", [](QFont &f) { f.setItalic(true); }, true},
        {"name", [](QFont &f) { f.setFamily("Liberation Serif"); }, true},
        {"strikethrough", [](QFont &f) { f.setStrikeOut(true); }, true},
        {"underline", [](QFont &f) { f.setUnderline(true); }, true},
    };
    for (const Case &c : cases) {
        // Starts from a fresh copy each time; otherwise the changes of earlier cases would pile up
        // and hide a missed attribute.
        QFont font = ambient;
        c.change(font);
        PropertyBag bag;
        WriteFontProperty(bag, font, ambient);
        EXPECT_EQ(bag.Contains("Font"), c.written) << c.what;
        if (c.written) {
            EXPECT_EQ(bag.ReadProperty("Font").value<QFont>(), font) << c.what;
        }
    }
}

// Returning true from WndProc consumes the event and false passes it on to the window. Only
// QEvent::User is counted, because Qt sends widgets other events of its own that would blur the
// numbers.
class CountingHook : public ISubClass {
public:
    bool WndProc(QWidget *hwnd, QEvent *event) override
    {
        if (event->type() == QEvent::User) {
            ++seen;
            lastWindow = hwnd;
            return consume;
        }
        return false;
    }
    int seen = 0;
    bool consume = true;
    QWidget *lastWindow = nullptr;
};

// Counts the events that get as far as the window's own handling, the other half of what
// CountingHook sees.
class UserEventWidget : public QWidget {
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            ++reached;
        return QWidget::event(e);
    }
    int reached = 0;
};

TEST(SubClassTest, HookedWindowEventsReachTheOwnerFirst)
{
    UserEventWidget window;
    CountingHook first, second;
    SubClassSlot slot;
    HookWindow(&window, slot, &first);
    HookWindow(&window, slot, &second); // slot filled: keeps the first hook

    QEvent ev(QEvent::User);
    QCoreApplication::sendEvent(&window, &ev);
    EXPECT_EQ(first.seen, 1);
    EXPECT_EQ(second.seen, 0);
    EXPECT_EQ(first.lastWindow, &window);
    EXPECT_EQ(window.reached, 0); // consumed

    first.consume = false; // passed on to the window's own handling
    // The hook still sees the event first, so first.seen becomes 2, and the window now gets it as
    // well, so reached goes from 0 to 1.
    QCoreApplication::sendEvent(&window, &ev);
    EXPECT_EQ(window.reached, 1);

    UnhookWindow(&window, slot);
    EXPECT_FALSE(slot.IsHooked());
    UnhookWindow(&window, slot); // empty slot: nothing happens
    // With the hook removed the event goes straight to the window: first.seen stays at 2 while
    // reached grows to 2.
    QCoreApplication::sendEvent(&window, &ev);
    EXPECT_EQ(first.seen, 2);
    EXPECT_EQ(window.reached, 2);

    // Hands the event to the window's own handling, taking reached from 2 to 3.
    EXPECT_TRUE(CallWindowProc(&window, &ev));
    EXPECT_EQ(window.reached, 3);
}

TEST(OleColorTest, RgbAndSystemColours)
{
    EXPECT_EQ(TranslateColor(0x0000FF), QColor(255, 0, 0));
    // Red sits in the lowest byte and blue in the third: 0x804020 is blue 0x80, green 0x40, red
    // 0x20, the reverse of the usual RRGGBB notation.
    EXPECT_EQ(TranslateColor(0x804020), QColor(0x20, 0x40, 0x80));
    const QPalette pal = QGuiApplication::palette();
    // With the top bit set the low part is an index into the system colours, not a colour, and the
    // result follows the application's palette.
    EXPECT_EQ(TranslateColor(0x8000000F), pal.color(QPalette::Button));
    EXPECT_EQ(TranslateColor(0x80000005), pal.color(QPalette::Base));
    EXPECT_EQ(TranslateColor(0x80000018), pal.color(QPalette::ToolTipBase));
    EXPECT_EQ(ToOleColor(QColor(0x20, 0x40, 0x80)), 0x804020u);
}

QImage blank(int w, int h)
{
    // A QImage made from a size has undefined pixels, so it has to be filled before any
    // comparison.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Comparing the whole set of colours shows that nothing else was drawn, such as a blended edge
// pixel.
QSet<QRgb> coloursIn(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

TEST(DrawRoutinesTest, FocusRectangleDrawnTwiceLeavesTheSurface)
{
    QImage image = blank(20, 10);
    {
        // The painter lives in its own block so that it has finished before the pixels are read.
        QPainter p(&image);
        DrawFocusRect(p, GdiRect(2, 2, 12, 8));
    }
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));     // inverted
    EXPECT_EQ(image.pixel(3, 2), qRgb(255, 255, 255)); // dotted
    EXPECT_EQ(image.pixel(12, 2), qRgb(255, 255, 255)); // right edge exclusive
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));  // inside untouched
    {
        QPainter p(&image);
        // Drawing inverts the dotted pixels, so a second pass at the same place turns black back
        // to white. The rectangle covers columns 2 to 11 and rows 2 to 7, right and bottom being
        // exclusive.
        DrawFocusRect(p, GdiRect(2, 2, 12, 8));
    }
    EXPECT_EQ(coloursIn(image), QSet<QRgb>({qRgb(255, 255, 255)}));
}

TEST(DrawRoutinesTest, DisabledTextIsEmbossedInHighlightThenShadow)
{
    QFont font("Liberation Sans", 20);
    // Antialiasing would add blended shades, and the exact colour sets expected below could not
    // match.
    font.setStyleStrategy(QFont::NoAntialias);
    const QColor highlight = SystemColor(SysColor::ButtonHighlight);
    const QColor shadow = SystemColor(SysColor::ButtonShadow);
    QImage enabled = blank(40, 40), disabled = blank(40, 40);
    for (QImage *image : {&enabled, &disabled}) {
        QPainter p(image);
        p.setFont(font);
        p.setPen(QColor(200, 0, 0));
        image->fill(QColor(1, 2, 3));
        // The last argument is the enabled state: true for the first image, which uses the pen's
        // red, and false for the second, which ignores it. The caller's pen has to be unchanged
        // afterwards in both cases.
        DrawStateText(p, "I", QRect(0, 0, 40, 40), Qt::AlignCenter | Qt::TextSingleLine, image == &enabled);
        EXPECT_EQ(p.pen().color(), QColor(200, 0, 0));
    }
    EXPECT_EQ(coloursIn(enabled), QSet<QRgb>({qRgb(1, 2, 3), qRgb(200, 0, 0)}));
    EXPECT_EQ(coloursIn(disabled), QSet<QRgb>({qRgb(1, 2, 3), highlight.rgb(), shadow.rgb()}));
    // The highlight copy sits one pixel right and down of the shadow copy:
    // the bottom-right-most inked pixel is highlight, the top-left-most shadow.
    QPoint first(-1, -1), last(-1, -1);
    // Scanning row by row makes `first` the leftmost inked pixel of the top row and `last` the
    // rightmost one of the bottom row.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (disabled.pixel(x, y) != qRgb(1, 2, 3)) {
                if (first.x() < 0) {
                    first = QPoint(x, y);
                }
                last = QPoint(x, y);
            }
    EXPECT_EQ(disabled.pixel(first), shadow.rgb());
    EXPECT_EQ(disabled.pixel(last), highlight.rgb());
}

TEST(SharedPicturesTest, FourteenPicturesLoadAtTheirSizes)
{
    LoadSharedPictures();
    for (const char *name : {"checkmark", "partial", "plus", "minus", "note", "graph", "weblink", "chkcmb_chk",
                             "chkcmb_chk_sel", "chkcmb_par", "chkcmb_par_sel"}) {
        const QImage icon = SharedPicture(name);
        EXPECT_EQ(icon.size(), QSize(32, 32)) << name;
        EXPECT_EQ(qAlpha(icon.pixel(31, 31)), 0) << name; // transparent outside the glyph
    }
    for (const char *name : {"YNCLEAR", "YNSET", "YNMASK"})
        EXPECT_EQ(SharedPicture(name).size(), QSize(14, 14)) << name;
    // An unknown name gives a null image and no error.
    EXPECT_TRUE(SharedPicture("nothing").isNull());
}

TEST(ControlMessageTest, TitleIsTheLibrarysUntilTheHostSetsOne)
{
    LoadSharedPictures(); // resets the title, as the start routine does
    DialogScript script;
    // One answer for each of the two boxes, queued before the first is shown.
    script.answer(vbOK).answer(vbOK);
    ShowControlMessage("first", vbExclamation);
    PicLite lite;
    // The title is set through one control but also applies to boxes shown by the free function,
    // so it is shared and not kept per control.
    lite.SetAppTitle("Organizer 2001");
    ShowControlMessage("second", vbCritical);
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].title, LibraryTitle());
    EXPECT_EQ(script.shown()[0].icon, vbExclamation);
    EXPECT_EQ(script.shown()[1].title, "Organizer 2001");
    EXPECT_EQ(script.shown()[1].text, "second");
    // Puts the shared title back for tests that run later in the same process.
    SetMessageTitle(LibraryTitle());
}

TEST(KivEnumsTest, PublishedMemberNames)
{
    EXPECT_EQ(KivControls::TypeLibraryName("ButtonPictureTypeEnums", KivControls::CheckMark), "Check Mark");
    EXPECT_EQ(KivControls::TypeLibraryName("NumberFormatEnums", KivControls::RoutingNumber), "Routing #");
    EXPECT_EQ(KivControls::TypeLibraryName("DateFormatEnums", KivControls::mmddyyOnlyYearRequired),
              "mm/dd/yy Only Year Required");
    // A value that the enum does not have gives an empty name.
    EXPECT_EQ(KivControls::TypeLibraryName("AnswerEnums", 3), "");
}

} // namespace
