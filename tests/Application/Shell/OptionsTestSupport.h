// What the tests of the settings record and of the options dialog share: the globals a confirmed
// exchange changes (number formats, pounds and ounces, tips), put back when the guard goes; file
// helpers; and a driver that answers the forms a handler opens one after the other.
#pragma once

#include "QData.h"
#include "QDb.h"
#include "QReports.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "VListCtrl.h"
#include "VLocale.h"

#include "ControlTestSupport.h"

#include <sqlite3.h>

#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/timer.h>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// The browser opener of the tests (VSetBrowserOpener): keeps the addresses it is handed in
// g_browsed instead of opening them.
inline std::vector<wxString> g_browsed;
inline bool RecordBrowser(const wxString& url)
{
    g_browsed.push_back(url);
    return true;
}

class OptionsGlobalsGuard
{
public:
    OptionsGlobalsGuard()
        : m_currency(QCurrency), m_decimal(QDecimal), m_curPrecision(QCurPrecision),
          m_pPrecedes(QP_CS_Precedes), m_nPrecedes(QN_CS_Precedes),
          m_lbsOz(QShowLbsOz()), m_tips{QData::_pop_checkbox, QData::_pop_combo, QData::_pop_text,
                                        VListCtrl::_pop_list}
    {
    }
    ~OptionsGlobalsGuard()
    {
        QCurrency = m_currency;
        QDecimal = m_decimal;
        QCurPrecision = m_curPrecision;
        QP_CS_Precedes = m_pPrecedes;
        QN_CS_Precedes = m_nPrecedes;
        QSetShowLbsOz(m_lbsOz);
        QData::_pop_checkbox = m_tips[0];
        QData::_pop_combo = m_tips[1];
        QData::_pop_text = m_tips[2];
        VListCtrl::_pop_list = m_tips[3];
    }
    OptionsGlobalsGuard(const OptionsGlobalsGuard&) = delete;
    OptionsGlobalsGuard& operator=(const OptionsGlobalsGuard&) = delete;

private:
    wxString m_currency;
    int m_decimal;
    int m_curPrecision;
    bool m_pPrecedes, m_nPrecedes, m_lbsOz;
    bool m_tips[4];
};

// A small "Recipe" over the database's equipment table, with what the settings show of the
// default recipe: its name, folder, brewer, type and equipment profile.
inline void SmallRecipeType(QDb& db)
{
    if (db.HasSchema(RT_RECIPE) || !db.GetSchema(RT_EQUIPMENT))
        return;
    QSchema* recipe = new QSchema(db, RT_RECIPE, L"Recipe");
    recipe->AddVText(F_RECIPE_NAME, L"name", L"");
    recipe->AddInt(F_FOLDER_ID, L"FolderId", 0, 0);
    recipe->AddVText(F_R_BREWER, L"Brewer", L"");
    recipe->AddInt(F_R_TYPE, L"Type", 2, 0);
    recipe->AddObject(F_R_EQUIPMENT, *db.GetSchema(RT_EQUIPMENT), 0);
}

// The whole text of a file; empty when it cannot be read.
inline wxString ReadAll(const wxString& path)
{
    wxString text;
    wxFFile file(path, wxT("r"));
    if (file.IsOpened())
        file.ReadAll(&text);
    return text;
}

// Writes `text` as the whole file.
inline void WriteAll(const wxString& path, const wxString& text)
{
    wxFFile file(path, wxT("w"));
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write(text);
}

// The names of the registry's reports that are not the program's, in table order.
inline wxString RegistryCustomNames(QReports& registry)
{
    QData reports(&registry, registry.GetReportTable());
    wxString names;
    for (int i = 0; i < reports.TGetSize(); ++i)
    {
        QData report(&registry, reports.TGetItem(i));
        if (report.GetInt(QReports::SYS_REPORT) == 0)
            names += report.GetString(QReports::RPT_NAME) + wxT(";");
    }
    return names;
}

// The stored custom report names, in row order.
inline wxString StoredNames(const wxString& path)
{
    sqlite3* raw = nullptr;
    sqlite3_stmt* rows = nullptr;
    wxString names;
    if (sqlite3_open(path.utf8_str(), &raw) == SQLITE_OK &&
        sqlite3_prepare_v2(raw, "SELECT RptName FROM CustomReports ORDER BY rowid", -1, &rows,
                           nullptr) == SQLITE_OK)
        while (sqlite3_step(rows) == SQLITE_ROW)
            names +=
                wxString::FromUTF8(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) +
                wxT(";");
    sqlite3_finalize(rows);
    sqlite3_close(raw);
    return names;
}

// Answers the modal forms the code under test opens, one step for each new form on top, and
// marks each form it answered (a form opened after the last one was destroyed may get the same
// address). It looks every 20 ms from a timer, which runs inside every modal loop and leaves
// other events their turn. A form that does not come within 30 s is a test failure.
class FormSteps
{
public:
    explicit FormSteps(std::vector<std::function<void(wxDialog*)>> steps)
        : m_steps(std::move(steps))
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        if (!m_steps.empty())
            m_timer.Start(POLL_MS);
    }
    ~FormSteps() { m_timer.Stop(); }
    FormSteps(const FormSteps&) = delete;
    FormSteps& operator=(const FormSteps&) = delete;
    size_t Done() const { return m_done; }

private:
    static constexpr int POLL_MS = 20;
    static constexpr int MAX_LOOKS = 30000 / POLL_MS;
    static constexpr const wchar_t* ANSWERED = L"answered by the test";

    void Look()
    {
        wxDialog* form = TopDialog();
        if (!form || form->GetName() == ANSWERED)
        {
            if (++m_looks >= MAX_LOOKS)
            {
                m_timer.Stop();
                ADD_FAILURE() << "no form after step " << m_done;
            }
            return;
        }
        form->SetName(ANSWERED);
        m_looks = 0;
        if (m_done + 1 >= m_steps.size())
            m_timer.Stop();
        m_steps[m_done++](form);
    }

    std::vector<std::function<void(wxDialog*)>> m_steps;
    wxTimer m_timer;
    size_t m_done = 0;
    int m_looks = 0;
};
