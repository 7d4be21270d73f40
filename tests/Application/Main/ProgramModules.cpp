// The program's own module list, reached from the tests of the floors below it.
#include "ProgramModules.h"

#include "Files/QVBrewLog.h"
#include "Main/QVModules.h"

void RegisterProgramModules()
{
    QVRegisterModules();
}

bool AddToBrewLogFromList(QVDocument& document, VView* list)
{
    return QVBrewLog(document).DoAddToBrewLog(list, /*mods=*/0);
}
