// Carrying out a change of add-on groups on a local table: each newly ticked group is downloaded
// and its records inserted as plain local records; each unticked group is downloaded again and the
// local records matching its records are deleted. Both run at once, off the undo stack.
#include "Cloud/Addon.h"

#include "Cloud/QVCloudJson.h"
#include "Cloud/QVCloudLogin.h"
#include "Cloud/QVCloudService.h"
#include "Cloud/QVCloudTypes.h"
#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "Tables/QVTableFrame.h"
#include "VCurl.h"
#include "VGlobals.h"

#include <rapidjson/document.h>
#include <wx/progdlg.h>

#include <memory>
#include <unordered_set>
#include <vector>

namespace
{
// A progress dialog that only shows activity; it goes on every way out.
class Activity
{
public:
    explicit Activity(QVDocument& document)
        : m_dialog(new wxProgressDialog(wxT("QuillVane"), QGetRes()->GetString(S_ADDON_WORKING),
                                        1000, document.GetQVFrame(),
                                        wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_SMOOTH))
    {
        Pulse();
    }
    // Deleted at once, not later through Destroy: with no event loop running the dialog makes and
    // activates one of its own, which must go while it is still the active one.
    ~Activity() { delete m_dialog; }
    void Pulse() { m_dialog->Pulse(wxEmptyString); }

private:
    wxProgressDialog* m_dialog;  // owned
};

// Runs a bulk step at once and lets it go: add-on changes are not undoable.
void RunAtOnce(QUndoOp* step)
{
    if (step && !step->Do())
        DLog(wxT("DoAddonChanges: the step failed and was rolled back"));
    delete step;
}

// 1. The records of one group become plain local records of the table.
bool AddGroup(QVDocument& document, QData& table, int type, int group, Activity& activity)
{
    DLog(wxT("DoAddonChanges: Downloading addon for add: group=%d"), group);
    int groupTableId = 0;
    if (!Addon::DownloadAddon(document, type, groupTableId, group))
        return false;
    QDb* db = document.GetDb();
    QData groupTable(db, groupTableId);
    wxArrayInt ids;
    for (int i = 0; i < groupTable.TGetSize(); ++i)
    {
        QData record(db, groupTable.TGetItem(i));
        record.SetInt(F_CLOUD_STATE, 0);
        record.SetInt(F_CLOUDID, 0);
        ids.Add(record.GetId());
    }
    groupTable.TSetOwnData(false);
    if (!ids.empty())
    {
        DLog(wxT("DoAddonChanges: Bulk add of items count=%d"), int(ids.size()));
        QUndoOp* step = QUndoOp::NewBulkInsert(db, table.GetId(), ids);
        activity.Pulse();
        RunAtOnce(step);
    }
    activity.Pulse();
    groupTable.Free();
    return true;
}

// 2. The local records matching the records of one group go, each once however many of the
// group's records match it.
bool RemoveGroup(QVDocument& document, QData& table, int type, int group, Activity& activity)
{
    activity.Pulse();
    int groupTableId = 0;
    if (!Addon::DownloadAddon(document, type, groupTableId, group))
        return false;
    QDb* db = document.GetDb();
    QData groupTable(db, groupTableId);
    activity.Pulse();
    DLog(wxT("DoAddonChanges: Bulk delete of items download count=%d"), groupTable.TGetSize());
    wxArrayInt ids;
    std::unordered_set<int> collected;
    for (int i = 0; i < groupTable.TGetSize(); ++i)
    {
        if (i % 21 == 0)
            activity.Pulse();
        QData record(db, groupTable.TGetItem(i));
        const int match = Addon::FindItemMatching(table, record);
        if (match <= 0)
        {
            DLog(wxT("DoAddonChanges: Unmatched item - not deleting %s"), record.GetName());
            continue;
        }
        DLog(wxT("DoAddonChanges: deleting item %s"), record.GetName());
        if (collected.insert(match).second)
            ids.Add(match);
    }
    if (!ids.empty())
    {
        DLog(wxT("DoAddonChanges: Bulk delete of items count=%d"), int(ids.size()));
        RunAtOnce(QUndoOp::NewBulkDelete(table.GetDb(), table.GetId(), ids, 0, nullptr));
    }
    activity.Pulse();
    groupTable.Free();
    return true;
}
}  // namespace

bool Addon::DownloadAddon(QVDocument& document, int type, int& table, int group)
{
    wxString reply;
    if (QVCloudService::AddonGroup(OnlineType(type), QIntToString(group))
            .SendNow(*document.GetCurl(), reply, /*checkSuccess=*/true) != 0)
    {
        DLog(wxT("DownloadAddon: Unable to retreive addon: %s"), reply);
        if (!CancelledByBrewer(document, wxT("DownloadAddon")))
            AddonMessage(S_ADDON_LIST_FAILED);
        return false;
    }
    rapidjson::Document json;
    if (!QVCloudJson::Parse(reply, json) || !json.IsArray())
    {
        DLog(wxT("DownloadAddon: JSON Parsing error data=%s"), reply);
        AddonMessage(S_ADDON_READ_FAILED);
        return false;
    }
    table = QVCloudJson::JSONParseArray(json, document.GetDb(), type);
    return true;
}

bool Addon::DoAddonChanges(QVDocument& document, QData& table, int type, const wxArrayInt& added,
                           const wxArrayInt& removed)
{
    Activity activity(document);
    // Every addition comes before any removal.
    for (int group : added)
        if (!AddGroup(document, table, type, group, activity))
            return false;
    for (int group : removed)
        if (!RemoveGroup(document, table, type, group, activity))
            return false;
    return true;
}

int Addon::FindItemMatching(QData& table, QData& record)
{
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        QData item(table.GetDb(), table.TGetItem(i));
        if (item.GetType() == record.GetType() && QVTableFrame::MatchesByKeys(item, record))
            return item.GetId();
    }
    return 0;
}
