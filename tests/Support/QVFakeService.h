// The tests' stand-in for the cloud recipe service, with state: users and their quotas, the items
// of each server type (id, uid, modification time, fields; recipes as native XML under "qvmx"),
// the news and update notices, the add-on groups of each server type with the brewer's stored
// group list, and per-path faults (a hang, a drop, a slow or malformed reply, an error text). It
// answers the requests of the cloud client over a QVFakeCloud on the loopback interface.
#pragma once

#include "QVFakeCloud.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

class QVFakeService
{
public:
    struct Item
    {
        int id = 0;
        int uid = 0;         // 0: preloaded by the service
        std::string mtime;   // "YYYY-MM-DD hh:mm:ss"
        std::string fields;  // JSON members without braces: "\"Name\":\"Cascade\",\"Alpha\":5"
    };

    // Installs itself as the fake's responder; the fake must outlive it.
    explicit QVFakeService(QVFakeCloud& cloud);
    ~QVFakeService();
    QVFakeService(const QVFakeService&) = delete;
    QVFakeService& operator=(const QVFakeService&) = delete;

    void AddUser(const std::string& name, const std::string& password, int quota);
    // Items of a server type, kept in order of their ids.
    void PutItem(int serverType, const Item& item);
    void RemoveItem(int serverType, int id);
    std::vector<Item> Items(int serverType) const;
    size_t ItemCount(int serverType) const;
    // Every answer to `path` is `answer` until cleared (requests are still counted).
    void SetFault(const std::string& path, const QVFakeCloud::Answer& answer);
    void ClearFault(const std::string& path);
    // The time stamp the service gives new and changed items.
    void SetNow(const std::string& mtime);
    int NextId() const;

    // The plain bodies of "/DGetNews.php" (empty at first) and "/DCheckUpdate.php" ("Ok").
    void SetNews(const std::string& body);
    void SetUpdate(const std::string& body);

    // One add-on group of a server type: its catalogue entry and its records, each given as
    // JSON members without braces.
    struct AddonGroup
    {
        int id = 0;
        std::string name;
        std::string language = "EN";
        int userDefault = 0;
        std::vector<std::string> records;
    };
    // The catalogue ("/DGetData.php" with "type" 20 and "filter") lists the groups of a type in
    // the order put; a group download ("type" and "group") sends its records.
    void PutAddonGroup(int serverType, const AddonGroup& group);
    // The brewer's group list of a type, as the catalogue's first line sends it and as
    // "/DPutData.php" ("dataid", "type" 20, "json" in double quotes) stores it.
    void SetAddonGroupList(int serverType, const std::string& list);
    std::string AddonGroupList(int serverType) const;
    // The download of this group is dropped without a word from now on.
    void DropGroup(int group);

    // The shared recipes the search ("/DNewSearch.php", no credentials) finds, each given as JSON
    // members without braces, in the order the service sends them. A request for page p is
    // answered with every row from the first to the end of page p (40 rows a page).
    void PutSearchRow(const std::string& members);
    // The ratings "/RateRecipe.php" took, as "id,stars,title,comment".
    std::vector<std::string> Ratings() const;

    // The object of an item as the service sends it.
    static std::string ItemJson(const Item& item);

private:
    QVFakeCloud::Answer Respond(const QVFakeCloud::Request& request);
    QVFakeCloud::Answer Authenticated(const QVFakeCloud::Request& request);
    std::string List(int serverType, bool whole) const;
    std::string Fetch(int serverType, const std::string& ids) const;
    std::string Put(const QVFakeCloud::Request& request);
    QVFakeCloud::Answer GetData(const QVFakeCloud::Request& request, int type);
    std::string Catalogue(int serverType) const;
    QVFakeCloud::Answer PutData(const QVFakeCloud::Request& request);
    std::string SearchPage(int page) const;

    QVFakeCloud& m_cloud;
    mutable std::mutex m_mutex;
    std::map<std::string, std::pair<std::string, int>> m_users;  // password, quota
    std::map<int, std::map<int, Item>> m_items;                  // server type -> id -> item
    std::map<std::string, QVFakeCloud::Answer> m_faults;
    std::string m_now = "2026-12-01 10:00:00";
    int m_nextId = 1000;
    std::string m_news;
    std::string m_update = "Ok";
    std::map<int, std::vector<AddonGroup>> m_groups;  // server type -> groups in order
    std::map<int, std::string> m_groupLists;          // server type -> the brewer's list
    std::vector<int> m_droppedGroups;
    std::vector<std::string> m_searchRows;
    std::vector<std::string> m_ratings;
};
