// Opening data files in tabs: a native ".qvmx" table file or a BeerXML file is read into
// temporary tables of the main database and shown as a list of its own; nothing is merged into
// the brewer's tables. Also the remembered folder of the file dialogs and the progress windows.
// A file that cannot be read in full opens nothing and leaves no record behind; a BeerXML file of
// several roots opens a tab per kind of item, holding every root of that kind, none of which is
// ever written back over the whole file.
#include "Files/QVFileTabs.h"

#include "Files/QVRecovery.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QStream.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "VGlobals.h"
#include "VMessageBox.h"
#include "VSeams.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/progdlg.h>

#include <map>
#include <vector>

namespace
{
constexpr int FILE_TABLE_ID = 100;  // the table id of the tables of file and backup tabs
constexpr int PROGRESS_RANGE = 1000;

// Item types of BeerXML root elements; compared exactly, as the format writes them.
struct BeerXmlRoot
{
    const wchar_t* tag;
    int type;
};
const BeerXmlRoot BEERXML_ROOTS[] = {{L"HOPS", RT_HOPS},
                                     {L"FERMENTABLES", RT_GRAIN},
                                     {L"YEASTS", RT_YEAST},
                                     {L"MISCS", RT_MISC},
                                     {L"WATERS", RT_WATER},
                                     {L"STYLES", RT_STYLE},
                                     {L"MASH_STEPS", RT_MASH_STEP},
                                     {L"MASHS", RT_MASH},
                                     {L"RECIPES", RT_RECIPE},
                                     {L"EQUIPMENTS", RT_EQUIPMENT}};

int NewFileTable(QDb* db, int itemType)
{
    return db->NewTable(FILE_TABLE_ID, itemType, wxT("Folder"), /*ownData=*/true, 32);
}

void ShowMissing(const wxString& path)
{
    VHtmlMessageBox(wxString::Format(QGetRes()->GetString(S_FILE_MISSING), VEscapeHtml(path)),
                    wxT("QuillVane"), wxOK, nullptr, VTextCellSize(60, 18));
}

// Tells that the `roots` lists of a file show in fewer tabs, one for each kind of item.
void ShowListsMerged(const wxString& fileName, int roots)
{
    VMessageBox(wxString::Format(QGetRes()->GetString(S_FILE_LISTS_MERGED), fileName, roots),
                wxT("Message"), wxOK);
}

// Only recipe files keep their folders; any other file's folder table is freed (0 returned).
int KeepFolderTable(QData& folders, int itemType)
{
    if (itemType == RT_RECIPE)
        return folders.GetId();
    folders.Free();
    return 0;
}

// Reads the next root element of an open BeerXML stream into `table`, whose item type then
// follows the root's name. False when the root is cut or broken, or when there is none: `root`
// stays empty only when the stream holds no further element.
bool ReadBeerXMLRoot(QStream& stream, QData& table, wxString& root)
{
    root.clear();
    if (!table.ReadTable(stream, root))
        return false;
    for (const BeerXmlRoot& known : BEERXML_ROOTS)
        if (root == known.tag)
            table.TSetType(known.type);
    return true;
}

// Appends every item of `from` to `into`, in order; `from` ends empty, its items not freed.
void MoveItemsInto(QData& from, QData& into)
{
    const int count = from.TGetSize();
    for (int i = 0; i < count; ++i)
        into.BaseTAdd(from.TGetItem(i));
    from.TEmpty(/*unlink=*/true);
}

// The roots after the first, `roots` counting every root read. A root of a kind already read
// adds its items to the table of that kind (`first`, or one of `tables`); a root of a new kind
// gets a new file table of `first`'s database appended to `tables` (the caller owns them, also on
// failure), and with `newKinds` false the reading stops there. So a file of thousands of roots
// makes no more tables than there are kinds, and each item is moved a fixed number of times.
// False when a root is cut or broken.
bool ReadFurtherBeerXMLRoots(QStream& stream, QData& first, bool newKinds, std::vector<int>& tables,
                             int& roots)
{
    QDb* db = first.GetDb();
    std::map<int, int> tableOfKind = {{first.TGetType(), first.GetId()}};
    for (;;)
    {
        QData next(db, NewFileTable(db, RT_RECIPE));
        wxString root;
        if (!ReadBeerXMLRoot(stream, next, root))
        {
            next.Free();
            return root.empty();
        }
        ++roots;
        const auto known = tableOfKind.find(next.TGetType());
        if (known != tableOfKind.end())
        {
            QData same(db, known->second);
            MoveItemsInto(next, same);
            next.Free();
            continue;
        }
        tableOfKind[next.TGetType()] = next.GetId();
        tables.push_back(next.GetId());
        if (!newKinds)
            return true;
    }
}

void FreeTables(QDb* db, const std::vector<int>& tables)
{
    for (int id : tables)
        QData(db, id).Free();
}

// The title of a tab of one root of a file: the file's name and the kind of item it lists.
wxString PartTitle(const wxString& fileName, int itemType)
{
    wxString kind;
    QGetRes()->GetShortMenuName(itemType, kind);
    return kind.empty() ? fileName : fileName + wxT(" (") + kind + wxT(")");
}
}  // namespace

// ---- Opening ----------------------------------------------------------------------------------

QVFileTabs::QVFileTabs(QVDocument& document) : m_doc(document) {}

bool QVFileTabs::DoOpen()
{
    VFileDialogAnswer answer;
    const bool chosen =
        AskFile(M_OPEN, QGetRes()->GetString(S_OPEN_WILDCARD), /*save=*/false, m_doc.GetQVFrame(),
                answer, wxString(), QGetOpt()->GetInt(O_OPEN_FILE_TYPE));
    // The file type is kept, like the folder, also after Cancel.
    QGetOpt()->SetInt(O_OPEN_FILE_TYPE, answer.filterIndex);
    if (chosen)
        m_doc.OpenFileInTab(answer.path, /*progress=*/true, /*backupTab=*/false);
    return true;
}

void QVFileTabs::DoOpenFileInTab(wxString& path, bool progress, bool backupTab)
{
    const wxFileName file(path);
    wxString extension = file.GetExt();
    wxString name = file.GetFullName();
    if (!wxFileExists(path))
    {
        ShowMissing(path);
        return;
    }
    // Only the lower-case form names a database; "SQLITE" is not one of ours.
    if (extension == wxT("sqlite"))
    {
        QVRecovery(m_doc).DoSqliteOpen(path, false);
        return;
    }
    extension.MakeLower();
    if (extension != wxT("xml") && extension != wxT("qvmx"))
    {
        VLibError(L"This is not a recognized QuillVane file format", nullptr);
        return;
    }
    QDb* db = m_doc.GetDb();
    QData folders(db, NewFileTable(db, RT_FOLDER));
    QData items(db, NewFileTable(db, RT_RECIPE));
    const bool xml = extension == wxT("xml");
    std::vector<int> moreRoots;  // a BeerXML file's kinds of item after the first, one table each
    int roots = 1;
    bool read;
    if (xml)
    {
        wxProgressDialog* dialog = progress ? NewProgress(L"Opening", S_OPENING_FILE) : nullptr;
        read = LoadBeerXMLTable(items, path, dialog, &moreRoots, &roots);
        CloseProgress(dialog);
        if (!read)
            ShowUnreadable();
    }
    else
        read = ReadQVMXTable(path, items, folders, progress);
    if (!read)
    {
        items.Free();
        folders.Free();
        return;
    }
    if (roots == 1)
    {
        LaunchFileTableTab(items, folders, path, name, xml, backupTab, /*wholeFile=*/true);
        return;
    }
    // Another program's data file: a tab for each kind of item, in the order the kinds first
    // come in the file.
    LaunchFileTableTab(items, folders, path, PartTitle(name, items.TGetType()), xml, backupTab,
                       /*wholeFile=*/false);
    for (int id : moreRoots)
    {
        QData more(db, id);
        QData moreFolders(db, NewFileTable(db, RT_FOLDER));
        LaunchFileTableTab(more, moreFolders, path, PartTitle(name, more.TGetType()), xml,
                           backupTab, /*wholeFile=*/false);
    }
    if (size_t(roots) > moreRoots.size() + 1)
        ShowListsMerged(name, roots);
}

VView* QVFileTabs::LaunchFileTableTab(QData& items, QData& folders, const wxString& path,
                                      wxString title, bool xml, bool backupTab, bool wholeFile)
{
    const int type = items.TGetType();
    // A BeerXML recipe list may hold other items beside its recipes (a ".qvmx" reader has already
    // dropped them).
    if (xml && type == RT_RECIPE)
        SetSubTableIds(items);
    items.TSetDirty(false);
    folders.TSetDirty(false);
    const int folderTable = KeepFolderTable(folders, type);
    wxString filePath = path;
    if (backupTab)
        return QVRecovery(m_doc).LaunchBackupTab(items.GetId(), folderTable, title, filePath, type);
    VView* view = m_doc.LaunchFileTab(items.GetId(), folderTable, type, path, title, xml);
    if (!view)
    {
        // The tables belong to the tab; with no tab they go at once.
        items.Free();
        if (folderTable)
            folders.Free();
        return nullptr;
    }
    // A tab of one root of several holds part of its file: writing it back would drop the rest.
    if (!wholeFile)
        view->SetCanCloseFunc(QVRecovery::CanClosePartOfFile);
    return view;
}

// ---- Readers ----------------------------------------------------------------------------------

bool QVFileTabs::ReadQVMXTable(wxString& path, QData& items, QData& folders, bool progress)
{
    QDb* db = m_doc.GetDb();
    QData loaded(db, NewFileTable(db, RT_RECIPE));
    wxProgressDialog* dialog = progress ? NewProgress(L"Opening", S_OPENING_FILE) : nullptr;
    const bool read = loaded.LoadTable(path, dialog, false, &m_fault);
    CloseProgress(dialog);
    if (!read)
    {
        ShowUnreadable();
        loaded.Free();
        return false;
    }
    const int type = loaded.TGetType();
    items.TSetType(type);
    if (type == RT_RECIPE)
    {
        SetSubTableIds(loaded);
        ConvertQVMXFolders(items, folders, loaded, 0);
    }
    else
    {
        for (int i = loaded.TGetSize() - 1; i >= 0; --i)
        {
            items.TAdd(loaded.TGetItem(i));
            loaded.TUnlinkItem(i);
        }
    }
    loaded.Free();
    items.TSetDirty(false);
    folders.TSetDirty(false);
    return true;
}

bool QVFileTabs::LoadQVMXFile(wxString& path, QData& items, QData& folders, bool progress)
{
    if (!wxFileExists(path))
    {
        ShowMissing(path);
        return false;
    }
    return ReadQVMXTable(path, items, folders, progress);
}

void QVFileTabs::ConvertQVMXFolders(QData& items, QData& folders, QData& loaded, int parentKey)
{
    QDb* db = loaded.GetDb();
    for (int i = loaded.TGetSize() - 1; i >= 0; --i)
    {
        QData item(db, loaded.TGetItem(i));
        loaded.TUnlinkItem(i);
        if (!item.IsTable())
        {
            DLog(wxT("ConvertQVMXFolders: Setting parent for recipe %d to %d"), item.GetId(),
                 parentKey);
            item.SetInt(F_PERMID, item.GetId());
            item.SetParentFolderId(parentKey);
            items.TAdd(item.GetId());
            continue;
        }
        QSchema* folderType = db->GetSchema(RT_FOLDER);
        QV_ASSERT(folderType, wxT("QVDocument"));
        if (!folderType)
        {
            item.Free();
            continue;
        }
        QData folder(*db, *folderType);
        folder.SetString(F_F_NAME, item.TGetName());
        folder.SetInt(F_PERMID, folder.GetId());
        folder.SetParentFolderId(parentKey);
        DLog(wxT("ConvertQVMXFolders: Setting parent for folderid %d to %d"), folder.GetFolderId(),
             parentKey);
        ConvertQVMXFolders(items, folders, item, folder.GetFolderId());
        folders.TAdd(folder.GetId());
        item.Free();
    }
}

void QVFileTabs::SetSubTableIds(QData& table)
{
    QDb* db = table.GetDb();
    const int type = table.TGetType();
    for (int i = table.TGetSize() - 1; i >= 0; --i)
    {
        QData item(db, table.TGetItem(i));
        if (item.IsTable())
        {
            item.TSetType(type);
            SetSubTableIds(item);
        }
        else if (type == RT_RECIPE && item.GetType() != RT_RECIPE)
            table.TDeleteItem(i);
    }
}

bool QVFileTabs::LoadBeerXMLTable(QData& table, wxString& path, wxWindow* progress,
                                  std::vector<int>* moreRoots, int* roots)
{
    QStream stream;
    if (!stream.OpenFile(path, QSTREAM_READ, QSTREAM_XML))
        return false;
    if (progress)
        stream.SetProgressGauge(progress, true);
    stream.SetNonNativeXML(true);
    wxString root;
    // A file the reader refuses opens nothing: a tab of part of a file would be written back
    // over the whole file when it closes.
    if (!ReadBeerXMLRoot(stream, table, root))
    {
        m_fault = stream.GetFault();
        return false;
    }
    // Another program's data file holds several roots one after another (equipment, grains,
    // hops, ..., recipes). Each is read whole into the table of its kind, or the file is refused:
    // a caller with one table cannot hold more than the first kind.
    std::vector<int> further;
    int read = 1;
    bool whole = ReadFurtherBeerXMLRoots(stream, table, moreRoots != nullptr, further, read);
    if (whole && !moreRoots && !further.empty())
    {
        DLog(wxT("LoadBeerXMLTable: %s holds several kinds of item; one table cannot hold them"),
             path);
        whole = false;
    }
    if (!whole)
    {
        m_fault = stream.GetFault();
        FreeTables(table.GetDb(), further);
        return false;
    }
    if (moreRoots)
        moreRoots->insert(moreRoots->end(), further.begin(), further.end());
    if (roots)
        *roots = read;
    return true;
}

void QVFileTabs::ShowUnreadable() const
{
    wxString text = QGetRes()->GetString(S_FILE_UNREADABLE);
    if (!m_fault.element.empty())
        text << wxT(" ")
             << wxString::Format(QGetRes()->GetString(S_FILE_UNREADABLE_AT), m_fault.element,
                                 m_fault.line);
    VMessageBox(text, wxT("Message"), wxOK);
}

// ---- Remembered folder and progress windows ---------------------------------------------------

wxString QVFileTabs::SetupGDirectory()
{
    const wxString folder = QGetOpt() ? QGetOpt()->GetString(O_FILE_DIALOG_FOLDER) : wxString();
    return !folder.empty() && wxDirExists(folder) ? folder : QOpts::GetUserDocumentDir();
}

void QVFileTabs::SaveGDirectory(const wxString& folder)
{
    if (!folder.empty() && wxDirExists(folder) && QGetOpt())
        QGetOpt()->SetString(O_FILE_DIALOG_FOLDER, folder);
}

bool QVFileTabs::AskFile(int command, const wxString& wildcard, bool save, wxWindow* parent,
                         VFileDialogAnswer& answer, const wxString& name, int filterIndex)
{
    VFileDialogRequest request;
    request.save = save;
    request.name = name;
    request.filterIndex = filterIndex;
    QGetRes()->GetMenuName(command, request.title);
    request.folder = SetupGDirectory();
    request.wildcard = wildcard;
    request.parent = parent;
    const bool chosen = VAskFile(request, answer);
    SaveGDirectory(answer.folder);
    return chosen && !answer.path.empty();
}

wxProgressDialog* QVFileTabs::NewProgress(const wchar_t* title, int messageId)
{
    return new wxProgressDialog(title, QGetRes()->GetString(messageId), PROGRESS_RANGE,
                                m_doc.GetQVFrame(), wxPD_SMOOTH | wxPD_AUTO_HIDE | wxPD_APP_MODAL);
}

void QVFileTabs::CloseProgress(wxProgressDialog* dialog)
{
    if (!dialog)
        return;
    // A writer that could not open its file has already asked for the dialog's deletion.
    if (wxPendingDelete.Member(dialog))
        wxPendingDelete.DeleteObject(dialog);
    else
        dialog->Update(PROGRESS_RANGE, wxEmptyString);
    // Deleted at once, not later through Destroy: with no event loop running the dialog makes and
    // activates one of its own, which must go while it is still the active one.
    delete dialog;
}
