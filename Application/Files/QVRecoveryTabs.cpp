// Recovery dialogs and backup tabs: the automatic backups offered for looking into, the chooser of
// the tables a database holds, and the tabs that show a chosen table's copied records until the
// brewer closes them. Nothing here ever writes to the database looked into.
#include "Files/QVRecovery.h"

#include "QData.h"
#include "QDb.h"
#include "QField.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VMessageBox.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/window.h>

namespace
{
constexpr int BACKUP_TABLE_ID = 100;  // the table id of the tables of file and backup tabs

// The tables a database is looked into for, in the order the chooser lists them.
const int OFFERED_TABLES[] = {RT_RECIPE,
                              RT_GRAIN,
                              RT_HOPS,
                              RT_YEAST,
                              RT_WATER,
                              RT_MISC,
                              RT_AGE,
                              RT_MASH,
                              RT_STYLE,
                              RT_EQUIPMENT,
                              RT_CARBONATION,
                              T_CLOUD_RECIPES,
                              T_CLOUD_GRAIN,
                              T_CLOUD_HOPS,
                              T_CLOUD_YEAST,
                              T_CLOUD_WATER,
                              T_CLOUD_MISC,
                              T_CLOUD_AGE,
                              T_CLOUD_MASH,
                              T_CLOUD_STYLE,
                              T_CLOUD_EQUIPMENT,
                              T_CLOUD_CARBONATION};

wxString RecoverShortMenuName(int id)
{
    wxString name;
    QGetRes()->GetShortMenuName(id, name);
    return name;
}

// The title of a dialog template: its short menu name, or its text when it is no menu entry.
wxString TemplateTitle(int id)
{
    const wxString name = RecoverShortMenuName(id);
    return name.empty() ? QGetRes()->GetString(id) : name;
}

void ShowHtml(const wxString& text, long buttons, int* answer = nullptr)
{
    const int result =
        VHtmlMessageBox(text, wxT("QuillVane"), buttons, nullptr, VTextCellSize(60, 18));
    if (answer)
        *answer = result;
}

// The row table of a recover record's field, made to own its rows and emptied; invalid when the
// record has no such table.
QData EmptyRowTable(QData& recover, int fieldId)
{
    QData rows(recover.GetDb(), recover.HasField(fieldId) ? recover.GetObject(fieldId) : 0);
    if (!rows.IsValid() || !rows.IsTable())
        return QData();
    rows.TSetOwnData(true);
    rows.TEmpty(/*unlink=*/false);
    return rows;
}

// The automatic backups: "QuillVane4-*.sqlite", but neither the main file nor the copy the idle
// backup is writing.
bool IsOfferedBackup(const wxString& name)
{
    return name.StartsWith(wxT("QuillVane4-")) && name.EndsWith(wxT(".sqlite")) &&
           name != wxT("QuillVane4.sqlite") && name != wxT("QuillVane4-backup.sqlite");
}

int NewBackupTable(QDb* db, int itemType)
{
    return db->NewTable(BACKUP_TABLE_ID, itemType, wxT("Folder"), /*ownData=*/true, 32);
}

// Frees a recover record with the rows of its tables.
void FreeRecover(QData& recover)
{
    for (int field : {int(F_REC_FILES), int(F_REC_TABLES)})
        QData(recover.GetDb(), recover.GetObject(field)).TSetOwnData(true);
    recover.Free();
}

// ---- Hooks of the recover dialogs' templates ----

VSizer* FileListSizer(wxWindow* parent, QData* recover, int)
{
    if (!parent || !recover)
        return nullptr;
    VSizerFactory factory(parent, *recover);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(factory.GetField(F_REC_FILES, 0), 1, true, 2);
    return box;
}

VSizer* TableChooserSizer(wxWindow* parent, QData* recover, int)
{
    if (!parent || !recover)
        return nullptr;
    VSizerFactory factory(parent, *recover);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(factory.GetTextGroup({S_CHOOSE_TABLES}, 0), 0, true, 2);
    box->Add(factory.GetField(F_REC_TABLES, 0), 1, true, 2);
    return box;
}

// The file list's first selected row as an index of the file table (the list shows it sorted);
// OK only while a row is chosen. OK is looked for in the form's dialog, which holds the row of
// buttons itself when the form scrolls.
void RefreshFileList(wxWindow* dialog, QData* recover, int)
{
    VListCtrl* list = dialog ? dynamic_cast<VListCtrl*>(dialog->FindWindow(F_REC_FILES)) : nullptr;
    if (!list || !recover)
        return;
    QData files(recover->GetDb(), recover->GetObject(F_REC_FILES));
    const int key = list->GetFirstSelectedKey();
    const int chosen = key ? files.TIdToIndex(key) : -1;
    recover->SetInt(F_REC_CHOSEN, chosen);
    EnableChild(wxGetTopLevelParent(dialog), VID_OK, chosen >= 0);
}

bool RecoverCommand(QVDocument& doc, const QVCommand&)
{
    return QVRecovery(doc).DoRecover();
}
}  // namespace

void QVRecovery::RegisterRecovery()
{
    QVDocument::EditCommands().Set(M_RECOVER, &RecoverCommand);
    QVDocumentHooks& hooks = QVDocument::Hooks();
    hooks.recoverSizer.Set(&FileListSizer);
    hooks.oldRecoverSizer.Set(&TableChooserSizer);
    hooks.refreshRecover.Set(&RefreshFileList);
}

// ---- The automatic backups ----------------------------------------------------------------------

bool QVRecovery::DoRecover()
{
    QDb* db = m_doc.GetDb();
    QData recover(db, db->New(M_RECOVER));
    BuildRecoverFileList(recover);
    recover.SetInt(F_REC_CHOSEN, -1);
    if (recover.DoModalEdit(m_doc.GetQVFrame(), M_RECOVER, RecoverShortMenuName(M_RECOVER), nullptr,
                            false))
        RecoverOpenTab(recover);
    FreeRecover(recover);
    m_doc.UpdateAllViews(-1, -1, nullptr);
    return true;
}

bool QVRecovery::BuildRecoverFileList(QData& recover)
{
    QData files = EmptyRowTable(recover, F_REC_FILES);
    if (!files.IsValid())
        return false;
    const wxString folder = QOpts::GetBackupDir();
    wxDir dir;
    if (!wxDirExists(folder) || !dir.Open(folder))
        return false;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxT("QuillVane4-*.sqlite"), wxDIR_DEFAULT); more;
         more = dir.GetNext(&name))
    {
        if (!IsOfferedBackup(name))
            continue;
        QData row(recover.GetDb(), recover.GetDb()->New(RT_REC_FILE));
        row.SetString(F_REC_FOLDER, folder);
        row.SetString(F_REC_NAME, name);
        wxDateTime written;
        if (wxFileName(folder + name).GetTimes(nullptr, &written, nullptr))
            row.SetDate(F_REC_DATE, &written);
        DLog(wxT("BuildRecoverFileList: path=%s fname=%s"), folder, name);
        files.TAdd(row.GetId());
    }
    return true;
}

bool QVRecovery::RecoverOpenTab(QData& recover)
{
    QData files(recover.GetDb(), recover.GetObject(F_REC_FILES));
    const int chosen = recover.GetInt(F_REC_CHOSEN);
    if (files.IsValid() && chosen >= 0 && chosen < files.TGetSize())
    {
        QData row(recover.GetDb(), files.TGetItem(chosen));
        wxString path = QOpts::GetBackupDir() + row.GetString(F_REC_NAME);
        DoSqliteOpen(path, false);
    }
    return true;
}

// ---- The tables of a database -------------------------------------------------------------------

int QVRecovery::BuildRecoverSqliteList(QData& recover)
{
    QData tables = EmptyRowTable(recover, F_REC_TABLES);
    if (!tables.IsValid())
        return 0;
    QDb* db = recover.GetDb();
    for (int id : OFFERED_TABLES)
    {
        QData row(db, db->New(RT_REC_FILE));
        QSchema* schema = m_doc.GetDb()->HasSchema(id) ? m_doc.GetDb()->GetSchema(id) : nullptr;
        row.SetString(F_REC_NAME, schema ? schema->GetName() : RecoverShortMenuName(id));
        row.SetInt(F_REC_TABLE, id);
        tables.TAdd(row.GetId());
    }
    return tables.TGetSize();
}

bool QVRecovery::DoSqliteOpen(wxString& path, bool /*flag*/)
{
    QDb* db = m_doc.GetDb();
    QData recover(db, db->New(M_RECOVER));
    BuildRecoverSqliteList(recover);
    if (!recover.DoModalEdit(m_doc.GetQVFrame(), S_OLD_RECOVER_DIALOG,
                             TemplateTitle(S_OLD_RECOVER_DIALOG), nullptr, false))
    {
        FreeRecover(recover);
        return true;
    }
    std::vector<int> rows;
    QData(db, recover.GetObject(F_REC_TABLES)).TGetItems(rows);
    int opened = 0;
    for (int id : rows)
    {
        QData row(db, id);
        if (!row.GetInt(F_REC_TICKED))
            continue;
        const int tableId = row.GetInt(F_REC_TABLE);
        wxString name = RecoverShortMenuName(tableId);
        ++opened;
        QData items(db, NewBackupTable(db, QVDocument::CloudBaseType(tableId)));
        QData folders(db, NewBackupTable(db, RT_FOLDER));
        if (!LoadBackupTable(path, tableId, &items, &folders))
        {
            ShowHtml(wxString::Format(QGetRes()->GetString(S_TABLE_NOT_LOADED), VEscapeHtml(name)),
                     wxOK);
            FreeRecover(recover);
            items.Free();
            folders.Free();
            return false;
        }
        items.TSetDirty(false);
        folders.TSetDirty(false);
        int folderTable = folders.GetId();
        if (tableId != RT_RECIPE && tableId != T_CLOUD_RECIPES)
        {
            folders.Free();
            folderTable = 0;
        }
        LaunchBackupTab(items.GetId(), folderTable, name, path, tableId);
    }
    if (opened)
        ShowHtml(QGetRes()->GetString(S_BACKUP_TABS_OPENED), wxOK);
    FreeRecover(recover);
    return true;
}

// ---- Backup tabs --------------------------------------------------------------------------------

VView* QVRecovery::LaunchBackupTab(int items, int folders, wxString& name, wxString& path,
                                   int tableId)
{
    const wxString title = QTrans(wxT("Backup: ")) + name;
    VView* view =
        m_doc.LaunchView(VView::TYPE_LIST, m_doc.GetDb(), title, tableId, items, 0, false, folders);
    if (!view)
    {
        // The tables belong to the tab; with no tab they go at once.
        QData(m_doc.GetDb(), items).Free();
        if (folders)
            QData(m_doc.GetDb(), folders).Free();
        return nullptr;
    }
    view->SetBackupTab(true);
    view->SetPath(path);
    view->SetFolderTable(folders);
    view->SetTabTitle(title);
    view->SetCanCloseFunc(CanCloseBackup);
    view->SetSaveBeforeCloseFunc(SaveBackupBeforeClose);
    return view;
}

bool QVRecovery::CanCloseBackup(VView* view, int)
{
    return AskCloseUnwritten(view, S_CLOSE_BACKUP_TAB);
}

bool QVRecovery::CanClosePartOfFile(VView* view, int)
{
    return AskCloseUnwritten(view, S_CLOSE_PART_OF_FILE);
}

bool QVRecovery::AskCloseUnwritten(VView* view, int textId)
{
    QDb* db = view ? view->GetDb() : nullptr;
    if (!db)
        return true;
    const int folders = view->GetFolderTableId();
    const bool changed =
        QData(db, view->GetDataId()).TIsDirty() || (folders && QData(db, folders).TIsDirty());
    if (!changed)
        return true;
    int answer = wxOK;
    ShowHtml(wxString::Format(QGetRes()->GetString(textId), VEscapeHtml(view->GetTitle())),
             wxOK | wxCANCEL, &answer);
    return answer != wxCANCEL;
}

bool QVRecovery::SaveBackupBeforeClose(VView* view, int command)
{
    // The same tables as a file tab's, freed the same way; nothing is written.
    return QVDocument::SaveFileBeforeClose(view, command);
}
