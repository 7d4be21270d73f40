// The resource store: its four record types and tables, loading from SQLite with renumbering of
// zero and repeated ids, the text getters, translation overlays, the icon bundles, the older XML
// formats and the header writer.
#include "QResource.h"

#include "QData.h"
#include "QField.h"
#include "QIconFiles.h"
#include "QSchema.h"
#include "QStream.h"
#include "VGlobals.h"
#include "VMessageBox.h"

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>

#include <algorithm>
#include <memory>

// The store that answers the library's text and icon lookups, or null. It is a plain pointer
// without ownership: InstallLookups sets it and the destructor of that same store clears it.
QResource* QResource::s_installed = nullptr;
// SetForm calls this from within the constructor, so a maker set later has no part in the forms of
// a store that already exists.
QResource::FormMaker QResource::s_formMaker{L"QResource::formMaker"};

QResource* QGetRes()
{
    // Made on first use rather than at load, so that it never runs before the statics of the
    // record types it declares.
    static QResource G_Resources;
    return &G_Resources;
}

// Load and mapping order of the tables: the strings first, so that a repeat among them takes
// the first free ids.
static const int QResTableOrder[] = {QResource::RES_STRING, QResource::RES_FIELD,
                                     QResource::RES_MENU, QResource::RES_OPTION};
static const int QResIconSizes[] = {16, 24, 32, 48, 64};

// Fields of the edit forms of the four record types; each list ends with 0.
static const int QResStringFormFields[] = {F_RES_NAME, F_RES_VALUE, F_RES_DESCRIPTION, F_RES_RID,
                                           0};
static const int QResFieldFormFields[] = {
    F_RES_NAME,        F_RES_LABEL, F_RES_COLUMN_NAME, F_RES_UNITS,
    F_RES_DESCRIPTION, F_RES_TIP,   F_RES_RID,         0};
static const int QResMenuFormFields[] = {F_RES_NAME,      F_RES_SHORT_NAME, F_RES_MENU_NAME,
                                         F_RES_ICON_FILE, F_RES_HELP_NAME,  F_RES_DESCRIPTION,
                                         F_RES_TIP,       F_RES_RID,        0};
static const int QResOptionFormFields[] = {
    F_RES_NAME, F_RES_OPTNAME, F_RES_TYPE, F_RES_VALUE_TEXT, F_RES_DESCRIPTION, F_RES_RID, 0};

QResource::QResource()
{
    // Record keys start above the ids of the fixed resources, so that a record id is never
    // mistaken for one of them while debugging.
    m_lastRecordKey = FIRST_FREE_ID;
    m_recordKeyBase = FIRST_FREE_ID;

    DeclareType(RES_STRING, wxT("String"), wxT("Strings"));
    DeclareType(RES_FIELD, wxT("Field"), wxT("Fields"));
    DeclareType(RES_MENU, wxT("Menu"), wxT("Menus"));
    DeclareType(RES_OPTION, wxT("Option"), wxT("Options"));
}

QResource::~QResource()
{
    // LoadForeignResources and ImportResourceFile make a second store and destroy it when done.
    // Without this test its end would cut the library off from the main store.
    if (s_installed != this)
        return;
    s_installed = nullptr;
    QSetResTextLookup(nullptr);
    QSetResIconLookup(nullptr);
}

// Declares one record type with its form, its table and the table's alias. RES_TIP has to be added
// before SetForm is called, because SetForm asks the type whether it has that field.
void QResource::DeclareType(int typeId, const wchar_t* name, const wchar_t* alias)
{
    QSchema* type = new QSchema(*this, typeId, name);
    switch (typeId)
    {
    case RES_STRING:
        type->AddFixedText(RES_NAME, wxT("Name"), 64, wxT("S_"));
        type->AddVText(RES_VALUE, wxT("Value"), wxT(""));
        type->AddFixedText(RES_DESCRIPTION, wxT("Description"), 80, wxT(""));
        SetForm(*type, QResStringFormFields, RES_VALUE);
        break;
    case RES_FIELD:
        type->AddFixedText(RES_NAME, wxT("Name"), 64, wxT("F_"));
        type->AddFixedText(RES_DESCRIPTION, wxT("Description"), 80, wxT(""));
        type->AddFixedText(RES_LABEL, wxT("Label"), 48, wxT(""));
        type->AddFixedText(RES_COLUMN_NAME, wxT("Column_Name"), 48, wxT(""));
        // The alias lets the field be found under its spelling with a space too, while the field's
        // own name keeps the underscore.
        type->AddNameAlias(wxT("Column Name"), RES_COLUMN_NAME);
        type->AddFixedText(RES_UNITS, wxT("Units"), 32, wxT(""));
        type->AddVText(RES_TIP, wxT("Tip"), wxT(""));
        SetForm(*type, QResFieldFormFields, RES_DESCRIPTION);
        break;
    case RES_MENU:
        type->AddFixedText(RES_NAME, wxT("Name"), 64, wxT("M_"));
        type->AddFixedText(RES_SHORT_NAME, wxT("Short_Name"), 32, wxT(""));
        type->AddNameAlias(wxT("Short Name"), RES_SHORT_NAME);
        type->AddFixedText(RES_MENU_NAME, wxT("Menu_Name"), 64, wxT(""));
        type->AddNameAlias(wxT("Menu Name"), RES_MENU_NAME);
        type->AddFixedText(RES_ICON_FILE, wxT("Icon_File"), 64, wxT(""));
        type->AddNameAlias(wxT("Icon File"), RES_ICON_FILE);
        type->AddFixedText(RES_DESCRIPTION, wxT("Description"), 80, wxT(""));
        type->AddFixedText(RES_HELP_NAME, wxT("Help_Name"), 32, wxT(""));
        type->AddNameAlias(wxT("Help Name"), RES_HELP_NAME);
        type->AddVText(RES_TIP, wxT("Tip"), wxT(""));
        SetForm(*type, QResMenuFormFields, RES_DESCRIPTION);
        type->SetFieldCtrlSize(RES_HELP_NAME, wxSize(40 * G_CharSize.x, wxDefaultCoord));
        break;
    case RES_OPTION:
    {
        type->AddFixedText(RES_NAME, wxT("Res_Name"), 64, wxT("O_"));
        type->AddNameAlias(wxT("Res Name"), RES_NAME);
        type->AddFixedText(RES_OPTION_NAME, wxT("Option_Name"), 64, wxT(""));
        type->AddNameAlias(wxT("Option Name"), RES_OPTION_NAME);
        // Held as text whatever the option's type: QOpts copies it into the option's value and
        // parses it when a number or a date is read.
        type->AddFixedText(RES_DEFAULT, wxT("DefaultVal"), 32, wxT(""));
        type->AddNameAlias(wxT("Default"), RES_DEFAULT);
        wxArrayString kinds;
        // The position is the number stored in RES_TYPE: 0 String, 1 Integer, 2 Double, 3 Date.
        // QOpts::InitOldOptsSchema switches on these numbers, so the order must stay.
        for (const wchar_t* kind : {wxT("String"), wxT("Integer"), wxT("Double"), wxT("Date")})
            kinds.Add(kind);
        type->AddList(RES_TYPE, wxT("Type"), kinds, 0);
        type->AddFixedText(RES_DESCRIPTION, wxT("Description"), 64, wxT(""));
        SetForm(*type, QResOptionFormFields, RES_DESCRIPTION);
        break;
    }
    }
    // Every type gets this field, which the mapping of ids relies on. Its default of 0 lies
    // outside the valid range, so a row that brings no id is given one by MapResourceIds.
    type->AddInt(RES_RID, wxT("RID"), 0, QFMT_READONLY);
    AddTopTable(NewTable(typeId, typeId, name, /*ownData=*/true, 32), typeId);
    AddTableAlias(alias, typeId);
}

void QResource::SetForm(QSchema& type, const int* fieldIds, int wideField)
{
    // The cell size is read now, while the type is declared, so G_CharSize must have its value
    // before a store is made. With cells of 8 by 16 pixels the box is 320 by 80.
    s_formMaker(type, fieldIds);
    // Long texts get boxes of 40 x 5 character cells; the others keep their declared sizes.
    wxSize box(40 * G_CharSize.x, 5 * G_CharSize.y);
    type.SetFieldCtrlSize(wideField, box);
    if (type.HasField(RES_TIP))
        type.SetFieldCtrlSize(RES_TIP, box);
}

// The order matters: the icons and the arrow ids are both taken from the loaded menu rows, and the
// lookups are installed last so that the library asks a filled store. The result is true even
// after a failed or renumbered load, which has shown its own message by then.
bool QResource::InitResources(const wxString& folder)
{
    LoadSqlResources(folder + wxT("Resources.sqlite"));
    LoadIcons();
    InitStandardResources();
    InstallLookups();
    return true;
}

// False stands for two cases: the file could not be read, or it was loaded but some ids had to be
// changed. In the second case the store is filled and usable.
bool QResource::LoadSqlResources(const wxString& path)
{
    GetSql()->Close();
    // A file that is no database (a damaged language file) is said once, not at every statement.
    if (!GetSql()->Open(path) || !GetSql()->ReadsAsDatabase())
    {
        GetSql()->Close();
        VMessageBox(wxT("LoadSqlResources: Can't open resource database file"), wxT("Message"),
                    wxOK);
        return false;
    }
    // All four tables are created before the first is loaded, so no load depends on the file
    // having brought its table along. This order has no bearing on the ids, which are mapped
    // afterwards in the order of QResTableOrder.
    static const int createOrder[] = {RES_FIELD, RES_STRING, RES_MENU, RES_OPTION};
    for (int typeId : createOrder)
    {
        wxString name = GetSchema(typeId)->GetName();
        GetSql()->CreateTable(this, typeId, &name);
    }
    for (int typeId : createOrder)
        GetSql()->LoadTopTable(this, typeId, /*emptyFirst=*/true);
    m_ids.clear();  // the rows it pointed at are gone
    if (!MapAllResourceIds())
        return true;
    VMessageBox(QTrans(wxT("Forced to remap some resources while reading resource file")),
                wxT("Error"), wxOK);
    return false;
}

bool QResource::MapAllResourceIds()
{
    bool renumbered = false;
    // The call stands left of `||` so that it runs for each table. The other way round, the first
    // table with a changed id would end the mapping, and the ids of the later tables would be
    // missing from m_ids.
    for (int tableId : QResTableOrder)
        renumbered = MapResourceIds(tableId) || renumbered;
    return renumbered;
}

int QResource::AllocNewResId()
{
    // MAX_RES_ID itself is still given out. After that the counter stays one above it and each
    // call returns 0, which is no valid id.
    if (m_nextFreeId > MAX_RES_ID)
        return 0;
    return m_nextFreeId++;
}

int QResource::NewUnmappedId()
{
    // The counter moves past a table's ids only when the whole table is mapped, so it may still
    // point at ids in use. With the counter at 500 and ids 500 and 501 mapped, the result is 502.
    int id = AllocNewResId();
    while (id != 0 && m_ids.count(id))
        id = AllocNewResId();
    return id;
}

bool QResource::MapResourceIds(int tableId)
{
    QData table(this, GetTopTable(tableId));
    if (!table.IsValid())
        return false;  // nothing there, so nothing renumbered
    // Highest id of this table, used to raise the counter at the end. With the counter at 300, a
    // table whose highest id is 40 leaves it at 300, and one reaching 900 sets it to 901.
    int highest = 0;
    bool renumbered = false;
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        QData row(this, table.TGetItem(i));
        if (!row.IsValid() || !row.HasField(RES_RID))
            continue;
        int id = row.GetInt(RES_RID);
        // One map serves all four tables, so ids must be unique across them and the first row seen
        // keeps its number. If a string and a field both carry 120, the string keeps it, because
        // strings are mapped first, and the field gets a fresh id.
        if (id < 1 || id > MAX_RES_ID || m_ids.count(id))
        {
            DLog(m_ids.count(id) ? wxT("Duplicate id: %d: %s") : wxT("Id out of range: %d: %s"), id,
                 row.GetName());
            id = NewUnmappedId();
            // This changes the loaded record without going through EditNow, the call that
            // MapForeignResources uses when a change is to be stored.
            row.SetInt(RES_RID, id);
            renumbered = true;
        }
        // Two kinds of number meet here: the key is the resource id the program uses, the value is
        // the id of the record in this store.
        m_ids[id] = row.GetId();
        highest = std::max(highest, id);
    }
    // Fresh ids stay above every id seen; a table of low ids leaves the counter where it was.
    m_nextFreeId = std::max(m_nextFreeId, highest + 1);
    return renumbered;
}

// Gives the record id for a resource id, 0 when it is not mapped. Callers wrap the result in a
// QData and test IsValid, which covers the 0.
int QResource::FindResource(int id) const
{
    QMapInt::const_iterator it = m_ids.find(id);
    return it == m_ids.end() ? 0 : it->second;
}

void QResource::LoadForeignResources(const wxString& folder, const wchar_t* file, bool store)
{
    // A given `file` is used as the whole path and `folder` is then ignored. A missing file is no
    // error: the texts stay as they are.
    wxString path = file ? wxString(file) : folder + wxT("Language.sqlite");
    if (!wxFileName::FileExists(path))
        return;
    std::unique_ptr<QResource> other(new QResource);
    // A language file with renumbered ids is refused too. Rows are matched by id alone, so a
    // changed id could put a translation on the wrong text.
    if (!other->LoadSqlResources(path))
        return;
    // Option definitions are the program's own and never translated.
    for (int tableId : {RES_STRING, RES_FIELD, RES_MENU})
        MapForeignResources(other.get(), tableId, store);
}

void QResource::MapForeignResources(QResource* other, int tableId, bool store)
{
    QData table(other, other->GetTopTable(tableId));
    if (!table.IsValid())
        return;
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        QData source(other, table.TGetItem(i));
        if (!source.IsValid() || !source.HasField(RES_RID))
            continue;
        int id = source.GetInt(RES_RID);
        QData own(this, FindResource(id));
        // An id unknown here, or naming a row of another table, is not a translation of ours.
        if (!own.IsValid() || own.GetType() != tableId || own.GetInt(RES_RID) != id)
            continue;
        // The symbolic name is never translated: stored fields and columns are named by it.
        source.SetString(RES_NAME, own.GetString(RES_NAME));
        // Without `store` the row is overwritten in memory and the translation lasts until the
        // next load. The ids are equal and the name was put back above, so the copy changes
        // neither and m_ids still holds.
        if (!store)
        {
            own.Copy(source);
            continue;
        }
        // The source record belongs to the other store, so it is cloned into this one first:
        // EditNow expects the id of a record held here.
        EditNow(GetTopTable(tableId), own.GetId(), source.Clone(this));
    }
}

void QResource::InitStandardResources()
{
    // The search gives 0 when no menu row has the short name, and that is kept as -1. Both
    // searches need the menu table loaded.
    m_upArrowId = FindMenuIdNamed(wxT("Up"));
    m_downArrowId = FindMenuIdNamed(wxT("Down"));
    if (!m_upArrowId)
        m_upArrowId = -1;
    if (!m_downArrowId)
        m_downArrowId = -1;
}

bool QResource::GetItemString(int id, int fieldId, wxString& out)
{
    // Cleared first, so every failure leaves an empty text. An id can be known and still fail: a
    // string has no RES_TIP, so asking for its tip returns false.
    out.clear();
    QData row(this, FindResource(id));
    if (!row.IsValid() || !row.HasField(fieldId))
        return false;
    return row.GetField(fieldId, out, 0);
}

wxString QResource::GetString(int id)
{
    wxString text;
    // The result is dropped, so a caller who must tell an unknown id from an empty text should use
    // the form with two arguments.
    GetString(id, text);
    return text;
}

// Searches the rows one by one and returns the resource id, not the record id, of the first match
// in table order.
int QResource::FindMenuIdNamed(const wchar_t* shortName)
{
    QData table(this, GetTopTable(RES_MENU));
    for (int i = 0; table.IsValid() && i < table.TGetSize(); ++i)
    {
        QData row(this, table.TGetItem(i));
        if (row.IsValid() && row.GetString(RES_SHORT_NAME) == shortName)
            return row.GetInt(RES_RID);
    }
    return 0;
}

// ---- Lookups of the library ------------------------------------------------------------------

// The text lookup of VGlobals, answered by the installed store.
static bool QResLookUpText(int id, QResTextKind kind, wxString& out)
{
    QResource* store = QResource::GetInstalled();
    if (!store)
        return false;
    switch (kind)
    {
    case QRES_NAME:
        return store->GetResName(id, out);
    case QRES_SHORT_MENU_NAME:
        return store->GetShortMenuName(id, out);
    case QRES_MENU_NAME:
        return store->GetMenuName(id, out);
    case QRES_STRING:
        return store->GetString(id, out);
    case QRES_LABEL:
        return store->GetLabel(id, out);
    case QRES_TIP:
        return store->GetTip(id, out);
    case QRES_UNITS:
        return store->GetUnits(id, out);
    }
    // Reached only with a kind that has no case above. A new QResTextKind needs its own case here.
    QV_ASSERT(false, wxT("QResource"));
    return false;
}

static int QResLookUpIconIndex(int id)
{
    QResource* store = QResource::GetInstalled();
    // Without a store the answer is the same -1 that GetIconIndex gives for an id without an icon,
    // so the caller has one case to handle.
    return store ? store->GetIconIndex(id) : -1;
}

// A later call from another store takes the lookups over. The destructor of the earlier store then
// finds it is no longer the installed one and leaves them alone.
void QResource::InstallLookups()
{
    s_installed = this;
    QSetResTextLookup(&QResLookUpText);
    QSetResIconLookup(&QResLookUpIconIndex);
}

// ---- Icons -----------------------------------------------------------------------------------

void QResource::GetIconPath(wxString& out, const wxString& name, int size)
{
    out = QIconFiles::GetFolderPath() + QIconFiles::GetFileName(name, size);
}

bool QResource::LoadIcon(const wxString& name, int size, wxBitmap& out)
{
    wxString path;
    GetIconPath(path, name, size);
    if (!wxFileName::IsFileReadable(path))
        return false;
    wxImage image;
    wxLogNull quiet;  // a broken file is skipped like a missing one, without the toolkit's box
    if (!image.LoadFile(path, wxBITMAP_TYPE_PNG) || !image.IsOk())
        return false;
    // A depth of 32 bits leaves room for the alpha channel, and a scale of 1.0 makes one image
    // pixel one logical pixel.
    out = wxBitmap(image, 32, 1.0);
    return out.IsOk();
}

void QResource::AddIcon(int id, const wxString& name)
{
    QIconFiles* files = QIconFiles::Find(name);
    if (!files)
        return;
    // Bundles are only appended. Adding an icon again for the same id leaves the old bundle in its
    // place and points the id at the new one, so an index given out earlier still names the same
    // picture.
    m_bundles.push_back(wxBitmapBundle::FromImpl(files));
    m_iconIndex[id] = int(m_bundles.size()) - 1;
    // A plain pointer beside the bundle, which holds the reference that keeps the files alive. It
    // is valid only as long as m_bundles keeps that bundle.
    m_iconFiles[id] = files;
    // Window icons built from the former files are dropped, and GetIconsOf builds them anew when
    // next asked.
    m_icons.erase(id);
}

void QResource::LoadIcons()
{
    // The toolkit keeps one global list of image handlers. The test avoids adding a second PNG
    // handler when the icons are loaded again, or when the program has added one already.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const QIconFolder folder;  // one read of the folder for the sizes of every row's icon
    QData table(this, GetTopTable(RES_MENU));
    for (int i = 0; table.IsValid() && i < table.TGetSize(); ++i)
    {
        QData row(this, table.TGetItem(i));
        wxString name = row.IsValid() ? row.GetString(RES_ICON_FILE) : wxString();
        if (!name.empty())
            AddIcon(row.GetInt(RES_RID), name);
    }
}

int QResource::GetIconIndex(int id) const
{
    QMapInt::const_iterator it = m_iconIndex.find(id);
    // The marker for no icon is -1 because 0 is the index of the first bundle.
    return it == m_iconIndex.end() ? -1 : it->second;
}

const wxBitmapBundle* QResource::GetIconBundle(int id)
{
    int index = GetIconIndex(id);
    if (index < 0)
    {
        DLog(wxT("GetIconBundle: Icon bundle not found for menu id=%d"), id);
        return nullptr;
    }
    // The pointer leads into m_bundles and stays the store's own: the caller must not delete it or
    // keep it past ClearIcons.
    return &m_bundles[index];
}

wxIconBundle* QResource::GetFrameIconBundle(int id)
{
    const wxIconBundle* icons = GetIconsOf(id);
    // The copy is made with `new` and belongs to the caller, while the one from GetIconsOf stays
    // in the cache. Null when the id has no icon.
    return icons ? new wxIconBundle(*icons) : nullptr;
}

// Builds the window icons of an id on first use and keeps them in m_icons. The pointer survives
// later insertions, since an unordered_map does not move its elements, but not ClearIcons or a new
// AddIcon for the same id.
const wxIconBundle* QResource::GetIconsOf(int id)
{
    std::unordered_map<int, wxIconBundle>::iterator it = m_icons.find(id);
    if (it != m_icons.end())
        return &it->second;
    std::unordered_map<int, QIconFiles*>::const_iterator files = m_iconFiles.find(id);
    if (files == m_iconFiles.end())
        return nullptr;
    // Asked of the icon's files rather than of its bundle: the toolkit's bundle marks each
    // picture with its scale against the smallest size, which a window icon must not have.
    wxIconBundle icons;
    for (int size : QResIconSizes)
    {
        wxIcon icon;
        icon.CopyFromBitmap(files->second->GetBitmap(wxSize(size, size)));
        // A size that gives no picture is left out and the others are still used.
        if (icon.IsOk())
            icons.AddIcon(icon);
    }
    return &m_icons.emplace(id, icons).first->second;
}

void QResource::ClearIcons()
{
    // The plain pointers in m_iconFiles go before the bundles that keep their files alive.
    // VLibCleanup calls this because the global store is a static that lives until the program
    // exits, and its pictures should be freed while the toolkit still runs.
    m_icons.clear();
    m_iconFiles.clear();
    m_iconIndex.clear();
    m_bundles.clear();
}

// ---- Older formats and the header of ids ------------------------------------------------------

bool QResource::ReadResources(const wxString& folder)
{
    wxString path = folder + wxT("Res.xml");
    if (!ReadDb(path.wc_str()))
    {
        VMessageBox(QTrans(wxT("Can't Open Appplication Resource File")), path, wxOK);
        return false;
    }
    // The map still holds record ids of the former contents, and every id read now would count as
    // a repeat of itself. As in LoadSqlResources, a false result may also mean that the file was
    // read but ids were changed.
    m_ids.clear();
    if (!MapAllResourceIds())
        return true;
    VMessageBox(QTrans(wxT("Forced to remap some resources while reading resource file")),
                wxT("Error"), wxOK);
    return false;
}

bool QResource::ImportResourceFile(const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return false;
    std::unique_ptr<QResource> other(new QResource);
    // The other store's ids are not mapped here, and need not be: MapForeignResources reads the id
    // from each source row and looks it up in this store. Should the file repeat an id, each such
    // row is applied and the last one stays.
    if (!other->ReadDb(path.wc_str()))
    {
        VMessageBox(wxT("ImportResourceFile: Can't open resource file to import:"), path, wxOK);
        return false;
    }
    static const wchar_t* const logLines[] = {wxT("Mapping R_STRINGS"), wxT("Mapping R_FIELDS"),
                                              wxT("Mapping R_MENUS")};
    // Runs parallel to logLines, and the loop counts three entries of both. Options are left out,
    // as in LoadForeignResources.
    static const int tables[] = {RES_STRING, RES_FIELD, RES_MENU};
    for (int i = 0; i < 3; ++i)
    {
        DLogLine(logLines[i]);
        MapForeignResources(other.get(), tables[i], /*store=*/true);
    }
    return true;
}

void QResource::WriteResHeader(const wxString& path)
{
    QStream stream;
    if (!stream.OpenFile(path, QSTREAM_WRITE, QSTREAM_TEXT))
        return;
    stream.Write(wxString(wxT("#pragma once\n")));
    static const wchar_t* const titles[] = {wxT("\n// Menus\n"), wxT("\n// Fields\n"),
                                            wxT("\n// Strings\n"), wxT("\n// Options\n")};
    // Runs parallel to titles: a table added or moved here needs the same change there, and the
    // loop its new count.
    static const int tables[] = {RES_MENU, RES_FIELD, RES_STRING, RES_OPTION};
    for (int i = 0; i < 4; ++i)
    {
        stream.Write(wxString(titles[i]));
        WriteHeaderTable(stream, GetTopTable(tables[i]), RES_NAME);
    }
    stream.Close();
}

void QResource::WriteHeaderTable(QStream& stream, int tableRecordId, int nameField)
{
    QV_ASSERT(tableRecordId && nameField && IsValid(), wxT("QResource"));
    QData table(this, tableRecordId);
    if (!tableRecordId || !nameField || !IsValid() || !table.IsValid())
        return;
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        QData row(this, table.TGetItem(i));
        if (!row.IsValid())
            continue;
        // A menu row named M_UP with id 120 and the description "Move up" becomes "#define M_UP
        // 120", two spaces, a tab and "// Move up". The id is the one in memory, so a number
        // changed by the mapping is the one written.
        wxString line = wxT("#define ") + row.GetString(nameField) + wxT(" ") +
                        QIntToString(row.GetInt(RES_RID));
        if (row.HasField(RES_DESCRIPTION))
            line += wxT("  \t// ") + row.GetString(RES_DESCRIPTION);
        stream.Write(line + wxT("\n"));
    }
}
