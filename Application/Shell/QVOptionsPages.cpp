// The nine pages of the options dialog: each lays out its part of the settings record in groups,
// one below the other, on its own data panel.
#include "Shell/QVOptions.h"

#include "QData.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "VGlobals.h"
#include "VSeams.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <wx/hyperlink.h>

#include <vector>

namespace
{
// The cloud service's pages behind the Cloud page's links.
constexpr const wchar_t* LOST_PASSWORD_PAGE = L"/lostpassword";
// CloudLink joins these paths to the host with no separator, so each needs its leading slash.
constexpr const wchar_t* NEW_USER_PAGE = L"/newuser";

// The password box bit of a field's control flags.
constexpr int PASSWORD_BOX = 0x2000000;

// One row of the Units page's grid; 0 is a blank cell.
struct UnitRow
{
    // The order is relied on twice: the table below fills the members by position, and the Units
    // page passes them to the grid as its columns from left to right. `step` and `newAmount` are
    // the amounts whose numbers are read in the row's unit.
    int unit, decimals, step, newAmount;
};
// The order here is the order on the page and has no bearing on the order in which the settings
// are stored. A step has to stay in the row of the unit that StepPairs converts it with:
// F_OPT_STEP_HOPS is converted with O_UNIT_SMALL_WEIGHT, so it sits in the small weight row. In
// another row the label beside it would not match its number.
const UnitRow UnitRows[] = {
    {F_OPT_UNIT_VOLUME, F_OPT_DEC_VOLUME, F_OPT_STEP_WATER, 0},
    {F_OPT_UNIT_MASH_VOLUME, F_OPT_DEC_MASH_VOLUME, 0, 0},
    {F_OPT_UNIT_WEIGHT, F_OPT_DEC_WEIGHT, F_OPT_STEP_GRAIN, F_OPT_NEW_GRAIN_AMOUNT},
    {F_OPT_UNIT_SMALL_WEIGHT, F_OPT_DEC_SMALL_WEIGHT, F_OPT_STEP_HOPS, F_OPT_NEW_HOP_AMOUNT},
    {F_OPT_UNIT_STARTER, F_OPT_DEC_STARTER, 0, 0},
    {F_OPT_UNIT_SMALL_VOLUME, F_OPT_DEC_SMALL_VOLUME, F_OPT_STEP_YEAST, 0},
    {F_OPT_UNIT_EXTRA_VOLUME, F_OPT_DEC_EXTRA_VOLUME, 0, 0},
    {F_OPT_UNIT_YEAST_WEIGHT, F_OPT_DEC_YEAST_WEIGHT, 0, 0},
    {F_OPT_UNIT_TEMPERATURE, F_OPT_DEC_TEMPERATURE, 0, 0},
    {F_OPT_UNIT_PRESSURE, F_OPT_DEC_PRESSURE, 0, 0},
    {F_OPT_UNIT_GRAVITY, F_OPT_DEC_GRAVITY, 0, 0},
    {F_OPT_UNIT_COLOR, F_OPT_DEC_COLOR, 0, 0},
    {F_OPT_UNIT_WATER_GRAIN, F_OPT_DEC_WATER_GRAIN, 0, 0},
    {F_OPT_UNIT_CALORIES, 0, 0, 0},
    {F_OPT_UNIT_REFRACT, F_OPT_DEC_REFRACT, 0, 0},
    {F_OPT_UNIT_CARBONATION, F_OPT_DEC_CARBONATION, 0, 0},
    {F_OPT_UNIT_HOP_RATE, F_OPT_DEC_HOP_RATE, 0, 0},
};

}  // namespace

// Looks up the amounts that are shown in the unit of `unitFieldId`, using the same table that lays
// out the Units page. F_OPT_UNIT_WEIGHT gives the grain step, then the new grain amount;
// F_OPT_UNIT_SMALL_VOLUME gives only the yeast step; a row without amounts, or a field that has no
// row, gives an empty list.
std::vector<int> QVOptions::AmountsShownIn(int unitFieldId)
{
    std::vector<int> amounts;
    // No early exit is needed: a unit field has one row at most, so the amounts of two rows are
    // never mixed.
    for (const UnitRow& row : UnitRows)
        if (row.unit == unitFieldId)
            for (int amount : {row.step, row.newAmount})
                if (amount)
                    amounts.push_back(amount);
    return amounts;
}

namespace
{
// Groups added one below the other, neither stretching nor expanding the page.
VSizer* Column(std::initializer_list<VSizer*> groups)
{
    // Direction 0 stacks the groups; the pages pass 1 where parts stand side by side.
    VSizer* box = VSizer::NewBoxSizer(0);
    // A null group is skipped, which lets a page pass an optional part without testing for it
    // first, as the Brewing page does with its equipment row.
    for (VSizer* group : groups)
        if (group)
            box->Add(group, 0, true, 2);
    return box;
}

// A link to a page of the cloud service, opened through the program's browser.
wxHyperlinkCtrl* CloudLink(wxWindow* parent, int textId, const wchar_t* path)
{
    wxString text;
    QGetResString(textId, text);
    // The text's resource id also serves as the control's window id. The parent window owns the
    // link and destroys it, so the returned pointer must not be deleted.
    auto* link = new wxHyperlinkCtrl(parent, textId, text, QVDocument::CloudWebHost() + path,
                                     wxDefaultPosition, wxDefaultSize,
                                     wxHL_ALIGN_LEFT | wxNO_BORDER | wxHL_CONTEXTMENU);
    // The handler does not call Skip(), so wxWidgets takes the event as handled and does not also
    // launch the default browser itself.
    link->Bind(wxEVT_HYPERLINK, [](wxHyperlinkEvent& event) { VOpenInBrowser(event.GetURL()); });
    return link;
}

// A file field with its buttons below the file name: `clear` only while a file is chosen.
VSizer* FileGroup(VSizerFactory& factory, wxWindow* parent, QData& record, int fieldId, int choose,
                  int clear)
{
    VSizer* group = factory.GetGroup({fieldId}, nullptr);
    // The field is read once, while the page is being laid out. Choosing or clearing a file later
    // does not add or remove the second button until the page is built again.
    std::vector<int> buttons{choose};
    if (!record.GetString(fieldId).empty())
        buttons.push_back(clear);
    group->AddText(parent, L"");
    group->Add(factory.GetButtonGroup(buttons, VButtonLine::Row, 0, VButtonLook::Text), 0, false,
               0);
    return group;
}
}  // namespace

// The default brewer, type and equipment are not in the pair tables: ExchangeDefRecipe moves them
// to and from the default recipe. The news and update switches shown here travel with HopPairs, so
// a field's page says nothing about the table that stores it.
VSizer* QVOptions::BrewingOptsSizerFunc(wxWindow* parent, QData* record, int)
{
    VSizerFactory factory(parent, *record);
    VSizer* equipment = nullptr;
    if (record->HasField(F_OPT_DEF_EQUIP_NAME))  // only where the equipment table exists
    {
        // A row rather than a column, so the edit button stands beside the equipment's name.
        // Without the field the pointer stays null and Column leaves the row out.
        equipment = VSizer::NewBoxSizer(1);
        equipment->Add(factory.GetHorzGroup({F_OPT_DEF_EQUIP_NAME}, nullptr), 0, false, 0);
        equipment->Add(factory.GetMiniButtonGroup({M_EDIT_EQUIPMENT}, 1), 0, false, 0);
    }
    return Column({factory.GetGroup({F_OPT_DEF_BREWER, F_OPT_DEF_BREW_TYPE}, nullptr), equipment,
                   factory.GetLabeledGroup(S_OPT_GROUP_BREWER,
                                           {F_OPT_ADDRESS, F_OPT_CLUB, F_OPT_PHONE, F_OPT_EMAIL},
                                           nullptr, false),
                   factory.GetLabeledGroup(S_OPT_GROUP_CALENDAR,
                                           {F_OPT_CAL_RECIPES, F_OPT_CAL_BREWER, F_OPT_CAL_CLOUD},
                                           nullptr, false),
                   factory.GetLabeledGroup(S_OPT_GROUP_STARTUP,
                                           {F_OPT_GET_NEWS, F_OPT_CHECK_UPDATES}, nullptr, false)});
}

// Two grids are built one after the other with the same factory, each closed by EndGrid before the
// next begins. The table's 17 rows and the heading make the first grid 18 rows of four cells.
VSizer* QVOptions::UnitOptsSizerFunc(wxWindow* parent, QData* record, int)
{
    VSizerFactory factory(parent, *record);
    VSizer* presets = factory.GetButtonGroup({B_OPT_US, B_OPT_METRIC, B_OPT_IMPERIAL},
                                             VButtonLine::Row, 0, VButtonLook::Icon);
    // A heading row, then one row per kind of unit.
    factory.BeginGrid(1 + int(std::size(UnitRows)), 4, true);
    // The leading 0 leaves the cell above the unit names blank, so the three headings stand over
    // columns two to four.
    factory.AddTextToGrid({0, S_OPT_COL_DECIMALS, S_OPT_COL_STEP, S_OPT_COL_NEW_AMOUNT});
    // Zeros are passed on rather than dropped, because cells are filled in sequence: the calories
    // row has only a unit, and without its three blanks the next row would start in the wrong
    // column.
    for (const UnitRow& row : UnitRows)
        factory.AddFieldsToGrid({row.unit, row.decimals, row.step, row.newAmount}, nullptr);
    VSizer* units = factory.EndGrid(0);
    VSizer* switches = factory.GetGroup({F_OPT_LBS_OZ, F_OPT_HOP_PRICE_UNIT}, nullptr);
    // Two rows of three cells hold the five money and date fields, with one cell left over. This
    // grid is closed in the return statement below, where it also gets its title.
    factory.BeginGrid(2, 3, true);
    factory.AddFieldsToGrid({F_OPT_CURRENCY, F_OPT_DECIMAL, F_OPT_CURRENCY_FIRST,
                             F_OPT_MONEY_DECIMALS, F_OPT_DATE_FORMAT},
                            nullptr);
    return Column({presets, units, switches, factory.EndGrid(S_OPT_GROUP_MONEY)});
}

// These seven fields are stored through HopPairs, the model and the forms switch as whole numbers
// and the others as doubles.
VSizer* QVOptions::HopsOptsSizerFunc(wxWindow* parent, QData* record, int)
{
    VSizerFactory factory(parent, *record);
    return Column({factory.GetLabeledGroup(S_OPT_GROUP_FORMULA,
                                           {F_OPT_HOP_MODEL, F_OPT_HOP_FIRST_WORT, F_OPT_HOP_MASH},
                                           nullptr, false),
                   factory.GetLabeledGroup(
                       S_OPT_GROUP_HOP_FORMS,
                       {F_OPT_HOP_LEAF, F_OPT_HOP_PLUG, F_OPT_HOP_PELLET, F_OPT_HOP_FORMS_ON},
                       nullptr, false)});
}

// Two columns are built separately and then set side by side, so a group added to one does not
// move the groups of the other. The fields are stored through RefractometerYeastPairs.
VSizer* QVOptions::YeastOptsSizerFunc(wxWindow* parent, QData* record, int)
{
    VSizerFactory factory(parent, *record);
    VSizer* left =
        Column({factory.GetLabeledGroup(
                    S_OPT_GROUP_PITCHING,
                    {F_OPT_PITCH_ALE, F_OPT_PITCH_LAGER, F_OPT_PITCH_HYBRID, F_OPT_PITCH_WINE},
                    nullptr, false),
                factory.GetLabeledGroup(S_OPT_GROUP_STARTER,
                                        {F_OPT_STARTER_GROWTH, F_OPT_STIR_GROWTH}, nullptr, false),
                factory.GetLabeledGroup(S_OPT_GROUP_DRY_YEAST, {F_OPT_DRY_CELLS, F_OPT_REHYDRATE},
                                        nullptr, false)});
    VSizer* right = Column(
        {factory.GetLabeledGroup(S_OPT_GROUP_VIABILITY,
                                 {F_OPT_LIQUID_START, F_OPT_LIQUID_LOSS, F_OPT_DRY_START,
                                  F_OPT_DRY_LOSS, F_OPT_CULTURE_START, F_OPT_CULTURE_LOSS},
                                 nullptr, false),
         factory.GetLabeledGroup(S_OPT_GROUP_SLURRY, {F_OPT_SLURRY_DENSITY, F_OPT_SLURRY_NONYEAST},
                                 nullptr, false)});
    VSizer* box = VSizer::NewBoxSizer(1);
    box->Add(left, 0, false, 0);
    box->Add(right, 0, false, 0);
    return box;
}

// F_OPT_BRIX_FACTOR is shown beside its inputs, but loading skips it when the record computes it,
// while a save still stores its value. BrixCorrection divides the wort reading less the water
// reading by the gravity in Plato: readings of 12.5 and 0.5 at 12 Plato give 1.0.
VSizer* QVOptions::RefOptsSizerFunc(wxWindow* parent, QData* record, int)
{
    VSizerFactory factory(parent, *record);
    return Column(
        {factory.GetLabeledGroup(S_OPT_GROUP_REF_WATER, {F_OPT_REF_WATER}, nullptr, false),
         factory.GetLabeledGroup(S_OPT_GROUP_REF_WORT,
                                 {F_OPT_REF_WORT, F_OPT_REF_GRAVITY, F_OPT_BRIX_FACTOR}, nullptr,
                                 false)});
}

// The password has no entry in the pair tables: ExchangePassword moves it and writes it only when
// the typed text differs from the stored one.
VSizer* QVOptions::CloudOptsSizerFunc(wxWindow* parent, QData* record, int)
{
    VSizerFactory factory(parent, *record);
    // One entry per field of the login group, in the same order. Swapping the two fields without
    // swapping these would mask the user name and show the password.
    const int loginFlags[] = {0, PASSWORD_BOX};
    VSizer* box =
        Column({factory.GetLabeledGroup(S_OPT_GROUP_STORAGE, {F_OPT_CLOUD_RECIPES}, nullptr, false),
                factory.GetLabeledGroup(S_OPT_GROUP_LOGIN, {F_LOGIN_USER, F_LOGIN_PASSWORD},
                                        loginFlags, false)});
    // The links are windows, not sizers, so they cannot go into Column's list and are added to its
    // result.
    box->Add(CloudLink(parent, S_LOGIN_LOST_PASSWORD, LOST_PASSWORD_PAGE), 0, true, 2);
    box->Add(CloudLink(parent, S_LOGIN_NEW_USER, NEW_USER_PAGE), 0, true, 2);
    return box;
}

// Most of these fields only change stored options, but a save also applies the four tip switches
// at once and reloads the glasses if their option changed.
VSizer* QVOptions::ThemeOptsSizerFunc(wxWindow* parent, QData* record, int)
{
    VSizerFactory factory(parent, *record);
    return Column(
        {factory.GetLabeledGroup(S_OPT_GROUP_LOOK,
                                 {F_OPT_GLASS_NSRM, F_OPT_SHORT_FORMS, F_OPT_WIDE_TABS}, nullptr,
                                 false),
         factory.GetLabeledGroup(S_OPT_GROUP_DELETING, {F_OPT_CONFIRM_COUNT}, nullptr, false),
         factory.GetLabeledGroup(S_OPT_GROUP_ASKING, {F_OPT_ASK_SAVE, F_OPT_ALWAYS_CONFIRM},
                                 nullptr, false),
         factory.GetLabeledGroup(
             S_OPT_GROUP_TIPS,
             {F_OPT_TIPS_LIST, F_OPT_TIPS_TEXT, F_OPT_TIPS_CHOICE, F_OPT_TIPS_CHECKBOX}, nullptr,
             false),
         FileGroup(factory, parent, *record, F_OPT_LANG_FILE, B_OPT_ADD_LANGUAGE,
                   B_OPT_DELETE_LANGUAGE),
         FileGroup(factory, parent, *record, F_OPT_ALARM_FILE, B_OPT_CHOOSE_ALARM,
                   B_OPT_CLEAR_ALARM)});
}

VSizer* QVOptions::ReportOptsSizerFunc(wxWindow* parent, QData* record, int)
{
    VSizerFactory factory(parent, *record);
    // Built by hand instead of with Column, which gives its groups no share of the spare height;
    // the report list needs it.
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(factory.GetGroup({F_OPT_PRINT_BROWSER}, nullptr), 0, true, 2);
    VSizer* reports = VSizer::NewBoxSizer(1);
    // GetField may return null, in which case the row holds just the buttons.
    if (VSizer* list = factory.GetField(F_OPT_REPORTS, 0))
        reports->Add(list, 1, true, 0);
    reports->Add(factory.GetButtonGroup({B_OPT_ADD_REPORT, B_OPT_EDIT_REPORT, B_OPT_DELETE_REPORT},
                                        VButtonLine::Column, 0, VButtonLook::Icon),
                 0, false, 0);
    // The weight of 1, against 0 for the print switch above, hands the remaining height to the
    // list and its buttons.
    box->Add(reports, 1, true, 2);
    return box;
}

// The ten fields here are exactly those of AdvancedPairs. A new field needs an entry there as well
// as a place here, or ExchangeAll will neither load nor store it.
VSizer* QVOptions::AdvOptsSizerFunc(wxWindow* parent, QData* record, int)
{
    VSizerFactory factory(parent, *record);
    return Column(
        {factory.GetLabeledGroup(S_OPT_GROUP_GRAIN,
                                 {F_OPT_ABSORPTION, F_OPT_BIAB_ABSORPTION, F_OPT_GRAIN_HEAT,
                                  F_OPT_GRAIN_VOLUME, F_OPT_STEEP_YIELD},
                                 nullptr, false),
         factory.GetLabeledGroup(S_OPT_GROUP_ATTEN,
                                 {F_OPT_ATTEN_ON, F_OPT_ATTEN_SLOPE, F_OPT_ATTEN_TEMP}, nullptr,
                                 false),
         factory.GetLabeledGroup(S_OPT_GROUP_BREW_LOG, {F_OPT_BREW_LOG}, nullptr, false),
         factory.GetLabeledGroup(S_OPT_GROUP_ARCHIVE, {F_OPT_ARCHIVE_COUNT}, nullptr, false)});
}
