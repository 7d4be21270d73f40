// Printing of views: the one-page printout of a dialog view or of the calendar month, and where
// the printer settings and page margins of every printout are kept.
#pragma once

#include <wx/prntbase.h>

class VView;
class wxHtmlEasyPrinting;
class wxPageSetupDialogData;
class wxPrintData;

class VPrintout : public wxPrintout
{
public:
    explicit VPrintout(VView* view);
    ~VPrintout() override = default;

    bool HasPage(int page) override { return page == 1; }
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    wxString GetViewTitle() const;  // empty without a view

    // The stored printer settings and page set-up: those of the option store's HTML printing
    // object when the preview services provide it, else the library's own for this run.
    static wxPrintData& GetPrintData();
    static void SetPrintData(const wxPrintData& data);
    static wxPageSetupDialogData& GetPageSetupData();

    // The drawing scale of a dialog panel of `panelSize` on a page: the page's scale, made
    // smaller so that the panel fits the context's width and then its height, divided by 1.2.
    static double DialogScale(double pageScale, const wxSize& panelSize, const wxSize& dcSize);
    static wxHtmlEasyPrinting* SettingsPrinter();  // the option store's; null when none

private:
    bool PrintCalendar(wxDC& dc);
    bool PrintDialog(wxDC& dc);

    VView* m_view;  // not owned
};
