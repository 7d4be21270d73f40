// The base of the application's document: it owns the main in-memory database, the open views,
// the HTTP client and the report registry, tells every view of a change, finds views and shows
// their network activity, and keeps undo steps whose cloud requests are still outstanding alive
// until they have completed.
// Four virtual operations let library code ask the application for what only it can do.
#pragma once

#include "QDb.h"
#include "QObject.h"
#include "QVHook.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class QData;
class QReports;
class QUndoOp;
class VCurl;
class VFrame;
class VPanel;
class VView;
class wxHtmlEasyPrinting;
class wxWindow;

typedef std::vector<VView*> VViewArray;

// How the document reaches its views: the view class belongs to the user-interface library,
// whose functions the module list sets here. Until then the document keeps views it is given
// but cannot refresh, find or delete them.
struct QViewFuncs
{
    QVHook<void(VView* view, int viewId, int dataId, QUndoOp* step)> update{L"QDocument::update"};
    QVHook<int(VView* view)> getId{L"QDocument::getId"};
    QVHook<int(VView* view)> getDataId{L"QDocument::getDataId"};
    QVHook<bool(VView* view)> isBackupTab{L"QDocument::isBackupTab"};
    // The view's notebook page.
    QVHook<wxWindow*(VView* view)> getMainWindow{L"QDocument::getMainWindow"};
    // Shows and starts, or stops and hides, the view's network activity indicator, when it has
    // one.
    QVHook<void(VView* view, bool busy)> showActivity{L"QDocument::showActivity"};
    QVHook<void(VView* view)> destroy{L"QDocument::destroy"};  // deletes the view
};

class QDocument : public QObject
{
public:
    // Builds the database (linked back to this document), the HTTP client with 8 workers and the
    // empty report registry.
    QDocument();
    // Deletes the views, the printing object and the report registry, stops and joins the HTTP
    // client, deletes the steps still parked, then the database goes. The application's own
    // members go first.
    ~QDocument() override;
    QDocument(const QDocument&) = delete;
    QDocument& operator=(const QDocument&) = delete;

    // Hooks for the application, in this order. Defaults do nothing (EditItem returns true).
    // Synchronises the cloud table a panel shows; returns at once.
    virtual void CloudSyncDialog(VPanel* panel, QData& cloudTable);
    // Records `record`, about to be inserted, deleted or changed for command `reason`.
    virtual void DoArchiveData(QData& record, int reason);
    virtual bool EditItem(VView* view, QData& item, QData& table, int flags);
    virtual void OpenFileInTab(wxString& path, bool progress, bool backupTab);

    VFrame* GetMainFrame() const { return m_mainFrame; }
    void SetMainFrame(VFrame* frame) { m_mainFrame = frame; }
    QDb* GetDb() { return &m_db; }
    VCurl* GetCurl() { return m_curl.get(); }
    QReports* GetReports() { return m_reports.get(); }  // never null; owned
    wxHtmlEasyPrinting* GetEasyPrinting();              // made on first use; owned

    static QViewFuncs& ViewFuncs() { return s_viewFuncs; }
    size_t GetNViews() const { return m_views.size(); }
    VView* GetView(int index) const;  // null outside 0 .. GetNViews() - 1
    void AddView(VView* view);        // the document owns it from now on
    void DeleteView(VView* view);     // removes and deletes it
    bool HasView(VView* view) const;  // still one of the document's views (false for null)
    // A view named across an event loop (a box, a dialog, a network wait, a queued command): the
    // address of a view deleted meanwhile may come back for a new one, its key never does. 0 for
    // a view the document does not hold.
    int GetViewKey(VView* view) const;
    VView* FindViewByKey(int key) const;  // null once that view has gone (and for 0)
    // The keys of the views there are now, in list order or last first.
    std::vector<int> GetViewKeys(bool lastFirst) const;
    // Tells every view, in list order, that data changed: a view id or record id of 0 or less
    // stands for any; `step` is the undo step that made the change, or null.
    void UpdateAllViews(int viewId, int dataId, QUndoOp* step);
    // The first view with that id that is not the backup tab and, for a positive record id,
    // shows that record; null when none.
    VView* FindView(int viewId, int dataId) const;
    VView* FindView(wxWindow* mainWindow) const;  // by its notebook page; null when none
    // Shows and starts, or stops and hides, every view's activity indicator, in list order.
    void UpdateActivityIndicators(bool show);

    // Visits every view in list order. A visit may open or close views (a view's update, a box's
    // event loop): the views there were when it began are walked by key, and one closed
    // meanwhile, deleted by now, is passed over.
    template <typename Visit> void ForEachView(Visit visit)
    {
        for (int key : GetViewKeys(/*lastFirst=*/false))
            if (VView* view = FindViewByKey(key))
                visit(view);
    }

    // Undo steps the owner no longer wants. A step without an outstanding cloud request is
    // deleted at once; one with a request is kept until ReleaseParkedSteps finds it complete, so
    // that the request's completion always finds its operations alive.
    void DiscardStep(QUndoOp* step);
    // Deletes every parked step that has no outstanding request any more; the cloud completion
    // calls it after storing a reply. Returns how many went.
    int ReleaseParkedSteps();
    size_t GetParkedStepCount() const { return m_parkedSteps.size(); }

private:
    static void ActivityCallback(QDocument* document, bool busy);

    VFrame* m_mainFrame = nullptr;  // not owned
    QDb m_db;
    VViewArray m_views;                   // owned
    std::vector<int> m_viewKeys;          // each view's key, in the order of m_views
    int m_lastViewKey = 0;                // the key given to the newest view
    std::unique_ptr<VCurl> m_curl;        // 8 workers; stopped before the database goes
    std::unique_ptr<QReports> m_reports;  // goes after the views that read it
    std::unique_ptr<wxHtmlEasyPrinting> m_printing;
    std::vector<QUndoOp*> m_parkedSteps;  // owned; each waits for its cloud requests

    static QViewFuncs s_viewFuncs;
};
