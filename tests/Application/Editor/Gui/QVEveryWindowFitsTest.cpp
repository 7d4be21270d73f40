// Every window of the program laid out for a screen of 1366 x 768 pixels, the common laptop's:
// each tab of the recipe editor in the main window at its first size on that screen, for each
// kind of recipe, and every dialog template of every record type as a modal edit lays it out.
// Nothing may be cut off: a control lies within what its parent shows or scrolls to and keeps its
// least size, and a text fits its room. No toolkit warning may be logged while they open (a
// critical one fails any GUI test through the test main). No tab nor dialog scrolls sideways: it
// reflows to the window's width and scrolls down only; no tab's tool bar is flattened. Pictures
// of the editor's tabs, the scaling dialog and the water match dialog are saved for a person to
// look at.
#include "ControlTestSupport.h"
#include "Editor/QVEditorRules.h"
#include "EditorGuiWorld.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VScreen.h"
#include "VToolbar.h"
#include "VGlobals.h"
#include "VView.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace
{
const wxRect SCREEN(0, 0, 1366, 768);

const int EDITOR_TABS[] = {S_R_FORM_DESIGN, S_R_FORM_YEAST,        S_R_FORM_WATER,
                           S_R_FORM_MASH,   S_R_FORM_TIMERS,       S_R_FORM_SESSION,
                           S_R_FORM_NOTES,  S_R_FORM_WATER_DETAILS};

// The screen of the test while it lives, and the character cell the program measures at its
// start (in the font of its windows) instead of the test programs' fixed one.
class ScreenOfTheTest
{
public:
    ScreenOfTheTest() : m_previous(VSetScreenArea(SCREEN)), m_cell(G_CharSize), m_scale(G_Scale)
    {
        wxFrame measure(nullptr, wxID_ANY, wxT("measure"));
        QInitGraphics(&measure);
    }
    ~ScreenOfTheTest()
    {
        VSetScreenArea(m_previous);
        G_CharSize = m_cell;
        G_Scale = m_scale;
    }

private:
    wxRect m_previous;
    wxSize m_cell;
    double m_scale;
};

// The shell's main window, made on first use.
wxWindow& MainFrame(EditorGuiWorld& world)
{
    world.Shell().Frame();
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<wxFrame*>(window) && window->IsShown())
            return *window;
    ADD_FAILURE() << "no main window";
    return *wxTopLevelWindows.GetFirst()->GetData();
}

// The windows from `inner` up to its top window whose content is wider than what they show, so
// that they scroll sideways; one line each, empty when none.
wxString SidewaysOverflow(wxWindow* inner)
{
    wxString text;
    for (wxWindow* window = inner; window && !window->IsTopLevel(); window = window->GetParent())
    {
        auto* scrolled = dynamic_cast<wxScrollHelper*>(window);
        const int shown = window->GetClientSize().x;
        const int content = window->GetVirtualSize().x;
        if (scrolled && content > shown + 2)  // 2: the rounding of a layout
            text += wxString::Format(wxT("%s %d needs %d px, shows %d\n"),
                                     window->GetClassInfo()->GetClassName(), window->GetId(),
                                     content, shown);
    }
    return text;
}

// The tool bars among the children of `page` lower than their tools' pictures, one line each;
// empty when none. A tool bar may narrow to an overflow button, never flatten.
wxString SquashedToolBars(wxWindow* page)
{
    wxString text;
    for (wxWindow* child : page->GetChildren())
        if (auto* bar = dynamic_cast<VToolbar*>(child))
            if (bar->IsShown() && bar->GetSize().y < bar->GetToolBitmapSize().y)
                text +=
                    wxString::Format(wxT("tool bar %d is %d px high, its tools %d\n"), bar->GetId(),
                                     bar->GetSize().y, bar->GetToolBitmapSize().y);
    return text;
}

class QVEveryWindowFitsTest : public ::testing::Test
{
protected:
    ScreenOfTheTest screen;  // before the world: the main frame takes its size from it
    EditorGuiWorld world;
    const int warningsBefore = QVToolkitWarnings();

    ~QVEveryWindowFitsTest() override
    {
        EXPECT_EQ(QVToolkitWarnings(), warningsBefore) << "toolkit warnings (see the log)";
    }
};

TEST_F(QVEveryWindowFitsTest, EveryEditorTabFitsTheMainWindow)
{
    wxWindow& frame = MainFrame(world);
    // A main window never sized before takes 90 % of the screen each way: 1229 x 691.
    EXPECT_EQ(frame.GetSize(), wxSize(1229, 691));
    printf("The program's character cell here: %d x %d\n", G_CharSize.x, G_CharSize.y);
    for (int type : {QVEditorRules::ALL_GRAIN, QVEditorRules::EXTRACT, QVEditorRules::PARTIAL_MASH,
                     QVEditorRules::CIDER, QVEditorRules::MEAD, QVEditorRules::WINE})
    {
        VView* view = world.Open(world.AddRecipe(wxT("Fit Ale"), type));
        ASSERT_NE(view, nullptr);
        for (int tab : EDITOR_TABS)
        {
            SCOPED_TRACE(wxString::Format(wxT("type %d tab %d"), type, tab));
            if (!world.ShowTab(view, tab))
                continue;  // the Mash tab of a recipe that is not mashed
            PumpFor(100);
            EXPECT_EQ(LayoutFaultsText(LayoutFaults(&frame, SCREEN)).utf8_string(), "");
            EXPECT_EQ(SidewaysOverflow(world.Page(view, tab)).utf8_string(), "");
            EXPECT_EQ(SquashedToolBars(world.Page(view, tab)).utf8_string(), "");
            if (type == QVEditorRules::ALL_GRAIN)
                SaveScreenshot(GrabFrame(&frame), wxString::Format(wxT("fit-editor-tab-%d"), tab));
        }
    }
}

// The templates laid out in the recipe editor itself, which the test above lays out there.
bool IsEditorLayout(int typeId, int templateId)
{
    return typeId == RT_RECIPE &&
           (templateId == RT_RECIPE || std::find(std::begin(EDITOR_TABS), std::end(EDITOR_TABS),
                                                 templateId) != std::end(EDITOR_TABS));
}

// Pictures of the dialogs a person is to look at, by template.
const std::map<int, const wchar_t*> PICTURES = {{M_SCALE_RECIPE, L"fit-scale-dialog"},
                                                {M_R_WATER_MATCH, L"fit-water-match-dialog"}};

TEST_F(QVEveryWindowFitsTest, EveryFormFitsTheScreenAsAModalEdit)
{
    wxWindow& frame = MainFrame(world);
    const int recipeId = world.AddRecipe(wxT("Fit Ale"), QVEditorRules::ALL_GRAIN);
    int forms = 0;
    for (QDb* db : {world.Document().GetDb(), static_cast<QDb*>(QGetOpt())})
        for (int typeId : db->GetSchemaIds())
            for (int templateId : db->GetSchema(typeId)->GetDlgTemplateIds())
            {
                if (IsEditorLayout(typeId, templateId))
                    continue;
                SCOPED_TRACE(wxString::Format(wxT("type %d template %d"), typeId, templateId));
                QData record(db,
                             typeId == RT_RECIPE ? QData(db, recipeId).Clone(db) : db->New(typeId));
                auto faults = std::make_shared<wxString>(wxT("no dialog was shown"));
                wxTheApp->CallAfter(
                    [faults, templateId]
                    {
                        PumpFor(50);
                        wxDialog* dialog = TopDialog();
                        if (!dialog)
                            return;
                        *faults = LayoutFaultsText(LayoutFaults(dialog, SCREEN));
                        for (wxWindow* child : dialog->GetChildren())
                            *faults += SidewaysOverflow(child);
                        auto picture = PICTURES.find(templateId);
                        if (picture != PICTURES.end())
                            SaveScreenshot(GrabFrame(dialog), picture->second);
                        ClickButton(dialog, VID_CANCEL);
                    });
                {
                    QVAllowModal allow;
                    record.DoModalEdit(&frame, templateId, wxT("Form"), nullptr,
                                       /*closeOnly=*/false);
                }
                EXPECT_EQ(faults->utf8_string(), "");
                record.Free();
                ++forms;
            }
    EXPECT_GT(forms, 100);  // every record type's forms were laid out, not a few
}
}  // namespace
