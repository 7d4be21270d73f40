// The one installer of the user-interface floor: the program's module list calls it once, before
// any store is made, to give the floors below the windows and lookups that live up here.
#pragma once

// Installs, in the floors below, what they offer a hook for: the HTML message box and the folder
// chooser behind the message presenter (VSetMessageWindows), the edit forms of the resource
// store's record types, the progress windows of streams, the list column sets as the print
// columns of HTML tables, and the view functions of the document (refresh, find, activity
// indicators); and, in this floor's controls, their lookups of the stores: icons of
// buttons and static bitmaps, and the pictures of lists, trees and notebooks, from the installed
// resource store, the stopwatch's alarm option from the option store. Each lookup asks the store
// installed at the time of the call, so a store made or replaced later is found.
void VInstallUILookups();
