// News and update notices of the cloud service: the two queued requests, and the notices shown
// through the allow-list when their replies come back, since their HTML comes from the network.
#include "Cloud/QVCloudNews.h"

#include "Cloud/QVCloudService.h"
#include "Cloud/QVHtmlAllowList.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "VCurl.h"
#include "VGlobals.h"
#include "VMessageBox.h"

#include <wx/defs.h>

namespace
{
// Replies this short carry no news.
const size_t NO_NEWS_LENGTH = 2;

void ShowNotice(const wxString& html, const wchar_t* title)
{
    VHtmlMessageBox(QVHtmlAllowList::Clean(html, VCurl::GetBaseAddress()), title, wxOK, nullptr,
                    VTextCellSize(60, 18));
}
}  // namespace

bool QVCloudNews::DoGetNews(QVDocument& document)
{
    return QVCloudService::News(QGetOpt()->GetInt(O_NEWS_COUNT), QGetOpt()->GetString(O_NEWS_DATE),
                                COMPUTER, VERSION)
        .Queue(*document.GetCurl(), NewsCallback);
}

bool QVCloudNews::NewsCallback(QDocument*, VCurlRequest* request)
{
    wxString reply;
    const int result = VCurl::TakeReply(request, reply);
    if (result != 0)
    {
        DLog(wxT("QVCloudNews::DoGetNews: request failed (%d): %s"), result, reply);
        return false;
    }
    if (reply.length() > NO_NEWS_LENGTH)
    {
        QGetOpt()->SetInt(O_NEWS_COUNT, QGetOpt()->GetInt(O_NEWS_COUNT) + 1);
        ShowNotice(reply, L"QuillVane News");
    }
    return true;
}

bool QVCloudNews::DoCheckUpdates(QVDocument& document, bool asked)
{
    return QVCloudService::CheckUpdate(QGetOpt()->GetString(O_NEWS_DATE), COMPUTER, VERSION)
        .Extras(asked ? 1 : 0, 0, 0)  // the first extra: the brewer asked
        .Queue(*document.GetCurl(), UpdateCallback);
}

bool QVCloudNews::UpdateCallback(QDocument*, VCurlRequest* request)
{
    wxString reply;
    const int result = VCurl::TakeReply(request, reply);
    if (result != 0)
    {
        DLog(wxT("QVCloudNews::DoCheckUpdates: request failed (%d): %s"), result, reply);
        return false;
    }
    if (reply == wxT("Ok"))
    {
        const VPostData* form = request->GetPostData();
        if (form && form->GetExtra() == 1)
            VMessageBox(QGetRes()->GetString(S_UP_TO_DATE), wxT("QuillVane"), wxOK);
    }
    else
        ShowNotice(reply, L"QuillVane Updates");
    return true;
}

bool QVCloudNews::CheckUpdatesCommand(QVDocument& document, const QVCommand&)
{
    DoCheckUpdates(document, /*asked=*/true);
    return true;
}
