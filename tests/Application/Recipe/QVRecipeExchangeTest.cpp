// Tests of the recipe's exchange texts: the first primary yeast and its name, the water-agent
// default, the inventory date, the cloud summary and the one-recipe XML text, a full recipe
// through SQLite, native XML, the cloud summary and its XML text, and BeerXML recipes (the tags,
// the gravity forms other programs write, the import hook, the shared fixtures).
#include "QSqlDb.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipe.h"
#include "RecipeTestWorld.h"
#include "Tables/QVGrain.h"
#include "Tables/QVMisc.h"
#include "Tables/QVStyle.h"
#include "TablesTestWorld.h"
#include "VLocale.h"

#include <wx/datetime.h>

#include <rapidjson/document.h>

#include <cmath>
#include <map>
#include <set>
#include "QVTestPaths.h"

namespace
{
// The shared BeerXML fixtures, copied beside the tests with their licences.
wxString RecipeFixture(const wxString& file)
{
    return wxString::FromUTF8(QVTestPaths::RecipeFixtures()) + wxT("/beerxml/") + file;
}

// Two records equal in every stored field, and so are their sub-records and the items of their
// sub-tables (a table alone compares by name only).
void ExpectSameRecord(QData& a, QData& b, const wxString& where)
{
    SCOPED_TRACE(where.utf8_str().data());
    ASSERT_TRUE(a.IsValid() && b.IsValid());
    QSchema* type = a.GetSchema();
    // The fields that differ, named, with their stored texts.
    wxString differ;
    for (int i = QSchema::FIRST_FIELD_INDEX; i < type->GetNFields(); ++i)
    {
        QField* f = type->GetFieldNum(i);
        if (!f->IsVirtual() && a.CompareField(b, f->GetFieldId()) != 0)
        {
            wxString ta, tb;
            a.GetField(f->GetFieldId(), ta, QV_TEXT_STORAGE);
            b.GetField(f->GetFieldId(), tb, QV_TEXT_STORAGE);
            differ << f->GetName() << wxT(": ") << ta << wxT(" / ") << tb << wxT("\n");
        }
    }
    EXPECT_TRUE(a.IsEqual(b)) << type->GetName() << wxT("\n") << differ;
    for (int i = QSchema::FIRST_FIELD_INDEX; i < type->GetNFields(); ++i)
    {
        QField* f = type->GetFieldNum(i);
        if (!f->IsObject() || f->IsVirtual())
            continue;
        QData subA(a.GetDb(), a.GetObject(f->GetFieldId()));
        QData subB(b.GetDb(), b.GetObject(f->GetFieldId()));
        ASSERT_EQ(subA.IsValid(), subB.IsValid()) << f->GetName();
        if (!subA.IsValid())
            continue;
        if (!subA.IsTable())
        {
            ExpectSameRecord(subA, subB, f->GetName());
            continue;
        }
        ASSERT_EQ(subA.TGetSize(), subB.TGetSize()) << f->GetName();
        for (int n = 0; n < subA.TGetSize(); ++n)
        {
            QData itemA(a.GetDb(), subA.TGetItem(n)), itemB(b.GetDb(), subB.TGetItem(n));
            ExpectSameRecord(itemA, itemB, f->GetName() + wxString::Format(wxT(" %d"), n));
        }
    }
}

class QVRecipeExchangeTest : public OneRecordTest<RT_RECIPE, &QVRecipe::InitRecipeWithItsTypes>
{
protected:
    QData& recipe = record;

    // A new item of `type` named `name`, appended to the recipe's ingredient list.
    QData AddItem(int type, int nameField, const wxString& name)
    {
        return AddIngredient(recipe, type, nameField, name);
    }
    QData AddYeast(const wxString& name, bool secondary)
    {
        QData yeast = AddItem(RT_YEAST, F_Y_NAME, name);
        yeast.SetInt(F_Y_SECONDARY, secondary ? 1 : 0);
        return yeast;
    }
    QData AddWater(bool salted)
    {
        QData water = AddItem(RT_WATER, F_W_NAME, wxT("Tap"));
        water.SetDouble(F_W_AMOUNT, 640);
        water.SetDouble(F_W_GYPSUM, salted ? 0.2 : 0);
        return water;
    }
    QData AddAgent(const wxString& name)
    {
        QData agent = AddItem(RT_MISC, F_M_NAME, name);
        agent.SetInt(F_M_TYPE, QVMisc::WATER_AGENT);
        return agent;
    }
    // Two step mash, 5 gallons, a little of everything, and four fermentation readings when the
    // reading type is declared.
    void FillRecipe()
    {
        recipe.SetString(F_RECIPE_NAME, wxT("Round Trip Pale Ale"));
        recipe.SetString(F_R_BREWER, wxT("Tester"));
        recipe.SetDouble(F_R_BATCH_SIZE_SHOWN, 640);
        recipe.SetDouble(F_R_OG, 1.052);
        recipe.SetInt(F_R_OG_MARK, 1);
        recipe.SetString(F_R_NOTES, wxT("Line one\nline two & <three>"));
        AddItem(RT_GRAIN, F_G_NAME, wxT("Pale Malt")).SetDouble(F_G_AMOUNT, 160);
        AddItem(RT_HOPS, F_H_NAME, wxT("Cascade")).SetDouble(F_H_AMOUNT, 1);
        AddYeast(wxT("Clean Ale"), false);
        AddAgent(wxT("Gypsum"));
        AddWater(false);
        QData mash(&db, recipe.GetObject(F_R_MASH));
        QData steps(&db, mash.GetObject(F_MH_STEPS));
        for (const wchar_t* name : {L"Protein Rest", L"Saccharification"})
        {
            QData step(&db, db.New(RT_MASH_STEP));
            step.SetString(F_MS_NAME, name);
            steps.TAdd(step.GetId());
        }
        // Reading the bitterness writes each hop's IBU and weight share, as every view's first
        // read does; texts taken before and after that read then carry the same hops.
        recipe.GetDouble(F_R_IBU);
        if (!db.HasSchema(RT_AGE_DATA))
            return;
        QData log(&db, recipe.GetObject(F_R_AGE_DATA));
        for (int day = 0; day < 4; ++day)
            log.TAdd(db.New(RT_AGE_DATA));
    }
    // The recipe read back from a "Recipes" XML text (a BeerXML "RECIPES" one when `beerXml`)
    // into a table of `into`, which owns it.
    static QData ReadRecipeText(QDb& into, const wxString& xml, bool beerXml = false)
    {
        QData table(&into, into.NewTable(123, RT_RECIPE, L"Recipes", true, 4));
        QStream in;
        in.OpenInputString(xml, QSTREAM_XML);
        in.SetNonNativeXML(beerXml);
        wxString root;
        EXPECT_TRUE(table.ReadTable(in, root));
        EXPECT_EQ(root, beerXml ? wxT("RECIPES") : wxT("Recipes"));
        EXPECT_EQ(table.TGetSize(), 1);
        return QData(&into, table.TGetItem(0));
    }
    wxString Json()
    {
        wxString text;
        QVRecipe::JSONFunc(recipe, text);
        return text;
    }
    bool Import(const wxString& tag, const wxString& value)
    {
        wxString t(tag), v(value);
        return QVRecipe::RecipeImportXMLFunc(recipe, t, v);
    }
};

// The moment the summary tests hold the program's clock at: texts written at different moments
// stamp the record's modification time, and a slow run that crosses a second would compare two
// different stamps.
const time_t SUMMARY_MOMENT = 1765000000;  // 2025-12-06 05:46:40 UTC

// ---- The first primary yeast and its name -------------------------------------------------------

TEST_F(QVRecipeExchangeTest, FirstPrimaryYeastAndItsName)
{
    EXPECT_EQ(QVRecipe::GetFirstYeast(recipe), 0);  // nothing in the list
    wxString name;
    QVRecipe::YeastNameFunc(recipe, name);
    EXPECT_EQ(name, wxT("None"));
    AddItem(RT_GRAIN, F_G_NAME, wxT("Pale Malt"));
    AddYeast(wxT("Brett"), true);
    EXPECT_EQ(QVRecipe::GetFirstYeast(recipe), 0);  // only one added to secondary
    QVRecipe::YeastNameFunc(recipe, name);
    EXPECT_EQ(name, wxT("None"));
    QData primary = AddYeast(wxT("Clean Ale"), false);
    AddYeast(wxT("Second Ale"), false);
    EXPECT_EQ(QVRecipe::GetFirstYeast(recipe), primary.GetId());
    // The name is the yeast's long name as the ingredient lists show it.
    wxString longName;
    primary.GetField(F_ING_LONG_NAME, longName, 0);
    QVRecipe::YeastNameFunc(recipe, name);
    EXPECT_EQ(name, longName);
    EXPECT_TRUE(name.Contains(wxT("Clean Ale"))) << name;
}

TEST(QVRecipeExchangeNoList, NoIngredientListGivesNoYeast)
{
    QDb db;
    QVRecipe::InitRecipeWithItsTypes(db);
    QData hop(&db, db.New(RT_HOPS));  // a record without an ingredient list
    EXPECT_EQ(QVRecipe::GetFirstYeast(hop), 0);
    hop.Free();
}

// ---- Water agents -------------------------------------------------------------------------------

TEST_F(QVRecipeExchangeTest, IgnoresAgentsOnlyBesideAWaterThatHasItsSalts)
{
    const struct
    {
        bool water, salted;
        const wchar_t* agent;  // a misc water agent's name, or none
        int ignore;
    } cases[] = {
        {true, true, L"Gypsum", 1},         // salts in the water and as agents
        {true, true, L"Pickling Lime", 1},  // the last salt kind (8)
        {true, true, L"Lactic Acid", 0},    // an acid is no salt
        {true, false, L"Gypsum", 0},        // the water has no salts of its own
        {true, true, nullptr, 0},           // no agent
        {false, false, L"Calcium Chloride", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.agent ? c.agent : L"(no agent)");
        QData(&db, recipe.GetObject(F_R_INGREDIENTS)).TEmpty(false);
        recipe.SetInt(F_R_IGNORE_WATER_AGENTS, 1 - c.ignore);  // the opposite first
        if (c.water)
            AddWater(c.salted);
        if (c.agent)
            AddAgent(c.agent);
        QVRecipe::DefaultIgnoreWaterAgents(recipe);
        EXPECT_EQ(recipe.GetInt(F_R_IGNORE_WATER_AGENTS), c.ignore);
    }
}

// ---- Inventory date -----------------------------------------------------------------------------

TEST_F(QVRecipeExchangeTest, InventoryDateGoesBackToTheDefaultRecord)
{
    wxDateTime now = wxDateTime::Now();
    recipe.SetDate(F_R_INV_DATE, &now);
    QVRecipe::ResetInvDate(recipe, true);
    QData fresh(&db, db.New(RT_RECIPE));
    wxDateTime reset, def;
    recipe.GetDate(F_R_INV_DATE, reset);
    fresh.GetDate(F_R_INV_DATE, def);
    EXPECT_EQ(reset.GetTicks(), def.GetTicks());
    EXPECT_EQ(reset.GetTicks(), wxDateTime(1, wxDateTime::Feb, 1992).GetTicks());
    fresh.Free();
    // Other records are left alone.
    QData hop(&db, db.New(RT_HOPS));
    QData before(&db, hop.Clone());
    QVRecipe::ResetInvDate(hop, false);
    EXPECT_TRUE(hop.IsEqual(before));
    hop.Free();
    before.Free();
}

// ---- Cloud summary ------------------------------------------------------------------------------

TEST_F(QVRecipeExchangeTest, SummaryHasItsKeysInOrderAndEveryValueAsAString)
{
    FillRecipe();
    const wxString json = Json();
    rapidjson::Document doc;
    doc.Parse(json.utf8_str().data());
    ASSERT_FALSE(doc.HasParseError()) << json;
    // The keys as the cloud service reads them, in its order.
    const char* keys[] = {
        "name",        "qvmx",     "stylename",  "type",     "brewer",   "batchsize",   "estog",
        "estfg",       "ibu",      "color",      "mashname", "stylenum", "styleguide",  "equipname",
        "fermentname", "carbname", "efficiency", "boisize",  "boiltime", "tasterating", "abv",
        "price",       "folderid", "id",         "mtime",    "private",  "isfolder"};
    ASSERT_EQ(doc.MemberCount(), WXSIZEOF(keys));
    int n = 0;
    for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m, ++n)
    {
        EXPECT_STREQ(m->name.GetString(), keys[n]);
        EXPECT_TRUE(m->value.IsString()) << keys[n];
    }
    // 5 gallons is 640 fl oz, written with 7 decimals; a local recipe has cloud id 0; new
    // recipes are private.
    EXPECT_STREQ(doc["batchsize"].GetString(), "640.0000000");
    EXPECT_STREQ(doc["id"].GetString(), "0");
    EXPECT_STREQ(doc["private"].GetString(), "1");
    EXPECT_STREQ(doc["type"].GetString(), "2");
}

TEST_F(QVRecipeExchangeTest, SummaryTextsAreEntitiesThenEscaped)
{
    QVFixedClock clock(SUMMARY_MOMENT);
    FillRecipe();
    recipe.SetString(F_RECIPE_NAME, wxT("A & \"B\""));
    recipe.SetString(F_R_BREWER, wxT("Ann\tBob"));
    const wxString json = Json();
    EXPECT_TRUE(json.Contains(wxT("\"name\":\"A &amp; &quot;B&quot;\""))) << json;
    EXPECT_TRUE(json.Contains(wxT("\"brewer\":\"Ann\\tBob\""))) << json;
    // The XML text keeps its own entities and only gets escaped: its quotes and line breaks.
    wxString qvmx;
    QVRecipe::QVMXFunc(recipe, qvmx);
    ASSERT_TRUE(qvmx.Contains(wxT("&quot;")));
    wxString escaped;
    QData::JSONEscape(qvmx, escaped);
    EXPECT_TRUE(json.Contains(wxT("\"qvmx\":\"") + escaped + wxT("\""))) << json;
    EXPECT_TRUE(escaped.Contains(wxT("\\n")));
    rapidjson::Document doc;
    doc.Parse(json.utf8_str().data());
    ASSERT_FALSE(doc.HasParseError());
    EXPECT_EQ(wxString::FromUTF8(doc["qvmx"].GetString()), qvmx);
}

TEST_F(QVRecipeExchangeTest, SummaryRecipeTextCarriesTheHopsOfItsOwnBitterness)
{
    QVFixedClock clock(SUMMARY_MOMENT);
    FillRecipe();
    // More hops after the last read: the hop's stored IBU is now the old one.
    QData hops(&db, recipe.GetObject(F_R_INGREDIENTS));
    for (int i = 0; i < hops.TGetSize(); ++i)
    {
        QData item(&db, hops.TGetItem(i));
        if (item.GetType() == RT_HOPS)
            item.SetDouble(F_H_AMOUNT, 3);
    }
    rapidjson::Document doc;
    doc.Parse(Json().utf8_str().data());
    ASSERT_FALSE(doc.HasParseError());
    wxString qvmx;
    QVRecipe::QVMXFunc(recipe, qvmx);
    EXPECT_EQ(wxString::FromUTF8(doc["qvmx"].GetString()), qvmx);
}

// ---- A whole recipe through every road ----------------------------------------------------------

TEST_F(QVRecipeExchangeTest, RecipeComesBackWholeFromEveryForm)
{
    FillRecipe();
    ASSERT_EQ(QData(&db, recipe.GetObject(F_R_INGREDIENTS)).TGetSize(), 5);
    // Brewed on a whole day: reading recalculates the recipe, which gives the yeast the brew
    // date as its date of use, a date the yeast keeps to the day.
    wxDateTime brewDay(12, wxDateTime::Mar, 2026);
    recipe.SetDate(F_R_DATE, &brewDay);
    // Every read runs the import hooks, which complete a record once (markers, a yeast's
    // packages, dates without their time, the recalculated values): the recipe as read once is
    // what must come back.
    wxString first;
    QVRecipe::QVMXFunc(recipe, first);
    QDb settled;
    QVRecipe::InitRecipeWithItsTypes(settled);
    QData ref = ReadRecipeText(settled, first);
    ASSERT_TRUE(ref.IsValid());

    // SQLite: written as the program writes a top table, read by a second database.
    const wxString path = data.File(wxT("Recipes.sqlite"));
    const int tables[] = {RT_RECIPE, -1};
    {
        QDb out;
        QVRecipe::InitRecipeWithItsTypes(out);
        ASSERT_TRUE(out.OpenAndLoadSql(path, tables, nullptr, nullptr));
        QData top(&out, out.GetTopTable(RT_RECIPE));
        top.TAdd(ref.Clone(&out));
        ASSERT_TRUE(out.GetSql()->InsertTopTable(&out, RT_RECIPE, true));
        out.GetSql()->Close();
    }
    {
        QDb in;
        QVRecipe::InitRecipeWithItsTypes(in);
        ASSERT_TRUE(in.OpenAndLoadSql(path, tables, nullptr, nullptr));
        QData top(&in, in.GetTopTable(RT_RECIPE));
        ASSERT_EQ(top.TGetSize(), 1);
        QData back(&in, top.TGetItem(0));
        ExpectSameRecord(ref, back, wxT("SQLite"));
        in.GetSql()->Close();
    }

    // Native XML: a table file holding the recipe.
    {
        QData table(&settled, settled.NewTable(RT_RECIPE, RT_RECIPE, L"Recipes", false, 4));
        table.BaseTAdd(ref.GetId());
        const wxString file = data.File(wxT("Recipes.qvmx"));
        ASSERT_TRUE(table.SaveTable(file, nullptr));
        table.Free();
        QDb in;
        QVRecipe::InitRecipeWithItsTypes(in);
        QData back(&in, in.NewTable(RT_RECIPE, RT_RECIPE, L"Recipes", true, 4));
        QStream stream;
        ASSERT_TRUE(stream.OpenFile(file, QSTREAM_READ, QSTREAM_XML));
        wxString root;
        ASSERT_TRUE(back.ReadTable(stream, root));
        ASSERT_EQ(back.TGetSize(), 1);
        QData item(&in, back.TGetItem(0));
        ExpectSameRecord(ref, item, wxT("native XML"));
    }

    // Its own XML text, and the cloud summary that carries it with the sharing keys.
    {
        wxString qvmx, json;
        QVRecipe::QVMXFunc(ref, qvmx);
        ASSERT_TRUE(ref.IsValid());  // the recipe stays where it was
        QDb in;
        QVRecipe::InitRecipeWithItsTypes(in);
        QData own = ReadRecipeText(in, qvmx);
        ExpectSameRecord(ref, own, wxT("qvmx"));
        QVRecipe::JSONFunc(ref, json);
        rapidjson::Document doc;
        doc.Parse(json.utf8_str().data());
        ASSERT_FALSE(doc.HasParseError());
        QData cloud = ReadRecipeText(in, wxString::FromUTF8(doc["qvmx"].GetString()));
        ExpectSameRecord(ref, cloud, wxT("cloud summary"));
        EXPECT_EQ(wxString::FromUTF8(doc["private"].GetString()),
                  QIntToString(ref.GetInt(F_R_PRIVATE)));
    }
}

// ---- BeerXML ------------------------------------------------------------------------------------

TEST(QVRecipeImportGravity, ReadsGravitiesInPointsOrWithAUnit)
{
    const struct
    {
        const wchar_t* text;
        double sg;
    } cases[] = {{L"1.053", 1.053},   {L"1053.0", 1.053}, {L"1.049 sg", 1.049},
                 {L" 1.010 ", 1.010}, {L"1010", 1.010},   {L"2", 2.0},
                 {L"1.0756", 1.0756}, {L"53", 1.053},     {L"75.6 points", 1.0756}};
    for (const auto& c : cases)
        EXPECT_NEAR(QVRecipe::ImportedGravity(c.text), c.sg, 1e-9) << c.text;
}

TEST_F(QVRecipeExchangeTest, TakesTheRecipeTagsInNativeUnits)
{
    // 18.93 L = 640.1 fl oz (1 L = 33.814 fl oz); 20 C = 68 F.
    const struct
    {
        const wchar_t* tag;
        const wchar_t* value;
        int field;
        double expected;
        double tolerance;
    } cases[] = {
        {L"BATCH_SIZE", L"18.93", F_R_BATCH_SIZE_SHOWN, 640.1, 0.1},
        {L"BOIL_SIZE", L"25", F_R_BOIL_SIZE, 845.35, 0.01},
        {L"PRIMARY_TEMP", L"20", F_R_PRIMARY_TEMP, 68, 1e-9},
        {L"SECONDARY_TEMP", L"10", F_R_SECONDARY_TEMP, 50, 1e-9},
        {L"TERTIARY_TEMP", L"0", F_R_TERTIARY_TEMP, 32, 1e-9},
        {L"AGE_TEMP", L"15", F_R_AGE_TEMP, 59, 1e-9},
        {L"CARBONATION_TEMP", L"5", F_R_CARB_TEMP, 41, 1e-9},
        {L"OG", L"1053.0", F_R_OG, 1.053, 1e-9},
        {L"FG", L"1.011 sg", F_R_FG, 1.011, 1e-9},
        // DME primes at 1.4 times corn sugar: 100 / 1.4 = 71.43 % strength.
        {L"PRIMING_SUGAR_EQUIV", L"1.4", F_R_CARB_RATE, 71.4286, 1e-4},
        // Stage lengths and the boil time go into their profiles as they are.
        {L"PRIMARY_AGE", L"21", F_R_PRIMARY_AGE, 21, 1e-9},
        {L"BOIL_TIME", L"75", F_R_BOIL_TIME, 75, 1e-9},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tag);
        EXPECT_TRUE(Import(c.tag, c.value));
        EXPECT_NEAR(recipe.GetDouble(c.field), c.expected, c.tolerance);
    }
    EXPECT_TRUE(Import(wxT("NAME"), wxT("Tag Test")));
    EXPECT_EQ(recipe.GetString(F_RECIPE_NAME), wxT("Tag Test"));
    EXPECT_TRUE(Import(wxT("VERSION"), wxT("1")));
    EXPECT_FALSE(Import(wxT("IBU_METHOD"), wxT("Tinseth")));  // left to the reader
    EXPECT_FALSE(Import(wxT("TASTE_NOTES"), wxT("Good")));    // a field of the recipe itself
}

// Numbers no brew can hold in another program's recipe: each is refused where it is read and its
// field keeps the default a new recipe has, and everything else of the recipe is read.
TEST_F(QVRecipeExchangeTest, OddNumbersOfABeerXmlRecipeAreRefusedAndTheRestRead)
{
    const wxString xml =
        wxT("<RECIPES><RECIPE><NAME>Odd Numbers</NAME><VERSION>1</VERSION><TYPE>All Grain</TYPE>"
            "<BATCH_SIZE>nan</BATCH_SIZE><BOIL_TIME>47483648</BOIL_TIME><PRIMARY_AGE>nan"
            "</PRIMARY_AGE><FERMENTABLES><FERMENTABLE><NAME>Pale</NAME><VERSION>1</VERSION>"
            "<AMOUNT>4.5</AMOUNT><COLOR>3</COLOR></FERMENTABLE></FERMENTABLES><MASH><NAME>Single"
            "</NAME><MASH_STEPS><MASH_STEP><NAME>Rest</NAME><STEP_TIME>1e12</STEP_TIME>"
            "<STEP_TEMP>66</STEP_TEMP></MASH_STEP></MASH_STEPS></MASH></RECIPE></RECIPES>");
    QData read = ReadRecipeText(db, xml, /*beerXml=*/true);
    ASSERT_TRUE(read.IsValid());
    QData fresh(&db, db.New(RT_RECIPE));
    for (int field : {F_R_BATCH_SIZE_SHOWN, F_R_BOIL_TIME, F_R_PRIMARY_AGE})
        EXPECT_EQ(read.GetDouble(field), fresh.GetDouble(field)) << field;
    fresh.Free();
    QData mash(&db, read.GetObject(F_R_MASH));
    QData steps(&db, mash.GetObject(F_MH_STEPS));
    ASSERT_EQ(steps.TGetSize(), 1);
    QData step(&db, steps.TGetItem(0));
    EXPECT_EQ(step.GetDouble(F_MS_TIME), 40);             // the step's default
    EXPECT_NEAR(step.GetDouble(F_MS_TEMP), 150.8, 1e-9);  // 66 C = 150.8 F
    EXPECT_EQ(read.GetString(F_RECIPE_NAME), wxT("Odd Numbers"));
    // 4.5 kg of 3 L grain in the default batch: a colour, and the shade row it rounds to.
    const double colour = read.GetDouble(F_R_EST_COLOR);
    EXPECT_TRUE(colour > 0 && colour < 35) << colour;
    wxString rgb;
    read.GetField(F_R_RGB_COLOR, rgb, 0);
    EXPECT_EQ(rgb.length(), 7u);
}

// Whole numbers no recipe can hold in a native recipe file: the type (7 kinds), the fermentation
// profile's stages (4 kinds), the glass swatches (-1 to 3200) of the recipe and its style. Each is
// refused where it is read and keeps the default a new recipe has; the stages and the colour sent
// to the cloud (1000 + the swatch) overflowed an int.
TEST_F(QVRecipeExchangeTest, WholeNumbersOfANativeRecipeBeyondTheirFieldsAreRefused)
{
    const wxString xml =
        wxT("<Recipes><Data><Recipe><F_RECIPE_NAME>Odd Whole Numbers</F_RECIPE_NAME>"
            "<F_R_TYPE>7</F_R_TYPE><F_R_GLASS_SWATCH>2147483647</F_R_GLASS_SWATCH>"
            "<F_R_STYLE><F_S_GLASS>3201</F_S_GLASS></F_R_STYLE>"
            "<F_R_AGE_PROFILE><F_AG_NAME>Ale</F_AG_NAME><F_AG_TYPE>2147483647</F_AG_TYPE>"
            "</F_R_AGE_PROFILE></Recipe></Data></Recipes>");
    QData read = ReadRecipeText(db, xml);
    ASSERT_TRUE(read.IsValid());
    QData fresh(&db, db.New(RT_RECIPE));
    for (int field : {F_R_TYPE, F_R_GLASS_SWATCH, F_R_FERMENTATION_TYPE})
        EXPECT_EQ(read.GetInt(field), fresh.GetInt(field)) << field;
    EXPECT_EQ(QData(&db, read.GetObject(F_R_STYLE)).GetInt(F_S_GLASS), QVStyle::BEER_GLASS);
    // No swatch: the cloud colour is the beer's own.
    EXPECT_EQ(read.GetDouble(F_R_CLOUD_COLOR), read.GetDouble(F_R_EST_COLOR));
    EXPECT_EQ(QVRecipe::FermStagesFunc(read), fresh.GetInt(F_R_FERMENTATION_TYPE) + 1);
    EXPECT_EQ(QData(&db, read.GetObject(F_R_AGE_PROFILE)).GetString(F_AG_NAME), wxT("Ale"));
    fresh.Free();
}

TEST_F(QVRecipeExchangeTest, TypesStagesFlagsAndDates)
{
    const struct
    {
        const wchar_t* tag;
        const wchar_t* value;
        int field;
        int before, after;
    } cases[] = {
        {L"TYPE", L"All Grain", F_R_TYPE, 0, 2},
        {L"TYPE", L"ALL GRAIN", F_R_TYPE, 1, 2},
        {L"TYPE", L"Extract", F_R_TYPE, 2, 0},
        {L"TYPE", L"partial mash", F_R_TYPE, 2, 1},
        {L"TYPE", L"Mead", F_R_TYPE, 1, 1},  // not a BeerXML recipe type: left alone
        {L"TYPE", L"Beer", F_R_TYPE, 2, 2},
        {L"FERMENTATION_STAGES", L"0", F_R_FERMENTATION_TYPE, 2, 0},
        {L"FERMENTATION_STAGES", L"5", F_R_FERMENTATION_TYPE, 0, 2},
        {L"FERMENTATION_STAGES", L"2.95", F_R_FERMENTATION_TYPE, 0, 2},
        {L"FERMENTATION_STAGES", L"2", F_R_FERMENTATION_TYPE, 0, 1},
        {L"FORCED_CARBONATION", L"TRUE", F_R_CARBONATION_TYPE, 0, 1},
        {L"FORCED_CARBONATION", L"false", F_R_CARBONATION_TYPE, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString(c.tag) + wxT(" ") + c.value);
        recipe.SetInt(c.field, c.before);
        EXPECT_TRUE(Import(c.tag, c.value));
        EXPECT_EQ(recipe.GetInt(c.field), c.after);
    }
    // The day comes from the file, the time of day from the program's clock at the reading, so
    // that two readings under one clock give one moment.
    const time_t reading = 1765713600;  // 2025-12-14 12:00:00 UTC
    QVFixedClock clock(reading);
    const wxDateTime now(reading);
    ASSERT_TRUE(Import(wxT("DATE"), wxT("8/12/2015 4:43:15 PM")));
    wxDateTime date;
    recipe.GetDate(F_R_DATE, date);
    EXPECT_EQ(date.GetDay(), 12);
    EXPECT_EQ(date.GetMonth(), wxDateTime::Aug);
    EXPECT_EQ(date.GetYear(), 2015);
    EXPECT_EQ(date.FormatISOTime().utf8_string(), now.FormatISOTime().utf8_string());
    // A month of 13 does not read: the brew date becomes now.
    ASSERT_TRUE(Import(wxT("DATE"), wxT("13/12/2015")));
    recipe.GetDate(F_R_DATE, date);
    EXPECT_EQ(date.FormatISOCombined(' ').utf8_string(), now.FormatISOCombined(' ').utf8_string());
}

TEST_F(QVRecipeExchangeTest, HookRunsOncePerRecipe)
{
    recipe.SetInt(F_R_TYPE, 0);  // extract
    QData grain = AddItem(RT_GRAIN, F_G_NAME, wxT("Pale Malt"));
    AddWater(true);
    AddAgent(wxT("Gypsum"));
    // The uses a fermentable gets for an extract recipe, as the grain table gives them.
    QData expected(&db, grain.Clone());
    QVGrain::SetDefaultUse(expected, 0);
    const int defaultUse = expected.GetInt(F_G_USE);
    expected.Free();
    const int otherUse = defaultUse == 2 ? 4 : 2;

    // Markers set: nothing changes.
    grain.SetInt(F_G_USE, otherUse);
    recipe.SetInt(F_R_GRAIN_USES_SET, 1);
    recipe.SetInt(F_R_IGNORE_AGENTS_SET, 1);
    recipe.SetInt(F_R_IGNORE_WATER_AGENTS, 0);
    QVRecipe::RecipeImportHook(recipe);
    EXPECT_EQ(grain.GetInt(F_G_USE), otherUse);
    EXPECT_EQ(recipe.GetInt(F_R_IGNORE_WATER_AGENTS), 0);

    // Markers clear: defaults given, markers set.
    recipe.SetInt(F_R_GRAIN_USES_SET, 0);
    recipe.SetInt(F_R_IGNORE_AGENTS_SET, 0);
    QVRecipe::RecipeImportHook(recipe);
    EXPECT_EQ(grain.GetInt(F_G_USE), defaultUse);
    EXPECT_EQ(recipe.GetInt(F_R_IGNORE_WATER_AGENTS), 1);
    EXPECT_EQ(recipe.GetInt(F_R_GRAIN_USES_SET), 1);
    EXPECT_EQ(recipe.GetInt(F_R_IGNORE_AGENTS_SET), 1);
}

// The shared fixtures: counts are the numbers of <FERMENTABLE>, <HOP>, <YEAST> and <MISC>
// elements in each file (grep -c).
struct FixtureRecipe
{
    const wchar_t* file;
    const wchar_t* name;
    int type;
    int fermentables, hops, yeasts, miscs;
};

class QVRecipeFixtureTest : public QVRecipeExchangeTest
{
protected:
    std::map<std::wstring, double> og, primaryAge;

    // The recipe read from a fixture, then read again from its own XML text after the brewer
    // changed the fermentable uses and the water-agent choice.
    void Check(QData& r, const FixtureRecipe& c)
    {
        EXPECT_EQ(r.GetString(F_RECIPE_NAME), c.name);
        EXPECT_EQ(r.GetInt(F_R_TYPE), c.type);
        std::map<int, int> counts;
        for (int id : QVRecipe::IngredientIds(r))
            ++counts[QData(&db, id).GetType()];
        EXPECT_EQ(counts[RT_GRAIN], c.fermentables);
        EXPECT_EQ(counts[RT_HOPS], c.hops);
        EXPECT_EQ(counts[RT_YEAST], c.yeasts);
        EXPECT_EQ(counts[RT_MISC], c.miscs);
        EXPECT_EQ(r.GetInt(F_R_GRAIN_USES_SET), 1);
        EXPECT_EQ(r.GetInt(F_R_IGNORE_AGENTS_SET), 1);
        ExpectSharesAndPlacesWorkedOut(r);
        og[c.file] = r.GetDouble(F_R_OG);
        primaryAge[c.file] = r.GetDouble(F_R_PRIMARY_AGE);
        ExpectSecondImportKeepsChoices(r);
    }

    // As read, before anything recalculated it: the fermentables' shares add up to the whole
    // and the ingredients are numbered 1 to n in their list (what a report prints).
    void ExpectSharesAndPlacesWorkedOut(QData& r)
    {
        double shares = 0;
        std::set<int> places, expected;
        for (int id : QVRecipe::IngredientIds(r))
        {
            QData item(&db, id);
            if (item.GetType() == RT_GRAIN)
                shares += item.GetDouble(F_G_PERCENT);
            places.insert(item.GetInt(F_ING_ORDER));
            expected.insert(int(expected.size()) + 1);
        }
        EXPECT_NEAR(shares, 100, 1e-6);
        EXPECT_EQ(places, expected);
    }

    void ExpectSecondImportKeepsChoices(QData& r)
    {
        const int bottling = 7;  // no fermentable type has it as its default use
        for (int id : QVRecipe::IngredientIds(r))
            if (QData(&db, id).GetType() == RT_GRAIN)
                QData(&db, id).SetInt(F_G_USE, bottling);
        const int ignore = 1 - r.GetInt(F_R_IGNORE_WATER_AGENTS);
        r.SetInt(F_R_IGNORE_WATER_AGENTS, ignore);
        wxString qvmx;
        QVRecipe::QVMXFunc(r, qvmx);
        QDb again;
        QVRecipe::InitRecipeWithItsTypes(again);
        QData second = ReadRecipeText(again, qvmx);
        EXPECT_EQ(second.GetInt(F_R_IGNORE_WATER_AGENTS), ignore);
        int grains = 0;
        for (int id : QVRecipe::IngredientIds(second))
        {
            QData item(&again, id);
            if (item.GetType() != RT_GRAIN)
                continue;
            EXPECT_EQ(item.GetInt(F_G_USE), bottling);
            ++grains;
        }
        EXPECT_GT(grains, 0);
    }
};

TEST_F(QVRecipeFixtureTest, ReadsTheFixtureRecipes)
{
    const FixtureRecipe cases[] = {
        {L"CoffeeStout.xml", L"Coffee Stout", 2, 4, 2, 1, 1},
        {L"Londonpride.xml", L"London pride", 2, 2, 2, 1, 0},
        {L"OatmealStout.xml", L"Oatmeal Stout no. 1", 2, 5, 1, 1, 1},
        {L"SimcoeIPA.xml", L"Simcoe IPA", 2, 2, 3, 1, 0},  // TYPE "Beer" keeps all grain
        {L"punk-ipa-2010-current.xml", L"PUNK IPA 2010 - CURRENT", 2, 2, 14, 1, 0},
    };
    for (const FixtureRecipe& c : cases)
    {
        SCOPED_TRACE(c.file);
        QStream in;
        ASSERT_TRUE(in.OpenFile(RecipeFixture(c.file), QSTREAM_READ, QSTREAM_XML));
        const int read =
            ReadElements(db, RT_RECIPE, in, wxT("RECIPE"), [&](QData& r) { Check(r, c); });
        EXPECT_EQ(read, 1);
    }
    EXPECT_NEAR(og[L"punk-ipa-2010-current.xml"], 1.053, 1e-9);  // written as 1053.0
    EXPECT_NEAR(og[L"Londonpride.xml"], 1.049, 1e-9);
    EXPECT_NEAR(primaryAge[L"OatmealStout.xml"], 21, 1e-9);
}

TEST_F(QVRecipeExchangeTest, FixtureBatchSizesAndDates)
{
    QStream in;
    ASSERT_TRUE(in.OpenFile(RecipeFixture(wxT("SimcoeIPA.xml")), QSTREAM_READ, QSTREAM_XML));
    ReadElements(db, RT_RECIPE, in, wxT("RECIPE"),
                 [&](QData& r)
                 {
                     // 14.9902306488 L is 3.96 US gal = 506.9 fl oz.
                     EXPECT_NEAR(r.GetDouble(F_R_BATCH_SIZE_SHOWN), 14.9902306488 * 33.8140227,
                                 0.01);
                     wxDateTime date;
                     r.GetDate(F_R_DATE, date);
                     EXPECT_EQ(date.FormatISODate(), wxT("2015-08-12"));
                     EXPECT_NEAR(r.GetDouble(F_R_OG), 1.0756, 1e-9);
                 });
}
// ---- The default recipe ------------------------------------------------------------------------

// The installation's default recipe, made at build time from its XML source: one 5 gallon
// all-grain recipe with its grains, hops and yeast, a two-step mash, settled by the import hook.
TEST_F(QVRecipeExchangeTest, InstallationHasTheDefaultRecipe)
{
    QDb def;
    QData first = LoadDefaultRecipe(def, data);  // exactly one recipe
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first.GetString(F_RECIPE_NAME), wxT("American Pale Ale"));
    EXPECT_EQ(first.GetInt(F_R_TYPE), 2);
    EXPECT_DOUBLE_EQ(first.GetDouble(F_R_BATCH_SIZE_SHOWN), 640);  // 5 US gal
    std::map<int, int> counts;
    for (int id : QVRecipe::IngredientIds(first))
        ++counts[QData(&def, id).GetType()];
    EXPECT_EQ(counts[RT_GRAIN], 3);
    EXPECT_EQ(counts[RT_HOPS], 3);
    EXPECT_EQ(counts[RT_YEAST], 1);
    QData mash(&def, first.GetObject(F_R_MASH));
    EXPECT_EQ(QData(&def, mash.GetObject(F_MH_STEPS)).TGetSize(), 2);
    EXPECT_NE(QVRecipe::GetFirstYeast(first), 0);
    EXPECT_EQ(first.GetInt(F_R_GRAIN_USES_SET), 1);
    // Never taken from the inventory, as a reset leaves a recipe.
    QData reset(&def, first.Clone());
    QVRecipe::ResetInvDate(reset, false);
    EXPECT_TRUE(reset.IsEqual(first));
    reset.Free();
    def.GetSql()->Close();
}
}  // namespace
