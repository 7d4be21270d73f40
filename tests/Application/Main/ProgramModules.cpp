// The program's module list, reached from the tests of the floors below it.
#include "ProgramModules.h"

#include "Main/QVModules.h"

void RegisterProgramModules()
{
    QVRegisterModules();
}
