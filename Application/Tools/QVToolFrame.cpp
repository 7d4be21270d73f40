// The frame shared by the brewing tools: record types from rows of field declarations, their
// templates, layouts of labelled groups, re-layouts, options and finite answers.
#include "Tools/QVToolFrame.h"

#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"
#include "VGlobals.h"
#include "VUnits.h"

#include <cmath>

namespace
{
// Turns rows of field declarations into a tool's record type and arranges its panel. A tool starts
// with NewTool and, unless that returns null, adds its fields and texts and registers its template
// on the new schema. DeclareField chooses between stored, computed and list fields, and the units
// of the first two come from the UNITS table by enum position. The layout functions all end in
// GroupsIn or BoxOf, which return null when something they need is missing. Option and Finite
// serve the calculations, giving a usable number where an option is absent or a result is not
// finite.
struct QVToolUnitsRow
{
    int unitType;  // 0: a plain number
    int nativeUnit;
    int display;  // a unit id, or an option holding one
    // Read only when unitType is 0; rows with a real unit type leave it null.
    const wchar_t* label;
    int decimals;  // plain numbers and the carbonation level; -1: the unit's own
};

// Indexed by QVToolUnits.
const QVToolUnitsRow UNITS[] = {
    {0, 0, 0, L"", -1},
    {QUT_VOLUME, QU_FL_OZ, O_UNIT_VOLUME, nullptr, -1},
    {QUT_VOLUME, QU_FL_OZ, O_UNIT_MASH_VOLUME, nullptr, -1},
    {QUT_VOLUME, QU_FL_OZ, O_UNIT_SMALL_VOLUME, nullptr, -1},
    {QUT_GRAVITY, QU_SG, O_UNIT_GRAVITY, nullptr, -1},
    {QUT_TEMPERATURE, QU_F, O_UNIT_TEMPERATURE, nullptr, -1},
    {QUT_WEIGHT, QU_OZ, O_UNIT_WEIGHT, nullptr, -1},
    {QUT_WEIGHT, QU_OZ, O_UNIT_SMALL_WEIGHT, nullptr, -1},
    {QUT_PRESSURE, QU_PSI, O_UNIT_PRESSURE, nullptr, -1},
    {QUT_CARBONATION, QU_VOLS, O_UNIT_CARBONATION, nullptr, 1},
    {QUT_WATER_GRAIN, QU_QT_LB, O_UNIT_WATER_GRAIN, nullptr, -1},
    {QUT_GRAVITY, QU_BRIX, QU_BRIX, nullptr, -1},
    {0, 0, 0, L"%", 2},
    {0, 0, 0, L"%", 1},
    {0, 0, 0, L"min", 0},
    {0, 0, 0, L"g", 1},
    {0, 0, 0, L"", 1},
    {0, 0, 0, L"", 2},
    {QUT_REFRACTIVE, QU_BRIX, O_UNIT_REFRACT, nullptr, -1},
    {QUT_CALORIES, QU_KCAL_12OZ, O_UNIT_CALORIES, nullptr, -1},
    {QUT_GRAVITY, QU_SG, QU_SG, nullptr, -1},
};
// Compares the row count with the last enumerator: PlainSG is 20, so 21 rows are needed. It cannot
// notice two rows in the wrong order, and a unit added after PlainSG must take its place in this
// check.
static_assert(sizeof(UNITS) / sizeof(UNITS[0]) == size_t(QVToolUnits::PlainSG) + 1,
              "one row per QVToolUnits");

void DeclareUnits(QSchema& tool, const QVToolField& row)
{
    const QVToolUnitsRow& u = UNITS[size_t(row.units)];
    if (u.unitType == 0)
    {
        // Plain sets nothing, so the format given when the field was added stays in force.
        if (row.units != QVToolUnits::Plain)
            tool.SetUnits(row.id, u.label, u.decimals);
        return;
    }
    tool.SetUnits(row.id, u.unitType, u.nativeUnit, u.display, 0);
    // Among the rows with a unit type only carbonation sets this, to 1 decimal; the others keep
    // the precision of their unit.
    if (u.decimals >= 0)
        tool.SetPrecision(row.id, u.decimals);
}

void DeclareField(QSchema& tool, const QVToolField& row)
{
    switch (row.kind)
    {
    case QVToolKind::Input:
        if (row.name)
            tool.AddDouble(row.id, row.name, row.def, row.format);
        else
            tool.AddDouble(row.id, row.def, row.format);
        break;
    case QVToolKind::Calc:
        // The read-only flag is added here for every computed field, so a row need not carry it in
        // its format.
        if (row.name)
            tool.AddDoubleFunc(row.id, row.name, row.calc, QFMT_READONLY | row.format);
        else
            tool.AddDoubleFunc(row.id, row.calc, QFMT_READONLY | row.format);
        break;
    case QVToolKind::List:
        // A list stores an index, so it returns before the units are set. The default is kept as a
        // double in the row and cut to an int here: 2.0 selects index 2.
        tool.AddList(row.id, row.name, QVTools::GetChoiceList(row.list), int(row.def));
        return;
    }
    DeclareUnits(tool, row);
}

// `share`: the groups share the box's height (a column), else each keeps its own.
VSizer* GroupsIn(wxWindow* parent, QData* record, const std::vector<QVToolGroup>& groups,
                 bool share)
{
    QV_ASSERT(record && record->IsValid(), wxT("QVToolFrame.cpp"));
    if (!record || !record->IsValid())
        return nullptr;
    VSizerFactory factory(parent, *record);
    VSizer* box = VSizer::NewBoxSizer(0);
    for (const QVToolGroup& group : groups)
    {
        // A group that has buttons shows only those; its fields are ignored.
        VSizer* part = group.buttons.empty()
                           ? factory.GetLabeledGroup(group.title, group.fields, nullptr, false)
                           : factory.GetButtonGroup(group.buttons, VButtonLine::Row, group.title,
                                                    VButtonLook::Icon);
        box->Add(part, share ? 1 : 0, true, share ? 0 : 4);
    }
    return box;
}

// The parts in a box of the orientation; null, with an assertion, when one is missing (the others
// are freed).
VSizer* BoxOf(const std::vector<VSizer*>& parts, int horizontal)
{
    // All parts are checked before any is added, so on failure none belongs to a box yet and each
    // can be deleted singly. An empty list counts as complete and gives an empty box.
    bool complete = true;
    for (VSizer* part : parts)
        complete = complete && part;
    QV_ASSERT(complete, wxT("QVToolFrame.cpp"));
    if (!complete)
    {
        // The parts belong to this function even when it fails, so a caller must not use them
        // after getting null. Deleting the missing ones does nothing, as they are null.
        for (VSizer* part : parts)
            delete part;
        return nullptr;
    }
    VSizer* box = VSizer::NewBoxSizer(horizontal);
    for (VSizer* part : parts)
        box->Add(part, 0, true, 4);
    return box;
}
}  // namespace

QSchema* QVToolFrame::NewTool(QDb& db, int toolId, const wchar_t* name)
{
    // Callers must test for null and skip the remaining declarations, which need a schema.
    return db.HasSchema(toolId) ? nullptr : new QSchema(db, toolId, name);
}

void QVToolFrame::DeclareFields(QSchema& tool, const QVToolField* rows, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        DeclareField(tool, rows[i]);
}

void QVToolFrame::AddTextAnswers(QSchema& tool, const std::vector<QVToolText>& texts, int width)
{
    for (const QVToolText& text : texts)
    {
        wxString name;
        QGetRes()->GetColName(text.id, name);
        tool.AddTextFunc(text.id, name.wc_str(), text.func, QFMT_READONLY);
        // The width is turned from characters into pixels: 20 characters of 8 pixels give 160. The
        // height is left to the control.
        tool.SetFieldCtrlSize(text.id, wxSize(width * G_CharSize.GetWidth(), wxDefaultCoord));
    }
}

void QVToolFrame::RegisterTemplate(QSchema& tool, const int* fieldIds, VSizerFunc sizer,
                                   VRefreshCalcFunc refresh)
{
    // The template is found by the record type's id and its address is handed to the type, so it
    // has to outlive this call. It is filled before it is registered.
    VDialogTemplate& form = QVTools::GetTemplate(tool.GetSchemaId());
    form.SetFieldIds(fieldIds);
    form.SetSizerFunc(sizer);
    form.SetRefreshCalcFunc(refresh);
    tool.AddDialogTemplate(&form);
}

VSizer* QVToolFrame::Groups(wxWindow* parent, QData* record, const std::vector<QVToolGroup>& groups)
{
    return GroupsIn(parent, record, groups, /*share=*/false);
}

VSizer* QVToolFrame::Column(wxWindow* parent, QData* record, const std::vector<QVToolGroup>& groups)
{
    return GroupsIn(parent, record, groups, /*share=*/true);
}

VSizer* QVToolFrame::Columns(const std::vector<VSizer*>& columns)
{
    return BoxOf(columns, /*horizontal=*/1);
}

VSizer* QVToolFrame::Stack(const std::vector<VSizer*>& parts)
{
    return BoxOf(parts, /*horizontal=*/0);
}

int QVToolFrame::ChooseHop(wxWindow& panel, QData& record, int templateId, int titleId,
                           double batchVolume)
{
    QDb* db = record.GetDb();
    QV_ASSERT(db, wxT("QVToolFrame.cpp"));
    if (!db)
        return 0;
    QData hops(db, db->GetTopTable(RT_HOPS));
    if (!hops.IsValid())
        return 0;  // nothing to choose from
    // Cloud hops are optional: without that table the chooser gets a null pointer for it and still
    // opens with the ordinary hops.
    QData cloudHops(db, db->GetTopTable(T_CLOUD_HOPS));
    wxString title;
    QGetRes()->GetShortMenuName(titleId, title);
    // The chooser fills a new hop record with the choice, or frees it when cancelled.
    return VPanel::DoChooseDialog(&panel, hops, RT_HOPS, templateId, title, db->New(RT_HOPS),
                                  batchVolume, /*filter=*/nullptr, /*inventoryFilter=*/true,
                                  cloudHops.IsValid() ? &cloudHops : nullptr);
}

void QVToolFrame::Relayout(wxWindow* panel)
{
    // The cast gives null for a null pointer as well as for another kind of window, so both are
    // ignored.
    if (VPanel* tool = dynamic_cast<VPanel*>(panel))
        tool->UpdatePanelSizerDeferred();
}

double QVToolFrame::Option(int optionId, double def)
{
    QOpts* opts = QGetOpt();
    // The default applies both when there is no option store and when the store lacks this option.
    return opts && opts->FindOpt(optionId) ? opts->GetDouble(optionId) : def;
}

double QVToolFrame::Finite(double value)
{
    // 5 / 0 gives infinity and 0 / 0 gives nan, and both come back as 0, so a caller cannot tell a
    // failed calculation from a true zero.
    return std::isfinite(value) ? value : 0;
}
