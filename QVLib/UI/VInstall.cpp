// The user-interface floor's installer: the windows and lookups this floor gives the floors below
// and its own controls.
#include "VInstall.h"

#include "QOpts.h"
#include "QPrintColumns.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "QStream.h"
#include "VButton.h"
#include "VDialogTemplate.h"
#include "VHtmlBox.h"
#include "VListColumns.h"
#include "VResImages.h"
#include "VSeams.h"
#include "VStaticBitmap.h"
#include "VStopWatch.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/gauge.h>
#include <wx/progdlg.h>

#include <map>
#include <memory>

namespace
{
// A gauge is pulsed (it shows that the read goes on); a progress dialog, of range 1000, moves to
// the percent.
void ShowStreamProgress(wxWindow* window, int percent)
{
    // Tested before the cast: wxDynamicCast's own static cast trips the sanitizer.
    if (window->IsKindOf(wxCLASSINFO(wxGauge)))
        static_cast<wxGauge*>(window)->Pulse();
    else if (window->IsKindOf(wxCLASSINFO(wxGenericProgressDialog)))
        static_cast<wxGenericProgressDialog*>(window)->Update(percent * 10);
    window->Refresh();
    if (wxTheApp)
        wxTheApp->Yield(/*onlyIfNeeded=*/true);
}

bool ButtonIcon(int id, wxBitmapBundle& out)
{
    QResource* store = QResource::GetInstalled();
    if (!store || !store->HasIcon(id))
        return false;
    out = *store->GetIconBundle(id);
    return true;
}

// The pictures of lists, trees and notebooks: those of the installed resource store.
const wxVector<wxBitmapBundle>* ResourceBundles()
{
    QResource* store = QResource::GetInstalled();
    return store ? &store->GetIconBundles() : nullptr;
}

int ResourceIconIndex(int id)
{
    QResource* store = QResource::GetInstalled();
    return store ? store->GetIconIndex(id) : -1;
}

// List headers name their fields by the open resource store's column names.
bool ResourceColumnName(int fieldId, wxString& out)
{
    QResource* store = QResource::GetInstalled();
    return store && store->GetColName(fieldId, out);
}

const wxIconBundle* StaticBitmapIcons(int id)
{
    QResource* store = QResource::GetInstalled();
    return store ? store->GetIconsOf(id) : nullptr;
}

wxString ReadTextOption(int optionId)
{
    QOpts* opts = QGetOpt();
    return opts ? opts->GetString(optionId) : wxString();
}

void WriteTextOption(int optionId, const wxString& text)
{
    if (QOpts* opts = QGetOpt())
        opts->SetString(optionId, text);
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
    VListColumns::ColNameLookup().Set(&ResourceColumnName);
    VView::InstallDocumentFuncs();

    VButton::IconBundleLookup().Set(&ButtonIcon);
    VResImageSource& images = VResImages::Source();
    images.bundles.Set(&ResourceBundles);
    images.iconIndex.Set(&ResourceIconIndex);
    images.upArrowId = M_UP;
    images.downArrowId = M_DOWN;
    VStaticBitmap::IconLookup().Set(&StaticBitmapIcons);
    VStopWatchLinks links = VStopWatch::SetLinks(VStopWatchLinks());
    links.getOption.Set(&ReadTextOption);
    links.setOption.Set(&WriteTextOption);
    VStopWatch::SetLinks(links);
}
