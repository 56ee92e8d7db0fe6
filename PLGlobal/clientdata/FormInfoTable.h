#pragma once

#include <QString>
#include <QVector>

#include <cstdint>

class Database;

// One group of a tax form as [Form Info] describes it.
struct FormInfoEntry {
    std::int32_t GroupID = 0;
    QString GroupName;
    QString Caption;
    QString BoxNumbers;
    std::int16_t RowsPlaced = 0; // counted by the grid loader in its copies
};

// The in-memory copy of [Form Info]: per form number its alias form and its
// groups. Entry 0 of the forms and of every group list is a placeholder, so
// searches start at 1. Read once from the first database opened and kept.
class FormInfoTable {
public:
    struct Form {
        std::int16_t FormNumber = 0;
        std::int16_t AliasFormNumber = 0;
        QVector<FormInfoEntry> Groups{FormInfoEntry{}};
    };

    FormInfoTable();

    bool IsLoaded() const { return m_loaded; }
    // Builds the table from the database unless it is loaded already.
    void Load(Database &db);
    // Makes the next Load read the table again.
    void Invalidate();

    // Appends one [Form Info] row, in the order of the loading query: rows
    // without a caption take the group number of the last repeater line 101.
    void AddRow(std::int16_t formNumber, std::int16_t aliasFormNumber, const QString &groupName,
                std::int32_t groupId, const QString &caption, const QString &boxNumbers,
                int repeaterLine);
    void MarkLoaded() { m_loaded = true; }

    // Copies the groups of a form named in groupNames (TAB-separated; empty
    // selects every group) into groups, and returns the group number of the
    // first group whose name matched (0 when none).
    std::int16_t FindFormInfo(std::int16_t formNumber, std::int16_t &aliasFormNumber,
                              QVector<FormInfoEntry> &groups, const QString &groupNames,
                              bool showCanned) const;

    // The first form entry of a form number, or nullptr.
    const Form *FindForm(int formNumber) const;

private:
    QVector<Form> m_forms;
    std::int32_t m_repeaterGroup = 0;
    bool m_loaded = false;
};
