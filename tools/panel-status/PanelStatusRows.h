#pragma once

#include "Categories/Database/TemplateSource.h"
#include "Categories/formkit/CategoryDescriptor.h"

#include <QList>

// Fills the [Panel Status] table source with the rows of a new client file,
// from the categories' declarations: every category's own row (panel -1,
// index order; a category without a descriptor gets its catalogue caption
// and is not in use), then every panel of each category form. A panel's
// gate gives the row its [Control Name] (without "opp") and
// [Question Caption]; its topic, the [List Caption]. The source must give
// no rows of its own. Throws TemplateSourceError on a gate the form lacks.
void FillPanelStatus(TemplateTable &table, const QList<const FormKit::CategoryDescriptor *> &descriptors);
