// The cloud client's test world: the shell's world with record types of the tests' own under the
// program's ids (hops with an item uid, grain without one, mash profiles with their steps,
// recipes with their cloud summary fields, folders), the cloud module registered, a stateful fake
// service on the loopback interface as the cloud address, short time-outs, and helpers that let
// queued replies complete through the document's poll.
#pragma once

#include "QVFakeService.h"
#include "ShellTestWorld.h"

#include <functional>
#include <memory>

// Fields of the test types, under ids the tests choose.
enum CloudTestField
{
    HOP_FORM = 6861,   // int
    HOP_NOTES = 6862,  // text
    STEP_NAME = 7433,  // mash step name
    STEP_TEMP = 7435,  // double
    MASH_NAME = 7436,
    R_PRIVATE = 8713,    // int, name alias "private"
    R_IS_FOLDER = 8714,  // bool, "isfolder"
    R_RATING = 8916,     // double, "rating"
    R_COMMENTS = 8784,   // int, "commentcount"
};

struct CloudTestTypes
{
    static void Hops(QDb& db);
    static void Grain(QDb& db);
    static void MashStep(QDb& db);
    static void Mash(QDb& db);
    static void Recipes(QDb& db);
    // The world's stand-ins: these, and the shell tests' misc.
    static void All(QDb& db);
};

class CloudWorld
{
public:
    CloudWorld();
    ~CloudWorld();

    ShellWorld shell;
    QVFakeCloud cloud;
    std::unique_ptr<QVFakeService> service;

    QVDocument& Doc() { return shell.Document(); }
    QDb* Db() { return shell.Document().GetDb(); }
    QData Table(int tableId);  // a top table of the main database
    // Logs the client in as "brewer"/"hops" without a dialog (the fake knows the user).
    void LogIn();
    // The cloud password stored in the options, deciphered.
    wxString StoredPassword();
    // Completes up to three finished requests, as the document's poll does each tick.
    void CompleteFinished();
    // Runs the document's completion of finished requests until `done` holds; false on time-out.
    bool Poll(const std::function<bool()>& done, int milliseconds = QV_TEST_PATIENCE_MS);
    // Polls until every queued request has come back and been completed.
    bool PollIdle(int milliseconds = 8000);
    // Runs `call`, which waits in the window's thread for a request to `path`: once that request
    // has arrived, its answer (and every other) is held until `act` has run in the wait's event
    // loop, from a timer as anything there runs. False when no such request came during `call`.
    bool ActDuringWaitFor(const std::string& path, const std::function<void()>& act,
                          const std::function<void()>& call);
    // A record of a cloud table stored (not undoable) with its cloud id, uid and time.
    int AddCloudItem(int tableId, int nameField, const wxString& name, int cloudId, int uid,
                     const wxString& mtime);
    // A stored item of a cloud table, by its cloud id; 0 when none.
    int FindByCloudId(int tableId, int cloudId);
    // How often a text stands in the debug log, and how many requests went to a path.
    int LogCount(const wxString& text);
    size_t RequestsTo(const std::string& path);
    // Rows of a top table's SQL table, and one column of one row as text ("" when none).
    int SqlRows(int tableId);
    wxString SqlText(int tableId, int permId, const char* column);
};

// One recipe of that name as the native XML text the service carries under "qvmx", escaped to
// stand in a JSON string; empty when it cannot be written.
wxString RecipeQvmxJson(QDb* db, const wxString& name);
