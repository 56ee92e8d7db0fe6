#pragma once

#include "platform/values/Variant.h"

#include <QString>

class QWidget;

// The members of a repeated-item list (a ChkCombo of the controls library),
// reached by name at run time so that this library needs no link to the
// controls. A list without the member raises VbError 438.
namespace ListControls {

[[noreturn]] void RaiseNoSuchMember(const char *member);

// An integer property: ListCount, ListIndex, NewIndex, PreviousIndex.
int Property(const QWidget *list, const char *name);
void SetListIndex(QWidget *list, int index);
void AddItem(QWidget *list, const QString &text);
// The completion icon of an item (Blank 0, Partial 1, Complete 2).
int ListCompletionStatus(QWidget *list, int index);
void SetListCompletionStatus(QWidget *list, int index, const Variant &status);

} // namespace ListControls
