// Opens a database in a process of its own, for the tests of opens across
// processes: dao_open_helper <file> <exclusive 0|1> <readOnly 0|1> [hold].
// Prints 0 or the engine's error number; with "hold" it keeps the file open
// until a line arrives on its input.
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
