#pragma once

#include <QString>

// The question a Delete of what the client typed asks before it goes (a
// note, the client's comments): "Are you sure you want to delete <what>?",
// Yes or No. True on Yes.
bool DeletionConfirmed(const QString &what);
