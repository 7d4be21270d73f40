// The cloud client's test world.
#include "CloudTestWorld.h"

#include "Cloud/QVCloudModule.h"
#include "ControlTestSupport.h"
#include "QData.h"
#include "QOpts.h"
#include "QSchema.h"
#include "QSqlDb.h"
#include "QStream.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "VCurl.h"
#include "VLocale.h"

#include <wx/app.h>

#include <sqlite3.h>

// Drives a shell document whose HTTP client is pointed at a fake service, over small record types
// made for the tests. Requests the client has finished are handed to their callbacks by
// CompleteFinished, which Poll repeats while it pumps events until a condition holds. AddCloudItem
// fills the table in memory and, for a stored table, the SQL file too; the Sql helpers read that
// file back through a connection of their own. The type hooks set in the constructor can still be
// replaced by a fixture before it calls Frame.
void CloudTestTypes::Hops(QDb& db)
{
    if (QSchema* hops = NewTestType(db, RT_HOPS, L"Hops"))
    {
        hops->AddVText(HOP_NAME, L"Name", L"");
        hops->AddDouble(HOP_ALPHA, L"Alpha", 5.0, 0);
        hops->AddInt(HOP_FORM, L"Form", 0, 0);
        hops->AddVText(HOP_NOTES, L"Notes", L"");
        // AddCloudItem keeps the item's uid here. Grain has no such field, which is why that
        // method asks HasField first.
        hops->AddInt(F_CLOUD_STATE, L"_CLOUD_STATE_", 0, 0);
    }
}

void CloudTestTypes::Grain(QDb& db)
{
    if (QSchema* grain = NewTestType(db, RT_GRAIN, L"Grain"))
        grain->AddVText(GRAIN_NAME, L"Name", L"");
}

void CloudTestTypes::MashStep(QDb& db)
{
    if (QSchema* step = NewTestType(db, RT_MASH_STEP, L"MashStep"))
    {
        step->AddVText(STEP_NAME, L"Name", L"");
        step->AddDouble(STEP_TEMP, L"Temp", 150.0, 0);
    }
}

void CloudTestTypes::Mash(QDb& db)
{
    if (QSchema* mash = NewTestType(db, RT_MASH, L"Mash"))
    {
        mash->AddVText(MASH_NAME, L"Name", L"");
        mash->AddTable(F_MH_STEPS, L"steps", RT_MASH_STEP);
        mash->AddInt(F_CLOUD_STATE, L"_CLOUD_STATE_", 0, 0);
    }
}

void CloudTestTypes::Recipes(QDb& db)
{
    if (QSchema* recipe = NewTestType(db, RT_RECIPE, L"Recipe"))
    {
        recipe->AddVText(F_RECIPE_NAME, L"name", L"");
        recipe->AddInt(F_FOLDER_ID, L"FolderId", 0, 0);
        recipe->AddInt(R_PRIVATE, L"Private", 0, 0);
        recipe->AddBool(R_IS_FOLDER, 0);
        recipe->AddDouble(R_RATING, L"Rating", 0.0, 0);
        recipe->AddInt(R_COMMENTS, L"Comments", 0, 0);
        recipe->AddInt(F_CLOUD_STATE, L"_CLOUD_STATE_", 0, 0);
        // Second names for fields already added: a lookup of "commentcount" reaches R_COMMENTS,
        // whose own name is "Comments".
        recipe->AddNameAlias(L"private", R_PRIVATE);
        recipe->AddNameAlias(L"isfolder", R_IS_FOLDER);
        recipe->AddNameAlias(L"rating", R_RATING);
        recipe->AddNameAlias(L"commentcount", R_COMMENTS);
    }
}

void CloudTestTypes::All(QDb& db)
{
    Hops(db);
    Grain(db);
    ShellTestTypes::Misc(db);
    MashStep(db);
    Mash(db);
    Recipes(db);
}

// Members are built in the order the class declares them, so cloud, though not listed here,
// already exists when the service takes it.
CloudWorld::CloudWorld() : shell(/*withTypes=*/false), service(new QVFakeService(cloud))
{
    shell.StandIns() = &CloudTestTypes::All;
    QVDocument::Schemas().folder.Set(&ShellTestTypes::Folders);
    QVCloudModule::Register();
    // The address, time-outs and limits are set by static calls and so outlast this world; the
    // destructor puts the time-outs and limits back to the values it names.
    VCurl::SetBaseAddress(cloud.BaseAddress());
    VCurl::SetTimeouts(2, 2);
    VCurl::SetRequestLimits(4, VCurl::DEFAULT_MAX_REPLY);
    // Must stay the same pair that LogIn gives the client.
    service->AddUser("brewer", "hops", 250);
}

// shell is declared first and would be destroyed last, after the fake its client talks to, so the
// document is ended by hand here.
CloudWorld::~CloudWorld()
{
    shell.EndDocument();  // stops the HTTP client before the fake goes
    service.reset();
    VCurl::SetTimeouts(10, 30);
    VCurl::SetRequestLimits(VCurl::DEFAULT_TOTAL_SECONDS, VCurl::DEFAULT_MAX_REPLY);
}

QData CloudWorld::Table(int tableId)
{
    return QData(Db(), Db()->GetTopTable(tableId));
}

void CloudWorld::LogIn()
{
    VCurl* client = Doc().GetCurl();
    client->SetLogin(wxT("brewer"), wxT("hops"));
    client->SetConnected(true);
    client->SetLoggedIn(true);
}

wxString CloudWorld::StoredPassword()
{
    wxString password;
    shell.Opts().GetPassword(QOpts::CLOUD_KEY_OPTION, O_CLOUD_PASSWORD, password);
    return password;
}

void CloudWorld::CompleteFinished()
{
    // What the document's poll does on each tick: at most three finished requests, each by its
    // own callback, or, for a data operation's request, by the cloud completion.
    VCurl* client = Doc().GetCurl();
    for (int i = 0; i < 3 && client->PeekFinished(); ++i)
    {
        VCurlRequest* request = client->GetFinished();
        // A request's own callback wins over the cloud completion; a request with neither is just
        // dropped.
        if (request->GetCallback())
            request->GetCallback()(&Doc(), request);
        else if (request->GetPostData() && request->GetPostData()->GetType() == 1)
            QVDocument::DbOpCallback(&Doc(), request);  // the cloud module's, once registered
        // GetFinished hands the request over, so a callback must neither delete it nor keep the
        // pointer.
        delete request;
    }
}

bool CloudWorld::Poll(const std::function<bool()>& done, int milliseconds)
{
    return PumpUntil(
        [&]
        {
            // Completions come before the test, so `done` sees their effects in the same pass.
            // Seven finished requests take three passes: 3, 3 and 1.
            CompleteFinished();
            return done();
        },
        milliseconds);
}

bool CloudWorld::PollIdle(int milliseconds)
{
    VCurl* client = Doc().GetCurl();
    return Poll([client] { return client->IsIdle(); }, milliseconds);
}

int CloudWorld::AddCloudItem(int tableId, int nameField, const wxString& name, int cloudId, int uid,
                             const wxString& mtime)
{
    QDb* db = Db();
    QData table = Table(tableId);
    QData record(db, db->New(table.TGetType()));
    record.SetString(nameField, name.wc_str());
    record.SetInt(F_CLOUDID, cloudId);
    if (record.HasField(F_CLOUD_STATE))
        record.SetInt(F_CLOUD_STATE, uid);
    record.SetField(F_MOD, mtime, QV_TEXT_STORAGE);
    table.BaseTAdd(record.GetId());
    // Comes after the fields are set, so that the row is written with them.
    if (db->IsStoredTable(table.GetId()))
        db->GetSql()->Insert(table, record);
    return record.GetId();
}

int CloudWorld::FindByCloudId(int tableId, int cloudId)
{
    return Table(tableId).TFindInt(F_CLOUDID, cloudId);
}

namespace
{
// The first column of the first row of a query on the document's main database file.
wxString QueryText(const wxString& file, const wxString& sql, int bound)
{
    // A separate read-only connection sees only what has been committed to the file, not values
    // the document still holds in memory.
    sqlite3* handle = nullptr;
    wxString text;
    if (sqlite3_open_v2(file.utf8_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, sql.utf8_str(), -1, &statement, nullptr) == SQLITE_OK)
        {
            // 0 means that the query has no parameter to bind.
            if (bound)
                sqlite3_bind_int(statement, 1, bound);
            // No row and a NULL column both leave the text empty, as does a query that fails.
            if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
                text = wxString::FromUTF8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        // Harmless on the null statement a failed prepare leaves.
        sqlite3_finalize(statement);
    }
    // Also needed after a failed open, which can still leave a handle to release.
    sqlite3_close(handle);
    return text;
}
}  // namespace

int CloudWorld::SqlRows(int tableId)
{
    const wxString rows =
        QueryText(shell.DataFile(wxT("QuillVane.sqlite")),
                  wxT("SELECT COUNT(*) FROM \"") + Table(tableId).TGetName() + wxT("\""), 0);
    // COUNT(*) gives a row even for an empty table, "0", so an empty text means that the query
    // failed.
    return rows.empty() ? -1 : ToInt(rows);
}

wxString CloudWorld::SqlText(int tableId, int permId, const char* column)
{
    // SQL parameters stand for values only, so the column and table names go into the text and
    // just the id is bound.
    return QueryText(shell.DataFile(wxT("QuillVane.sqlite")),
                     wxString::Format(wxT("SELECT \"%s\" FROM \"%s\" WHERE _PERMID_ = ?"), column,
                                      Table(tableId).TGetName()),
                     permId);
}

int CloudWorld::LogCount(const wxString& text)
{
    return shell.LogCount(text);
}

bool CloudWorld::ActDuringWaitFor(const std::string& path, const std::function<void()>& act,
                                  const std::function<void()>& call)
{
    // Earlier requests to the same path must not set off `act`.
    const size_t before = RequestsTo(path);
    bool acted = false;
    cloud.HoldReplies();
    {
        // The inner block ends the timer as soon as `call` returns, before the last release.
        EveryTick inWait(
            [&](int)
            {
                if (acted || RequestsTo(path) == before)
                    return;
                // Set before `act` runs, so that a tick arriving while `act` pumps events does not
                // run it twice.
                acted = true;
                act();
                cloud.ReleaseReplies();
            });
        call();
    }
    // When no request to `path` came, the tick released nothing, and later replies would stay
    // held.
    cloud.ReleaseReplies();
    return acted;
}

size_t CloudWorld::RequestsTo(const std::string& path)
{
    size_t count = 0;
    for (const QVFakeCloud::Request& request : cloud.Requests())
        count += request.path == path;
    return count;
}

wxString RecipeQvmxJson(QDb* db, const wxString& name)
{
    QData source(db, db->NewTable(RT_RECIPE, RT_RECIPE, L"Recipe", true, 4));
    QData recipe(db, db->New(RT_RECIPE));
    recipe.SetString(F_RECIPE_NAME, name);
    source.BaseTAdd(recipe.GetId());
    QStream out;
    out.OpenOutputString(wxEmptyString, QSTREAM_XML);
    wxString xml;
    if (source.WriteTable(out))
        out.GetOutputString(xml);
    source.Free();
    // Backslashes go first: done after the quotes, the step would turn \" into \\", and the bare
    // quote would end the JSON string.
    xml.Replace(wxT("\\"), wxT("\\\\"));
    xml.Replace(wxT("\""), wxT("\\\""));
    xml.Replace(wxT("\n"), wxT("\\n"));
    return xml;
}
