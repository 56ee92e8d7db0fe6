#pragma once

class Category;
class TabFolder;

// Colours one tab and shows its completion picture: on the organizer tabs
// (the main window's tabfolvane) the category's colours and own completion;
// on a category form's panel tabs black or white text on the window or
// shadow colour, and the panel's completion in the current category.
void SetTabPicture(TabFolder *tab, int index, bool active = true);
void SetTabPictureInactive(TabFolder *tab, int index);
// Paints the tab active and every other tab still drawn active inactive, so
// that one tab is drawn selected whichever way the shown tab changed.
void SetOnlyTabPictureActive(TabFolder *tab, int index);

// The completion percentage of one category's panels in use, or with -1 of
// the panels of every category in use (over tabCount categories): complete
// panels / panels in use, rounded half to even; 0 when none is complete.
int CompletionPercentOf(const Category &categories, int index, int tabCount);
