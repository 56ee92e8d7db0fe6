// Arbitrary bytes read as a welcome letter.

#include "platform/ui/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "rtf_fuzz";
    static char *argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    (void)offscreen;
    QTextDocument document;
    RtfReader::Read(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), document);
    (void)document.toPlainText();
    return 0;
}
