// Other brewers' shared recipes: the cloud search with its settings panel and pages of 40 rows,
// the local copy of a hit, and sharing and rating a cloud recipe (CloudShare.cpp). A class of
// static functions; everything runs on the GUI thread.
#pragma once

#include <wx/string.h>

class QData;
class QDb;
class QDocument;
struct QVCommand;
class QVDocument;
class VCurlRequest;
class VSizer;
class wxWindow;

class CloudSearch
{
public:
    static constexpr int PAGE_ROWS = 40;  // rows of one page of the service's answer

    // Declares "SearchCloud", "CloudSearchSettings", "CloudShare" and "CloudRating" with their
    // forms in `db`; nothing the second time for a database. The choice lists are filled once.
    static void InitCloudSearchSchema(QDb& db);
    static VSizer* CloudSearchSizerFunc(wxWindow* parent, QData* record, int id);
    // A new term, type or order starts again at the first page; the button reads "More" while
    // the last reply was full.
    static void RefreshCloudSearch(wxWindow* panel, QData* record, int changedField);
    // The search button and Enter in the term box: the panel's settings are stored and the page
    // they hold is asked for. Always true.
    static bool CloudSearchStart(int command, wxWindow& panel, QData& record);
    // Stores a copy of the settings into the one item of the settings table, off the undo stack.
    static void SaveCloudSearchSettings(QDocument* document, QData& settings);
    // A copy of a search's settings into the one item of its stored top table `tableId`, by an
    // edit run at once and never put on the undo stack; nothing when the table is empty or the
    // settings are that item.
    static void StoreSettings(QData& settings, int tableId);
    // Queues the search request of the settings; the reply names the stored settings item, not
    // the panel's record, which may be gone when it comes. Always true.
    static bool DoCloudSearch(QData& settings);
    // The reply: every row up to the page asked for replaces the results; a full reply sets the
    // more flag and moves the page on, in the open search panel's settings. A reply that fails
    // changes nothing.
    static bool CloudSearchCallback(QDocument* document, VCurlRequest* request);
    // "  4.5 stars" for a rating above 0, else "Unrated".
    static void ConvertRating(const wxString& in, wxString& out);
    // Computed text 9788: a beer colour in the display unit, or the wine shade a code names.
    static void DisplayColorFunc(QData& row, wxString& text);
    static int CloudSearchIconFunc(QData& row);
    // The local copy of a hit in the hits table: downloaded the first time (removed again when
    // that fails), brought up to date after. Its record id, or 0.
    static int GetCloudSearchRecipe(QVDocument& document, QData& table, QData& hit);

    // ---- Sharing and rating (CloudShare.cpp) ------------------------------------------------
    static void DeclareShareTypes(QDb& db);
    // Commands 8773 and 9574 on the one selected row of a cloud list; always true.
    static bool DoCloudShare(QVDocument& document, const QVCommand& command);
    static bool DoCloudRate(QVDocument& document, const QVCommand& command);
    // Sends a rating at once: 0 when the service took it, 1 after telling the brewer why not (a
    // wait they cancelled is not told).
    static int DoRateRecipe(QVDocument& document, int cloudId, QData& rating);
    static VSizer* CloudShareSizerFunc(wxWindow* parent, QData* record, int id);
    static VSizer* CloudRateSizerFunc(wxWindow* parent, QData* record, int id);
    // The two copy buttons of the share dialog: the link or the ID text on the desktop
    // clipboard, kept after the program ends. Always true.
    static bool CopyCloudURL(int command, wxWindow& window, QData& record);
    static bool CopyCloudID(int command, wxWindow& window, QData& record);
};
