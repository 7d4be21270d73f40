// What the tests of the editor's profile commands share: the editor's profile commands handed to
// the recipe's templates before a world declares the recipe, an equipment table to choose from
// through its real chooser, and the warning about equipment for another kind of recipe.
#pragma once

#include "ControlTestSupport.h"
#include "Editor/QVEditorProfiles.h"
#include "Editor/QVRecipeBindings.h"
#include "Editor/QVRecipeEditor.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipeTemplates.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VPanel.h"

#include <wx/app.h>

#include <gtest/gtest.h>

// The editor's profile commands handed over before a world declares the recipe (its templates are
// bound then), as the program hands them over before its databases; the recipe's hooks as they were
// afterwards. A fixture takes it as its first base.
struct EditorProfilesHandedOver
{
    EditorProfilesHandedOver()
        : saved(QVRecipeTemplates::Hooks()), savedFunctions(QVRecipeBindings::Functions())
    {
        QVRecipeEditor::Register();
    }
    ~EditorProfilesHandedOver()
    {
        QVRecipeTemplates::Hooks() = saved;
        QVRecipeBindings::Functions() = savedFunctions;
    }
    QVRecipeHooks saved;
    QVRecipeFunctions savedFunctions;
};

// The database's equipment table, listed by name in its chooser, and what a chooser picks from it.
class EquipmentTable
{
public:
    explicit EquipmentTable(QDb& db) : m_db(db)
    {
        m_columns.Add(F_E_NAME, 25, 0, nullptr);
        VGetColDb()->AddListColumns(RT_EQUIPMENT, &m_columns);
        db.AddTopTable(db.NewTable(RT_EQUIPMENT, RT_EQUIPMENT, nullptr, true, 8), RT_EQUIPMENT);
    }
    ~EquipmentTable() { VGetColDb()->AddListColumns(RT_EQUIPMENT, nullptr); }

    // A profile of that name and equipment type; its id.
    int Add(const wxString& name, int type)
    {
        QData equipment(&m_db, m_db.New(RT_EQUIPMENT));
        equipment.SetString(F_E_NAME, name);
        equipment.SetInt(F_E_TYPE, type);
        QData(&m_db, m_db.GetTopTable(RT_EQUIPMENT)).TAdd(equipment.GetId());
        return equipment.GetId();
    }

    // Picks `id` in the chooser the next command opens, and OK.
    static void PickNext(int id)
    {
        wxTheApp->CallAfter(
            [id]
            {
                VPanel* chooser = VPanel::GetOpenChooserDialog();
                ASSERT_NE(chooser, nullptr);
                chooser->GetChooserList()->SelectKey(id, /*exclusive=*/true);
                ClickButton(chooser, VID_OK);
            });
    }

private:
    QDb& m_db;
    VListColumns m_columns;
};

// Whether exactly one message came and it was the unsuited-equipment warning in its box.
inline bool WarnedOnce(const QVMessageRecorder& messages)
{
    if (messages.Messages().size() != 1)
        return false;
    const QVMessageRecorder::Message& m = messages.Messages()[0];
    EXPECT_EQ(m.title, wxT("QuillVane"));
    EXPECT_EQ(m.style, long(wxOK));
    return m.text == QGetRes()->GetString(S_EQUIP_UNSUITED);
}
