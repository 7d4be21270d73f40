// What the build-time tools that write databases with the program's own modules do first: quiet
// the toolkit's log and load the staged resources, and make room for the scratch file that is
// renamed over the target once everything is written.
#pragma once

#include "QResource.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include <cstdio>

// False, with a line naming the tool, when the folder holds no resources.
inline bool QVToolLoadResources(const char* tool, const char* folder)
{
    wxLog::SetLogLevel(wxLOG_Warning);  // the SQL statements of the writer are no news here
    wxString resources = wxString::FromUTF8(folder);
    if (!resources.EndsWith(wxT("/")))
        resources += wxT("/");
    if (QGetRes()->InitResources(resources))
        return true;
    std::fprintf(stderr, "%s: no resources in %s\n", tool, folder);
    return false;
}

// The scratch file beside `target`, removed when an earlier run left it behind.
inline wxString QVToolScratchFile(const wxString& target)
{
    const wxString scratch = target + wxT(".new");
    if (wxFileExists(scratch))
        wxRemoveFile(scratch);
    return scratch;
}
