// Tests of the carbonation table: its fields in the stored order, a new profile's values, the
// match weights, the tooltip and card, the report templates and the seed rows.
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Tables/QVCarb.h"
#include "TablesTestWorld.h"
#include "VUnits.h"
#include "QStream.h"

namespace
{
class QVCarbTest : public TablesTest
{
protected:
    QDb db;
    QData carb;

    void SetUp() override
    {
        QVCarb::InitCarbSchema(db);
        carb.Attach(&db, db.New(RT_CARBONATION));
    }
    void TearDown() override { carb.Free(); }
};

TEST_F(QVCarbTest, DeclaresItsFieldsInTheStoredOrder)
{
    const std::vector<int> expected = {7295, 7296, 7297, 7300, 7298, 7299, 8543, 3510, 10345};
    std::vector<int> declared = DeclaredIds(db, RT_CARBONATION);
    ASSERT_GE(declared.size(), expected.size());
    declared.resize(expected.size());  // the aliases follow
    EXPECT_EQ(declared, expected);
    QSchema* type = db.GetSchema(RT_CARBONATION);
    for (const wchar_t* alias :
         {L"name", L"type", L"primer_name", L"notes", L"temperature", L"carb_rate"})
        EXPECT_NE(type->GetFieldNamed(alias), nullptr) << wxString(alias);
    EXPECT_EQ(type->FindField(F_CB_TYPE)->m_choices.size(), 3u);
}

// 70 °F stored as such (the unit the field keeps, whatever the brewer reads), type 0, 100 %.
TEST_F(QVCarbTest, StartsWithTheDefaults)
{
    EXPECT_EQ(carb.GetName(), QGetRes()->GetString(S_CARB_DEFAULT_NAME));
    EXPECT_DOUBLE_EQ(carb.GetDouble(F_CB_TEMP), 70);
    EXPECT_EQ(db.GetSchema(RT_CARBONATION)->FindField(F_CB_TEMP)->m_nativeUnit, QU_F);
    EXPECT_EQ(carb.GetInt(F_CB_TYPE), QVCarb::BOTTLE);
    EXPECT_DOUBLE_EQ(carb.GetDouble(F_CB_RATE), 100);
    EXPECT_EQ(carb.GetString(F_CB_PRIMER), QGetRes()->GetString(S_CARB_DEFAULT_PRIMER));
}

// Agreeing in name, type and temperature: 256000 + 128000 + 64000 = 448000, above the threshold
// 384000; in the name alone 256000, below it.
TEST_F(QVCarbTest, ScoresProfilesByTheirWeights)
{
    wxArrayInt fields, weights;
    int threshold = 0;
    db.GetSchema(RT_CARBONATION)->GetFieldScores(fields, weights, threshold);
    ASSERT_EQ(fields.size(), weights.size());
    EXPECT_EQ(threshold, 384000);
    carb.SetString(F_CB_NAME, wxT("Keg"));
    QData other(&db, carb.Clone());
    other.SetDouble(F_CB_RATE, 90);
    other.SetString(F_CB_NOTES, wxT("other"));
    other.SetString(F_CB_PRIMER, wxT("DME"));
    EXPECT_EQ(carb.ScoreMatch(other, fields, weights), 448000);
    EXPECT_GT(carb.ScoreMatch(other, fields, weights), threshold);
    other.SetInt(F_CB_TYPE, QVCarb::FORCED);
    other.SetDouble(F_CB_TEMP, 38);
    EXPECT_EQ(carb.ScoreMatch(other, fields, weights), 256000);
    EXPECT_LT(carb.ScoreMatch(other, fields, weights), threshold);
    other.Free();
}

TEST_F(QVCarbTest, WritesItsTipAndCard)
{
    carb.SetString(F_CB_NAME, wxT("Keg <fast>"));
    carb.SetInt(F_CB_TYPE, QVCarb::FORCED);
    carb.SetString(F_CB_NOTES, wxString(wxT('n'), 300));
    wxString tip;
    QVCarb::TipFunc(carb, tip);
    EXPECT_TRUE(tip.StartsWith(wxT("Keg <fast> (") + QGetRes()->GetString(S_CARB_TYPE_FORCED) +
                               wxT(")\n")));
    EXPECT_LE(tip.Freq(wxT('\n')), 5);
    const wxString card = QVCarb::HtmlView(&carb, 0);
    EXPECT_NE(card.Find(wxT("<h4>Keg &lt;fast&gt;</h4>")), wxNOT_FOUND);
    EXPECT_NE(card.Find(QGetRes()->GetString(S_CARB_TITLE)), wxNOT_FOUND);
    EXPECT_NE(card.Find(QGetRes()->GetString(S_CARB_TYPE_FORCED)), wxNOT_FOUND);
    EXPECT_TRUE(card.EndsWith(wxT("</div><p />")));
}

TEST_F(QVCarbTest, FillsItsReportTemplates)
{
    StagedOptions options;
    carb.SetString(F_CB_NAME, wxT("Bottle & Cap"));
    carb.SetString(F_CB_NOTES, wxT("Two weeks warm"));
    for (bool html : {true, false})
    {
        const wxString text =
            ExpandReport(carb, html ? wxT("Carbonation.htm") : wxT("carbtxt.txt"), html);
        SCOPED_TRACE(text.utf8_str().data());
        EXPECT_EQ(text.Find(wxT('$')), wxNOT_FOUND);
        EXPECT_NE(text.Find(html ? wxT("Bottle &amp; Cap") : wxT("Bottle & Cap")), wxNOT_FOUND);
        EXPECT_NE(text.Find(wxT("Two weeks warm")), wxNOT_FOUND);
        // A value with its unit label, as the report alias gives it.
        wxString withUnit;
        carb.GetField(F_CB_DISPLAY_TEMP, withUnit, QFMT_CONV_UNITS);
        EXPECT_NE(withUnit.Find(wxT(' ')), wxNOT_FOUND);
        // An HTML report writes the degree sign as its entity.
        wxString shown = withUnit;
        if (html)
            QStream::UnicodeToHTML(withUnit, shown);
        EXPECT_NE(text.Find(shown), wxNOT_FOUND);
        EXPECT_NE(text.Find(QGetRes()->GetString(S_CARB_DEFAULT_PRIMER)), wxNOT_FOUND);
    }
}

// The seed database holds the eleven profiles of resources/seed/carbonation.txt: primed with
// sugars, malt extract, honey or krausen, and three without a primer (forced for beer and for
// seltzer, and still).
TEST_F(QVCarbTest, ComesWithASeedTable)
{
    QVTempDir data;
    QDb seeded;
    QVCarb::InitCarbSchema(seeded);
    QData table = LoadSeed(seeded, data, RT_CARBONATION);
    ASSERT_TRUE(table.IsValid());
    EXPECT_EQ(table.TGetSize(), 11);
    int forced = 0, kegs = 0;
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        QData item(&seeded, table.TGetItem(i));
        if (item.GetInt(F_CB_TYPE) != QVCarb::FORCED)
            continue;
        ++forced;
        if (item.GetName() != wxT("Keg, Forced CO2"))
            continue;
        ++kegs;
        EXPECT_DOUBLE_EQ(item.GetDouble(F_CB_TEMP), 38);
    }
    EXPECT_EQ(forced, 3);
    EXPECT_EQ(kegs, 1);
}
}  // namespace
