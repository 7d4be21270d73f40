// Tests of the view object and the printing of views: which views a change reaches, the tab
// title, the list/preview splitter, close callbacks, selections after a change, table reports,
// printed calendar pages and the dialog scale, a printed dialog whole on its page, the print
// preview whole on the screen, and a screenshot of a list with its preview.
#include "VView.h"

#include "ControlTestSupport.h"
#include "ListTestTable.h"
#include "DbTx.h"
#include "QDocument.h"
#include "QReports.h"
#include "QOpts.h"
#include "QUndoOp.h"
#include "QVTestSupport.h"
#include "VListCtrl.h"
#include "VLocale.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VPanelCalendar.h"
#include "VPanelPreview.h"
#include "VPrintout.h"
#include "VScreen.h"

#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/print.h>
#include <wx/webview.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// A panel that counts the recalculations a view asks of it.
class ViewTestPanel : public VPanel
{
public:
    explicit ViewTestPanel(wxWindow* parent) : VPanel(parent, wxID_ANY) {}
    void RefreshCalc(int) override { m_refreshes++; }
    int m_refreshes = 0;
};

int g_viewOptionBrowser = 0;
int ViewTestReadOption(int id, int fallback)
{
    return id == VPanelPreview::PRINT_IN_BROWSER_OPTION ? g_viewOptionBrowser : fallback;
}
std::vector<wxString> g_viewLinks;
bool ViewTestOpenLink(const wxString& url)
{
    g_viewLinks.push_back(url);
    return true;
}

bool ViewTestVeto(VView*, int command)
{
    return command != 5101;
}

void ViewTestCalItems(QDb&, QArrayCalItems& items, wxDateTime& from, wxDateTime&)
{
    VCalItem* item = new VCalItem;
    item->m_date = from + wxDateSpan::Days(10);
    item->m_title = wxT("Brew day");
    item->m_background = wxColour(200, 60, 60);
    items.Add(item);
}
}  // namespace

class VViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame =
            new wxFrame(nullptr, wxID_ANY, wxT("Views"), wxDefaultPosition, wxSize(1000, 700));
        m_previousReader = QSetIntOptionReader(ViewTestReadOption);
        m_previousOpener = VSetBrowserOpener(ViewTestOpenLink);
        g_viewOptionBrowser = 0;
        g_viewLinks.clear();
    }
    void TearDown() override
    {
        m_frame->Destroy();
        PumpFor(10);
        m_views.clear();
        QSetIntOptionReader(m_previousReader);
        VSetBrowserOpener(m_previousOpener);
    }
    VView* MakeView(int viewId, int type, int dataId)
    {
        m_views.emplace_back(new VView(nullptr, &m_data.db, viewId, type, 0));
        m_views.back()->SetDataId(dataId);
        return m_views.back().get();
    }
    ViewTestPanel* GiveDialog(VView* view)
    {
        ViewTestPanel* panel = new ViewTestPanel(m_frame);
        view->SetDialog(panel);
        return panel;
    }
    // A list view of the beers in a splitter with its preview, as the list launcher builds it;
    // the preview takes its reports from `document` when one is given.
    VView* MakeListView(QDocument* document = nullptr)
    {
        VView* view = MakeView(BEER_TYPE, VView::TYPE_LIST, m_data.table.GetId());
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        VPanel* bar = new VPanel(m_frame, wxID_ANY);
        bar->SetTitleWindow(new wxStaticText(bar, wxID_ANY, wxT("")));
        sizer->Add(bar, 0, wxEXPAND);
        view->SetTitlebar(bar);
        view->SetTitle(wxT("Beers"));
        wxSplitterWindow* splitter = new wxSplitterWindow(m_frame, 7524);
        VListCtrl* list = new VListCtrl(m_data.table, m_data.columns, splitter, 98);
        VPanelPreview* preview = new VPanelPreview(document, view, splitter, wxEmptyString, false);
        splitter->Initialize(list);
        sizer->Add(splitter, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        view->SetList(list);
        view->SetMainSplitPanel(list);
        view->SetPreview(preview);
        view->SetSplitter(splitter);
        m_frame->Show();
        m_frame->Layout();
        return view;
    }

    ListTestTable m_data;
    wxFrame* m_frame = nullptr;
    std::vector<std::unique_ptr<VView>> m_views;
    QIntOptionReader m_previousReader = nullptr;
    VBrowserOpener m_previousOpener = nullptr;
};

TEST_F(VViewTest, UpdateReachesOnlyTheNamedViewsAndRecords)
{
    struct Case
    {
        const char* name;
        int viewId, dataId;
        std::vector<int> refreshed;  // dialog refreshes of the views a, b, c
    };
    const Case cases[] = {
        {"by view id", 7403, 0, {1, 0, 1}},        {"by data id", -1, 250, {1, 1, 0}},
        {"every view", -1, -1, {1, 1, 1}},         {"no such view", 7999, 0, {0, 0, 0}},
        {"view and record", 7403, 251, {0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_views.clear();
        VView* a = MakeView(7403, VView::TYPE_DIALOG, 250);
        VView* b = MakeView(7406, VView::TYPE_DIALOG, 250);
        VView* c3 = MakeView(7403, VView::TYPE_DIALOG, 251);
        ViewTestPanel* panels[] = {GiveDialog(a), GiveDialog(b), GiveDialog(c3)};
        for (auto& view : m_views)
            view->Update(c.viewId, c.dataId, nullptr);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(panels[i]->m_refreshes, c.refreshed[i]) << "view " << i;
    }
}

TEST_F(VViewTest, UpdateRefreshesByKind)
{
    VView* preview = MakeView(8217, VView::TYPE_PREVIEW, 0);
    ViewTestPanel* untouched = GiveDialog(preview);
    preview->Update(-1, -1, nullptr);
    EXPECT_EQ(untouched->m_refreshes, 0);  // a preview view is not refreshed

    VView* listEdit = MakeView(7403, VView::TYPE_LIST_EDIT, 0);
    ViewTestPanel* editPanel = GiveDialog(listEdit);
    listEdit->Update(-1, -1, nullptr);  // no list: the edit panel still recalculates
    EXPECT_EQ(editPanel->m_refreshes, 1);

    VView* units = MakeView(7403, VView::TYPE_LIST_EDIT, 0);
    ViewTestPanel* unitsPanel = GiveDialog(units);
    units->UpdateFieldUnits(true);  // not a dialog view: an update of everything
    EXPECT_EQ(unitsPanel->m_refreshes, 1);

    VView* calendarView = MakeView(7501, VView::TYPE_CALENDAR, 0);
    VPanelCalendar* calendar =
        new VPanelCalendar(m_frame, calendarView, m_data.db, ViewTestCalItems);
    calendarView->SetCalendar(calendar);
    calendar->FreeItems();
    calendarView->Update(0, 0, nullptr);
    EXPECT_EQ(calendar->GetItems().size(), 1u);
}

TEST_F(VViewTest, TabTitlesKeepFifteenCharacters)
{
    struct Case
    {
        const wchar_t* title;
        const wchar_t* shown;
    };
    const Case cases[] = {{L"Fifteen chars!!", L"Fifteen chars!!"},
                          {L"Sixteen chars!!!", L"Sixteen chars..."},
                          {L"", L""}};
    VNotebook* notebook = new VNotebook(m_frame, 3574);
    wxWindow* page = new wxWindow(notebook, wxID_ANY);
    notebook->AddPage(page, wxT("old"));
    VView* view = MakeView(7403, VView::TYPE_LIST, 0);
    view->SetNotebook(notebook);
    view->SetMainWindow(page);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(VView::TabTitle(c.title), wxString(c.shown));
        view->SetTabTitle(c.title);
        EXPECT_EQ(notebook->GetPageText(0), wxString(c.shown));
    }
    EXPECT_EQ(view->GetTitle(), wxT(""));  // no title bar
}

TEST_F(VViewTest, SplitterHidesShowsAndPlacesTheSash)
{
    VView* view = MakeListView();
    wxSplitterWindow* splitter = view->GetSplitter();
    view->UpdateSplitter(0, 400);
    EXPECT_FALSE(splitter->IsSplit());
    EXPECT_FALSE(view->GetPreview()->IsShown());
    EXPECT_EQ(splitter->GetWindow1(), view->GetList());
    view->UpdateSplitter(2, 400);
    EXPECT_TRUE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_VERTICAL);
    EXPECT_EQ(splitter->GetWindow2(), view->GetPreview());
    EXPECT_TRUE(view->GetPreview()->IsShown());

    view->UpdateSplitter(1, 300);
    splitter->SetSize(600, 800);
    ASSERT_EQ(splitter->GetClientSize().GetHeight(), 800);
    view->OnFirstInit();
    EXPECT_EQ(splitter->GetSashPosition(), 240);  // 300 thousandths of 800 pixels
    EXPECT_EQ(view->GetPendingSash(), 0);
    splitter->SetSashPosition(100);
    view->OnFirstInit();  // nothing pending: the sash stays
    EXPECT_EQ(splitter->GetSashPosition(), 100);

    VView* bare = MakeView(7403, VView::TYPE_LIST, 0);
    bare->UpdateSplitter(2, 500);
    EXPECT_EQ(bare->GetPendingSash(), 500);
    EXPECT_EQ(bare->GetSplitMode(), 0);
}

// A preview's sash is kept in thousandths of its splitter: stored from pixels and applied to a
// splitter of the same extent it lands on the pixel it came from, each way rounded to the nearest.
TEST(VViewSashTest, ASashComesBackToThePixelItWasStoredFrom)
{
    struct Case
    {
        int pixels, extent, thousandths;
    };
    const Case cases[] = {
        {300, 839, 358},  // 300 / 839 = 0.35757: 358, and 358 x 839 / 1000 = 300.36: 300
        {357, 792, 451},  // 0.45076: 451, and 451 x 0.792 = 357.19: 357 (cut off, 450 gave 356)
        {356, 792, 449},  // 0.44949: 449, and 449 x 0.792 = 355.61: 356
        {240, 800, 300},  // exact both ways
        {0, 500, 0},     {500, 500, 1000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.pixels << " of " << c.extent);
        EXPECT_EQ(VView::SashThousandths(c.pixels, c.extent), c.thousandths);
        EXPECT_EQ(VView::SashPixels(c.thousandths, c.extent), c.pixels);
    }
    // Every pixel of splitters up to 1000 pixels wide comes back; a splitter of no size gives 0.
    for (int extent : {101, 792, 1000})
        for (int pixels = 0; pixels <= extent; ++pixels)
            ASSERT_EQ(VView::SashPixels(VView::SashThousandths(pixels, extent), extent), pixels)
                << pixels << " of " << extent;
    EXPECT_EQ(VView::SashPixels(450, 0), 0);
    EXPECT_EQ(VView::SashThousandths(300, 0), 0);
}

TEST_F(VViewTest, CloseCallbacksDecideAndDefaultToYes)
{
    VView* view = MakeView(7403, VView::TYPE_DIALOG, 0);
    EXPECT_TRUE(view->CanClose(0));
    EXPECT_TRUE(view->SaveBeforeClose(0));
    EXPECT_TRUE(view->GetSaveOnClose());
    view->SetCanCloseFunc(ViewTestVeto);
    view->SetSaveBeforeCloseFunc(ViewTestVeto);
    EXPECT_TRUE(view->CanClose(0));
    EXPECT_FALSE(view->CanClose(5101));
    EXPECT_FALSE(view->SaveBeforeClose(5101));
    EXPECT_FALSE(view->HasDialogCommandFunc());
}

TEST_F(VViewTest, ListSelectsTheRecordsOfAOneTransactionChange)
{
    int c = m_data.Add(wxT("Cream"), wxT("Ale"), 1.045);
    VView* view = MakeListView();
    view->GetList()->UpdateList();
    view->GetList()->SelectKey(c, /*exclusive=*/true);
    const int table = m_data.table.GetId();

    // Two new beers inserted by one transaction; run, the step holds their deletes.
    QData a(m_data.db, *m_data.beer), b(m_data.db, *m_data.beer);
    a.SetString(BEER_NAME, wxT("Amber"));
    b.SetString(BEER_NAME, wxT("Bock"));
    wxArrayInt added;
    added.Add(a.GetId());
    added.Add(b.GetId());
    std::unique_ptr<QUndoOp> inserted(QUndoOp::NewBulkInsert(&m_data.db, table, added));
    ASSERT_TRUE(inserted->Do());

    // Another step of two transactions leaves the selection as it was.
    QUndoOp twoTransactions;
    twoTransactions.Add(DbTx::NewEditTx(&m_data.db, &twoTransactions, table, c, c));
    twoTransactions.Add(DbTx::NewEditTx(&m_data.db, &twoTransactions, table, c, c));
    view->Update(-1, -1, &twoTransactions);
    EXPECT_EQ(view->GetList()->GetFirstSelectedKey(), c);

    view->Update(-1, -1, inserted.get());
    wxArrayInt selected;
    view->GetList()->GetSelectedItems(selected);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0], a.GetId());
    EXPECT_EQ(selected[1], b.GetId());
    EXPECT_EQ(view->GetListDataType(), BEER_TYPE);
    EXPECT_FALSE(view->IsCloudView());
}

TEST_F(VViewTest, DocumentReachesItsViewsThroughTheInstalledFunctions)
{
    VView::InstallDocumentFuncs();
    QDocument document;
    VView* a = new VView(&document, &m_data.db, 7403, VView::TYPE_DIALOG, 0);
    VView* b = new VView(&document, &m_data.db, 7406, VView::TYPE_DIALOG, 0);
    a->SetDataId(250);
    ViewTestPanel* panelA = new ViewTestPanel(m_frame);
    ViewTestPanel* panelB = new ViewTestPanel(m_frame);
    a->SetDialog(panelA);
    b->SetDialog(panelB);
    document.AddView(a);
    document.AddView(b);
    document.UpdateAllViews(-1, 250, nullptr);
    EXPECT_EQ(panelA->m_refreshes, 1);
    EXPECT_EQ(panelB->m_refreshes, 0);
    EXPECT_EQ(document.FindView(7406, 0), b);
    document.DeleteView(a);
    EXPECT_EQ(document.GetNViews(), 1u);
}

TEST_F(VViewTest, TableReportOpensInTheBrowserOrReportsAFailedWrite)
{
    QVTempDir data;
    wxString previousData = QOpts::GetAppDataDir(false);
    m_data.Add(wxT("Amber"), wxT("Ale"), 1.050);
    VView* view = MakeListView();
    EXPECT_FALSE(MakeView(7501, VView::TYPE_CALENDAR, 0)->PrintTableReport());

    // The reports folder is missing: nothing can be printed, and the person is told so.
    QOpts::SetAppDataDir(data.Path() + wxT("/nothing/"));
    {
        QVMessageRecorder messages;
        EXPECT_FALSE(view->PrintTableReport());
        ASSERT_EQ(messages.Messages().size(), 1u);
    }
    QOpts::SetAppDataDir(data.Path() + wxT("/"));
    wxMkdir(data.File(wxT("Reports")));
    g_viewOptionBrowser = 1;
    EXPECT_TRUE(view->PrintTableReport());
    ASSERT_EQ(g_viewLinks.size(), 1u);
    wxArrayString files;
    wxDir::GetAllFiles(data.File(wxT("Reports")), &files, wxT("rptx_*.html"));
    ASSERT_EQ(files.size(), 1u);  // kept for the browser
    wxString encoded;
    FileNameEncode(wxT("file://") + files[0], encoded);
    EXPECT_EQ(g_viewLinks[0], encoded);
    QOpts::SetAppDataDir(previousData);
}

TEST_F(VViewTest, PrintedCalendarPageAndDialogScale)
{
    VView* view = MakeView(7501, VView::TYPE_CALENDAR, 0);
    VPanel* bar = new VPanel(m_frame, wxID_ANY);
    bar->SetTitleWindow(new wxStaticText(bar, wxID_ANY, wxT("")));
    view->SetTitlebar(bar);
    VPanelCalendar* calendar = new VPanelCalendar(m_frame, view, m_data.db, ViewTestCalItems);
    view->SetCalendar(calendar);

    wxBitmap page(1100, 850);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    VPrintout printout(view);
    printout.SetDC(&dc);
    printout.SetPageSizePixels(1100, 850);
    printout.SetPageSizeMM(279, 216);  // US letter, landscape
    printout.SetPaperRectPixels(wxRect(0, 0, 1100, 850));
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(96, 96);
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(2));
    EXPECT_TRUE(printout.OnPrintPage(1));
    dc.SelectObject(wxNullBitmap);
    wxImage picture = page.ConvertToImage();
    SaveScreenshot(picture, wxT("calendar_printed"));
    EXPECT_TRUE(ImageHas(picture, wxColour(200, 60, 60)));  // the entry's bar
    EXPECT_EQ(printout.GetViewTitle(), view->GetTitle());
    EXPECT_FALSE(view->GetTitle().empty());

    VPrintout listPrintout(MakeView(7403, VView::TYPE_LIST, 0));
    wxMemoryDC other;
    listPrintout.SetDC(&other);
    EXPECT_FALSE(listPrintout.OnPrintPage(1));  // lists print as tables, not as pages

    struct Case
    {
        const char* name;
        double pageScale;
        wxSize panel, dc;
        double expected;
    };
    const Case cases[] = {
        {"small panel: the page scale / 1.2", 2.0, {300, 200}, {1000, 800}, 2.0 / 1.2},
        {"too wide: context width / panel width / 1.2", 2.0, {800, 100}, {1000, 800}, 1.25 / 1.2},
        {"too tall after the width", 2.0, {400, 1000}, {1000, 800}, 0.8 / 1.2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(VPrintout::DialogScale(c.pageScale, c.panel, c.dc), c.expected, 1e-9);
    }
}

// A printed dialog lies whole on the page, inside margins of 25 mm as the HTML printer keeps
// them: a form whose sizer stretches a row wider, or a column taller, than the form's best size
// is scaled by what is drawn. The last column and row drawn are then the far edges of the last
// text box (a line along them), not the box's frame cut off by the page's edge.
TEST_F(VViewTest, PrintedDialogLiesOnThePage)
{
    struct Case
    {
        const char* name;
        int orientation;  // of the form's sizer; its first text box stretches along it
        wxSize form;      // the form's size on screen
        wxSize page;      // pixels, at 100 dots per inch
    };
    const Case cases[] = {
        {"a row stretched wide", wxHORIZONTAL, {1000, 300}, {850, 1100}},
        {"a column stretched tall", wxVERTICAL, {500, 900}, {850, 700}},
        {"at its best size", wxHORIZONTAL, {0, 0}, {850, 1100}},
    };
    wxPageSetupDialogData& setup = VPrintout::GetPageSetupData();
    const wxPoint previousTopLeft = setup.GetMarginTopLeft();
    const wxPoint previousBottomRight = setup.GetMarginBottomRight();
    setup.SetMarginTopLeft(wxPoint(25, 25));
    setup.SetMarginBottomRight(wxPoint(25, 25));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_views.clear();
        m_frame->DestroyChildren();
        VView* view = MakeView(7403, VView::TYPE_DIALOG, 0);
        ViewTestPanel* form = GiveDialog(view);
        wxBoxSizer* sizer = new wxBoxSizer(c.orientation);
        sizer->Add(new wxTextCtrl(form, wxID_ANY, wxT("")), 1, wxEXPAND);
        sizer->Add(new wxTextCtrl(form, wxID_ANY, wxT(""), wxDefaultPosition, wxSize(120, -1)), 0,
                   wxEXPAND);
        form->SetSizer(sizer);
        form->SetSize(c.form.x > 0 ? c.form : form->GetBestSize());
        form->Layout();
        m_frame->Show();

        wxBitmap page(c.page);
        wxMemoryDC dc(page);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        VPrintout printout(view);
        printout.SetDC(&dc);
        printout.SetPageSizePixels(c.page.x, c.page.y);
        printout.SetPageSizeMM(c.page.x * 254 / 1000, c.page.y * 254 / 1000);
        printout.SetPaperRectPixels(wxRect(c.page));
        printout.SetPPIScreen(100, 100);
        printout.SetPPIPrinter(100, 100);
        EXPECT_TRUE(printout.OnPrintPage(1));
        dc.SelectObject(wxNullBitmap);
        const wxImage picture = page.ConvertToImage();
        if (&c == &cases[0])
            SaveScreenshot(picture, wxT("dialog_page_printed"));

        auto dark = [&picture](int x, int y)
        { return picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 600; };
        auto columnDots = [&](int x)
        {
            int dots = 0;
            for (int y = 0; y < c.page.y; ++y)
                dots += dark(x, y);
            return dots;
        };
        auto rowDots = [&](int y)
        {
            int dots = 0;
            for (int x = 0; x < c.page.x; ++x)
                dots += dark(x, y);
            return dots;
        };
        int right = c.page.x - 1;
        while (right > 0 && !columnDots(right))
            --right;
        int bottom = c.page.y - 1;
        while (bottom > 0 && !rowDots(bottom))
            --bottom;
        EXPECT_LT(right, c.page.x - 1);
        EXPECT_LT(bottom, c.page.y - 1);
        EXPECT_GT(columnDots(right), 10) << "the far right is no edge, at " << right;
        EXPECT_GT(rowDots(bottom), 10) << "the far bottom is no edge, at " << bottom;
    }
    setup.SetMarginTopLeft(previousTopLeft);
    setup.SetMarginBottomRight(previousBottomRight);
}

TEST_F(VViewTest, CalendarPrintPreviewIsLandscape)
{
    VView* view = MakeView(7501, VView::TYPE_CALENDAR, 0);
    view->SetMainWindow(m_frame);
    view->SetCalendar(new VPanelCalendar(m_frame, view, m_data.db, ViewTestCalItems));
    VPrintout::GetPrintData().SetOrientation(wxPORTRAIT);
    QVMessageRecorder messages;
    bool reported = view->OnPrint();
    if (reported)
    {
        // No usable printer under this display: the problem is reported, settings unchanged.
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(VPrintout::GetPrintData().GetOrientation(), wxPORTRAIT);
        return;
    }
    EXPECT_EQ(VPrintout::GetPrintData().GetOrientation(), wxLANDSCAPE);
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsKindOf(wxCLASSINFO(wxPreviewFrame)))
            window->Close(true);
    PumpFor(50);
}

// A dialog view's preview window lies on the screen: on a screen without a window manager the
// maximising does nothing, so the frame keeps the place it was given. Both a parent centred on a
// brewer's screen and one against its bottom edge must leave the whole preview visible.
TEST_F(VViewTest, DialogPrintPreviewLiesOnTheScreen)
{
    const wxRect screen(0, 0, 1440, 900);
    const wxRect previousArea = VSetScreenArea(screen);
    struct Case
    {
        const char* name;
        wxRect parent;  // where the main window stands
    };
    const Case cases[] = {
        {"parent centred", wxRect(220, 100, 1000, 700)},
        {"parent low on the screen", wxRect(300, 500, 800, 400)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_frame->SetSize(c.parent);
        m_frame->Show();
        VView* view = MakeView(7403, VView::TYPE_DIALOG, 0);
        view->SetMainWindow(m_frame);
        ViewTestPanel* panel = GiveDialog(view);
        new wxStaticText(panel, wxID_ANY, wxT("Pitch rate"), wxPoint(10, 10));
        QVMessageRecorder messages;
        if (view->OnPrint())
        {
            VSetScreenArea(previousArea);
            ASSERT_EQ(messages.Messages().size(), 1u);
            GTEST_SKIP() << "no print preview under this display";
        }
        EXPECT_EQ(VPrintout::GetPrintData().GetOrientation(), wxPORTRAIT);
        wxWindow* preview = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (window->IsKindOf(wxCLASSINFO(wxPreviewFrame)))
                preview = window;
        ASSERT_NE(preview, nullptr);
        PumpFor(50);
        const wxRect placed = preview->GetRect();
        EXPECT_TRUE(screen.Contains(placed))
            << placed.x << "," << placed.y << " " << placed.width << "x" << placed.height;
        EXPECT_GT(placed.width, 200);  // the page shows, not a sliver of it
        EXPECT_GT(placed.height, 200);
        preview->Close(true);
        PumpFor(50);
    }
    VSetScreenArea(previousArea);
}

TEST_F(VViewTest, ListWithPreviewOnScreen)
{
    m_data.beer->AddNameAlias(wxT("name"), BEER_NAME);
    m_data.Add(wxT("Amber"), wxT("Ale"), 1.050);
    m_data.Add(wxT("Bock"), wxT("Lager"), 1.066);
    QVTempDir reports;
    wxFFile(reports.File(wxT("beer.htm")), wxT("w"))
        .Write(wxT("<html><body style='background:#f6f0dc'><h1>$name</h1><p>A beer card</p>"
                   "</body></html>"));
    QDocument document;
    document.GetReports()->AddReport(wxT("Card"), wxT("Beer"), 1, wxT("beer.htm"),
                                     /*system=*/true, 0);
    VView* view = MakeListView(&document);
    wxArrayString folders;
    folders.Add(reports.Path());
    view->GetPreview()->SetReportFolders(&folders);
    view->UpdateSplitter(2, 450);
    view->OnFirstInit();
    view->GetList()->UpdateList();
    // Until the first selection the preview says that nothing is selected, without a web view.
    VPanelPreview* preview = view->GetPreview();
    EXPECT_TRUE(PumpUntil([&] { return !preview->GetLastPage().empty(); }));
    view->GetList()->SelectItem(0, true);
    QData first(&m_data.db, view->GetList()->GetFirstSelectedKey());
    view->GetPreview()->SetPreview(&first, -1, false);
    // The web view is made once the preview's plain page has been drawn.
    ASSERT_TRUE(PumpUntil([&] { return preview->GetWebView() != nullptr; }));
    wxWebView* web = view->GetPreview()->GetWebView();
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            wxString text;
            web->RunScript(wxT("document.body ? document.body.innerText : ''"), &text);
            return text.Contains(wxT("A beer card"));
        }));
    // The web view paints the page some time after its text is there.
    const wxImage picture = GrabWhenDrawn(m_frame, [](const wxImage& shown)
                                          { return ImageHas(shown, wxColour(0xf6, 0xf0, 0xdc)); });
    SaveScreenshot(picture, wxT("list_with_preview"));
    EXPECT_TRUE(ImageHas(picture, wxColour(0xf6, 0xf0, 0xdc)));  // the report's page is shown
}
