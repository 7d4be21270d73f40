// Test of a view following the name typed into its edit panel: its title and its tab title.
#include "VPanel.h"

#include "QDocument.h"
#include "QSchema.h"
#include "QVTestSupport.h"
#include "VDialogTemplate.h"
#include "VNotebook.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace
{
enum RetitleIds
{
    HOP_TYPE = 9890,
    HOP_NAME = 9891,
    HOP_TEMPLATE = 21502
};
// The 0 ends the list, since the array is handed over without a count.
const int g_hopFields[] = {HOP_NAME, 0};
}  // namespace

TEST(PanelRetitleTest, TypedNameRetitlesTheViewAndItsTab)
{
    VView::InstallDocumentFuncs();
    QDocument document;
    QDb* db = document.GetDb();
    QSchema* hop = new QSchema(*db, HOP_TYPE, wxT("Hop"));
    hop->AddVText(HOP_NAME, wxT("Name"), wxT("Cascade"));
    // Declared before the window so that it outlives the panel laid out from it.
    VDialogTemplate form(HOP_TEMPLATE);
    form.SetFieldIds(g_hopFields);
    hop->AddDialogTemplate(&form);
    QData record(*db, *hop);

    // main window > holder > notebook > edit panel, as a view lays out its page.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("views"));
    VNotebook* tabs = new VNotebook(frame, wxID_ANY);
    wxPanel* main = new wxPanel(tabs);
    // The tab and the title bar both start as "Cascade", so the checks at the end pass only if
    // typing changed them.
    tabs->AddPage(main, wxT("Cascade"));
    wxPanel* holder = new wxPanel(main);
    VNotebook* inner = new VNotebook(holder, wxID_ANY);
    VPanel* panel = new VPanel(inner, wxID_ANY);
    inner->AddPage(panel, wxT("Hop"));
    VPanel* titleBar = new VPanel(main, wxID_ANY);
    titleBar->SetTitleWindow(new wxStaticText(titleBar, wxID_ANY, wxT("Cascade")));

    // The view is tied to its page, tabs and title bar and added to the document before anything
    // is typed, because the text event has to find all of them in place.
    VView* view = new VView(&document, db, 7403, VView::TYPE_DIALOG, 0);
    view->SetMainWindow(main);
    view->SetNotebook(tabs);
    view->SetTitlebar(titleBar);
    document.AddView(view);
    // The 0 after the modal flag names no existing edit copy, so the panel makes its own clone of
    // the record.
    ASSERT_TRUE(panel->InitDialogMode(db, record.GetId(), HOP_TEMPLATE, false, 0, false, false));
    panel->OnInitDialog();

    auto name = dynamic_cast<wxTextCtrl*>(panel->FindWindow(HOP_NAME));
    ASSERT_NE(name, nullptr);
    // ChangeValue would set the same text without an event, and nothing would be retitled.
    name->SetValue(wxT("East Kent Goldings"));  // sends the text event
    EXPECT_EQ(view->GetTitle(), wxT("East Kent Goldings"));
    // The name has 18 characters; the view's title keeps them all, while the tab shows 16 with the
    // dots.
    EXPECT_EQ(tabs->GetPageText(0), wxT("East Kent Gol..."));  // 13 characters and "..."
    // Destroy only queues a top-level window for deletion; the idle pass deletes it while the
    // document and template still exist.
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
