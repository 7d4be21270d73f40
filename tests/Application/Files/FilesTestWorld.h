// The world of the files module's tests: the cloud client's world (stores, document, fake cloud
// service, cloud module) with the program's folder record type, record types of the tests' own for
// hops and recipes (with forms, an item uid and an HTML view), the files module registered, and
// helpers that build folder trees, open recipe lists and answer the forms a command opens.
#pragma once

#include "CloudTestWorld.h"
#include "VSeams.h"

#include <wx/string.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class VListCtrl;
class wxDialog;

struct FilesTestTypes
{
    static void Hops(QDb& db);
    static void Recipes(QDb& db);
    // The world's stand-ins: these, and the cloud world's other types.
    static void All(QDb& db);
};

// The data folder's four databases, in the order a backup writes them.
inline const wchar_t* const DATA_FILES[] = {L"QuillVane.sqlite", L"DefRecipe.sqlite",
                                            L"Opts.sqlite", L"Reports.sqlite"};

class FilesWorld : public CloudWorld
{
public:
    FilesWorld();

    QVFrame& Frame() { return shell.Frame(); }
    // A stored folder (not undoable) of a top folder table under the folder with key `parent`;
    // its record id. Its key is its permanent id, or in the cloud table `cloudId`.
    int AddFolder(int tableId, const wxString& name, int parent, int cloudId = 0);
    // A stored recipe of a top recipe table in the folder with key `parent`; its record id.
    int AddRecipe(int tableId, const wxString& name, int parent, int cloudId = 0);
    int Key(int recordId);  // the folder key of a record of the main database
    // A list view of a top table, opened in the main frame at its top level.
    VView* OpenList(int tableId);
    // Selects exactly these records of the view's list (after rebuilding it).
    void Select(VView* view, const std::vector<int>& ids);
    // The names of the records of a table in folder `parent`, sorted.
    std::vector<wxString> NamesIn(int tableId, int parent);
    // The labels of the view's path buttons, left to right, with their window ids.
    std::vector<std::pair<int, wxString>> PathButtons(VView* view);
    // The bytes of the data folder's four databases, by file name.
    std::map<wxString, std::string> LiveDataBytes();
    // Closes the view of `viewKey` (QDocument::GetViewKey) when it is still open, as a forced
    // close does: no question, nothing stored. What a close run in the event loop of a command's
    // box, dialog or wait does to the command.
    void ForceClose(int viewKey);
};

// Answers the next modal dialog by pressing the button `id` (after `edit`, when given, ran on it).
void AnswerNextDialog(int id, const std::function<void(wxDialog*)>& edit = {});

// Answers the modal dialog titled `title` by pressing `button` once it is up, however many events
// run before it shows (a progress window, or another dialog that must go first).
void AnswerDialogTitled(const wxString& title, int button,
                        const std::function<void(wxDialog*)>& edit = {});

// Answers file dialogs from a script and keeps every request; with the script used up a dialog
// is cancelled in the folder it opened in.
class FileDialogScript
{
public:
    struct Reply
    {
        wxString path;  // empty: Cancel
        int filterIndex;
        wxString folder;  // where the person had browsed to when the dialog closed
    };

    FileDialogScript();
    ~FileDialogScript();
    void Add(const Reply& reply) { m_replies.push_back(reply); }
    const std::vector<VFileDialogRequest>& Requests() const { return m_requests; }
    // Something that happens in the event loop of the next file dialog, once, before it is
    // answered (as QVMessageRecorder::BeforeAnswer).
    void BeforeAnswer(std::function<void()> act) { m_beforeAnswer = std::move(act); }

private:
    static bool Answer(const VFileDialogRequest& request, VFileDialogAnswer& answer);

    static FileDialogScript* s_current;
    VFileDialogAnswerer m_previous;
    std::deque<Reply> m_replies;
    std::vector<VFileDialogRequest> m_requests;
    std::function<void()> m_beforeAnswer;
};
