// The stateful stand-in for the cloud recipe service.
#include "QVFakeService.h"

#include <algorithm>
#include <sstream>

namespace
{
// Unknown users and wrong passwords get this same text, sent with the default status 200, so a
// client has to read the body to notice the refusal.
const char* const kRefused = "Error: Invalid user name or password";

// Reads the leading digits, so "12abc" gives 12. Empty, non-numeric or out-of-range text makes
// std::stoi throw and gives 0, which is therefore also the value of an absent form field.
int ToNumber(const std::string& text)
{
    try
    {
        return std::stoi(text);
    }
    catch (...)
    {
        return 0;
    }
}

QVFakeCloud::Answer Success(const std::string& payload)
{
    return QVFakeCloud::Reply("Success\n" + payload);
}
}  // namespace

QVFakeService::QVFakeService(QVFakeCloud& cloud) : m_cloud(cloud)
{
    // Installed in the constructor's body, when all members exist, because the fake may call
    // Respond from its own threads at once.
    m_cloud.SetResponder([this](const QVFakeCloud::Request& request) { return Respond(request); });
}

QVFakeService::~QVFakeService()
{
    // The lambda holds a bare `this`, so it is taken out before the members go; requests that
    // arrive later get the fake's fallback.
    m_cloud.SetResponder(nullptr);
}

void QVFakeService::AddUser(const std::string& name, const std::string& password, int quota)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_users[name] = {password, quota};
}

void QVFakeService::PutItem(int serverType, const Item& item)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items[serverType][item.id] = item;
    // Keeps the counter above the ids put here, so that a new upload does not overwrite a
    // preloaded item: id 1500 moves it to 1501, id 5 leaves it at 1000. One counter serves all
    // server types.
    if (item.id >= m_nextId)
        m_nextId = item.id + 1;
}

void QVFakeService::RemoveItem(int serverType, int id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items[serverType].erase(id);
}

// Returns a copy made under the lock, so callers such as List can walk it without holding the
// mutex.
std::vector<QVFakeService::Item> QVFakeService::Items(int serverType) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Item> items;
    auto found = m_items.find(serverType);
    if (found != m_items.end())
        for (const auto& entry : found->second)
            items.push_back(entry.second);
    return items;
}

size_t QVFakeService::ItemCount(int serverType) const
{
    // Items takes the lock itself; locking here as well would deadlock, as std::mutex is not
    // recursive.
    return Items(serverType).size();
}

void QVFakeService::SetFault(const std::string& path, const QVFakeCloud::Answer& answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults[path] = answer;
}

void QVFakeService::ClearFault(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.erase(path);
}

void QVFakeService::SetNow(const std::string& mtime)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_now = mtime;
}

int QVFakeService::NextId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nextId;
}

std::string QVFakeService::ItemJson(const Item& item)
{
    std::ostringstream out;
    out << "{\"id\":" << item.id << ",\"uid\":" << item.uid << ",\"mtime\":\"" << item.mtime
        << "\"";
    // Without this test an item with no fields would end in a stray comma and be invalid JSON. The
    // fields are pasted in as they are, with no escaping.
    if (!item.fields.empty())
        out << "," << item.fields;
    out << "}";
    return out.str();
}

QVFakeCloud::Answer QVFakeService::Respond(const QVFakeCloud::Request& request)
{
    {
        // Faults come before everything else, so they also replace the login and requests with bad
        // credentials. The block ends the lock before the handlers below, which lock the same
        // mutex again.
        std::lock_guard<std::mutex> lock(m_mutex);
        auto fault = m_faults.find(request.path);
        if (fault != m_faults.end())
            return fault->second;
    }
    if (request.path == "/ping.php")
        return QVFakeCloud::Reply("Success");
    if (request.path == "/DGetNews.php" || request.path == "/DCheckUpdate.php")
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // These bodies go out exactly as set, with no "Success" line in front.
        return QVFakeCloud::Reply(request.path == "/DGetNews.php" ? m_news : m_update);
    }
    if (request.path == "/DNewSearch.php")
        return Success(SearchPage(ToNumber(request.Field("page"))));
    if (request.path == "/Login.php")
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto user = m_users.find(request.Field("uname"));
        if (user == m_users.end() || user->second.first != request.Field("password"))
            return QVFakeCloud::Reply(kRefused);
        return Success(std::to_string(user->second.second));
    }
    return Authenticated(request);
}

// There is no session: each request that gets here must carry the name and password again. The
// check has its own block so that the mutex is free when the handlers below lock it.
QVFakeCloud::Answer QVFakeService::Authenticated(const QVFakeCloud::Request& request)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto user = m_users.find(request.Field("uname"));
        if (user == m_users.end() || user->second.first != request.Field("password"))
            return QVFakeCloud::Reply(kRefused);
    }
    const int type = ToNumber(request.Field("type"));
    if (request.path == "/DSync.php")
        return Success(List(type, /*whole=*/false));
    if (request.path == "/DGetData.php")
        return GetData(request, type);
    if (request.path == "/DPutData.php")
        return PutData(request);
    if (request.path == "/DGetMod.php")
        return Success(Fetch(type, request.Field("id")));
    if (request.path == "/DNewGetItem.php" || request.path == "/DNewGetItems.php")
        return Success(Fetch(type, request.Field("dataid")));
    if (request.path == "/DNewPutData.php")
        return Success(Put(request));
    if (request.path == "/DNewDeleteData.php")
    {
        // Deleting an id that does not exist changes no item and still answers "Success".
        RemoveItem(type, ToNumber(request.Field("dataid")));
        return Success("");
    }
    if (request.path == "/RateRecipe.php")
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ratings.push_back(request.Field("id") + "," + request.Field("stars") + "," +
                            request.Field("title") + "," + request.Field("comment"));
        return Success("");
    }
    return QVFakeCloud::Reply("Error: unknown request " + request.path);
}

std::string QVFakeService::List(int serverType, bool whole) const
{
    std::string out = "[";
    bool first = true;
    for (const Item& item : Items(serverType))
    {
        if (!first)
            out += ",";
        first = false;
        if (whole)
            out += ItemJson(item);
        else
            out += "{\"id\":" + std::to_string(item.id) + ",\"uid\":" + std::to_string(item.uid) +
                   ",\"mtime\":\"" + item.mtime + "\"}";
    }
    return out + "]";
}

// Answers in the order asked for and skips unknown ids without an error: "3,99,5" with no item 99
// gives items 3 and 5. An empty list gives "[]". The lock is held throughout because `table`
// points into m_items.
std::string QVFakeService::Fetch(int serverType, const std::string& ids) const
{
    std::string out = "[";
    std::stringstream list(ids);
    std::string id;
    bool first = true;
    std::lock_guard<std::mutex> lock(m_mutex);
    auto table = m_items.find(serverType);
    while (std::getline(list, id, ','))
    {
        if (table == m_items.end())
            break;
        auto item = table->second.find(ToNumber(id));
        if (item == table->second.end())
            continue;
        if (!first)
            out += ",";
        // Cleared only once an item is found, so skipped ids leave no leading or doubled comma.
        first = false;
        out += ItemJson(item->second);
    }
    return out + "]";
}

// An upload: dataid 0 makes a new item, any other changes that one. The json is kept as the
// item's fields, less its braces.
std::string QVFakeService::Put(const QVFakeCloud::Request& request)
{
    const int type = ToNumber(request.Field("type"));
    std::string json = request.Field("json");
    // Stored without braces because ItemJson adds its own: {"Name":"X"} is kept as "Name":"X". The
    // size is tested first, as front() and back() need a non-empty string.
    if (json.size() >= 2 && json.front() == '{' && json.back() == '}')
        json = json.substr(1, json.size() - 2);
    std::lock_guard<std::mutex> lock(m_mutex);
    int id = ToNumber(request.Field("dataid"));
    // A missing or unreadable dataid also counts as 0 and makes a new item. The number is taken
    // under the lock, so simultaneous uploads get different ids.
    if (id <= 0)
        id = m_nextId++;
    // Creates the item if the given id is unknown. On an existing item the upload replaces all the
    // fields, it does not merge them, and a preloaded item's uid 0 becomes 7.
    Item& item = m_items[type][id];
    item.id = id;
    item.uid = 7;
    item.mtime = m_now;
    item.fields = json;
    // With Success in front the client reads four lines: "Success", the id, the uid and the new
    // modification time.
    return std::to_string(item.id) + "\n" + std::to_string(item.uid) + "\n" + item.mtime;
}

// ---- News, updates and add-on packs
// --------------------------------------------------------------

void QVFakeService::SetNews(const std::string& body)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_news = body;
}

void QVFakeService::SetUpdate(const std::string& body)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_update = body;
}

void QVFakeService::PutAddonGroup(int serverType, const AddonGroup& group)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Groups are appended, not replaced: putting the same id twice lists it twice in the
    // catalogue, and a download joins the records of both.
    m_groups[serverType].push_back(group);
}

void QVFakeService::SetAddonGroupList(int serverType, const std::string& list)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_groupLists[serverType] = list;
}

std::string QVFakeService::AddonGroupList(int serverType) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_groupLists.find(serverType);
    return found == m_groupLists.end() ? std::string() : found->second;
}

void QVFakeService::DropGroup(int group)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_droppedGroups.push_back(group);
}

// A whole table, the add-on catalogue of a type, or the records of one add-on group.
QVFakeCloud::Answer QVFakeService::GetData(const QVFakeCloud::Request& request, int type)
{
    // For type 20 the server type comes in "filter". The brewer's list fills the first payload
    // line, which stays empty if none is stored, and the catalogue follows.
    if (type == 20)
        return Success(AddonGroupList(ToNumber(request.Field("filter"))) + "\n" +
                       Catalogue(ToNumber(request.Field("filter"))));
    // Tests the text, not the number, so "0" still asks for a group and only an absent or empty
    // field gets the whole table.
    if (request.Field("group").empty())
        return Success(List(type, /*whole=*/true));
    const int group = ToNumber(request.Field("group"));
    std::lock_guard<std::mutex> lock(m_mutex);
    // Dropped groups are matched by number alone, whatever the server type.
    for (int dropped : m_droppedGroups)
        if (dropped == group)
            return QVFakeCloud::Drop();
    std::string out = "[";
    for (const AddonGroup& entry : m_groups[type])
        if (entry.id == group)
            for (const std::string& record : entry.records)
                out += (out.size() > 1 ? ",{" : "{") + record + "}";
    return Success(out + "]");
}

std::string QVFakeService::Catalogue(int serverType) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::ostringstream out;
    out << "[";
    auto found = m_groups.find(serverType);
    if (found != m_groups.end())
        for (size_t i = 0; i < found->second.size(); ++i)
        {
            const AddonGroup& group = found->second[i];
            out << (i ? "," : "") << "{\"id\":" << group.id << ",\"name\":\"" << group.name
                << "\",\"itemcount\":" << group.records.size() << ",\"type\":" << serverType
                << ",\"featured\":0,\"language\":\"" << group.language
                << "\",\"filename\":\"\",\"userdefault\":" << group.userDefault << "}";
        }
    out << "]";
    return out.str();
}

// The brewer's add-on group list of a type, sent as a JSON text in double quotes.
QVFakeCloud::Answer QVFakeService::PutData(const QVFakeCloud::Request& request)
{
    if (ToNumber(request.Field("type")) != 20)
        return QVFakeCloud::Reply("Error: unknown data type");
    std::string list = request.Field("json");
    // The size test also keeps a lone quote, which is both first and last character, from passing
    // as a pair. Only the outer quotes go; escapes inside stay as sent.
    if (list.size() >= 2 && list.front() == '"' && list.back() == '"')
        list = list.substr(1, list.size() - 2);
    SetAddonGroupList(ToNumber(request.Field("dataid")), list);
    return Success("");
}

void QVFakeService::PutSearchRow(const std::string& members)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_searchRows.push_back(members);
}

std::vector<std::string> QVFakeService::Ratings() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ratings;
}

std::string QVFakeService::SearchPage(int page) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Pages are cumulative: with 100 rows, page 0 ends at 40, page 1 at 80 and page 2 at 100. A
    // negative page counts as page 0.
    const size_t end = std::min(m_searchRows.size(), size_t(std::max(page, 0) + 1) * 40);
    std::string out = "[";
    for (size_t i = 0; i < end; ++i)
        out += (i ? ",{" : "{") + m_searchRows[i] + "}";
    return out + "]";
}
