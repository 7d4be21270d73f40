// The titles and tips the brewer reads, over every dialog template of every record type and every
// command the menus and tool bars show, once the program's modules are registered: a dialog is
// titled with a label, never a record type's internal name, an id in brackets or the ellipsis of
// the menu entry that opens it, and no list's tooltip names an id.
#include "ReportsWorld.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Shell/QVFrame.h"
#include "VPanel.h"

#include <wx/regex.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{
// A record type's name as files keep it is an internal one when it is written as an identifier:
// joined words ("AgeData"), a dot ("Tool.Bitterness") or an underscore. A one-word name
// ("Yeast") is also the word a brewer reads.
bool WrittenAsAnIdentifier(const wxString& name)
{
    if (name.Contains(wxT(".")) || name.Contains(wxT("_")))
        return true;
    for (size_t i = 1; i < name.length(); ++i)
        if (wxIslower(name[i - 1]) && wxIsupper(name[i]))
            return true;
    return false;
}

class Titles
{
public:
    explicit Titles(QDb& db) : m_typeIds(db.GetSchemaIds())
    {
        for (int id : m_typeIds)
            if (WrittenAsAnIdentifier(db.GetSchema(id)->GetName()))
                m_internal.insert(db.GetSchema(id)->GetName());
    }

    // What a brewer should not read in `text`; empty when nothing.
    wxString Fault(const wxString& text) const
    {
        wxString trimmed = text;
        trimmed.Trim().Trim(/*fromRight=*/false);
        if (m_internal.count(trimmed))
            return wxT("a record type's internal name");
        if (trimmed.EndsWith(wxT("...")) || trimmed.EndsWith(wxT("\u2026")))
            return wxT("a menu entry's ellipsis");
        // "American Ale (7426)": a record type's id in brackets.
        wxRegEx bracketed(wxT("[([] *([0-9]+) *[])]"));
        wxString rest = trimmed;
        while (bracketed.Matches(rest))
        {
            long number = 0;
            bracketed.GetMatch(rest, 1).ToLong(&number);
            if (std::count(m_typeIds.begin(), m_typeIds.end(), int(number)))
                return wxT("an id in brackets");
            size_t start = 0, length = 0;
            bracketed.GetMatch(&start, &length, 0);
            rest = rest.Mid(start + length);
        }
        return wxEmptyString;
    }

    // Notes the fault of the title a dialog opened with the id's short or long menu name gets.
    void CheckDialogLabels(int id, wxString& faults) const
    {
        for (auto get : {&QResource::GetShortMenuName, &QResource::GetMenuName})
        {
            wxString label;
            if (!(QGetRes()->*get)(id, label) || label.empty())
                continue;
            const wxString title = VPanel::DialogTitle(label);
            const wxString fault = Fault(title);
            if (!fault.empty())
                faults << id << wxT(" \"") << title << wxT("\": ") << fault << wxT("\n");
        }
    }

private:
    std::vector<int> m_typeIds;
    std::set<wxString> m_internal;
};
}  // namespace

// Every dialog a record type has (its edit form, its choosers, the dialogs a command lays out on
// it) is opened with the short or the long menu name of its template as the label, and so is
// every dialog a command of the menus and tool bars opens: each gives a title a brewer reads.
TEST(QVTitlesTest, EveryDialogIsTitledWithALabel)
{
    ReportsWorld world;
    QDb& db = *world.Db();
    const Titles titles(db);
    wxString faults;
    size_t templates = 0;
    for (int type : db.GetSchemaIds())
        for (int templateId : db.GetSchema(type)->GetDlgTemplateIds())
        {
            titles.CheckDialogLabels(templateId, faults);
            ++templates;
        }
    EXPECT_GT(templates, 100u);  // the forms of every table, tool and dialog record
    for (int id : QVFrame::GetShownCommandIds())
        titles.CheckDialogLabels(id, faults);
    EXPECT_TRUE(faults.empty()) << faults.utf8_string();
}

// The rules themselves: what they take for an internal name, an ellipsis and an id.
TEST(QVTitlesTest, TheRulesKnowAnInternalNameAnEllipsisAndAnId)
{
    ReportsWorld world;
    const Titles titles(*world.Db());
    const struct
    {
        const wchar_t* text;
        bool faulty;
    } cases[] = {
        {L"AgeData", true},                // the fermentation reading's record type
        {L"Fermentation reading", false},  // its label
        {L"Yeast", false},                 // a type's one-word name is a word too
        {L"Options...", true},
        {L"American Ale (7426)", true},   // the yeast's record type id
        {L"American Ale (1056)", false},  // a product number
        {L"Cascade [5.75 %]", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString(c.text).utf8_string());
        EXPECT_EQ(!titles.Fault(c.text).empty(), c.faulty);
    }
}

// The tooltip of every record type that has one, for a new record of the type: the record's name
// and its kind or key in words, never the id a field holds.
TEST(QVTitlesTest, NoListTipNamesAnId)
{
    ReportsWorld world;
    QDb& db = *world.Db();
    const Titles titles(db);
    wxString faults;
    int tips = 0;
    for (int type : db.GetSchemaIds())
    {
        if (!db.GetSchema(type)->GetTipField())
            continue;
        QData record(&db, db.New(type));
        wxString tip;
        if (record.IsValid() && record.GetTipText(tip))
        {
            ++tips;
            const wxString fault = titles.Fault(tip.BeforeFirst(wxT('\n')));
            if (!fault.empty())
                faults << type << wxT(" \"") << tip << wxT("\": ") << fault << wxT("\n");
        }
        record.Free();
    }
    EXPECT_GE(tips, 10);  // the ingredients, profiles, recipes, notes and shopping items
    EXPECT_TRUE(faults.empty()) << faults.utf8_string();
}
