/*
 * Builds a modal box about the product from the shell's modes and the version constants below.
 * Show puts a picture at the top, or the product title if the picture can't be loaded, then adds
 * the version text from VersionText, the legal lines and an OK button. Title, picture folder and
 * legal text all draw on the same modes object.
 */
#include "Categories/shell/about/AboutProduct.h"

#include "Categories/protocol/ShellState.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// With these two values VersionText ends in "1.000".
constexpr int MajorVersion = 1;
constexpr int Revision = 0;

} // namespace

namespace AboutProduct {

QString VersionText(int major, int revision)
{
    // Adding 1000 keeps leading zeros: revision 7 gives 1007 and so "007". From 1000 on the higher
    // digits are lost, as 1234 gives 2234 and so "234".
    return QStringLiteral("Version  ") + QString::number(major) + QLatin1Char('.') +
           QString::number(revision + 1000).right(3);
}

void Show()
{
    const Shell::Modes &modes = Shell::gModes();
    QDialog dialog(Dialogs::ownerWindow());
    dialog.setObjectName(QStringLiteral("frmAboutPL"));
    dialog.setWindowTitle(QStringLiteral("About ") + modes.AppTitle);
    auto *layout = new QVBoxLayout(&dialog);
    // The picture is looked up under the executable's own base name, so renaming the program
    // changes which file is wanted. AppPath must end with a separator, as none is added.
    const QString picture = modes.AppPath + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                            QStringLiteral(".bm0");
    const QPixmap image(picture);
    if (!image.isNull()) {
        auto *label = new QLabel(&dialog);
        label->setPixmap(image);
        layout->addWidget(label);
    } else {
        auto *title = new QLabel(modes.AppTitle + QStringLiteral("\u2122"), &dialog);
        title->setObjectName(QStringLiteral("lblTN"));
        // Starting from the label's own font keeps its family; just size and weight change.
        QFont font = title->font();
        font.setPointSize(18);
        font.setBold(true);
        title->setFont(font);
        layout->addWidget(title);
    }
    auto *version = new QLabel(VersionText(MajorVersion, Revision), &dialog);
    version->setObjectName(QStringLiteral("lblVersion"));
    layout->addWidget(version);
    auto *legal = new QLabel(QStringLiteral("Copyright \u00a9 2001 the makers of ") + modes.AppTitle +
                                 QStringLiteral(".\r\n") + modes.AppTitle +
                                 QStringLiteral(" is a trademark of its makers."),
                             &dialog);
    legal->setObjectName(QStringLiteral("lblLegal"));
    layout->addWidget(legal);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignRight);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // exec blocks until OK is clicked, so it is skipped when nobody is there to click.
    if (!Dialogs::unattended())
        dialog.exec();
}

} // namespace AboutProduct
