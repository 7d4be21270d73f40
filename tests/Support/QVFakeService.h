// The tests' stand-in for the cloud recipe service, with state: users and their quotas, the items
// of each server type (id, uid, modification time, fields; recipes as native XML under "qvmx"),
// and per-path faults (a hang, a drop, a slow or malformed reply, an error text). It answers the
// requests of the cloud client over a QVFakeCloud on the loopback interface.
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

    // The object of an item as the service sends it.
    static std::string ItemJson(const Item& item);

private:
    QVFakeCloud::Answer Respond(const QVFakeCloud::Request& request);
    QVFakeCloud::Answer Authenticated(const QVFakeCloud::Request& request);
    std::string List(int serverType, bool whole) const;
    std::string Fetch(int serverType, const std::string& ids) const;
    std::string Put(const QVFakeCloud::Request& request);

    QVFakeCloud& m_cloud;
    mutable std::mutex m_mutex;
    std::map<std::string, std::pair<std::string, int>> m_users;  // password, quota
    std::map<int, std::map<int, Item>> m_items;                  // server type -> id -> item
    std::map<std::string, QVFakeCloud::Answer> m_faults;
    std::string m_now = "2026-12-01 10:00:00";
    int m_nextId = 1000;
};
