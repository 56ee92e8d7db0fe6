// Writes the [Panel Status] table source with the rows of a new client file
// from the category forms' declarations:
//   panel_status_build <output .table> <the table's source (columns only)>
// The output is written beside its place and moved over it once complete.

#include "Categories/catalogue/FormCatalogue.h"
#include "tools/panel-status/PanelStatusRows.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output> <panel status source>\n", argv[0]);
        return 2;
    }
    FormCatalogue::RegisterCategories();
    try {
        QList<TemplateTable> tables = readTemplateSources({QString::fromLocal8Bit(argv[2])});
        if (tables.size() != 1 || tables.front().name != QLatin1String("Panel Status"))
            throw TemplateSourceError("the source must declare [Panel Status] alone");
        FillPanelStatus(tables.front(), FormCatalogue::Descriptors());
        writeTemplateSource(QString::fromLocal8Bit(argv[1]), tables);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
