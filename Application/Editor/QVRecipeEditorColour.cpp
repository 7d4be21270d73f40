// The colour chooser of wines, meads, ciders and seltzers: 33 glass swatches in a modal dialog on
// a scratch fermentation-log record, whose reading field holds the chosen code meanwhile. The
// recipe's glass button and the style form's both open it.
#include "Editor/QVRecipeEditor.h"

#include "Editor/QVEditorRules.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"
#include "VPanel.h"
#include "VSizer.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>

namespace
{
// The chooser on a scratch record of `db`; false when cancelled or when `db` cannot make one.
bool ChooseSwatchIn(QDb* db, wxWindow& parent, int& swatch)
{
    QData choice(db, db ? db->New(RT_AGE_DATA) : 0);
    if (!choice.IsValid())
    {
        DLog(wxT("QVRecipeEditor::ChooseWineSwatch: no record for the colour chooser"));
        return false;
    }
    choice.SetInt(F_AD_TYPE, swatch < 0 ? 0 : swatch);
    const bool chosen = choice.DoModalEdit(&parent, M_R_CHOOSE_COLOR,
                                           QGetRes()->GetString(S_ED_CHOOSE_COLOR), nullptr, false);
    if (chosen)
        swatch = choice.GetInt(F_AD_TYPE);
    choice.Free();
    return chosen;
}

// A swatch's button: its large wine glass, or its number when no picture is loaded.
wxWindow* SwatchButton(wxWindow* panel, int code)
{
    const int id = QVEditorRules::SwatchButtonId(code);
    if (wxBitmap* picture = QVTableFrame::GetLinks().getWineGlass(code, true))
        return new wxBitmapButton(panel, id, *picture);
    return new wxButton(panel, id, wxString::Format(wxT("%d"), code / 100), wxDefaultPosition,
                        wxDefaultSize, wxBU_EXACTFIT);
}
}  // namespace

bool QVRecipeEditor::ChooseColorIcon(int, wxWindow& page, QData& recipe)
{
    int swatch = recipe.GetInt(F_R_GLASS_SWATCH);
    if (ChooseSwatchIn(recipe.GetDb(), page, swatch))
    {
        recipe.SetInt(F_R_GLASS_SWATCH, swatch);
        RefreshGlassBitmap(&page, &recipe, F_R_EST_COLOR);
    }
    return true;
}

bool QVRecipeEditor::ChooseWineSwatch(wxWindow& parent, int& swatch)
{
    // The form asking is a panel on a record of the document's database, which holds the
    // fermentation-log type the chooser borrows.
    auto* panel = dynamic_cast<VPanel*>(&parent);
    return ChooseSwatchIn(panel ? panel->GetEditData().GetDb() : nullptr, parent, swatch);
}

VSizer* QVRecipeEditor::ChooseColorSizer(wxWindow* panel, QData*, int)
{
    VSizer* grid = VSizer::NewFlexGridSizer(QVEditorRules::SWATCH_COLUMNS);
    for (int i = 0; i < QVEditorRules::SWATCH_COUNT; ++i)
        grid->Add(SwatchButton(panel, QVEditorRules::SwatchCodeAt(i)), 0, false, 1);
    return grid;
}

void QVRecipeEditor::RefreshColorChoice(wxWindow* panel, QData* choice, int)
{
    if (!panel || !choice)
        return;
    const int id = QVEditorRules::SwatchButtonId(choice->GetInt(F_AD_TYPE));
    if (auto* vpanel = dynamic_cast<VPanel*>(panel))
        vpanel->SetNextFocus(id);  // the panel's own first focus comes after a refresh
    if (wxWindow* button = panel->FindWindow(id))
        button->SetFocus();
}

bool QVRecipeEditor::ChooseColorHandler(int id, wxWindow& panel, QData& choice)
{
    choice.SetInt(F_AD_TYPE, QVEditorRules::SwatchCodeOfButton(id));
    RefreshColorChoice(&panel, &choice, 0);
    return true;
}
