#pragma once

class CClientData;

// The data rules of a category: functions over the open client database,
// without widgets, so that batch runs and tests need no window. Every member
// does nothing unless the category has that rule.
class CategoryRules {
public:
    virtual ~CategoryRules() = default;

    // Prepares the category's data before a recall file is written.
    virtual void CleanUp(CClientData &) {}
    // Pre-answers the category's panels from imported data; True when the
    // category holds data.
    virtual bool PreAnswer(CClientData &) { return false; }

    // Personal: the pre-answer pass over every category after an import.
    virtual void PreAnswerQuestions(CClientData &) {}
    // Deductions: its work table written back before an export, and loaded
    // after an import.
    virtual void Save3ColumnTSJ(CClientData &) {}
    virtual void Load3ColumnTSJ(CClientData &) {}
    // Investments: interest and dividend rows joined before an export and
    // split after an import.
    virtual void ReCreateB1(CClientData &) {}
    virtual void SplitB1(CClientData &) {}
};
