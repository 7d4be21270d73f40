// The cloud service's news and update notices: one synchronous request each, without the brewer's
// user name and password, whose reply is shown in an HTML box after the allow-list has cut it down.
#pragma once

class QVDocument;
struct QVCommand;

class QVCloudNews
{
public:
    // Asks for news and shows them when the reply holds more than two characters; the news count
    // (option 9912) then rises by one. False, showing nothing, when the request failed. GUI thread.
    static bool DoGetNews(QVDocument& document);
    // Asks whether a newer version exists. The reply "Ok" (exactly) tells "up to date" only when
    // the brewer `asked`; any other reply is shown as a notice. False, showing nothing, when the
    // request failed. GUI thread.
    static bool DoCheckUpdates(QVDocument& document, bool asked);
    // Command 8336: the update check the brewer asked for.
    static bool CheckUpdatesCommand(QVDocument& document, const QVCommand& command);

    // Sent with both requests in place of the brewer's details.
    static constexpr const wchar_t* COMPUTER = L"Ubuntu";
    static constexpr const wchar_t* VERSION = L"4_00_020";
};
