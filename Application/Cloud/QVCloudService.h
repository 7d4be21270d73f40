// What the program sends to the cloud recipe service: the path of every request, its form fields in
// the order the service reads them, and whether the user name and password follow them. Each
// request is built by one function here and sent queued or at once through the HTTP client.
#pragma once

#include <wx/string.h>

#include <memory>

class VCurl;
class VPanel;
class VPostData;
class QDocument;
class VCurlRequest;

typedef bool (*VCurlCallback)(QDocument* document, VCurlRequest* request);

// One request to the service, ready to send. It owns its form until it is sent.
class QVCloudCall
{
public:
    QVCloudCall(const wchar_t* path, bool credentials);
    ~QVCloudCall();
    QVCloudCall(QVCloudCall&& other) noexcept;
    QVCloudCall(const QVCloudCall&) = delete;
    QVCloudCall& operator=(const QVCloudCall&) = delete;

    QVCloudCall& Field(const wxString& name, const wxString& value);
    QVCloudCall& Field(const wxString& name, int value);
    // Values the completion callback reads back (VPostData::SetExtra..., SetExtraDialog).
    QVCloudCall& Extras(int first, int second, int third, VPanel* dialog = nullptr);

    const wchar_t* GetPath() const { return m_path; }
    bool HasCredentials() const { return m_credentials; }  // "uname" and "password" appended
    const VPostData* GetForm() const { return m_form.get(); }
    wxString GetAddress() const;  // the service's base address joined with the path

    // Queues the request on the client's workers; the callback completes it on the GUI thread.
    // False when the server counts as offline: the request then waits on the finished queue with
    // the offline text (see VCurl::StartRequest). The form goes with it either way.
    bool Queue(VCurl& client, VCurlCallback callback, void* userData = nullptr);
    // Sends at once on the calling thread: 0 with the reply (with `checkSuccess`, its payload) in
    // `reply`, else the client's error code and text (see VCurl::DoRequestNow).
    int SendNow(VCurl& client, wxString& reply, bool checkSuccess);

private:
    const wchar_t* m_path;
    bool m_credentials;
    std::unique_ptr<VPostData> m_form;
};

// The service's paths and one builder per request. Server type codes: QVCloudTypes.h.
class QVCloudService
{
public:
    static constexpr const wchar_t* PING = L"/ping.php";
    static constexpr const wchar_t* LOGIN = L"/Login.php";
    static constexpr const wchar_t* SYNC = L"/DSync.php";
    static constexpr const wchar_t* GET_DATA = L"/DGetData.php";
    static constexpr const wchar_t* GET_MOD = L"/DGetMod.php";
    static constexpr const wchar_t* GET_ITEM = L"/DNewGetItem.php";
    static constexpr const wchar_t* GET_ITEMS = L"/DNewGetItems.php";
    static constexpr const wchar_t* PUT_DATA = L"/DPutData.php";
    static constexpr const wchar_t* NEW_PUT_DATA = L"/DNewPutData.php";
    static constexpr const wchar_t* NEW_DELETE_DATA = L"/DNewDeleteData.php";
    static constexpr const wchar_t* SEARCH = L"/DNewSearch.php";
    static constexpr const wchar_t* RATE = L"/RateRecipe.php";
    static constexpr const wchar_t* NEWS = L"/DGetNews.php";
    static constexpr const wchar_t* CHECK_UPDATE = L"/DCheckUpdate.php";
    // Web pages opened in the browser.
    static constexpr const wchar_t* NEW_USER_PAGE = L"/newuser";
    static constexpr const wchar_t* LOST_PASSWORD_PAGE = L"/lostpassword";

    static constexpr int ADDON_CATALOGUE_TYPE = 20;  // "type" of the add-on catalogue and its list

    // The list of ids, item uids and modification times of one table.
    static QVCloudCall Sync(int serverType);
    // Every item of one table.
    static QVCloudCall GetData(int serverType);
    // The add-on catalogue of one kind of table, and the items of one add-on group.
    static QVCloudCall AddonCatalogue(const wxString& filter);
    static QVCloudCall AddonGroup(int serverType, const wxString& group);
    // The brewer's list of add-on groups, stored on the service.
    static QVCloudCall PutAddonGroups(int dataId, const wxString& json);
    // The modification time of one item.
    static QVCloudCall GetMod(int serverType, int cloudId);
    // One page of other brewers' shared recipes.
    static QVCloudCall Search(const wxString& term, int type, int sort, int page);
    static QVCloudCall Rate(int cloudId, int stars, const wxString& title, const wxString& comment);
    static QVCloudCall News(int newsCount, const wxString& date, const wxString& computer,
                            const wxString& version);
    static QVCloudCall CheckUpdate(const wxString& date, const wxString& computer,
                                   const wxString& version);
    // True when a reply is "Success" (what the ping answers).
    static bool IsSuccess(const wxString& reply);
};
