// The shell's registration: what the user-interface library asks of the program's document, main
// frame and option store, and the draws of the start's cloud checks.
#pragma once

class QVShellModule
{
public:
    // Sets the start's news and update draws, the printouts' dialog drawing, the lists' opening
    // of dropped files and the preview's services (scale option, report bar, print settings);
    // called once from the module list.
    static void Register();
};
