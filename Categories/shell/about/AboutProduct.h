#pragma once

#include <QString>

namespace AboutProduct {

// "Version  " (two blanks), the major version, ".", and the last three
// digits of revision + 1000.
QString VersionText(int major, int revision);

// The product's About box: version, picture or title, legal lines.
void Show();

} // namespace AboutProduct
