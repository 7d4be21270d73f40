// Copies of recipes into the brew log: a folder, named by an option, of recipes as they were
// brewed, among the local or the cloud recipes. The copy comes from a recipe list (which may give
// the recipe a new version in the same step) or from the recipe editor's new brew session.
#include "Files/QVBrewLog.h"

#include "DbTx.h"
#include "Editor/QVBrewSession.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "VGlobals.h"
#include "VListCtrl.h"

namespace
{
// The brewer's answers in a confirmed brew-log dialog record, which goes once they are read.
struct BrewLogChoice
{
    bool cloud = false;
    wxString name;
    bool setVersion = false;
    double version = 0;
};

BrewLogChoice TakeChoice(QDb* db, int dialogId)
{
    QData dialog(db, dialogId);
    BrewLogChoice choice;
    choice.cloud = dialog.GetInt(F_BL_FIRST_OPTION) != 0;
    choice.name = dialog.GetString(F_BL_NAME);
    choice.setVersion = dialog.GetInt(F_NEW_VERSION) != 0 && dialog.GetInt(F_BL_SECOND_OPTION) != 0;
    choice.version = dialog.GetDouble(F_R_VERSION);
    dialog.Free();
    return choice;
}

// The brew-log folder of a folder table: the first folder, at any level, of the option's name.
int FindBrewLogFolder(QData& folders, const wxString& name)
{
    return folders.IsValid() ? folders.TFindFirstItemNamed(name) : 0;
}
}  // namespace

QVBrewLog::QVBrewLog(QVDocument& document) : m_doc(document) {}

bool QVBrewLog::CopyToBrewLog(QData& recipe)
{
    const bool cloudDefault = QGetOpt()->GetInt(O_CLOUD_RECIPES) != 0;
    const int dialog = QVBrewSession::ShowBrewLogDialog(m_doc.GetQVFrame(), recipe,
                                                        /*offerVersion=*/false, cloudDefault);
    if (!dialog)
        return false;
    const BrewLogChoice choice = TakeChoice(recipe.GetDb(), dialog);
    QDb* db = recipe.GetDb();
    QData table(db, db->GetTopTable(choice.cloud ? T_CLOUD_RECIPES : RT_RECIPE));
    wxString name = choice.name;
    // From the editor the recipe keeps its version: the session sets it itself.
    return AddRecipeToBrewLog(table, recipe, choice.cloud, /*setVersion=*/false,
                              recipe.GetDouble(F_R_VERSION), &name);
}

bool QVBrewLog::DoAddToBrewLog(VView* view, int)
{
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list)
        return false;
    QDb* db = view->GetDb();
    const int key = list->GetFirstSelectedKey();
    if (key <= 0 || !db->IsValidKey(key))
        return true;
    QData recipe(db, key);
    wxWindow* parent = view->GetMainWindow() ? view->GetMainWindow() : m_doc.GetQVFrame();
    const int dialog = QVBrewSession::ShowBrewLogDialog(parent, recipe, /*offerVersion=*/true,
                                                        view->GetId() == T_CLOUD_RECIPES);
    if (!dialog)
        return true;
    const BrewLogChoice choice = TakeChoice(db, dialog);
    // A synchronisation completed while the dialog was open may have replaced the recipe.
    QData table(db, list->GetSrcTableId());
    if (table.TIdToIndex(key) < 0)
        return true;
    wxString name = choice.name;
    AddRecipeToBrewLog(table, recipe, choice.cloud, choice.setVersion, choice.version, &name);
    return true;
}

bool QVBrewLog::AddRecipeToBrewLog(QData& table, QData& recipe, bool cloud, bool setVersion,
                                   double version, wxString* name)
{
    // 1. The recipe and folder tables of the copy.
    QDb* db = recipe.GetDb();
    const int recipes = db->GetTopTable(cloud ? T_CLOUD_RECIPES : RT_RECIPE);
    QData folders(db, db->GetTopTable(cloud ? RT_CLOUD_FOLDER : RT_FOLDER));
    // 3. The copy, under the brewer's name, and the recipe with its new version, made first: a
    // cloud folder is uploaded at once below, and while that request runs the network poll may
    // complete a synchronisation that replaces the recipe. A clone keeps no cloud id, so a cloud
    // copy is uploaded as a new item.
    const int recipeId = recipe.GetId();
    QData copy(db, recipe.Clone(db));
    if (copy.HasField(F_CLOUD_STATE))
        copy.SetInt(F_CLOUD_STATE, 0);
    if (name && !name->empty())
        copy.SetName(*name);
    QData versioned;
    if (setVersion)
    {
        versioned.Attach(db, recipe.Clone(db));
        versioned.SetDouble(F_R_VERSION, version);
    }
    // 2. The brew-log folder, made at the top level as a step of its own the first time.
    const wxString folderName = QGetOpt()->GetString(O_BREW_LOG_FOLDER);
    int folderId = FindBrewLogFolder(folders, folderName);
    if (!folderId && folders.IsValid())
    {
        QData folder(db, db->New(RT_FOLDER));
        folder.SetName(folderName);
        folder.SetParentFolderId(0);
        QUndoOp* made = new QUndoOp;
        made->Add(DbTx::NewInsertTx(db, made, folders.GetId(), folder.GetId(),
                                    &QVDocument::DbInsertCallback));
        if (m_doc.Do(made))
            folderId = folder.GetId();
        m_doc.UpdateTreeFolders(/*cloud=*/true, /*create=*/false);
    }
    copy.SetParentFolderId(folderId ? QData(db, folderId).GetFolderId() : 0);
    // 4-5. One step: the copy, and the recipe's new version while the recipe is still there.
    QUndoOp* op = new QUndoOp;
    op->Add(DbTx::NewInsertTx(db, op, recipes, copy.GetId(), nullptr));
    if (versioned.IsValid())
    {
        QData source(db, table.GetId());
        if (source.TIdToIndex(recipeId) >= 0)
            op->Add(DbTx::NewEditTx(db, op, table.GetId(), recipeId, versioned.GetId()));
        else
        {
            DLog(wxT("AddRecipeToBrewLog: recipe %d left its table; version not set"), recipeId);
            versioned.Free();
        }
    }
    if (!m_doc.Do(op))
        return false;
    m_doc.UpdateAllViews(-1, -1, op);
    return true;
}
