/*
 * Holds the style and its blank mask, and decides from them which keys, lengths and texts an entry
 * may have. In the patterned styles keys are carried out on the EditState through a MaskedEntry
 * and then consumed; in the others the text box handles digits and Backspace itself. An empty mask
 * stands for a blank entry in the unpatterned styles.
 */
#include "KivControls/NumberPattern.h"

#include "KivControls/KeyCodes.h"
#include "KivControls/MaskedEntry.h"

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

bool NumberPattern::setStyle(int style)
{
    switch (style) {
    case SSN:
        m_emptyMask = QStringLiteral("___-__-____");
        break;
    case FederalId:
        m_emptyMask = QStringLiteral("__-_______");
        break;
    case Routing:
    case Custom:
        m_emptyMask.clear();
        break;
    default:
        // Leaves before m_style is assigned, so the style and mask still belong together.
        return false;
    }
    m_style = style;
    return true;
}

int NumberPattern::styleMaxLength() const
{
    switch (m_style) {
    case SSN:
    case FederalId:
        return int(m_emptyMask.size());
    case Routing:
        return kRoutingLength;
    default:
        return 0;
    }
}

bool NumberPattern::isValidEntry(const QString &entry, int numberMaxLength) const
{
    if (m_style == Routing) {
        if (!entry.isEmpty() && entry.size() != kRoutingLength)
            return false;
    } else if (entry.size() > numberMaxLength) {
        // The pattern loop looks no further than the mask, so this is what rejects extra
        // characters after a complete entry.
        return false;
    }

    if (isPatterned()) {
        if (entry == m_emptyMask)
            return true;
        for (int p = 0; p < m_emptyMask.size(); ++p) {
            const QChar want = m_emptyMask.at(p);
            // A missing place becomes a null QChar, which is neither a dash nor a digit, so a
            // short entry fails.
            const QChar have = p < entry.size() ? entry.at(p) : QChar();
            if (want == QLatin1Char('-') ? have != want : !isDigit(have))
                return false;
        }
        return true;
    }

    for (QChar c : entry)
        if (!isDigit(c))
            return false;
    if (m_style == Routing && !entry.isEmpty()) {
        // Nine digits are certain here, so two can be taken: "130000000" gives 13 and is refused,
        // "210000000" gives 21 and passes.
        const int prefix = entry.left(2).toInt();
        return (prefix >= 1 && prefix <= 12) || (prefix >= 21 && prefix <= 32);
    }
    return true;
}

QString NumberPattern::textOf(const QString &boxText) const
{
    if (boxText == m_emptyMask)
        return QString();
    return MaskedEntry::blanksTrimmed(boxText);
}

QString NumberPattern::keyPress(EditState &s, int &keyAscii) const
{
    // Left unconsumed, so that the copy, paste and cut keys get past the digit filter.
    if (keyAscii == KeyAscii::CtrlC || keyAscii == KeyAscii::CtrlV || keyAscii == KeyAscii::CtrlX)
        return {};
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!digit && keyAscii != KeyAscii::Backspace) {
        keyAscii = 0;
        return {};
    }
    if (!isPatterned())
        return {};
    const MaskedEntry mask(m_emptyMask, QLatin1Char('-'));
    QString room;
    // With a selection the digit goes to type even at the end, so only a bare caret there is
    // refused.
    if (digit && s.selLength == 0 && s.selStart >= m_emptyMask.size())
        room = QStringLiteral("'%1") +
               QStringLiteral("' is longer than this field takes (%1 characters).").arg(m_emptyMask.size());
    else if (digit)
        mask.type(s, QChar(keyAscii));
    else
        mask.backspace(s);
    keyAscii = 0;
    return room;
}

void NumberPattern::keyDown(EditState &s, int &keyCode) const
{
    if (keyCode != KeyCode::Delete || !isPatterned())
        return;
    MaskedEntry(m_emptyMask, QLatin1Char('-')).deleteForward(s);
    keyCode = 0;
}
