// What the tests of the settings record and of the options dialog share: the globals a confirmed
// exchange changes (number formats, pounds and ounces, tips), put back when the guard goes.
#pragma once

#include "QData.h"
#include "QDb.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "VListCtrl.h"
#include "VLocale.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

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
