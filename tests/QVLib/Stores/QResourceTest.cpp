// Tests of the resource store: loading with the renumbering of repeated and zero ids, the getters
// of each table, the translation overlay, the library's text lookup, the header of ids, and the
// real resource database of the staged installation.
#include "QResource.h"

#include "QData.h"
#include "QVResIds.h"
#include "QVResourceFiles.h"
#include "QVTestSupport.h"
#include "QSchema.h"
#include "VGlobals.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// Strings, a field, two menus and an option; the ids are free choices of these tests.
std::vector<QVResRow> BrewRows()
{
    return {
        {"String", 100, "S_MASH", "Mash in", ""},
        {"String", 101, "S_BOIL", "Boil", ""},
        {"Field", 200, "F_OG", "Original gravity", "Gravity before fermentation"},
        {"Menu", 300, "M_HOPS", "Hops", "Hops"},
        {"Menu", 301, "M_UP", "Up", "Up"},
        {"Option", 400, "O_SCALE", "Report scale", "100", 1},
    };
}

class QResourceTest : public testing::Test
{
protected:
    wxString Write(const wxString& name, const std::vector<QVResRow>& rows)
    {
        wxString path = m_dir.File(name);
        EXPECT_TRUE(QVWriteResourceFile(path, rows));
        return path;
    }
    QVTempDir m_dir;
    QVMessageRecorder m_messages;
};

TEST_F(QResourceTest, EachGetterAnswersOnlyForItsTable)
{
    QResource res;
    ASSERT_TRUE(res.LoadSqlResources(Write(wxT("Resources.sqlite"), BrewRows())));
    EXPECT_TRUE(m_messages.Messages().empty());

    struct Case
    {
        const char* what;
        bool (QResource::*getter)(int, wxString&);
        int id;
        bool found;
        const wchar_t* text;
    } cases[] = {
        {"string", &QResource::GetString, 100, true, wxT("Mash in")},
        {"label of a field", &QResource::GetLabel, 200, true, wxT("Original gravity")},
        {"tip of a field", &QResource::GetTip, 200, true, wxT("Gravity before fermentation")},
        {"label of a menu", &QResource::GetLabel, 300, false, wxT("")},
        {"short name of a menu", &QResource::GetShortMenuName, 300, true, wxT("Hops")},
        {"short name of a field", &QResource::GetShortMenuName, 200, false, wxT("")},
        {"icon of a menu", &QResource::GetMenuIconName, 301, true, wxT("Up")},
        {"name of an option", &QResource::GetResName, 400, true, wxT("O_SCALE")},
        {"unknown id", &QResource::GetString, 999, false, wxT("")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxString out = wxT("left over");
        EXPECT_EQ((res.*c.getter)(c.id, out), c.found);
        EXPECT_EQ(out, c.text);
    }
    EXPECT_EQ(res.GetString(101), wxT("Boil"));
}

TEST_F(QResourceTest, RepeatedAndZeroIdsAreRenumberedFromTheFirstFreeId)
{
    // The strings are mapped first: the repeat of 100 takes 6500, the zero id the next free one.
    // 7000 is the highest id afterwards, so the counter goes on at 7001.
    QResource res;
    std::vector<QVResRow> rows = {
        {"String", 100, "S_ONE", "one", ""},
        {"String", 100, "S_TWO", "two", ""},
        {"String", 0, "S_ZERO", "zero", ""},
        {"String", 7000, "S_BIG", "big", ""},
    };
    EXPECT_FALSE(res.LoadSqlResources(Write(wxT("Resources.sqlite"), rows)));
    EXPECT_EQ(res.GetString(100), wxT("one"));
    EXPECT_EQ(res.GetString(6500), wxT("two"));
    EXPECT_EQ(res.GetString(6501), wxT("zero"));
    EXPECT_EQ(res.AllocNewResId(), 7001);
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_NE(m_messages.Messages()[0].text.Find(
                  wxT("Forced to remap some resources while reading resource file")),
              wxNOT_FOUND);
    EXPECT_EQ(m_messages.Messages()[0].title, wxT("Error"));
}

TEST_F(QResourceTest, AnIdRepeatedInAnotherTableIsRenumberedToo)
{
    QResource res;
    std::vector<QVResRow> rows = {
        {"String", 100, "S_ONE", "one", ""},
        {"Menu", 100, "M_ONE", "One", ""},
    };
    EXPECT_FALSE(res.LoadSqlResources(Write(wxT("Resources.sqlite"), rows)));
    wxString name;
    EXPECT_TRUE(res.GetShortMenuName(6500, name));
    EXPECT_EQ(name, wxT("One"));
}

TEST_F(QResourceTest, AFileThatCannotBeOpenedLeavesTheStoreEmpty)
{
    QResource res;
    EXPECT_TRUE(res.InitResources(m_dir.Path() + wxT("/missing/")));
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.Messages()[0].title, wxT("Message"));
    wxString text;
    EXPECT_FALSE(res.GetString(100, text));
    EXPECT_EQ(res.GetUpArrowId(), -1);
}

TEST_F(QResourceTest, MenuNamesAreMatchedExactly)
{
    QResource res;
    res.LoadSqlResources(Write(wxT("Resources.sqlite"), BrewRows()));
    res.InitStandardResources();
    EXPECT_EQ(res.FindMenuIdNamed(wxT("Up")), 301);
    EXPECT_EQ(res.FindMenuIdNamed(wxT("up")), 0);
    EXPECT_EQ(res.GetUpArrowId(), 301);
    EXPECT_EQ(res.GetDownArrowId(), -1);  // no "Down" row
}

TEST_F(QResourceTest, ATranslationReplacesKnownTextsButNeverOptions)
{
    wxString own = Write(wxT("Resources.sqlite"), BrewRows());
    Write(wxT("Language.sqlite"), {
                                      {"String", 100, "S_MASH", "Einmaischen", ""},
                                      {"String", 555, "S_UNKNOWN", "Unbekannt", ""},
                                      {"Field", 300, "F_WRONG_TABLE", "Falsch", ""},
                                      {"Option", 400, "O_SCALE", "Skala", "50", 1},
                                  });
    QResource res;
    ASSERT_TRUE(res.LoadSqlResources(own));
    res.LoadForeignResources(m_dir.Path() + wxT("/"), nullptr, /*store=*/false);

    EXPECT_EQ(res.GetString(100), wxT("Einmaischen"));
    EXPECT_EQ(res.FindResource(555), 0);
    wxString text;
    EXPECT_TRUE(res.GetShortMenuName(300, text));  // a row of another table is no translation
    EXPECT_EQ(text, wxT("Hops"));
    QData option(&res, res.FindResource(400));
    EXPECT_EQ(option.GetString(QResource::RES_DEFAULT), wxT("100"));
    EXPECT_EQ(option.GetString(QResource::RES_OPTION_NAME), wxT("Report scale"));

    // Applied in memory only: the own file still holds the original text.
    QResource again;
    ASSERT_TRUE(again.LoadSqlResources(own));
    EXPECT_EQ(again.GetString(100), wxT("Mash in"));
}

// A language file that is no database (a failing disk damaged it after it was chosen) is said
// once, not at each of its statements; the texts stay the program's own and the file as it was.
TEST_F(QResourceTest, ALanguageFileThatIsNoDatabaseIsSaidOnceAndLeftAsItIs)
{
    QResource res;
    ASSERT_TRUE(res.LoadSqlResources(Write(wxT("Resources.sqlite"), BrewRows())));
    const std::string bytes = "Einmaischen, Kochen, Hopfen\n";
    const wxString language = m_dir.File(wxT("Language.sqlite"));
    ASSERT_TRUE(wxFFile(language, wxT("wb")).Write(bytes.data(), bytes.size()));
    res.LoadForeignResources(m_dir.Path() + wxT("/"), nullptr, /*store=*/false);
    ASSERT_EQ(m_messages.Messages().size(), 1u);
    EXPECT_EQ(m_messages.Messages()[0].title, wxT("Message"));
    EXPECT_EQ(res.GetString(100), wxT("Mash in"));
    EXPECT_EQ(QVReadFileBytes(language), bytes);
}

// Fields, columns and the header of ids are named by the symbolic names: a translation that
// names an id otherwise changes its texts only, in memory and when stored.
TEST_F(QResourceTest, ATranslationKeepsTheSymbolicNames)
{
    for (bool store : {false, true})
    {
        SCOPED_TRACE(store ? "stored" : "in memory");
        wxString own = Write(wxT("Resources.sqlite"), BrewRows());
        wxString translation =
            Write(wxT("German.sqlite"), {{"Field", 200, "F_STAMMWUERZE", "Stammwürze", ""}});
        QResource res;
        ASSERT_TRUE(res.LoadSqlResources(own));
        res.LoadForeignResources(wxEmptyString, translation.wc_str(), store);
        wxString name, label;
        EXPECT_TRUE(res.GetResName(200, name));
        EXPECT_EQ(name, wxT("F_OG"));
        EXPECT_TRUE(res.GetLabel(200, label));
        EXPECT_EQ(label, wxString::FromUTF8("Stammwürze"));
        wxRemoveFile(own);
        wxRemoveFile(translation);
    }
}

TEST_F(QResourceTest, AStoredTranslationIsWrittenToTheOwnFile)
{
    wxString own = Write(wxT("Resources.sqlite"), BrewRows());
    wxString translation =
        Write(wxT("German.sqlite"), {{"Field", 200, "F_OG", "Stammwürze", "Vor der Gärung"}});
    QResource res;
    ASSERT_TRUE(res.LoadSqlResources(own));
    res.LoadForeignResources(wxEmptyString, translation.wc_str(), /*store=*/true);

    QResource again;
    ASSERT_TRUE(again.LoadSqlResources(own));
    wxString label;
    EXPECT_TRUE(again.GetLabel(200, label));
    EXPECT_EQ(label, wxString::FromUTF8("Stammwürze"));
}

TEST_F(QResourceTest, TheOpenStoreAnswersTheLibrarysTextLookup)
{
    wxString path = Write(wxT("Resources.sqlite"), BrewRows());
    {
        // The units text of a field, which the row writer leaves empty.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.utf8_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "UPDATE Field SET Units = 'SG' WHERE RID = 200", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    wxString text;
    {
        QResource res;
        res.InitResources(m_dir.Path() + wxT("/"));
        EXPECT_EQ(QResource::GetInstalled(), &res);
        struct Case
        {
            bool (*lookup)(int, wxString&);
            int id;
            const wchar_t* text;
        } cases[] = {
            {&QGetResName, 200, wxT("F_OG")},
            {&QGetResLabel, 200, wxT("Original gravity")},
            {&QGetResShortMenuName, 300, wxT("Hops")},
            {&QGetResMenuName, 300, wxT("Hops")},
            {&QGetResString, 101, wxT("Boil")},
            {&QGetResTip, 200, wxT("Gravity before fermentation")},
            {&QGetResUnits, 200, wxT("SG")},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.id);
            EXPECT_TRUE(c.lookup(c.id, text));
            EXPECT_EQ(text, c.text);
        }
    }
    // A store that is gone answers nothing.
    EXPECT_EQ(QResource::GetInstalled(), nullptr);
    EXPECT_FALSE(QGetResLabel(200, text));
}

TEST_F(QResourceTest, TheHeaderNamesEveryId)
{
    QResource res;
    res.LoadSqlResources(Write(wxT("Resources.sqlite"), BrewRows()));
    wxString header = m_dir.File(wxT("ids.h"));
    res.WriteResHeader(header);
    wxString text;
    ASSERT_TRUE(wxFFile(header).ReadAll(&text));
    EXPECT_TRUE(text.StartsWith(wxT("#pragma once\n\n// Menus\n#define M_HOPS 300  \t// \n")));
    EXPECT_NE(text.Find(wxT("\n// Strings\n#define S_MASH 100  \t// \n#define S_BOIL 101")),
              wxNOT_FOUND);
    EXPECT_NE(text.Find(wxT("\n// Options\n#define O_SCALE 400")), wxNOT_FOUND);
}

TEST(QResourceStagedTest, TheInstalledDatabaseLoadsWithoutRenumbering)
{
    QVMessageRecorder messages;
    wxString dir;
    QGetResourceDir(dir);
    QResource res;
    EXPECT_TRUE(res.LoadSqlResources(dir + wxT("Resources.sqlite")));
    EXPECT_TRUE(messages.Messages().empty());
    res.InitStandardResources();
    EXPECT_EQ(res.GetUpArrowId(), M_UP);
    EXPECT_EQ(res.GetDownArrowId(), M_DOWN);
    wxString text;
    EXPECT_TRUE(res.GetLabel(F_RES_RID, text));
    EXPECT_EQ(text, wxT("Resource id"));
    QData option(&res, res.FindResource(O_GRAIN_VOLUME));
    ASSERT_TRUE(option.IsValid());
    EXPECT_EQ(option.GetString(QResource::RES_DEFAULT), wxT("0.652"));
    EXPECT_EQ(option.GetInt(QResource::RES_TYPE), 2);  // Double
}

// The record types and field lists the resource store gives the form maker.
std::vector<std::pair<int, std::vector<int>>> g_madeForms;

void RecordForm(QSchema& type, const int* fieldIds)
{
    std::vector<int> fields;
    for (const int* id = fieldIds; id && *id; ++id)
        fields.push_back(*id);
    g_madeForms.emplace_back(type.GetSchemaId(), fields);
}

TEST(QResourceFormMakerTest, EachRecordTypeAsksTheInstalledMakerForItsForm)
{
    QResource::FormMaker::Func previous = QResource::FormMakerHook().Get();
    QResource::FormMakerHook().Set(nullptr);
    {
        QResource none;  // no maker: no forms
        EXPECT_EQ(none.GetSchema(QResource::RES_STRING)->GetDlgTemplate(QResource::RES_STRING),
                  nullptr);
    }
    g_madeForms.clear();
    QResource::FormMakerHook().Set(&RecordForm);
    QResource res;
    QResource::FormMakerHook().Set(previous);
    // Each list begins with the symbolic name and ends with the resource id; the whole lists are
    // checked with the real forms by the user-interface tests.
    ASSERT_EQ(g_madeForms.size(), 4u);
    std::vector<int> types;
    for (const auto& made : g_madeForms)
    {
        SCOPED_TRACE(made.first);
        types.push_back(made.first);
        ASSERT_GE(made.second.size(), 4u);
        EXPECT_EQ(made.second.front(), F_RES_NAME);
        EXPECT_EQ(made.second.back(), F_RES_RID);
    }
    EXPECT_EQ(types, (std::vector<int>{RT_RES_STRING, RT_RES_FIELD, RT_RES_MENU, RT_RES_OPTION}));
}

TEST_F(QResourceTest, AbsurdIdsAreRenumberedWithoutOverflow)
{
    // The counter went on at the highest id + 1: 2147483647 + 1 overflowed. Ids past the range
    // any resource uses are renumbered like zero ids.
    QResource res;
    std::vector<QVResRow> rows = {
        {"String", 2147483647, "S_HUGE", "huge", ""},
        {"String", -7, "S_NEGATIVE", "negative", ""},
        {"String", 100, "S_ONE", "one", ""},
        {"String", 100, "S_TWO", "two", ""},
    };
    EXPECT_FALSE(res.LoadSqlResources(Write(wxT("Resources.sqlite"), rows)));
    EXPECT_EQ(res.GetString(2147483647), wxT(""));
    EXPECT_EQ(res.GetString(6500), wxT("huge"));
    EXPECT_EQ(res.GetString(6501), wxT("negative"));
    EXPECT_EQ(res.GetString(6502), wxT("two"));
    EXPECT_EQ(res.AllocNewResId(), 6503);
}
}  // namespace
