// Completion of the cloud requests of data operations on the GUI thread: each reply (or error) is
// stored in its step; when no step of an undo operation is outstanding, the answers are applied to
// the records (cloud id, item uid, modification time, downloaded items), errors are reported, the
// folder tree, an open chooser and the views are refreshed, and steps nobody owns are freed.
#pragma once

#include <wx/string.h>

class DbOp;
class QDocument;
class QUndoOp;
class VCurlRequest;

class QVCloudComplete
{
public:
    // The completion of every data request of a DbOp (the request's user data): stores the reply
    // or the error, and completes the operation once none of its steps is outstanding. Also the
    // callback of a download made at once, which then runs inside the request. Returns true.
    static bool DbOpCallback(QDocument* document, VCurlRequest* request);
    // The callback of a folder insert sent at once: the folder takes its cloud id, uid and time
    // before the next step needs it as a parent. False on a failed reply.
    static bool DbInsertCallback(QDocument* document, VCurlRequest* request);
    // Completes an operation whose requests are all answered.
    static void CloudComplete(QDocument* document, QUndoOp* op);
    // Completes one step; may set the three flags and the error text, never clears them.
    static void DBOpComplete(QDocument* document, DbOp* step, wxString& error, bool& freeOperation,
                             bool& hasError, bool& touchedFolders);
};

// An upload's reply: the item's cloud id, its uid and its modification time, one a line. A
// missing or non-numeric line reads as 0, a missing date as the empty text.
struct CloudLineReply
{
    explicit CloudLineReply(const wxString& payload);
    int cloudId = 0;
    int uid = 0;
    wxString date;
};
