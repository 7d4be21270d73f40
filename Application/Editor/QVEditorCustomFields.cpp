// The Design tab's custom block: which recipe fields it shows, chosen in the field chooser and
// kept in table 8031 of the recipe's database. A new choice replaces the stored rows in one
// transaction, so that a failed write leaves the old choice in the file, in memory and on screen.
#include "Editor/QVEditorProfiles.h"

#include "Editor/QVRecipeEditor.h"
#include "QData.h"
#include "QDb.h"
#include "QSqlDb.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeFieldTable.h"
#include "VFieldChooser.h"
#include "VGlobals.h"
#include "VPanel.h"

#include <vector>

namespace
{
constexpr int MAX_CUSTOM_FIELDS = 26;

// The fields the table names now, in its order.
wxArrayInt ChosenFields(QData& table)
{
    wxArrayInt fieldIds;
    std::vector<int> items;
    table.TGetItems(items);
    for (int id : items)
        fieldIds.Add(QData(table.GetDb(), id).GetInt(F_CF_FIELD_ID));
    return fieldIds;
}

void FreeRecords(QDb* db, const std::vector<int>& ids)
{
    for (int id : ids)
        QData(db, id).Free();
}
}  // namespace

bool QVEditorProfiles::EditCustFields(int, wxWindow& panel, QData& recipe)
{
    QDb* db = recipe.IsValid() ? recipe.GetDb() : nullptr;
    QData table(db, db ? db->GetTopTable(RT_CUSTOM_FIELDS) : 0);
    if (!table.IsValid())
    {
        DLog(wxT("QVEditorProfiles::EditCustFields: the database has no custom field table"));
        return true;
    }
    wxArrayInt available;
    for (const int* id = QVRecipeFieldTable::WithRole(QVRecipeFieldTable::CUSTOM); *id; ++id)
        available.Add(*id);
    VFieldChooser chooser(&panel, available, ChosenFields(table), MAX_CUSTOM_FIELDS);
    chooser.CentreOnParent();
    if (chooser.ShowModal() != VID_OK || !StoreCustomFields(table, chooser.GetSelections()))
        return true;
    RefreshCustomFieldSizer(&panel, table, recipe);
    QVRecipeEditor::PushDataAllTabs(panel, recipe);
    return true;
}

bool QVEditorProfiles::StoreCustomFields(QData& table, const wxArrayInt& fieldIds)
{
    QDb* db = table.GetDb();
    if (!db->IsStoredTable(table.GetId()))
    {
        DLog(wxT("QVEditorProfiles::StoreCustomFields: table %d cannot be written"), table.GetId());
        return false;
    }
    // The new choice takes the old rows' place in the table while the file is rewritten in one
    // transaction; a refused write puts the old rows back and the new records go.
    std::vector<int> oldRows, newRows;
    table.TGetItems(oldRows);
    table.TEmpty(/*unlink=*/true);
    for (int fieldId : fieldIds)
    {
        QData record(db, db->New(RT_CUSTOM_FIELDS));
        record.SetInt(F_CF_FIELD_ID, fieldId);
        newRows.push_back(table.TAdd(record.GetId()));
    }
    const bool stored = db->GetSql()->InsertTable(table, /*emptyFirst=*/true);
    if (!stored)
    {
        table.TEmpty(/*unlink=*/true);
        for (int id : oldRows)
            table.TAdd(id);
    }
    FreeRecords(db, stored ? oldRows : newRows);
    return stored;
}

void QVEditorProfiles::RefreshCustomFieldSizer(wxWindow* panel, QData&, QData&)
{
    if (auto* page = dynamic_cast<VPanel*>(panel))
        page->UpdatePanelSizerDeferred();
}
