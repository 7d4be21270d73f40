// Tests of the HTML fragments of a record's view and of the box that shows it. They need the
// toolkit's display because the colours follow the desktop's appearance; the expected texts are
// the light ones, so the tests skip on a dark desktop.
#include "QData.h"
#include "QDb.h"
#include "QPrintColumns.h"
#include "QSchema.h"
#include "QVTestSupport.h"
#include "VGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Ids of the fixture's two schemas, their fields and one title text. CARD_UNDECLARED is added to
// neither schema, so asking the record for it exercises the path for a field that does not exist.
enum HtmlTestIds
{
    CARD_TYPE = 9751,
    CARD_NAME = 9851,   // text, labelled "Variety" in the resources
    CARD_ALPHA = 9852,  // double, 1 decimal, unit label "%", labelled "Alpha" by its name
    CARD_NOTES = 9853,  // text
    CARD_STEPS = 9854,  // table of steps
    CARD_BLANK = 9855,  // text whose label is empty

    CARD_STEP_TYPE = 9752,
    CARD_STEP_NAME = 9861,

    CARD_TITLE = 9871,  // a resource text used as a block title
    CARD_UNDECLARED = 9899,
};

// Answers for two pairs of kind and id. The result is read from `out` itself, so `out` has to
// arrive empty for an unmatched id to count as not found. CARD_ALPHA is left unanswered so that
// its label falls back to the field's name.
bool HtmlTestTexts(int id, QResTextKind kind, wxString& out)
{
    if (kind == QRES_LABEL && id == CARD_NAME)
        out = wxT("Variety");
    else if (kind == QRES_STRING && id == CARD_TITLE)
        out = wxT("Hops");
    return !out.empty();
}

// Gives the step type a single column headed "Step"; returning false for other types tells the
// caller that they have no print columns.
bool HtmlTestColumns(int itemType, QPrintColumns& out)
{
    if (itemType != CARD_STEP_TYPE)
        return false;
    out.Add(CARD_STEP_NAME, 80, 0, wxT("Step"));
    return true;
}

// Prints `arg` after the heading so that a test can see that the number given to ShowHTMLView
// arrives here: "Saaz" with 7 gives `<h4>Saaz</h4>7`.
wxString HtmlTestView(QData* record, int arg)
{
    return wxString::Format(wxT("<h4>%s</h4>%d"), record->GetString(CARD_NAME), arg);
}
}  // namespace

// Each test gets a fresh database and card record. The constructor replaces the text and column
// lookups, which live outside the fixture, and the destructor puts the earlier ones back so that
// other tests do not see these.
class QDataHtmlTest : public ::testing::Test
{
protected:
    QDataHtmlTest()
    {
        // The step schema is not kept in a member; tests find it again through the database by
        // CARD_STEP_TYPE.
        QSchema* step = new QSchema(db, CARD_STEP_TYPE, wxT("Step"));
        step->AddVText(CARD_STEP_NAME, wxT("Name"), wxT(""));
        card = new QSchema(db, CARD_TYPE, wxT("Card"));
        card->AddVText(CARD_NAME, wxT("Name"), wxT(""));
        card->AddDouble(CARD_ALPHA, wxT("Alpha"), 5.5, 0);
        card->SetUnits(CARD_ALPHA, wxT("%"), 1);
        card->AddVText(CARD_NOTES, wxT("Notes"), wxT(""));
        card->AddTable(CARD_STEPS, wxT("Steps"), CARD_STEP_TYPE);
        // The default "plain" gives the field a value to show, so the case without a label needs
        // no text set first.
        card->AddVText(CARD_BLANK, wxT(""), wxT("plain"));
        record = QData(db, *card);
        previousTexts = QSetResTextLookup(HtmlTestTexts);
        // The current lookup must be read before Set replaces it, whereas QSetResTextLookup hands
        // back the earlier function itself.
        previousColumns = QPrintColumns::Lookup().Get();
        QPrintColumns::Lookup().Set(HtmlTestColumns);
    }

    ~QDataHtmlTest() override
    {
        // Runs in the destructor's body, while `db` is still alive; members are destroyed only
        // after it.
        record.Free();
        QSetResTextLookup(previousTexts);
        QPrintColumns::Lookup().Set(previousColumns);
    }

    void SetUp() override
    {
        // A skip here keeps the test body from running, but the destructor still runs and restores
        // the lookups.
        if (IsDarkMode())
            GTEST_SKIP() << "the expected texts are the light ones";
    }

    // Declared before `record` so that it is destroyed after it.
    QDb db;
    QSchema* card;
    QData record;
    QResTextLookup previousTexts;
    QPrintColumns::ColumnLookup::Func previousColumns;
};

TEST_F(QDataHtmlTest, FieldIsLabelAndValueWithValuesAsText)
{
    const struct
    {
        int field;
        const wchar_t* value;  // for text fields
        const wchar_t* expected;
    } cases[] = {
        // The example of the record view: label by the field's name, value with its unit.
        {CARD_ALPHA, nullptr,
         L"<span style='font-size: 1em; margin: 0.1em 0.5em;'><span style='color:darkblue;'>"
         L"Alpha: </span>5.5 %</span>"},
        // Markup in a value shows as text; the label comes from the resources.
        {CARD_NAME, L"a <b> & c",
         L"<span style='font-size: 1em; margin: 0.1em 0.5em;'><span style='color:darkblue;'>"
         L"Variety: </span>a &lt;b&gt; &amp; c</span>"},
        {CARD_NAME, L"Stout <script>alert(1)</script>",
         L"<span style='font-size: 1em; margin: 0.1em 0.5em;'><span style='color:darkblue;'>"
         L"Variety: </span>Stout &lt;script&gt;alert(1)&lt;/script&gt;</span>"},
        // No label: no label span.
        {CARD_BLANK, nullptr, L"<span style='font-size: 1em; margin: 0.1em 0.5em;'>plain</span>"},
        {CARD_UNDECLARED, nullptr, L"<span style='font-size: 1em; margin: 0.1em 0.5em;'></span>"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        // A null value leaves the field at its schema default, such as 5.5 for CARD_ALPHA.
        if (c.value)
            record.SetString(c.field, c.value);
        // The starting text must be gone afterwards: GetHtmlField overwrites `out`, while
        // GetHtmlTable appends to it.
        wxString out = wxT("replaced");
        record.GetHtmlField(c.field, out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(QDataHtmlTest, ColumnsAndRowsOfFields)
{
    record.SetString(CARD_NAME, wxT("Saaz"));
    // The expected texts below are built from these fragments, so this test pins only the wrapper,
    // title and separators, not the look of a field.
    wxString name, alpha;
    record.GetHtmlField(CARD_NAME, name);
    record.GetHtmlField(CARD_ALPHA, alpha);

    wxString out;
    // Title 0 means no title and a null style gives an empty style attribute. The break follows
    // each field, the last one included.
    record.GetHtmlCol({CARD_NAME, CARD_ALPHA}, out, 0, nullptr);
    EXPECT_EQ(out, wxT("<div style=''>") + name + wxT("<br />") + alpha + wxT("<br /></div>"));

    record.GetHtmlCol({CARD_ALPHA}, out, CARD_TITLE, L"float:left; margin: 0.4em 1em;");
    EXPECT_EQ(out, wxT("<div style='float:left; margin: 0.4em 1em;'>")
                           wxT("<b><span style='color:blue; font-size: 1.1em; margin: 1em 0;'>Hops")
                               wxT("</span></b><br/ >") +
                       alpha + wxT("<br /></div>"));

    // Three non-breaking spaces take the place of the break, again also after the last field.
    record.GetHtmlRow({CARD_NAME, CARD_ALPHA}, out, 0, L"margin: 0.4em 1em;");
    EXPECT_EQ(out, wxT("<div style='margin: 0.4em 1em;'>") + name + wxT("&nbsp;&nbsp;&nbsp;") +
                       alpha + wxT("&nbsp;&nbsp;&nbsp;</div>"));

    record.GetHtmlRow({}, out, CARD_TITLE, nullptr);  // the title alone
    EXPECT_EQ(out, wxT("<div style=''><b><span style='color:blue; font-size: 1.1em; ")
                       wxT("margin: 1em 0;'>Hops</span></b><br/ ></div>"));
}

TEST_F(QDataHtmlTest, NotesKeepTheirLinesAndShowMarkupAsText)
{
    // Holds both markup and a line break: the angle brackets must be escaped while the newline
    // becomes a real `<br>`, so escaping cannot come after the newline is turned into a tag.
    record.SetString(CARD_NOTES, wxT("Dry hop <5 days>\nthen cold crash"));
    wxString out;
    record.GetHtmlNotes(CARD_NOTES, out, CARD_TITLE);
    EXPECT_EQ(out, wxT("<div style='clear:both; margin: 0.2em 1em;'>")
                       wxT("<b><span style='color:blue; font-size: 1.1em; margin: 1em 0;'>Hops")
                           wxT("</span></b><br/ ><span style='margin: 0.1em 0.5em;'>")
                               wxT("Dry hop &lt;5 days&gt;<br>then cold crash</span></div>"));
    // Any `<b>` could only come from the title, since the note holds none.
    record.GetHtmlNotes(CARD_NOTES, out, 0);
    EXPECT_EQ(out.Find(wxT("<b>")), wxNOT_FOUND);
}

TEST_F(QDataHtmlTest, TableIsStyledAndDividedEvenWithoutColumns)
{
    const wxString style = wxT("<style>table, td, th { font-size: 1em; font-style:sans-serif; } ")
        wxT("th {color:blue; } </style><div>");
    QData steps(&db, record.GetObject(CARD_STEPS));
    QData step(db, *db.GetSchema(CARD_STEP_TYPE));
    step.SetString(CARD_STEP_NAME, wxT("Mash <in>"));
    steps.TAdd(step.GetId());

    // The text already in `out` must survive in front of the style block.
    wxString out = wxT("before ");
    QData::GetHtmlTable(steps, out);
    EXPECT_TRUE(out.StartsWith(wxT("before ") + style));
    EXPECT_NE(out.Find(wxT("<td align=\"left\">\nMash &lt;in&gt;</td>")), wxNOT_FOUND);
    EXPECT_TRUE(out.EndsWith(wxT("</table>\n</div>")));

    QPrintColumns::Lookup().Set(nullptr);  // the item type has no print columns
    // Needed because GetHtmlTable appends; without it the first table would precede the expected
    // text.
    out.clear();
    QData::GetHtmlTable(steps, out);
    EXPECT_EQ(out, style + wxT("</div>"));
}

TEST_F(QDataHtmlTest, ViewIsShownThroughThePresenterWithItsNote)
{
    QVMessageRecorder recorder;
    // With no view function on the schema the call returns 0, which differs from the scripted
    // button answers below.
    EXPECT_EQ(record.ShowHTMLView(nullptr, wxT("unused"), L"Note", L"Copy", 7), 0);
    EXPECT_TRUE(recorder.Messages().empty());  // no view function: nothing shown

    // The function is set on the schema, not on the record, and takes effect for the record that
    // already exists.
    card->SetHtmlFunc(HtmlTestView);
    record.SetString(CARD_NAME, wxT("Saaz"));
    // The answer is scripted before the call that consumes it. Two different answers show that
    // ShowHTMLView returns the button chosen rather than a fixed value.
    recorder.Script(wxOK);
    EXPECT_EQ(record.ShowHTMLView(nullptr, wxT("unused"), L"Preloaded item", L"Copy", 7), wxOK);
    recorder.Script(wxCANCEL);
    EXPECT_EQ(record.ShowHTMLView(nullptr, wxT("unused"), nullptr, L"Copy", 3), wxCANCEL);

    const auto& m = recorder.Messages();
    // Stops the test here if a message is absent, as the lines below index both.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, wxT("<h4>Saaz</h4>7<div style='padding: 0.3em; margin: 1em; ")
                             wxT("text-align: center; background: lightgrey; border: 1px solid ")
                                 wxT("grey; border-radius: 5px; font: 0.8em sans-serif;'>")
                                     wxT("Preloaded item</div>"));
    // "Copy" is the caller's label, while "Ok" is not passed in by the test and so comes from
    // ShowHTMLView.
    EXPECT_TRUE(m[0].customButtons);
    EXPECT_EQ(m[0].first, wxT("Copy"));
    EXPECT_EQ(m[0].second, wxT("Ok"));
    // A null note adds no box after the view's own text.
    EXPECT_EQ(m[1].text, wxT("<h4>Saaz</h4>3"));
}
