// The tool bar's overflow button, pressed through the display as a person presses it: its menu
// lists the tools that the bar has no room for, and a bar with room for every tool drops no menu
// at all (the toolkit's art dropped an empty sliver of one).
#include "VToolbar.h"

#include "ControlTestSupport.h"

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
const wxString TOOL_LABELS[] = {wxT("Check"),   wxT("Scale"),  wxT("Convert"),
                                wxT("Gravity"), wxT("Colour"), wxT("Bitterness")};

struct OverflowCase
{
    const char* name;
    int percent;  // of the width the bar needs for every tool and its button
};

TEST(VToolbarTest, TheOverflowButtonListsTheToolsThatDoNotFitAndNothingElse)
{
    const OverflowCase cases[] = {{"room for every tool", 100}, {"room for half the tools", 50}};
    for (const OverflowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("Tools"));
        auto* bar = new VToolbar(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_TB_HORIZONTAL | wxAUI_TB_TEXT | wxAUI_TB_HORZ_TEXT);
        int id = 100;
        for (const wxString& label : TOOL_LABELS)
            bar->AddTool(++id, label, wxBitmap(16, 16), label, wxITEM_NORMAL);
        // The width of every tool and the button, before the bar may narrow below it.
        bar->SetOverflowVisible(true);
        bar->Realize();
        const wxSize best = bar->GetBestSize();
        bar->NarrowWithOverflow(/*minWidth=*/1);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(bar, 1);
        frame->SetSizer(sizer);
        frame->SetClientSize(best.x * c.percent / 100, best.y);
        frame->Show();
        ASSERT_TRUE(PumpUntil([&] { return bar->IsShownOnScreen() && PlacedByTheToolkit(bar); }));
        ASSERT_TRUE(FocusForTyping(bar));
        // What the bar itself says it has no room for.
        std::vector<wxString> hidden;
        for (size_t i = 0; i < bar->GetToolCount(); ++i)
            if (!bar->GetToolFitsByIndex(int(i)))
                hidden.push_back(bar->FindToolByIndex(int(i))->GetLabel());
        EXPECT_EQ(hidden.empty(), c.percent == 100) << hidden.size() << " tools hidden";

        ToolkitMenuWatch menus;
        bool released = false;
        bar->Bind(wxEVT_LEFT_UP,
                  [&released](wxMouseEvent& event)
                  {
                      event.Skip();
                      released = true;
                  });
        ASSERT_TRUE(ClickOverflowButton(bar));
        // The press drops the menu, if any, before the bar reads the release.
        EXPECT_TRUE(RunLoopUntil([&] { return !menus.Opened().empty() || released; }));
        EXPECT_TRUE(RunLoopUntil([&] { return !menus.MenuUp() && DisplayEventsTaken(); }));
        if (hidden.empty())
        {
            EXPECT_TRUE(menus.Opened().empty())
                << "a menu of " << menus.Opened()[0].size() << " items dropped";
        }
        else
        {
            ASSERT_EQ(menus.Opened().size(), 1u);
            EXPECT_EQ(menus.Opened()[0], hidden);
        }
        frame->Destroy();
    }
}
}  // namespace
