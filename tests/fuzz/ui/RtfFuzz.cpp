// Arbitrary bytes read as a welcome letter.

#include "platform/ui/RtfReader.h"
#include "tests/fuzz/FuzzScratch.h"

#include <QTextDocument>

#include <cstddef>
#include <cstdint>

// Nothing is compared: the input passes by getting through without a crash, and taking the plain
// text walks the whole finished document.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzGuiApplication();
    QTextDocument document;
    RtfReader::Read(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), document);
    (void)document.toPlainText();
    return 0;
}
