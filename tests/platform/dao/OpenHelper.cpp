// Opens a database in a process of its own, for the tests of opens across
// processes: dao_open_helper <file> <exclusive 0|1> <readOnly 0|1> [hold|read].
// Prints 0 or the engine's error number; with "hold" it keeps the file open
// until a line arrives on its input, with "read" it also keeps a read
// transaction open (a shared lock) until then.
#include "platform/dao/DBEngine.h"
#include "platform/dao/Database.h"
#include "platform/dao/Workspace.h"
#include "platform/values/VbError.h"

#include <QString>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    try {
        DBEngine engine;
        auto db = engine.Workspaces(0).OpenDatabase(QString::fromLocal8Bit(argv[1]), std::strcmp(argv[2], "1") == 0,
                                                    std::strcmp(argv[3], "1") == 0);
        if (argc > 4 && std::strcmp(argv[4], "read") == 0)
            engine.Workspaces(0).BeginTrans();
        db->TableDefs();
        std::printf("0\n");
        std::fflush(stdout);
        if (argc > 4) {
            std::string line;
            std::getline(std::cin, line);
        }
    } catch (const VbError &error) {
        std::printf("%d\n", error.number());
    }
    return 0;
}
