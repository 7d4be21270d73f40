// Tests of the tools' frame: the record types and names declared, the templates registered with
// their field lists, the choice lists filled once for several databases, read-only answers, and a
// sweep that sets every input of every tool to 0, to -1 and to a huge number and finds every
// computed answer finite.
#include "ToolsTestWorld.h"

#include "QData.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tools/QVToolFrame.h"
#include "Tools/QVTools.h"
#include "VDialogTemplate.h"

#include <wx/arrstr.h>

#include <cmath>
#include <set>

namespace
{
// Reads the schemas that the fixture's `db` already holds, so the tests depend on the tools having
// been initialised before they start. The first three look only at metadata: schema names,
// template field lists, field names and format bits. The choice-list test runs the initialisation
// again on a second database and on `db`, because the lists are reached through `QVTools` and not
// through a database. The last test creates tool records, types into one input at a time and reads
// back the computed fields.
TEST_F(ToolsTest, EveryToolIsDeclaredWithItsNameAndTemplate)
{
    // Matched to `TOOL_IDS` by position, so a tool added or moved there needs the same change
    // here.
    const wchar_t* names[] = {
        L"ToolTemperature", L"ToolSpecGrav",  L"ToolPressure",    L"ToolWeight",
        L"ToolVol",         L"ToolColor",     L"ToolCarbUnits",   L"HopRateUnits",
        L"ToolHydro",       L"ToolInfusion",  L"ToolCarb",        L"ToolWtVol",
        L"ToolDilution",    L"ToolBoilOff",   L"ToolSulfite",     L"ToolBacksweet",
        L"ToolMead",        L"ToolGravAdj",   L"ToolWatNeed",     L"ToolHopAge",
        L"ToolAtten",       L"ToolRefract",   L"ToolMashAdj",     L"ToolMashPh",
        L"ToolDecoct",      L"ToolWaterProf", L"Tool.Bitterness", L"Tool.YeastStarter",
        L"ToolPartiGyle"};
    // Stops the test on a length mismatch, since the loop below would otherwise index past the end
    // of `names`.
    ASSERT_EQ(TOOL_IDS.size(), sizeof(names) / sizeof(names[0]));
    for (size_t i = 0; i < TOOL_IDS.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "tool " << TOOL_IDS[i]);
        QSchema* type = db.GetSchema(TOOL_IDS[i]);
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->GetName(), wxString(names[i]));
        VDialogTemplate* form = type->GetDlgTemplate(TOOL_IDS[i]);
        // Compares addresses: the schema must hand out the very object `QVTools` returns, and an
        // equal copy would fail.
        ASSERT_EQ(form, &QVTools::GetTemplate(TOOL_IDS[i]));
        ASSERT_NE(form->GetFieldIds(), nullptr);
        // Every field the template moves is declared, and none twice.
        std::set<int> seen;
        // The id list ends at the first 0, so 0 cannot serve as a field id in it.
        for (const int* id = form->GetFieldIds(); *id; ++id)
        {
            EXPECT_TRUE(type->HasField(*id)) << *id;
            EXPECT_TRUE(seen.insert(*id).second) << *id;
        }
        // An empty list would skip the loop and pass without checking anything.
        EXPECT_FALSE(seen.empty());
    }
}

TEST_F(ToolsTest, FieldsTakeTheirGivenOrResourceNames)
{
    // Some expected names repeat the field's identifier and others are shorter given ones, so both
    // sources of a name are covered.
    const struct
    {
        int tool, field;
        const wchar_t* name;
    } cases[] = {{RT_TOOL_INFUSION, F_INF_CALC, L"Calc"},
                 {RT_TOOL_INFUSION, F_INF_TARGET, L"F_INF_TARGET"},
                 {RT_TOOL_DILUTION, F_DIL_TYPE, L"Types"},
                 {RT_TOOL_GRAVITY_ADJUST, F_GA_TYPE, L"Type"},
                 {RT_TOOL_HOP_AGE, F_HA_STORAGE, L"Storage"},
                 {RT_TOOL_BACKSWEETEN, F_BT_AGENT_VOL, L"AgentVol"},
                 {RT_TOOL_BACKSWEETEN, F_BT_AGENT_WT, L"AgentWt"},
                 {RT_TOOL_MEAD, F_MT_YEAST_FACTOR, L"F_MT_YEAST_FACTOR"},
                 {RT_TOOL_MEAD, F_MT_NUTRIENT_TEXT, L"Nutrients"},  // its list-column name
                 {RT_TOOL_TEMPERATURE, F_TT_C, L"F_TT_C"},
                 {RT_TOOL_REFRACTOMETER, F_RF_CALCULATION, L"Calculation"},
                 {RT_TOOL_REFRACTOMETER, F_RF_FG, L"F_RF_FG"},
                 {RT_TOOL_MASH_PH, F_PH_ACID, L"F_PH_ACID"},
                 {RT_TOOL_MASH_PH, F_PH_MODEL, L"F_PH_MODEL"},
                 {RT_TOOL_MASH_PH, F_PH_MASH_ACID, L"MashAcid"},  // its list-column name
                 {RT_TOOL_MASH_PH, F_PH_SPARGE_ACID, L"SpargeAcid"},
                 {RT_TOOL_MASH_PH, F_PH_STRENGTH, L"F_PH_STRENGTH"},
                 {RT_TOOL_BITTERNESS, F_HB_FORMULA, L"F_HB_FORMULA"},
                 {RT_TOOL_BITTERNESS, F_HB_HOPS, L"Hops"},
                 {RT_TOOL_ATTENUATION, F_AT_CARB_GRAMS, L"F_AT_CARB_GRAMS"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field);
        QField* field = db.GetSchema(c.tool)->FindField(c.field);
        // Guards the dereference below; a missing field ends the whole test, so later rows are not
        // reached.
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->GetName(), wxString(c.name));
    }
}

TEST_F(ToolsTest, AnswersAreReadOnlyAndResultsBold)
{
    QSchema* hydro = db.GetSchema(RT_TOOL_HYDROMETER);
    const int corrected = hydro->FindField(F_HYD_CORRECTED)->GetFormat();
    EXPECT_TRUE(corrected & QFMT_READONLY);
    EXPECT_TRUE(corrected & QVToolFrame::RESULT);
    const int reading = hydro->FindField(F_HYD_READING)->GetFormat();
    // Masks both bits together, so the check passes only if neither is set on an input.
    EXPECT_FALSE(reading & (QFMT_READONLY | QVToolFrame::RESULT));
    // The rehydration water shows its unit label.
    EXPECT_TRUE(db.GetSchema(RT_TOOL_MEAD)->FindField(F_MT_HYDRATE_WATER)->GetFormat() &
                QFMT_CONV_UNITS);
}

TEST_F(ToolsTest, ChoiceListsAreFilledOnceForEveryDatabase)
{
    // A fill that appended on each call would leave more than 2 entries in the infusion list by
    // the time it is counted.
    QDb second;
    QVTools::InitAllSchemas(second);
    QVTools::InitAllSchemas(db);  // again: nothing is declared twice
    EXPECT_EQ(QVTools::GetChoiceList(QVToolList::Infusion).GetCount(), 2u);
    EXPECT_EQ(QVTools::GetChoiceList(QVToolList::BackAgents).GetCount(), 6u);
    EXPECT_EQ(QVTools::GetChoiceList(QVToolList::Infusion)[1], wxT("Later infusion"));
    // Built on the second database's schema, to show that its fields receive the choices too.
    QData tool(second, *second.GetSchema(RT_TOOL_INFUSION));
    EXPECT_EQ(tool.GetFieldRec(F_INF_CALC)->m_choices.GetCount(), 2u);
    tool.Free();
    const struct
    {
        QVToolList list;
        size_t count;
    } counts[] = {{QVToolList::Dilution, 2},      {QVToolList::MeadCalcs, 2},
                  {QVToolList::YeastFactors, 3},  {QVToolList::GravityAdj, 2},
                  {QVToolList::BrewTypes, 3},     {QVToolList::HopAge, 3},
                  {QVToolList::Refractometer, 3}, {QVToolList::AcidTypes, 4},
                  {QVToolList::AcidModel, 2},     {QVToolList::HopFormulas, 3}};
    for (const auto& c : counts)
        EXPECT_EQ(QVTools::GetChoiceList(c.list).GetCount(), c.count) << int(c.list);
}

// Every input of every tool, in turn, at 0, at -1 and at a huge number: no computed answer is
// infinite or not a number.
TEST_F(ToolsTest, EveryAnswerIsFiniteForAnyTypedInput)
{
    for (int toolId : TOOL_IDS)
    {
        QSchema* type = db.GetSchema(toolId);
        ASSERT_NE(type, nullptr);
        std::vector<QField*> inputs, answers;
        // `GetNFields` bounds the index itself; it is not a count added to the first index.
        for (int i = type->GetFirstFieldIndex(); i < type->GetNFields(); ++i)
        {
            QField* f = type->GetFieldNum(i);
            if (f->GetType() != QFIELD_DOUBLE && f->GetType() != QFIELD_INT)
                continue;
            // The order matters: a computed field is an answer even if it is also an alias, while
            // a plain alias joins neither list.
            if (f->IsFunc())
                answers.push_back(f);
            else if (!f->IsAlias())
                inputs.push_back(f);
        }
        // Only one input departs from its starting value at a time, so combinations of extreme
        // inputs are not covered.
        for (QField* input : inputs)
            for (double value : {0.0, -1.0, 1e300, -1e300})
            {
                // A fresh record for each value keeps the previous extreme from leaking into the
                // next check.
                QData tool = Tool(toolId);
                // An integer field gets 1000000 in place of 1e300, which no int can hold.
                if (input->GetType() == QFIELD_INT)
                    tool.SetInt(input->GetFieldId(), value > 1e6 ? 1000000 : int(value));
                else
                    tool.SetDouble(input->GetFieldId(), value);
                // Reads every answer, related to the input or not; a failure does not stop the
                // sweep, so one run reports all bad combinations.
                for (QField* answer : answers)
                    EXPECT_TRUE(std::isfinite(tool.GetDouble(answer->GetFieldId())))
                        << "tool " << toolId << " input " << input->GetFieldId() << " = " << value
                        << " answer " << answer->GetFieldId();
            }
    }
}
}  // namespace
