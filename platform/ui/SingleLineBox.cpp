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

void SetWholeText(QLineEdit *box, const QString &text)
{
    static const char *const typingLimit = "typingLimit";
    if (!box->property(typingLimit).isValid())
        box->setProperty(typingLimit, box->maxLength());
    const int room = qMax(box->property(typingLimit).toInt(), int(text.size()));
    // Never shorter than the text held while it is set, so nothing is cut.
    if (room > box->maxLength())
        box->setMaxLength(room);
    box->setText(text);
    box->setMaxLength(room);
}
