// Printing a view: the preview's report, a dialog or the calendar drawn as one page through the
// toolkit's print preview, and a list's rows written as an HTML table and printed or opened in
// the browser.
#include "VPrintout.h"

#include "QData.h"
#include "QDocument.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VLocale.h"
#include "VMessageBox.h"
#include "VPanel.h"
#include "VPanelCalendar.h"
#include "VPanelPreview.h"
#include "VSeams.h"
#include "VView.h"

#include <wx/cmndata.h>
#include <wx/filefn.h>
#include <wx/html/htmprint.h>
#include <wx/intl.h>
#include <wx/print.h>

// The library's own settings while no HTML printer is installed.
static wxPrintData& VPrintoutOwnPrintData()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference
    // and change the settings through it.
    static wxPrintData data;
    return data;
}

static wxPageSetupDialogData& VPrintoutOwnPageSetup()
{
    static wxPageSetupDialogData data;
    return data;
}

VPrintout::VPrintout(VView* view) : wxPrintout(_("Printout")), m_view(view) {}

wxHtmlEasyPrinting* VPrintout::SettingsPrinter()
{
    return VPanelPreview::Services().printSettings();
}

// Asks for the printer on every call and returns a reference into its settings, or into the
// library's own. A reference kept from before a printer became available still points at the
// library's copy.
wxPrintData& VPrintout::GetPrintData()
{
    wxHtmlEasyPrinting* printer = SettingsPrinter();
    return printer ? *printer->GetPrintData() : VPrintoutOwnPrintData();
}

void VPrintout::SetPrintData(const wxPrintData& data)
{
    // Assigns through the reference, so the settings land in whichever store is current at this
    // moment.
    GetPrintData() = data;
}

wxPageSetupDialogData& VPrintout::GetPageSetupData()
{
    wxHtmlEasyPrinting* printer = SettingsPrinter();
    return printer ? *printer->GetPageSetupData() : VPrintoutOwnPageSetup();
}

wxString VPrintout::GetViewTitle() const
{
    return m_view ? m_view->GetTitle() : wxString();
}

// The range must agree with HasPage, which accepts page 1 alone.
void VPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

// The page number is ignored because there is a single page. Returning false tells the toolkit to
// stop the job, as happens without a view or context, or when the view is neither a calendar nor a
// dialog.
bool VPrintout::OnPrintPage(int)
{
    wxDC* dc = GetDC();
    if (!m_view || !dc)
        return false;
    if (m_view->IsCalendar())
        return PrintCalendar(*dc);
    if (m_view->IsDialog())
        return PrintDialog(*dc);
    return false;
}

bool VPrintout::PrintCalendar(wxDC& dc)
{
    VPanelCalendar* calendar = m_view->GetCalendar();
    if (!calendar)
        return false;
    wxRect rect = GetLogicalPageMarginsRect(GetPageSetupData());
    wxString title = m_view->GetTitle();
    wxFont titleFont(100, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    dc.SetFont(titleFont);
    // Measured with the title font already selected; measuring earlier would size the band for
    // another font.
    int band = dc.GetTextExtent(wxT("GOZAGDS")).GetHeight() + 10;
    dc.DrawLabel(title, wxRect(rect.x, rect.y, rect.width, band), wxALIGN_CENTER);
    wxRect month(rect.x, rect.y + band, rect.width, rect.height - band);
    // The month is never taller than wide: an area 2000 wide and 2600 high is cut to 2000, while
    // one 2600 by 1800 stays as it is.
    month.height = std::min(month.height, month.width);
    dc.SetFont(wxFont(45, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    calendar->DoPaint(dc, month);
    return true;
}

double VPrintout::DialogScale(double pageScale, const wxSize& panelSize, const wxSize& dcSize)
{
    double scale = pageScale;
    if (panelSize.x > 0 && panelSize.x * scale > dcSize.x)
        scale = double(dcSize.x) / panelSize.x;
    // Tests the scale already reduced for the width, so this step can only shrink it further and
    // the width still fits.
    if (panelSize.y > 0 && panelSize.y * scale > dcSize.y)
        scale = double(dcSize.y) / panelSize.y;
    // With a page scale of 4, a panel of 800 by 600 and a context of 2400 by 3000, the width
    // lowers the scale to 3, the height passes at 1800, and the result is 2.5.
    return scale / 1.2;
}

bool VPrintout::PrintDialog(wxDC& dc)
{
    VPanel* panel = m_view->GetDialog();
    if (!panel)
        return false;
    // DrawDialog replaces the point size with one taken from the panel's font; the family, style
    // and weight stay.
    wxFont font(45, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    int ppiScreenX = 0, ppiScreenY = 0, ppiPrinterX = 0, ppiPrinterY = 0, pageW = 0, pageH = 0;
    GetPPIScreen(&ppiScreenX, &ppiScreenY);
    GetPPIPrinter(&ppiPrinterX, &ppiPrinterY);
    GetPageSizePixels(&pageW, &pageH);
    wxSize dcSize = dc.GetSize();
    // Screen pixels become printer pixels, then shrink with the context: 600 over 96 dots per inch
    // gives 6.25, and a preview context a quarter of the page's width gives 1.5625.
    double pageScale =
        ppiScreenX > 0 && pageW > 0 ? dcSize.x * (double(ppiPrinterX) / ppiScreenX) / pageW : 1.0;
    // Fit what is drawn: a sizer stretching a row or a column puts controls beyond the best size.
    wxSize panelSize = panel->GetBestSize();
    panelSize.IncTo(VPanel::DrawnSize(panel));
    double scale = DialogScale(pageScale, panelSize, dcSize);
    dc.SetUserScale(scale, scale);
    // The margins are converted to logical units with the scale in force, so the scale has to be
    // set before this call.
    VPanel::DrawDialog(panel, dc, GetLogicalPageMarginsRect(GetPageSetupData()), font);
    return true;
}

// ---- Printing a view ------------------------------------------------------------------------

bool VView::OnPrint()
{
    if (m_preview)
    {
        m_preview->OnPrint();
        return true;
    }
    if (!IsDialog() && !IsCalendar())
        return false;
    // Works on a copy, so the orientation chosen here reaches the stored settings only once the
    // preview has proved usable.
    wxPrintDialogData dialogData(VPrintout::GetPrintData());
    dialogData.GetPrintData().SetOrientation(IsCalendar() ? wxLANDSCAPE : wxPORTRAIT);
    // One printout draws the preview and the other prints from it; the preview owns and deletes
    // both.
    wxPrintPreview* preview =
        new wxPrintPreview(new VPrintout(this), new VPrintout(this), &dialogData);
    if (!preview->IsOk())
    {
        delete preview;
        VMessageBox(QTrans(L"There was a problem previewing.\nPerhaps your current printer is not "
                           L"set correctly?"),
                    _("Preview"), 4);
        return true;
    }
    VPrintout::SetPrintData(dialogData.GetPrintData());
    wxPreviewFrame* frame =
        new wxPreviewFrame(preview, m_mainWindow, _("Preview"), wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, wxT("frame"));
    // The frame takes the page's size only when initialised: centre it after that, and keep it
    // on the screen, since where no window manager maximises it that place is the one it keeps.
    frame->Initialize();
    CenterDialog(frame);
    wxPoint position = frame->GetPosition();
    wxSize size = frame->GetSize();
    VPanel::FitOnDisplay(frame, position, size, /*centre=*/false);
    frame->SetSize(wxRect(position, size));
    frame->Maximize();
    frame->Show();
    return false;
}

bool VView::PrintTableReport()
{
    if (!IsList() || !m_list || !m_list->GetColumns() || !m_db)
        return false;
    wxString folder = QOpts::GetReportDir();
    // An empty folder stays empty, since a slash alone would name the root directory.
    if (!folder.empty() && !folder.EndsWith(wxT("/")) && !folder.EndsWith(wxT("\\")))
        folder += wxT("/");
    wxString path = VPanelPreview::CreateTempFile(folder, wxT("rptx_"), wxT(".html"));
    QData table(m_db, m_list->GetSrcTableId());
    if (path.empty() || !VPanelPreview::TableToHTML(path, table, *m_list->GetColumns(), GetTitle()))
    {
        // Nothing was written, so there is nothing to print: say so instead of pretending.
        if (!path.empty())
            wxRemoveFile(path);
        wxString text;
        if (!QGetResString(S_TABLE_REPORT_FAILED, text))
            text = wxT("The table report could not be written to the reports folder.");
        VMessageBox(text, QTrans(L"Message"), 4);
        return false;
    }
    // The browser reads the file after this call has returned, so on this path it is not removed.
    if (QReadIntOption(VPanelPreview::PRINT_IN_BROWSER_OPTION, O_PRINT_IN_BROWSER_DEFAULT))
    {
        wxString address;
        FileNameEncode(wxT("file://") + path, address);
        VOpenInBrowser(address);
        return true;
    }
    if (m_document)
        m_document->GetEasyPrinting()->PrintFile(path);
    else
        wxHtmlEasyPrinting(GetTitle(), m_frame).PrintFile(path);
    wxRemoveFile(path);
    return true;
}
