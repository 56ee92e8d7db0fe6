/*
 * Answers dialog records from a queue of prepared answers, so that code showing boxes runs without
 * a person. Scripts form a chain through m_outer, headed by g_innermost; respond() takes the first
 * answer, checks that it fits the box, writes it into the record and keeps a copy. A box that
 * nothing fits is closed as cancelled and reported through the one failure handler, which also
 * hears of required answers left at the end. Scripts must end in the reverse order of their
 * creation, since each puts its own outer one back.
 */
#include "platform/ui/DialogScript.h"

#include <cstdio>
#include <cstdlib>

namespace {

DialogScript *g_innermost = nullptr;

DialogScript::FailureHandler &failureHandler()
{
    static DialogScript::FailureHandler handler;
    return handler;
}

QString kindName(DialogRecord::Kind kind)
{
    switch (kind) {
    case DialogRecord::MessageBox: return QStringLiteral("message box");
    case DialogRecord::InputBox: return QStringLiteral("input box");
    case DialogRecord::OpenFile: return QStringLiteral("open-file dialog");
    case DialogRecord::SaveFile: return QStringLiteral("save-file dialog");
    case DialogRecord::Folder: return QStringLiteral("folder dialog");
    }
    return QString();
}

bool isFileDialog(DialogRecord::Kind kind)
{
    return kind == DialogRecord::OpenFile || kind == DialogRecord::SaveFile
        || kind == DialogRecord::Folder;
}

} // namespace

QString describeDialog(const DialogRecord &box)
{
    QString text = QStringLiteral("%1 \"%2\"").arg(kindName(box.kind), box.title);
    if (!box.text.isEmpty())
        text += QStringLiteral(": \"%1\"").arg(box.text);
    if (box.kind == DialogRecord::MessageBox)
        text += QStringLiteral(" (buttons %1, icon %2, default %3)")
                    .arg(box.buttons).arg(box.icon).arg(box.defaultButton);
    return text;
}

DialogScript::DialogScript() : m_outer(g_innermost)
{
    g_innermost = this;
}

DialogScript::~DialogScript()
{
    // The chain is restored before the leftovers are reported, so a box shown by the failure
    // handler goes to the outer script.
    g_innermost = m_outer;
    // Answers from answerIfAsked may stay unused, so only the others count as left over.
    m_answers.removeIf([](const Answer &answer) { return answer.optional; });
    if (!m_answers.isEmpty())
        reportFailure(QStringLiteral("dialog script ended with %1 answer(s) not used")
                          .arg(m_answers.size()));
}

// Hides the whole chain, not just the innermost script: one created meanwhile starts with no outer
// script.
ScriptsSuspended::ScriptsSuspended() : m_suspended(g_innermost)
{
    g_innermost = nullptr;
}

ScriptsSuspended::~ScriptsSuspended()
{
    g_innermost = m_suspended;
}

DialogScript &DialogScript::answer(int result)
{
    m_answers.append({Answer::Button, result, {}, false, false, {}});
    return *this;
}

DialogScript &DialogScript::answerIfAsked(int result, const QString &text)
{
    m_answers.append({Answer::Button, result, {}, false, true, text});
    return *this;
}

DialogScript &DialogScript::answerInput(const QString &text)
{
    m_answers.append({Answer::Input, 0, {text}, false, false, {}});
    return *this;
}

DialogScript &DialogScript::cancelInput()
{
    m_answers.append({Answer::Input, 0, {}, true, false, {}});
    return *this;
}

DialogScript &DialogScript::answerFile(const QString &path)
{
    return answerFiles({path});
}

DialogScript &DialogScript::answerFiles(const QStringList &paths)
{
    m_answers.append({Answer::Files, 0, paths, false, false, {}});
    return *this;
}

DialogScript &DialogScript::cancelFile()
{
    m_answers.append({Answer::Files, 0, {}, true, false, {}});
    return *this;
}

void DialogScript::setFailureHandler(FailureHandler handler)
{
    failureHandler() = std::move(handler);
}

void DialogScript::reportFailure(const QString &message)
{
    if (failureHandler()) {
        failureHandler()(message);
        return;
    }
    // With no handler installed a failure ends the process, so no caller goes on after it.
    std::fprintf(stderr, "DialogScript: %s\n", qPrintable(message));
    std::abort();
}

DialogScript *DialogScript::active()
{
    return g_innermost;
}

// Returns why the answer does not fit the box, or an empty string when it does; respond() tests
// for that.
QString DialogScript::checkAnswer(const Answer &answer, const DialogRecord &box) const
{
    switch (answer.kind) {
    case Answer::Button:
        if (box.kind != DialogRecord::MessageBox)
            return QStringLiteral("the next answer is a button (%1)").arg(answer.result);
        // A Yes/No box (4) offers 6 and 7, so an answer of vbOK (1) is refused here.
        if (!Dialogs::buttonResults(box.buttons).contains(answer.result))
            return QStringLiteral("the box has no button %1").arg(answer.result);
        return QString();
    case Answer::Input:
        if (box.kind != DialogRecord::InputBox)
            return QStringLiteral("the next answer is for an input box");
        return QString();
    case Answer::Files:
        if (!isFileDialog(box.kind))
            return QStringLiteral("the next answer is for a file dialog");
        if (!answer.cancel && answer.texts.size() > 1 && !box.multiSelect)
            return QStringLiteral("the dialog takes one file, the answer has %1")
                .arg(answer.texts.size());
        return QString();
    }
    return QString();
}

void DialogScript::closeUnexpected(DialogRecord &box, const QString &why)
{
    box.result = Dialogs::escapeResult(box.buttons);
    box.cancelled = true;
    box.answerText.clear();
    box.answerFiles.clear();
    const QString message = QStringLiteral("unexpected %1 (%2)").arg(describeDialog(box), why);
    // The box is recorded before the report, so a handler that looks at shown() or unexpected()
    // finds it there.
    m_unexpected.append(box.text.isEmpty() ? box.title : box.text);
    m_shown.append(box);
    reportFailure(message);
}

void DialogScript::respond(DialogRecord &box)
{
    // An optional answer applies only to a text with its start. For another box it stays queued
    // and later answers are not tried: the outer script responds, and both record the box.
    if (!m_answers.isEmpty() && m_answers.first().optional && !box.text.startsWith(m_answers.first().textStart)) {
        if (m_outer) {
            m_outer->respond(box);
            m_shown.append(box);
            return;
        }
        closeUnexpected(box, QStringLiteral("no answer left"));
        return;
    }
    if (m_answers.isEmpty()) {
        closeUnexpected(box, QStringLiteral("no answer left"));
        return;
    }
    const QString mismatch = checkAnswer(m_answers.first(), box);
    if (!mismatch.isEmpty()) {
        // The answer stays for the box it was meant for.
        closeUnexpected(box, mismatch);
        return;
    }
    // Taken out as a copy, as the list no longer holds it while the fields are read.
    const Answer answer = m_answers.takeFirst();
    box.cancelled = answer.cancel;
    switch (answer.kind) {
    case Answer::Button:
        box.result = answer.result;
        break;
    case Answer::Input:
        box.answerText = answer.cancel ? QString() : answer.texts.value(0);
        break;
    case Answer::Files:
        box.answerFiles = answer.texts;
        // The first path doubles as the text answer; value(0) gives an empty string when the list
        // is empty.
        box.answerText = answer.texts.value(0);
        break;
    }
    m_shown.append(box);
}
