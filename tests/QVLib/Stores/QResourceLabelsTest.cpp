// Tests of the label texts of the installed resource database: every field row's label is what
// a form, tab or dialog shows beside the field's control, so it must read as a short label for
// the brewer and never as the field's description, whole or cut off.
#include "QResource.h"

#include "QData.h"
#include "QVTestSupport.h"
#include "VGlobals.h"

#include <gtest/gtest.h>

#include <wx/regex.h>
#include <wx/tokenzr.h>

#include <vector>

namespace
{
// Longest label a form's label column makes room for, in characters.
constexpr size_t MAX_LABEL_LENGTH = 32;

// Why a row's label is not a label text; empty when it is one. `description` is the row's own
// description, which a label must not merely repeat or cut.
wxString LabelFault(const wxString& label, const wxString& description)
{
    if (label.empty())
        return wxT("no label");
    if (label.length() > MAX_LABEL_LENGTH)
        return wxT("longer than a label column");
    wxArrayString words = wxStringTokenize(label, wxT(" "));
    static const wxString articles[] = {wxT("The"), wxT("A"), wxT("An")};
    for (const wxString& article : articles)
        if (words[0] == article)
            return wxT("opens like a sentence");
    // A phrase cut off in the middle ends in a word that needs something after it.
    static const wxString dangling[] = {wxT("the"), wxT("a"),   wxT("an"),      wxT("and"),
                                        wxT("or"),  wxT("its"), wxT("between"), wxT("their")};
    for (const wxString& word : dangling)
        if (words.Last().Lower() == word)
            return wxT("ends in the middle of a phrase");
    if (wxString(wxT(",;:(-")).Find(label.Last()) != wxNOT_FOUND)
        return wxT("ends in punctuation");
    if (wxRegEx(wxT("[0-9]{4}")).Matches(label))
        return wxT("names a resource id");
    // The description cut at a bracket whose phrase goes on after it ("Measured final" of
    // "Measured final (packaged) volume"); a qualifier after the bracket ("... (IBU) of the
    // adjust dialog") leaves the label whole.
    if (description.StartsWith(label + wxT(" (")))
    {
        wxString rest = description.Mid(label.length() + 2).AfterFirst(')');
        if (wxRegEx(wxT("^ +[A-Za-z]")).Matches(rest) &&
            !wxRegEx(wxT("^ +(of|for|in|on|at|by|from|with|as|when|to) ")).Matches(rest))
            return wxT("the description cut at a bracket");
    }
    // A description repeated as the label names the control it fills, not the value it shows.
    static const wxString controls[] = {wxT("text"), wxT("slider"), wxT("button"), wxT("chooser")};
    if (label == description)
        for (const wxString& control : controls)
            if (words.size() > 1 && words.Last().Lower() == control)
                return wxT("the description naming its control");
    return wxString();
}

TEST(QResourceLabelsTest, TheCheckTellsLabelsFromDescriptions)
{
    struct Case
    {
        const wchar_t* label;
        const wchar_t* description;
        bool isLabel;
    } cases[] = {
        // Labels as the brewer sees them.
        {L"Name", L"Name of a hop variety", true},
        {L"Batch size", L"Batch size (volume, default 640 fl oz)", true},
        {L"Inventory date", L"Inventory date: when the ingredients were last taken", true},
        {L"For a batch of", L"Batch size the amount is given for", true},
        {L"Assistant brewer", L"Assistant brewer", true},
        {L"Stock value", L"Price times the stock of an ingredient", true},
        {L"Target bitterness", L"Target bitterness (IBU) of the adjust-bitterness dialog", true},
        // Descriptions, whole or cut, shown where a label belongs.
        {L"Slider of the liquid pitch rate between",
         L"Slider of the liquid pitch rate between 10444 and 10445", false},
        {L"Pitch rate range text", L"Pitch rate range text", false},
        {L"The cells without a starter count the", L"The cells without a starter count the viable",
         false},
        {L"The brew stopwatch", L"The brew stopwatch (mash and brew-day timer) of the Timers tab",
         false},
        {L"Aging profile name as a chooser button,", L"Aging profile name as a chooser button",
         false},
        {L"Measured final", L"Measured final (packaged) volume", false},
        {L"Aging", L"Aging (fermentation) profile (record of type 7482 Age)", false},
        {L"Measured-value mark of 7287", L"Measured-value mark of 7287", false},
        {L"Target OG between", L"Slider of the target OG", false},
        {L"", L"Notes on a hop variety", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.label).ToStdString());
        EXPECT_EQ(LabelFault(c.label, c.description).empty(), c.isLabel)
            << LabelFault(c.label, c.description);
    }
}

TEST(QResourceLabelsTest, EveryFieldOfTheInstalledDatabaseHasALabelText)
{
    QVMessageRecorder messages;
    wxString dir;
    QGetResourceDir(dir);
    QResource res;
    ASSERT_TRUE(res.LoadSqlResources(dir + wxT("Resources.sqlite")));
    QData table(&res, res.GetTableRecordId(QResource::RES_FIELD));
    ASSERT_TRUE(table.IsValid());
    ASSERT_GT(table.TGetSize(), 1000);  // the program declares well over a thousand fields
    wxString faults;
    for (int i = 0; i < table.TGetSize(); ++i)
    {
        QData row(&res, table.TGetItem(i));
        const wxString label = row.GetString(QResource::RES_LABEL);
        const wxString fault = LabelFault(label, row.GetString(QResource::RES_DESCRIPTION));
        if (!fault.empty())
            faults << row.GetString(QResource::RES_NAME) << wxT(" \"") << label << wxT("\": ")
                   << fault << wxT("\n");
    }
    EXPECT_TRUE(faults.empty()) << faults;
}
}  // namespace
