// Tests of the notebook whose pages edit one record: at a page change the page left stores its
// controls and the page entered shows the record, and nothing happens for a side that is no page.
#include "VStandardNotebook.h"

#include "VDialogTestTypes.h"
#include "VPanel.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

namespace
{
class VStandardNotebookTest : public ::testing::Test
{
protected:
    VStandardNotebookTest()
    {
        // Two pages on one record: its fields form and its full layout, both showing the name.
        const int templates[2] = {BREW_FIELDS_TEMPLATE, BREW_TEMPLATE};
        for (int i = 0; i < 2; ++i)
        {
            pages[i] = new VPanel(book, wxID_ANY);
            pages[i]->InitDialogMode(&brews.db, brew, templates[i], false, brew, false, false);
            book->AddPage(pages[i], wxString::Format(wxT("Page %d"), i + 1), i == 0);
            pages[i]->UpdateData(false);
        }
    }
    ~VStandardNotebookTest() override
    {
        // Destroyed now, while the database the pages' controls read still exists (a page's
        // stopwatch timer would otherwise fire on a freed record).
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    wxString NameShown(int page)
    {
        auto* box = dynamic_cast<wxTextCtrl*>(pages[page]->FindWindow(BREW_NAME));
        return box ? box->GetValue() : wxString(wxT("(no box)"));
    }
    void TypeName(int page, const wxString& text)
    {
        auto* box = dynamic_cast<wxTextCtrl*>(pages[page]->FindWindow(BREW_NAME));
        ASSERT_NE(box, nullptr);
        box->ChangeValue(text);  // a text reaches the record only when the page is saved
    }

    BrewTestDb brews;
    int brew = brews.NewBrew();
    QData record{&brews.db, brew};
    wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, wxT("Pages"), wxDefaultPosition, wxSize(500, 400));
    VStandardNotebook* book = new VStandardNotebook(frame, 10593);
    VPanel* pages[2] = {nullptr, nullptr};
};

TEST_F(VStandardNotebookTest, SwitchingPagesCarriesWhatWasTypedToTheNextPage)
{
    ASSERT_EQ(record.GetString(BREW_NAME), wxT("Pale"));  // the type's default
    TypeName(0, wxT("Stout"));
    book->SetSelection(1);  // as a click on the tab: the toolkit's page-changed event
    EXPECT_EQ(record.GetString(BREW_NAME), wxT("Stout"));
    EXPECT_EQ(NameShown(1), wxT("Stout"));
    // And back: the second page's change reaches the first.
    TypeName(1, wxT("Porter"));
    book->SetSelection(0);
    EXPECT_EQ(record.GetString(BREW_NAME), wxT("Porter"));
    EXPECT_EQ(NameShown(0), wxT("Porter"));
}

TEST_F(VStandardNotebookTest, OnlyRealPagesSaveOrShow)
{
    struct Case
    {
        int oldIndex, newIndex;
        const wchar_t* stored;  // the record's name afterwards
        const wchar_t* shown;   // what the second page shows afterwards
    };
    // The first page holds "Stout" typed, the record "Ale", the second page "Mild" typed.
    const Case cases[] = {
        {0, 1, L"Stout", L"Stout"},  // left and entered
        {-1, 1, L"Ale", L"Ale"},     // no page left: the record stays, the page shows it
        {0, -1, L"Stout", L"Mild"},  // no page entered: the second page keeps its text
        {5, 1, L"Ale", L"Ale"},      // an index past the pages is no page
        {0, 7, L"Stout", L"Mild"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.oldIndex << " -> " << c.newIndex);
        record.SetString(BREW_NAME, wxT("Ale"));
        TypeName(0, wxT("Stout"));
        TypeName(1, wxT("Mild"));
        wxBookCtrlEvent event(wxEVT_NOTEBOOK_PAGE_CHANGED, book->GetId(), c.newIndex, c.oldIndex);
        book->OnActivateTab(event);
        EXPECT_EQ(record.GetString(BREW_NAME), c.stored);
        EXPECT_EQ(NameShown(1), c.shown);
    }
}

TEST_F(VStandardNotebookTest, PagesThatAreNoDataPanelsAreLeftAlone)
{
    wxPanel* plain = new wxPanel(book, wxID_ANY);
    book->AddPage(plain, wxT("Plain"), false);
    book->SetSelection(1);
    TypeName(1, wxT("Mild"));
    book->SetSelection(2);  // from the second page to the plain one
    EXPECT_EQ(record.GetString(BREW_NAME), wxT("Mild"));
    book->SetSelection(0);  // from the plain page: nothing to save, the first page shows
    EXPECT_EQ(NameShown(0), wxT("Mild"));
}
}  // namespace
