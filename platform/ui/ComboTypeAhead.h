#pragma once

class QComboBox;
class QObject;
class QEvent;
class QListWidget;

// Typing into a closed drop-down list picks the entry the client means:
// letters typed in quick succession are one search; an entry "KY - Kentucky"
// is found by its code or by its name ("Kentucky" gives Kentucky, not the
// first entry starting with K); in a list of people (MarkPersons: a person
// drop-down box, a grid's person cell) T, S and J choose the taxpayer, the
// spouse and joint whatever their names, and nothing where the list has no
// such entry. Down on the last entry goes round to the first, so a list
// whose blank entry is last can still be chosen from; an entry the list's
// judge refuses (EntryGate::JudgeChoices) is not chosen. Run for every list
// of the process by the application's list guard (ComboWheel.cpp).
namespace ComboTypeAhead {

// Whose an entry of a list of people is: its item data.
enum Person { NoPerson = 0, Taxpayer = 1, Spouse = 2, Joint = 3 };

// Marks `list` as a list of people (or no longer one): each entry's item
// data is its Person.
void MarkPersons(QComboBox *list, bool persons = true);

// The rule for one event: true when it chose an entry.
bool Filter(QObject *watched, QEvent *event);

// The same search for a pick list of several entries, by each entry's
// Qt::UserRole text where it has one ("OH - Ohio" for "Ohio"), else by its
// own: the entry typed is selected and made current (one the same search
// picked on the way is let go again), so that Enter, the dialog's OK, takes it.
void ChooseByTyping(QListWidget *list);

} // namespace ComboTypeAhead
