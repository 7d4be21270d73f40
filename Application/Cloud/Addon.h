// Add-on packs: ready-made groups of ingredient and profile records that the cloud service offers
// for ten table types. The brewer ticks the groups to have in a check list; a local table gets
// the records of newly ticked groups and loses those of unticked ones at once, a cloud table has
// its set of groups stored on the service and is then synchronised.
// Everything here runs on the GUI thread; the requests block it for their length.
#pragma once

#include <wx/dynarray.h>
#include <wx/string.h>

class QData;
class QDb;
class QVDocument;
class VSizer;
class wxWindow;

class Addon
{
public:
    // Declares "Addons" (one group of the catalogue) and "AddonDlg" (the record behind both
    // dialogs) with their two forms in `db`; the second time for one database nothing happens.
    static void InitAddonSchema(QDb& db);

    // The whole dialogue for table `type` (-1: the brewer first chooses the table and whether its
    // cloud copy is meant). Nothing happens without a login. Every record it makes is freed.
    static void DoAddons(QVDocument& document, int type, bool cloud);
    // The catalogue of a table type: on success `table` is a new table of "Addons" records owned
    // by the caller and `groups` the group list the service keeps for the brewer. On failure the
    // brewer is told (unless they cancelled the wait) and nothing is made.
    static bool GetAddonList(QVDocument& document, int type, int& table, wxString& groups);
    // Ticks the groups of a group list ("12,31,40"; other tokens skipped) in a catalogue. `reset`
    // clears every tick first; a cloud table whose list is empty ticks the "userdefault" groups.
    static void SetAddonList(QData& list, const wxString& groups, bool cloud, bool reset);
    // Ticks (or clears) the first group `group` as ticked and installed; false when none has it.
    static bool CheckAddon(QData& list, int group, bool state);
    // The groups whose tick differs from their installed state, in list order; returns their count.
    static int GetAddonChanges(QData& list, wxArrayInt& added, wxArrayInt& removed);
    // The group list of the ticked groups, in list order.
    static void BuildGroupList(QData& list, wxString& groups);
    // Reads (`set` false) or writes the group list installed in a local table type; any other type
    // has none: reading leaves `groups`, writing does nothing.
    static void GetSetAddonOpt(wxString& groups, int type, bool set);
    // Stores the brewer's group list of a table type on the service; false, after telling the
    // brewer (unless they cancelled the wait), when it was not stored.
    static bool UpdateCloudAddonGroups(QVDocument& document, int type, const wxString& groups);
    // Computed text 10677: "Noble Hops (14 items) DE"; the language "EN" is not shown.
    static void LongName(QData& addon, wxString& text);
    static VSizer* AddonSelectSizer(wxWindow* parent, QData* record, int id);
    static VSizer* AddonListSizer(wxWindow* parent, QData* record, int id);

    // ---- Download and merge (AddonMerge.cpp) ---------------------------------------------------
    // Downloads group `group` of local table type `type`: on success `table` is a new table of
    // records of that type, owned by the caller. On failure the brewer is told, unless they
    // cancelled the wait.
    static bool DownloadAddon(QVDocument& document, int type, int& table, int group);
    // Inserts the records of the `added` groups into the local top table `table` of type `type`,
    // then deletes the local records matching those of the `removed` groups (each once), under a
    // progress dialog and off the undo stack. False when a download failed; the groups done
    // before it stay done.
    static bool DoAddonChanges(QVDocument& document, QData& table, int type,
                               const wxArrayInt& added, const wxArrayInt& removed);
    // The first record of `table` of the same type as `record` that matches it by the keys its
    // table module declared (QVTableFrame::SetMatchKeys); 0 when none does.
    static int FindItemMatching(QData& table, QData& record);

    // The resource text `textId` in an HTML box titled "QuillVane", without parent.
    static void AddonMessage(int textId);
    // The table types that take add-on packs, in the order of the type choice; 0-terminated.
    static const int* PluginTypes();
};
