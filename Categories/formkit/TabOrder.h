#pragma once

class QWidget;

namespace FormKit {

// Puts the keyboard's Tab order of a page's controls in the order its
// layouts place them: rows top to bottom, a row left to right, a frame's
// or a part's rows where the frame stands. A compound control keeps the
// order of its own parts.
void OrderTabsAsLaidOut(QWidget *page);

} // namespace FormKit
