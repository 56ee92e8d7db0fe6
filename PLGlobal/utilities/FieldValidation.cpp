// The checks of a date, number, percent or amount field and of a yes/no change
// while a detail form holds data; reading a date text.

#include "PLGlobal/utilities/Utilities.h"

#include "PLGlobal/clientdata/ErrorPrompt.h"
#include "PLGlobal/clientdata/ListControls.h"
#include "PLGlobal/clientdata/StringUtilities.h"
#include "PLGlobal/utilities/ControlState.h"
#include "KivControls/EditBoxControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/values/VbErrors.h"

#include <QMetaObject>
#include <QWidget>

// True means the input was refused, so a caller stops on true. A null pointer or a control that is
// not an EditBoxControl gives false, because the cast yields null for both.
bool Utilities::ValidateDateField(QWidget *objDateField)
{
    bool invalid = false;
    GuardedSteps guard(QStringLiteral("ValidateDateField"));
    guard(1, [&] {
        if (!qobject_cast<EditBoxControl *>(objDateField))
            return;
        bool valid = true;
        // The method is called by name; invokeMethod returns false when it cannot be called, and
        // that is raised as a missing member.
        if (!QMetaObject::invokeMethod(objDateField, "IsValidInput", Q_RETURN_ARG(bool, valid), Q_ARG(bool, true)))
            ListControls::RaiseNoSuchMember("IsValidInput");
        if (valid)
            return;
        SafeFocusChange(objDateField);
        invalid = true;
    });
    return invalid;
}

// True tells the caller not to carry out the change. A detail status of StatusBlank lets it
// through without a message.
bool Utilities::ValidateYNChange(QWidget *objPicCommand, const QString &formName)
{
    bool refused = false;
    GuardedSteps guard(QStringLiteral("ValidateYNChange"));
    guard(1, [&] {
        if (!objPicCommand)
            RaiseObjectNotSet();
        if (ControlState::DetailStatus(objPicCommand) == StatusBlank)
            return;
        MsgBox(QStringLiteral("Please go to the ") + formName +
                   QStringLiteral(" detail form and delete all data there before changing this question."),
               vbExclamation | vbOKOnly);
        // Set after the message has been answered, so a step that fails earlier leaves the result
        // false.
        refused = true;
    });
    return refused;
}

QDate Utilities::GetDateValue(const QString &dateString) const { return StringUtilities::ParseDateValue(dateString); }
