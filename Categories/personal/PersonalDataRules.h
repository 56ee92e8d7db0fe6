#pragma once

#include <QList>
#include <QString>

#include <functional>

class CClientData;

// The Personal category's data rules: the questionnaire rows, switching a
// category off in the file, and the pre-answering after an import.
namespace Personal {

// One row of the Personal Profile questionnaire.
struct ProfileQuestion {
    int category = -1; // from [Category Code]: 100 x (category index + 1)
    QString description;
    QString answer; // "Y", "N" or empty
};

// The rows in [Category Code] order, the same order for reading and saving.
QList<ProfileQuestion> ReadProfile(CClientData &clientData);
// Writes each answer into the row of its own category.
void SaveProfile(CClientData &clientData, const QList<ProfileQuestion> &answers);

// A category switched off: its panel answers and completion are cleared and
// the values its form stored under formTag are deleted.
void ClearCategory(CClientData &clientData, int category, const QString &formTag);

// After an import from the accountant's recall file: refund rows without a
// state take the home state.
void FillRefundStates(CClientData &clientData);

// The pass after an import: answers the Personal panels that have data,
// numbers the imported dependents, asks every other category to pre-answer
// (preAnswer(category index)) and answers the questionnaire for those that
// did. progress receives the main window's progress values.
void PreAnswerQuestions(CClientData &clientData, const std::function<bool(int)> &preAnswer,
                        const std::function<void(int)> &progress = {});

} // namespace Personal
