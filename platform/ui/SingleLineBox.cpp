#include "platform/ui/SingleLineBox.h"

#include <QLineEdit>
#include <QRegularExpression>

void KeepOnOneLine(QLineEdit *box)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        static const QRegularExpression lineBreak(QStringLiteral(R"(\r\n|[\r\n\v\f\x{85}\x{2028}\x{2029}])"));
        if (!text.contains(lineBreak))
            return;
        QString flat = text;
        flat.replace(lineBreak, QStringLiteral(" "));
        const int caret = box->cursorPosition() - int(text.size() - flat.size());
        box->setText(flat);
        box->setModified(true); // still the user's edit
        box->setCursorPosition(qMax(0, caret));
    });
}
