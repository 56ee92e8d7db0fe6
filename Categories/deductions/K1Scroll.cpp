/*
 * Converts between a scroll bar's value and the top of the picture it moves, starting either from
 * the value or from a box that must become visible; no state is kept.
 */
#include "Categories/deductions/K1Scroll.h"

#include <algorithm>
#include <cmath>

namespace K1Scroll {

int TopForValue(int value, int pictureHeight, int windowHeight, int maximum)
{
    if (value == 0 || maximum == 0)
        return RestTop;
    // At the maximum the picture's bottom meets the window's: heights 6060 and 2910 give -3150.
    return int(-double(pictureHeight - windowHeight) * value / maximum);
}

Position IntoView(int boxTop, int boxHeight, int pictureTop, int pictureHeight, int barValue, int windowHeight,
                  int minimum, int maximum)
{
    const int bottom = boxTop + boxHeight;
    int top = pictureTop;
    if (bottom + 300 >= windowHeight) {
        if (bottom + 300 + top <= windowHeight && bottom - 450 + top >= 0)
            return {pictureTop, barValue};
        top = windowHeight - (bottom + 10);
    } else if (top < 0) {
        top = std::min(bottom + 10 + windowHeight, RestTop);
    }
    if (top >= 0)
        return {top, minimum};
    // Held at 0 or more, so a box near the picture's end gives share 1, the bar's maximum.
    const int below = std::max(0, pictureHeight - windowHeight + top - boxHeight);
    const int span = pictureHeight - windowHeight - boxHeight + 10;
    const double share = span == 0 ? 1.0 : 1.0 - double(below) / span;
    const int value = int(std::floor(0.5 + maximum * share));
    return {top, std::clamp(value, minimum, maximum)};
}

} // namespace K1Scroll
