// The forms of the aging table: the full edit form with its temperature curve and one block of
// days and temperatures per stage (as many stages as the type has, then aging), and the recipe
// editor's chooser of a profile with its new-item button.
#include "Tables/QVAge.h"

#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VGraph.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"

VSizer* QVAge::AgeSizerFunc(wxWindow* parent, QData* profile, int)
{
    VSizerFactory f(parent, *profile);
    VSizer* top = VSizer::NewBoxSizer(0);
    top->Add(f.GetGroup({F_AG_NAME, F_AG_TYPE}, nullptr), 0, false, 1);
    VGraph* graph = new VGraph(parent, S_AGE_GRAPH, wxDefaultPosition, wxSize(375, 250));
    graph->SetTickInc(20, 25);  // until the profile's curve sets its own
    top->Add(graph, 0, true, 2);
    // Each stage: its days beside the start temperature, the end temperature below the start.
    auto stageBlock = [&](const Stage& stage, int titleId)
    {
        f.BeginGrid(2, 2, /*aligned=*/true);
        f.AddFieldsToGrid({stage.days, stage.start, 0, stage.end}, nullptr);
        return f.EndGrid(titleId);
    };
    // Two fermentation stages a row; aging below them.
    const std::vector<Stage> stages = Stages(*profile);
    VSizer* row = VSizer::NewBoxSizer(1);
    for (size_t i = 0; i + 1 < stages.size(); ++i)
    {
        if (i == 2)
        {
            top->Add(row, 0, false, 1);
            row = VSizer::NewBoxSizer(1);
        }
        row->Add(stageBlock(stages[i], i == 0 ? S_AGE_TITLE_PRIMARY : 0), 0, false, 1);
    }
    top->Add(row, 0, false, 1);
    top->Add(stageBlock(stages.back(), 0), 0, false, 1);
    top->Add(f.GetField(F_AG_NOTES, QVTableFrame::FILL_CELL), 1, true, 1);
    return top;
}

void QVAge::RefreshAgeDialog(wxWindow* panel, QData* profile, int changedFieldId)
{
    if (!profile || !panel)
        return;
    // The form shows every end temperature: a profile edited in it has them, and reading it back
    // from a file or the cloud must not set them to the start temperatures.
    profile->SetInt(F_AG_END_TEMPS_SET, 1);
    if (changedFieldId == F_AG_TYPE)
        if (VPanel* form = wxDynamicCast(panel, VPanel))
            form->UpdatePanelSizerDeferred();  // one stage block more or fewer
    FillAgeGraph(*profile, wxDynamicCast(panel->FindWindow(S_AGE_GRAPH), VGraph));
}

VSizer* QVAge::AgeChooserSizerFunc(wxWindow* parent, QData* profile, int)
{
    return QVTableFrame::ProfileChooserRow(parent, *profile, M_CHOOSER_NEW_AGE);
}

void QVAge::RefreshAgeChooser(wxWindow* panel, QData* profile, int changedFieldId)
{
    QVTableFrame::RefreshProfileChooser(panel, profile, changedFieldId);
}

bool QVAge::ChooserCreateAge(int, wxWindow& panel, QData& profile)
{
    return QVTableFrame::ChooserCreate(RT_AGE, panel, profile);
}
