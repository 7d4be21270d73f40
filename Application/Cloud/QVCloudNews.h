// The cloud service's news and update notices: one queued request each, without the brewer's user
// name and password, whose reply is shown in an HTML box after the allow-list has cut it down. The
// window never waits for the service: the notice comes when the reply does.
#pragma once

class QDocument;
class QVDocument;
class VCurlRequest;
struct QVCommand;

class QVCloudNews
{
public:
    // Asks for news; once the reply is back, shows them when it holds more than two characters,
    // and the news count (option 9912) rises by one. False when the service counts as offline:
    // nothing is sent then. A failed request shows nothing. GUI thread.
    static bool DoGetNews(QVDocument& document);
    // Asks whether a newer version exists. The reply "Ok" (exactly) tells "up to date" only when
    // the brewer `asked`; any other reply is shown as a notice. False when the service counts as
    // offline; a failed request shows nothing. GUI thread.
    static bool DoCheckUpdates(QVDocument& document, bool asked);
    // Command 8336: the update check the brewer asked for.
    static bool CheckUpdatesCommand(QVDocument& document, const QVCommand& command);

    // Sent with both requests in place of the brewer's details.
    static constexpr const wchar_t* COMPUTER = L"Ubuntu";
    static constexpr const wchar_t* VERSION = L"4_00_020";

private:
    static bool NewsCallback(QDocument* document, VCurlRequest* request);
    static bool UpdateCallback(QDocument* document, VCurlRequest* request);
};
