#include "platform/spread/SpreadDelegate.h"

#include "platform/spread/Spread.h"
#include "platform/spread/SpreadCell.h"
#include "platform/ui/ComboTypeAhead.h"
#include "platform/ui/SingleLineBox.h"
#include "platform/values/NumberText.h"

#include <QApplication>
#include <QFocusEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

const CellSettings &settingsOf(const Spread *grid, const QModelIndex &index)
{
    return grid->cellSettings(index.row() + 1, index.column() + 1);
}

// A paste a date cell's editor does not take.
const QString NotADate = QStringLiteral("'%1' is not a valid date.");

} // namespace

SpreadDelegate::SpreadDelegate(Spread *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

bool SpreadDelegate::TakesCentury(const QString &picMask)
{
    // "///99" ends in a literal 9 (a year fixed by the mask); "99//99" is a
    // month and a day (or a month and a year), whose places are all it takes.
    return picMask.count(QLatin1String("//")) >= 2 && picMask.endsWith(QLatin1String("//99")) &&
           !picMask.endsWith(QLatin1String("///99"));
}

bool SpreadDelegate::TakesWholeDate(const QString &picMask) { return picMask == QLatin1String("99//99"); }

QString SpreadDelegate::InputMaskOf(const QString &picMask)
{
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\;");
    QString mask;
    for (qsizetype i = 0; i < picMask.size(); ++i) {
        QChar c = picMask.at(i);
        bool literal = false;
        if (c == u'/' && i + 1 < picMask.size()) {
            c = picMask.at(++i);
            literal = true;
        }
        if (!literal) {
            switch (c.toLatin1()) {
            case '9':
                mask += QLatin1Char('0');
                continue;
            case 'A':
                mask += QLatin1Char('a');
                continue;
            case 'N':
                mask += QLatin1Char('n');
                continue;
            case 'X':
                mask += QLatin1Char('x');
                continue;
            default:
                break;
            }
        }
        if (special.contains(c))
            mask += QLatin1Char('\\');
        mask += c;
    }
    return mask;
}

QWidget *SpreadDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                      const QModelIndex &index) const
{
    const CellSettings &s = settingsOf(m_grid, index);
    switch (s.cellType) {
    case CellTypeComboBox: {
        auto *combo = new QComboBox(parent);
        combo->addItems(s.comboList);
        combo->setEditable(s.comboEditable);
        if (s.comboPersons) {
            for (int i = 0; i < combo->count(); ++i)
                combo->setItemData(i, i);
            ComboTypeAhead::MarkPersons(combo);
        }
        return combo;
    }
    case CellTypeFloat:
    case CellTypeInteger: {
        // What is typed is taken as it stands and judged whole by the typed
        // numbers' rule as the cell is left: no character is dropped unseen
        // ("(75)" is not 75, "1e3" not 13). A paste is judged as it is made.
        auto *edit = new QLineEdit(parent);
        const TypedKind kind = s.cellType == CellTypeInteger ? TypedKind::Whole : TypedKind::Amount;
        CheckPastes(edit, [kind](const QString &held) { return ReadTypedNumber(held, kind).refusal; });
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return edit;
    }
    case CellTypePic: {
        auto *edit = new QLineEdit(parent);
        if (TakesWholeDate(s.picMask)) {
            edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9/ -]*$")), edit));
            edit->setMaxLength(10);
            CheckPastes(edit, NotADate);
        } else if (!s.picMask.isEmpty()) {
            edit->setInputMask(InputMaskOf(s.picMask) + (TakesCentury(s.picMask) ? QStringLiteral("99") : QString()) +
                               QStringLiteral("; "));
            // A date mask refuses in words a paste it would cut short.
            if (s.picMask.contains(QLatin1String("//")))
                CheckPastes(edit, NotADate);
        }
        return edit;
    }
    case CellTypeDate:
    case CellTypeTime: {
        auto *edit = new QLineEdit(parent);
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[0-9/: -]*$")), edit));
        edit->setMaxLength(10);
        CheckPastes(edit, NotADate);
        return edit;
    }
    case CellTypeEdit: {
        auto *edit = new QLineEdit(parent);
        KeepOnOneLine(edit);
        edit->setMaxLength(s.maxEditLen > 0 ? s.maxEditLen : 32767);
        if (s.charCase != CharCaseNone) {
            const bool upper = s.charCase == CharCaseUpper;
            connect(edit, &QLineEdit::textEdited, edit, [edit, upper](const QString &text) {
                const int pos = edit->cursorPosition();
                edit->setText(upper ? text.toUpper() : text.toLower());
                edit->setCursorPosition(pos);
                edit->setModified(true);
            });
        }
        return edit;
    }
    default:
        return nullptr;
    }
}

void SpreadDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    const SpreadCell *cell = static_cast<const SpreadCell *>(m_grid->item(index.row(), index.column()));
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        combo->setCurrentIndex(cell ? cell->cellValue().toLong() : -1);
        return;
    }
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit || !cell)
        return;
    const CellSettings &s = m_grid->cellSettings(row, col);
    // A number's grouping is the cell's showing; an entry it could not read
    // comes back as typed.
    if ((s.cellType == CellTypeFloat || s.cellType == CellTypeInteger) && !cell->unread())
        edit->setText(cell->cellText().remove(QLatin1Char(',')));
    else if (s.cellType == CellTypeEdit)
        SetWholeText(edit, cell->cellText());
    else
        edit->setText(cell->cellText());
    edit->setModified(false);
}

void SpreadDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    const int row = index.row() + 1;
    const int col = index.column() + 1;
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        m_grid->commitUserValue(row, col, Variant(combo->currentIndex()));
        return;
    }
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit || !edit->isModified())
        return;
    const CellSettings &s = m_grid->cellSettings(row, col);
    if (s.cellType != CellTypePic) {
        m_grid->commitUserText(row, col, edit->text());
        return;
    }
    // A mask with nothing typed in its places is an empty cell.
    const QString typed = edit->text();
    if (std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.isLetterOrNumber(); })) {
        m_grid->commitUserText(row, col, QString());
        return;
    }
    QString text = edit->displayText();
    if (TakesCentury(s.picMask) && text.endsWith(QLatin1String("  ")))
        text.chop(2);
    m_grid->commitUserText(row, col, text);
}

// Enter moves to the cell below (the move stores the edit and closes the
// editor); with none below it ends the edit where it is.
void SpreadDelegate::endByEnter(QWidget *editor)
{
    if (!m_grid->MoveFromEditor(Qt::Key_Return)) {
        emit commitData(editor);
        emit closeEditor(editor, NoHint);
    }
}

// Keys that end a cell's edit: Enter moves to the cell below, Right at the
// end of the text and Left at its start to the next cell, as Tab does (in
// the last or first column they stay in the text).
// Tab and Backtab in a picture cell's editor hand its text to the grid as it
// stands, blank places and all: the cell check judges it (the line edit's
// own mask check would keep the editor open without a word).
bool SpreadDelegate::eventFilter(QObject *object, QEvent *event)
{
    // A message box over the cell's window (a refusal told as the client
    // typed or pasted, a question) leaves the edit open: the box closed, the
    // keys go on in it where they were. So does the keyboard going to no
    // window of the program (the window manager's Alt+F4 holds it a while
    // as the question about the edit is on its way; another program's
    // window), and any window over a refused entry, which is never stored.
    // A menu (Alt and a letter, the menu bar's own focus) leaves it open
    // too: its command (the calculator, Edit's commands) finds the edit
    // where the client left it, and the menu closed, the keys go on in it.
    const auto *grid = qobject_cast<const Spread *>(static_cast<QObject *>(m_grid)); // (none as it is destroyed)
    if (event->type() == QEvent::FocusOut && object->isWidgetType()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::MenuBarFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (reason == Qt::ActiveWindowFocusReason &&
            (!QApplication::activeWindow() || qobject_cast<QMessageBox *>(QApplication::activeWindow()) ||
             (grid && grid->CellRefused(grid->ActiveRow(), grid->ActiveCol()))))
            return false;
    }
    // Up and Down in a list cell move to the row above or below, as in any
    // cell; the list's values are chosen from its drop-down or by typing.
    // Enter ends the choice here, as in a text cell: the grid's move closes
    // the editor (the base class would close it once more, queued).
    if (auto *combo = qobject_cast<QComboBox *>(object); combo && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::NoModifier) {
            QKeyEvent move(QEvent::KeyPress, key->key(), Qt::NoModifier);
            emit commitData(combo);
            emit closeEditor(combo, NoHint);
            QCoreApplication::sendEvent(m_grid, &move);
            return true;
        }
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & ~Qt::KeypadModifier)) {
            endByEnter(combo);
            return true;
        }
    }
    auto *edit = qobject_cast<QLineEdit *>(object);
    // The focus coming back to a refused entry's edit (a window closing over
    // it, however late) finds the entry selected, as the refusal left it; a
    // click in it puts the caret where it went.
    if (edit && event->type() == QEvent::FocusIn && grid && grid->CellRefused(grid->ActiveRow(), grid->ActiveCol()) &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
        edit->selectAll();
    // A picture cell's editor left for another control hands its text to
    // the grid as it stands, as Tab does (the base class drops an entry its
    // mask does not accept).
    if (edit && event->type() == QEvent::FocusOut && !edit->inputMask().isEmpty() && !edit->hasAcceptableInput() &&
        QApplication::focusWidget() != edit)
        emit commitData(edit);
    if (!edit || event->type() != QEvent::KeyPress)
        return QStyledItemDelegate::eventFilter(object, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & ~Qt::KeypadModifier & ~Qt::ShiftModifier)
        return QStyledItemDelegate::eventFilter(object, event);
    const bool shifted = key->modifiers() & Qt::ShiftModifier;
    switch (key->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
        endByEnter(edit);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Left:
        if (shifted || edit->hasSelectedText() ||
            edit->cursorPosition() != (key->key() == Qt::Key_Right ? edit->displayText().size() : 0) ||
            !m_grid->MoveFromEditor(Qt::Key(key->key())))
            return QStyledItemDelegate::eventFilter(object, event);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (edit->inputMask().isEmpty())
            return QStyledItemDelegate::eventFilter(object, event);
        emit commitData(edit);
        emit closeEditor(edit, key->key() == Qt::Key_Tab && !shifted ? EditNextItem : EditPreviousItem);
        return true;
    case Qt::Key_Escape:
        // Nothing typed in it (Tab or Enter opened it as the cursor came),
        // or the cell refused: the editor closes and Esc is the grid's (a
        // refused cell's entry given up), then the window's, as on a cell
        // not being edited. Else it takes back what was typed.
        if (shifted || (edit->isModified() && !m_grid->CellRefused(m_grid->ActiveRow(), m_grid->ActiveCol())))
            return QStyledItemDelegate::eventFilter(object, event);
        {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            emit closeEditor(edit, NoHint);
            QCoreApplication::sendEvent(m_grid, &escape);
        }
        return true;
    default:
        return QStyledItemDelegate::eventFilter(object, event);
    }
}

void SpreadDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    const CellSettings &s = settingsOf(m_grid, index);
    if (s.cellType == CellTypeButton) {
        QStyleOptionButton button;
        button.rect = option.rect.adjusted(1, 1, -1, -1);
        button.state = option.state | QStyle::State_Raised;
        button.text = s.buttonText;
        if (!s.buttonPicture.isNull()) {
            button.icon = QIcon(QPixmap::fromImage(s.buttonPicture));
            button.iconSize = s.buttonPicture.size().boundedTo(button.rect.size());
        }
        QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
        return;
    }
    QStyledItemDelegate::paint(painter, option, index);
    if (s.cellType == CellTypeComboBox && (m_grid->ButtonDrawMode() & 1)) {
        QStyleOption arrow;
        const int side = std::min(option.rect.height(), 16);
        arrow.rect = QRect(option.rect.right() - side, option.rect.top(), side, option.rect.height());
        arrow.state = option.state;
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter);
    }
}
