#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class CClientData;
class Database;

// Returning client files to the accountant as data images.
namespace ReturnToAccountant {

// A client database of the data folder as the list shows it.
struct ClientRow {
    QString Text;     // last name, ", ", first name, TAB, file name
    QString FileName; // without folder
};
QList<ClientRow> ListClients(const QString &dataFolder);

// The parts of a return that ask the user; the dialogs by default, tests
// give their own.
class Steps {
public:
    virtual ~Steps() = default;
    // The number typed for a file without one; empty when skipped.
    virtual QString AskSsn(CClientData &cd);
    // True to return a file whose categories in use are not all complete
    // (their captions in category order).
    virtual bool ReturnIncomplete(CClientData &cd, const QStringList &categories);
    // The checklist, after its message, when items are unanswered.
    virtual void ShowChecklist();
    // The client's comments, kept as a note.
    virtual void Comments(CClientData &cd);
    // True to replace the returned image of that name already in the
    // destination; owner is whom its header names (empty: nobody).
    virtual bool ReplaceImage(CClientData &cd, const QString &image, const QString &owner);
};

// Why a selected file was not returned.
struct NotReturned {
    QString FileName;
    QString Reason;
};

struct Outcome {
    QStringList Written; // the images written, full paths
    bool Stopped = false; // an image could not be written; later files were left
    QList<NotReturned> Skipped;
};

// The captions of the categories in use that are not complete.
QStringList IncompleteCategories(Database &db);
// The question asked before returning an incomplete file: the taxpayer and
// the categories that are not complete.
QString IncompleteQuestion(const QString &taxpayer, const QStringList &categories);
// The question asked before an image replaces one of its name: whose the
// image in the folder is, and whose would replace it.
QString ReplaceQuestion(const QString &image, const QString &owner, const QString &taxpayer);
// Whom the returned image names (first and last name); empty when it names
// nobody or cannot be read.
QString ImageOwner(const QString &image);
// True when a checklist item shown to the user has no answer.
bool ChecklistIncomplete(Database &db);

// Opens each file (no login), makes sure it has a number, asks about an
// incomplete return, leads through the checklist and the comments, writes
// its image ("d1i") into destination (empty: the data folder) and closes it
// with its changes kept.
Outcome ReturnFiles(const QStringList &fileNames, const QString &destination, Steps &steps);

// The closing message: success only when every selected file was written;
// it names each image written and its folder.
void ReportOutcome(const Outcome &outcome);

} // namespace ReturnToAccountant
