// The program's entry point: every module registers with the shell, then the toolkit creates the
// application object and runs it.
#include "Main/QVModules.h"
#include "Shell/QVApp.h"
#include "VWebView.h"

#include <wx/app.h>

#include <cstdlib>

wxIMPLEMENT_APP_NO_MAIN(QVApp);

int main(int argc, char** argv)
{
    // Opening the display, the toolkit would load the OpenGL driver only to choose its windows'
    // pixel formats: a third of the start-up's work and some 50 MB that nothing here draws with
    // (the web view renders its pages without it). A GDK_GL the environment sets is kept.
    setenv("GDK_GL", "disable", /*overwrite=*/0);
    VKeepWebEngineOffSoftwareGl("/dev/dri");
    QVRegisterModules();
    return wxEntry(argc, argv);
}
