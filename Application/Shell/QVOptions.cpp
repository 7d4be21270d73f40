// The settings record's controller: making and freeing the one "Opts" record, and declaring the
// record types "Reports" (one custom report) and "Opts" (every setting the dialogs edit) with
// their choice lists. The exchange with the option store is in QVOptionsExchange.cpp.
#include "Shell/QVOptions.h"

#include "QData.h"
#include "QDb.h"
#include "QField.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VUnits.h"

#include <array>

int QVOptions::m_show_page = 0;

namespace
{
// Choice lists of the module: captions read once per run, whatever the number of controllers.
QVCodeList Formulas({S_OPT_FORMULA_TINSETH, S_OPT_FORMULA_RAGER, S_OPT_FORMULA_GARETZ}, {});
QVCodeList OBrewTypes({S_WN_EXTRACT, S_WN_PARTIAL, S_WN_ALL_GRAIN}, {});
QVCodeList OCalFolderTypes({S_OPT_CAL_ALL, S_OPT_CAL_FOLDER, S_OPT_CAL_TOP}, {});
QVCodeList ODateFmts(wxArrayString(
    4,
    std::array<const wchar_t*, 4>{L"02 Dec 25", L"12/02/25", L"02/12/25", L"2015-02-22"}.data()));
QVCodeList ODecimalTypes(wxArrayString(2, std::array<const wchar_t*, 2>{L".", L","}.data()));
// Report kinds in the order of their codes: 0 plain text, 1 HTML.
QVCodeList ReportKinds({S_RPT_KIND_TEXT, S_RPT_KIND_HTML}, {});

// The unit-list fields with the unit type whose labels they offer, in declaration order.
struct UnitField
{
    int field;
    int unitType;
};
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
    int field;
    int def;
};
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
    int decimals;
};
const DoubleField HopDoubles[] = {
    {F_OPT_HOP_FIRST_WORT, 10, -1}, {F_OPT_HOP_MASH, -80, -1}, {F_OPT_HOP_LEAF, -80, -1}};
const DoubleField AdvancedDoubles[] = {
    {F_OPT_ABSORPTION, 0.96, 4},    {F_OPT_BIAB_ABSORPTION, 0.586, 4}, {F_OPT_GRAIN_HEAT, 0.38, 4},
    {F_OPT_GRAIN_VOLUME, 0.652, 4}, {F_OPT_STEEP_YIELD, 15, 1},
};
const DoubleField StepDoubles[] = {
    {F_OPT_STEP_WATER, 0.5, 3}, {F_OPT_STEP_GRAIN, 0.25, 3},  {F_OPT_STEP_HOPS, 0.25, 3},
    {F_OPT_STEP_YEAST, 1, 3},   {F_OPT_NEW_HOP_AMOUNT, 1, 3}, {F_OPT_NEW_GRAIN_AMOUNT, 1, 3},
};
const DoubleField YeastDoubles[] = {
    {F_OPT_REHYDRATE, 10, -1},     {F_OPT_DRY_CELLS, 18, -1},       {F_OPT_DRY_LOSS, 1.66, -1},
    {F_OPT_DRY_START, 90, -1},     {F_OPT_PITCH_ALE, 0.75, -1},     {F_OPT_PITCH_HYBRID, 1, -1},
    {F_OPT_PITCH_LAGER, 1.5, -1},  {F_OPT_PITCH_WINE, 0.5, -1},     {F_OPT_CULTURE_LOSS, 50, -1},
    {F_OPT_CULTURE_START, 94, -1}, {F_OPT_SLURRY_DENSITY, 2.4, -1}, {F_OPT_SLURRY_NONYEAST, 15, -1},
    {F_OPT_STARTER_GROWTH, 3, -1}, {F_OPT_STIR_GROWTH, 45, -1},     {F_OPT_LIQUID_LOSS, 10, -1},
    {F_OPT_LIQUID_START, 96, -1},
};

void AddDoubles(QSchema& s, const DoubleField* fields, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        s.AddDouble(fields[i].field, fields[i].def, 0);
        if (fields[i].decimals >= 0)
            s.SetPrecision(fields[i].field, fields[i].decimals);
    }
}

template <size_t N> void AddDoubles(QSchema& s, const DoubleField (&fields)[N])
{
    AddDoubles(s, fields, N);
}

void AddBools(QSchema& s, std::initializer_list<IntField> fields)
{
    for (const IntField& f : fields)
        s.AddBool(f.field, f.def);
}

void AddText(QSchema& s, int field, const wchar_t* def, int width, int lines = 0)
{
    s.AddVText(field, def);
    if (width > 0)
        s.SetFieldCtrlSize(field, QVTableFrame::CharCells(width, lines));
}

void AddReadOnlyText(QSchema& s, int field, int width)
{
    AddText(s, field, L"", width);
    s.SetFieldFmt(field, QFMT_READONLY);
}
}  // namespace

QVOptions::QVOptions(QDb* db) : m_db(db), m_record(new QData())
{
    m_show_page = 0;
    InitOptionsSchema(db);
    if (db && db->GetSchema(RT_OPTS))
        *m_record = QData(db, db->New(RT_OPTS));
}

QVOptions::~QVOptions()
{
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
    if (!db || QVTableFrame::IsDeclared(*db, RT_OPTS))
        return;
    DeclareReports(*db);
    QSchema* s = new QSchema(*db, RT_OPTS, L"Opts");
    DeclareBrewingFields(*db, *s);
    DeclareHopAndAdvancedFields(*s);
    DeclareUnitFields(*s);
    DeclareOtherFields(*s);
}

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
        s.AddObject(F_OPT_DEF_EQUIPMENT, *equipment, 0);
        s.AddSubField(F_OPT_DEF_EQUIP_NAME, F_OPT_DEF_EQUIPMENT, F_E_NAME);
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
    s.AddDouble(F_OPT_HOP_PLUG, -8, 0);
    s.AddDouble(F_OPT_HOP_PELLET, -10, 0);
    s.AddFixedText(F_LOGIN_USER, 24, L"");
    s.SetFieldCtrlSize(F_LOGIN_USER, QVTableFrame::CharCells(24));
    AddText(s, F_LOGIN_PASSWORD, L"", 24);
    s.AddBool(F_OPT_CLOUD_RECIPES, 0);
    AddDoubles(s, AdvancedDoubles);
    AddText(s, F_OPT_BREW_LOG, L"Brew Log", 0);
    s.AddDouble(F_OPT_ATTEN_SLOPE, -1.25, 0);
    s.SetPrecision(F_OPT_ATTEN_SLOPE, 3);
    s.AddDouble(F_OPT_ATTEN_TEMP, 153.5, 0);
    s.SetPrecision(F_OPT_ATTEN_TEMP, 2);
    s.AddBool(F_OPT_ATTEN_ON, 1);
    s.AddInt(F_OPT_ARCHIVE_COUNT, 1000);
    AddBools(s, {{F_OPT_CHECK_UPDATES, 1}, {F_OPT_GET_NEWS, 1}});
}

void QVOptions::DeclareUnitFields(QSchema& s)
{
    for (const UnitField& u : UnitFields)
        s.AddUnitList(u.field, u.unitType);
    for (const IntField& d : DecimalFields)
        s.AddInt(d.field, d.def);
    AddDoubles(s, StepDoubles);
    AddBools(s, {{F_OPT_LBS_OZ, 1}, {F_OPT_HOP_PRICE_UNIT, 0}});
    ODateFmts.Declare(s, F_OPT_DATE_FORMAT, L"FO_DATE_FMT", 0);
}

void QVOptions::DeclareOtherFields(QSchema& s)
{
    s.AddFixedText(F_OPT_CURRENCY, 5, L"");
    s.SetFieldCtrlSize(F_OPT_CURRENCY, QVTableFrame::CharCells(5));
    ODecimalTypes.Declare(s, F_OPT_DECIMAL, L"FO_DECIMAL", 0);
    s.AddBool(F_OPT_CURRENCY_FIRST, 1);
    s.AddInt(F_OPT_MONEY_DECIMALS, 2);
    // Refractometer readings are kept in Brix and gravities in SG whatever is shown.
    s.AddDouble(F_OPT_REF_WATER, 0, 0);
    s.SetUnits(F_OPT_REF_WATER, QUT_REFRACTIVE, QU_BRIX, O_UNIT_REFRACT, 0);
    s.AddDouble(F_OPT_REF_WORT, 10, 0);
    s.SetUnits(F_OPT_REF_WORT, QUT_REFRACTIVE, QU_BRIX, O_UNIT_REFRACT, 0);
    s.AddSG(F_OPT_REF_GRAVITY, 1.039, O_UNIT_GRAVITY);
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
    s.AddTable(F_OPT_REPORTS, L"Reports", RT_REPORTS);
    s.SetFieldCtrlSize(F_OPT_REPORTS, QVTableFrame::CharCells(57, 25));
}
