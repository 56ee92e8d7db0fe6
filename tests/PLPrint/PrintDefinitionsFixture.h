#pragma once

#include "PLPrint/PrintJobState.h"
#include "platform/values/Variant.h"
#include "tests/support/TestProgramFolder.h"

#include <QString>

#include <memory>

class Database;

// A [Group Info] row.
struct GroupRow {
    QString printForm;
    int groupId = 1;
    QString table;
    QString groupName = {};
    QString formNumber = {};
    QString otherCriteria = {};
    QString childEntityField = {};
    QString parentEntityField = {};
    int linesPerSheet = 1;
    int lineSpacing = 0;
    QString cannedFieldName = {};
    QString totalQualifiers = {};
};

// A [Print Parameters] row.
struct ItemRow {
    QString printForm;
    int groupId = 0;
    QString fieldName = {};
    QString caption = {};
    QString token = {};
    int controlType = 0;
    int left = 720, top = 3000, right = 4000, bottom = 3240;
    double size = 10;
    int weight = 400;
};

// A client database made from the master template and a writable copy of
// the print definitions, both open and handed to the job. Form tables of
// the tests' own are made with makeTable.
class PrintDefinitionsFixture {
public:
    PrintDefinitionsFixture();
    ~PrintDefinitionsFixture();

    void attach(PrintJobState &job) const;
    void addGroup(const GroupRow &row) const;
    void addItem(const ItemRow &row) const;
    // Runs SQL on the client database with bound values.
    void client(const QString &sql, const QList<Variant> &values = {}) const;

    TestProgramFolder folder;
    std::shared_ptr<Database> definitions;
    std::shared_ptr<Database> clientDb;
};
