// The water profile tool: a base water, perhaps diluted with a second one, salted with eight salts
// and set against a target water; the salts that best reach the target, and the salted water kept
// as a new water of the water table. Salt factors and the solver are the base library's.
#include "Tools/QVTools.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "Tables/QVWater.h"
#include "Tools/QVToolFrame.h"
#include "VBrewMath.h"
#include "VGlobals.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "VUnits.h"

#include <utility>
#include <vector>

namespace
{
const int IONS = 6;
const int SALTS = 8;
const int NAME_LENGTH = 81;  // 80 characters

// Ions in the order Ca, Mg, Na, SO4, Cl, HCO3.
const int BASE[IONS] = {F_WP_BASE_CA,  F_WP_BASE_MG, F_WP_BASE_NA,
                        F_WP_BASE_SO4, F_WP_BASE_CL, F_WP_BASE_HCO3};
const int SECOND[IONS] = {F_WP_SECOND_CA,  F_WP_SECOND_MG, F_WP_SECOND_NA,
                          F_WP_SECOND_SO4, F_WP_SECOND_CL, F_WP_SECOND_HCO3};
const int TARGET[IONS] = {F_WP_TARGET_CA,  F_WP_TARGET_MG, F_WP_TARGET_NA,
                          F_WP_TARGET_SO4, F_WP_TARGET_CL, F_WP_TARGET_HCO3};
const int TOTAL[IONS] = {F_WP_TOTAL_CA,  F_WP_TOTAL_MG, F_WP_TOTAL_NA,
                         F_WP_TOTAL_SO4, F_WP_TOTAL_CL, F_WP_TOTAL_HCO3};
const int DIFF[IONS] = {F_WP_DIFF_CA,  F_WP_DIFF_MG, F_WP_DIFF_NA,
                        F_WP_DIFF_SO4, F_WP_DIFF_CL, F_WP_DIFF_HCO3};
// The water table's ions, in the same order.
const int WATER_IONS[IONS] = {F_W_CALCIUM, F_W_MAGNESIUM, F_W_SODIUM,
                              F_W_SULFATE, F_W_CHLORIDE,  F_W_BICARBONATE};
// Salts in the solver's order: gypsum, table salt, Epsom salt, calcium chloride, baking soda,
// chalk, magnesium chloride, pickling lime. The water table keeps the first six.
const int SALT[SALTS] = {F_WP_GYPSUM, F_WP_TABLE_SALT, F_WP_EPSOM, F_WP_CACL,
                         F_WP_SODA,   F_WP_CHALK,      F_WP_MGCL,  F_WP_LIME};
const int WATER_SALTS[6] = {F_W_GYPSUM, F_W_SALT, F_W_EPSOM, F_W_CACL, F_W_SODA, F_W_CHALK};

// What one salt adds to one ion: the field, the salt and the ion.
struct QVSaltShare
{
    int field, salt, ion;
};
const QVSaltShare SHARES[] = {
    {F_WP_GYPSUM_CA, 0, 0}, {F_WP_GYPSUM_SO4, 0, 3}, {F_WP_SALT_NA, 1, 2},  {F_WP_SALT_CL, 1, 4},
    {F_WP_EPSOM_MG, 2, 1},  {F_WP_EPSOM_SO4, 2, 3},  {F_WP_CACL_CA, 3, 0},  {F_WP_CACL_CL, 3, 4},
    {F_WP_SODA_NA, 4, 2},   {F_WP_SODA_HCO3, 4, 5},  {F_WP_CHALK_CA, 5, 0}, {F_WP_CHALK_HCO3, 5, 5},
    {F_WP_MGCL_MG, 6, 1},   {F_WP_MGCL_CL, 6, 4},    {F_WP_LIME_CA, 7, 0},  {F_WP_LIME_HCO3, 7, 5}};

const int g_profileIds[] = {
    F_WP_GYPSUM,      F_WP_TABLE_SALT,    F_WP_EPSOM,       F_WP_CACL,
    F_WP_SODA,        F_WP_CHALK,         F_WP_TARGET_CA,   F_WP_TARGET_MG,
    F_WP_TARGET_NA,   F_WP_TARGET_SO4,    F_WP_TARGET_CL,   F_WP_TARGET_HCO3,
    F_WP_SECOND_CA,   F_WP_SECOND_MG,     F_WP_SECOND_NA,   F_WP_SECOND_SO4,
    F_WP_SECOND_CL,   F_WP_SECOND_HCO3,   F_WP_BASE_CA,     F_WP_BASE_MG,
    F_WP_BASE_NA,     F_WP_BASE_SO4,      F_WP_BASE_CL,     F_WP_BASE_HCO3,
    F_WP_DIFF_CA,     F_WP_DIFF_MG,       F_WP_DIFF_NA,     F_WP_DIFF_SO4,
    F_WP_DIFF_CL,     F_WP_DIFF_HCO3,     F_WP_TARGET_NAME, F_WP_BASE_NAME,
    F_WP_SECOND_NAME, F_WP_SECOND_VOLUME, F_WP_BASE_VOLUME, F_WP_GYPSUM_CA,
    F_WP_GYPSUM_SO4,  F_WP_SALT_NA,       F_WP_SALT_CL,     F_WP_EPSOM_MG,
    F_WP_EPSOM_SO4,   F_WP_CACL_CA,       F_WP_CACL_CL,     F_WP_SODA_NA,
    F_WP_SODA_HCO3,   F_WP_CHALK_CA,      F_WP_CHALK_HCO3,  F_WP_TOTAL_CA,
    F_WP_TOTAL_MG,    F_WP_TOTAL_NA,      F_WP_TOTAL_SO4,   F_WP_TOTAL_CL,
    F_WP_TOTAL_HCO3,  F_WP_ALKALINITY,    F_WP_HARDNESS,    F_WP_RA,
    F_WP_COLOR_RANGE, F_WP_RATIO,         F_WP_BALANCE,     F_WP_NO_CHALK,
    F_WP_MGCL,        F_WP_LIME,          F_WP_MGCL_MG,     F_WP_MGCL_CL,
    F_WP_LIME_CA,     F_WP_LIME_HCO3,     F_WP_NO_LIME,     0};

// Grid cells of the salt rows and of the water rows lose their labels: the heads name them.
const int CELL = QFMT_NO_LABEL;

double GramsOf(QData& record, int saltField)
{
    return QConvertWeight(record.GetDouble(saltField), QU_OZ, QU_G);
}

// The base volume in US gallons, never below a hundredth of one.
double BaseGallons(QData& record)
{
    const double gallons = record.GetDouble(F_WP_BASE_VOLUME) / 128;
    return gallons > 0 ? gallons : 0.01;
}

// Index of `fieldId` in `block`, or -1.
int IndexIn(const int* block, int count, int fieldId)
{
    for (int i = 0; i < count; ++i)
        if (block[i] == fieldId)
            return i;
    return -1;
}

// The base water's ion with every salt dissolved in it.
double SaltedBase(QData& record, int ion)
{
    double ppm = record.GetDouble(BASE[ion]);
    for (int salt = 0; salt < SALTS; ++salt)
        ppm += GramsOf(record, SALT[salt]) * SaltIonPpm(salt, ion) / BaseGallons(record);
    return ppm;
}

// The ion of the base and second waters mixed before any salt; 0 without volume.
double Unsalted(QData& record, int ion)
{
    const double base = record.GetDouble(F_WP_BASE_VOLUME);
    const double second = record.GetDouble(F_WP_SECOND_VOLUME);
    if (!(base + second > 0))
        return 0;
    return (base * record.GetDouble(BASE[ion]) + second * record.GetDouble(SECOND[ion])) /
           (base + second);
}

// Shows one field of the record in the panel, when the panel has its control.
void Show(wxWindow& panel, QData& record, int fieldId)
{
    record.PutDlgField(&panel, fieldId);
}

// A row of the grid: a button or text in the first column, the second and third columns, then
// one field under each ion.
void AddWaterRow(VSizerFactory& f, int button, int second, int third, const int* ions)
{
    if (button)
        f.AddButtonsToGrid({button});
    else
        f.AddTextToGrid({0});
    f.AddFieldToGrid(second, CELL);
    f.AddFieldToGrid(third, CELL);
    for (int i = 0; i < IONS; ++i)
        f.AddFieldToGrid(ions[i], CELL);
}

// A salt row: its flag (or a blank), its weight and what it adds under the ions it adds to.
void AddSaltRow(VSizerFactory& f, int salt, int flag)
{
    f.AddTextToGrid({0});
    if (flag)
        f.AddFieldToGrid(flag, 0);
    else
        f.AddTextToGrid({0});
    f.AddFieldToGrid(SALT[salt], 0);
    for (int ion = 0; ion < IONS; ++ion)
    {
        int share = 0;
        for (const QVSaltShare& s : SHARES)
            if (s.salt == salt && s.ion == ion)
                share = s.field;
        if (share)
            f.AddFieldToGrid(share, CELL);
        else
            f.AddTextToGrid({0});
    }
}

VSizer* ProfileGrid(VSizerFactory& f)
{
    // 17 rows of 9 columns, each a label beside its control: the salt boxes line up under one
    // another whatever the length of their names.
    f.BeginGrid(17, 9, /*aligned=*/true);
    f.AddTextToGrid({0, 0, S_WP_HEAD_WATER, S_WP_HEAD_CA, S_WP_HEAD_MG, S_WP_HEAD_NA, S_WP_HEAD_SO4,
                     S_WP_HEAD_CL, S_WP_HEAD_HCO3});
    f.AddTextToGrid({0, 0, S_WP_HEAD_NAME, S_WP_UNIT_CA, S_WP_UNIT_MG, S_WP_UNIT_NA, S_WP_UNIT_SO4,
                     S_WP_UNIT_CL, S_WP_UNIT_HCO3});
    AddWaterRow(f, M_WP_BASE, F_WP_BASE_VOLUME, F_WP_BASE_NAME, BASE);
    for (int salt = 0; salt < SALTS; ++salt)
        AddSaltRow(f, salt, salt == 5 ? F_WP_NO_CHALK : salt == 7 ? F_WP_NO_LIME : 0);
    AddWaterRow(f, M_WP_SECOND, F_WP_SECOND_VOLUME, F_WP_SECOND_NAME, SECOND);
    f.AddTextToGrid({0, 0, S_WP_TOTALS});
    for (int ion = 0; ion < IONS; ++ion)
        f.AddFieldToGrid(TOTAL[ion], CELL);
    AddWaterRow(f, M_WP_TARGET, 0, F_WP_TARGET_NAME, TARGET);
    f.AddTextToGrid({0, 0, S_WP_DIFFS});
    for (int ion = 0; ion < IONS; ++ion)
        f.AddFieldToGrid(DIFF[ion], CELL);
    return f.EndGrid(S_WP_GRID);
}

// The choice of commands 7823, 7824, 7825: which fields of the tool take a chosen water's ions,
// volume (0: none) and name.
struct QVWaterSlot
{
    int command;
    const int* ions;
    int volume;
    int name;
};
const QVWaterSlot SLOTS[] = {{M_WP_BASE, BASE, F_WP_BASE_VOLUME, F_WP_BASE_NAME},
                             {M_WP_SECOND, SECOND, F_WP_SECOND_VOLUME, F_WP_SECOND_NAME},
                             {M_WP_TARGET, TARGET, 0, F_WP_TARGET_NAME}};

wxString ColName(int fieldId)
{
    wxString name;
    QGetRes()->GetColName(fieldId, name);
    return name;
}

wxString ShortMenuName(int command)
{
    wxString title;
    QGetRes()->GetShortMenuName(command, title);
    return title;
}
}  // namespace

void QVTools::InitWaterProfileSchema(QDb& db)
{
    QSchema* tool = QVToolFrame::NewTool(db, RT_TOOL_WATER_PROFILE, L"ToolWaterProf");
    if (!tool)
        return;
    tool->AddVolume(F_WP_BASE_VOLUME, 640, O_UNIT_VOLUME);
    tool->AddVolume(F_WP_SECOND_VOLUME, 0, O_UNIT_VOLUME);
    for (int name : {F_WP_TARGET_NAME, F_WP_SECOND_NAME, F_WP_BASE_NAME})
    {
        tool->AddFixedText(name, NAME_LENGTH, L"");
        tool->SetFieldCtrlSize(name, QVTableFrame::CharCells(18));
    }
    for (const int* block : {BASE, TARGET, SECOND})
        for (int i = 0; i < IONS; ++i)
        {
            tool->AddDouble(block[i], 0, 0);
            tool->SetPrecision(block[i], 1);
        }
    tool->AddBool(F_WP_NO_CHALK, 0);
    tool->AddBool(F_WP_NO_LIME, 0);
    for (int salt : SALT)
        tool->AddWeight(salt, 0, O_UNIT_SALT_WEIGHT);
    const std::pair<const int*, QDoubleIdFunc> computed[] = {{TOTAL, &WPGetTotals},
                                                             {DIFF, &WPGetDiffs}};
    for (const auto& block : computed)
        for (int i = 0; i < IONS; ++i)
            tool->AddDoubleIdFunc(block.first[i], block.second, QFMT_READONLY, nullptr);
    for (const QVSaltShare& share : SHARES)
        tool->AddDoubleIdFunc(share.field, &WPGetMatrix, QFMT_READONLY, nullptr);
    // The water's values are named by their list columns.
    const std::pair<int, QDoubleFunc> values[] = {{F_WP_ALKALINITY, &AlkalinityFunc},
                                                  {F_WP_HARDNESS, &HardnessFunc},
                                                  {F_WP_RA, &ResidAlkFunc}};
    for (const auto& value : values)
    {
        tool->AddDoubleFunc(value.first, ColName(value.first).wc_str(), value.second,
                            QFMT_READONLY);
        tool->SetPrecision(value.first, 0);
    }
    tool->AddTextFunc(F_WP_BALANCE, ColName(F_WP_BALANCE).wc_str(), &SulfateBalFunc, QFMT_READONLY);
    tool->AddDoubleFunc(F_WP_RATIO, ColName(F_WP_RATIO).wc_str(), &SulfateBalRatio, QFMT_READONLY);
    tool->SetPrecision(F_WP_RATIO, 1);
    tool->SetShownTextFunc(F_WP_RATIO, &SulfateRatioShownText);
    tool->AddTextFunc(F_WP_COLOR_RANGE, ColName(F_WP_COLOR_RANGE).wc_str(), &ColorRange,
                      QFMT_READONLY);
    for (const int* block : {TOTAL, DIFF})
        for (int i = 0; i < IONS; ++i)
            tool->SetPrecision(block[i], 1);
    for (const QVSaltShare& share : SHARES)
        tool->SetPrecision(share.field, 1);
    QVToolFrame::RegisterTemplate(*tool, g_profileIds, &WaterProfileSizerFunc, &WPRefreshFunc);
    VDialogTemplate& form = GetTemplate(RT_TOOL_WATER_PROFILE);
    for (const QVWaterSlot& slot : SLOTS)
        form.AddHandler(slot.command, &WPChooseBase);
    form.AddHandler(M_WP_CLEAR, &WPClear);
    form.AddHandler(M_WP_CALC, &WPCalcAdditions);
    form.AddHandler(M_WP_SAVE, &WPSaveTotals);
}

VSizer* QVTools::WaterProfileSizerFunc(wxWindow* parent, QData* record, int)
{
    if (!record || !record->IsValid())
        return QVToolFrame::Groups(parent, record, {});
    VSizerFactory f(parent, *record);
    VSizer* grid = ProfileGrid(f);
    VSizer* buttons = f.GetButtonGroup({M_WP_CALC, M_WP_CLEAR, M_WP_SAVE}, VButtonLine::Row, 0,
                                       VButtonLook::Icon);
    f.BeginGrid(2, 3, /*aligned=*/true);
    f.AddFieldsToGrid(
        {F_WP_ALKALINITY, F_WP_RA, F_WP_RATIO, F_WP_HARDNESS, F_WP_COLOR_RANGE, F_WP_BALANCE},
        nullptr);
    return QVToolFrame::Stack({grid, buttons, f.EndAlignedGrid(S_WP_VALUES)});
}

void QVTools::WPRefreshFunc(wxWindow* panel, QData* record, int changedFieldId)
{
    if (!record || !record->IsValid())
        return;
    const std::pair<int, int> flags[] = {{F_WP_NO_CHALK, F_WP_CHALK}, {F_WP_NO_LIME, F_WP_LIME}};
    for (const auto& flag : flags)
    {
        if (changedFieldId == flag.first)
        {
            record->SetDouble(flag.second, 0);
            if (panel)
                Show(*panel, *record, flag.second);
        }
        EnableChild(panel, flag.second, !record->GetInt(flag.first));
    }
}

// ---- Computed values ----------------------------------------------------------------------------

double QVTools::WPGetMatrix(QData& record, int fieldId)
{
    for (const QVSaltShare& share : SHARES)
        if (share.field == fieldId)
            return QVToolFrame::Finite(GramsOf(record, SALT[share.salt]) *
                                       SaltIonPpm(share.salt, share.ion) / BaseGallons(record));
    return 0;
}

double QVTools::WPGetTotals(QData& record, int fieldId)
{
    const int ion = IndexIn(TOTAL, IONS, fieldId);
    const double base = record.GetDouble(F_WP_BASE_VOLUME);
    const double second = record.GetDouble(F_WP_SECOND_VOLUME);
    if (ion < 0 || !(base + second > 0))
        return 0;
    // The salts go into the base water, which is then mixed with the second.
    return QVToolFrame::Finite(
        (second * record.GetDouble(SECOND[ion]) + base * SaltedBase(record, ion)) /
        (base + second));
}

double QVTools::WPGetDiffs(QData& record, int fieldId)
{
    const int ion = IndexIn(DIFF, IONS, fieldId);
    if (ion < 0)
        return 0;
    return QVToolFrame::Finite(record.GetDouble(TOTAL[ion]) - record.GetDouble(TARGET[ion]));
}

double QVTools::AlkalinityFunc(QData& record)
{
    return QVWater::Alkalinity(record.GetDouble(F_WP_TOTAL_HCO3));
}

double QVTools::HardnessFunc(QData& record)
{
    return QVWater::Hardness(record.GetDouble(F_WP_TOTAL_CA), record.GetDouble(F_WP_TOTAL_MG));
}

double QVTools::ResidAlkFunc(QData& record)
{
    return record.GetDouble(F_WP_ALKALINITY) - record.GetDouble(F_WP_HARDNESS);
}

double QVTools::SulfateBalRatio(QData& record)
{
    return QVToolFrame::Finite(
        QVWater::SulfateRatio(record.GetDouble(F_WP_TOTAL_SO4), record.GetDouble(F_WP_TOTAL_CL)));
}

bool QVTools::SulfateRatioShownText(QData& record, wxString& text)
{
    return QVWater::NoRatioText(record.GetDouble(F_WP_TOTAL_CL), text);
}

void QVTools::SulfateBalFunc(QData& record, wxString& text)
{
    QVWater::BalanceText(record.GetDouble(F_WP_TOTAL_SO4), record.GetDouble(F_WP_TOTAL_CL), text);
}

void QVTools::ColorRange(QData& record, wxString& text)
{
    text = QVWater::ColorRangeText(record.GetDouble(F_WP_RA));
}

// ---- Commands -----------------------------------------------------------------------------------

bool QVTools::WPChooseBase(int command, wxWindow& panel, QData& record)
{
    const QVWaterSlot* slot = nullptr;
    for (const QVWaterSlot& s : SLOTS)
        if (s.command == command)
            slot = &s;
    QDb* db = record.GetDb();
    VPanel* form = dynamic_cast<VPanel*>(&panel);
    QV_ASSERT(slot && db && form, wxT("QVToolsWaterProfile.cpp"));
    if (!slot || !db || !form)
        return true;
    QData waters(db, db->GetTopTable(RT_WATER));
    if (!waters.IsValid())
        return true;  // nothing to choose from
    QData cloudWaters(db, db->GetTopTable(T_CLOUD_WATER));
    form->UpdateData(/*save=*/true);  // what was typed last stays beside the chosen water
    QData receiver(db, db->New(RT_WATER));
    receiver.SetDouble(F_W_AMOUNT,
                       record.GetDouble(slot->volume ? slot->volume : F_WP_SECOND_VOLUME));
    // The chooser fills the receiving record with the choice, or frees it when cancelled.
    const int chosen = VPanel::DoChooseDialog(
        &panel, waters, RT_WATER, S_WATER_TARGET_CHOOSER, ShortMenuName(command), receiver.GetId(),
        /*batchVolume=*/0, /*filter=*/nullptr, /*inventoryFilter=*/true,
        cloudWaters.IsValid() ? &cloudWaters : nullptr);
    if (chosen <= 0)
        return true;
    QData water(db, chosen);
    for (int i = 0; i < IONS; ++i)
        record.SetDouble(slot->ions[i], water.GetDouble(WATER_IONS[i]));
    if (slot->volume)
        record.SetDouble(slot->volume, water.GetDouble(F_W_AMOUNT));
    record.SetString(slot->name, water.GetString(F_W_NAME));
    form->UpdateData(/*save=*/false);
    water.Free();
    return true;
}

bool QVTools::WPClear(int, wxWindow& panel, QData& record)
{
    for (const int* id = g_profileIds; *id; ++id)
        record.DefaultField(*id);
    if (VPanel* form = dynamic_cast<VPanel*>(&panel))
        form->UpdateData(/*save=*/false);
    return true;
}

bool QVTools::WPCalcAdditions(int, wxWindow& panel, QData& record)
{
    const double volume = record.GetDouble(F_WP_BASE_VOLUME) + record.GetDouble(F_WP_SECOND_VOLUME);
    if (!(volume > 0))
    {
        // No water to mix: no addition can be worked out, and none is changed.
        DLog(wxT("WPCalcAdditions: no water volume"));
        return true;
    }
    double diff[IONS];
    for (int i = 0; i < IONS; ++i)
        diff[i] = record.GetDouble(TARGET[i]) - Unsalted(record, i);
    DLog(wxT("WPCalcAdditions: tgt=%4.2f, %4.2f, %4.2f, %4.2f, %4.2f, %4.2f"), diff[0], diff[1],
         diff[2], diff[3], diff[4], diff[5]);
    double grams[SALTS] = {};
    CalcIdealWaterProfile(diff, grams, !record.GetInt(F_WP_NO_CHALK), !record.GetInt(F_WP_NO_LIME));
    // Grams per gallon of the mixed water, for the whole of it: the salts go into the base water,
    // which the second water then dilutes by base / (base + second).
    for (int salt = 0; salt < SALTS; ++salt)
        record.SetDouble(SALT[salt], QVToolFrame::Finite(QConvertWeight(grams[salt], QU_G, QU_OZ) *
                                                         volume / 128));
    if (VPanel* form = dynamic_cast<VPanel*>(&panel))
        form->UpdateData(/*save=*/false);
    return true;
}

bool QVTools::WPSaveTotals(int command, wxWindow& panel, QData& record)
{
    QDb* db = record.GetDb();
    const QVToolLinks& links = GetLinks();
    if (!db || !db->GetTopTable(RT_WATER) || !links.doUndoable.IsSet())
        return true;  // no water table, or no document to keep it undoably
    if (VPanel* form = dynamic_cast<VPanel*>(&panel))
        form->UpdateData(/*save=*/true);
    QData water(db, db->New(RT_WATER));
    for (int i = 0; i < IONS; ++i)
        water.SetDouble(WATER_IONS[i], record.GetDouble(TOTAL[i]));
    // The water table keeps no magnesium chloride or pickling lime.
    for (int salt = 0; salt < 6; ++salt)
        water.SetDouble(WATER_SALTS[salt], record.GetDouble(SALT[salt]));
    water.SetDouble(F_W_SALT_VOLUME, record.GetDouble(F_WP_BASE_VOLUME));
    if (!water.DoModalEdit(&panel, RT_WATER, ShortMenuName(command), nullptr, false))
    {
        water.Free();
        return true;
    }
    links.doUndoable(record, QUndoOp::NewInsert(db, db->GetTopTable(RT_WATER), water.GetId()));
    return true;
}
