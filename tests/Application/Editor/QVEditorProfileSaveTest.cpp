// Tests of saving the recipe's own equipment, mash, carbonation and aging profiles as new profiles
// of their tables: the copies are stored in the database file (read back by a second database),
// the note the brewer sees, and the document's undo taking one save back.
#include "Editor/QVEditorProfiles.h"
#include "EditorChoosersWorld.h"
#include "QVTestSupport.h"

namespace
{
// The four profile tables stored in a database file of their own.
class ProfileSaveTest : public EditorListTest
{
protected:
    ProfileSaveTest() { EXPECT_TRUE(db->OpenAndLoadSql(File(), TABLES, nullptr, nullptr)); }

    wxString File() const { return folder.File(wxT("QuillVane.sqlite")); }

    // The names in table `type` as a second database reads them from the file, with the step
    // count of each mash.
    Names StoredNames(int type, std::vector<int>* stepCounts = nullptr)
    {
        QDb reader;
        DeclareAllRecipeTypes(reader);
        Names names;
        if (!reader.OpenAndLoadSql(File(), TABLES, nullptr, nullptr))
            return names;
        QData table(&reader, reader.GetTopTable(type));
        for (int i = 0; i < table.TGetSize(); ++i)
        {
            QData item(&reader, table.TGetItem(i));
            names.push_back(item.GetName());
            if (stepCounts)
                stepCounts->push_back(QData(&reader, item.GetObject(F_MH_STEPS)).TGetSize());
        }
        return names;
    }

    static constexpr int TABLES[] = {RT_EQUIPMENT, RT_MASH, RT_CARBONATION, RT_AGE, -1};
    QVTempDir folder;
    QVDocumentSteps steps;
};

TEST_F(ProfileSaveTest, TwoSavesStoreTwoProfilesOfOneNameAndOneUndoTakesOneBack)
{
    // The mash goes with its steps.
    QData mashSteps(db, QData(db, recipe.GetObject(F_R_MASH)).GetObject(F_MH_STEPS));
    for (const char* name : {"Rest", "Mash out"})
    {
        QData step(db, db->New(RT_MASH_STEP));
        step.SetString(F_MS_NAME, name);
        mashSteps.TAdd(step.GetId());
    }
    struct Case
    {
        int command, recipeField, table, note;
    };
    const Case cases[] = {
        {M_R_SAVE_EQUIPMENT, F_R_EQUIPMENT, RT_EQUIPMENT, S_EQUIP_PROFILE_SAVED},
        {M_R_SAVE_MASH, F_R_MASH, RT_MASH, S_MASH_PROFILE_SAVED},
        {M_R_SAVE_CARB, F_R_CARBONATION_PROFILE, RT_CARBONATION, S_CARB_PROFILE_SAVED},
        {M_R_SAVE_AGE, F_R_AGE_PROFILE, RT_AGE, S_AGE_PROFILE_SAVED},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        QData own(db, recipe.GetObject(c.recipeField));
        own.SetName(wxT("House profile"));
        QVMessageRecorder messages;
        for (int save = 0; save < 2; ++save)
            EXPECT_TRUE(QVEditorProfiles::SaveProfile(c.command, *page, recipe));
        // No question about the name the table holds after the first save: two notes, no more.
        ASSERT_EQ(messages.Messages().size(), 2u);
        EXPECT_EQ(messages.Messages()[1].text, QGetRes()->GetString(c.note));
        EXPECT_EQ(messages.Messages()[1].title, wxT("Message"));
        std::vector<int> stepCounts;
        EXPECT_EQ(StoredNames(c.table, &stepCounts), (Names{"House profile", "House profile"}));
        if (c.table == RT_MASH)
        {
            EXPECT_EQ(stepCounts, (std::vector<int>{2, 2}));
        }
        // Copies: the recipe keeps its own profile.
        QData table(db, db->GetTopTable(c.table));
        EXPECT_NE(table.TGetItem(0), own.GetId());
        EXPECT_NE(table.TGetItem(1), own.GetId());
        ASSERT_FALSE(steps.Steps().empty());
        EXPECT_TRUE(steps.Steps().back()->Undo());
        EXPECT_EQ(StoredNames(c.table), Names{"House profile"});
        EXPECT_EQ(table.TGetSize(), 1);
    }
    EXPECT_EQ(UndoCount(), 0u);  // the editor's own undo list is not used
}

TEST_F(ProfileSaveTest, NothingIsSavedWithoutTheDocumentOrForAnotherCommand)
{
    EXPECT_FALSE(QVEditorProfiles::SaveProfile(M_R_SAVE_INGREDIENT, *page, recipe));
    QVEditorChoosers::GetLinks().doUndoable.Set(nullptr);
    QVMessageRecorder messages;
    EXPECT_TRUE(QVEditorProfiles::SaveProfile(M_R_SAVE_EQUIPMENT, *page, recipe));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(QData(db, db->GetTopTable(RT_EQUIPMENT)).TGetSize(), 0);
    EXPECT_EQ(StoredNames(RT_EQUIPMENT), Names{});
}
}  // namespace
