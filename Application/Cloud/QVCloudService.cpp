// The requests of the cloud recipe service: their paths, their form fields in order and whether
// the brewer's user name and password go with them.
#include "Cloud/QVCloudService.h"

#include "VCurl.h"
#include "VGlobals.h"

// Builds requests to the cloud service and passes them to the HTTP client. A builder picks the
// path and whether credentials go along, Field appends form entries in call order, and Queue or
// SendNow sends the result. The call owns its form until then and gives it up on sending, so one
// call serves for one request. The path is kept as a bare pointer and must outlive the call, as
// the constants passed by the builders do.
QVCloudCall::QVCloudCall(const wchar_t* path, bool credentials)
    : m_path(path), m_credentials(credentials), m_form(new VPostData)
{
}

// Defined here because the header only forward-declares VPostData, and unique_ptr needs the
// complete type to delete the form.
QVCloudCall::~QVCloudCall() = default;

// The source keeps its path and flag but loses its form, so fields added to it afterwards go
// nowhere.
QVCloudCall::QVCloudCall(QVCloudCall&& other) noexcept
    : m_path(other.m_path), m_credentials(other.m_credentials), m_form(std::move(other.m_form))
{
}

QVCloudCall& QVCloudCall::Field(const wxString& name, const wxString& value)
{
    // The form is null once the call was moved from or sent; the field is then dropped and the
    // chain carries on.
    if (m_form)
        m_form->AddPostData(name, value);
    return *this;
}

QVCloudCall& QVCloudCall::Field(const wxString& name, int value)
{
    // Passes on to the text overload, so a type of 20 travels as the text "20".
    return Field(name, QIntToString(value));
}

QVCloudCall& QVCloudCall::Extras(int first, int second, int third, VPanel* dialog)
{
    if (m_form)
    {
        // All four values are written each time, so a second call replaces the first, and leaving
        // out the dialog stores null. The update check passes 1 as the first value, and its
        // callback compares GetExtra() with 1.
        m_form->SetExtra(first);
        m_form->SetExtra2(second);
        m_form->SetExtra3(third);
        m_form->SetExtraDialog(dialog);
    }
    return *this;
}

wxString QVCloudCall::GetAddress() const
{
    return VCurl::CloudAddress(m_path);
}

bool QVCloudCall::Queue(VCurl& client, VCurlCallback callback, void* userData)
{
    // release() hands over the form before the outcome is known. After false the form is gone too,
    // so a retry needs a newly built call.
    return client.StartRequest(GetAddress(), m_form.release(), callback, m_credentials, userData);
}

int QVCloudCall::SendNow(VCurl& client, wxString& reply, bool checkSuccess)
{
    // Check for 0 before using the reply, since on failure the same string holds the error text.
    return client.DoRequestNow(GetAddress(), m_form.release(), reply, m_credentials, checkSuccess,
                               nullptr, nullptr);
}

// ---- Builders ---------------------------------------------------------------------------------

QVCloudCall QVCloudService::Sync(int serverType)
{
    // Field returns a reference to the temporary call, and copying is deleted, so std::move is
    // needed to move the form into the returned object before the temporary dies.
    return std::move(QVCloudCall(SYNC, /*credentials=*/true).Field(wxT("type"), serverType));
}

QVCloudCall QVCloudService::GetData(int serverType)
{
    return std::move(QVCloudCall(GET_DATA, /*credentials=*/true).Field(wxT("type"), serverType));
}

QVCloudCall QVCloudService::AddonCatalogue(const wxString& filter)
{
    // Shares its path with GetData and AddonGroup; the fixed type and the filter field set it
    // apart.
    return std::move(QVCloudCall(GET_DATA, /*credentials=*/true)
                         .Field(wxT("type"), ADDON_CATALOGUE_TYPE)
                         .Field(wxT("filter"), filter));
}

QVCloudCall QVCloudService::AddonGroup(int serverType, const wxString& group)
{
    return std::move(QVCloudCall(GET_DATA, /*credentials=*/true)
                         .Field(wxT("type"), serverType)
                         .Field(wxT("group"), group));
}

QVCloudCall QVCloudService::PutAddonGroups(int dataId, const wxString& json)
{
    return std::move(QVCloudCall(PUT_DATA, /*credentials=*/true)
                         .Field(wxT("dataid"), dataId)
                         .Field(wxT("type"), ADDON_CATALOGUE_TYPE)
                         .Field(wxT("json"), json));
}

QVCloudCall QVCloudService::GetMod(int serverType, int cloudId)
{
    return std::move(QVCloudCall(GET_MOD, /*credentials=*/true)
                         .Field(wxT("type"), serverType)
                         .Field(wxT("id"), cloudId));
}

QVCloudCall QVCloudService::Search(const wxString& term, int type, int sort, int page)
{
    // Other brewers' shared recipes are public: the search goes without credentials.
    return std::move(QVCloudCall(SEARCH, /*credentials=*/false)
                         .Field(wxT("term"), term)
                         .Field(wxT("type"), type)
                         .Field(wxT("sort"), sort)
                         .Field(wxT("page"), page));
}

QVCloudCall QVCloudService::Rate(int cloudId, int stars, const wxString& title,
                                 const wxString& comment)
{
    return std::move(QVCloudCall(RATE, /*credentials=*/true)
                         .Field(wxT("id"), cloudId)
                         .Field(wxT("stars"), stars)
                         .Field(wxT("title"), title)
                         .Field(wxT("comment"), comment));
}

QVCloudCall QVCloudService::News(int newsCount, const wxString& date, const wxString& computer,
                                 const wxString& version)
{
    // The news callback raises the stored count after showing a notice, so a request sent with 4
    // is followed by one with 5.
    return std::move(QVCloudCall(NEWS, /*credentials=*/false)
                         .Field(wxT("newscount"), newsCount)
                         .Field(wxT("date"), date)
                         .Field(wxT("computer"), computer)
                         .Field(wxT("version"), version));
}

QVCloudCall QVCloudService::CheckUpdate(const wxString& date, const wxString& computer,
                                        const wxString& version)
{
    // Whether the brewer asked is no form field; the caller attaches it through Extras.
    return std::move(QVCloudCall(CHECK_UPDATE, /*credentials=*/false)
                         .Field(wxT("date"), date)
                         .Field(wxT("computer"), computer)
                         .Field(wxT("version"), version));
}

bool QVCloudService::IsSuccess(const wxString& reply)
{
    // A case-sensitive prefix test: "Success" followed by more text passes, while "success" and an
    // empty reply do not.
    return reply.StartsWith(wxT("Success"));
}
