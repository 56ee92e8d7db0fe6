/*
 * Shows a detail form modally and carries its completion status between the form and its detail
 * button, so the status has to be set before Display and read only after it.
 */
#include "Categories/protocol/DetailForm.h"

#include "PLGlobal/clientdata/StoredControls.h"

int OpenDetailForm(DetailForm &form, QWidget *detailButton)
{
    const int given = detailButton ? StoredControls::Value(detailButton).toLong() : int(DetailBlank);
    if (form.HandBackKind() == DetailForm::HandBack::WritesOpenerButton) {
        form.OpenerButton = detailButton;
        form.SetDetailStatus(given);
        form.Display();
        // The form's own status is checked first, because it is what reports a removed last item,
        // whatever the button then holds.
        if (form.DetailStatus() == DetailLastItemRemoved)
            return DetailLastItemRemoved;
        return detailButton ? StoredControls::Value(detailButton).toLong() : given;
    }
    form.SetDetailStatus(given);
    form.Display();
    const int status = form.DetailStatus();
    if (detailButton)
        StoredControls::SetValue(detailButton, Variant(status == DetailLastItemRemoved ? int(DetailBlank) : status));
    return status;
}
