#pragma once

// The scrolling of the K-1 lines, in twips: a picture of the lines moves
// up and down behind a window of fixed height; its scroll bar runs from 0
// to 32767. At rest the picture sits below the heading (top 300).
namespace K1Scroll {

inline constexpr int RestTop = 300;
inline constexpr int LinePitch = 300;  // from one line to the next
inline constexpr int BoxHeight = 285;  // an amount box
inline constexpr int CaptionDrop = 90; // a caption below its box's top
inline constexpr int WindowHeight = 2910;
inline constexpr int BarMaximum = 32767;
inline constexpr int BarSmallStep = 2000;
inline constexpr int BarLargeStep = 10000;

// The picture's height for a number of rows.
constexpr int PictureHeight(int rows) { return rows * LinePitch + 60; }

// The picture's top for the scroll bar's value.
int TopForValue(int value, int pictureHeight, int windowHeight = WindowHeight, int maximum = BarMaximum);

struct Position {
    int top;   // the picture's top
    int value; // the scroll bar's value
};

// Brings a box (its top and height in the picture) into view: the picture's
// new top and the scroll bar's new value (whose change then moves the
// picture to TopForValue).
Position IntoView(int boxTop, int boxHeight, int pictureTop, int pictureHeight, int barValue,
                  int windowHeight = WindowHeight, int minimum = 0, int maximum = BarMaximum);

} // namespace K1Scroll
