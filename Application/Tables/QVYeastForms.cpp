// The forms of the yeast table: the full and short forms (their fields follow the counting of the
// amount, and a change of form or counting rewrites the amount and fills in the form's defaults),
// the recipe editor's chooser, the inventory form, and the finishing of a confirmed form that
// keeps packages and cells per package consistent.
#include "Tables/QVYeast.h"

#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VDialogTemplate.h"
#include "VLocale.h"
#include "VSizerFactory.h"
#include "VUnits.h"

namespace
{
// Keeps a yeast's amount, package size and cell fields in step while it is edited in one of four
// dialogs. DeclareForms joins each template to this field list, a sizer function and a refresh
// function. An edit reaches the refresh function, which rewrites the record through
// ApplyFormDefaults, SwitchPackages or a chosen yeast and then updates the panel. The flag
// F_Y_PACKAGES steers nearly every step, since it decides whether F_Y_AMOUNT is a count or a
// quantity in ounces or fluid ounces. The list ends with 0, so new ids go before it.
const int YeastFieldIds[] = {F_Y_NAME,
                             F_Y_LAB,
                             F_Y_PRODUCT_ID,
                             F_Y_TYPE,
                             F_Y_FORM,
                             F_Y_FLOCCULATION,
                             F_Y_VOLUME,
                             F_Y_INVENTORY,
                             F_Y_PRICE,
                             F_Y_MIN_ATTEN,
                             F_Y_MAX_ATTEN,
                             F_Y_MIN_TEMP,
                             F_Y_MAX_TEMP,
                             F_Y_FLAG,
                             F_Y_PKG_COUNT,
                             F_Y_AMOUNT,
                             F_Y_SECONDARY,
                             F_Y_TIMES_CULTURED,
                             F_Y_MAX_REUSE,
                             F_Y_CULTURE_DATE,
                             F_Y_PROD_DATE,
                             F_Y_CELLS_PER_PKG,
                             F_Y_VIABLE_CELLS,
                             F_Y_VIABILITY,
                             F_Y_USE_DATE,
                             F_Y_BEST_FOR,
                             F_Y_NOTES,
                             F_Y_IN_RECIPE,
                             F_Y_AGE_RATE,
                             F_ING_PRICE,
                             F_COST,
                             F_CUR_INVENTORY,
                             F_PHASE,
                             F_ING_ORDER,
                             F_TIP_TEXT,
                             F_Y_INV_AMT,
                             F_Y_TOLERANCE,
                             F_Y_STATUS,
                             F_Y_PACKAGES,
                             F_Y_CELLS_PER_ML,
                             F_Y_DRY_RATE,
                             F_Y_TOTAL_CELLS,
                             F_Y_AGE,
                             F_Y_PKG_SIZE,
                             0};

VDialogTemplate YeastTemplate(RT_YEAST);
VDialogTemplate YeastEditTemplate(S_YEAST_EDIT_FORM);
VDialogTemplate YeastChooserTemplate(M_RECIPE_ADD_YEAST);
VDialogTemplate AddYeastInventoryTemplate(M_INV_ADD_YEAST);

const int YEAST_FILL_CELL = 0x800000;
// What a package is taken to hold when packages are switched off.
const double DRY_GRAMS_PER_PACKAGE = 11;
// Used for every form that is not dry, slants and cultures included. ApplyFormDefaults has its own
// figures for liquid yeast and cultures, so a change here does not reach those.
const double LIQUID_ML_PER_PACKAGE = 100;

// Only the value 1 means packages; with any other value the amount is read as a weight or a
// volume.
bool CountsPackages(QData& yeast)
{
    return yeast.GetInt(F_Y_PACKAGES) == 1;
}

// Separates weight from volume: a dry yeast is measured in ounces, every other form in fluid
// ounces.
bool IsDry(QData& yeast)
{
    return yeast.GetInt(F_Y_FORM) == QVYeast::DRY;
}

// Shows only the density field that applies, then the record again, laid out anew.
void ShowDensity(VPanel* panel, QData& yeast)
{
    // All three fields are visited, not just the one that applies, so the field shown before the
    // change is hidden again.
    const int shown = QVYeast::DensityField(yeast);
    for (int id : {F_Y_CELLS_PER_PKG, F_Y_DRY_RATE, F_Y_CELLS_PER_ML})
        yeast.ShowField(panel, id, id == shown);
}

// The values go from the record to the controls, so whatever the controls held is replaced. Call
// it only after the record has its final values.
void ShowAgain(VPanel* panel)
{
    panel->UpdateData(/*save=*/false);
    panel->Layout();
    panel->Refresh();
}
}  // namespace

// The counting is tested before the form, so a dry yeast counted in packages shows cells per
// package and not the dry rate. The sizers and ShowDensity all ask here, which keeps the forms in
// agreement.
int QVYeast::DensityField(QData& yeast)
{
    if (CountsPackages(yeast))
        return F_Y_CELLS_PER_PKG;
    return IsDry(yeast) ? F_Y_DRY_RATE : F_Y_CELLS_PER_ML;
}

// ---- Layouts ------------------------------------------------------------------------------------

VSizer* QVYeast::YeastSizerFunc(wxWindow* parent, QData* yeast, int)
{
    VSizerFactory f(parent, *yeast);
    // The fields are picked while the layout is being built, so a later change of form or counting
    // shows only after a rebuild, which RefreshYeastDialog requests.
    const bool packages = CountsPackages(*yeast);
    VSizer* box = VSizer::NewBoxSizer(0);
    VSizer* row = VSizer::NewBoxSizer(1);
    std::vector<int> strain = {F_Y_NAME, F_Y_LAB, F_Y_PRODUCT_ID};
    if (!packages)
        strain.push_back(F_Y_PKG_SIZE);
    strain.insert(strain.end(), {F_Y_PRICE, F_Y_SECONDARY});
    row->Add(f.GetLabeledGroup(S_YEAST_TITLE_YEAST, strain, nullptr, false), 0, false, 1);
    std::vector<int> counting;
    // In the table a yeast counted in packages has no amount of its own: the stock says it.
    if (!packages || yeast->GetInt(F_Y_IN_RECIPE))
        counting.push_back(F_Y_AMOUNT);
    counting.insert(counting.end(),
                    {DensityField(*yeast), F_Y_PACKAGES, F_Y_PROD_DATE, F_Y_AGE_RATE});
    row->Add(f.GetLabeledGroup(S_YEAST_TITLE_CELLS, counting, nullptr, false), 0, false, 1);
    box->Add(row, 0, false, 1);
    row = VSizer::NewBoxSizer(1);
    row->Add(f.GetLabeledGroup(S_YEAST_TITLE_KIND,
                               {F_Y_TYPE, F_Y_FORM, F_Y_FLOCCULATION, F_Y_TOLERANCE}, nullptr,
                               false),
             0, false, 1);
    row->Add(f.GetLabeledGroup(S_YEAST_TITLE_FERMENT,
                               {F_Y_MIN_ATTEN, F_Y_MAX_ATTEN, F_Y_MIN_TEMP, F_Y_MAX_TEMP}, nullptr,
                               false),
             0, false, 1);
    row->Add(f.GetLabeledGroup(S_YEAST_TITLE_CULTURE,
                               {F_Y_TIMES_CULTURED, F_Y_MAX_REUSE, F_Y_CULTURE_DATE}, nullptr,
                               false),
             0, false, 1);
    box->Add(row, 0, false, 1);
    box->Add(f.GetField(F_Y_BEST_FOR, YEAST_FILL_CELL), 1, true, 1);
    box->Add(f.GetField(F_Y_NOTES, YEAST_FILL_CELL), 1, true, 1);
    return box;
}

// Shares RefreshYeastDialog with the full form, so it too picks its fields from the record each
// time it is built.
VSizer* QVYeast::YeastEditSizerFunc(wxWindow* parent, QData* yeast, int)
{
    VSizerFactory f(parent, *yeast);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetTitleBar(F_Y_NAME, 0), 0, true, 1);
    std::vector<int> amount = {F_Y_AMOUNT, F_Y_PROD_DATE};
    if (!CountsPackages(*yeast))
        amount.push_back(F_Y_PKG_SIZE);
    VSizer* row = VSizer::NewBoxSizer(1);
    row->Add(f.GetGroup(amount, nullptr), 0, false, 1);
    row->Add(f.GetGroup({DensityField(*yeast), F_Y_PACKAGES, F_Y_PRICE}, nullptr), 0, false, 1);
    box->Add(row, 0, false, 1);
    box->Add(f.GetButtonGroup({M_YEAST_DETAILS}, VButtonLine::Column, 0, VButtonLook::Icon), 0,
             false, 1);
    return box;
}

VSizer* QVYeast::YeastChooserSizerFunc(wxWindow* parent, QData* yeast, int)
{
    VSizerFactory f(parent, *yeast);
    VSizer* row = VSizer::NewBoxSizer(1);
    // All three density fields are created here, unlike in the full form, because
    // RefreshYeastChooser switches their visibility and does not rebuild the layout.
    row->Add(f.GetGroup({F_Y_AMOUNT, F_Y_CELLS_PER_PKG, F_Y_DRY_RATE, F_Y_CELLS_PER_ML,
                         F_Y_PACKAGES, F_Y_PROD_DATE},
                        nullptr),
             0, false, 1);
    if (QVTableFrame::IsRecipeEdited())
    {
        // The stretching space takes up the spare width of the row, which pushes the buttons to
        // its far end.
        row->AsSizer()->AddStretchSpacer(1);
        row->Add(f.GetButtonGroup({M_ADD_YEAST_TO_RECIPE, M_CHOOSER_NEW_YEAST}, VButtonLine::Column,
                                  0, VButtonLook::Icon),
                 0, false, 1);
    }
    // Has to follow the creation of the fields above, as it hides two of the three density fields.
    ShowDensity(wxDynamicCast(parent, VPanel), *yeast);
    return row;
}

VSizer* QVYeast::InventoryAddYeastSizer(wxWindow* parent, QData* yeast, int)
{
    VSizerFactory f(parent, *yeast);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(f.GetGroup({F_Y_AMOUNT, F_Y_PKG_SIZE, F_Y_PRICE}, nullptr), 0, false, 1);
    return box;
}

// ---- Rules of the amount ------------------------------------------------------------------------

void QVYeast::ApplyFormDefaults(QData& yeast)
{
    switch (yeast.GetInt(F_Y_FORM))
    {
    case LIQUID:
    {
        // The comparison is exact, so a laboratory spelled differently gets the general figures:
        // 100 ml at 1 per ml, which agrees with the 100 cells per package.
        const bool whiteLabs = yeast.GetString(F_Y_LAB) == wxT("White Labs");
        yeast.SetDouble(F_Y_AMOUNT, QConvertUnits(whiteLabs ? 70 : 100, QU_ML, QU_FL_OZ));
        yeast.SetDouble(F_Y_CELLS_PER_PKG, 100);
        yeast.SetDouble(F_Y_CELLS_PER_ML, whiteLabs ? 2.14 : 1);
        yeast.SetDouble(F_Y_AGE_RATE, whiteLabs ? 5 : 10);
        return;  // the package size of a liquid yeast stays
    }
    case DRY:
        // The constants are metric but the record holds ounces: 11 g is stored as about 0.39 oz.
        yeast.SetDouble(F_Y_AMOUNT, QConvertUnits(DRY_GRAMS_PER_PACKAGE, QU_G, QU_OZ));
        yeast.SetDouble(F_Y_AGE_RATE, O_DRY_LOSS_DEFAULT);  // dry yeast's monthly loss, as shipped
        break;
    // A slant gets no amount of its own, so the package size set after the switch is taken from
    // the amount already in the record.
    case SLANT:
        yeast.SetDouble(F_Y_CELLS_PER_PKG, 0.1);
        yeast.SetDouble(F_Y_AGE_RATE, 10);
        break;
    case CULTURE:
        yeast.SetDouble(F_Y_AMOUNT, QConvertUnits(200, QU_ML, QU_FL_OZ));
        yeast.SetDouble(F_Y_AGE_RATE, 25);
        break;
    // An unknown form code leaves the record untouched, the package size included.
    default:
        return;
    }
    // Reached by dry yeast, slants and cultures: the default amount is also the size of one
    // package, for example about 6.76 fl oz for a culture of 200 ml.
    yeast.SetDouble(F_Y_PKG_SIZE, yeast.GetDouble(F_Y_AMOUNT));
}

void QVYeast::SwitchPackages(QData& yeast, bool setPackageSize)
{
    // The flag is read after the change, so the record must already hold the new counting when
    // this is called. Switching on does not convert the old quantity: 22 g of dry yeast becomes 1
    // package, not 2.
    if (CountsPackages(yeast))
    {
        yeast.SetDouble(F_Y_AMOUNT, 1);
        yeast.SetDouble(F_Y_PKG_COUNT, 1);
        return;
    }
    // The packages counted before become a weight or a volume of that many packages.
    const double count = yeast.GetDouble(F_Y_AMOUNT);
    // Two packages of dry yeast become 2 x 11 = 22 g, about 0.78 oz; two of any other form become
    // 2 x 100 = 200 ml, about 6.76 fl oz.
    const double amount = IsDry(yeast)
                              ? QConvertUnits(count, QU_G, QU_OZ) * DRY_GRAMS_PER_PACKAGE
                              : QConvertUnits(count, QU_ML, QU_FL_OZ) * LIQUID_ML_PER_PACKAGE;
    yeast.SetDouble(F_Y_AMOUNT, amount);
    // The size becomes the whole quantity, 22 g in the dry example and not 11 g, in line with
    // FinalizeDialog, which treats a measured yeast as one package.
    if (setPackageSize)
        yeast.SetDouble(F_Y_PKG_SIZE, amount);
}

// ---- Refresh and finish -------------------------------------------------------------------------

void QVYeast::RefreshYeastDialog(wxWindow* window, QData* yeast, int changedFieldId)
{
    VPanel* panel = wxDynamicCast(window, VPanel);
    if (!panel || !yeast)
        return;
    // A negative age rate is taken as not yet set, so the defaults are filled in whichever field
    // changed. This overwrites more than the rate, for instance the amount of a dry or liquid
    // yeast.
    if (changedFieldId == F_Y_FORM || yeast->GetDouble(F_Y_AGE_RATE) < 0)
    {
        ApplyFormDefaults(*yeast);
        yeast->PutDlgField(panel, F_Y_CELLS_PER_PKG);
        yeast->PutDlgField(panel, F_Y_AGE_RATE);
    }
    if (changedFieldId == F_Y_PACKAGES)
    {
        // The package size is replaced here even when it holds a value; the chooser fills it only
        // when it is zero.
        SwitchPackages(*yeast, /*setPackageSize=*/true);
        yeast->PutDlgField(panel, F_Y_AMOUNT);
    }
    if (changedFieldId == F_Y_PACKAGES || changedFieldId == F_Y_FORM)
        panel->UpdatePanelSizerDeferred();  // the fields shown follow both
}

void QVYeast::RefreshYeastChooser(wxWindow* window, QData* yeast, int changedFieldId)
{
    VPanel* panel = wxDynamicCast(window, VPanel);
    if (!panel || !yeast)
        return;
    if (changedFieldId == VID_CHOOSER_LIST)
    {
        // Has to be noted before TakeChosen overwrites the record. A typed 3 stays 3 when the old
        // and the new yeast both count packages; against a weighed yeast it would turn into 3 oz,
        // so there the chosen yeast's own amount stands.
        const bool packagesBefore = CountsPackages(*yeast);
        // A copy of the record as the user left it. It is freed by hand, so every way out of this
        // branch needs its own Free.
        QData typed(yeast->GetDb(), yeast->Clone());
        if (!QVTableFrame::TakeChosen(panel, *yeast, {F_Y_PROD_DATE}))
        {
            typed.Free();
            return;
        }
        // A typed amount means the same only when both count packages.
        if (packagesBefore && CountsPackages(*yeast))
            yeast->CopyField(typed, F_Y_AMOUNT);
        typed.Free();
    }
    else if (changedFieldId == F_Y_PACKAGES)
        SwitchPackages(*yeast, /*setPackageSize=*/IsZero(yeast->GetDouble(F_Y_PKG_SIZE)));
    else
        return;
    // Only a new choice or a change of counting gets this far. Other edits have returned above, so
    // the controls are not rewritten while someone is typing in them.
    ShowDensity(panel, *yeast);
    ShowAgain(panel);
}

void QVYeast::RefreshInventoryYeast(wxWindow* window, QData* yeast, int changedFieldId)
{
    VPanel* panel = wxDynamicCast(window, VPanel);
    // This form has no field for the counting, so a new choice in the list is the only change to
    // handle.
    if (!panel || !yeast || changedFieldId != VID_CHOOSER_LIST)
        return;
    const bool packagesBefore = CountsPackages(*yeast);
    QData typed(yeast->GetDb(), yeast->Clone());
    if (QVTableFrame::TakeChosen(panel, *yeast, {}))
    {
        if (packagesBefore && CountsPackages(*yeast))
            yeast->CopyField(typed, F_Y_AMOUNT);
        // The sizer always creates the package size; it is hidden here for a yeast counted in
        // packages and shown again for a measured one.
        yeast->ShowField(panel, F_Y_PKG_SIZE, !CountsPackages(*yeast));
        ShowAgain(panel);
    }
    // Runs whether or not a yeast was taken, so the copy is freed on both paths.
    typed.Free();
}

void QVYeast::FinalizeDialog(wxWindow*, QData* yeast)
{
    if (!yeast)
        return;
    if (CountsPackages(*yeast))
    {
        KeepPackageCount(*yeast);
        return;
    }
    // The whole quantity is one package holding all its cells.
    const double cells = yeast->GetDouble(F_Y_TOTAL_CELLS);
    // The total was read before these two writes, so they cannot affect it. One package times all
    // the cells gives the same total again.
    yeast->SetDouble(F_Y_PKG_COUNT, 1);
    yeast->SetDouble(F_Y_CELLS_PER_PKG, cells);
}

bool QVYeast::EditYeastDetails(int command, wxWindow& panel, QData& yeast)
{
    return QVTableFrame::EditDetails(command, panel, yeast);
}

void QVYeast::DeclareForms(QSchema& s)
{
    QVTableFrame::AddTemplate(s, YeastTemplate, YeastFieldIds, YeastSizerFunc, RefreshYeastDialog);
    YeastTemplate.SetSaveFinalizeFunc(FinalizeDialog);
    QVTableFrame::AddTemplate(s, YeastEditTemplate, YeastFieldIds, YeastEditSizerFunc,
                              RefreshYeastDialog);
    YeastEditTemplate.SetSaveFinalizeFunc(FinalizeDialog);
    YeastEditTemplate.AddHandler(M_YEAST_DETAILS, EditYeastDetails);
    // The add, new-item and add-on buttons get their handlers from the recipe editor.
    QVTableFrame::AddTemplate(s, YeastChooserTemplate, YeastFieldIds, YeastChooserSizerFunc,
                              RefreshYeastChooser);
    YeastChooserTemplate.SetSaveFinalizeFunc(FinalizeDialog);
    // No finalizer is set for this form, so confirming it does not run FinalizeDialog as it does
    // for the other three.
    QVTableFrame::AddTemplate(s, AddYeastInventoryTemplate, YeastFieldIds, InventoryAddYeastSizer,
                              RefreshInventoryYeast);
}
