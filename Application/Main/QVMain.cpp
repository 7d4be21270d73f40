// The program's entry point: every module registers with the shell, then the toolkit creates the
// application object and runs it.
#include "Main/QVModules.h"
#include "Shell/QVApp.h"

#include <wx/app.h>

wxIMPLEMENT_APP_NO_MAIN(QVApp);

int main(int argc, char** argv)
{
    QVRegisterModules();
    return wxEntry(argc, argv);
}
