// The resource store: every string, field label, menu name, icon name and option definition of
// the program by resource id, loaded from "Resources.sqlite" with an optional translation laid
// over it, and the icons of the menu ids as bitmap bundles of several sizes.
#pragma once

#include "QDb.h"
#include "QVHook.h"
#include "QVResIds.h"

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/iconbndl.h>
#include <wx/string.h>
#include <wx/vector.h>

#include <unordered_map>
#include <vector>

class QIconFiles;
class QResource;
class QSchema;
class QStream;

// The resource store, made empty on first use and kept until the program ends.
QResource* QGetRes();

class QResource : public QDb
{
public:
    // Record types (also their table ids) and fields of the four tables.
    enum Ids
    {
        RES_STRING = RT_RES_STRING,
        RES_FIELD = RT_RES_FIELD,
        RES_MENU = RT_RES_MENU,
        RES_OPTION = RT_RES_OPTION,

        RES_NAME = F_RES_NAME,  // symbolic name ("Res_Name" of options)
        RES_VALUE = F_RES_VALUE,
        RES_DESCRIPTION = F_RES_DESCRIPTION,
        RES_ICON_FILE = F_RES_ICON_FILE,
        RES_LABEL = F_RES_LABEL,
        RES_UNITS = F_RES_UNITS,
        RES_COLUMN_NAME = F_RES_COLUMN_NAME,
        RES_TIP = F_RES_TIP,
        RES_HELP_NAME = F_RES_HELP_NAME,
        RES_SHORT_NAME = F_RES_SHORT_NAME,
        RES_MENU_NAME = F_RES_MENU_NAME,
        RES_OPTION_NAME = F_RES_OPTNAME,
        RES_DEFAULT = F_RES_VALUE_TEXT,
        RES_TYPE = F_RES_TYPE,  // 0 String, 1 Integer, 2 Double, 3 Date
        RES_RID = F_RES_RID,    // the resource id
    };
    static constexpr int FIRST_FREE_ID = 6500;  // zero and repeated ids are renumbered from here
    // Ids above this (or below 1) are renumbered too: no resource comes near it, and the counter
    // of fresh ids, which goes on above the highest id, must not overflow.
    static constexpr int MAX_RES_ID = 1000000000;

    QResource();
    ~QResource() override;  // uninstalls its lookups when they are installed

    // Loading. InitResources loads "Resources.sqlite" of the folder (ending in a separator), the
    // icons and the arrow ids, installs the store's lookups and returns true even when the file
    // could not be read: the program then runs with empty texts.
    bool InitResources(const wxString& folder);
    // Opens and loads the four tables; false when the file cannot be opened or is no database
    // (one box, the file left as it is) or ids had to be renumbered ("Forced to remap ..." shown
    // once). The loaded rows stay in use either way.
    bool LoadSqlResources(const wxString& path);
    bool MapResourceIds(int tableId);  // true when any id of the table was renumbered
    int AllocNewResId();               // the next fresh id; 0 once MAX_RES_ID is reached
    int FindResource(int id) const;    // record id of the row, 0 when none
    // Lays "Language.sqlite" of the folder (or `file` when not null) over the strings, fields and
    // menus; option rows are never translated. `store` also writes the changes to this store's
    // file. Nothing happens when the file does not exist.
    void LoadForeignResources(const wxString& folder, const wchar_t* file, bool store);
    void MapForeignResources(QResource* other, int tableId, bool store);
    void InitStandardResources();  // the "Up" and "Down" arrow ids

    // Makes this store the one that answers QGetResName, the other text lookups and the icon
    // index lookup of the floors below. A store that is destroyed while installed uninstalls
    // them. The controls of the user-interface floor ask the installed store (GetInstalled)
    // for their icons and column names.
    void InstallLookups();
    static QResource* GetInstalled() { return s_installed; }

    // Edit forms of the four record types, for maintaining resources. Forms are windows of the
    // user-interface floor: it sets the maker that gives a record type its form of the listed
    // fields (ending with 0, kept as long as the program runs). A store made while no maker is
    // set has no forms.
    typedef QVHook<void(QSchema& type, const int* fieldIds)> FormMaker;
    static FormMaker& FormMakerHook() { return s_formMaker; }

    // Texts by resource id: true and the text when the id's row has that field; false and an
    // empty text otherwise.
    bool GetItemString(int id, int fieldId, wxString& out);
    bool GetString(int id, wxString& out) { return GetItemString(id, RES_VALUE, out); }
    bool GetLabel(int id, wxString& out) { return GetItemString(id, RES_LABEL, out); }
    bool GetColName(int id, wxString& out) { return GetItemString(id, RES_COLUMN_NAME, out); }
    bool GetUnits(int id, wxString& out) { return GetItemString(id, RES_UNITS, out); }
    bool GetTip(int id, wxString& out) { return GetItemString(id, RES_TIP, out); }
    bool GetShortMenuName(int id, wxString& out) { return GetItemString(id, RES_SHORT_NAME, out); }
    bool GetMenuName(int id, wxString& out) { return GetItemString(id, RES_MENU_NAME, out); }
    bool GetMenuIconName(int id, wxString& out) { return GetItemString(id, RES_ICON_FILE, out); }
    bool GetResName(int id, wxString& out) { return GetItemString(id, RES_NAME, out); }
    wxString GetString(int id);                     // empty when not found
    int FindMenuIdNamed(const wchar_t* shortName);  // exact match; 0 when none
    int GetTableRecordId(int tableId) const { return GetTopTable(tableId); }

    // Icons: "icons/" of the resource folder holds NAME16.png, NAME24.png, NAME32.png,
    // NAME48.png and, for 64 pixels, NAME32@2x.png. A negative size gives no size part.
    static void GetIconPath(wxString& out, const wxString& name, int size);
    static bool LoadIcon(const wxString& name, int size, wxBitmap& out);
    // The bundle of the sizes whose files exist (nothing when none does); no file is decoded
    // until a control draws it.
    void AddIcon(int id, const wxString& name);
    void LoadIcons();                // one bundle per menu row with an icon file
    int GetIconIndex(int id) const;  // -1 when the id has no bundle
    int GetTextIconIndex(int id) const { return GetIconIndex(id); }
    bool HasIcon(int id) const { return GetIconIndex(id) >= 0; }
    const wxVector<wxBitmapBundle>& GetIconBundles() const { return m_bundles; }
    const wxBitmapBundle* GetIconBundle(int id);  // null (logged) when none; owned by the store
    wxIconBundle* GetFrameIconBundle(int id);     // a new object the caller owns; null when none
    const wxIconBundle* GetIconsOf(int id);       // as above, kept by the store
    void ClearIcons();  // lets go of the bitmaps before the toolkit shuts down
    int GetUpArrowId() const { return m_upArrowId; }
    int GetDownArrowId() const { return m_downArrowId; }

    // Older formats and the header of ids, for resource maintenance; no start-up path calls them.
    bool ReadResources(const wxString& folder);  // "Res.xml" of the folder
    bool ImportResourceFile(const wxString& path);
    void WriteResHeader(const wxString& path);
    void WriteHeaderTable(QStream& stream, int tableRecordId, int nameField);

private:
    void DeclareType(int typeId, const wchar_t* name, const wchar_t* alias);
    // Gives the type its edit form with those fields and the wide boxes of its long texts.
    static void SetForm(QSchema& type, const int* fieldIds, int wideField);
    bool MapAllResourceIds();  // the four tables in load order; true when any renumbered
    int NewUnmappedId();

    static QResource* s_installed;
    static FormMaker s_formMaker;

    QMapInt m_ids;                                     // resource id -> record id of its row
    wxVector<wxBitmapBundle> m_bundles;                // icon bundles in load order
    QMapInt m_iconIndex;                               // resource id -> index in m_bundles
    std::unordered_map<int, QIconFiles*> m_iconFiles;  // owned by their bundles
    std::unordered_map<int, wxIconBundle> m_icons;     // GetIconsOf's bundles by resource id
    int m_upArrowId = 0;
    int m_downArrowId = 0;
    int m_nextFreeId = FIRST_FREE_ID;
};
