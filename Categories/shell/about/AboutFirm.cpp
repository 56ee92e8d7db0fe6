/*
 * Builds a modal box that presents the firm from the strings the client data returns. Show fetches
 * all nine strings in one call, then stacks a picture or, failing that, the name lines, followed
 * by the address frame, the contact frame and a Close button. The name lines share one font size,
 * which FirmNameFontSize finds by measuring text against the frame width. The dialog lives on the
 * stack and owns its widgets, so everything is gone when Show returns.
 */
#include "Categories/shell/about/AboutFirm.h"

#include "Categories/protocol/ShellState.h"
#include "PLGlobal/clientdata/CClientData.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int FrameWidth = 330; // the address frame's width in pixels

// The font comes in by value, so trying a size here leaves the caller's font as it was.
bool Fits(QFont font, int size, const QString &line, int width)
{
    font.setPointSize(size);
    return QFontMetrics(font).horizontalAdvance(line) <= width;
}

} // namespace

namespace AboutFirm {

int FirmNameFontSize(const QFont &font, const QString &line1, const QString &line2, int width)
{
    // Going down from 24, the first size that suits both lines is the largest one. If line1 fits
    // from 18 down and line2 from 14 down, the result is 14. An empty line has no width and so
    // sets no limit.
    for (int size = 24; size >= 8; size -= 2)
        if (Fits(font, size, line1, width) && Fits(font, size, line2, width))
            return size;
    return 6;
}

void Show()
{
    // Without client data there is nothing to show, so no dialog is built.
    CClientData *cd = Shell::gClientData();
    if (!cd)
        return;
    QString name1, name2, address1, address2, city, phone, fax, internet, contact;
    cd->GetFirmInfo(name1, name2, address1, address2, city, phone, fax, internet, contact);
    QDialog dialog(Dialogs::ownerWindow());
    dialog.setObjectName(QStringLiteral("frmAboutLLP"));
    dialog.setWindowTitle(QStringLiteral("About ") + name1);
    auto *layout = new QVBoxLayout(&dialog);
    // The parts are joined without a separator, so AppPath has to end with one. completeBaseName
    // drops just the last suffix.
    const QString picture = Shell::gModes().AppPath +
                            QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                            QStringLiteral(".bm2");
    const QPixmap image(picture);
    // A pixmap is null when its file is absent or can't be read as an image; the name lines then
    // take its place.
    if (!image.isNull()) {
        auto *label = new QLabel(&dialog);
        label->setPixmap(image);
        layout->addWidget(label, 0, Qt::AlignHCenter);
    } else {
        QFont font = dialog.font();
        // Bold must be set before the size is chosen, because the measurement uses this font and
        // bold text usually runs wider.
        font.setBold(true);
        font.setPointSize(FirmNameFontSize(font, name1, name2, FrameWidth));
        for (const auto &[line, name] : {std::pair{name1, "lblFirm"}, std::pair{name2, "lblFirm2"}}) {
            if (line.isEmpty())
                continue;
            auto *label = new QLabel(line, &dialog);
            label->setObjectName(QString::fromLatin1(name));
            label->setFont(font);
            layout->addWidget(label, 0, Qt::AlignHCenter);
        }
    }
    // The joined text is empty just when all three parts are. If one has text, the frame gets
    // three labels, blank ones included.
    if (!(address1 + address2 + city).isEmpty()) {
        auto *frame = new QGroupBox(&dialog);
        frame->setObjectName(QStringLiteral("fraAddress"));
        frame->setMinimumWidth(FrameWidth);
        auto *lines = new QVBoxLayout(frame);
        for (const QString &line : {address1, address2, city})
            lines->addWidget(new QLabel(line, frame));
        layout->addWidget(frame);
    }
    if (!(phone + fax + internet + contact).isEmpty()) {
        auto *frame = new QGroupBox(&dialog);
        frame->setObjectName(QStringLiteral("fraContact"));
        auto *form = new QFormLayout(frame);
        form->addRow(QStringLiteral("Phone Number:"), new QLabel(phone, frame));
        form->addRow(QStringLiteral("FAX Number:"), new QLabel(fax, frame));
        form->addRow(QStringLiteral("Internet address:"), new QLabel(internet, frame));
        // The contact row is left out when empty, unlike the three rows above, which keep their
        // captions beside a blank value.
        if (!contact.isEmpty())
            form->addRow(QStringLiteral("Firm Contact:"), new QLabel(contact, frame));
        layout->addWidget(frame);
    }
    auto *close = new QPushButton(QStringLiteral("Close"), &dialog);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setDefault(true);
    layout->addWidget(close, 0, Qt::AlignRight);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    // An unattended run still builds the dialog but skips exec, which would otherwise wait for
    // someone to close it.
    if (!Dialogs::unattended())
        dialog.exec();
}

} // namespace AboutFirm
