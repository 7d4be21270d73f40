// The units of written BeerXML: recipes of other programs' files written under the US and the
// metric presets of the settings (and with gravities shown in Plato) give every value element the
// same text, in BeerXML's own unit; each display element and range text names the quantity of its
// value element in the brewer's units; a file written under metric settings reads back into the
// recipe's figures; and every ingredient of the sample recipes reads back in its amount and unit.
#include "FilesTestWorld.h"

#include "Files/QVExport.h"
#include "Files/QVFileTabs.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "QVTestPaths.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipe.h"
#include "Shell/QVFrame.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVYeast.h"
#include "Shell/QVOptions.h"
#include "VEquation.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VUnits.h"

#include <wx/filefn.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
const wchar_t* const FIXTURES[] = {L"CoffeeStout.xml", L"Londonpride.xml", L"OatmealStout.xml",
                                   L"SimcoeIPA.xml", L"punk-ipa-2010-current.xml"};

// The display settings a file is written under: a preset of the settings dialog, and the gravity
// unit put over it (0: the preset's own).
struct DisplayUnits
{
    const char* name;
    int preset;
    int gravity;
};
const DisplayUnits SETTINGS[] = {{"US", B_OPT_US, 0},
                                 {"metric", B_OPT_METRIC, 0},
                                 {"metric, gravities in Plato", B_OPT_METRIC, QU_PLATO}};

// A value element of a BeerXML record, the unit BeerXML fixes for it, and the display element
// (or range text, with the element of the range's top) that names the same quantity in the
// brewer's units. The program keeps a malt's colour as the Lovibond figure BeerXML gives and
// reads it as SRM: the stored figure is both.
struct ValueElement
{
    const char* record;
    const char* value;
    int unit;
    const char* display;
    const char* rangeTop;  // null but for a range text
};
const ValueElement VALUE_ELEMENTS[] = {
    {"EQUIPMENT", "BOIL_SIZE", QU_L, "DISPLAY_BOIL_SIZE", nullptr},
    {"EQUIPMENT", "BATCH_SIZE", QU_L, "DISPLAY_BATCH_SIZE", nullptr},
    {"EQUIPMENT", "TUN_VOLUME", QU_L, "DISPLAY_TUN_VOLUME", nullptr},
    {"EQUIPMENT", "TUN_WEIGHT", QU_KG, "DISPLAY_TUN_WEIGHT", nullptr},
    {"EQUIPMENT", "TOP_UP_WATER", QU_L, "DISPLAY_TOP_UP_WATER", nullptr},
    {"EQUIPMENT", "TRUB_CHILLER_LOSS", QU_L, "DISPLAY_TRUB_CHILLER_LOSS", nullptr},
    {"EQUIPMENT", "LAUTER_DEADSPACE", QU_L, "DISPLAY_LAUTER_DEADSPACE", nullptr},
    {"EQUIPMENT", "TOP_UP_KETTLE", QU_L, "DISPLAY_TOP_UP_KETTLE", nullptr},
    {"FERMENTABLE", "AMOUNT", QU_KG, "DISPLAY_AMOUNT", nullptr},
    {"FERMENTABLE", "COLOR", QU_SRM, "DISPLAY_COLOR", nullptr},
    {"HOP", "AMOUNT", QU_KG, "DISPLAY_AMOUNT", nullptr},
    {"HOP", "TIME", QU_MINS, "DISPLAY_TIME", nullptr},
    // Weights and volumes meet through water: litres read as kilograms and back.
    {"MISC", "AMOUNT", QU_KG, "DISPLAY_AMOUNT", nullptr},
    {"MISC", "TIME", QU_MINS, "DISPLAY_TIME", nullptr},
    {"YEAST", "AMOUNT", QU_L, "DISPLAY_AMOUNT", nullptr},
    {"YEAST", "MIN_TEMPERATURE", QU_C, "DISP_MIN_TEMP", nullptr},
    {"YEAST", "MAX_TEMPERATURE", QU_C, "DISP_MAX_TEMP", nullptr},
    {"WATER", "AMOUNT", QU_L, "DISPLAY_AMOUNT", nullptr},
    {"STYLE", "OG_MIN", QU_SG, "DISPLAY_OG_MIN", nullptr},
    {"STYLE", "OG_MAX", QU_SG, "DISPLAY_OG_MAX", nullptr},
    {"STYLE", "FG_MIN", QU_SG, "DISPLAY_FG_MIN", nullptr},
    {"STYLE", "FG_MAX", QU_SG, "DISPLAY_FG_MAX", nullptr},
    {"STYLE", "COLOR_MIN", QU_SRM, "DISPLAY_COLOR_MIN", nullptr},
    {"STYLE", "COLOR_MAX", QU_SRM, "DISPLAY_COLOR_MAX", nullptr},
    {"STYLE", "OG_MIN", QU_SG, "OG_RANGE", "OG_MAX"},
    {"STYLE", "FG_MIN", QU_SG, "FG_RANGE", "FG_MAX"},
    {"STYLE", "IBU_MIN", 0, "IBU_RANGE", "IBU_MAX"},
    {"STYLE", "CARB_MIN", QU_VOLS, "CARB_RANGE", "CARB_MAX"},
    {"STYLE", "COLOR_MIN", QU_SRM, "COLOR_RANGE", "COLOR_MAX"},
    {"STYLE", "ABV_MIN", 0, "ABV_RANGE", "ABV_MAX"},
    {"MASH", "GRAIN_TEMP", QU_C, "DISPLAY_GRAIN_TEMP", nullptr},
    {"MASH", "TUN_TEMP", QU_C, "DISPLAY_TUN_TEMP", nullptr},
    {"MASH", "SPARGE_TEMP", QU_C, "DISPLAY_SPARGE_TEMP", nullptr},
    {"MASH", "TUN_WEIGHT", QU_KG, "DISPLAY_TUN_WEIGHT", nullptr},
    {"MASH_STEP", "STEP_TEMP", QU_C, "DISPLAY_STEP_TEMP", nullptr},
    {"MASH_STEP", "INFUSE_AMOUNT", QU_L, "DISPLAY_INFUSE_AMT", nullptr},
    {"RECIPE", "BATCH_SIZE", QU_L, "DISPLAY_BATCH_SIZE", nullptr},
    {"RECIPE", "BOIL_SIZE", QU_L, "DISPLAY_BOIL_SIZE", nullptr},
    {"RECIPE", "OG", QU_SG, "DISPLAY_OG", nullptr},
    {"RECIPE", "FG", QU_SG, "DISPLAY_FG", nullptr},
    {"RECIPE", "PRIMARY_TEMP", QU_C, "DISPLAY_PRIMARY_TEMP", nullptr},
    {"RECIPE", "SECONDARY_TEMP", QU_C, "DISPLAY_SECONDARY_TEMP", nullptr},
    {"RECIPE", "TERTIARY_TEMP", QU_C, "DISPLAY_TERTIARY_TEMP", nullptr},
    {"RECIPE", "AGE_TEMP", QU_C, "DISPLAY_AGE_TEMP", nullptr},
    {"RECIPE", "CARBONATION_TEMP", QU_C, "DISPLAY_CARB_TEMP", nullptr},
    // BeerXML has no display element for it: the export must still give volumes.
    {"RECIPE", "CARBONATION", QU_VOLS, nullptr, nullptr},
};

// BeerXML's display elements, written in the brewer's units; every other element is a value.
bool IsDisplayElement(const wxString& name)
{
    const wchar_t* const others[] = {L"EST_OG",
                                     L"EST_FG",
                                     L"EST_COLOR",
                                     L"EST_ABV",
                                     L"ABV",
                                     L"IBU",
                                     L"ACTUAL_EFFICIENCY",
                                     L"CALORIES",
                                     L"INVENTORY",
                                     L"POTENTIAL",
                                     L"CULTURE_DATE",
                                     L"DESCRIPTION",
                                     L"WATER_GRAIN_RATIO",
                                     L"DECOCTION_AMT",
                                     L"INFUSE_TEMP"};
    return name.StartsWith(wxT("DISPLAY_")) || name.StartsWith(wxT("DISP_")) ||
           name.EndsWith(wxT("_RANGE")) ||
           std::find(std::begin(others), std::end(others), name) != std::end(others);
}

// The texts of the value elements below `parent`, by path ("RECIPES/RECIPE[2]/STYLE/COLOR_MIN").
void ValueTexts(wxXmlNode* parent, const wxString& path, std::map<wxString, wxString>& out)
{
    std::map<wxString, int> seen;
    for (wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString name = child->GetName();
        const wxString here = wxString::Format(wxT("%s/%s[%d]"), path, name, seen[name]++);
        bool leaf = true;
        for (wxXmlNode* n = child->GetChildren(); n; n = n->GetNext())
            leaf = leaf && n->GetType() != wxXML_ELEMENT_NODE;
        if (!leaf)
            ValueTexts(child, here, out);
        else if (!IsDisplayElement(name))
            out[here] = child->GetNodeContent();
    }
}

// The text of the child element `name` of `record`; false when it has none.
bool ChildText(wxXmlNode* record, const char* name, wxString& text)
{
    for (wxXmlNode* child = record->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == name)
        {
            text = child->GetNodeContent();
            return true;
        }
    return false;
}

// Whether `shown`, a quantity as a person reads it ("3.0 days", "9 lbs 10.5 oz", "4.5 g/l"), is
// `written`, a figure in `unit`, rounded to the decimals shown; a text without a unit word is in
// `unit`. The figure goes into the shown unit, as the program shows it.
bool ShowsFigure(const wxString& shown, double written, int unit)
{
    int from = 0;
    const double value = QCalcUnitString(shown, from);
    if (from == 0)
        from = QGetUnitIndex(shown.AfterLast(wxT(' ')));  // a word the reader splits ("g/l")
    if (from == 0)
        from = unit;
    // BeerXML cannot count packages: each is written as the ounce's weight it always was.
    if (from == QU_PKG)
    {
        written = QConvertUnits(written, unit, QU_OZ);
        unit = from = QU_OZ;
    }
    int decimals = 0;
    const size_t point = shown.find_last_of(wxT('.'));
    if (point != wxString::npos)
        while (point + 1 + decimals < shown.size() && wxIsdigit(shown[point + 1 + decimals]))
            ++decimals;
    // The written figure has seven decimals of its own.
    return std::fabs(QConvertUnits(written, unit, from) - value) <=
           0.5 * std::pow(10.0, -decimals) + 1e-6 * std::fabs(value);
}

// Whether the display text (or range text) of `element` in `record` names the quantity of its
// value elements; what differs is added to `out`.
void CheckDisplay(wxXmlNode* record, const ValueElement& element, const wxString& where,
                  wxString& out)
{
    wxString display, value;
    if (!element.display || !ChildText(record, element.display, display) ||
        !ChildText(record, element.value, value))
        return;
    std::vector<std::pair<wxString, const char*>> shown = {{display, element.value}};
    if (element.rangeTop)
    {
        // "1.035-1.055 SG": the unit is written once, after the top.
        const size_t dash = display.find(wxT('-'), 1);
        const wxString unitWord = display.AfterLast(wxT(' '));
        shown = {{display.Mid(0, dash) + wxT(" ") + unitWord, element.value},
                 {display.Mid(dash + 1), element.rangeTop}};
    }
    for (const auto& [text, valueElement] : shown)
    {
        wxString valueText;
        ChildText(record, valueElement, valueText);
        if (!ShowsFigure(text, QStringToDouble(valueText, QV_TEXT_STORAGE), element.unit))
            out << where << wxT("/") << valueElement << wxT(" ") << valueText << wxT(" vs ")
                << element.display << wxT(" ") << display << wxT("\n");
    }
}

// Every record element below `parent` checked against the table.
void CheckDisplays(wxXmlNode* parent, const wxString& path, wxString& out)
{
    for (wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString here = path + wxT("/") + child->GetName();
        for (const ValueElement& element : VALUE_ELEMENTS)
            if (child->GetName() == element.record)
                CheckDisplay(child, element, here, out);
        CheckDisplays(child, here, out);
    }
}

// The unit word that ends a report text ("2.3 Vols" gives "Vols").
wxString UnitWord(const wxString& text)
{
    wxString trimmed = text;
    return trimmed.Trim().AfterLast(wxT(' '));
}

// What a brewer reads of an ingredient's amount: the figure in its unit and the unit's label.
struct ShownAmount
{
    int type;
    wxString name;
    double amount;
    wxString unit;
    int kind;  // a fermentable's type (a juice is measured by volume), else 0
};

// Every ingredient of `recipe` as shown, by kind, name and amount.
std::vector<ShownAmount> ShownAmounts(QData& recipe)
{
    std::vector<ShownAmount> shown;
    for (int id : QVRecipe::IngredientIds(recipe))
    {
        QData item(recipe.GetDb(), id);
        ShownAmount one{item.GetType(), item.GetName(), item.GetDisplayDouble(F_ING_AMOUNT),
                        wxEmptyString, item.GetType() == RT_GRAIN ? item.GetInt(F_G_TYPE) : 0};
        item.GetFieldUnitLabel(F_ING_AMOUNT, one.unit);
        shown.push_back(one);
    }
    std::sort(shown.begin(), shown.end(),
              [](const ShownAmount& a, const ShownAmount& b)
              { return std::tie(a.type, a.name, a.amount) < std::tie(b.type, b.name, b.amount); });
    return shown;
}

// Whether `read` is `written` as a BeerXML figure keeps it: misc amounts have six decimals of a
// kilogram or a litre, the coarsest written (a count of items or packages keeps its millionth),
// and the unit rules' factors round to about a ten-millionth.
bool KeptInFile(double written, double read, const wxString& unitLabel)
{
    const int unit = QGetUnitIndex(unitLabel);
    const double half = 5e-7;
    const double kept = QGetUnitType(unit) == QUT_VOLUME ? QConvertUnits(half, QU_L, unit)
                                                         : QConvertUnits(half, QU_KG, unit);
    return std::fabs(written - read) <= kept + 1e-6 * std::fabs(written);
}

// The ingredients of a recipe as read back against those written, one line each that differs.
wxString AmountsDiffer(QData& written, QData& read)
{
    const std::vector<ShownAmount> before = ShownAmounts(written), after = ShownAmounts(read);
    wxString out;
    if (before.size() != after.size())
        out << before.size() << wxT(" ingredients / ") << after.size() << wxT("\n");
    for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
    {
        const ShownAmount &a = before[i], &b = after[i];
        if (a.type != b.type || a.name != b.name || a.kind != b.kind || a.unit != b.unit ||
            !KeptInFile(a.amount, b.amount, a.unit))
            out << a.name << wxT(" (") << a.kind << wxT("): ") << a.amount << wxT(" ") << a.unit
                << wxT(" / ") << b.name << wxT(" (") << b.kind << wxT("): ") << b.amount << wxT(" ")
                << b.unit << wxT("\n");
    }
    return out;
}

// Yeasts a brewer enters without counting packages, added to `recipe`: a dry yeast weighed
// (11.5 g) and a liquid yeast measured (100 ml).
void AddMeasuredYeasts(QData& recipe)
{
    QDb* db = recipe.GetDb();
    QData list(db, recipe.GetObject(F_R_INGREDIENTS));
    const struct
    {
        const wchar_t* name;
        int form;
        double amount;  // ounces or fluid ounces
    } yeasts[] = {{L"Weighed Dry Yeast", QVYeast::DRY, QConvertUnits(11.5, QU_G, QU_OZ)},
                  {L"Measured Liquid Yeast", QVYeast::LIQUID, QConvertUnits(100, QU_ML, QU_FL_OZ)}};
    for (const auto& y : yeasts)
    {
        QData yeast(db, db->New(RT_YEAST));
        yeast.SetString(F_Y_NAME, y.name);
        yeast.SetInt(F_Y_FORM, y.form);
        yeast.SetInt(F_Y_PACKAGES, 0);
        yeast.SetDouble(F_Y_AMOUNT, y.amount);
        list.TAdd(yeast.GetId());
    }
}

// Every YEAST and MISC element below `parent` whose AMOUNT_IS_WEIGHT does not say whether its
// DISPLAY_AMOUNT is a weight (TRUE for grams or ounces, FALSE for a volume or a count), or that
// lacks either, one line each in `out`; how many such elements there are.
int WeightFlags(wxXmlNode* parent, wxString& out)
{
    int checked = 0;
    for (wxXmlNode* child = parent->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (child->GetName() == wxT("YEAST") || child->GetName() == wxT("MISC"))
        {
            ++checked;
            wxString flag, display;
            if (!ChildText(child, "AMOUNT_IS_WEIGHT", flag) ||
                !ChildText(child, "DISPLAY_AMOUNT", display))
                out << child->GetName() << wxT(" without AMOUNT_IS_WEIGHT or DISPLAY_AMOUNT\n");
            else
            {
                const int unit = QGetUnitIndex(display.AfterLast(wxT(' ')));
                const bool weight = QGetUnitType(unit) == QUT_WEIGHT && unit != QU_PKG;
                if (flag != (weight ? wxT("TRUE") : wxT("FALSE")))
                    out << display << wxT(": ") << flag << wxT("\n");
            }
        }
        checked += WeightFlags(child, out);
    }
    return checked;
}

// What the sample recipes must hold for the round trip to try every way an amount is counted: a
// misc counted in items, yeast counted in packages and a juice; one line for each they lack.
wxString CountingsMissing(QData& samples)
{
    bool items = false, packages = false, juice = false;
    for (int i = 0; i < samples.TGetSize(); ++i)
    {
        QData recipe(samples.GetDb(), samples.TGetItem(i));
        for (const ShownAmount& one : ShownAmounts(recipe))
        {
            items = items || (one.type == RT_MISC && one.unit == wxT("Items"));
            packages = packages || (one.type == RT_YEAST && one.unit == wxT("pkg"));
            juice = juice || (one.type == RT_GRAIN && one.kind == QVGrain::JUICE);
        }
    }
    wxString out;
    for (const auto& [has, what] :
         {std::make_pair(items, "a misc in items"), std::make_pair(packages, "a yeast in packages"),
          std::make_pair(juice, "a juice")})
        if (!has)
            out << what << wxT("\n");
    return out;
}

class QVBeerXmlUnitsTest : public testing::Test
{
protected:
    QVBeerXmlUnitsTest()
    {
        QVRecipe::InitRecipeWithItsTypes(recipes);
        recipes.SetDocument(&doc);
    }
    ~QVBeerXmlUnitsTest() override
    {
        for (QData& table : tables)
            table.Free();
        recipes.SetDocument(nullptr);
    }

    // Every fixture's recipe in one table, as read.
    QData FixtureRecipes()
    {
        QData all(&recipes, recipes.NewTable(100, RT_RECIPE, wxT("All"), /*ownData=*/false, 32));
        tables.push_back(all);
        for (const wchar_t* file : FIXTURES)
        {
            tables.push_back(ReadBeerXml(wxString::FromUTF8(QVTestPaths::FilesFixtures()) +
                                         wxT("/beerxml/") + file));
            EXPECT_TRUE(tables.back().IsValid()) << file;
            for (int i = 0; tables.back().IsValid() && i < tables.back().TGetSize(); ++i)
                all.TAdd(tables.back().TGetItem(i));
        }
        return all;
    }

    // What the reader gives but the forms may not: a dry hop added in the program keeps the boil
    // time its form starts with (60 min) beside its days; an addition timed in days; a dry yeast
    // weighed rather than counted in packages.
    void EnterAsInTheProgram(QData& all)
    {
        int dryHops = 0, inDays = 0, weighed = 0;
        for (int i = 0; i < all.TGetSize(); ++i)
        {
            QData recipe(&recipes, all.TGetItem(i));
            for (int id : QVRecipe::IngredientIds(recipe))
            {
                QData item(&recipes, id);
                if (item.GetType() == RT_HOPS && item.GetInt(F_H_USE) == QVHops::USE_DRY)
                {
                    item.SetDouble(F_H_TIME, 60);
                    ++dryHops;
                }
                else if (item.GetType() == RT_MISC && inDays++ == 0)
                {
                    item.SetInt(F_M_TIME_UNIT, 2);  // days
                    item.SetDouble(F_M_TIME, 3);
                }
                else if (item.GetType() == RT_YEAST && weighed++ == 0)
                {
                    item.SetInt(F_Y_FORM, QVYeast::DRY);
                    item.SetInt(F_Y_PACKAGES, 0);
                    item.SetDouble(F_Y_AMOUNT, 0.4);  // ounces: 11.3 g
                }
            }
        }
        EXPECT_GT(dryHops, 0);
        EXPECT_GT(inDays, 0);
        EXPECT_GT(weighed, 0);
    }

    QData ReadBeerXml(const wxString& path) { return ReadBeerXml(path, recipes); }
    QData ReadBeerXml(const wxString& path, QDb& db)
    {
        QData table(&db, db.NewTable(100, RT_RECIPE, wxT("File"), true, 32));
        wxString file = path;
        if (!QVFileTabs(doc).LoadBeerXMLTable(table, file, nullptr))
            table.Free();
        return table;
    }

    // The installation's database `file` (the seed of a new data folder, or the recipe new
    // recipes start from) copied into `folder` and loaded into `db` with the recipe's types,
    // written through the document: its recipes, invalid when it does not load.
    QData InstalledRecipes(QDb& db, QVTempDir& folder, const wchar_t* file)
    {
        wxString installed;
        QGetResourceDir(installed);
        const wxString path = folder.File(file);
        const int tables[] = {RT_RECIPE, -1};
        QVRecipe::InitRecipeWithItsTypes(db);
        db.SetDocument(&doc);
        if (!wxCopyFile(installed + file, path) ||
            !db.OpenAndLoadSql(path, tables, nullptr, nullptr))
            return QData();
        return QData(&db, db.GetTopTable(RT_RECIPE));
    }

    // The display units of the settings, stored as the settings dialog stores a preset.
    void UseDisplayUnits(const DisplayUnits& units)
    {
        QVOptions options(&settings);
        QData& record = options.GetRecord();
        options.ExchangeData(/*save=*/false, record);
        QVOptions::OnSetUnits(units.preset, world.Frame(), record);
        for (const QVOptionPair* pair = QVOptions::GetPairs(); pair->field; ++pair)
            if (pair->kind == QVOptionPair::UNITS)
                QVOptions::Exchange(record, *pair, /*save=*/true);
        if (units.gravity)
            world.shell.Opts().SetInt(O_UNIT_GRAVITY, units.gravity);
    }

    QVFixedClock clock{1765713600};  // 2025-12-14 12:00:00 UTC
    FilesWorld world;
    QVDocument& doc = world.Doc();
    QDb recipes;
    QDb settings;
    QVTempDir dir;
    std::vector<QData> tables;
};

// The fixtures' recipes written under each display setting: every value element has the text it
// has under the US preset, each display element and range text names the quantity of its value
// element, and a report's carbonation range reads in the unit of the recipe's carbonation.
TEST_F(QVBeerXmlUnitsTest, ValueElementsKeepBeerXmlUnitsUnderEveryDisplaySetting)
{
    QData all = FixtureRecipes();
    ASSERT_EQ(all.TGetSize(), int(std::size(FIXTURES)));
    EnterAsInTheProgram(all);
    std::map<wxString, wxString> usTexts;
    for (const DisplayUnits& units : SETTINGS)
    {
        SCOPED_TRACE(units.name);
        UseDisplayUnits(units);
        wxString path = dir.File(wxString(units.name) + wxT(".xml"));
        ASSERT_TRUE(QVExport(doc).SaveTableToPath(all, path));
        wxXmlDocument xml;
        ASSERT_TRUE(xml.Load(path));
        std::map<wxString, wxString> texts;
        ValueTexts(xml.GetRoot(), xml.GetRoot()->GetName(), texts);
        ASSERT_GT(texts.size(), 500u);
        if (usTexts.empty())
            usTexts = texts;
        wxString differs;
        for (const auto& [element, text] : usTexts)
            if (texts[element] != text)
                differs << element << wxT(": ") << text << wxT(" / ") << texts[element]
                        << wxT("\n");
        EXPECT_TRUE(differs.empty()) << differs;
        wxString misnamed;
        CheckDisplays(xml.GetRoot(), xml.GetRoot()->GetName(), misnamed);
        EXPECT_TRUE(misnamed.empty()) << misnamed;
        for (int i = 0; i < all.TGetSize(); ++i)
        {
            QData recipe(&recipes, all.TGetItem(i));
            wxString range, carbonation;
            ASSERT_TRUE(recipe.GetTagNamed(wxT("carb_range"), range, 0));
            ASSERT_TRUE(recipe.GetTagNamed(wxT("display_carb"), carbonation, 0));
            EXPECT_EQ(UnitWord(range).utf8_string(), UnitWord(carbonation).utf8_string())
                << range << " / " << carbonation;
        }
    }
}

// A file written under the metric preset reads back into the recipe's figures: the colours of
// its fermentables and of its style's range, the style's gravities and carbonation, the recipe's
// gravities and carbonation.
TEST_F(QVBeerXmlUnitsTest, AMetricFileReadsBackIntoTheRecipesFigures)
{
    QData all = FixtureRecipes();
    UseDisplayUnits(SETTINGS[1]);
    wxString path = dir.File(wxT("metric.xml"));
    ASSERT_TRUE(QVExport(doc).SaveTableToPath(all, path));
    tables.push_back(ReadBeerXml(path));
    QData& back = tables.back();
    ASSERT_TRUE(back.IsValid());
    ASSERT_EQ(back.TGetSize(), all.TGetSize());
    const int recipeFigures[] = {F_R_OG, F_R_FG, F_R_CARBONATION};
    const int styleFigures[] = {F_S_COLOR_MIN, F_S_COLOR_MAX, F_S_OG_MIN,   F_S_OG_MAX,
                                F_S_FG_MIN,    F_S_FG_MAX,    F_S_CARB_MIN, F_S_CARB_MAX};
    for (int i = 0; i < all.TGetSize(); ++i)
    {
        QData recipe(&recipes, all.TGetItem(i)), read(&recipes, back.TGetItem(i));
        SCOPED_TRACE(recipe.GetName());
        for (int field : recipeFigures)
            EXPECT_NEAR(read.GetDouble(field), recipe.GetDouble(field), 1e-6) << field;
        QData style(&recipes, recipe.GetObject(F_R_STYLE));
        QData readStyle(&recipes, read.GetObject(F_R_STYLE));
        for (int field : styleFigures)
            EXPECT_NEAR(readStyle.GetDouble(field), style.GetDouble(field), 1e-6) << field;
        std::vector<double> colours, readColours;
        for (int id : QVRecipe::IngredientIds(recipe))
            if (QData(&recipes, id).GetType() == RT_GRAIN)
                colours.push_back(QData(&recipes, id).GetDouble(F_G_COLOR));
        for (int id : QVRecipe::IngredientIds(read))
            if (QData(&recipes, id).GetType() == RT_GRAIN)
                readColours.push_back(QData(&recipes, id).GetDouble(F_G_COLOR));
        std::sort(colours.begin(), colours.end());
        std::sort(readColours.begin(), readColours.end());
        ASSERT_EQ(readColours.size(), colours.size());
        for (size_t k = 0; k < colours.size(); ++k)
            EXPECT_NEAR(readColours[k], colours[k], 1e-6);
    }
}

// The sample recipes of a new data folder (a dry yeast weighed and a liquid yeast measured
// added to the first) and the recipe new recipes start from, written under the US and the metric
// presets and read back: every ingredient in the amount and unit it had, a misc counted in items
// as that count, packages of yeast as their count, a weighed yeast as its weight, a juice as its
// volume and every fermentable of its kind; and every AMOUNT_IS_WEIGHT says whether the amount is
// a weight.
TEST_F(QVBeerXmlUnitsTest, EveryIngredientOfTheSampleRecipesReadsBackInItsAmountAndUnit)
{
    for (const DisplayUnits& units : {SETTINGS[0], SETTINGS[1]})
        for (const wchar_t* file : {L"QuillVane.sqlite", L"DefRecipe.sqlite"})
        {
            SCOPED_TRACE(wxString(units.name) + wxT(", ") + file);
            UseDisplayUnits(units);
            QVTempDir folder;
            QDb db;
            QData samples = InstalledRecipes(db, folder, file);
            ASSERT_TRUE(samples.IsValid());
            ASSERT_GT(samples.TGetSize(), 0);
            QData first(&db, samples.TGetItem(0));
            AddMeasuredYeasts(first);
            wxString path = folder.File(wxT("samples.xml"));
            ASSERT_TRUE(QVExport(doc).SaveTableToPath(samples, path));
            wxXmlDocument xml;
            ASSERT_TRUE(xml.Load(path));
            if (wxString(file) == wxT("QuillVane.sqlite"))
            {
                const wxString missing = CountingsMissing(samples);
                EXPECT_TRUE(missing.empty()) << missing;
            }
            wxString flags;
            EXPECT_GT(WeightFlags(xml.GetRoot(), flags), 0);
            EXPECT_TRUE(flags.empty()) << flags;
            QData back = ReadBeerXml(path, db);
            ASSERT_TRUE(back.IsValid());
            ASSERT_EQ(back.TGetSize(), samples.TGetSize());
            for (int i = 0; i < samples.TGetSize(); ++i)
            {
                QData written(&db, samples.TGetItem(i)), read(&db, back.TGetItem(i));
                SCOPED_TRACE(written.GetName());
                const wxString differs = AmountsDiffer(written, read);
                EXPECT_TRUE(differs.empty()) << differs;
            }
            back.Free();
            db.SetDocument(nullptr);
        }
}
}  // namespace
