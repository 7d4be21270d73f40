// The shell's hooks into the user-interface library.
#include "Shell/QVShellModule.h"

#include "QDocument.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "VPanel.h"
#include "VPanelPreview.h"

namespace
{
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
    VPreviewServices& services = VPanelPreview::Services();
    services.createReportBar.Set(&CreateReportBar);
    services.printSettings.Set(&PrintSettings);
}
