// The forms of the fermentables table: the full edit form (laid out by the type), the short form
// of a recipe's fermentable with its details button, the recipe editor's chooser, the chooser of
// a conversion's base grain and the inventory form, with their refresh functions.
#include "Tables/QVGrain.h"

#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"

namespace
{
// The style that makes a field's control fill its cell (multi-line notes).
const int GRAIN_FILL_CELL = 0x800000;
}  // namespace

// The layout is built for the type the record has at this moment, so a change of type needs a new
// one; RefreshGrainDialog asks for it. The record is read at once and must not be null.
VSizer* QVGrain::GrainSizerFunc(wxWindow* parent, QData* grain, int)
{
    VSizerFactory f(parent, *grain);
    const int type = grain->GetInt(F_G_TYPE);
    VSizer* box = VSizer::NewBoxSizer(0);
    // 1. Name and where it comes from.
    box->Add(f.GetGroup({F_G_NAME, F_G_ORIGIN, F_G_SUPPLIER, F_G_TYPE}, nullptr), 0, false, 1);
    // 2. Amount and price; use and colour.
    std::vector<int> amount;
    // Amount and boil time belong to an addition. In the brewer's table the record describes the
    // fermentable itself, and both are left out.
    if (grain->GetInt(F_G_IN_RECIPE))
    {
        amount.push_back(F_G_AMOUNT);
        if (!IsJuiceOrSweet(type))
            amount.push_back(F_G_BOIL_TIME);
    }
    // Depends on the name as well as the type, yet a new name doesn't start a new layout: the
    // field appears the next time the form is laid out.
    if (IsAcidMalt(*grain))
        amount.push_back(F_G_ACID);
    amount.insert(amount.end(), {F_G_PRICE, F_G_MAX_IN_BATCH});
    std::vector<int> use = {F_G_USE, F_G_COLOR};
    if (type == GRAIN)
        use.push_back(F_G_RECOMMEND_MASH);
    use.push_back(F_G_NOT_FERMENTABLE);
    VSizer* row = VSizer::NewBoxSizer(1);
    row->Add(f.GetLabeledGroup(S_GRAIN_TITLE_AMOUNT, amount, nullptr, false), 0, false, 1);
    row->Add(f.GetLabeledGroup(S_GRAIN_TITLE_DETAILS, use, nullptr, false), 0, false, 1);
    box->Add(row, 0, false, 1);
    // 3. Extract; the malt analysis of a grain or the bitterness of an extract.
    std::vector<int> extract;
    // Both sets are readings of the one stored yield, so a type gets the pair that suits it and
    // never both.
    if (IsJuiceOrSweet(type))
        extract = {F_G_SUGAR_CONTENT, F_G_SUGAR_GRAVITY};
    else
    {
        extract = {F_G_POTENTIAL, F_G_YIELD};
        if (type == GRAIN)
            extract.push_back(F_G_COARSE_FINE);
    }
    std::vector<int> analysis;
    if (type == GRAIN)
        analysis = {F_G_MOISTURE, F_G_DIASTATIC_POWER, F_G_PROTEIN};
    else if (type == EXTRACT)
        analysis = {F_G_IBU_GAL_LB};
    row = VSizer::NewBoxSizer(1);
    row->Add(f.GetLabeledGroup(S_GRAIN_TITLE_EXTRACT, extract, nullptr, false), 0, false, 1);
    // Sugars, adjuncts, dry extracts and the juice group have no analysis, and an empty titled
    // frame would be left without this test.
    if (!analysis.empty())
        row->Add(f.GetLabeledGroup(S_GRAIN_TITLE_DETAILS, analysis, nullptr, false), 0, false, 1);
    box->Add(row, 0, false, 1);
    // 4. The notes fill the rest; a grain's extract substitute below them.
    box->Add(f.GetField(F_G_NOTES, GRAIN_FILL_CELL), 1, true, 1);
    if (type == GRAIN)
        box->Add(f.GetField(F_G_EXTRACT_SUBSTITUTE, 0), 0, false, 1);
    return box;
}

// Has neither the type nor the notes: those are reached through the details button. The name is a
// title and not a field to edit.
VSizer* QVGrain::GrainEditSizerFunc(wxWindow* parent, QData* grain, int)
{
    VSizerFactory f(parent, *grain);
    const int type = grain->GetInt(F_G_TYPE);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetTitleBar(F_G_NAME, 0), 0, true, 1);
    std::vector<int> kind = {F_G_COLOR};
    if (IsJuiceOrSweet(type))
        kind.insert(kind.end(), {F_G_SUGAR_CONTENT, F_G_SUGAR_GRAVITY});
    else
        kind.push_back(F_G_POTENTIAL);
    if (IsAcidMalt(*grain))
        kind.push_back(F_G_ACID);
    kind.push_back(F_G_PRICE);
    VSizer* row = VSizer::NewBoxSizer(1);
    // The boil time is laid out for all types here, and RefreshGrainDialog disables it where it
    // has no meaning, so the form keeps its shape.
    row->Add(f.GetGroup({F_G_AMOUNT, F_G_USE, F_G_BOIL_TIME, F_G_NOT_FERMENTABLE}, nullptr), 0,
             false, 1);
    row->Add(f.GetGroup(kind, nullptr), 0, false, 1);
    box->Add(row, 0, false, 1);
    box->Add(f.GetButtonGroup({M_GRAIN_DETAILS}, VButtonLine::Row, 0, VButtonLook::Icon), 0, false,
             1);
    return box;
}

VSizer* QVGrain::GrainChooserSizerFunc(wxWindow* parent, QData* grain, int)
{
    VSizerFactory f(parent, *grain);
    VSizer* box = VSizer::NewBoxSizer(1);
    box->Add(f.GetGroup({F_G_AMOUNT, F_G_USE, F_G_BOIL_TIME}, nullptr), 0, false, 1);
    // The buttons act on the open recipe, so without one the chooser shows just the fields. The
    // stretching spacers push the buttons to the far end of the row.
    if (QVTableFrame::IsRecipeEdited())
    {
        box->AsSizer()->AddStretchSpacer(1);
        box->AsSizer()->AddStretchSpacer(1);
        box->Add(f.GetButtonGroup({M_ADD_GRAIN_TO_RECIPE, M_CHOOSER_NEW_GRAIN}, VButtonLine::Column,
                                  0, VButtonLook::Icon),
                 0, false, 1);
    }
    return box;
}

VSizer* QVGrain::BaseGrainSizerFunc(wxWindow*, QData*, int)
{
    return VSizer::NewBoxSizer(0);  // the chooser shows only its list
}

// The amount asked for is F_G_AMOUNT, the quantity being added, and not the stock in
// F_G_INVENTORY.
VSizer* QVGrain::InventoryAddGrainSizer(wxWindow* parent, QData* grain, int)
{
    VSizerFactory f(parent, *grain);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetGroup({F_G_AMOUNT, F_G_PRICE}, nullptr), 0, false, 1);
    return box;
}

void QVGrain::RefreshGrainDialog(wxWindow* panel, QData* grain, int changedFieldId)
{
    if (!grain || !panel)
        return;
    // Once a form has shown the use, it counts as decided, even if the brewer changed nothing, and
    // GrainImportHook leaves it alone from then on.
    if (!grain->GetInt(F_G_USE_SET))
        grain->SetInt(F_G_USE_SET, 1);
    const int type = grain->GetInt(F_G_TYPE);
    if (changedFieldId == F_G_TYPE)
    {
        // The layout follows the type; a use still at its default follows it too.
        if (VPanel* form = wxDynamicCast(panel, VPanel))
            form->UpdatePanelSizerDeferred();
        // Mashing makes no sense for these types, so it is replaced: a sugar goes to the boil, a
        // honey to the primary. Any other use is taken as the brewer's choice. Going back to a
        // grain doesn't bring the mash back.
        if (grain->GetInt(F_G_USE) == USE_MASH && (IsLateSugar(type) || IsJuiceOrSweet(type)))
        {
            grain->SetInt(F_G_USE, IsLateSugar(type) ? USE_BOIL : USE_PRIMARY);
            // The record was changed behind the form's back; without this the control would still
            // show the old use.
            grain->PutDlgField(panel, F_G_USE);
        }
    }
    // From here on the code runs for each change of a field and not just for the type, so the
    // state is right on the first call too.
    for (int id :
         {F_G_COARSE_FINE, F_G_MOISTURE, F_G_PROTEIN, F_G_DIASTATIC_POWER, F_G_RECOMMEND_MASH})
        grain->EnableDlgField(panel, id, type == GRAIN);
    // Depends on two fields: a substitute is asked for only where the grain has to be mashed, so
    // ticking that box must also lead here.
    grain->EnableDlgField(panel, F_G_EXTRACT_SUBSTITUTE,
                          type == GRAIN && grain->GetInt(F_G_RECOMMEND_MASH));
    for (int id : {F_G_SUGAR_CONTENT, F_G_SUGAR_GRAVITY})
        grain->EnableDlgField(panel, id, IsJuiceOrSweet(type));
    for (int id : {F_G_POTENTIAL, F_G_YIELD})
        grain->EnableDlgField(panel, id, !IsJuiceOrSweet(type));
    grain->EnableDlgField(panel, F_G_IBU_GAL_LB, type == EXTRACT);
    grain->EnableDlgField(panel, F_G_BOIL_TIME, IsLateSugar(type));
}

void QVGrain::RefreshGrainChooser(wxWindow* panel, QData* grain, int changedFieldId)
{
    if (!grain || !panel)
        return;
    if (changedFieldId == VID_CHOOSER_LIST)
    {
        // Gives no panel when nothing was taken from the list; the record and the controls then
        // stay as they are.
        if (VPanel* chooser = QVTableFrame::TakeChosen(panel, *grain, {F_G_AMOUNT}))
        {
            // Steeping in an extract recipe, mashing in a mashed one.
            const int recipeType = QVTableFrame::GetChooserRecipeType();
            // The use stored with the fermentable may not fit the open recipe. A malt kept as
            // mashed becomes steeped in an extract recipe (type 0), and a steeped one is mashed in
            // types 1 and 2. Other uses and recipe types are left alone.
            const int use = grain->GetInt(F_G_USE);
            if (recipeType == 0 && use == USE_MASH)
                grain->SetInt(F_G_USE, USE_STEEP);
            else if ((recipeType == 1 || recipeType == 2) && use == USE_STEEP)
                grain->SetInt(F_G_USE, USE_MASH);
            // Must follow the change of use, so that the controls show the corrected value.
            chooser->UpdateData(/*save=*/false);
        }
    }
    // Done on every call, since the unit of the amount depends on the chosen fermentable's type.
    grain->UpdateFieldUnits(*panel, F_G_AMOUNT);  // a juice shows a volume
    grain->EnableDlgField(panel, F_G_BOIL_TIME, IsLateSugar(grain->GetInt(F_G_TYPE)));
}

// The list is the one thing this chooser shows, so other changes are ignored, and no field is
// named to TakeChosen because there is no amount.
void QVGrain::RefreshBaseGrainChooser(wxWindow* panel, QData* grain, int changedFieldId)
{
    if (!grain || changedFieldId != VID_CHOOSER_LIST)
        return;
    if (VPanel* chooser = QVTableFrame::TakeChosen(panel, *grain, {}))
        chooser->UpdateData(/*save=*/false);
}

// Like the recipe chooser but without the correction of the use, which has no part in adding
// stock.
void QVGrain::RefreshInventoryGrain(wxWindow* panel, QData* grain, int changedFieldId)
{
    if (!grain || changedFieldId != VID_CHOOSER_LIST)
        return;
    if (VPanel* chooser = QVTableFrame::TakeChosen(panel, *grain, {F_G_AMOUNT}))
        chooser->UpdateData(/*save=*/false);
}

bool QVGrain::EditGrainDetails(int command, wxWindow& panel, QData& grain)
{
    return QVTableFrame::EditDetails(command, panel, grain);
}
