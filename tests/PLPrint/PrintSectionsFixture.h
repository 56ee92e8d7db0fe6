#pragma once

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/CProcessingInfo.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "tests/support/PrintedPages.h"
#include "tests/support/TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

// The organizer of a client printed to PDF with the shipped print definitions.
class PrintSectionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        definitions = folder.path() + QStringLiteral("plprnt01.mst");
        ASSERT_TRUE(QFile::copy(TestProgramFolder::builtProgramFolder() + QStringLiteral("plprnt01.mst"), definitions));
        client = DBEngine::Default().Workspaces(0).OpenDatabase(folder.newClientDatabase());
        clientData.ProcessingInfo = std::make_shared<CProcessingInfo>(&clientData);
        pdfPath = pdfDir.filePath(QStringLiteral("organizer.pdf"));
    }
    void TearDown() override { client->Close(); }

    // The client's Group ID of a form's group (its free rows' group), as the
    // forms and imports store it on its rows.
    int GroupId(int form, const char *group)
    {
        auto rs = client->OpenRecordset(QStringLiteral("SELECT [Group ID] FROM [Form Info] WHERE [Form Number] = ? AND "
                                                       "[Group Name] = ? AND ([Repeater Line #] = 101 OR "
                                                       "[Repeater Line #] IS NULL)"),
                                        dbOpenSnapshot, {form, QString::fromLatin1(group)});
        EXPECT_FALSE(rs->Eof()) << form << " " << group;
        const int id = rs->Eof() ? 0 : rs->value(0).toLong();
        rs->Close();
        return id;
    }

    void Person(const char *group, const char *first, const char *last)
    {
        client->Execute(QStringLiteral("INSERT INTO [Form 101] ([Group Name], [Group ID], [First Name], [Last Name], [SSN]) "
                                       "VALUES (?, ?, ?, ?, '123-45-6789')"),
                        {QString::fromLatin1(group), GroupId(101, group), QString::fromUtf8(first), QString::fromUtf8(last)});
    }

    // A business, "Lee Bakery", and a farm growing "Corn", both numbered 1.
    void BusinessAndFarm()
    {
        client->Execute(QStringLiteral("INSERT INTO [Form 171] ([Group Name], [Group ID], [Entity], [Business Name]) "
                                       "VALUES ('General Information', ?, 1, 'Lee Bakery')"),
                        {GroupId(171, "General Information")});
        client->Execute(QStringLiteral("INSERT INTO [Form 231] ([Group Name], [Group ID], [Entity], [Principal Product]) "
                                       "VALUES ('General Information', ?, 1, 'Corn')"),
                        {GroupId(231, "General Information")});
    }

    // A panel switched on by its question's Yes.
    void PanelInUse(int category, int panel)
    {
        client->Execute(QStringLiteral("UPDATE [Panel Status] SET [Answer] = 'Y' WHERE [Category #] = ? AND [Panel #] = ?"),
                        {category, panel});
    }
    // The answer of a question kept once per form.
    void StoredAnswer(const char *form, const char *question, const char *yesNo)
    {
        client->Execute(QStringLiteral("INSERT INTO [Cmp/YN] ([Form Name], [Control Name], [YesNo]) VALUES (?, ?, ?)"),
                        {QString::fromLatin1(form), QString::fromLatin1(question), QString::fromLatin1(yesNo)});
    }

    // A client store with a new file of its own, as the program keeps one
    // open (its facts, the home state among them, set as the forms set them).
    std::unique_ptr<CClientData> NewStore()
    {
        const QString tmp = folder.path() + QStringLiteral("tmp");
        QDir().mkpath(tmp);
        qputenv("TMPDIR", QFile::encodeName(tmp));
        LibraryState::SetGlobalParameters(folder.path(), QStringLiteral("Organizer"), false, false);
        auto store = std::make_unique<CClientData>();
        store->Initialize();
        store->FileNew();
        return store;
    }
    static void CloseStore(std::unique_ptr<CClientData> &store)
    {
        store->FileClose(false);
        store.reset();
        qunsetenv("TMPDIR");
    }
    // Runs `act` with `client` the file of a new store of its own, emptied of
    // people, as the program keeps it open; the fixture's file is `client` again after.
    void InOwnStore(const std::function<void(CClientData &)> &act)
    {
        auto store = NewStore();
        const std::shared_ptr<Database> own = client;
        client = store->GetDatabase();
        client->Execute(QStringLiteral("DELETE FROM [Form 101]"));
        act(*store);
        client = own;
        CloseStore(store);
    }

    QList<PdfWord> Print(const QString &sections)
    {
        QString error;
        const QList<PdfWord> words = PrintSections(definitions, client, &clientData, sections, pdfPath, &error);
        EXPECT_FALSE(words.isEmpty()) << error.toStdString();
        return words;
    }

    static QStringList PageText(const QList<PdfWord> &words, int page)
    {
        QStringList text;
        for (const PdfWord &w : words)
            if (w.page == page)
                text << w.text;
        return text;
    }

    // The text of each page after the cover, from the second page on.
    static QStringList PagesAfterCover(const QList<PdfWord> &words) { return PageTexts(words); }
    // The index of the first of pages that holds text; -1 when none does.
    static int PageWith(const QStringList &pages, const char *text)
    {
        for (int p = 0; p < pages.size(); ++p)
            if (pages[p].contains(QLatin1String(text)))
                return p;
        return -1;
    }

    // The pages holding a text (their title), each as "page text".
    static QStringList Titled(const QStringList &pages, const char *title)
    {
        QStringList found;
        for (const QString &page : pages)
            if (page.contains(QLatin1String(title)))
                found << page;
        return found;
    }
    static bool Holds(const QString &page, std::initializer_list<const char *> texts)
    {
        return std::all_of(texts.begin(), texts.end(), [&](const char *t) { return page.contains(QLatin1String(t)); });
    }
    static bool Lacks(const QString &page, std::initializer_list<const char *> texts)
    {
        return std::none_of(texts.begin(), texts.end(), [&](const char *t) { return page.contains(QLatin1String(t)); });
    }

    TestProgramFolder folder;
    QTemporaryDir pdfDir;
    QString definitions, pdfPath;
    std::shared_ptr<Database> client;
    CClientData clientData;
};
