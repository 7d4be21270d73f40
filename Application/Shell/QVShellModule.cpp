// The shell's hooks into the user-interface library.
#include "Shell/QVShellModule.h"

#include "QDocument.h"
#include "QOpts.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VPanelPreview.h"
#include "VPrintout.h"

#include <cstdlib>

namespace
{
void DrawDialog(wxWindow& panel, wxDC& dc, wxRect rect, wxFont& font)
{
    VPanel::DrawDialog(&panel, dc, rect, font);
}

// A file dropped on a list opens in a tab of the list's document.
void OpenDroppedFile(QDocument* document, const wxString& path)
{
    wxString file = path;
    if (document)
        document->OpenFileInTab(file, /*progress=*/true, /*backupTab=*/false);
}

void SetIntOption(int option, int value)
{
    if (QGetOpt())
        QGetOpt()->SetInt(option, value);
}

// The report bar comes from the main frame; none while there is no main frame.
VPanel* CreateReportBar(wxWindow* parent, int toolbarId, VView* view)
{
    QVFrame* frame = QVFrame::GetMainFrame();
    return frame ? frame->CreateTitleWindow(parent, wxEmptyString, toolbarId, view,
                                            /*withButtons=*/false, /*withActivity=*/false,
                                            /*iconId=*/0)
                 : nullptr;
}

wxHtmlEasyPrinting* PrintSettings()
{
    QVFrame* frame = QVFrame::GetMainFrame();
    return frame && frame->GetDoc() ? frame->GetDoc()->GetEasyPrinting() : nullptr;
}
}  // namespace

void QVShellModule::Register()
{
    QVDocument::Draw().Set(&std::rand);
    VPrintout::DrawDialog().Set(&DrawDialog);
    VListCtrl::OpenDroppedFile().Set(&OpenDroppedFile);
    VPreviewServices& services = VPanelPreview::Services();
    services.setIntOption.Set(&SetIntOption);
    services.createReportBar.Set(&CreateReportBar);
    services.printSettings.Set(&PrintSettings);
}
