// Helper program for the tests: another process that opens a client file
// through its own client data store and keeps it open, taking commands on
// its standard input ("misc <keyword> <value>", "save", "close"). At the end
// of its input it exits without closing the file, as a killed program would.

#include "PLGlobal/clientdata/CClientData.h"
#include "PLGlobal/clientdata/LibraryState.h"
#include "platform/ui/DialogScript.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // No user here: a message box is closed as Escape would close it.
    DialogScript::setFailureHandler([](const QString &) {});
    DialogScript boxes;
    if (argc != 3)
        return 2;
    LibraryState::SetGlobalParameters(QString::fromLocal8Bit(argv[1]), QStringLiteral("Holder"), false, false);
    auto *store = new CClientData; // never deleted: the file stays open until the process ends
    store->Initialize();
    const bool open = store->FileOpen(QString::fromLocal8Bit(argv[2]));
    std::cout << (open ? "open" : "failed") << std::endl;
    std::string line;
    while (open && std::getline(std::cin, line)) {
        const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '));
        if (words.value(0) == QLatin1String("misc") && words.size() == 3)
            store->SetMiscEntry(words[1], Variant(words[2]));
        else if (words.value(0) == QLatin1String("save"))
            store->FileSave();
        else if (words.value(0) == QLatin1String("close"))
            store->FileClose(true);
        std::cout << "done" << std::endl;
    }
    std::_Exit(0);
}
