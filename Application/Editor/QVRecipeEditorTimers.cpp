// The recipe editor's Timers tab: one brew stopwatch with its countdown and buttons above an inner
// notebook of the mash, boil and whirlpool steps. The stopwatch sounds the alarms of the phase
// whose page is shown; changing the page starts that phase's clock from zero.
#include "Editor/QVRecipeEditor.h"

#include "QData.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "VGlobals.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "VStopWatch.h"

#include <wx/clntdata.h>
#include <wx/html/htmlwin.h>

#include <vector>

namespace
{
constexpr int READ_ONLY = 0x800;  // the countdown is a text the stopwatch writes, not an entry
constexpr int STEPS_WIDTH = 200, STEPS_HEIGHT = 100;

// The inner pages in their order (the stopwatch's timer page): the window showing the phase's
// steps and the id whose short menu name is its tab.
struct TimerPage
{
    int htmlField;
    int tabNameId;
};
const TimerPage TimerPages[] = {{F_R_MASH_STEPS_HTML, M_TIMER_PAGE_MASH},
                                {F_R_BOIL_STEPS_HTML, M_TIMER_PAGE_BOIL},
                                {F_R_WHIRLPOOL_STEPS_HTML, M_TIMER_PAGE_WHIRLPOOL}};
constexpr int PAGE_COUNT = int(sizeof(TimerPages) / sizeof(TimerPages[0]));

VStopWatch* StopWatchIn(wxWindow& page)
{
    return dynamic_cast<VStopWatch*>(page.FindWindow(F_R_STOPWATCH));
}

VNotebook* StepPagesIn(wxWindow& page)
{
    return dynamic_cast<VNotebook*>(page.FindWindow(S_TIMER_PAGES));
}

VNotebook* StepPages(wxWindow* page)
{
    // Fixed tabs: a page's place is its phase.
    VNotebook* pages =
        new VNotebook(page, S_TIMER_PAGES, wxDefaultPosition, wxDefaultSize, wxAUI_NB_TOP);
    pages->SetTabChangedFunc(&QVRecipeEditor::OnActivateTimerTab);
    for (int i = 0; i < PAGE_COUNT; ++i)
    {
        auto* html = new wxHtmlWindow(pages, TimerPages[i].htmlField, wxDefaultPosition,
                                      wxSize(STEPS_WIDTH, STEPS_HEIGHT), wxHW_SCROLLBAR_AUTO,
                                      wxT("htmlWindow"));
        wxString caption;
        QGetResShortMenuName(TimerPages[i].tabNameId, caption);
        pages->AddPage(html, caption, /*select=*/i == 0);
    }
    return pages;
}

// Shows the steps of a phase. A running stopwatch refreshes the tab every second to mark the step
// reached: the page is put again only when its text changed, so the list keeps its scroll place.
void ShowSteps(wxWindow& pages, QData& recipe, int htmlField)
{
    auto* html = dynamic_cast<wxHtmlWindow*>(pages.FindWindow(htmlField));
    wxString text;
    if (!html || !recipe.GetField(htmlField, text, 0))
        return;
    const auto* shown = dynamic_cast<wxStringClientData*>(html->GetClientObject());
    if (shown && shown->GetData() == text)
        return;
    html->SetClientObject(new wxStringClientData(text));
    html->SetPage(text);
}
}  // namespace

void QVRecipeEditor::RecalcStopWatchPanel(wxWindow* parent)
{
    if (VPanel* panel = dynamic_cast<VPanel*>(parent))
        panel->RefreshCalc(0);
}

VSizer* QVRecipeEditor::TimerSizerFunc(wxWindow* page, QData* recipe, int)
{
    VSizerFactory f(page, *recipe);
    VSizer* column = VSizer::NewBoxSizer(0);
    VSizer* clock = VSizer::NewBoxSizer(1);
    const std::vector<int> clockFlags = {READ_ONLY, 0};
    clock->Add(f.GetHorzGroup({F_R_COUNTDOWN, F_R_STOPWATCH}, &clockFlags), 0, false, 1);
    clock->Add(f.GetButtonGroup({M_R_MASH_TIMER_START, M_R_MASH_TIMER_PAUSE, M_R_MASH_TIMER_RESET,
                                 M_R_MASH_TIMER_SET},
                                VButtonLine::Row, 0, VButtonLook::Icon),
               0, false, 1);
    column->Add(clock, 0, false, 1);
    column->Add(StepPages(page), 1, true, 1);
    return column;
}

void QVRecipeEditor::RefreshTimerDialog(wxWindow* page, QData* recipe, int)
{
    if (!page || !recipe)
        return;
    VStopWatch* watch = StopWatchIn(*page);
    auto* countdown = dynamic_cast<wxStaticText*>(page->FindWindow(F_R_COUNTDOWN));
    if (watch && countdown)
        watch->SetCountdownWin(countdown);
    VNotebook* pages = StepPagesIn(*page);
    if (!pages)
        return;
    const int shown = pages->GetSelection();
    wxArrayInt times;
    QVRecipe::GetTimerTimes(*recipe, times, shown);
    if (watch)
        watch->SetTimes(times);
    if (shown >= 0 && shown < PAGE_COUNT)
        ShowSteps(*pages, *recipe, TimerPages[shown].htmlField);
}

void QVRecipeEditor::OnActivateTimerTab(VNotebook* pages, wxWindow*, int index, bool activated)
{
    VPanel* page = pages ? dynamic_cast<VPanel*>(pages->GetParent()) : nullptr;
    VStopWatch* watch = page ? StopWatchIn(*page) : nullptr;
    if (!watch)
        return;
    if (!activated)
    {
        watch->Set(0);  // zero and paused: the next phase starts from its own beginning
        return;
    }
    if (!watch->IsRunning())
        watch->SetTimerType(index);
    watch->SetTimerPage(index);
    page->RefreshCalc(0);  // the shown phase's alarms and steps
}
