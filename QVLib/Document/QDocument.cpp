// The base document: ownership of the database, views, HTTP client, report registry and printing
// object, the view list and its updates, the activity indicators, and the parking of undo steps
// whose cloud requests are outstanding.
#include "QDocument.h"

#include "QReports.h"
#include "QUndoOp.h"
#include "VCurl.h"
#include "VGlobals.h"

#include <wx/html/htmprint.h>

#include <algorithm>

// Holds what the views of one document share and takes care of undo steps that are dropped while
// their cloud requests still run. Views are reached only through the functions in s_viewFuncs, so
// this code needs no knowledge of their class. m_views and m_viewKeys run in parallel, and every
// change must keep them at equal length and order. A dropped step goes through DiscardStep, which
// deletes or parks it; ReleaseParkedSteps deletes parked steps once they are complete, and the
// destructor takes the rest.
QViewFuncs QDocument::s_viewFuncs;

QDocument::QDocument() : m_curl(new VCurl(8)), m_reports(new QReports)
{
    m_db.SetDocument(this);
    m_curl->SetDocument(this);
    m_curl->SetActivityFunc(&QDocument::ActivityCallback);
}

QDocument::~QDocument()
{
    // DeleteView removes the entry from the list, which ends the loop.
    while (!m_views.empty())
        DeleteView(m_views.back());
    m_printing.reset();
    m_reports.reset();
    m_curl.reset();  // the workers are joined: no request can reach a step any more
    for (QUndoOp* step : m_parkedSteps)
    {
        // Abandoning comes before deleting, because an operation's destructor asserts that its
        // request is not outstanding. The steps are deleted here, while m_db still exists, since
        // their operations free records in it.
        step->AbandonCloudRequests();
        delete step;
    }
    m_parkedSteps.clear();
}

void QDocument::CloudSyncDialog(VPanel* panel, QData& cloudTable) {}

// Called by DbOp::ArchiveHook ahead of the SQL write; this base version keeps no archive.
void QDocument::DoArchiveData(QData& record, int reason) {}

bool QDocument::EditItem(VView* view, QData& item, QData& table, int flags)
{
    return true;
}

void QDocument::OpenFileInTab(wxString& path, bool progress, bool backupTab) {}

wxHtmlEasyPrinting* QDocument::GetEasyPrinting()
{
    // Created on first use and kept by the document, so callers must not delete the returned
    // object.
    if (!m_printing)
        m_printing.reset(new wxHtmlEasyPrinting(QTrans(wxT("Printing")), nullptr));
    return m_printing.get();
}

// ---- Views ------------------------------------------------------------------------------------

VView* QDocument::GetView(int index) const
{
    return index >= 0 && size_t(index) < m_views.size() ? m_views[size_t(index)] : nullptr;
}

void QDocument::AddView(VView* view)
{
    if (!view || HasView(view))
        return;
    m_views.push_back(view);
    // Keys count up and are not given out again when a view goes, so an old key finds no view
    // instead of a newer one.
    m_viewKeys.push_back(++m_lastViewKey);
}

void QDocument::DeleteView(VView* view)
{
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end())
        return;
    // The key goes first, because its position is computed from `it`, which erasing the view makes
    // invalid.
    m_viewKeys.erase(m_viewKeys.begin() + (it - m_views.begin()));
    m_views.erase(it);
    // Destroyed only after both lists have let go of it, so a lookup made during destruction no
    // longer finds the view.
    s_viewFuncs.destroy(view);
}

int QDocument::GetViewKey(VView* view) const
{
    auto it = view ? std::find(m_views.begin(), m_views.end(), view) : m_views.end();
    return it == m_views.end() ? 0 : m_viewKeys[size_t(it - m_views.begin())];
}

std::vector<int> QDocument::GetViewKeys(bool lastFirst) const
{
    // A copy, so a caller can go through it while views come and go and look each key up with
    // FindViewByKey, which gives null for a view that is gone.
    std::vector<int> keys = m_viewKeys;
    if (lastFirst)
        std::reverse(keys.begin(), keys.end());
    return keys;
}

VView* QDocument::FindViewByKey(int key) const
{
    auto it = key > 0 ? std::find(m_viewKeys.begin(), m_viewKeys.end(), key) : m_viewKeys.end();
    return it == m_viewKeys.end() ? nullptr : m_views[size_t(it - m_viewKeys.begin())];
}

bool QDocument::HasView(VView* view) const
{
    return view && std::find(m_views.begin(), m_views.end(), view) != m_views.end();
}

void QDocument::UpdateAllViews(int viewId, int dataId, QUndoOp* step)
{
    ForEachView([=](VView* view) { s_viewFuncs.update(view, viewId, dataId, step); });
}

VView* QDocument::FindView(int viewId, int dataId) const
{
    // Unset, every view would have id 0 and answer a search for view 0.
    if (!s_viewFuncs.getId.IsSet() || !s_viewFuncs.getDataId.IsSet() ||
        !s_viewFuncs.isBackupTab.IsSet())
        return nullptr;
    for (VView* view : m_views)
    {
        if (s_viewFuncs.getId(view) != viewId || s_viewFuncs.isBackupTab(view))
            continue;
        // A data id of 0 or less matches any data: FindView(3, 0) gives the first view with id 3,
        // FindView(3, 41) only one that shows record 41. Backup tabs are passed over in both
        // cases.
        if (dataId <= 0 || s_viewFuncs.getDataId(view) == dataId)
            return view;
    }
    return nullptr;
}

VView* QDocument::FindView(wxWindow* mainWindow) const
{
    // Unset, every view would answer a search for no window.
    if (!s_viewFuncs.getMainWindow.IsSet())
        return nullptr;
    for (VView* view : m_views)
        if (s_viewFuncs.getMainWindow(view) == mainWindow)
            return view;
    return nullptr;
}

void QDocument::UpdateActivityIndicators(bool show)
{
    ForEachView([show](VView* view) { s_viewFuncs.showActivity(view, show); });
}

void QDocument::ActivityCallback(QDocument* document, bool busy)
{
    if (document)
        document->UpdateActivityIndicators(busy);
}

// ---- Steps waiting for the cloud --------------------------------------------------------------

void QDocument::DiscardStep(QUndoOp* step)
{
    if (!step)
        return;
    // The caller gives up the step in either case. An incomplete one is parked because the HTTP
    // client still holds the addresses of its operations.
    if (step->IsCloudComplete())
        delete step;
    else
        m_parkedSteps.push_back(step);
}

int QDocument::ReleaseParkedSteps()
{
    int released = 0;
    for (size_t i = 0; i < m_parkedSteps.size();)
    {
        QUndoOp* step = m_parkedSteps[i];
        if (!step->IsCloudComplete())
        {
            ++i;
            continue;
        }
        // The index stays, as the next step moves into the gap. With A and C complete and B
        // waiting, A goes at 0, B is passed at 0, C goes at 1, and the result is 2 with B still
        // parked.
        m_parkedSteps.erase(m_parkedSteps.begin() + long(i));
        delete step;
        ++released;
    }
    return released;
}
