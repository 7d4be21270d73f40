// The user-interface floor's installer: the windows this floor gives the floors below.
#include "VInstall.h"

#include "QPrintColumns.h"
#include "QResource.h"
#include "QSchema.h"
#include "QStream.h"
#include "VCurl.h"
#include "VDialogTemplate.h"
#include "VHtmlBox.h"
#include "VListColumns.h"
#include "VModalLoops.h"
#include "VNetworkWait.h"
#include "VSeams.h"
#include "VView.h"

#include <wx/gauge.h>
#include <wx/progdlg.h>

#include <map>
#include <memory>

namespace
{
// A gauge is pulsed (it shows that the read goes on); a progress dialog, of range 1000, moves to
// the percent. The window is painted at once; the event loop is not run for it (the dialog's own
// update lets its buttons work): the stream is read in a loop over records, and deferred calls,
// idle work or the brewer's commands run in the middle of it (a view closed) would find the table
// half read.
void ShowStreamProgress(wxWindow* window, int percent)
{
    // Tested before the cast: wxDynamicCast's own static cast trips the sanitizer.
    if (window->IsKindOf(wxCLASSINFO(wxGauge)))
        static_cast<wxGauge*>(window)->Pulse();
    else if (window->IsKindOf(wxCLASSINFO(wxGenericProgressDialog)))
        static_cast<wxGenericProgressDialog*>(window)->Update(percent * 10);
    window->Refresh();
    window->Update();
}

// One form per resource record type, shared by every resource store as the record types' ids are.
void MakeResourceForm(QSchema& type, const int* fieldIds)
{
    static std::map<int, std::unique_ptr<VDialogTemplate>> forms;
    std::unique_ptr<VDialogTemplate>& form = forms[type.GetSchemaId()];
    if (!form)
        form.reset(new VDialogTemplate(type.GetSchemaId()));
    form->SetFieldIds(fieldIds);
    type.AddDialogTemplate(form.get());
}
}  // namespace

void VInstallUILookups()
{
    VSetMessageWindows(&VShowHtmlBox, &VShowDirectoryChooser);
    QResource::FormMakerHook().Set(&MakeResourceForm);
    QStream::ProgressShowerHook().Set(&ShowStreamProgress);
    QPrintColumns::Lookup().Set(&VListColDb::FillPrintColumns);
    VView::InstallDocumentFuncs();
    VCurl::Waiter().Set(&VNetworkWait::Wait);
    VModalLoops::WatchDialogs();
}
