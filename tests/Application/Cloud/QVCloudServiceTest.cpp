// Tests of the requests to the cloud service: each builder's path and body as the service
// receives them, with the user name and password after the request's own fields where they go.
#include "Cloud/QVCloudService.h"
#include "Cloud/QVCloudTypes.h"
#include "QVFakeCloud.h"
#include "QVResIds.h"
#include "VCurl.h"

#include <wx/utils.h>

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Sends the requests built by QVCloudService to a fake service and compares the method, path and
// raw body that arrive there. A second test follows a queued request's extra values to its
// completion, and a third checks the maps between table ids and the service's type codes without
// any network. The fixture points VCurl's shared base address at the fake and puts the old one
// back afterwards, so clients must do their sending while the fixture lives.
struct EndpointCase
{
    const char* what;
    // A function, so each call is built inside the loop, under the trace that names its case.
    std::function<QVCloudCall()> build;
    const char* path;
    const char* body;
};
// A client logged in as "u" with password "p" whose cloud is the fake.
class QVCloudServiceTest : public testing::Test
{
protected:
    // The address is saved in the initialiser, before the body replaces it.
    QVCloudServiceTest() : saved(VCurl::GetBaseAddress())
    {
        VCurl::SetBaseAddress(cloud.BaseAddress());
    }
    // Runs before the members are destroyed, so the shared address does not outlive the fake it
    // points to.
    ~QVCloudServiceTest() override { VCurl::SetBaseAddress(saved); }
    void LogIn(VCurl& client)
    {
        // Login state is set directly, with no login request, so the first request the fake
        // records is the test's own.
        client.SetLogin(wxT("u"), wxT("p"));
        client.SetConnected(true);
    }

    QVFakeCloud cloud;
    wxString saved;
};

TEST_F(QVCloudServiceTest, EveryRequestSendsItsFieldsInOrderAndCredentialsWhereTheyGo)
{
    VCurl client(0);
    // All cases share this login. The search, news and update check bodies still end without uname
    // and password, which shows that the request itself leaves them out.
    LogIn(client);
    // Form values are URL-escaped by libcurl: a blank is %20, "&" %26, "[" %5B, "," %2C.
    const EndpointCase cases[] = {
        {"hops list", [] { return QVCloudService::Sync(OnlineType(RT_HOPS)); }, "/DSync.php",
         "type=1&uname=u&password=p"},
        {"whole water table", [] { return QVCloudService::GetData(OnlineType(T_CLOUD_WATER)); },
         "/DGetData.php", "type=3&uname=u&password=p"},
        {"add-on catalogue", [] { return QVCloudService::AddonCatalogue(wxT("2")); },
         "/DGetData.php", "type=20&filter=2&uname=u&password=p"},
        {"add-on group", [] { return QVCloudService::AddonGroup(1, wxT("Noble Hops")); },
         "/DGetData.php", "type=1&group=Noble%20Hops&uname=u&password=p"},
        {"add-on group list", [] { return QVCloudService::PutAddonGroups(5, wxT("[1,2]")); },
         "/DPutData.php", "dataid=5&type=20&json=%5B1%2C2%5D&uname=u&password=p"},
        {"modification time", [] { return QVCloudService::GetMod(OnlineType(RT_RECIPE), 77); },
         "/DGetMod.php", "type=40&id=77&uname=u&password=p"},
        {"recipe search", [] { return QVCloudService::Search(wxT("pale ale"), 1, 2, 3); },
         "/DNewSearch.php", "term=pale%20ale&type=1&sort=2&page=3"},
        {"rating", [] { return QVCloudService::Rate(77, 4, wxT("Nice"), wxT("A & B")); },
         "/RateRecipe.php", "id=77&stars=4&title=Nice&comment=A%20%26%20B&uname=u&password=p"},
        {"news",
         [] { return QVCloudService::News(3, wxT("2026-12-14"), wxT("linux"), wxT("4.0.0")); },
         "/DGetNews.php", "newscount=3&date=2026-12-14&computer=linux&version=4.0.0"},
        {"update check",
         [] { return QVCloudService::CheckUpdate(wxT("2026-12-14"), wxT("linux"), wxT("4.0.0")); },
         "/DCheckUpdate.php", "date=2026-12-14&computer=linux&version=4.0.0"},
    };
    size_t sent = 0;
    for (const EndpointCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxString reply;
        // With the success check off, the case judges what was sent and not what the fake answers.
        EXPECT_EQ(c.build().SendNow(client, reply, /*checkSuccess=*/false), 0);
        // The expected total grows by one per case, so back() below is this case's request and not
        // an earlier one.
        ASSERT_TRUE(cloud.WaitForRequests(++sent));
        const QVFakeCloud::Request request = cloud.Requests().back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, c.path);
        // The whole body is compared, so order and escaping count too: a bare "&" in "A & B" would
        // cut the comment field in two.
        EXPECT_EQ(request.body, c.body);
    }
}

TEST_F(QVCloudServiceTest, AQueuedRequestCarriesItsExtrasToItsCompletion)
{
    {
        VCurl client(1);
        LogIn(client);
        // The three extras stay with the request on the client's side; the body checked below
        // holds only the type and the login.
        EXPECT_TRUE(QVCloudService::Sync(8)
                        .Extras(T_CLOUD_CARBONATION, RT_CARBONATION, 42)
                        .Queue(client, nullptr));
        ASSERT_TRUE(cloud.WaitForRequests(1));
        // The wait above ends when the service has the request, which may be before the client has
        // read the reply. This gives it up to 500 rounds of 10 ms, about 5 s.
        for (int i = 0; i < 500 && !client.PeekFinished(); ++i)
            wxMilliSleep(10);
        ASSERT_TRUE(client.PeekFinished());
        VCurlRequest* request = client.GetFinished();
        EXPECT_EQ(request->GetPostData()->GetExtra(), T_CLOUD_CARBONATION);
        EXPECT_EQ(request->GetPostData()->GetExtra2(), RT_CARBONATION);
        EXPECT_EQ(request->GetPostData()->GetExtra3(), 42);
        EXPECT_EQ(cloud.Requests().back().body, "type=8&uname=u&password=p");
        // GetFinished hands the request over, so the test has to delete it, after the last read of
        // its data.
        delete request;
    }
}

// The two table maps are not full inverses. Shopping converts both ways, but T_CLOUD_INVENTORY
// becomes RT_INVENTORY while RT_INVENTORY stays as it is.
TEST(QVCloudTypesTest, TypeMapsFollowTheTableOfCloudTables)
{
    struct MapCase
    {
        // A plain function pointer lets one table of cases cover all three maps.
        int (*map)(int);
        int id;
        int expected;
    };
    // From the table of cloud tables: recipes 7372 / 8717 code 40, inventory 7488 / 10533,
    // shopping 7448 / 10532; ids outside the table come back unchanged.
    const MapCase cases[] = {
        {&OnlineType, T_CLOUD_RECIPES, 40},
        {&OnlineType, RT_RECIPE, 40},
        {&OnlineType, 9999, 9999},
        {&OnlineType, RT_CLOUD_FOLDER, 50},
        {&OnlineType, T_CLOUD_INVENTORY, 30},
        {&QVCloudTypes::CloudBaseType, T_CLOUD_INVENTORY, RT_INVENTORY},
        {&QVCloudTypes::CloudBaseType, T_CLOUD_SHOPPING, RT_SHOPPING},
        {&QVCloudTypes::CloudBaseType, RT_HOPS, RT_HOPS},
        {&QVCloudTypes::BaseToCloudType, RT_FOLDER, RT_FOLDER},
        {&QVCloudTypes::BaseToCloudType, RT_HOPS, T_CLOUD_HOPS},
        {&QVCloudTypes::BaseToCloudType, RT_SHOPPING, T_CLOUD_SHOPPING},
        {&QVCloudTypes::BaseToCloudType, RT_INVENTORY, RT_INVENTORY},
    };
    for (const MapCase& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.map(c.id), c.expected);
    }
}
}  // namespace
