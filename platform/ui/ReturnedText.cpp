#include "platform/ui/ReturnedText.h"

#include "platform/ui/Dialogs.h"
#include "platform/values/Windows1252.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

QString FirstUnreturnable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80)
            continue;
        const qsizetype length = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (DecodeWindows1252(EncodeWindows1252(character)) != character)
            return character;
        i += length - 1;
    }
    return {};
}

void RefuseUnreturnable(const QString &character)
{
    TellLater(QLatin1Char('\'') + character +
               QStringLiteral("' cannot be kept: the files returned to your accountant hold only the letters and "
                              "signs of Western European languages."),
           vbOKOnly | vbExclamation);
}

void KeepReturnable(QPlainTextEdit *box)
{
    // The text before the client's edit; while a refusal is pending, the
    // text it puts back.
    auto *kept = new QObject(box);
    kept->setProperty("text", box->toPlainText());
    QObject::connect(box, &QPlainTextEdit::textChanged, kept, [box, kept] {
        if (!kept->property("refusing").toBool())
            kept->setProperty("text", box->toPlainText());
    });
    QObject::connect(box->document(), &QTextDocument::contentsChange, kept,
                     [box, kept](int position, int, int added) {
                         if (added <= 0 || kept->property("refusing").toBool())
                             return;
                         QTextCursor range(box->document());
                         range.setPosition(position);
                         range.setPosition(position + added, QTextCursor::KeepAnchor);
                         QString inserted = range.selectedText();
                         inserted.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
                         const QString character = FirstUnreturnable(inserted);
                         if (character.isEmpty())
                             return;
                         // Put back once the document has finished its change;
                         // told after that.
                         kept->setProperty("refusing", true);
                         QTimer::singleShot(0, kept, [box, kept, position, character] {
                             box->setPlainText(kept->property("text").toString());
                             QTextCursor caret = box->textCursor();
                             caret.setPosition(qMin(position, box->document()->characterCount() - 1));
                             box->setTextCursor(caret);
                             kept->setProperty("refusing", false);
                             RefuseUnreturnable(character);
                         });
                     });
}
