#pragma once

#include "platform/values/VbError.h"

#include <QString>
#include <QStringList>

#include <optional>

class CClientData;

// What can be printed of the open client file: the captions of the
// categories in use, "Checklist" and "Notes".
namespace PrintSections {

// fromModel: the categories enabled in the category model (the dialog);
// otherwise those answered Yes in [Panel Status] (the batch print).
QStringList LoadSections(CClientData &cd, bool fromModel);

// Each name followed by TAB, as the print run takes them.
QString SectionList(const QStringList &names);

// Prints the sections on the program's printer (pdfFile: into that file).
// Every loaded category form saves first when saveForms (a store that fails
// is told, and False). True when the print-out was written whole (False
// also when no printer was chosen); failure, when given, takes the error
// that ended a print-out, and writtenTo the PDF file it went to (none for
// a printer).
bool PrintOrganizer(CClientData &cd, const QString &sections, bool saveForms, const QString &pdfFile = QString(),
                    std::optional<VbError> *failure = nullptr, QString *writtenTo = nullptr);

} // namespace PrintSections
