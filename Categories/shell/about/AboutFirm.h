#pragma once

#include <QFont>
#include <QString>

namespace AboutFirm {

// The one point size of both firm-name lines: the largest of 8, 10, ... 24
// at which each line fits the width; 6 when a line is too wide even at 8.
int FirmNameFontSize(const QFont &font, const QString &line1, const QString &line2, int width);

// The firm's About box: picture or name lines, address and contact frames.
void Show();

} // namespace AboutFirm
