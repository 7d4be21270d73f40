// Tests of the settings controller inside the document: made by the document over its main
// database and reached by the options commands; the default recipe, the custom reports, the
// glass pictures and the hop price unit that a confirmed save changes.
#include "OptionsTestSupport.h"
#include "ShellTestWorld.h"

#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QReports.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Shell/QVOptions.h"
#include "VUnits.h"

#include <wx/defs.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace
{
void EquipmentType(QDb& db)
{
    if (db.HasSchema(RT_EQUIPMENT))
        return;
    QSchema* equipment = new QSchema(db, RT_EQUIPMENT, L"Equipment");
    equipment->AddVText(F_E_NAME, L"Name", L"My kettle");
}

// A world whose document has the small recipe type and equipment, so that it keeps a default
// recipe.
class QVOptionsDocumentTest : public testing::Test
{
protected:
    QVOptionsDocumentTest()
    {
        world.StandIns() = [](QDb& db)
        {
            EquipmentType(db);
            SmallRecipeType(db);
            ShellTestTypes::All(db);
        };
    }

    QVDocument& Doc() { return world.Document(); }
    QVOptions& Options() { return *Doc().GetOptions(); }
    QData& Record() { return Options().GetRecord(); }
    void Load() { Options().ExchangeData(/*save=*/false, Record()); }
    void Save() { Options().ExchangeData(/*save=*/true, Record()); }
    QData DefRecipe()
    {
        return QData(Doc().GetDb(), Doc().GetDb()->GetSchema(RT_RECIPE)->GetDefObject());
    }
    // The stored default recipe: the first of the default-recipe database.
    QData StoredDefRecipe()
    {
        QDb* db = Doc().GetDefRecipeDb();
        QData table(db, db->GetTopTable(RT_RECIPE));
        return QData(db, table.TGetItem(0));
    }
    wxString EquipmentName(QData& record, int field)
    {
        return QData(record.GetDb(), record.GetObject(field)).GetString(F_E_NAME);
    }

    ShellWorld world;  // constructed first: it keeps the registration points to put back
};

// The custom reports of the record's list, by name.
void SetReportList(QData& record, const std::vector<wxString>& names)
{
    QData list(record.GetDb(), record.GetObject(F_OPT_REPORTS));
    list.TEmpty(/*unlink=*/false);
    for (const wxString& name : names)
    {
        QData item(record.GetDb(), record.GetDb()->New(RT_REPORTS));
        item.SetString(F_CUSTOM_RPT_NAME, name);
        item.SetInt(F_CUSTOM_RPT_KIND, 1);
        item.SetString(F_CUSTOM_RPT_FILE, name + wxT(".htm"));
        list.TAdd(item.GetId());
    }
}

wxString ListNames(QData& record)
{
    QData list(record.GetDb(), record.GetObject(F_OPT_REPORTS));
    wxString names;
    for (int i = 0; i < list.TGetSize(); ++i)
        names += QData(list.GetDb(), list.TGetItem(i)).GetString(F_CUSTOM_RPT_NAME) + wxT(";");
    return names;
}

// Runs statements on a file through a connection of the test's own.
bool ExecOn(const wxString& path, const char* statements)
{
    sqlite3* raw = nullptr;
    bool ok = sqlite3_open(path.utf8_str(), &raw) == SQLITE_OK &&
              sqlite3_exec(raw, statements, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(raw);
    return ok;
}

// A recipe type without the brewer, type and equipment fields (the shell's test type has only a
// name and a folder) is left alone both ways, without an assertion.
TEST(QVOptionsDefRecipeTest, ARecipeWithoutTheFieldsIsLeftAlone)
{
    ShellWorld world;
    QVDocument& doc = world.Document();
    QVOptions& options = *doc.GetOptions();
    ASSERT_NE(doc.GetDb()->GetSchema(RT_RECIPE)->GetDefObject(), 0);
    options.GetRecord().SetString(F_OPT_DEF_BREWER, L"Ann");
    options.ExchangeData(/*save=*/false, options.GetRecord());
    EXPECT_EQ(options.GetRecord().GetString(F_OPT_DEF_BREWER), wxT("Ann"));
    options.ExchangeData(/*save=*/true, options.GetRecord());
    EXPECT_EQ(doc.GetUndoCount(), 0u);
    EXPECT_EQ(world.Log().Find(wxT("Assertion Failed")), wxNOT_FOUND);
}

// The document keeps one controller whose record lives in the main database, and the options
// commands of the menus and of the desktop's preferences item are carried out by the document.
TEST(QVOptionsWiringTest, TheDocumentKeepsTheSettingsRecordAndTakesTheOptionsCommands)
{
    ShellWorld world;
    QVDocument& doc = world.Document();
    ASSERT_NE(doc.GetOptions(), nullptr);
    EXPECT_EQ(doc.GetOptions()->GetDb(), doc.GetDb());
    QData& record = doc.GetOptions()->GetRecord();
    ASSERT_TRUE(record.IsValid());
    EXPECT_EQ(record.GetSchema()->GetSchemaId(), RT_OPTS);
    for (int command : {int(wxID_PREFERENCES), M_OPTIONS})
    {
        SCOPED_TRACE(command);
        EXPECT_TRUE(QVDocument::NavCommands().Answers(command));
        EXPECT_TRUE(QVDocument::NavCommands().IsHandled(command));
    }
}

// The settings show the default recipe's brewer, type and equipment.
TEST_F(QVOptionsDocumentTest, LoadShowsTheDefaultRecipe)
{
    QData def = DefRecipe();
    ASSERT_TRUE(def.IsValid());
    def.SetString(F_R_BREWER, L"Ann");
    def.SetInt(F_R_TYPE, 1);
    QData(Doc().GetDb(), def.GetObject(F_R_EQUIPMENT)).SetString(F_E_NAME, L"Pico 20");
    Load();
    EXPECT_EQ(Record().GetString(F_OPT_DEF_BREWER), wxT("Ann"));
    EXPECT_EQ(Record().GetInt(F_OPT_DEF_BREW_TYPE), 1);
    EXPECT_EQ(EquipmentName(Record(), F_OPT_DEF_EQUIPMENT), wxT("Pico 20"));
    EXPECT_EQ(Doc().GetUndoCount(), 0u);
}

// Confirming unchanged values leaves the default recipe alone; a change of any of the three
// stores a new default recipe through one undoable edit.
TEST_F(QVOptionsDocumentTest, AChangedValueStoresANewDefaultRecipe)
{
    struct Case
    {
        const char* what;
        void (*change)(QData& record);
        void (*check)(QData& recipe);
    };
    const Case cases[] = {
        {"brewer", [](QData& r) { r.SetString(F_OPT_DEF_BREWER, L"Bo"); },
         [](QData& d) { EXPECT_EQ(d.GetString(F_R_BREWER), wxT("Bo")); }},
        {"type", [](QData& r) { r.SetInt(F_OPT_DEF_BREW_TYPE, 0); },
         [](QData& d) { EXPECT_EQ(d.GetInt(F_R_TYPE), 0); }},
        {"equipment",
         [](QData& r) {
             QData(r.GetDb(), r.GetObject(F_OPT_DEF_EQUIPMENT)).SetString(F_E_NAME, L"Grainfather");
         },
         [](QData& d)
         {
             EXPECT_EQ(QData(d.GetDb(), d.GetObject(F_R_EQUIPMENT)).GetString(F_E_NAME),
                       wxT("Grainfather"));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const size_t steps = Doc().GetUndoCount();
        Load();
        Save();
        EXPECT_EQ(Doc().GetUndoCount(), steps);  // unchanged: no edit
        Load();
        c.change(Record());
        Save();
        EXPECT_EQ(Doc().GetUndoCount(), steps + 1);
        QData def = DefRecipe();
        c.check(def);  // new recipes start from it at once
        QData stored = StoredDefRecipe();
        c.check(stored);  // and it is stored
    }
}

// Loading, as every dialog does when it opens, never writes the default recipe: what a cancelled
// dialog changed in the record is replaced by the default recipe's values.
TEST_F(QVOptionsDocumentTest, CancellingKeepsTheDefaultRecipe)
{
    DefRecipe().SetString(F_R_BREWER, L"Ann");
    Load();
    Record().SetString(F_OPT_DEF_BREWER, L"Someone else");
    QData(Doc().GetDb(), Record().GetObject(F_OPT_DEF_EQUIPMENT)).SetString(F_E_NAME, L"Other");
    Load();  // the next dialog
    EXPECT_EQ(Record().GetString(F_OPT_DEF_BREWER), wxT("Ann"));
    EXPECT_EQ(EquipmentName(Record(), F_OPT_DEF_EQUIPMENT), wxT("My kettle"));
    EXPECT_EQ(DefRecipe().GetString(F_R_BREWER), wxT("Ann"));
    EXPECT_EQ(StoredDefRecipe().GetString(F_R_BREWER), wxT(""));
    EXPECT_EQ(Doc().GetUndoCount(), 0u);
}

// Every confirmation rewrites the custom reports; after two, each is once in the file and once
// in the registry, and a new document reads them back into the list.
TEST_F(QVOptionsDocumentTest, CustomReportsAreStoredOnceAfterTwoConfirmations)
{
    QReports& registry = *Doc().GetReports();
    const wxString file = world.DataFile(wxT("Reports.sqlite"));
    Load();
    EXPECT_EQ(ListNames(Record()), wxT(""));
    SetReportList(Record(), {wxT("Brew day"), wxT("Label")});
    Save();
    Load();
    EXPECT_EQ(ListNames(Record()), wxT("Brew day;Label;"));
    Save();
    EXPECT_EQ(StoredNames(file), wxT("Brew day;Label;"));
    EXPECT_EQ(RegistryCustomNames(registry), wxT("Brew day;Label;"));
    QData custom(&registry, registry.GetCustomReportTable());
    EXPECT_EQ(custom.TGetSize(), 2);
    // A removed report goes from both.
    SetReportList(Record(), {wxT("Label")});
    Save();
    EXPECT_EQ(StoredNames(file), wxT("Label;"));
    EXPECT_EQ(RegistryCustomNames(registry), wxT("Label;"));
    world.EndDocument();
    Load();  // the next run's document
    EXPECT_EQ(ListNames(Record()), wxT("Label;"));
    EXPECT_EQ(RegistryCustomNames(*Doc().GetReports()), wxT("Label;"));
}

// A write that fails keeps the stored rows and the registry as they were, and says so.
TEST_F(QVOptionsDocumentTest, AFailingInsertKeepsTheOldReports)
{
    QReports& registry = *Doc().GetReports();
    const wxString file = world.DataFile(wxT("Reports.sqlite"));
    Load();
    SetReportList(Record(), {wxT("Brew day"), wxT("Label")});
    Save();
    ASSERT_TRUE(ExecOn(file,
                       "CREATE TRIGGER refused BEFORE INSERT ON CustomReports "
                       "WHEN NEW.RptName = 'Bad' BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    SetReportList(Record(), {wxT("New"), wxT("Bad")});  // the first insert goes, the second not
    {
        QVMessageRecorder messages;
        Save();
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_NE(messages.Messages()[0].text.find(wxT("refused")), wxString::npos);
    }
    EXPECT_EQ(StoredNames(file), wxT("Brew day;Label;"));
    EXPECT_EQ(RegistryCustomNames(registry), wxT("Brew day;Label;"));
    QData custom(&registry, registry.GetCustomReportTable());
    ASSERT_EQ(custom.TGetSize(), 2);
    EXPECT_EQ(QData(&registry, custom.TGetItem(1)).GetString(QReports::RPT_NAME), wxT("Label"));
    Load();
    EXPECT_EQ(ListNames(Record()), wxT("Brew day;Label;"));
}

// The glass pictures are loaded again once when their set changes, and not on a confirmation
// that leaves it.
TEST_F(QVOptionsDocumentTest, GlassesReloadOnlyWhenTheirSetChanges)
{
    const wxString line = wxT("QVDocument::InitGlasses:");
    Load();
    const int atStart = world.LogCount(line);
    EXPECT_EQ(atStart, 1);  // the document's start
    Save();
    EXPECT_EQ(world.LogCount(line), atStart);
    Record().SetInt(F_OPT_GLASS_NSRM, world.Opts().GetInt(O_GLASS_NSRM) == 0 ? 1 : 0);
    Save();
    EXPECT_EQ(world.LogCount(line), atStart + 1);
    Save();
    EXPECT_EQ(world.LogCount(line), atStart + 1);
}

// With a "Hops" type the price is per the hop price unit when the switch is on, else per the
// hop weight unit.
TEST(QVOptionsHopPriceTest, HopPriceUnitFollowsTheSwitch)
{
    ShellWorld world(/*withTypes=*/false);
    QDb db;
    QSchema* hops = new QSchema(db, RT_HOPS, L"Hops");
    hops->AddDouble(F_H_PRICE, L"Price", 0, 0);
    QVOptions options(&db);
    QData hop(&db, db.New(RT_HOPS));
    world.Opts().SetInt(O_UNIT_HOP_PRICE, QU_LB);
    world.Opts().SetInt(O_UNIT_SMALL_WEIGHT, QU_G);
    const struct
    {
        int on;
        int unit;
    } cases[] = {{1, QU_LB}, {0, QU_G}, {1, QU_LB}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.on);
        options.ExchangeData(/*save=*/false, options.GetRecord());
        options.GetRecord().SetInt(F_OPT_HOP_PRICE_UNIT, c.on);
        options.ExchangeData(/*save=*/true, options.GetRecord());
        EXPECT_EQ(hop.GetFieldDisplayUnits(F_H_PRICE), c.unit);
    }
    hop.Free();
}
}  // namespace
