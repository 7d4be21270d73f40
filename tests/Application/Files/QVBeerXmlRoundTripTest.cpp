// Recipes of other programs' BeerXML files through the program's own recipe type: read, written
// natively and as BeerXML through the installed templates, and read again. The native file gives
// every stored field back exactly; BeerXML within the rounding of the numbers it writes. Also the
// report tags of such a recipe that stand for whole tables.
#include "FilesTestWorld.h"

#include "Files/QVExport.h"
#include "Files/QVFileTabs.h"
#include "QData.h"
#include "QDb.h"
#include "QField.h"
#include "QSchema.h"
#include "QStream.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipe.h"
#include "VGlobals.h"
#include "VLocale.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cmath>
#include <map>
#include <string>
#include <vector>
#include "QVTestPaths.h"

namespace
{
wxString Fixture(const wxString& file)
{
    return wxString::FromUTF8(QVTestPaths::FilesFixtures()) + wxT("/beerxml/") + file;
}

// How two records are compared: exactly (a native file), or as BeerXML carries them (doubles
// within its rounding, dates to the day, the ingredient list in groups by kind, and the fields
// it has no element for left out).
struct Rules
{
    double relative = 0.0;
    bool beerXml = false;
};

// Stored fields BeerXML has no element for: marks our own files and forms give (a BIAB mash
// written by us keeps its first step, aging end temperatures are set, a grain's use was
// chosen), the evaporation percentage the reader keeps only to work out the boil-off per hour
// (compared), and a yeast's attenuation range, of which BeerXML carries the mean (compared).
bool NotInBeerXml(int field)
{
    const int fields[] = {F_MH_EXPORTED,    F_AG_END_TEMPS_SET, F_G_USE_SET,
                          F_E_EVAP_PERCENT, F_Y_MIN_ATTEN,      F_Y_MAX_ATTEN};
    return std::find(std::begin(fields), std::end(fields), field) != std::end(fields);
}

bool SameDouble(double x, double y, double relative)
{
    return std::fabs(x - y) <= relative * std::max(std::fabs(x), std::fabs(y));
}

bool SameDay(QData& a, QData& b, int field)
{
    wxDateTime x, y;
    a.GetDate(field, x);
    b.GetDate(field, y);
    return x.IsSameDate(y);
}

void Differences(QData& a, QData& b, const Rules& rules, const wxString& where, wxString& out);

// BeerXML lists each kind of ingredient in the order reports print it (list position, type, the
// heavier first): puts the recipe's ingredient list in that order, kind by kind.
void InReportOrder(QData& recipe)
{
    QDb* db = recipe.GetDb();
    QData list(db, recipe.GetObject(F_R_INGREDIENTS));
    std::vector<int> ordered;
    for (int kind : {RT_HOPS, RT_GRAIN, RT_MISC, RT_YEAST, RT_WATER})
    {
        QData table(db, QVRecipe::FilterIngredients(recipe, kind, kind));
        for (int i = 0; i < table.TGetSize(); ++i)
            ordered.push_back(table.TGetItem(i));
        table.Free();
    }
    ASSERT_EQ(int(ordered.size()), list.TGetSize());
    for (size_t i = 0; i < ordered.size(); ++i)
        list.TSetAt(int(i), ordered[i]);
}

// The items of two tables in order; as BeerXML, the ingredient list kind by kind (the format
// groups them), each kind in order.
void TableDifferences(QData& a, QData& b, const Rules& rules, bool byKind, const wxString& where,
                      wxString& out)
{
    std::map<int, std::vector<int>> itemsA, itemsB;
    for (int k = 0; k < a.TGetSize(); ++k)
        itemsA[byKind ? QData(a.GetDb(), a.TGetItem(k)).GetType() : 0].push_back(a.TGetItem(k));
    for (int k = 0; k < b.TGetSize(); ++k)
        itemsB[byKind ? QData(b.GetDb(), b.TGetItem(k)).GetType() : 0].push_back(b.TGetItem(k));
    if (a.TGetSize() != b.TGetSize())
        out << where << wxT(": ") << a.TGetSize() << wxT(" items / ") << b.TGetSize() << wxT("\n");
    for (auto& kind : itemsA)
    {
        const std::vector<int>& other = itemsB[kind.first];
        for (size_t k = 0; k < std::min(kind.second.size(), other.size()); ++k)
        {
            QData itemA(a.GetDb(), kind.second[k]);
            QData itemB(b.GetDb(), other[k]);
            Differences(itemA, itemB, rules, where + wxString::Format("[%d:%zu]", kind.first, k),
                        out);
        }
    }
}

// The stored fields of two records that differ, named, with their stored texts; sub-records
// and the items of sub-tables are compared the same way.
void Differences(QData& a, QData& b, const Rules& rules, const wxString& where, wxString& out)
{
    if (!a.IsValid() || !b.IsValid() || a.GetType() != b.GetType())
    {
        out << where << wxT(": record missing or of another type\n");
        return;
    }
    QSchema* type = a.GetSchema();
    if (rules.beerXml && a.GetType() == RT_YEAST &&
        !SameDouble(a.GetDouble(F_Y_ATTENUATION), b.GetDouble(F_Y_ATTENUATION), rules.relative))
        out << where << wxT(": mean attenuation ") << a.GetDouble(F_Y_ATTENUATION) << wxT(" / ")
            << b.GetDouble(F_Y_ATTENUATION) << wxT("\n");
    for (int i = QSchema::FIRST_FIELD_INDEX; i < type->GetNFields(); ++i)
    {
        QField* f = type->GetFieldNum(i);
        const int id = f->GetFieldId();
        if (f->IsVirtual() || (rules.beerXml && NotInBeerXml(id)))
            continue;
        const wxString here = where + wxT(".") + f->GetName();
        if (f->IsObject())
        {
            QData subA(a.GetDb(), a.GetObject(id));
            QData subB(b.GetDb(), b.GetObject(id));
            if (subA.IsValid() != subB.IsValid())
                out << here << wxT(": present in one only\n");
            else if (subA.IsTable())
                TableDifferences(subA, subB, rules, rules.beerXml && id == F_R_INGREDIENTS, here,
                                 out);
            else if (subA.IsValid())
                Differences(subA, subB, rules, here, out);
            continue;
        }
        if (a.CompareField(b, id) == 0)
            continue;
        if (f->GetType() == QFIELD_DOUBLE &&
            SameDouble(a.GetDouble(id), b.GetDouble(id), rules.relative))
            continue;
        if (f->GetType() == QFIELD_DATE && rules.beerXml && SameDay(a, b, id))
            continue;
        wxString ta, tb;
        a.GetField(id, ta, QV_TEXT_STORAGE);
        b.GetField(id, tb, QV_TEXT_STORAGE);
        out << here << wxT(": ") << ta << wxT(" / ") << tb << wxT("\n");
    }
}

class QVBeerXmlRoundTripTest : public testing::Test
{
protected:
    QVBeerXmlRoundTripTest()
    {
        // The document writes the templates of this database's types and the recipe's tables
        // through the files module, as it does for its own databases.
        QVRecipe::InitRecipeWithItsTypes(recipes);
        recipes.SetDocument(&doc);
    }
    ~QVBeerXmlRoundTripTest() override { recipes.SetDocument(nullptr); }

    QData NewTable()
    {
        return QData(&recipes, recipes.NewTable(100, RT_RECIPE, wxT("File"), true, 32));
    }

    // Reads a BeerXML file into a new table; invalid when the reader refused it.
    QData ReadBeerXml(const wxString& file)
    {
        QData table = NewTable();
        wxString path = file;
        if (!QVFileTabs(doc).LoadBeerXMLTable(table, path, nullptr))
            table.Free();
        return table;
    }

    // The differences of every recipe of two tables, in order.
    static wxString RecipeDifferences(QData& a, QData& b, const Rules& rules)
    {
        wxString out;
        TableDifferences(a, b, rules, false, wxT("Recipes"), out);
        return out;
    }

    // A table written to `file` (its extension chooses the format) and read back.
    QData WrittenAndRead(QData& table, const wxString& file)
    {
        wxString path = dir.File(file);
        EXPECT_TRUE(QVExport(doc).SaveTableToPath(table, path));
        if (file.EndsWith(wxT(".xml")))
            return ReadBeerXml(path);
        QData back = NewTable();
        EXPECT_TRUE(back.LoadTable(path, nullptr, false));
        return back;
    }

    // Reading a BeerXML file stamps moments the file does not hold (the brew date's time of
    // day, a yeast's dates): two readings compared field by field must see one moment, also
    // when a busy machine spreads them over two seconds.
    QVFixedClock clock{1765713600};  // 2025-12-14 12:00:00 UTC
    FilesWorld world;
    QVDocument& doc = world.Doc();
    QDb recipes;
    QVTempDir dir;
};

// Each fixture: read, written natively and read back equal in every stored field; written as
// BeerXML and read back equal within its rounding; the names of the brewers kept exactly.
TEST_F(QVBeerXmlRoundTripTest, FixturesComeBackFromBothFormats)
{
    struct Case
    {
        const wchar_t* file;
        int ingredients;  // HOP, FERMENTABLE, MISC, YEAST and WATER elements counted in the file
    };
    const Case cases[] = {{L"CoffeeStout.xml", 8},
                          {L"Londonpride.xml", 5},
                          {L"OatmealStout.xml", 8},
                          {L"SimcoeIPA.xml", 7},
                          {L"punk-ipa-2010-current.xml", 17}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        QData read = ReadBeerXml(Fixture(c.file));
        ASSERT_TRUE(read.IsValid());
        ASSERT_EQ(read.TGetType(), RT_RECIPE);
        ASSERT_EQ(read.TGetSize(), 1);  // each file holds one recipe
        const int list = QData(&recipes, read.TGetItem(0)).GetObject(F_R_INGREDIENTS);
        ASSERT_EQ(QData(&recipes, list).TGetSize(), c.ingredients);
        // Every read completes a recipe once (import hooks, dates kept without their time): the
        // recipe as read from our own native file is the reference.
        QData ref = WrittenAndRead(read, wxString(c.file) + wxT(".qvmx"));
        QData back = WrittenAndRead(ref, wxString(c.file) + wxT(".2.qvmx"));
        const wxString nativeDiffers = RecipeDifferences(ref, back, Rules());
        EXPECT_TRUE(nativeDiffers.empty()) << nativeDiffers;

        QData again = WrittenAndRead(ref, c.file);
        ASSERT_TRUE(again.IsValid());
        // Each hop's IBU and share are written by reading the recipe's bitterness, which writing
        // our own file did for the reference; BeerXML has no element for them.
        QData(&recipes, again.TGetItem(0)).GetDouble(F_R_IBU);
        QData reference(&recipes, ref.TGetItem(0));
        InReportOrder(reference);
        const wxString beerXmlDiffers = RecipeDifferences(ref, again, Rules{1e-6, true});
        EXPECT_TRUE(beerXmlDiffers.empty()) << beerXmlDiffers;
        // No tag of a template was left unexpanded.
        wxFFile written(dir.File(c.file), wxT("rb"));
        wxString text;
        written.ReadAll(&text, wxConvISO8859_1);
        EXPECT_EQ(text.Find(wxT("$")), wxNOT_FOUND) << text.Mid(text.Find(wxT("$")), 60);
        ref.Free();
        read.Free();
        back.Free();
        again.Free();
    }
}

// A file's bytes with the first `from` replaced by `to`.
std::string Replaced(std::string bytes, const std::string& from, const std::string& to)
{
    const size_t at = bytes.find(from);
    if (at != std::string::npos)
        bytes.replace(at, from.size(), to);
    return bytes;
}

// Hand-edited and older files close an element in another case than they open it: the recipe
// reads as the file in one case does. Every end tag in lower case covers each kind of element
// (records, fields, the lists of a recipe, the mash steps inside an unknown element).
TEST_F(QVBeerXmlRoundTripTest, EndTagsInAnotherCaseCloseTheirElements)
{
    const std::string plain = QVReadFileBytes(Fixture(wxT("SimcoeIPA.xml")));
    std::string lowerEnds = plain;
    for (size_t at = lowerEnds.find("</"); at != std::string::npos; at = lowerEnds.find("</", at))
        for (at += 2; at < lowerEnds.size() && lowerEnds[at] != '>'; ++at)
            lowerEnds[at] = char(std::tolower((unsigned char)lowerEnds[at]));
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {{"</Name>", Replaced(plain, "</NAME>", "</Name>")},
                          {"</brewer>", Replaced(plain, "</BREWER>", "</brewer>")},
                          {"every end tag in lower case", lowerEnds}};
    QData reference = ReadBeerXml(Fixture(wxT("SimcoeIPA.xml")));
    ASSERT_TRUE(reference.IsValid());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.bytes, plain);
        const wxString path = dir.File(wxT("edited.xml"));
        {
            wxFFile file(path, wxT("wb"));
            file.Write(c.bytes.data(), c.bytes.size());
        }
        QData read = ReadBeerXml(path);
        ASSERT_TRUE(read.IsValid());
        EXPECT_EQ(QData(&recipes, read.TGetItem(0)).GetString(F_R_BREWER), wxT("Tom Herold"));
        const wxString differs = RecipeDifferences(reference, read, Rules());
        EXPECT_TRUE(differs.empty()) << differs;
        read.Free();
    }
    reference.Free();
}

// The bytes between the end of the file's "<RECIPES>" line and its "</RECIPES>": the recipes.
std::string RecipesPart(const wxString& path)
{
    wxFFile file(path, wxT("rb"));
    std::string bytes(size_t(file.Length()), '\0');
    bytes.resize(file.Read(&bytes[0], bytes.size()));
    const std::string open = "<RECIPES>\n";
    const size_t from = bytes.find(open);
    const size_t to = bytes.rfind("</RECIPES>");
    if (from == std::string::npos || to == std::string::npos || to < from + open.size())
        return std::string();
    return bytes.substr(from + open.size(), to - from - open.size());
}

// The percents an export's progress window was shown, in order.
std::vector<int> g_shownPercents;
void RecordPercent(wxWindow*, int percent)
{
    g_shownPercents.push_back(percent);
}

// The templates of an export serve every record of it (each is read from its file once): the
// file of all the fixtures' recipes holds, recipe for recipe, the very bytes that each recipe's
// own file holds, written by an export of that recipe alone. Only the recipes move the progress
// window, forward, once for each recipe after the first (five recipes: 20, 40, 60 and 80 %); the
// groups inside a recipe (hops, fermentables ...) leave it alone.
TEST_F(QVBeerXmlRoundTripTest, RecipesWrittenTogetherAreWrittenAsEachAlone)
{
    const wchar_t* const files[] = {L"CoffeeStout.xml", L"Londonpride.xml", L"OatmealStout.xml",
                                    L"SimcoeIPA.xml", L"punk-ipa-2010-current.xml"};
    QData all(&recipes, recipes.NewTable(100, RT_RECIPE, wxT("All"), /*ownData=*/false, 32));
    std::vector<QData> reads;
    std::string alone;
    for (const wchar_t* file : files)
    {
        SCOPED_TRACE(file);
        reads.push_back(ReadBeerXml(Fixture(file)));
        ASSERT_TRUE(reads.back().IsValid());
        wxString path = dir.File(wxString(wxT("alone-")) + file);
        ASSERT_TRUE(QVExport(doc).SaveTableToPath(reads.back(), path));
        const std::string part = RecipesPart(path);
        ASSERT_NE(part.find("<HOPS>"), std::string::npos);
        ASSERT_NE(part.find("<MASH_STEPS>"), std::string::npos);
        alone += part;
        for (int i = 0; i < reads.back().TGetSize(); ++i)
            all.TAdd(reads.back().TGetItem(i));
    }
    wxString path = dir.File(wxT("together.xml"));
    g_shownPercents.clear();
    const QStream::ProgressShower::Func shower = QStream::ProgressShowerHook().Get();
    QStream::ProgressShowerHook().Set(&RecordPercent);
    const bool written = QVExport(doc).SaveTableToPath(all, path);
    QStream::ProgressShowerHook().Set(shower);
    ASSERT_TRUE(written);
    EXPECT_TRUE(RecipesPart(path) == alone);
    EXPECT_EQ(g_shownPercents, (std::vector<int>{20, 40, 60, 80}));
    all.Free();  // not owning: the recipes go with their tables
    for (QData& read : reads)
        read.Free();
}

// The element of `parent` named `name` (depth first); null when there is none.
wxXmlNode* Element(wxXmlNode* parent, const wxString& name)
{
    for (wxXmlNode* child = parent ? parent->GetChildren() : nullptr; child;
         child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (child->GetName() == name)
            return child;
        if (wxXmlNode* found = Element(child, name))
            return found;
    }
    return nullptr;
}

// A real recipe's texts: the brewer's hexadecimal reference, which our reader keeps literally,
// comes back the same; a name beyond ISO-8859-1 is what another XML reader gets under the
// declared encoding, and our reader too; the brewer's other elements keep their elements.
TEST_F(QVBeerXmlRoundTripTest, TextsKeepTheirCharacters)
{
    QData read = ReadBeerXml(Fixture(wxT("OatmealStout.xml")));
    ASSERT_TRUE(read.IsValid());
    QData recipe(&recipes, read.TGetItem(0));
    EXPECT_EQ(recipe.GetString(F_R_BREWER), wxT("Niels Kj&#xF8;ller"));
    const wxString name = wxString::FromUTF8("Caf\xc3\xa9 \xe2\x82\xac");
    recipe.SetString(F_RECIPE_NAME, name);
    QData again = WrittenAndRead(read, wxT("cafe.xml"));
    ASSERT_TRUE(again.IsValid());
    ASSERT_EQ(again.TGetSize(), 1);
    QData back(&recipes, again.TGetItem(0));
    EXPECT_EQ(back.GetString(F_R_BREWER), wxT("Niels Kj&#xF8;ller"));
    EXPECT_EQ(back.GetString(F_RECIPE_NAME), name);

    wxXmlDocument xml;
    ASSERT_TRUE(xml.Load(dir.File(wxT("cafe.xml"))));
    EXPECT_EQ(xml.GetFileEncoding().Upper(), wxT("ISO-8859-1"));
    wxXmlNode* recipeNode = Element(xml.GetRoot(), wxT("RECIPE"));
    ASSERT_NE(recipeNode, nullptr);
    wxXmlNode* nameNode = recipeNode->GetChildren();
    while (nameNode && nameNode->GetType() != wxXML_ELEMENT_NODE)
        nameNode = nameNode->GetNext();
    ASSERT_NE(nameNode, nullptr);
    EXPECT_EQ(nameNode->GetName(), wxT("NAME"));
    EXPECT_EQ(nameNode->GetNodeContent(), name);
    // The groups of a recipe's parts, each inside the recipe, and the mash's steps in its mash.
    for (const wchar_t* group :
         {L"STYLE", L"EQUIPMENT", L"HOPS", L"FERMENTABLES", L"YEASTS", L"MASH"})
        EXPECT_NE(Element(recipeNode, group), nullptr) << group;
    EXPECT_NE(Element(Element(recipeNode, wxT("MASH")), wxT("MASH_STEPS")), nullptr);
    read.Free();
    again.Free();
}

double SecondsSince(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Figures, not a timed test: it runs only when asked for (--gtest_also_run_disabled_tests
// --gtest_filter='*Benchmark*'), best in an optimised build. 1,000 recipes of 15 ingredients
// (copies of a fixture's recipe with its list cut to 15) written natively and as BeerXML and
// read again; it prints the times and the file sizes.
TEST_F(QVBeerXmlRoundTripTest, DISABLED_BenchmarkThousandRecipesBothFormats)
{
    QData read = ReadBeerXml(Fixture(wxT("punk-ipa-2010-current.xml")));
    ASSERT_TRUE(read.IsValid());
    QData model(&recipes, read.TGetItem(0));
    QData list(&recipes, model.GetObject(F_R_INGREDIENTS));
    while (list.TGetSize() > 15)
        list.TDeleteItem(list.TGetSize() - 1);
    ASSERT_EQ(list.TGetSize(), 15);
    QData many = NewTable();
    for (int i = 0; i < 1000; ++i)
    {
        QData copy(&recipes, model.Clone());
        copy.SetString(F_RECIPE_NAME, wxString::Format(wxT("Brew %d"), i));
        many.TAdd(copy.GetId());
    }
    for (const wchar_t* file : {L"many.qvmx", L"many.xml"})
    {
        wxString path = dir.File(file);
        auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(QVExport(doc).SaveTableToPath(many, path));
        const double written = SecondsSince(start);
        start = std::chrono::steady_clock::now();
        QData back = NewTable();
        const bool native = wxString(file).EndsWith(wxT(".qvmx"));
        ASSERT_TRUE(native ? back.LoadTable(path, nullptr, false)
                           : QVFileTabs(doc).LoadBeerXMLTable(back, path, nullptr));
        const double opened = SecondsSince(start);
        EXPECT_EQ(back.TGetSize(), 1000);
        std::printf("%ls: written in %.2f s, opened in %.2f s, %.1f MB\n", file, written, opened,
                    double(wxFileName::GetSize(path).GetValue()) / 1e6);
        back.Free();
    }
    many.Free();
    read.Free();
}

// Another program's whole data file: eight roots one after another, as such a program writes it.
const char* const SEVERAL_ROOTS =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<EQUIPMENTS>\n <EQUIPMENT><NAME>Kettle 40 l</NAME><VERSION>1</VERSION>"
    "<BATCH_SIZE>23</BATCH_SIZE></EQUIPMENT>\n</EQUIPMENTS>\n"
    "<FERMENTABLES>\n <FERMENTABLE><NAME>Pale Malt</NAME><VERSION>1</VERSION><TYPE>Grain</TYPE>"
    "<AMOUNT>4.5</AMOUNT><YIELD>80</YIELD><COLOR>3</COLOR></FERMENTABLE>\n"
    " <FERMENTABLE><NAME>Crystal 60</NAME><VERSION>1</VERSION><TYPE>Grain</TYPE>"
    "<AMOUNT>0.3</AMOUNT><YIELD>74</YIELD><COLOR>60</COLOR></FERMENTABLE>\n</FERMENTABLES>\n"
    "<HOPS>\n <HOP><NAME>Fuggle</NAME><VERSION>1</VERSION><ALPHA>4.5</ALPHA><AMOUNT>0.03</AMOUNT>"
    "<USE>Boil</USE><TIME>60</TIME></HOP>\n <HOP><NAME>Goldings</NAME><VERSION>1</VERSION>"
    "<ALPHA>5</ALPHA><AMOUNT>0.02</AMOUNT><USE>Boil</USE><TIME>15</TIME></HOP>\n</HOPS>\n"
    "<MISCS>\n <MISC><NAME>Irish Moss</NAME><VERSION>1</VERSION><TYPE>Fining</TYPE>"
    "<USE>Boil</USE><TIME>15</TIME><AMOUNT>0.005</AMOUNT></MISC>\n</MISCS>\n"
    "<STYLES>\n <STYLE><NAME>Best Bitter</NAME><VERSION>1</VERSION><CATEGORY>Bitter</CATEGORY>"
    "<TYPE>Ale</TYPE></STYLE>\n</STYLES>\n"
    "<WATERS>\n <WATER><NAME>Burton</NAME><VERSION>1</VERSION><AMOUNT>20</AMOUNT>"
    "<CALCIUM>295</CALCIUM></WATER>\n</WATERS>\n"
    "<YEASTS>\n <YEAST><NAME>London Ale</NAME><VERSION>1</VERSION><TYPE>Ale</TYPE>"
    "<FORM>Liquid</FORM><AMOUNT>0.1</AMOUNT></YEAST>\n <YEAST><NAME>Nottingham</NAME>"
    "<VERSION>1</VERSION><TYPE>Ale</TYPE><FORM>Dry</FORM><AMOUNT>0.011</AMOUNT></YEAST>\n"
    "</YEASTS>\n"
    "<RECIPES>\n <RECIPE><NAME>Ordinary Bitter</NAME><VERSION>1</VERSION><TYPE>All Grain</TYPE>"
    "<BATCH_SIZE>23</BATCH_SIZE><BOIL_SIZE>27</BOIL_SIZE><BOIL_TIME>60</BOIL_TIME>"
    "<HOPS><HOP><NAME>Fuggle</NAME><VERSION>1</VERSION><ALPHA>4.5</ALPHA><AMOUNT>0.03</AMOUNT>"
    "<USE>Boil</USE><TIME>60</TIME></HOP></HOPS></RECIPE>\n</RECIPES>\n";

// Every root of such a file is read whole into a table of the type its root names, in the file's
// order; a reader with room for one table refuses the file rather than take its first root alone.
TEST_F(QVBeerXmlRoundTripTest, ADataFileOfSeveralRootsIsReadWholeOrRefused)
{
    wxString path = dir.File(wxT("brewdata.xml"));
    {
        wxFFile file(path, wxT("wb"));
        file.Write(wxString::FromUTF8(SEVERAL_ROOTS), wxConvUTF8);
    }
    struct Root
    {
        int type;
        std::vector<wxString> names;  // as the file lists them
    };
    const Root roots[] = {{RT_EQUIPMENT, {wxT("Kettle 40 l")}},
                          {RT_GRAIN, {wxT("Pale Malt"), wxT("Crystal 60")}},
                          {RT_HOPS, {wxT("Fuggle"), wxT("Goldings")}},
                          {RT_MISC, {wxT("Irish Moss")}},
                          {RT_STYLE, {wxT("Best Bitter")}},
                          {RT_WATER, {wxT("Burton")}},
                          {RT_YEAST, {wxT("London Ale"), wxT("Nottingham")}},
                          {RT_RECIPE, {wxT("Ordinary Bitter")}}};
    QData first = NewTable();
    std::vector<int> more;
    ASSERT_TRUE(QVFileTabs(doc).LoadBeerXMLTable(first, path, nullptr, &more));
    ASSERT_EQ(more.size() + 1, WXSIZEOF(roots));
    more.insert(more.begin(), first.GetId());
    for (size_t i = 0; i < WXSIZEOF(roots); ++i)
    {
        SCOPED_TRACE(roots[i].names[0]);
        QData table(&recipes, more[i]);
        EXPECT_EQ(table.TGetType(), roots[i].type);
        std::vector<wxString> names;
        for (int k = 0; k < table.TGetSize(); ++k)
            names.push_back(QData(&recipes, table.TGetItem(k)).GetName());
        EXPECT_EQ(names, roots[i].names);
        table.Free();
    }
    const int blocks = recipes.GetBlockCount();
    QData one = NewTable();
    EXPECT_FALSE(QVFileTabs(doc).LoadBeerXMLTable(one, path, nullptr));
    one.Free();
    EXPECT_EQ(recipes.GetBlockCount(), blocks);
}

// ---- The report tags of a recipe that stand for whole tables ----------------------------------

wxString Expand(QData& recipe, const wxString& templ, int kind)
{
    QStream in, out;
    in.OpenInputString(templ, kind);
    out.OpenOutputString(wxEmptyString, kind);
    EXPECT_TRUE(recipe.WriteTemplate(in, out, true));
    wxString text;
    out.GetOutputString(text);
    return text;
}

// The shared London Pride recipe (two mash malts, two boil hops, a yeast) through the template
// expander: "$hops" and "$boil_ingredients" give their tables, "$color_swatch" the coloured cell
// in HTML and the colour's text in text.
TEST_F(QVBeerXmlRoundTripTest, ReportTagsExpandToTablesAndSwatch)
{
    QData read = ReadBeerXml(Fixture(wxT("Londonpride.xml")));
    ASSERT_TRUE(read.IsValid());
    QData recipe(&recipes, read.TGetItem(0));
    ASSERT_EQ(QVRecipe::IngredientIds(recipe).size(), 5u);
    wxString rgb;
    recipe.GetField(F_R_RGB_COLOR, rgb, 0);
    ASSERT_FALSE(rgb.empty());

    const wxString html =
        Expand(recipe, wxT("<h1>$hops</h1><h2>$boil_ingredients</h2>$color_swatch"), QSTREAM_HTML);
    const size_t boilAt = html.find(wxT("<h2>"));
    ASSERT_NE(boilAt, wxString::npos) << html;
    const wxString hops = html.Mid(0, boilAt), boil = html.Mid(boilAt);
    EXPECT_NE(hops.find(wxT("Target")), wxString::npos) << hops;
    EXPECT_EQ(hops.find(wxT("Pale 2-Row")), wxString::npos) << hops;
    EXPECT_EQ(hops.find(wxT("WLP002")), wxString::npos) << hops;
    EXPECT_NE(boil.find(wxT("Target")), wxString::npos) << boil;
    EXPECT_EQ(boil.find(wxT("Pale 2-Row")), wxString::npos) << boil;
    EXPECT_EQ(boil.find(wxT("Cara Plus")), wxString::npos) << boil;
    EXPECT_TRUE(html.EndsWith(wxT("<TABLE><TD BGCOLOR=\"") + rgb + wxT("\"><FONT COLOR=\"") + rgb +
                              wxT("\"> Color </FONT></TD></TABLE>")))
        << html;
    wxString colour;
    recipe.GetField(F_R_EST_COLOR, colour, 0);
    EXPECT_EQ(Expand(recipe, wxT("[$color_swatch]"), QSTREAM_TEXT), wxT("[") + colour + wxT("]"));
    read.Free();
}

// On a day-first desktop the recipe's report shows the brew date as the desktop writes it, while a
// BeerXML file keeps BeerXML's month/day/year and a native file its ISO date, and both read back
// as the same day.
TEST_F(QVBeerXmlRoundTripTest, ADayFirstDesktopShowsItsDatesAndFilesKeepTheirOwn)
{
    QVDesktopLocale desktop("de_DE.UTF-8");
    ASSERT_TRUE(desktop.Made());
    QData read = ReadBeerXml(Fixture(wxT("Londonpride.xml")));
    ASSERT_TRUE(read.IsValid());
    QData recipe(&recipes, read.TGetItem(0));
    wxDateTime christmasEve(24, wxDateTime::Dec, 2026, 12);
    recipe.SetDate(F_R_DATE, &christmasEve);

    wxString folder, report;
    QGetResourceDir(folder);
    ASSERT_TRUE(wxFFile(folder + wxT("Reports/Recipe.htm")).ReadAll(&report));
    const wxString html = Expand(recipe, report, QSTREAM_HTML);
    EXPECT_NE(html.Find(wxT("<td>24.12.2026</td>")), wxNOT_FOUND) << html;
    EXPECT_EQ(html.Find(wxT("12/24/")), wxNOT_FOUND) << html;

    const struct
    {
        const wchar_t* file;
        const char* written;
    } files[] = {{L"Dates.xml", "<DATE>12/24/2026</DATE>"}, {L"Dates.qvmx", ">2026-12-24"}};
    for (const auto& c : files)
    {
        SCOPED_TRACE(c.file);
        QData back = WrittenAndRead(read, c.file);
        ASSERT_TRUE(back.IsValid());
        const std::string bytes = QVReadFileBytes(dir.File(c.file));
        EXPECT_NE(bytes.find(c.written), std::string::npos) << bytes.substr(0, 2000);
        wxDateTime day;
        QData(&recipes, back.TGetItem(0)).GetDate(F_R_DATE, day);
        EXPECT_EQ(day.FormatISODate(), wxT("2026-12-24"));
        back.Free();
    }
    read.Free();
}

// A recipe without hops writes nothing for them, not even a caption; an extract recipe writes
// no mash steps and no mash ingredients.
TEST_F(QVBeerXmlRoundTripTest, EmptyReportTablesWriteNothing)
{
    QData read = ReadBeerXml(Fixture(wxT("Londonpride.xml")));
    ASSERT_TRUE(read.IsValid());
    QData recipe(&recipes, read.TGetItem(0));
    QData list(&recipes, recipe.GetObject(F_R_INGREDIENTS));
    for (int id : QVRecipe::IngredientIds(recipe))
        if (QData(&recipes, id).GetType() == RT_HOPS)
            list.TDeleteId(id);
    EXPECT_EQ(Expand(recipe, wxT("[$hops]"), QSTREAM_HTML), wxT("[]"));
    EXPECT_NE(Expand(recipe, wxT("[$mash_steps]"), QSTREAM_HTML), wxT("[]"));
    EXPECT_NE(Expand(recipe, wxT("[$mash_ingredients]"), QSTREAM_HTML), wxT("[]"));
    recipe.SetInt(F_R_TYPE, 0);
    EXPECT_EQ(Expand(recipe, wxT("[$mash_steps]"), QSTREAM_HTML), wxT("[]"));
    EXPECT_EQ(Expand(recipe, wxT("[$mash_ingredients]"), QSTREAM_HTML), wxT("[]"));
    read.Free();
}
}  // namespace
