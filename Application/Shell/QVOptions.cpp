// The settings record's controller: making and freeing the one "Opts" record, and declaring the
// record types "Reports" (one custom report) and "Opts" (every setting the dialogs edit) with
// their choice lists. The exchange with the option store is in QVOptionsExchange.cpp.
#include "Shell/QVOptions.h"

#include "QData.h"
#include "QDb.h"
#include "QField.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VLocale.h"
#include "VUnits.h"

#include <wx/datetime.h>

#include <array>

int QVOptions::m_show_page = 0;

namespace
{
// Choice lists of the module: captions read once per run, whatever the number of controllers.
QVCodeList Formulas({S_OPT_FORMULA_TINSETH, S_OPT_FORMULA_RAGER, S_OPT_FORMULA_GARETZ}, {});
// Declared with default 0, so a new settings record starts on the first caption. Changing the
// order of captions changes what a held index means.
QVCodeList OBrewTypes({S_WN_EXTRACT, S_WN_PARTIAL, S_WN_ALL_GRAIN}, {});
QVCodeList OCalFolderTypes({S_OPT_CAL_ALL, S_OPT_CAL_FOLDER, S_OPT_CAL_TOP}, {});
// The date formats, each shown by 2 December 2025. The first is the desktop's own form, which may
// be any of the others, so it says whose it is; it is made at each declaration, in the form the
// desktop has then.
QVCodeList DateFormats()
{
    // Day 2 and month 12 differ, so the samples show which comes first: 12/02/25 against 02/12/25.
    const wxString desktop = QFormatDate(wxDateTime(2, wxDateTime::Dec, 2025));
    wxString named;
    // The text must hold one %s for the date. When the resource is missing, the bare placeholder
    // shows the date alone.
    if (!QGetRes()->GetString(S_OPT_DATE_DESKTOP, named))
        named = wxT("%s");
    // The count must match the size of the array. The strings are copied out of the temporary
    // array before it ends with this statement.
    return QVCodeList(
        wxArrayString(4, std::array<wxString, 4>{wxString::Format(named, desktop), L"12/02/25",
                                                 L"02/12/25", L"2025-12-02"}
                             .data()));
}
QVCodeList ODecimalTypes(wxArrayString(2, std::array<const wchar_t*, 2>{L".", L","}.data()));
// Report kinds in the order of their codes: 0 plain text, 1 HTML.
QVCodeList ReportKinds({S_RPT_KIND_TEXT, S_RPT_KIND_HTML}, {});

// The unit-list fields with the unit type whose labels they offer, in declaration order.
struct UnitField
{
    int field;
    int unitType;
};
// Read twice: DeclareUnitFields makes a unit list of each row, and GetUnitFieldType looks a field
// up. Several fields share a type (five of them are volumes), so a type doesn't lead back to one
// field.
const UnitField UnitFields[] = {
    {F_OPT_UNIT_VOLUME, QUT_VOLUME},
    {F_OPT_UNIT_WEIGHT, QUT_WEIGHT},
    {F_OPT_UNIT_SMALL_WEIGHT, QUT_WEIGHT},
    {F_OPT_UNIT_STARTER, QUT_VOLUME},
    {F_OPT_UNIT_SMALL_VOLUME, QUT_VOLUME},
    {F_OPT_UNIT_CARBONATION, QUT_CARBONATION},
    {F_OPT_UNIT_EXTRA_VOLUME, QUT_VOLUME},
    {F_OPT_UNIT_YEAST_WEIGHT, QUT_WEIGHT},
    {F_OPT_UNIT_MASH_VOLUME, QUT_VOLUME},
    {F_OPT_UNIT_TEMPERATURE, QUT_TEMPERATURE},
    {F_OPT_UNIT_PRESSURE, QUT_PRESSURE},
    {F_OPT_UNIT_GRAVITY, QUT_GRAVITY},
    {F_OPT_UNIT_COLOR, QUT_COLOR},
    {F_OPT_UNIT_LENGTH, QUT_LENGTH},
    {F_OPT_UNIT_REFRACT, QUT_REFRACTIVE},
    {F_OPT_UNIT_HOP_RATE, QUT_HOP_RATE},
    {F_OPT_UNIT_WATER_GRAIN, QUT_WATER_GRAIN},
    {F_OPT_UNIT_CALORIES, QUT_CALORIES},
};

// Decimals shown per unit class, with their record defaults, in declaration order.
struct IntField
{
    // Also the row type of AddBools, where the default is 0 for off and 1 for on.
    int field;
    int def;
};
// Length and calories have a unit list above but no decimals field here, so the two tables don't
// match row by row.
const IntField DecimalFields[] = {
    {F_OPT_DEC_VOLUME, 2},       {F_OPT_DEC_WEIGHT, 2},       {F_OPT_DEC_SMALL_WEIGHT, 2},
    {F_OPT_DEC_STARTER, 2},      {F_OPT_DEC_SMALL_VOLUME, 2}, {F_OPT_DEC_EXTRA_VOLUME, 1},
    {F_OPT_DEC_YEAST_WEIGHT, 1}, {F_OPT_DEC_MASH_VOLUME, 2},  {F_OPT_DEC_TEMPERATURE, 2},
    {F_OPT_DEC_PRESSURE, 2},     {F_OPT_DEC_GRAVITY, 2},      {F_OPT_DEC_COLOR, 2},
    {F_OPT_DEC_REFRACT, 2},      {F_OPT_DEC_CARBONATION, 1},  {F_OPT_DEC_WATER_GRAIN, 3},
    {F_OPT_DEC_HOP_RATE, 2},
};

// Plain doubles with their record defaults and decimals (-1: the field's own).
struct DoubleField
{
    int field;
    double def;
    // Any negative value leaves the precision alone; 0 would be set as no decimals.
    int decimals;
};
const DoubleField HopDoubles[] = {{F_OPT_HOP_FIRST_WORT, O_HOP_FIRST_WORT_DEFAULT, -1},
                                  {F_OPT_HOP_MASH, O_HOP_MASH_DEFAULT, -1},
                                  {F_OPT_HOP_LEAF, O_HOP_LEAF_DEFAULT, -1}};
const DoubleField AdvancedDoubles[] = {
    {F_OPT_ABSORPTION, O_GRAIN_ABSORPTION_DEFAULT, 4},
    {F_OPT_BIAB_ABSORPTION, O_BIAB_ABSORPTION_DEFAULT, 4},
    {F_OPT_GRAIN_HEAT, O_GRAIN_HEAT_DEFAULT, 4},
    {F_OPT_GRAIN_VOLUME, O_GRAIN_VOLUME_DEFAULT, 4},
    {F_OPT_STEEP_YIELD, O_STEEP_YIELD_DEFAULT, 1},
};
// The amount steps are kept in ounces: the record starts with them in the units the options start
// with.
const DoubleField StepDoubles[] = {
    {F_OPT_STEP_WATER, QConvertUnits(O_STEP_WATER_DEFAULT, QU_OZ, O_UNIT_VOLUME_DEFAULT), 3},
    {F_OPT_STEP_GRAIN, QConvertUnits(O_STEP_GRAIN_DEFAULT, QU_OZ, O_UNIT_WEIGHT_DEFAULT), 3},
    {F_OPT_STEP_HOPS, QConvertUnits(O_STEP_HOPS_DEFAULT, QU_OZ, O_UNIT_SMALL_WEIGHT_DEFAULT), 3},
    {F_OPT_STEP_YEAST, QConvertUnits(O_STEP_YEAST_DEFAULT, QU_OZ, O_UNIT_SMALL_VOLUME_DEFAULT), 3},
    {F_OPT_NEW_HOP_AMOUNT, O_NEW_HOP_AMOUNT_DEFAULT, 3},
    {F_OPT_NEW_GRAIN_AMOUNT, O_NEW_GRAIN_AMOUNT_DEFAULT, 3},
};
const DoubleField YeastDoubles[] = {
    {F_OPT_REHYDRATE, O_REHYDRATE_WATER_DEFAULT, -1},
    {F_OPT_DRY_CELLS, O_DRY_CELLS_DEFAULT, -1},
    {F_OPT_DRY_LOSS, O_DRY_LOSS_DEFAULT, -1},
    {F_OPT_DRY_START, O_VIABILITY_DRY_DEFAULT, -1},
    {F_OPT_PITCH_ALE, O_PITCH_ALE_DEFAULT, -1},
    {F_OPT_PITCH_HYBRID, O_PITCH_HYBRID_DEFAULT, -1},
    {F_OPT_PITCH_LAGER, O_PITCH_LAGER_DEFAULT, -1},
    {F_OPT_PITCH_WINE, O_PITCH_WINE_DEFAULT, -1},
    {F_OPT_CULTURE_LOSS, O_CULTURE_LOSS_DEFAULT, -1},
    {F_OPT_CULTURE_START, O_VIABILITY_CULTURE_DEFAULT, -1},
    {F_OPT_SLURRY_DENSITY, O_SLURRY_DENSITY_DEFAULT, -1},
    {F_OPT_SLURRY_NONYEAST, O_SLURRY_NONYEAST_DEFAULT, -1},
    {F_OPT_STARTER_GROWTH, O_STARTER_GROWTH_DEFAULT, -1},
    {F_OPT_STIR_GROWTH, O_STIR_GROWTH_DEFAULT, -1},
    {F_OPT_LIQUID_LOSS, O_LIQUID_LOSS_DEFAULT, -1},
    {F_OPT_LIQUID_START, O_VIABILITY_LIQUID_DEFAULT, -1},
};

// Adds the fields in table order. The precision is set after the field is added, since it is
// addressed by the field's id.
void AddDoubles(QSchema& s, const DoubleField* fields, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        s.AddDouble(fields[i].field, fields[i].def, 0);
        if (fields[i].decimals >= 0)
            s.SetPrecision(fields[i].field, fields[i].decimals);
    }
}

// Takes the row count from the array type, so a row added to a table is declared without a count
// to update.
template <size_t N> void AddDoubles(QSchema& s, const DoubleField (&fields)[N])
{
    AddDoubles(s, fields, N);
}

void AddBools(QSchema& s, std::initializer_list<IntField> fields)
{
    for (const IntField& f : fields)
        s.AddBool(f.field, f.def);
}

// A width of 0 leaves the control at its own size, and then the line count is ignored too. The
// address, with 40 and 4, gets a control 40 cells wide and 4 lines high.
void AddText(QSchema& s, int field, const wchar_t* def, int width, int lines = 0)
{
    s.AddVText(field, def);
    if (width > 0)
        s.SetFieldCtrlSize(field, QVTableFrame::CharCells(width, lines));
}

// For names the brewer can't type: the language and alarm files are set by their buttons on the
// Theme page.
void AddReadOnlyText(QSchema& s, int field, int width)
{
    AddText(s, field, L"", width);
    s.SetFieldFmt(field, QFMT_READONLY);
}
}  // namespace

// The handle is allocated even when no record can be made, so GetRecord always has an object to
// refer to. With a null database it stays an empty handle, which callers must allow for.
QVOptions::QVOptions(QDb* db) : m_db(db), m_record(new QData())
{
    // The page is shared by all controllers, so making another one sends the next options dialog
    // back to the first page.
    m_show_page = 0;
    // The record type has to be declared before a record of it can be made below. A second
    // controller on the same database finds it declared and only makes its own record.
    InitOptionsSchema(db);
    if (db && db->GetSchema(RT_OPTS))
        *m_record = QData(db, db->New(RT_OPTS));
}

QVOptions::~QVOptions()
{
    // The record is freed through the handle, so this comes before the handle is deleted. An empty
    // handle has no record to free.
    if (m_record->IsValid())
        m_record->Free();
    delete m_record;
}

int QVOptions::GetUnitFieldType(int fieldId)
{
    for (const UnitField& u : UnitFields)
        if (u.field == fieldId)
            return u.unitType;
    return 0;
}

void QVOptions::InitOptionsSchema(QDb* db)
{
    // Finding "Opts" stands for both types, since they are declared together here. This lets
    // several controllers share one database.
    if (!db || QVTableFrame::IsDeclared(*db, RT_OPTS))
        return;
    // Reports come first because the settings record holds a table of them.
    DeclareReports(*db);
    // The pointer isn't kept: later code finds the schema in the database by its id. The defaults
    // given to the fields are only the start values of a new record; loading through ExchangeData
    // replaces them with the stored settings.
    QSchema* s = new QSchema(*db, RT_OPTS, L"Opts");
    DeclareBrewingFields(*db, *s);
    DeclareHopAndAdvancedFields(*s);
    DeclareUnitFields(*s);
    DeclareOtherFields(*s);
    RegisterTemplates(*s);
    RegisterStartupTemplate(*s);
    RegisterAboutTemplate(*s);
    RegisterThemeButtons();
}

// Declares one custom report: its name, the record type it is about ("Recipe" unless changed), its
// kind, its file and the system mark. The form is registered last, when the fields it shows exist.
void QVOptions::DeclareReports(QDb& db)
{
    QSchema* s = new QSchema(db, RT_REPORTS, L"Reports");
    s->AddFixedText(F_CUSTOM_RPT_NAME, 80, L"");
    s->SetFieldCtrlSize(F_CUSTOM_RPT_NAME, QVTableFrame::CharCells(50));
    s->AddFixedText(F_CUSTOM_RPT_SCHEMA, 80, L"Recipe");
    ReportKinds.Declare(*s, F_CUSTOM_RPT_KIND, 0);
    AddText(*s, F_CUSTOM_RPT_FILE, L"", 35);
    s->AddInt(F_CUSTOM_RPT_SYSTEM, L"SystemReport", 0, 0);
    s->SetIconId(RT_REPORTS);
    RegisterReportForm(*s);
}

void QVOptions::DeclareBrewingFields(QDb& db, QSchema& s)
{
    AddText(s, F_OPT_DEF_BREWER, L"", 50);
    OBrewTypes.Declare(s, F_OPT_DEF_BREW_TYPE, L"FO_BREW_TYPE", 0);
    OCalFolderTypes.Declare(s, F_OPT_CAL_RECIPES, L"FO_CAL_FOLDER", 0);
    AddBools(s, {{F_OPT_CAL_BREWER, 0}, {F_OPT_CAL_CLOUD, 1}});
    // The default recipe's equipment exists only where the equipment table is declared.
    if (QSchema* equipment = db.GetSchema(RT_EQUIPMENT))
    {
        // The object field goes first, as the name below is a sub-field reached through it.
        // Without an equipment table neither field exists, so code using them must allow for that.
        s.AddObject(F_OPT_DEF_EQUIPMENT, *equipment, 0);
        s.AddSubField(F_OPT_DEF_EQUIP_NAME, F_OPT_DEF_EQUIPMENT, F_E_NAME);
        // Shown as a button, which opens the equipment chooser; the name itself comes from the
        // chosen equipment.
        s.SetFieldFmt(F_OPT_DEF_EQUIP_NAME, QFMT_BUTTON);
        s.SetFieldCtrlSize(F_OPT_DEF_EQUIP_NAME, QVTableFrame::CharCells(35));
    }
    AddText(s, F_OPT_ADDRESS, L"", 40, 4);
    AddText(s, F_OPT_EMAIL, L"", 40);
    AddReadOnlyText(s, F_OPT_LANG_FILE, 35);
    AddText(s, F_OPT_PHONE, L"", 0);
    AddText(s, F_OPT_CLUB, L"", 0);
}

void QVOptions::DeclareHopAndAdvancedFields(QSchema& s)
{
    Formulas.Declare(s, F_OPT_HOP_MODEL, L"FO_H_FORMULA", 0);
    AddDoubles(s, HopDoubles);
    s.AddBool(F_OPT_HOP_FORMS_ON, 1);
    // Plug and pellet stand apart from the HopDoubles table to keep their place after the switch
    // in declaration order.
    s.AddDouble(F_OPT_HOP_PLUG, O_HOP_PLUG_DEFAULT, 0);
    s.AddDouble(F_OPT_HOP_PELLET, O_HOP_PELLET_DEFAULT, 0);
    s.AddFixedText(F_LOGIN_USER, 24, L"");
    s.SetFieldCtrlSize(F_LOGIN_USER, QVTableFrame::CharCells(24));
    // Here 24 is only the width of the control. The user name above is a fixed text, where 24 is
    // the length of the field as well.
    AddText(s, F_LOGIN_PASSWORD, L"", 24);
    s.AddBool(F_OPT_CLOUD_RECIPES, 0);
    AddDoubles(s, AdvancedDoubles);
    AddText(s, F_OPT_BREW_LOG, O_BREW_LOG_FOLDER_DEFAULT, 0);
    s.AddDouble(F_OPT_ATTEN_SLOPE, O_ATTEN_SLOPE_DEFAULT, 0);
    s.SetPrecision(F_OPT_ATTEN_SLOPE, 3);
    s.AddDouble(F_OPT_ATTEN_TEMP, O_MASH_REF_TEMP_DEFAULT, 0);
    s.SetPrecision(F_OPT_ATTEN_TEMP, 2);
    s.AddBool(F_OPT_ATTEN_ON, 1);
    s.AddInt(F_OPT_ARCHIVE_COUNT, 1000);
    AddBools(s, {{F_OPT_CHECK_UPDATES, 1}, {F_OPT_GET_NEWS, 1}});
}

void QVOptions::DeclareUnitFields(QSchema& s)
{
    // The tables drive the declaration: a new row there adds its field here, and the order of rows
    // is the order of the fields.
    for (const UnitField& u : UnitFields)
        s.AddUnitList(u.field, u.unitType);
    for (const IntField& d : DecimalFields)
        s.AddInt(d.field, d.def);
    // The steps start converted from ounces, while the new hop and grain amounts in the same table
    // are taken as they stand.
    AddDoubles(s, StepDoubles);
    AddBools(s, {{F_OPT_LBS_OZ, 1}, {F_OPT_HOP_PRICE_UNIT, 0}});
    // The list is built anew on this call, unlike the shared lists above, so the desktop's form is
    // read at this moment.
    DateFormats().Declare(s, F_OPT_DATE_FORMAT, L"FO_DATE_FMT", 0);
}

void QVOptions::DeclareOtherFields(QSchema& s)
{
    s.AddFixedText(F_OPT_CURRENCY, 5, L"");
    s.SetFieldCtrlSize(F_OPT_CURRENCY, QVTableFrame::CharCells(5));
    ODecimalTypes.Declare(s, F_OPT_DECIMAL, L"FO_DECIMAL", 0);
    s.AddBool(F_OPT_CURRENCY_FIRST, 1);
    s.AddInt(F_OPT_MONEY_DECIMALS, 2);
    // Refractometer readings are kept in Brix and gravities in SG whatever is shown.
    s.AddDouble(F_OPT_REF_WATER, O_REF_WATER_DEFAULT, 0);
    // The reading is held in Brix and shown in the unit of the refractometer option, so changing
    // that option changes the display and not the held value.
    s.SetUnits(F_OPT_REF_WATER, QUT_REFRACTIVE, QU_BRIX, O_UNIT_REFRACT, 0);
    s.AddDouble(F_OPT_REF_WORT, O_REF_WORT_DEFAULT, 0);
    s.SetUnits(F_OPT_REF_WORT, QUT_REFRACTIVE, QU_BRIX, O_UNIT_REFRACT, 0);
    s.AddSG(F_OPT_REF_GRAVITY, O_REF_GRAVITY_DEFAULT, O_UNIT_GRAVITY);
    // Computed by BrixCorrection from the calibration readings, so it is read-only and holds no
    // value of its own. Wort at 12.5, water at 0 and a true Plato of 12 give 12.5 / 12, shown with
    // five decimals as 1.04167.
    s.AddDoubleFunc(F_OPT_BRIX_FACTOR, BrixCorrection, QFMT_READONLY);
    s.SetPrecision(F_OPT_BRIX_FACTOR, 5);
    AddDoubles(s, YeastDoubles);
    AddBools(s, {{F_OPT_GLASS_NSRM, 1},
                 {F_OPT_SHORT_FORMS, 1},
                 {F_OPT_ASK_SAVE, 0},
                 {F_OPT_ALWAYS_CONFIRM, 0},
                 {F_OPT_WIDE_TABS, 0}});
    s.AddInt(F_OPT_CONFIRM_COUNT, 3);
    AddReadOnlyText(s, F_OPT_ALARM_FILE, 35);
    AddBools(s, {{F_OPT_TIPS_CHECKBOX, 1},
                 {F_OPT_TIPS_LIST, 1},
                 {F_OPT_TIPS_TEXT, 1},
                 {F_OPT_TIPS_CHOICE, 1},
                 {F_OPT_PRINT_BROWSER, 0}});
    // Holds the custom reports as rows inside the settings record, so adding or deleting one in
    // the dialog reaches the report registry only on confirming. The control is 57 cells wide and
    // 25 lines high.
    s.AddTable(F_OPT_REPORTS, L"Reports", RT_REPORTS);
    s.SetFieldCtrlSize(F_OPT_REPORTS, QVTableFrame::CharCells(57, 25));
}
