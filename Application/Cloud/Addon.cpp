// The add-on dialogue: the record types of the catalogue and its dialogs, the catalogue request,
// the ticks of the check list and the group lists kept in the options or on the service.
#include "Cloud/Addon.h"

#include "Cloud/QVCloudJson.h"
#include "Cloud/QVCloudLogin.h"
#include "Cloud/QVCloudService.h"
#include "Cloud/QVCloudTypes.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "VCurl.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VMessageBox.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <rapidjson/document.h>
#include <wx/stattext.h>

#include <climits>

namespace
{
// Carries the add-on dialogue from the login to the stored change. DoAddons makes one dialog
// record that serves both forms: the first form picks a table type, FillList then moves the
// downloaded catalogue into the record's list, and EditTicks marks the installed groups before
// showing it. Each catalogue row holds a ticked and an installed flag; both start out equal, so
// after OK the rows where they differ are the change. ApplyChanges sends the new group list to the
// service for a cloud table, or merges the difference into a local one.
const int PLUGIN_TYPES[] = {RT_HOPS, RT_GRAIN,       RT_YEAST, RT_MISC,  RT_WATER, RT_EQUIPMENT,
                            RT_MASH, RT_CARBONATION, RT_AGE,   RT_STYLE, 0};

// The option holding the group list installed in each local table type.
const int GROUP_OPTIONS[][2] = {{RT_HOPS, O_ADDONS_HOPS},
                                {RT_GRAIN, O_ADDONS_GRAIN},
                                {RT_YEAST, O_ADDONS_YEAST},
                                {RT_WATER, O_ADDONS_WATER},
                                {RT_MISC, O_ADDONS_MISC},
                                {RT_STYLE, O_ADDONS_STYLE},
                                {RT_EQUIPMENT, O_ADDONS_EQUIPMENT},
                                {RT_CARBONATION, O_ADDONS_CARBONATION},
                                {RT_AGE, O_ADDONS_AGE},
                                {RT_MASH, O_ADDONS_MASH}};

const int g_addonFieldIds[] = {F_ADDON_TYPE, F_ADDON_CLOUD, F_ADDON_LIST, 0};

// The form of the first dialog. The schema is given its address, so it is a static that outlives
// the call; being local to the function, it is built on first use.
VDialogTemplate& SelectTemplate()
{
    static VDialogTemplate form(M_ADDONS);
    return form;
}

// The form of the check list, kept the same way. The id given here is the one EditTicks passes to
// DoModalEdit, just as ChooseType passes M_ADDONS for the other form.
VDialogTemplate& ListTemplate()
{
    static VDialogTemplate form(RT_ADDON_DLG);
    return form;
}

// The short menu names of the plugin types: the choices of the type list, filled once.
wxArrayString& PluginList()
{
    // Entry i names PLUGIN_TYPES[i]: ChooseType turns the chosen index back into a type by
    // position, so no type may be skipped or sorted here.
    static wxArrayString list;
    if (list.empty())
        for (const int* type = PLUGIN_TYPES; *type; ++type)
        {
            wxString name;
            QGetRes()->GetShortMenuName(*type, name);
            list.Add(name);
        }
    return list;
}

// A size given in character cells: with characters of 8 by 16 pixels, Cells(60, 15) is 480 by 240
// pixels.
wxSize Cells(int width, int height)
{
    return wxSize(width * G_CharSize.GetWidth(), height * G_CharSize.GetHeight());
}

void DeclareAddons(QDb& db)
{
    // The lower-case names are the keys of the service's catalogue objects.
    QSchema* addon = new QSchema(db, M_ADDONS, L"Addons");
    addon->AddVText(F_ADDON_NAME, L"name", L"");
    addon->AddInt(F_ADDON_ITEM_COUNT, L"itemcount", 0, 0);
    addon->AddInt(F_ADDON_TYPE, L"type", 0, 0);
    addon->AddInt(F_ADDON_FEATURED, L"featured", 0, 0);
    addon->AddVText(F_ADDON_LANGUAGE, L"language", L"");
    addon->AddVText(F_ADDON_FILENAME, L"filename", L"");
    addon->AddInt(F_ADDON_USER_DEFAULT, L"userdefault", 0, 0);
    addon->AddTextFunc(F_ADDON_LONG_NAME, L"longname", &Addon::LongName, 0);
    // These three have no service key because the program fills them: FillList copies the cloud id
    // into the group, and SetAddonList sets the two flags.
    addon->AddInt(F_ADDON_GROUP, 0);
    addon->AddInt(F_ADDON_TICKED, 0);
    addon->AddInt(F_ADDON_INSTALLED, 0);
}

void DeclareAddonDlg(QDb& db)
{
    QSchema* dlg = new QSchema(db, RT_ADDON_DLG, L"AddonDlg");
    dlg->AddInt(F_ADDON_TYPE, RT_EQUIPMENT);
    dlg->AddBool(F_ADDON_CLOUD, 0);
    dlg->AddTable(F_ADDON_LIST, L"addonlist", M_ADDONS);
    dlg->SetFieldCtrlSize(F_ADDON_LIST, Cells(60, 15));
    dlg->SetFieldFmt(F_ADDON_LIST, QFMT_CHECK_LIST);
    // The choices are read from the resources here, so those must be loaded before the schema is
    // declared.
    dlg->AddList(F_ADDON_FILTER, L"F_PLUGIN_FILTER", PluginList(), 0);
    SelectTemplate().SetFieldIds(g_addonFieldIds);
    SelectTemplate().SetSizerFunc(&Addon::AddonSelectSizer);
    dlg->AddDialogTemplate(&SelectTemplate());
    ListTemplate().SetFieldIds(g_addonFieldIds);
    ListTemplate().SetSizerFunc(&Addon::AddonListSizer);
    dlg->AddDialogTemplate(&ListTemplate());
}

// A field's controls in the box; a proportion above 0 lets them take the room left.
void AddField(VSizer* box, VSizer* field, int proportion)
{
    if (field)
        box->Add(field, proportion, proportion > 0, 4);
}

// 1. The first dialog: the table type and whether its cloud copy is meant. False on Cancel.
bool ChooseType(QVDocument& document, QData& dlg, int& type, bool& cloud)
{
    // The choice starts at the first plugin type, whatever type the record was given.
    dlg.SetInt(F_ADDON_FILTER, 0);
    wxString title;
    QGetRes()->GetMenuName(RT_ADDON_DLG, title);
    if (!dlg.DoModalEdit(document.GetQVFrame(), M_ADDONS, title, nullptr, /*closeOnly=*/false))
        return false;
    const int index = dlg.GetInt(F_ADDON_FILTER);
    const int count = int(PluginList().size());
    // An index outside the list falls back to entry 0, so `type` is a plugin type in either case;
    // index 2, for example, gives RT_YEAST.
    type = Addon::PluginTypes()[index >= 0 && index < count ? index : 0];
    dlg.SetInt(F_ADDON_TYPE, type);
    cloud = dlg.GetInt(F_ADDON_CLOUD) != 0;
    // Only the caller's `type` becomes the cloud type; the record's F_ADDON_TYPE, set above, keeps
    // the base type.
    if (cloud)
        type = QVDocument::BaseToCloudType(type);
    return true;
}

// 2. The catalogue in the dialog's list, default groups first, then by name. False when it could
// not be fetched.
bool FillList(QVDocument& document, QData& list, int type, wxString& groups)
{
    int catalogueId = 0;
    if (!Addon::GetAddonList(document, type, catalogueId, groups))
        return false;
    // GetAddonList hands this table over to its caller, hence the Free below. When it fails it has
    // made no table, so the early return leaves nothing behind.
    QData catalogue(document.GetDb(), catalogueId);
    DLog(wxT("DoAddons: Downloaded %d addons of type=%d"), catalogue.TGetSize(), type);
    for (int i = 0; i < catalogue.TGetSize(); ++i)
    {
        QData addon(document.GetDb(), catalogue.TGetItem(i));
        // The group number is the row's cloud id. It has to be copied before the ticks are set,
        // since CheckAddon and the lists of changes go by F_ADDON_GROUP.
        addon.SetInt(F_ADDON_GROUP, addon.GetInt(F_CLOUDID));
    }
    list.TMoveTable(catalogue);
    catalogue.Free();
    wxArrayInt order;
    // The minus sign sorts this field downwards, so rows with "userdefault" 1 come before those
    // with 0; the name then orders each part.
    order.Add(-F_ADDON_USER_DEFAULT);
    order.Add(F_ADDON_NAME);
    list.TSort(order);
    return true;
}

// 3. The brewer's change carried out: stored on the service and synchronised for a cloud table,
// merged into a local table (whose option follows only a whole success).
void ApplyChanges(QVDocument& document, QData& list, int type, bool cloud, const wxArrayInt& added,
                  const wxArrayInt& removed)
{
    wxString groups;
    if (cloud)
    {
        // A cloud table needs the whole new list, not the difference, so `added` and `removed` are
        // not used on this path.
        Addon::BuildGroupList(list, groups);
        Addon::UpdateCloudAddonGroups(document, type, groups);
        document.SyncType(document.GetDb(), type);
        return;
    }
    QData table(document.GetDb(), document.GetDb()->GetTopTable(type));
    if (!table.IsValid())
    {
        DLog(wxT("DoAddons: no local table of type=%d"), type);
        return;
    }
    // The option is written only after this succeeds. If the download of a second group fails, the
    // first group's records stay in the table while the option keeps its old list.
    if (!Addon::DoAddonChanges(document, table, type, added, removed))
        return;
    Addon::BuildGroupList(list, groups);
    Addon::GetSetAddonOpt(groups, type, /*set=*/true);
    document.UpdateAllViews(type, -1, nullptr);
}
// 4. The check list: the installed groups ticked, the brewer's change carried out on OK.
void EditTicks(QVDocument& document, QData& dlg, int type, bool cloud, wxString& groups)
{
    QDb* db = document.GetDb();
    // For a local table the option replaces the list that came with the catalogue; for a cloud
    // table the service's own list is the installed state.
    if (!cloud)
        Addon::GetSetAddonOpt(groups, type, /*set=*/false);
    QData list(db, dlg.GetObject(F_ADDON_LIST));
    Addon::SetAddonList(list, groups, cloud, /*reset=*/true);
    wxString title;
    QGetRes()->GetMenuName(RT_ADDON_DLG, title);
    // On Cancel nothing needs undoing: the ticks exist only in the dialog record, which DoAddons
    // frees.
    if (!dlg.DoModalEdit(document.GetQVFrame(), RT_ADDON_DLG, title, nullptr, /*closeOnly=*/false))
        return;
    // The list is asked for again by its field, so the changes are read from the table the record
    // holds after the dialog.
    QData edited(db, dlg.GetObject(F_ADDON_LIST));
    wxArrayInt added, removed;
    if (Addon::GetAddonChanges(edited, added, removed) > 0)
        ApplyChanges(document, edited, type, cloud, added, removed);
}
}  // namespace

void Addon::AddonMessage(int textId)
{
    VHtmlMessageBox(QGetRes()->GetString(textId), wxT("QuillVane"), wxOK, nullptr,
                    VTextCellSize(60, 18));
}

const int* Addon::PluginTypes()
{
    return PLUGIN_TYPES;
}

void Addon::InitAddonSchema(QDb& db)
{
    // Either type being present counts as both being declared, since they are declared together
    // below.
    if (db.HasSchema(M_ADDONS) || db.HasSchema(RT_ADDON_DLG))
        return;
    DeclareAddons(db);
    DeclareAddonDlg(db);
}

void Addon::DoAddons(QVDocument& document, int type, bool cloud)
{
    // A brewer who is not logged in is offered the login first; if that fails or is given up, no
    // record has been made yet.
    if (!document.GetCurl()->IsLoggedIn() && !document.StartLogin())
        return;
    QDb* db = document.GetDb();
    QData dlg(db, db->New(RT_ADDON_DLG));
    if (!dlg.IsValid())
        return;
    dlg.SetInt(F_ADDON_TYPE, type);
    dlg.SetInt(F_ADDON_CLOUD, cloud ? 1 : 0);
    wxString groups;
    // A given type skips the first dialog and is used as it stands. Only ChooseType converts to a
    // cloud type, so a caller that names a cloud table must pass its cloud type.
    if (type != -1 || ChooseType(document, dlg, type, cloud))
    {
        QData list(db, dlg.GetObject(F_ADDON_LIST));
        if (FillList(document, list, type, groups))
            EditTicks(document, dlg, type, cloud, groups);
    }
    // Reached after a cancelled choice, a failed download and a finished edit alike, so the dialog
    // record is freed on each of these ways.
    dlg.Free();
}

bool Addon::GetAddonList(QVDocument& document, int type, int& table, wxString& groups)
{
    wxString reply;
    if (QVCloudService::AddonCatalogue(QIntToString(OnlineType(type)))
            .SendNow(*document.GetCurl(), reply, /*checkSuccess=*/true) != 0)
    {
        DLog(wxT("GetAddonList: Unable to retreive addons: %s"), reply);
        if (!CancelledByBrewer(document, wxT("GetAddonList")))
            AddonMessage(S_ADDON_LIST_FAILED);
        return false;
    }
    // The reply is the brewer's group list, a line feed, then the JSON catalogue. For
    // "12,31\n[...]" the line feed is at 5: the first 5 characters are the list and the JSON
    // starts at 6. An empty list puts the line feed at 0, which is still valid.
    const int lineFeed = reply.Find('\n');
    if (lineFeed == wxNOT_FOUND)
    {
        DLog(wxT("GetAddonList: Parsing error in groups"));
        AddonMessage(S_ADDON_LIST_FAILED);
        return false;
    }
    const wxString data = reply.Mid(size_t(lineFeed) + 1);
    rapidjson::Document json;
    if (!QVCloudJson::Parse(data, json) || !json.IsArray())
    {
        DLog(wxT("GetAddonList: JSON Parsing error data=%s"), data);
        AddonMessage(S_ADDON_LIST_FAILED);
        return false;
    }
    // The outputs are set only once everything has been parsed, so a failed call leaves the
    // caller's values alone.
    groups = reply.Left(size_t(lineFeed));
    table = QVCloudJson::JSONParseArray(json, document.GetDb(), M_ADDONS);
    return true;
}

void Addon::SetAddonList(QData& list, const wxString& groups, bool cloud, bool reset)
{
    const int size = list.TGetSize();
    for (int i = 0; reset && i < size; ++i)
    {
        QData addon(list.GetDb(), list.TGetItem(i));
        addon.SetInt(F_ADDON_TICKED, 0);
        addon.SetInt(F_ADDON_INSTALLED, 0);
    }
    // Only a cloud table falls back to the defaults; a local table with an empty list ends up with
    // nothing ticked.
    if (cloud && groups.empty())
    {
        // A cloud user who never chose has the service's default groups.
        for (int i = 0; i < size; ++i)
        {
            QData addon(list.GetDb(), list.TGetItem(i));
            if (addon.GetInt(F_ADDON_USER_DEFAULT) != 0)
            {
                addon.SetInt(F_ADDON_TICKED, 1);
                addon.SetInt(F_ADDON_INSTALLED, 1);
            }
        }
        return;
    }
    wxArrayString tokens;
    ExplodeString(groups, ',', tokens);
    for (const wxString& token : tokens)
    {
        long group = 0;
        // "12,x,0,40" marks groups 12 and 40: "x" is no number and 0 is no valid group. The upper
        // bound keeps the cast to int from changing the value.
        if (token.ToLong(&group) && group > 0 && group <= INT_MAX)
            CheckAddon(list, int(group), /*state=*/true);
    }
}

// Both flags are set together, so a group marked here does not count as a change until the brewer
// alters its tick.
bool Addon::CheckAddon(QData& list, int group, bool state)
{
    for (int i = 0; i < list.TGetSize(); ++i)
    {
        QData addon(list.GetDb(), list.TGetItem(i));
        if (addon.GetInt(F_ADDON_GROUP) == group)
        {
            addon.SetInt(F_ADDON_TICKED, state ? 1 : 0);
            addon.SetInt(F_ADDON_INSTALLED, state ? 1 : 0);
            return true;
        }
    }
    DLog(wxT("Addon:CheckAddon: Could not find item %d"), group);
    return false;
}

// With group 12 installed but unticked, 31 ticked but not installed and 40 both, `removed` gets
// 12, `added` gets 31 and the result is 2. The arrays are appended to, not cleared, so they should
// arrive empty.
int Addon::GetAddonChanges(QData& list, wxArrayInt& added, wxArrayInt& removed)
{
    int count = 0;
    for (int i = 0; i < list.TGetSize(); ++i)
    {
        QData addon(list.GetDb(), list.TGetItem(i));
        const int ticked = addon.GetInt(F_ADDON_TICKED);
        const int installed = addon.GetInt(F_ADDON_INSTALLED);
        if (ticked == installed)
            continue;
        ++count;
        if (installed == 1 && ticked == 0)
            removed.Add(addon.GetInt(F_ADDON_GROUP));
        else if (installed == 0 && ticked == 1)
            added.Add(addon.GetInt(F_ADDON_GROUP));
    }
    return count;
}

// Built from the rows alone, so a number in the old list that has no row in the catalogue is
// missing from the new one. Groups 12 and 40 ticked give "12,40"; no ticks give an empty text.
void Addon::BuildGroupList(QData& list, wxString& groups)
{
    groups.clear();
    for (int i = 0; i < list.TGetSize(); ++i)
    {
        QData addon(list.GetDb(), list.TGetItem(i));
        if (addon.GetInt(F_ADDON_TICKED) == 0)
            continue;
        if (!groups.empty())
            groups += wxT(",");
        groups += QIntToString(addon.GetInt(F_ADDON_GROUP));
    }
}

// `groups` is the input when `set` is true and the output otherwise; the local type selects the
// option through GROUP_OPTIONS.
void Addon::GetSetAddonOpt(wxString& groups, int type, bool set)
{
    for (const auto& row : GROUP_OPTIONS)
        if (row[0] == type)
        {
            if (set)
                QGetOpt()->SetString(row[1], groups);
            else
                QGetOpt()->GetString(row[1], groups);
            return;
        }
}

bool Addon::UpdateCloudAddonGroups(QVDocument& document, int type, const wxString& groups)
{
    wxString reply;
    // The list is sent as one quoted string, "12,40" with its quotes included. BuildGroupList
    // writes only numbers and commas, so nothing inside needs escaping.
    if (QVCloudService::PutAddonGroups(OnlineType(type), wxT("\"") + groups + wxT("\""))
            .SendNow(*document.GetCurl(), reply, /*checkSuccess=*/true) == 0)
        return true;
    DLog(wxT("UpdateCloudAddonGroups: Unable to update addon list for type: %d"), type);
    if (!CancelledByBrewer(document, wxT("UpdateCloudAddonGroups")))
        AddonMessage(S_ADDON_STORE_FAILED);
    return false;
}

void Addon::LongName(QData& addon, wxString& text)
{
    // A local copy: clearing it for "EN" changes the shown text, not the record.
    wxString language = addon.GetString(F_ADDON_LANGUAGE);
    if (language == wxT("EN"))
        language.clear();
    text = addon.GetString(F_ADDON_NAME) +
           wxString::Format(wxT(" (%d items) %s"), addon.GetInt(F_ADDON_ITEM_COUNT), language);
}

// Lays out the first form from top to bottom: a prompt, the type list, a note and the cloud
// choice. Without a parent or a record there is nothing to build.
VSizer* Addon::AddonSelectSizer(wxWindow* parent, QData* record, int id)
{
    if (!parent || !record)
        return nullptr;
    VSizerFactory factory(parent, *record);
    VSizer* box = VSizer::NewBoxSizer(0);
    box->Add(new wxStaticText(parent, wxID_ANY, QGetRes()->GetString(S_ADDON_CHOOSE_TYPE)), 0,
             false, 4);
    AddField(box, factory.GetField(F_ADDON_FILTER, 0), 0);
    box->Add(new wxStaticText(parent, wxID_ANY, QGetRes()->GetString(S_ADDON_CLOUD_NOTE)), 0, false,
             4);
    AddField(box, factory.GetField(F_ADDON_CLOUD, 0), 0);
    return box;
}

// The check list is the only control; its proportion of 1 lets it take the room of the dialog.
VSizer* Addon::AddonListSizer(wxWindow* parent, QData* record, int id)
{
    if (!parent || !record)
        return nullptr;
    VSizerFactory factory(parent, *record);
    VSizer* box = VSizer::NewBoxSizer(0);
    AddField(box, factory.GetField(F_ADDON_LIST, 0), 1);
    return box;
}
