// The event loops the program runs inside another one: modal dialogs and boxes, the questions
// put to the person, network waits, a menu popped up or a drag under way. Anything queued may
// run in them; work that must not run there (the queued close of a view, whose questions or
// windows such a loop may be about) asks IsUnderWay and waits for the last of them to end. So
// does the deletion of the windows that closed meanwhile (their deletion scheduled for the idle
// time): from the first loop on, they are deleted only at an idle time of the main loop, so a
// dialog's loop never deletes the window that opened it, and the dialog with it, under the code
// that waits for its answer.
#pragma once

class VModalLoops
{
public:
    // Counts one loop while it lives: a wait, a box or question answered through a seam, a
    // menu popped up, a drag, a yield. GUI thread only.
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // True while a Scope lives or a modal dialog of the toolkit is shown (WatchDialogs). GUI
    // thread only.
    static bool IsUnderWay();
    // From now on every modal dialog of the toolkit counts while it is shown: those run by
    // ShowModal, the native file, folder, message and print dialogs. A dialog a test's hook
    // answers before it shows counts only until it is destroyed. Once per process is enough;
    // further calls do nothing.
    static void WatchDialogs();
    // The toolkit's events handled once, counted as a loop: the brewer's input and whatever is
    // queued may run meanwhile.
    static void Yield();
};
