// Tests of the profile buttons on the editor's real tabs: the equipment name on the Design and
// Water Details tabs opens the equipment chooser, and each save button stores a new profile in its
// table, as the recipe's binding table and the editor's installers hand them over.
#include "EditorChoosersWorld.h"
#include "EditorLayoutWorld.h"
#include "EditorProfilesWorld.h"
#include "Tables/QVEquip.h"

namespace
{
class ProfileButtonsTest : private EditorProfilesHandedOver, public EditorLayoutTest
{
protected:
    ProfileButtonsTest()
    {
        recipe.SetInt(F_R_TYPE, 2);  // all grain: every tab named here is shown
        for (int type : {RT_MASH, RT_CARBONATION, RT_AGE})
            db.AddTopTable(db.NewTable(type, type, nullptr, true, 8), type);
    }
    int TableSize(int type) { return QData(&db, db.GetTopTable(type)).TGetSize(); }

    EquipmentTable equipment{db};
    QVDocumentSteps steps;
};

TEST_F(ProfileButtonsTest, TheEquipmentNameChoosesOnTheDesignAndWaterDetailsTabs)
{
    const int extract = equipment.Add(wxT("Stove-top pot"), QVEquip::EXTRACT);
    for (int tab : {S_R_FORM_DESIGN, S_R_FORM_WATER_DETAILS})
    {
        SCOPED_TRACE(tab);
        VPanel* page = Open(tab);
        QVMessageRecorder messages;
        EquipmentTable::PickNext(extract);
        {
            QVAllowModal allow;
            ClickButton(page, F_R_EQUIPMENT_NAME);
        }
        // Extract equipment for an all grain recipe: kept, with the warning.
        EXPECT_TRUE(WarnedOnce(messages));
        QData& shown = page->GetEditData();
        EXPECT_EQ(QData(&db, shown.GetObject(F_R_EQUIPMENT)).GetString(F_E_NAME),
                  wxT("Stove-top pot"));
        EXPECT_TRUE(page->IsRebuildPending());
        Close(page);
    }
}

TEST_F(ProfileButtonsTest, EverySaveButtonStoresANewProfileInItsTable)
{
    struct Case
    {
        int tab, button, table;
    };
    const Case cases[] = {
        {S_R_FORM_DESIGN, M_R_SAVE_EQUIPMENT, RT_EQUIPMENT},
        {S_R_FORM_DESIGN, M_R_SAVE_MASH, RT_MASH},
        {S_R_FORM_DESIGN, M_R_SAVE_CARB, RT_CARBONATION},
        {S_R_FORM_DESIGN, M_R_SAVE_AGE, RT_AGE},
        {S_R_FORM_WATER_DETAILS, M_R_SAVE_EQUIPMENT, RT_EQUIPMENT},
        {S_R_FORM_MASH, M_R_SAVE_MASH, RT_MASH},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.tab << " " << c.button);
        VPanel* page = Open(c.tab);
        const int before = TableSize(c.table);
        QVMessageRecorder messages;
        ClickButton(page, c.button);
        EXPECT_EQ(TableSize(c.table), before + 1);
        EXPECT_EQ(messages.Messages().size(), 1u);
        Close(page);
    }
}
}  // namespace
