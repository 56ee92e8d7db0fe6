// Writes the print definitions' table source from the hand-written sources
// and the forms' declarations:
//   plprint_definitions_build <output .table> <print sources...> -- <master template sources...>
// The output is written beside its place and moved over it once complete.

#include "Categories/catalogue/FormCatalogue.h"
#include "tools/print-definitions/PrintDefinitionGenerator.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output> <print sources...> -- <template sources...>\n", argv[0]);
        return 2;
    }
    // Texts are measured in the print-out's fonts; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const qsizetype split = args.indexOf(QStringLiteral("--"));
    FormCatalogue::RegisterCategories();
    try {
        const QList<TemplateTable> handWritten = readTemplateSources(args.mid(2, split < 0 ? -1 : split - 2));
        PrintDefinitionGenerator generator(readTemplateSources(split < 0 ? QStringList() : args.mid(split + 1)));
        generator.NoteHandWrittenPages(handWritten);
        const auto &forms = FormCatalogue::AllForms();
        for (const FormKit::FormSpec *form : forms)
            generator.AddForm(*form, forms);
        writeTemplateSource(QString::fromLocal8Bit(argv[1]), MergePrintDefinitions(handWritten, generator));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
