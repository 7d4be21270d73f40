// The one installer of the user-interface floor: the program's module list calls it once, before
// any store is made, to give the floors below the windows that live up here.
#pragma once

// Installs, in the floors below, what they offer a hook for: the HTML message box and the folder
// chooser behind the message presenter (VSetMessageWindows), the edit forms of the resource
// store's record types, the progress windows of streams, the list column sets as the print
// columns of HTML tables, the view functions of the document (refresh, find, activity
// indicators), and the HTTP client's wait for a request performed at once (VNetworkWait). This
// floor's own controls call the stores below directly.
void VInstallUILookups();
