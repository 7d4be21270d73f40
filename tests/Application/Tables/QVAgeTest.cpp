// Tests of the aging table: its fields in the stored order, the temperature curve of each type
// (worked out day by day), the graph's ticks and units, end temperatures of older data, a written
// profile read back with its end temperatures, the match weights, the card and the seed rows.
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Tables/QVAge.h"
#include "TablesTestWorld.h"
#include "VGraph.h"
#include "VLocale.h"
#include "VUnits.h"
#include "QStream.h"

#include <wx/frame.h>

namespace
{
class QVAgeTest : public TablesTest
{
protected:
    QDb db;
    QData age;

    void SetUp() override
    {
        QVAge::InitAgeSchema(db);
        age.Attach(&db, db.New(RT_AGE));
    }
    void TearDown() override { age.Free(); }

    static std::vector<std::pair<double, double>> Curve(QData& profile)
    {
        std::vector<std::pair<double, double>> points;
        for (const QVAge::Point& p : QVAge::GetAgeCurve(profile))
            points.push_back({p.day, p.temperature});
        return points;
    }
};

TEST_F(QVAgeTest, DeclaresItsFieldsInTheStoredOrder)
{
    const std::vector<int> expected = {7306, 7309, 8485, 7311, 8486, 7313, 7315, 8487,
                                       7316, 9566, 9567, 8494, 7308, 7310, 7312, 9565,
                                       7314, 7307, 7317, 8543, 3510, 10346};
    std::vector<int> declared = DeclaredIds(db, RT_AGE);
    ASSERT_GE(declared.size(), expected.size());
    declared.resize(expected.size());  // the aliases follow
    EXPECT_EQ(declared, expected);
    QSchema* type = db.GetSchema(RT_AGE);
    for (const wchar_t* alias :
         {L"name", L"type", L"primary_age", L"primary_end_temp", L"tertiary_end_temp", L"age",
          L"age_end_temp", L"notes", L"display_primary_temp", L"display_age_end_temp"})
        EXPECT_NE(type->GetFieldNamed(alias), nullptr) << wxString(alias);
    EXPECT_EQ(type->FindField(F_AG_TYPE)->m_choices.size(), 4u);
}

// The curve: each stage from the day the previous one ended, its start then its end
// temperature; aging last. Temperatures in °F, the shipped display unit.
TEST_F(QVAgeTest, DrawsEachStageOfItsType)
{
    typedef std::vector<std::pair<double, double>> Points;
    struct Case
    {
        int type;
        Points points;
    };
    // Days: primary 10, secondary 12, tertiary 7, fourth 30, aging 5; temperatures: primary 66 to
    // 68, secondary 60 to 62, tertiary 50 to 52, fourth 40 to 42, aging 34 to 36.
    const Case cases[] = {
        // 0 to 10 primary, then aging from day 10 to 15.
        {QVAge::PRIMARY_ONLY, {{0, 66}, {10, 68}, {10, 34}, {15, 36}}},
        // Secondary from day 10 to 22, aging 22 to 27.
        {QVAge::TWO_STAGES, {{0, 66}, {10, 68}, {10, 60}, {22, 62}, {22, 34}, {27, 36}}},
        // Tertiary 22 to 29, aging 29 to 34.
        {QVAge::THREE_STAGES,
         {{0, 66}, {10, 68}, {10, 60}, {22, 62}, {22, 50}, {29, 52}, {29, 34}, {34, 36}}},
        // Fourth 29 to 59, aging 59 to 64.
        {QVAge::FOUR_STAGES,
         {{0, 66},
          {10, 68},
          {10, 60},
          {22, 62},
          {22, 50},
          {29, 52},
          {29, 40},
          {59, 42},
          {59, 34},
          {64, 36}}}};
    const std::pair<int, double> values[] = {
        {F_AG_PRIMARY_DAYS, 10},   {F_AG_PRIMARY_TEMP, 66},   {F_AG_PRIMARY_END, 68},
        {F_AG_SECONDARY_DAYS, 12}, {F_AG_SECONDARY_TEMP, 60}, {F_AG_SECONDARY_END, 62},
        {F_AG_TERTIARY_DAYS, 7},   {F_AG_TERTIARY_TEMP, 50},  {F_AG_TERTIARY_END, 52},
        {F_AG_FOURTH_DAYS, 30},    {F_AG_FOURTH_TEMP, 40},    {F_AG_FOURTH_END, 42},
        {F_AG_AGE_DAYS, 5},        {F_AG_AGE_TEMP, 34},       {F_AG_AGE_END, 36}};
    for (const auto& v : values)
        age.SetDouble(v.first, v.second);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        age.SetInt(F_AG_TYPE, c.type);
        EXPECT_EQ(Curve(age), c.points);
    }
}

// The defaults with type 1: primary 10 days, secondary 10, aging 7, everything at 65 °F.
TEST_F(QVAgeTest, DrawsTheDefaultSchedule)
{
    EXPECT_EQ(age.GetInt(F_AG_TYPE), QVAge::TWO_STAGES);
    EXPECT_EQ(age.GetName(), QGetRes()->GetString(S_AGE_DEFAULT_NAME));
    const std::vector<std::pair<double, double>> expected = {{0, 65},  {10, 65}, {10, 65},
                                                             {20, 65}, {20, 65}, {27, 65}};
    EXPECT_EQ(Curve(age), expected);
}

// The graph: ticks every 15 days and every 25 °F, or every 10 degrees in Celsius, where the
// curve is drawn in the display unit (65 °F is 18.33 °C).
TEST_F(QVAgeTest, FillsAGraphInTheDisplayUnit)
{
    StagedOptions options;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("graph"));
    VGraph* graph = new VGraph(frame, wxID_ANY, wxDefaultPosition, wxSize(375, 250));
    for (int unit : {QU_F, QU_C})
    {
        SCOPED_TRACE(unit);
        options.opts.SetInt(O_UNIT_TEMPERATURE, unit);
        QVAge::FillAgeGraph(age, graph);
        EXPECT_DOUBLE_EQ(graph->GetXTick(), 15);
        EXPECT_DOUBLE_EQ(graph->GetYTick(), unit == QU_F ? 25 : 10);
        EXPECT_DOUBLE_EQ(graph->GetXRange().max, 27);
        const double shown = unit == QU_F ? 65 : (65 - 32) / 1.8;
        EXPECT_NEAR(QVAge::GetAgeCurve(age).front().temperature, shown, 1e-9);
        EXPECT_LE(graph->GetYRange().min, shown);
        EXPECT_GE(graph->GetYRange().max, shown);
    }
    QVAge::FillAgeGraph(age, nullptr);  // no graph: nothing
    frame->Destroy();
}

// Older data has no end temperatures: each of the first three stages ends at its start, once;
// the fourth stage and aging keep theirs.
TEST_F(QVAgeTest, GivesOlderDataItsEndTemperaturesOnce)
{
    age.SetDouble(F_AG_PRIMARY_TEMP, 50);
    age.SetDouble(F_AG_SECONDARY_TEMP, 60);
    age.SetDouble(F_AG_TERTIARY_TEMP, 34);
    age.SetDouble(F_AG_FOURTH_TEMP, 40);
    age.SetDouble(F_AG_AGE_TEMP, 38);
    QVAge::ImportAgeHook(age);
    EXPECT_EQ(age.GetInt(F_AG_END_TEMPS_SET), 1);
    EXPECT_DOUBLE_EQ(age.GetDouble(F_AG_PRIMARY_END), 50);
    EXPECT_DOUBLE_EQ(age.GetDouble(F_AG_SECONDARY_END), 60);
    EXPECT_DOUBLE_EQ(age.GetDouble(F_AG_TERTIARY_END), 34);
    EXPECT_DOUBLE_EQ(age.GetDouble(F_AG_FOURTH_END), 65);
    EXPECT_DOUBLE_EQ(age.GetDouble(F_AG_AGE_END), 65);
    // Read again: the ends it has now stay.
    age.SetDouble(F_AG_PRIMARY_END, 55);
    QVAge::ImportAgeHook(age);
    EXPECT_DOUBLE_EQ(age.GetDouble(F_AG_PRIMARY_END), 55);
}

// A profile made in the program and written to a file keeps a primary that rises from 50 to
// 55 °F when read back: the written file says its end temperatures are its own.
TEST_F(QVAgeTest, ReadsAWrittenProfileBackWithItsEndTemperatures)
{
    QVTempDir dir;
    age.SetString(F_AG_NAME, wxT("Lager"));
    age.SetDouble(F_AG_PRIMARY_TEMP, 50);
    age.SetDouble(F_AG_PRIMARY_END, 55);
    ASSERT_EQ(age.GetInt(F_AG_END_TEMPS_SET), 0);
    ASSERT_TRUE(age.WriteOneItem(dir.File(wxT("age.qvmx")), wxT("Age")));
    QData back(&db, db.New(RT_AGE));
    ASSERT_TRUE(back.ReadOneItem(dir.File(wxT("age.qvmx")), wxT("Age")));
    back.GetSchema()->RunImportHook(back);
    EXPECT_EQ(back.GetName(), wxT("Lager"));
    EXPECT_DOUBLE_EQ(back.GetDouble(F_AG_PRIMARY_TEMP), 50);
    EXPECT_DOUBLE_EQ(back.GetDouble(F_AG_PRIMARY_END), 55);
    back.Free();
}

// Match weights: name 256000, type 128000, primary days 64000 ... the threshold 480000.
TEST_F(QVAgeTest, ScoresProfilesByTheirWeights)
{
    wxArrayInt fields, weights;
    int threshold = 0;
    db.GetSchema(RT_AGE)->GetFieldScores(fields, weights, threshold);
    ASSERT_EQ(fields.size(), weights.size());
    EXPECT_EQ(fields.size(), 17u);
    EXPECT_EQ(threshold, 480000);
    QData other(&db, age.Clone());
    // 256000 + 128000 + 64000 + 32000 + 16000 + 8000 + 2000 + 10 × 1000 = 516000.
    EXPECT_EQ(age.ScoreMatch(other, fields, weights), 516000);
    other.SetDouble(F_AG_PRIMARY_DAYS, 14);  // 516000 − 64000 = 452000, below the threshold
    EXPECT_EQ(age.ScoreMatch(other, fields, weights), 452000);
    other.Free();
}

// The card: the type, the stage heading, one column a stage the type has, then aging.
TEST_F(QVAgeTest, ShowsTheStagesOfItsTypeInTheCard)
{
    age.SetString(F_AG_NAME, wxT("Ale & Lager"));
    age.SetDouble(F_AG_FOURTH_DAYS, 31);
    age.SetDouble(F_AG_TERTIARY_DAYS, 8);
    wxString tertiary, fourth;
    age.GetField(F_AG_TERTIARY_DAYS, tertiary, QV_TEXT_UNITS);
    age.GetField(F_AG_FOURTH_DAYS, fourth, QV_TEXT_UNITS);
    for (int type = QVAge::PRIMARY_ONLY; type <= QVAge::FOUR_STAGES; ++type)
    {
        SCOPED_TRACE(type);
        age.SetInt(F_AG_TYPE, type);
        const wxString card = QVAge::HtmlView(&age, 0);
        EXPECT_NE(card.Find(wxT("<h4>Ale &amp; Lager</h4>")), wxNOT_FOUND);
        EXPECT_NE(card.Find(QGetRes()->GetString(S_AGE_TITLE_STAGES)), wxNOT_FOUND);
        EXPECT_EQ(card.Find(tertiary) != wxNOT_FOUND, type >= QVAge::THREE_STAGES);
        EXPECT_EQ(card.Find(fourth) != wxNOT_FOUND, type >= QVAge::FOUR_STAGES);
        EXPECT_TRUE(card.EndsWith(wxT("</div><p />")));
    }
    wxString tip;
    QVAge::TipFunc(age, tip);
    EXPECT_TRUE(
        tip.StartsWith(wxT("Ale & Lager (") + QGetRes()->GetString(S_AGE_TYPE_FOUR) + wxT(")\n")));
}

TEST_F(QVAgeTest, FillsItsReportTemplates)
{
    StagedOptions options;
    age.SetString(F_AG_NAME, wxT("Ale & Lager"));
    age.SetString(F_AG_NOTES, wxT("Cold crash"));
    for (bool html : {true, false})
    {
        const wxString text =
            ExpandReport(age, html ? wxT("Fermentation.htm") : wxT("fermtxt.txt"), html);
        SCOPED_TRACE(text.utf8_str().data());
        EXPECT_EQ(text.Find(wxT('$')), wxNOT_FOUND);
        EXPECT_NE(text.Find(html ? wxT("Ale &amp; Lager") : wxT("Ale & Lager")), wxNOT_FOUND);
        EXPECT_NE(text.Find(wxT("Cold crash")), wxNOT_FOUND);
        // A value with its unit label, as the report alias gives it.
        wxString withUnit;
        age.GetField(F_AG_DISPLAY_PRIMARY_TEMP, withUnit, QFMT_CONV_UNITS);
        EXPECT_NE(withUnit.Find(wxT(' ')), wxNOT_FOUND);
        // An HTML report writes the degree sign as its entity.
        wxString shown = withUnit;
        if (html)
            QStream::UnicodeToHTML(withUnit, shown);
        EXPECT_NE(text.Find(shown), wxNOT_FOUND);
    }
}

// The seed database holds the fifteen schedules of resources/seed/age.txt with their own end
// temperatures (the lager's primary rises from 50 to 54 °F).
TEST_F(QVAgeTest, ComesWithASeedTable)
{
    QVTempDir data;
    QDb seeded;
    QVAge::InitAgeSchema(seeded);
    QData table = LoadSeed(seeded, data, RT_AGE);
    ASSERT_TRUE(table.IsValid());
    EXPECT_EQ(table.TGetSize(), 15);
    int found = 0;
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        QData item(&seeded, table.TGetItem(i));
        EXPECT_EQ(item.GetInt(F_AG_END_TEMPS_SET), 1);
        if (item.GetName() != wxT("Lager with Diacetyl Rest"))
            continue;
        ++found;
        EXPECT_EQ(item.GetInt(F_AG_TYPE), QVAge::THREE_STAGES);
        EXPECT_DOUBLE_EQ(item.GetDouble(F_AG_PRIMARY_TEMP), 50);
        EXPECT_DOUBLE_EQ(item.GetDouble(F_AG_PRIMARY_END), 54);
        // 10 + 2 + 42 days of fermentation, then 14 of aging: the curve ends on day 68.
        EXPECT_DOUBLE_EQ(QVAge::GetAgeCurve(item).back().day, 68);
    }
    EXPECT_EQ(found, 1);
}
}  // namespace
