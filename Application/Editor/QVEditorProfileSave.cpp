// Saving the recipe's own equipment, mash, carbonation or aging profile as a new profile of its
// table: a copy is inserted through the document's undo, so it is stored at once, uploaded when the
// table is a cloud table, and taken back by the document's undo.
#include "Editor/QVEditorProfiles.h"

#include "Editor/QVEditorChoosers.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "VMessageBox.h"

namespace
{
// One save command: the recipe's field holding the profile, its table and the note shown after.
struct ProfileSave
{
    int command;
    int recipeField;
    int table;
    int savedNote;
};

constexpr ProfileSave PROFILE_SAVES[] = {
    {M_R_SAVE_EQUIPMENT, F_R_EQUIPMENT, RT_EQUIPMENT, S_EQUIP_PROFILE_SAVED},
    {M_R_SAVE_MASH, F_R_MASH, RT_MASH, S_MASH_PROFILE_SAVED},
    {M_R_SAVE_CARB, F_R_CARBONATION_PROFILE, RT_CARBONATION, S_CARB_PROFILE_SAVED},
    {M_R_SAVE_AGE, F_R_AGE_PROFILE, RT_AGE, S_AGE_PROFILE_SAVED},
};

const ProfileSave* SaveOf(int command)
{
    for (const ProfileSave& save : PROFILE_SAVES)
        if (save.command == command)
            return &save;
    return nullptr;
}
}  // namespace

bool QVEditorProfiles::SaveProfile(int command, wxWindow&, QData& recipe)
{
    const ProfileSave* save = SaveOf(command);
    if (!save)
        return false;
    QDb* db = recipe.GetDb();
    QData own(db, recipe.GetObject(save->recipeField));
    QData table(db, db->GetTopTable(save->table));
    if (!own.IsValid() || !table.IsValid())
        return true;
    QData copy(db, own.Clone());
    const int copyId = copy.GetId();
    const auto& doUndoable = QVEditorChoosers::GetLinks().doUndoable;
    if (!doUndoable.IsSet())
    {
        copy.Free();  // no document to store it in
        return true;
    }
    // The link runs the insert and tells every view; a failed insert frees the copy with its step.
    if (doUndoable(copy, QUndoOp::NewInsert(db, table.GetId(), copyId)))
        VMessageBox(QGetRes()->GetString(save->savedNote), wxT("Message"), wxOK);
    return true;
}
