// The options dialog: the nine pages over the settings record, opened by the options commands
// and by the refractometer's calibration button.
#include "Shell/QVOptions.h"

bool QVOptions::DoOptions(wxWindow* /*parent*/, QVDocument* /*doc*/, int page)
{
    // The notebook of pages is filled in by this file's dialog; until then nothing is shown.
    m_show_page = page;
    return false;
}
