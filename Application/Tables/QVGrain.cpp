// The fermentables table: the declaration of record type "Grain" with its code lists and forms,
// the gravity points, default uses, phases and acid-malt test, the units, volume and cost of
// juices and the rest, the BeerXML mapping and the HTML card.
#include "Tables/QVGrain.h"

#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VUnits.h"

namespace
{
// The module's globals, shared by every database that declares the type.
QVCodeList GrainTypes({S_GRAIN_TYPE_GRAIN, S_GRAIN_TYPE_EXTRACT, S_GRAIN_TYPE_SUGAR,
                       S_GRAIN_TYPE_ADJUNCT, S_GRAIN_TYPE_DRY, S_GRAIN_TYPE_FRUIT,
                       S_GRAIN_TYPE_JUICE, S_GRAIN_TYPE_HONEY},
                      {L"Grain", L"Extract", L"Sugar", L"Adjunct", L"Dry Extract", L"Fruit",
                       L"Juice", L"Honey"});
// The order is that of the Use enum, from USE_MASH = 0 to USE_SPARGE = 8. The stored use is such a
// code, and PhaseFunc indexes its table by it, so a new use goes at the end of all three.
QVCodeList GrainUses({S_GRAIN_USE_MASH, S_GRAIN_USE_STEEP, S_GRAIN_USE_BOIL, S_GRAIN_USE_WHIRLPOOL,
                      S_GRAIN_USE_PRIMARY, S_GRAIN_USE_SECONDARY, S_GRAIN_USE_LATER,
                      S_GRAIN_USE_BOTTLING, S_GRAIN_USE_SPARGE},
                     {});

// InitGrainSchema turns this into a price per ounce: 1.5 * 1/16 = 0.09375.
const double GRAIN_PRICE_PER_LB = 1.5;  // a new fermentable's price, in money per pound

// One list serves all five forms, although each of them lays out a part of it. The 0 ends the
// list, so a new field goes before it.
const int GrainFieldIds[] = {F_G_NAME,
                             F_G_TYPE,
                             F_G_ORIGIN,
                             F_G_SUPPLIER,
                             F_G_COLOR,
                             F_G_INVENTORY,
                             F_G_AMOUNT,
                             F_G_PRICE,
                             F_G_POTENTIAL,
                             F_G_YIELD,
                             F_G_COARSE_FINE,
                             F_G_MOISTURE,
                             F_G_DIASTATIC_POWER,
                             F_G_MAX_IN_BATCH,
                             F_G_PROTEIN,
                             F_G_RECOMMEND_MASH,
                             F_G_ADD_AFTER_BOIL,
                             F_G_NOTES,
                             F_G_IBU_GAL_LB,
                             F_G_EXTRACT_SUBSTITUTE,
                             F_G_BOIL_TIME,
                             F_COST,
                             F_ING_PRICE,
                             F_CUR_INVENTORY,
                             F_PHASE,
                             F_ING_ORDER,
                             F_TIP_TEXT,
                             F_G_INV_AMT,
                             F_G_NOT_FERMENTABLE,
                             F_G_SUGAR_CONTENT,
                             F_G_VOLUME,
                             F_G_SUGAR_GRAVITY,
                             F_G_USE,
                             F_G_USE_SET,
                             F_G_IS_ACID_MALT,
                             F_G_ACID,
                             F_G_STATUS,
                             0};
// Unlike the list above, this one has no amount, boil time, phase or cost, which belong to an
// addition in a recipe, and it takes F_CUR_INVENTORY where the other also has F_G_INVENTORY. It
// ends with 0 too.
const int GrainUserFieldIds[] = {F_G_NAME,
                                 F_G_TYPE,
                                 F_G_ORIGIN,
                                 F_G_SUPPLIER,
                                 F_G_COLOR,
                                 F_CUR_INVENTORY,
                                 F_G_PRICE,
                                 F_G_POTENTIAL,
                                 F_G_YIELD,
                                 F_G_COARSE_FINE,
                                 F_G_MOISTURE,
                                 F_G_DIASTATIC_POWER,
                                 F_G_MAX_IN_BATCH,
                                 F_G_PROTEIN,
                                 F_G_RECOMMEND_MASH,
                                 F_G_NOTES,
                                 F_G_IBU_GAL_LB,
                                 F_G_EXTRACT_SUBSTITUTE,
                                 F_G_NOT_FERMENTABLE,
                                 F_G_SUGAR_CONTENT,
                                 F_G_VOLUME,
                                 F_G_SUGAR_GRAVITY,
                                 F_G_USE,
                                 F_G_ACID,
                                 F_G_STATUS,
                                 0};
// Paired by position with ScoreGrainWeights: the name weighs 256000, the type 128000, the origin
// 64000 and so on to the notes at 1000. A field added or moved here needs the same change there,
// with the closing 0 kept in both.
const int ScoreGrainFieldIds[] = {F_G_NAME,           F_G_TYPE,
                                  F_G_ORIGIN,         F_G_SUPPLIER,
                                  F_G_COLOR,          F_G_YIELD,
                                  F_G_RECOMMEND_MASH, F_G_COARSE_FINE,
                                  F_G_MOISTURE,       F_G_DIASTATIC_POWER,
                                  F_G_PROTEIN,        F_G_MAX_IN_BATCH,
                                  F_G_NOTES,          0};
const int ScoreGrainWeights[] = {256000, 128000, 64000, 32000, 16000, 8000, 2000,
                                 1000,   1000,   1000,  1000,  500,   1000, 0};
// The weights of name and type add up to 384000, just short of this; with the origin's 64000 they
// make 448000 and pass it.
const int GRAIN_SCORE_THRESHOLD = 390000;

VDialogTemplate GrainTemplate(RT_GRAIN);
VDialogTemplate GrainEditTemplate(S_GRAIN_EDIT_FORM);
VDialogTemplate GrainChooserTemplate(M_RECIPE_ADD_GRAIN);
VDialogTemplate BaseGrainChooserTemplate(S_GRAIN_BASE_CHOOSER);
VDialogTemplate AddGrainInventoryTemplate(M_INV_ADD_GRAIN);
}  // namespace

// ---- Declaration --------------------------------------------------------------------------------

void QVGrain::InitGrainSchema(QDb& db)
{
    // A second call for the same database must stop here, before the type, its fields and its
    // forms are declared again.
    if (QVTableFrame::IsDeclared(db, RT_GRAIN))
        return;
    // 1. The record type and its type-wide settings.
    QSchema* s = QVTableFrame::NewType(db, {RT_GRAIN, L"Grain", L"FERMENTABLE", GrainImportXMLFunc,
                                            ScoreGrainFieldIds, ScoreGrainWeights,
                                            GRAIN_SCORE_THRESHOLD, GrainUserFieldIds});
    // An add-on pack finds the fermentables it brought by type, use, name and supplier.
    QVTableFrame::SetMatchKeys(RT_GRAIN,
                               {F_G_TYPE, F_G_USE, QVTableFrame::MATCH_NAME, F_G_SUPPLIER});
    // 2-3. The name, then the stored fields in their order; lists over the code lists.
    s->AddVText(F_G_NAME, QGetRes()->GetString(S_GRAIN_NAME_FIELD).wc_str(), L"");
    s->SetFieldCtrlSize(F_G_NAME, QVTableFrame::CharCells(50));
    s->AddFixedText(F_G_ORIGIN, 80, L"");
    s->SetFieldCtrlSize(F_G_ORIGIN, QVTableFrame::CharCells(50));
    s->AddFixedText(F_G_SUPPLIER, 80, L"");
    s->SetFieldCtrlSize(F_G_SUPPLIER, QVTableFrame::CharCells(50));
    s->SetImportHook(GrainImportHook);
    // A new record starts as a mashed grain: type GRAIN, use USE_MASH. The refresh function of the
    // edit forms relies on that default when the type is changed.
    GrainTypes.Declare(*s, F_G_TYPE, GRAIN);
    GrainUses.Declare(*s, F_G_USE, USE_MASH);
    // Tells a use that was decided from one that is merely the default. While it is 0,
    // GrainImportHook may still pick a use by the type; SetDefaultUse, the hook itself and the
    // edit forms set it to 1.
    s->AddInt(F_G_USE_SET, 0);
    s->AddPercent(F_G_ACID, 0);
    s->AddBool(F_G_IN_RECIPE, 0);
    // 4. Doubles with their units and callbacks; juices are kept by volume.
    s->AddWeight(F_G_INVENTORY, 0, O_UNIT_WEIGHT);
    s->SetUnitsFunc(F_G_INVENTORY, GrainUnitsFunc);
    s->SetUnitConvertFunc(F_G_INVENTORY, GrainConvertAmount);
    // The default of 16 is one pound for whatever is kept in ounces and 16 fluid ounces for a
    // juice, since the type decides the unit of the stored number.
    s->AddWeight(F_G_AMOUNT, 16, O_UNIT_WEIGHT);
    s->SetUnitsFunc(F_G_AMOUNT, GrainUnitsFunc);
    SetAmountConversion(*s, F_G_AMOUNT);
    s->AddColor(F_G_COLOR, 3, O_UNIT_COLOR);
    s->AddPercent(F_G_YIELD, 75);
    s->AddDouble(F_G_BOIL_TIME, 0, 0);
    s->SetUnits(F_G_BOIL_TIME, L"min", 0);
    s->AddDouble(F_G_PERCENT, 0, 0);
    s->SetUnits(F_G_PERCENT, L"%", 1);
    s->AddBool(F_G_NOT_FERMENTABLE, 0);
    s->AddAlias(F_G_COLOR_SRM, L"color_srm", F_G_COLOR, 0, QU_SRM);
    QVTableFrame::AddCloudState(*s);
    QVTableFrame::AddStatus(*s, F_G_STATUS);
    // Worked out from the type and the name on each reading, so renaming a malt can change it;
    // nothing is stored.
    s->AddIntFunc(F_G_IS_ACID_MALT, L"IsAcidMalt", IsAcidMalt, QFMT_READONLY);
    s->AddInt(F_ING_ORDER, 0);
    QVTableFrame::AddTipText(*s, TipFunc);
    QVTableFrame::AddCurInventory(*s);
    QVTableFrame::AddPhase(*s, PhaseFunc);
    // The yield read three ways: as a potential gravity, as sugar content, as degrees Brix.
    wxString name;
    QGetResName(F_G_POTENTIAL, name);
    // This alias and the next two store nothing themselves. The yield is the one figure behind
    // them, so whatever changes it changes the potential, the sugar content and the degrees Brix
    // as well.
    s->AddAlias(F_G_POTENTIAL, name.wc_str(), F_G_YIELD, 0, QU_SG);
    QGetResName(F_G_SUGAR_CONTENT, name);
    s->AddAlias(F_G_SUGAR_CONTENT, name.wc_str(), F_G_YIELD, 0, 0);
    QGetResName(F_G_SUGAR_GRAVITY, name);
    s->AddAlias(F_G_SUGAR_GRAVITY, name.wc_str(), F_G_YIELD, 0, 0);
    s->SetFixedUnits(F_G_SUGAR_GRAVITY, QUT_GRAVITY, QU_BRIX, QU_SG, 3);
    s->AddDouble(F_G_COARSE_FINE, 1.5, 0);
    s->SetUnits(F_G_COARSE_FINE, L"%", 2);
    s->AddDouble(F_G_MOISTURE, 4, 0);
    s->SetUnits(F_G_MOISTURE, L"%", 2);
    s->AddDouble(F_G_DIASTATIC_POWER, 120, 0);
    s->SetUnits(F_G_DIASTATIC_POWER, L"Lintner", 1);
    s->AddDouble(F_G_PROTEIN, 11.7, 0);
    s->SetUnits(F_G_PROTEIN, L"%", 1);
    s->AddDouble(F_G_IBU_GAL_LB, 0, 0);
    s->SetUnits(F_G_IBU_GAL_LB, L"IBU-gal/lb", 1);
    s->AddBool(F_G_ADD_AFTER_BOIL, 0);
    s->AddBool(F_G_RECOMMEND_MASH, 0);
    s->AddDouble(F_G_MAX_IN_BATCH, 100, 0);
    s->SetUnits(F_G_MAX_IN_BATCH, L"%", 1);
    s->AddVText(F_G_NOTES, L"");
    s->SetFieldCtrlSize(F_G_NOTES, QVTableFrame::CharCells(60, 8));
    s->AddDouble(F_G_TIME, 60, 0);
    s->SetUnits(F_G_TIME, L"min", 0);
    // Malt is bought by the pound; the price is kept per ounce, as the amount is.
    s->AddDouble(F_G_PRICE, GRAIN_PRICE_PER_LB * QConvertWeight(1, QU_OZ, QU_LB), 0);
    // The unit function makes a juice's price follow the brewer's volume unit, as its amount does;
    // other types stay with the weight option.
    s->SetUnits(F_G_PRICE, QUT_PRICE, QU_OZ, O_UNIT_WEIGHT, 0);
    s->SetUnitsFunc(F_G_PRICE, GrainUnitsFunc);
    // Read-only because it is the product of price and amount; to change a cost, change one of
    // those.
    s->AddDoubleFunc(F_COST, GrainCostFunc, QFMT_READONLY);
    s->SetUnits(F_COST, QUT_CURRENCY, 0, 0, 0);
    s->AddDoubleFunc(F_G_VOLUME, GrainVolFunc, QFMT_READONLY);
    s->SetUnits(F_G_VOLUME, QUT_VOLUME, QU_FL_OZ, O_UNIT_VOLUME, 0);
    s->AddAlias(F_G_INV_AMT, L"F_G_INV_AMT", F_G_INVENTORY, 0, 0);
    s->AddVText(F_G_EXTRACT_SUBSTITUTE, L"");
    s->SetFieldCtrlSize(F_G_EXTRACT_SUBSTITUTE, QVTableFrame::CharCells(20));
    // 5. The icon and the forms.
    s->SetIconFunc(GrainIconFunc);
    DeclareForms(*s);
    // 6. Generic keys, the texts of mixed lists, names for templates, exports and files.
    QVTableFrame::AddKeyAliases(*s, {{F_ING_NAME, F_G_NAME},
                                     {F_ING_AMOUNT, F_G_AMOUNT},
                                     {F_ING_TYPE, F_G_TYPE},
                                     {F_ING_PERCENT, F_G_PERCENT},
                                     {F_INV_AMOUNT, F_G_INVENTORY},
                                     {F_ING_PRICE, F_G_PRICE},
                                     {F_ING_TIME, F_G_TIME},
                                     {F_ING_ORIGIN, F_G_ORIGIN},
                                     {F_ING_SUBTYPE, F_G_TYPE},
                                     {F_ING_VOLUME, F_G_VOLUME},
                                     {F_ING_COLOR, F_G_COLOR}});
    // The name alone doesn't tell two additions of one fermentable apart, so the long name adds
    // the use, the boil time and the colour where they matter.
    s->AddTextFunc(F_ING_LONG_NAME, L"Long Name", GrainLongNameFunc, 0);
    QVTableFrame::AddBlankTexts(*s, {{F_ING_IBU, L"IBU"}, {F_ING_ALPHA, L"Alpha"}});
    QVTableFrame::AddPhaseString(*s);
    // An alias takes none of its target's unit functions: it is given them, so that BeerXML's
    // amount is a juice's weight through its gravity, and the amount shown beside it the volume
    // the brewer reads.
    s->AddAlias(F_G_AMOUNT_KG, L"amount", F_G_AMOUNT, 0, QU_KG);
    SetAmountConversion(*s, F_G_AMOUNT_KG);
    s->AddAlias(F_G_DISPLAY_AMOUNT, L"display_amount", F_G_AMOUNT, QFMT_CONV_UNITS, 0);
    s->SetUnitsFunc(F_G_DISPLAY_AMOUNT, GrainUnitsFunc);
    SetAmountConversion(*s, F_G_DISPLAY_AMOUNT);
    s->AddAlias(F_G_DISPLAY_INVENTORY, L"inventory", F_G_INVENTORY, QFMT_CONV_UNITS, 0);
    s->AddAlias(F_G_DISPLAY_COLOR, L"display_color", F_G_COLOR, QFMT_CONV_UNITS, 0);
    // Templates and files find fields by these words, so renaming one breaks what was written with
    // it. Both "extract_substitute" and "convert_grain" lead to the same field.
    QVTableFrame::AddNameAliases(*s, {{L"max_in_batch", F_G_MAX_IN_BATCH},
                                      {L"extract_substitute", F_G_EXTRACT_SUBSTITUTE},
                                      {L"price", F_G_PRICE},
                                      {L"name", F_G_NAME},
                                      {L"type", F_G_TYPE},
                                      {L"origin", F_G_ORIGIN},
                                      {L"supplier", F_G_SUPPLIER},
                                      // BeerXML's colour: the figure as kept, whatever the
                                      // brewer reads colours in.
                                      {L"color", F_G_COLOR_SRM},
                                      {L"potential", F_G_POTENTIAL},
                                      {L"yield", F_G_YIELD},
                                      {L"coarse_fine_diff", F_G_COARSE_FINE},
                                      {L"moisture", F_G_MOISTURE},
                                      {L"diastatic_power", F_G_DIASTATIC_POWER},
                                      {L"protein", F_G_PROTEIN},
                                      {L"recommend_mash", F_G_RECOMMEND_MASH},
                                      {L"add_after_boil", F_G_ADD_AFTER_BOIL},
                                      {L"notes", F_G_NOTES},
                                      {L"ibu_gal_per_lb", F_G_IBU_GAL_LB},
                                      {L"convert_grain", F_G_EXTRACT_SUBSTITUTE}});
    s->SetHtmlFunc(HtmlView);
}

// The templates are module globals, filled here with a layout function and a refresh function
// each. The full and the short edit form share RefreshGrainDialog, so that function must cope with
// fields that one of them doesn't show.
void QVGrain::DeclareForms(QSchema& s)
{
    QVTableFrame::AddTemplate(s, GrainTemplate, GrainFieldIds, GrainSizerFunc, RefreshGrainDialog);
    QVTableFrame::AddTemplate(s, GrainEditTemplate, GrainFieldIds, GrainEditSizerFunc,
                              RefreshGrainDialog);
    // The button exists in the short form alone, where it leads to the rest of the fields.
    GrainEditTemplate.AddHandler(M_GRAIN_DETAILS, EditGrainDetails);
    // The add, new-item and add-on buttons get their handlers from the recipe editor.
    QVTableFrame::AddTemplate(s, GrainChooserTemplate, GrainFieldIds, GrainChooserSizerFunc,
                              RefreshGrainChooser);
    QVTableFrame::AddTemplate(s, BaseGrainChooserTemplate, GrainFieldIds, BaseGrainSizerFunc,
                              RefreshBaseGrainChooser);
    QVTableFrame::AddTemplate(s, AddGrainInventoryTemplate, GrainFieldIds, InventoryAddGrainSizer,
                              RefreshInventoryGrain);
}

// ---- Kinds of fermentable -----------------------------------------------------------------------

bool QVGrain::IsJuiceOrSweet(int type)
{
    // These types give their full yield whatever the efficiency, have no timed boil addition, and
    // are described by sugar content and Brix in place of potential and yield.
    return type == FRUIT || type == JUICE || type == HONEY;
}

bool QVGrain::IsLateSugar(int type)
{
    // No type is in both groups, and GRAIN and ADJUNCT are in neither: those two are the ones
    // whose gravity points depend on an efficiency.
    return type == EXTRACT || type == SUGAR || type == DRY_EXTRACT;
}

int QVGrain::IsAcidMalt(QData& grain)
{
    // The type is tested first, so an extract or sugar with such a name doesn't count.
    if (grain.GetInt(F_G_TYPE) != GRAIN)
        return 0;
    const wxString name = grain.GetName();
    const wxString other = QGetRes()->GetString(S_ACID_MALT_NAME);
    // The English names are tested in every language, next to the translated one. The comparison
    // is case-sensitive. An empty translation has to be skipped, because every name contains the
    // empty string and each grain would then pass as acid malt.
    return name.Contains(wxT("Acid Malt")) || name.Contains(wxT("Acidulated")) ||
                   (!other.empty() && name.Contains(other))
               ? 1
               : 0;
}

int QVGrain::GrainIconFunc(QData& grain)
{
    // Adjuncts and dry extracts share the sugar icon. Grains and unknown type codes fall to the
    // default, the icon numbered like the record type.
    switch (grain.GetInt(F_G_TYPE))
    {
    case EXTRACT:
        return I_EXTRACT;
    case SUGAR:
    case ADJUNCT:
    case DRY_EXTRACT:
        return I_SUGAR;
    case FRUIT:
        return I_FRUIT;
    case JUICE:
        return I_JUICE;
    case HONEY:
        return I_HONEY;
    default:
        return RT_GRAIN;
    }
}

// ---- Gravity ------------------------------------------------------------------------------------

double QVGrain::GetOGPoints(QData& grain, double efficiency)
{
    const double amount = grain.GetDouble(F_G_AMOUNT);  // oz, fl oz for a juice
    // The yield in per cent of 46 points: a yield of 75 gives 34.5 points per pound in one gallon.
    const double perPound = grain.GetDouble(F_G_YIELD) * 46 / 100;
    const int type = grain.GetInt(F_G_TYPE);
    // Nothing is lost in a mash here, so `efficiency` is ignored: 16 oz of a sugar with a yield of
    // 100 give the full 46 points.
    if (IsLateSugar(type) || IsJuiceOrSweet(type))
        return amount / 16 * perPound;
    const int use = grain.GetInt(F_G_USE);
    // Grains and adjuncts remain. The recipe's efficiency holds for what is mashed or sparged;
    // anything steeped, boiled or added later gets the steeping yield from the options, also in
    // per cent.
    const double e = use == USE_MASH || use == USE_SPARGE
                         ? efficiency
                         : QVTableFrame::GetOption(O_STEEP_YIELD, O_STEEP_YIELD_DEFAULT);
    // 1600 is 16 ounces per pound times 100 per cent. Ten pounds (160 oz) at 34.5 points and 72 %
    // give 160 * 34.5 * 72 / 1600 = 248.4, which in five gallons is about 49.7 points, a gravity
    // near 1.050.
    return amount * perPound * e / 1600;
}

double QVGrain::GetFGPoints(QData& grain, double efficiency, double attenuation)
{
    const double points = GetOGPoints(grain, efficiency);
    // Tested before the type, so that a sugar marked as not fermentable keeps all its points and
    // doesn't reach the negative factor below.
    if (grain.GetInt(F_G_NOT_FERMENTABLE))
        return points;
    const int type = grain.GetInt(F_G_TYPE);
    // Sugar ferments out completely and its alcohol is lighter than water, so the result is below
    // zero and lowers the recipe's sum: 46 points become about -10.6.
    if (type == SUGAR)
        return points * -0.231;
    // Also below zero, but less so than plain sugar: 100 points leave -5. The attenuation passed
    // in has no effect on these types.
    if (IsJuiceOrSweet(type))
        return points * -0.05;
    // Grains, adjuncts and extracts follow the attenuation: 248.4 points at 75 % leave 62.1.
    return points * (1 - attenuation / 100);
}

void QVGrain::SetDefaultUse(QData& grain, int recipeType)
{
    // Set before the type is looked at, so it holds for an unknown type too, and GrainImportHook
    // won't replace the use chosen here.
    grain.SetInt(F_G_USE_SET, 1);
    const int type = grain.GetInt(F_G_TYPE);
    const bool late = grain.GetInt(F_G_ADD_AFTER_BOIL) != 0;
    const bool fermentedOnly = recipeType >= 3 && recipeType <= 6;  // cider, mead, wine, seltzer
    switch (type)
    {
    case GRAIN:
    case ADJUNCT:
        // An extract recipe has no mash and neither do types 3 to 6, so there the grain is
        // steeped; any other recipe type mashes it.
        grain.SetInt(F_G_USE, recipeType == 0 || fermentedOnly ? USE_STEEP : USE_MASH);
        break;
    case EXTRACT:
    case DRY_EXTRACT:
        grain.SetInt(F_G_USE, late ? USE_PRIMARY : USE_BOIL);
        break;
    case SUGAR:
        // A sugar goes to the fermenter in a recipe that is fermented only, even without the late
        // flag; in a beer it is boiled unless flagged.
        grain.SetInt(F_G_USE, late || fermentedOnly ? USE_PRIMARY : USE_BOIL);
        break;
    case FRUIT:
    case JUICE:
    case HONEY:
        // In a beer, fruit, juice and honey wait for the secondary unless flagged as late; in a
        // cider, mead, wine or seltzer they belong in the primary from the start.
        grain.SetInt(F_G_USE, late || fermentedOnly ? USE_PRIMARY : USE_SECONDARY);
        break;
    default:
        break;  // a type of a later version keeps its use
    }
}

int QVGrain::PhaseFunc(QData& grain)
{
    // Indexed by the use code. Sparging is last in the enum but carries 3750, which places it
    // between steeping (3500) and the boil (5000).
    static const int phases[] = {3000, 3500, 5000, 6000, 7000, 8000, 9000, 10000, 3750};
    const int use = grain.GetInt(F_G_USE);
    // Guards the table index: a code outside 0 to 8 is treated as mashed.
    if (use < 0 || use > USE_SPARGE)
        return 3000;
    const double boil = grain.GetDouble(F_G_BOIL_TIME);
    // Boiled extracts and sugars with a time get a phase made from that time, so that additions to
    // one boil can be told apart. With a time of 0 they take the plain 5000 of the table.
    if (use == USE_BOIL && IsLateSugar(grain.GetInt(F_G_TYPE)) && boil > 0)
        return QVTableFrame::TimedPhase(5000, boil);
    return phases[use];
}

// ---- Units, volume and cost ---------------------------------------------------------------------

double QVGrain::JuiceSG(QData& grain)
{
    // The yield is read as degrees Plato: 12 gives about 1.048. The result is used as a divisor by
    // GrainConvertAmount and GrainVolFunc, hence the floor of 0.01 in place of zero.
    const double sg = ToSG(grain.GetDouble(F_G_YIELD));
    return sg == 0 ? 0.01 : sg;
}

void QVGrain::SetAmountConversion(QSchema& s, int id)
{
    // The two callbacks belong together: the first names the unit the number is stored in, which
    // depends on the record's type, and the second converts from it. With the second alone, a
    // juice's fluid ounces could be taken for ounces of weight.
    s.SetNativeUnitsFunc(id, GrainAmountUnitsFunc);
    s.SetUnitConvertFunc(id, GrainConvertAmount);
}

int QVGrain::GrainUnitsFunc(QData& grain)
{
    // The unit to show, not the one stored. A juice follows the brewer's volume option; 0 gives
    // the other types no unit of their own.
    return grain.GetInt(F_G_TYPE) == JUICE ? QReadIntOption(O_UNIT_VOLUME, O_UNIT_VOLUME_DEFAULT)
                                           : 0;
}

int QVGrain::GrainAmountUnitsFunc(QData& grain, int)
{
    // The unit the stored number is in. Changing the type to or from JUICE changes the meaning of
    // that number without touching it: 16 oz would silently become 16 fl oz. Code that changes the
    // type must convert the amount itself, as GrainImportXMLFunc does.
    return grain.GetInt(F_G_TYPE) == JUICE ? QU_FL_OZ : QU_OZ;
}

double QVGrain::GrainConvertAmount(QData& grain, int, double value, int fromUnit, int toUnit)
{
    // Other types are kept by weight and need no gravity, so the plain conversion does.
    if (grain.GetInt(F_G_TYPE) != JUICE)
        return QConvertUnits(value, fromUnit, toUnit);
    const int from = QGetUnitType(fromUnit), to = QGetUnitType(toUnit);
    // Goes through kilograms and litres, where the gravity is simply kilograms per litre. One
    // kilogram at 1.05 is 1 / 1.05 = 0.952 l, about 32.2 fl oz. The next case is the exact
    // reverse, as long as the yield stays the same in between.
    if (from == QUT_WEIGHT && to == QUT_VOLUME)
        return QConvertUnits(QConvertUnits(value, fromUnit, QU_KG) / JuiceSG(grain), QU_L, toUnit);
    if (from == QUT_VOLUME && to == QUT_WEIGHT)
        return QConvertUnits(QConvertUnits(value, fromUnit, QU_L) * JuiceSG(grain), QU_KG, toUnit);
    return QConvertUnits(value, fromUnit, toUnit);
}

double QVGrain::AmountInKg(QData& grain)
{
    // Reads the amount by the type and yield the record has now, so it must be called before
    // either is changed.
    return GrainConvertAmount(grain, F_G_AMOUNT, grain.GetDouble(F_G_AMOUNT),
                              GrainAmountUnitsFunc(grain, F_G_AMOUNT), QU_KG);
}

void QVGrain::SetAmountInKg(QData& grain, double kg)
{
    // The counterpart of AmountInKg, to be called after the type and yield have their new values,
    // since both decide what number is stored.
    grain.SetDouble(F_G_AMOUNT, GrainConvertAmount(grain, F_G_AMOUNT, kg, QU_KG,
                                                   GrainAmountUnitsFunc(grain, F_G_AMOUNT)));
}

double QVGrain::GrainVolFunc(QData& grain)
{
    const double amount = grain.GetDouble(F_G_AMOUNT);
    const int type = grain.GetInt(F_G_TYPE);
    if (type == JUICE)
        return amount;  // kept in fluid ounces already
    const double kg = QConvertUnits(amount, QU_OZ, QU_KG);
    // For a grain the option is a volume in litres per kilogram: at a setting of 0.7, 2 kg take up
    // 1.4 l, about 47.3 fl oz. The other types are treated like a liquid whose gravity comes from
    // their yield.
    const double litres =
        type == GRAIN ? kg * FormulaOption(QVFormulaOpt::GrainVolume) : kg / JuiceSG(grain);
    return QConvertUnits(litres, QU_L, QU_FL_OZ);
}

double QVGrain::GrainCostFunc(QData& grain)
{
    // The price is per ounce of weight, while a juice's amount is in fluid ounces, so the factor
    // counts each of these as 1.043 ounces, the weight of water. 128 fl oz at 0.05 cost 6.40 *
    // 1.043 = 6.68.
    const double cost = grain.GetDouble(F_G_PRICE) * grain.GetDouble(F_G_AMOUNT);
    return grain.GetInt(F_G_TYPE) == JUICE ? cost * QVGrain::OZ_PER_FL_OZ : cost;
}

// ---- Texts --------------------------------------------------------------------------------------

void QVGrain::GrainLongNameFunc(QData& grain, wxString& text)
{
    text = grain.GetName() + wxT(" ");
    const int type = grain.GetInt(F_G_TYPE);
    wxString part;
    // Mashing is the usual case and goes unsaid; any other use is put in brackets after the name.
    if (grain.GetInt(F_G_USE) != USE_MASH)
    {
        grain.GetField(F_G_USE, part, 0);
        text += wxT("[") + part + wxT("] ");
    }
    // The same test as in PhaseFunc apart from the use: a boil time left on a grain or a fruit has
    // no meaning and isn't shown.
    if (IsLateSugar(type) && grain.GetDouble(F_G_BOIL_TIME) > 0)
    {
        grain.GetField(F_G_BOIL_TIME, part, QV_TEXT_UNITS);
        text += wxT("[") + QGetRes()->GetString(S_GRAIN_BOIL_WORD) + wxT(" ") + part + wxT("]");
    }
    // Fruit, juice and honey are listed without a colour.
    if (!IsJuiceOrSweet(type))
    {
        grain.GetField(F_G_COLOR, part, QV_TEXT_UNITS);
        text += wxT("(") + part + wxT(")");
    }
}

void QVGrain::TipFunc(QData& grain, wxString& text)
{
    QVTableFrame::TipText(grain, F_G_COLOR, F_G_NOTES, text);
}

wxString QVGrain::HtmlView(QData* grain, int)
{
    // A missing or invalid record gives an empty card rather than an error, so a view can call
    // this with nothing selected.
    if (!grain || !grain->IsValid())
        return wxEmptyString;
    // Chooses the figures as the full edit form does: sugar content and Brix for fruit, juice and
    // honey, the malt analysis for a grain, and potential, yield and bitterness for the rest.
    const int type = grain->GetInt(F_G_TYPE);
    std::vector<int> extract;
    if (IsJuiceOrSweet(type))
        extract = {F_G_SUGAR_CONTENT, F_G_SUGAR_GRAVITY};
    else if (type == GRAIN)
        extract = {F_G_POTENTIAL, F_G_YIELD, F_G_COARSE_FINE, F_G_MOISTURE, F_G_PROTEIN};
    else
        extract = {F_G_POTENTIAL, F_G_YIELD, F_G_IBU_GAL_LB};
    return QVTableFrame::HtmlCard(
        *grain,
        {{false, S_GRAIN_TITLE_ITEM, {F_G_ORIGIN, F_G_TYPE, F_G_PRICE, F_G_MAX_IN_BATCH}},
         {false,
          S_GRAIN_TITLE_DETAILS,
          {F_G_USE, F_G_COLOR, F_G_RECOMMEND_MASH, F_G_NOT_FERMENTABLE}},
         {false, S_GRAIN_TITLE_EXTRACT, extract}},
        F_G_NOTES);
}

// ---- BeerXML ------------------------------------------------------------------------------------

bool QVGrain::GrainImportXMLFunc(QData& grain, wxString& tag, wxString& value)
{
    // BeerXML writes its element names in capitals; all the comparisons below expect small
    // letters.
    tag.MakeLower();
    if (tag == wxT("name"))
        grain.SetString(F_G_NAME, value);
    else if (tag == wxT("amount"))
        SetAmountInKg(grain, QStringToDouble(value, QV_TEXT_STORAGE));
    else if (tag == wxT("type") || (tag == wxT("yield") && grain.GetInt(F_G_TYPE) == JUICE))
    {
        // A juice is kept by volume, through the gravity of its yield: the amount read so far
        // stays the weight the file gave, whichever of these elements comes last. The type is
        // one of BeerXML's five words or the program's own for a fruit, a juice or a honey, which
        // its files carry.
        const bool juice = grain.GetInt(F_G_TYPE) == JUICE;
        // Must come before the type or yield is set, since the stored number is only understood
        // through the old values.
        const double kg = AmountInKg(grain);
        // A yield gets here only once the record is a juice. One that comes before the type is
        // left to the reader, and the type branch then finds it in place. An unknown type word
        // leaves the type as it was.
        if (tag == wxT("yield"))
            grain.SetField(F_G_YIELD, value, QV_TEXT_STORAGE);
        else if (const int type = GrainTypes.FindWord(value); type >= 0)
            grain.SetInt(F_G_TYPE, type);
        // Covers a change into a juice, out of one, and a new yield for one. An amount of 5 read
        // as a grain is 5 kg; when the type turns out to be a juice and its yield is 12, it ends
        // up as 5 / 1.048 = 4.77 l. Between other types the ounces stay valid and aren't
        // rewritten.
        if (juice || grain.GetInt(F_G_TYPE) == JUICE)
            SetAmountInKg(grain, kg);
    }
    else if (tag == wxT("color"))
        // The reader sets no field through the alias of this name: the figure as the file gives
        // it, the Lovibond figure the program keeps.
        grain.SetDouble(F_G_COLOR, QStringToDouble(value, QV_TEXT_STORAGE));
    else if (tag == wxT("recommend_mash") || tag == wxT("add_after_boil"))
        grain.SetInt(tag == wxT("add_after_boil") ? F_G_ADD_AFTER_BOIL : F_G_RECOMMEND_MASH,
                     value.Lower() == wxT("true") ? 1 : 0);
    else if (tag != wxT("version"))
        return false;
    // The "version" element matches no branch and ends here as well: it is accepted and ignored.
    return true;
}

void QVGrain::GrainImportHook(QData& grain)
{
    // Runs before the early return, so additions in recipes get it too. An acid malt without an
    // acid content is given 2 per cent; a figure other than zero is kept.
    if (IsAcidMalt(grain) && grain.GetDouble(F_G_ACID) == 0)
        grain.SetDouble(F_G_ACID, 2);
    // An addition in a recipe keeps its use, and so does a record whose use was already decided;
    // otherwise each new reading would undo the brewer's choice.
    if (grain.GetInt(F_G_IN_RECIPE) || grain.GetInt(F_G_USE_SET))
        return;
    grain.SetInt(F_G_USE_SET, 1);
    const int type = grain.GetInt(F_G_TYPE);
    // No recipe is known here, so this is simpler than SetDefaultUse: fruit, juice and honey go to
    // the primary even where a beer recipe would later choose the secondary. Grains and adjuncts
    // are mashed.
    if (grain.GetInt(F_G_ADD_AFTER_BOIL) || IsJuiceOrSweet(type))
        grain.SetInt(F_G_USE, USE_PRIMARY);
    else
        grain.SetInt(F_G_USE, IsLateSugar(type) ? USE_BOIL : USE_MASH);
}
