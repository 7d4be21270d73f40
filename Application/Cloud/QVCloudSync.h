// Bringing the cloud tables in line with the service: a small table is reloaded whole, any other
// is compared item by item with the service's list of ids and times, and only what differs is
// downloaded, in blocks of at most ten steps; local items the service no longer has go. Also the
// check of one item before it is edited, and the refusal to delete preloaded items.
#pragma once

#include <wx/dynarray.h>

class QData;
class QDb;
class QDocument;
class QVDocument;
class VCurlRequest;
class VPanel;
class VView;
class wxDateTime;
class wxEvent;

class QVCloudSync
{
public:
    // Synchronises the table a cloud list view shows (the cloud recipes first their folders).
    // Offline it pings first, and logs in when not logged in; a wait for either that the brewer
    // cancels ends it with nothing said or asked.
    static void DoCloudSync(QVDocument& document, wxEvent& event, VView* view, int modifiers);
    // Synchronises the top table `tableId` of `db`, when there is one.
    static void SyncType(QVDocument& document, QDb* db, int tableId);
    // Chooses the kind: a table other than recipes, shopping list and inventory with ten items or
    // fewer is reloaded whole; any other is merged. Both are queued.
    static void StartCloudSync(QVDocument& document, QData& table, int itemType, int tableId,
                               int serverType);
    // A chooser showing a cloud table: always merged; the chooser redraws when done.
    static void CloudSyncDialog(QVDocument& document, VPanel* panel, QData& table);
    static bool CloudSyncCallback(QDocument* document, VCurlRequest* request);
    static bool FullCloudViewCallback(QDocument* document, VCurlRequest* request);
    static void RefreshFullCloudView(QVDocument& document, QData& table, int itemType, int tableId,
                                     int serverType);
    // Merges a list of the service's entries (record type 8753) into a cloud table.
    static void SmartSync(QDocument& document, QData& serverList, QData& table, VPanel* dialog);
    // The first entry with that cloud id (and uid, when it is 0 or above and the entries keep
    // one); its record id, 0 when none.
    static int FindCloudMatch(QData& serverList, int cloudId, int uid);
    // Before an item of a cloud table is edited or opened: true when it may be (offline, the
    // same time on the service, or downloaded again); false when the login failed, the service
    // answered without a time or the brewer cancelled a wait for it. The handles are attached
    // anew after the login and the wait: an item gone meanwhile is no failure to tell, and comes
    // back as an invalid handle (true), for the caller, which asks for its item again, to end.
    static bool CheckSync(QVDocument& document, QData& table, QData& item, int isPrivate);
    // The service's modification time of an item, asked at once; false when there is none (a
    // failed request, or a reply without a time; an unparsable reply is also reported). The
    // item is not read after the wait: its caller attaches it anew before reading it.
    static bool GetCloudMod(QVDocument& document, QData& table, QData& item, wxDateTime& date);
    // Downloads one item into its record at once; the result of the download step.
    static bool UpdateCloudItemNow(QVDocument& document, QData& table, QData& item, int isPrivate);
    // False, after telling which, when any of the records is preloaded by the service.
    static bool CloudDeleteCheck(QVDocument& document, wxArrayInt& ids);

    static constexpr int BLOCK_SIZE = 10;        // download steps per block
    static constexpr int WHOLE_RELOAD_MAX = 10;  // tables this small are reloaded whole
};
