// Storing what views edit: the save and save-as commands of a recipe editor, the callbacks that
// run when a recipe editor, a brewing tool or a file tab closes, the clipboard's tables, and what
// the brewer is told when another program holds a data file a change should go to. Every stored
// change of a recipe is an undoable step; a tool's inputs are stored off the undo stack.
#include "Shell/QVDocument.h"

#include "QData.h"
#include "QDb.h"
#include "QField.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QSqlDb.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "VCurl.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VPanel.h"
#include "VSeams.h"
#include "VStopWatch.h"
#include "VView.h"

#include <wx/datetime.h>

#include <functional>
#include <vector>

namespace
{
// The brew timer of a recipe editor.
const int BREW_STOPWATCH = F_R_STOPWATCH;
// Answers of the two-button box.
const int FIRST_BUTTON = 4;

QVDocument* DocumentOf(VView* view)
{
    return view ? dynamic_cast<QVDocument*>(view->GetDoc()) : nullptr;
}

wxString Text(int id)
{
    return QGetRes()->GetString(id);
}

// A question about one recipe: the text, then the recipe's name in bold and the note (HTML),
// titled with the name.
int AskAboutRecipe(int textId, const wxString& name, long buttons,
                   const wxString& note = wxString())
{
    wxString html = Text(textId) + wxT("<p><b>") + VEscapeHtml(name) + wxT("</b></p>") + note;
    return VHtmlMessageBox(html, name, buttons, nullptr, VTextCellSize(60, 18));
}

// A record as it would be stored: every stored field with its sub-tables, then each sub-record
// in the same form. Two equal texts mean nothing the brewer could keep differs.
wxString StoredForm(QData& record)
{
    wxString text;
    record.JSONEncodeLocalData(text, 0);
    QSchema* type = record.GetSchema();
    for (int i = 0; type && i < type->GetNFields(); ++i)
    {
        const QField* f = type->GetFieldNum(i);
        if (!f->IsObject() || f->IsTable() || f->IsVirtual())
            continue;
        QData sub(record.GetDb(), record.GetObject(f->m_id));
        wxString part;
        sub.JSONEncodeLocalData(part, 0);
        text += part;
    }
    return text;
}

int AskCloudUnreachable()
{
    return VHtmlCustomMessage(Text(S_CLOUD_CANNOT_ASK), Text(S_STORE_LOCAL_COPY).wc_str(),
                              Text(S_CANCEL_BUTTON).wc_str());
}
}  // namespace

// ---- Data files another program holds -----------------------------------------------------------

void QVDocument::WatchForOtherPrograms(QDb& db, const wxString& path)
{
    db.GetSql()->SetOnInUse(
        [this, path]
        {
            // The step under way is rolled back before anyone is told: a box now would run the
            // event loop in the middle of it.
            if (!m_heldFile)
                TellDataFileHeld(path);
            else if (m_heldFile->empty())
                *m_heldFile = path;
        });
}

bool QVDocument::RunNamingHeldFile(const std::function<bool()>& run, wxString& heldFile)
{
    heldFile.clear();
    // A step run within this one (from a box's loop) names its own file to its own caller.
    wxString* const outer = m_heldFile;
    m_heldFile = &heldFile;
    const bool ran = run();
    m_heldFile = outer;
    return ran;
}

void QVDocument::TellDataFileHeld(const wxString& path)
{
    VHtmlMessageBox(wxString::Format(Text(S_DATA_HELD_NOT_STORED), VEscapeHtml(path)),
                    Text(S_PROGRAM_CAPTION), wxOK, nullptr, VTextCellSize(60, 18));
}

// ---- Recipe editors -----------------------------------------------------------------------------

bool QVDocument::DoSaveChanges(VView* view)
{
    const int viewKey = GetViewKey(view);
    wxString held;
    if (StoreRecipeView(view, held))
        return true;
    if (!held.empty())
        VHtmlMessageBox(HeldRecipeText(viewKey, S_RECIPE_NOT_SAVED_HELD, held),
                        Text(S_PROGRAM_CAPTION), wxOK, nullptr, VTextCellSize(60, 18));
    return false;
}

// The common core of the save command and the save on close. False keeps a closing editor open:
// the brewer kept the newer cloud copy, or the change could not be stored.
bool QVDocument::StoreRecipeView(VView* view, wxString& heldFile)
{
    heldFile.clear();
    VPanel* panel = view ? view->GetDialog() : nullptr;
    if (!panel)
    {
        QV_ASSERT(false, wxT("QVDocument"));
        return false;
    }
    DLog(wxT("DoSaveChanges: Calling UpdateData to get latest data"));
    panel->UpdateData(/*save=*/true);
    // The network's waits and the boxes of the steps below run the event loop, in which the
    // editor may close and the recipe go (a sync's reply completed meanwhile): the steps ask for
    // them again after each.
    const int viewKey = GetViewKey(view);
    QDb* db = view->GetDb();
    const int table = RecipeTableOf(view);
    QData record(db, view->GetDataId());
    bool stored = view->GetDeleteOnCancel()
                      ? InsertNewRecipe(viewKey, table, record, panel->GetEditData(), heldFile)
                  : IsRecipeGone(view, table) ? OfferCopyOfGoneRecipe(viewKey)
                                              : EditRecipe(viewKey, table, record, heldFile);
    view = FindViewByKey(viewKey);
    if (stored && view)
        KeepRecipeState(view);
    UpdateAllViews(-1, -1, nullptr);
    return stored;
}

int QVDocument::RecipeTableOf(VView* view)
{
    QDb* db = view->GetDb();
    const int table = view->GetItemTable();
    return table && QData(db, table).IsTable() ? table : db->GetTopTable(RT_RECIPE);
}

bool QVDocument::IsRecipeGone(VView* view, int table)
{
    QData record(view->GetDb(), view->GetDataId());
    QData items(view->GetDb(), table);
    return record.GetType() != RT_RECIPE || !items.IsTable() ||
           items.TIdToIndex(record.GetId()) < 0;
}

// An update of a recipe that left its table would find no row to write: the brewer is told so in
// plain words and may keep the changes as a new recipe through Save As. False, with the editor
// keeping its changes, when nothing was stored.
bool QVDocument::OfferCopyOfGoneRecipe(int viewKey)
{
    const wchar_t* const caller = L"QVDocument::OfferCopyOfGoneRecipe";
    QData* working = EditorCopy(viewKey);
    if (!working)
        return true;
    const wxString name = working->GetString(F_RECIPE_NAME);
    DLog(wxT("%s: '%s' is no longer among its table's recipes"), caller, name);
    wxString saveAs;
    QGetRes()->GetShortMenuName(M_SAVE_AS, saveAs);
    const wxString html = Text(S_RECIPE_GONE) + wxT("<p><b>") + VEscapeHtml(name) + wxT("</b></p>");
    if (VHtmlCustomMessage(html, saveAs.wc_str(), Text(S_CANCEL_BUTTON).wc_str()) != FIRST_BUTTON)
        return false;
    // The box runs the event loop, in which the editor may close: then nothing is left to keep.
    VView* view = FindViewAgain(viewKey, caller);
    if (!view)
        return true;
    int table = 0;
    const int copy = StoreCopyAs(view, table);
    // The changes live on in the copy: the editor goes on with it, so that a later Save updates
    // the copy instead of asking for one more name.
    if (copy && (view = FindViewAgain(viewKey, caller)))
        FollowCopy(view, copy, table);
    return copy != 0;
}

void QVDocument::FollowCopy(VView* view, int copyId, int table)
{
    VPanel* panel = view->GetDialog();
    QData copy(view->GetDb(), copyId);
    if (!panel || copy.GetType() != RT_RECIPE)
        return;
    view->SetDataId(copyId);
    view->SetItemTable(table);
    panel->GetSourceData().Attach(view->GetDb(), copyId);
    // The working copy takes what Save As gave the copy alone: its name, no cloud id, its folder.
    QData& working = panel->GetEditData();
    const wxString name = copy.GetString(F_RECIPE_NAME);
    working.SetString(F_RECIPE_NAME, name);
    working.SetInt(F_CLOUDID, copy.GetInt(F_CLOUDID));
    working.SetParentFolderId(copy.GetParentFolderId());
    panel->UpdateData(/*save=*/false);
    view->SetTitle(name);
    view->SetTabTitle(name);
}

QData* QVDocument::EditorCopy(int viewKey)
{
    VView* view = FindViewAgain(viewKey, L"QVDocument::StoreRecipeView");
    VPanel* panel = view ? view->GetDialog() : nullptr;
    return panel ? &panel->GetEditData() : nullptr;
}

wxString QVDocument::RecipeViewState(VView* view)
{
    VPanel* panel = view ? view->GetDialog() : nullptr;
    if (!panel)
        return wxString();
    // Through the controls both times: what they show is what a save would store.
    panel->UpdateData(/*save=*/true);
    return StoredForm(panel->GetEditData());
}

void QVDocument::KeepRecipeState(VView* view)
{
    if (view)
        m_recipeStates[view] = RecipeViewState(view);
}

bool QVDocument::IsRecipeChanged(VView* view)
{
    if (!view || view->GetDeleteOnCancel())
        return true;
    const auto kept = m_recipeStates.find(view);
    return kept == m_recipeStates.end() || kept->second != RecipeViewState(view);
}

bool QVDocument::InsertNewRecipe(int viewKey, int table, QData& record, QData& working,
                                 wxString& heldFile)
{
    record.Copy(working);
    QUndoOp* insert = QUndoOp::NewInsert(GetDb(), table, record.GetId());
    insert->SetArchiveOp(M_NEW_RECIPE, RT_RECIPE);
    DLog(wxT("DoSaveChanges: ADD: Calling Do() to insert new data"));
    // Only a stored record stops being new: after a failed insert the view still owns it, for a
    // later save, and closing without saving frees it.
    insert->LendRecords();
    if (!DoNamingHeldFile(insert, heldFile))
        return false;
    if (VView* view = FindViewByKey(viewKey))
        view->SetDeleteOnCancel(false);
    return true;
}

// True when stored, or when the editor closed meanwhile and nothing is left to store; false
// keeps the editor open with its edits.
bool QVDocument::EditRecipe(int viewKey, int table, QData& record, wxString& heldFile)
{
    const wchar_t* const caller = L"QVDocument::StoreRecipeView";
    QDb* db = record.GetDb();
    const int recordId = record.GetId(), type = record.GetType();
    QData tableRecord(db, table);
    if (record.IsCloud())
    {
        wxDateTime server;
        // A wait the brewer cancelled stores nothing; the editor keeps the edits.
        if (!GetCloudMod(tableRecord, record, server))
            return !GetCurl()->WasCancelled() && OfferLocalCopy(viewKey);
        // The wait and the box run the event loop, in which a sync's reply may take the recipe
        // away: the editor then keeps the edits.
        if (!FindRecordAgain(record, db, recordId, type, caller))
            return false;
        wxDateTime local;
        record.GetDate(F_MOD, local);
        if (server.IsValid() && server.IsLaterThan(local) &&
            VHtmlCustomMessage(Text(S_SERVER_NEWER), Text(S_OVERWRITE).wc_str(),
                               Text(S_CANCEL_BUTTON).wc_str()) != FIRST_BUTTON)
            return false;
        if (!FindRecordAgain(record, db, recordId, type, caller))
            return false;
    }
    QData* working = EditorCopy(viewKey);
    if (!working)
        return true;
    QUndoOp* edit = QUndoOp::NewEdit(db, table, recordId, working->Clone(db));
    edit->SetArchiveOp(M_RECIPE_EDITOR, RT_RECIPE);
    DLog(wxT("DoSaveChanges: EDIT: Calling Do() to update data"));
    return DoNamingHeldFile(edit, heldFile);
}

wxString QVDocument::HeldRecipeText(int viewKey, int textId, const wxString& heldFile)
{
    QData* working = EditorCopy(viewKey);
    const wxString name = working ? working->GetString(F_RECIPE_NAME) : wxString();
    return wxString::Format(Text(textId), VEscapeHtml(name), VEscapeHtml(heldFile));
}

bool QVDocument::CloseWithoutSavingIfChosen(int viewKey, const wxString& heldFile, int command)
{
    const wchar_t* const caller = L"QVDocument::CloseWithoutSavingIfChosen";
    if (command == wxID_EXIT)
    {
        DLog(wxT("%s: the change is lost, %s being held by another program"), caller, heldFile);
        return true;
    }
    wxString closeWithoutSaving;
    QGetRes()->GetMenuName(M_CLOSE_NO_SAVE, closeWithoutSaving);
    if (VHtmlCustomMessage(HeldRecipeText(viewKey, S_RECIPE_CLOSE_HELD, heldFile),
                           closeWithoutSaving.wc_str(),
                           Text(S_CANCEL_BUTTON).wc_str()) != FIRST_BUTTON)
        return false;
    // The box runs the event loop, in which the editor may close otherwise.
    if (VView* view = FindViewAgain(viewKey, caller))
        FreeUnsavedNewRecipe(view);
    return true;
}

void QVDocument::FreeUnsavedNewRecipe(VView* view)
{
    QData record(view->GetDb(), view->GetDataId());
    if (view->GetDeleteOnCancel() && record.IsValid())
        record.Free();
}

// The cloud server cannot tell its copy's age: the brewer may keep the edits as a local recipe
// at the top level. Declining keeps the editor open with its edits.
bool QVDocument::OfferLocalCopy(int viewKey)
{
    if (AskCloudUnreachable() != FIRST_BUTTON)
        return false;
    QData* working = EditorCopy(viewKey);
    if (!working)
        return true;
    QData copy(GetDb(), working->Clone(GetDb()));
    copy.SetParentFolderId(0);
    copy.SetInt(F_CLOUDID, 0);
    bool stored = Do(QUndoOp::NewInsert(GetDb(), GetDb()->GetTopTable(RT_RECIPE), copy.GetId()));
    UpdateAllViews(-1, -1, nullptr);
    if (stored)
        VMessageBox(Text(S_LOCAL_COPY_STORED), Text(S_CLOUD_TITLE), wxOK);
    return stored;
}

bool QVDocument::DoSaveAs(VView* view, int modifiers)
{
    int table = 0;
    StoreCopyAs(view, table);
    return true;
}

int QVDocument::StoreCopyAs(VView* view, int& table)
{
    VPanel* panel = view ? view->GetDialog() : nullptr;
    if (!panel)
        return 0;
    panel->UpdateData(/*save=*/true);
    VAskRequest ask;
    ask.kind = VAskKind::Text;
    ask.title = Text(S_PROGRAM_CAPTION);
    ask.prompt = Text(S_SAVE_AS_PROMPT);
    ask.initial = panel->GetEditData().GetString(F_RECIPE_NAME) + wxT(" Copy");
    ask.parent = view->GetMainWindow();
    // The name box runs the event loop, in which the editor may close: an editor closed
    // meanwhile has nothing left to copy.
    const int viewKey = GetViewKey(view);
    wxString name;
    if (!VAsk(ask, name) || !(view = FindViewAgain(viewKey, L"QVDocument::DoSaveAs")) ||
        !(panel = view->GetDialog()))
        return 0;
    QDb* db = view->GetDb();
    table = RecipeTableOf(view);
    QData copy(db, panel->GetEditData().Clone(db));
    copy.SetString(F_RECIPE_NAME, name);
    copy.SetInt(F_CLOUDID, 0);
    if (db->IsCloudTable(table) && !GetCurl()->Ping(VCurl::CloudAddress(wxT("/ping.php")), true))
    {
        if (GetCurl()->WasCancelled() || AskCloudUnreachable() != FIRST_BUTTON)
        {
            copy.Free();
            return 0;
        }
        table = db->GetTopTable(RT_RECIPE);
        copy.SetParentFolderId(0);
    }
    const bool stored = Do(QUndoOp::NewInsert(db, table, copy.GetId()));
    UpdateAllViews(-1, -1, nullptr);
    return stored ? copy.GetId() : 0;
}

bool QVDocument::SaveRecipeData(VView* view, int command)
{
    QVDocument* document = DocumentOf(view);
    if (!document || !view->GetDialog())
        return true;
    const int answer = document->AskAboutRecipeChanges(view, command);
    if (answer == wxCANCEL)
        return false;
    // An editor closed meanwhile has nothing left to store or free.
    if (!view)
        return true;
    if (answer == wxNO)
    {
        FreeUnsavedNewRecipe(view);
        return true;
    }
    const int viewKey = document->GetViewKey(view);
    wxString held;
    if (document->StoreRecipeView(view, held))
        return true;
    return !held.empty() && document->CloseWithoutSavingIfChosen(viewKey, held, command);
}

int QVDocument::AskAboutRecipeChanges(VView*& view, int command)
{
    // Nothing to keep: no question, and no step storing the same recipe once more.
    if (!IsRecipeChanged(view))
        return wxNO;
    if (command != 0 || QGetOpt()->GetInt(O_ASK_SAVE_RECIPE) == 0)
        return wxYES;
    const int viewKey = GetViewKey(view);
    const wxString name = view->GetDialog()->GetEditData().GetString(F_RECIPE_NAME);
    const int answer =
        AskAboutRecipe(S_SAVE_RECIPE_QUESTION, name, wxYES_NO | wxCANCEL, m_savingNote);
    // The box runs the event loop, in which the editor may close otherwise.
    view = FindViewAgain(viewKey, L"QVDocument::AskAboutRecipeChanges");
    return answer == wxCANCEL ? wxCANCEL : answer == wxNO ? wxNO : wxYES;
}

bool QVDocument::RecipeCanClose(VView* view, int command)
{
    DLog(wxT("RecipeCanClose: Called"));
    VPanel* panel = view ? view->GetDialog() : nullptr;
    VStopWatch* timer =
        panel ? wxDynamicCast(panel->FindWindow(BREW_STOPWATCH), VStopWatch) : nullptr;
    if (timer && timer->IsRunning())
    {
        wxString name = panel->GetEditData().GetString(F_RECIPE_NAME);
        if (AskAboutRecipe(S_TIMER_RUNNING, name, wxYES_NO) != wxYES)
            return false;
    }
    // The editor's undo list goes only once the close has gone through (DeleteClosedView): a
    // save that is cancelled next keeps the editor with its history.
    return true;
}

// ---- Brewing tools and file tabs ----------------------------------------------------------------

bool QVDocument::SaveToolData(VView* view, int command)
{
    QVDocument* document = DocumentOf(view);
    VPanel* panel = view ? view->GetDialog() : nullptr;
    if (!document || !panel)
        return true;
    panel->UpdateData(/*save=*/true);
    QDb* db = view->GetDb();
    int clone = panel->GetEditData().Clone(db);
    QUndoOp* edit = QUndoOp::NewEdit(db, db->GetTopTable(view->GetId()), view->GetDataId(), clone);
    // A tool's inputs are kept, not a change the brewer can take back.
    edit->Do();
    document->DiscardStep(edit);
    return true;
}

bool QVDocument::FreePreviewBeforeClose(VView* view, int command)
{
    // Called even while unset, so that the hook logs that nothing frees the preview's recipe.
    const QVHook<bool(VView*, int)>& hook = Hooks().freePreviewBeforeClose;
    return hook(view, command) || !hook.IsSet();
}

bool QVDocument::SaveFileBeforeClose(VView* view, int command)
{
    VListCtrl* list = view ? view->GetList() : nullptr;
    if (!list)
    {
        QV_ASSERT(false, wxT("QVDocument"));
        return true;
    }
    QVDocument* document = DocumentOf(view);
    for (int table : {list->GetSrcTableId(), view->GetFolderTableId()})
    {
        if (!table)
            continue;
        QData(view->GetDb(), table).Free();
        if (document)
            document->ForgetStepsNaming(view->GetDb(), table, {});
    }
    return true;
}

bool QVDocument::CanCloseFile(VView* view, int command)
{
    QVDocument* document = DocumentOf(view);
    if (!document)
        return true;
    QDb* db = view->GetDb();
    int folders = view->GetFolderTableId();
    bool changed =
        QData(db, view->GetDataId()).TIsDirty() || (folders && QData(db, folders).TIsDirty());
    if (!changed)
        return true;
    const int viewKey = document->GetViewKey(view);
    wxString text = wxString::Format(Text(S_SAVE_FILE_QUESTION), VEscapeHtml(view->GetTitle()));
    int answer = VHtmlMessageBox(text, wxT("QuillVane"), wxYES_NO | wxCANCEL, nullptr,
                                 VTextCellSize(60, 18));
    if (answer != wxYES)
        return answer == wxNO;
    // The box runs the event loop, in which the tab may close otherwise, its tables freed with
    // it: one closed meanwhile has nothing left to write.
    if (!(view = document->FindViewAgain(viewKey, L"QVDocument::CanCloseFile")))
        return true;
    VListCtrl* list = view->GetList();
    wxArrayInt items;
    if (!list)
        return false;
    list->GetAllItems(items);  // a tab whose items were all deleted writes an empty file
    wxString path = view->GetPath();
    // A file that could not be written keeps its tab, so nothing is lost.
    return document->BaseSaveItems(db, items, folders, list->GetSrcTableId(), path, folders != 0,
                                   view->IsXml());
}

// ---- Closing views ------------------------------------------------------------------------------

void QVDocument::DeleteClosedView(VView* view)
{
    FreeRecipeUndo(view);
    m_recipeStates.erase(view);
    DeleteView(view);
}

bool QVDocument::IsRecipeEditor(const VView* view)
{
    return view && view->IsDialog() &&
           (view->GetId() == M_RECIPE_EDITOR || view->GetId() == M_NEW_RECIPE);
}

bool QVDocument::CloseViewsWhere(const std::function<bool(VView*)>& closes)
{
    // Last first, as the exit closes them. A view's question runs the event loop, in which
    // another may close: each is asked for by its key.
    for (int key : GetViewKeys(/*lastFirst=*/true))
    {
        VView* view = FindViewByKey(key);
        if (view && closes(view) && !DoCloseCurTab(0, view, GetNotebook(), /*force=*/false))
            return false;
    }
    return true;
}

bool QVDocument::CloseEditingViews(const wxString& savingNote)
{
    // Only views that hold something of their own.
    m_savingNote = savingNote;
    const bool closed =
        CloseViewsWhere([](VView* view) { return view->IsDialog() || view->IsBackupTab(); });
    m_savingNote.clear();
    return closed;
}

bool QVDocument::CloseRecipeEditorsOf(QDb* db, const wxArrayInt& records)
{
    // 1. Every editor answers its questions before any closes, last first as the exit asks: a
    // brewer who cancels at one keeps them all open with their changes (those answered Yes have
    // stored theirs). The boxes run the event loop: each editor is asked for by its key.
    std::vector<int> answered;
    for (int key : GetViewKeys(/*lastFirst=*/true))
    {
        VView* view = FindViewByKey(key);
        if (!view || !IsRecipeEditor(view) || view->GetDb() != db ||
            records.Index(view->GetDataId()) == wxNOT_FOUND)
            continue;
        if (!AnswerRecipeClose(key))
            return false;
        answered.push_back(key);
    }
    // 2. Then they close with nothing more to ask or store: what the brewer kept is stored, the
    // rest is dropped (a new recipe not kept is freed). One closed meanwhile counts as closed.
    for (int key : answered)
    {
        VView* view = FindViewByKey(key);
        if (view && !DoCloseCurTab(M_CLOSE_NO_SAVE, view, GetNotebook(), /*force=*/true))
            return false;
    }
    return true;
}

bool QVDocument::AnswerRecipeClose(int viewKey)
{
    // The questions come as DoCloseCurTab asks them: the running timer's, then the changes'.
    VView* view = FindViewByKey(viewKey);
    if (view && !RecipeCanClose(view, 0))
        return false;
    view = FindViewAgain(viewKey, L"QVDocument::AnswerRecipeClose");
    // A close without saving queued for the editor has already dropped its changes.
    if (!view || !view->GetSaveOnClose() || view->IsDiscardQueued() || !view->GetDialog())
        return true;
    const int answer = AskAboutRecipeChanges(view, 0);
    return answer == wxNO || (answer == wxYES && (!view || DoSaveChanges(view)));
}
