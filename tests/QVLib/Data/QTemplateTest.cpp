// Tests of the report template language and of tables written through print columns: tag forms,
// "$if_" blocks, translation by output kind, sub-records and sub-tables, the bytes of template
// files, HTML header widths and padded text columns.
#include "QPrintColumns.h"
#include "QStream.h"
#include "QTemplate.h"
#include "QVTestSupport.h"
#include "VGlobals.h"
#include "VLocale.h"

#include "QData.h"
#include "QDb.h"
#include "QField.h"
#include "QSchema.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
enum TemplateTestIds
{
    BREWSHEET_TYPE = 9701,
    BREWSHEET_NAME = 9801,        // text, name alias "name"
    BREWSHEET_HOPSTAND = 9802,    // int
    BREWSHEET_ALPHA = 9803,       // double, 1 decimal, unit label "%"
    BREWSHEET_DRYHOP = 9804,      // bool shown "Yes"/"No"
    BREWSHEET_STEPS = 9805,       // table of steps
    BREWSHEET_SPECIAL = 9806,     // int with a special output
    BREWSHEET_FORM = 9807,        // list with XML texts
    BREWSHEET_RESTS = 9808,       // table of mash steps (printed unsorted)
    BREWSHEET_NOTES = 9809,       // text
    BREWSHEET_ELEVATION = 9810,   // double named in upper case, as resource names are
    BREWSHEET_CHILLED = 9813,     // bool without captions
    BREWSHEET_STEPS_HTML = 9814,  // computed HTML text
    BREWSHEET_MASH = 7184,        // the sub-record a recipe keeps its mash profile in

    BREWSHEET_PROFILE_TYPE = 9703,
    BREWSHEET_PROFILE_NAME = 9821,

    BREWSHEET_STEP_TYPE = 9702,
    BREWSHEET_STEP_NAME = 9811,
    BREWSHEET_STEP_TEMP = 9812,  // double, no decimals, unit label "F"
    BREWSHEET_REST_TYPE = QData::MASH_STEP_TYPE,
    BREWSHEET_REST_NAME = 9831,
};

int templateTestScale = 0;

int TemplateTestOptions(int optionId, int fallback)
{
    return optionId == QTemplate::PRINT_SCALE_OPTION ? templateTestScale : fallback;
}

void TemplateTestSpecial(QStream& out, QData& record, int fieldId)
{
    out.Write(wxString::Format(wxT("<special %d of %d>"), fieldId, record.GetType()));
}

bool TemplateTestLabels(int id, QResTextKind kind, wxString& out)
{
    if (kind == QRES_LABEL && id == BREWSHEET_STEPS)
        out = wxT("Steps & rests");
    else if (kind == QRES_STRING && id == S_REPORT_YES)
        out = wxT("Yes");
    else if (kind == QRES_STRING && id == S_REPORT_NO)
        out = wxT("No");
    return !out.empty();
}

// A brew-day list as the recipe writes it: markup of its own, the texts in it escaped.
void TemplateTestStepsHtml(QData&, wxString& text)
{
    text = wxT("<font color='#0000FF'><b>0 min - Add:<ul><li>1 oz - Fuggle &amp; Co</li></ul>")
        wxT("</b></font><font color='#000000'>60 min - End<br></font>");
}

// Every step table prints its name and temperature, sorted by name; mash steps by name alone.
bool TemplateTestColumns(int itemType, QPrintColumns& out)
{
    if (itemType == BREWSHEET_STEP_TYPE)
    {
        out.Add(BREWSHEET_STEP_NAME, 50, 0, wxT("Step"));
        out.Add(BREWSHEET_STEP_TEMP, 30, 1, wxT("Temp"));
    }
    else if (itemType == BREWSHEET_REST_TYPE)
        out.Add(BREWSHEET_REST_NAME, 50, 0, wxT("Rest"));
    else
        return false;
    out.sortIds.Add(itemType == BREWSHEET_STEP_TYPE ? BREWSHEET_STEP_NAME : BREWSHEET_REST_NAME);
    return true;
}
}  // namespace

class QTemplateTest : public ::testing::Test
{
protected:
    QTemplateTest()
    {
        profile = new QSchema(db, BREWSHEET_PROFILE_TYPE, wxT("Profile"));
        profile->AddVText(BREWSHEET_PROFILE_NAME, wxT("name"), wxT(""));

        step = new QSchema(db, BREWSHEET_STEP_TYPE, wxT("Step"));
        step->AddVText(BREWSHEET_STEP_NAME, wxT("Name"), wxT(""));
        step->AddDouble(BREWSHEET_STEP_TEMP, wxT("Temp"), 0, 0);
        step->SetUnits(BREWSHEET_STEP_TEMP, wxT("F"), 0);
        rest = new QSchema(db, BREWSHEET_REST_TYPE, wxT("Rest"));
        rest->AddVText(BREWSHEET_REST_NAME, wxT("Name"), wxT(""));

        sheet = new QSchema(db, BREWSHEET_TYPE, wxT("Sheet"));
        sheet->AddVText(BREWSHEET_NAME, wxT("Name"), wxT(""));
        sheet->AddNameAlias(wxT("name"), BREWSHEET_NAME);
        sheet->AddInt(BREWSHEET_HOPSTAND, wxT("hopstand"), 0, 0);
        sheet->AddDouble(BREWSHEET_ALPHA, wxT("alpha"), 5.5, 0);
        sheet->SetUnits(BREWSHEET_ALPHA, wxT("%"), 1);
        sheet->AddInt(BREWSHEET_DRYHOP, wxT("dryhop"), 1, QFMT_BOOL);
        sheet->SetBoolValues(BREWSHEET_DRYHOP, wxT("Yes"), wxT("No"));
        sheet->AddTable(BREWSHEET_STEPS, wxT("steps"), BREWSHEET_STEP_TYPE);
        sheet->AddInt(BREWSHEET_SPECIAL, wxT("special"), 0, 0);
        sheet->SetSpecialFunc(BREWSHEET_SPECIAL, TemplateTestSpecial);
        wxArrayString forms, xmlForms;
        forms.Add(wxT("Pellet"));
        forms.Add(wxT("Whole leaf"));
        xmlForms.Add(wxT("PELLET"));
        xmlForms.Add(wxT("LEAF"));
        sheet->AddList(BREWSHEET_FORM, wxT("form"), forms, 1);
        sheet->SetXMLList(BREWSHEET_FORM, xmlForms);
        sheet->AddTable(BREWSHEET_RESTS, wxT("rests"), BREWSHEET_REST_TYPE);
        sheet->AddVText(BREWSHEET_NOTES, wxT("notes"), wxT(""));
        sheet->AddObject(BREWSHEET_MASH, *profile, 0);
        sheet->AddDouble(BREWSHEET_ELEVATION, wxT("F_S_ELEVATION"), 1200, 0);
        sheet->SetPrecision(BREWSHEET_ELEVATION, 0);
        sheet->AddNameAlias(wxT("ShortName"), BREWSHEET_NAME);
        sheet->AddInt(BREWSHEET_CHILLED, wxT("chilled"), 0, QFMT_BOOL);
        sheet->AddTextFunc(BREWSHEET_STEPS_HTML, wxT("steps_html"), TemplateTestStepsHtml,
                           QFMT_HTML);

        record = QData(db, *sheet);
        record.SetString(BREWSHEET_NAME, wxT("Pale Ale"));
        QData(&db, record.GetObject(BREWSHEET_MASH))
            .SetString(BREWSHEET_PROFILE_NAME, wxT("Single infusion"));

        previousColumns = QPrintColumns::Lookup().Get();
        QPrintColumns::Lookup().Set(TemplateTestColumns);
        previousLabels = QSetResTextLookup(TemplateTestLabels);
        previousOptions = QSetIntOptionReader(TemplateTestOptions);
        previousCharSize = G_CharSize;
        G_CharSize = wxSize(8, 16);
    }

    ~QTemplateTest() override
    {
        record.Free();
        QPrintColumns::Lookup().Set(previousColumns);
        QSetResTextLookup(previousLabels);
        QSetIntOptionReader(previousOptions);
        G_CharSize = previousCharSize;
    }

    void AddItem(int tableField, QSchema& type, int nameField, const wchar_t* name, double temp = 0)
    {
        QData item(db, type);
        item.SetString(nameField, name);
        if (type.HasField(BREWSHEET_STEP_TEMP))
            item.SetDouble(BREWSHEET_STEP_TEMP, temp);
        QData(&db, record.GetObject(tableField)).TAdd(item.GetId());
    }

    wxString Expand(const wxString& text, int kind = QSTREAM_TEXT, bool allowTables = true)
    {
        QStream in, out;
        in.OpenInputString(text, kind);
        out.OpenOutputString(wxEmptyString, kind);
        EXPECT_TRUE(record.WriteTemplate(in, out, allowTables));
        wxString result;
        out.GetOutputString(result);
        return result;
    }

    QDb db;
    QSchema* profile;
    QSchema* step;
    QSchema* rest;
    QSchema* sheet;
    QData record;
    QPrintColumns::ColumnLookup::Func previousColumns;
    QResTextLookup previousLabels;
    QIntOptionReader previousOptions;
    wxSize previousCharSize;
};

TEST_F(QTemplateTest, TagsAndBlocksExpandInTextOutput)
{
    const struct
    {
        int hopstand;
        const wchar_t* templ;
        const wchar_t* expected;
    } cases[] = {
        // The two if examples: the blank after the if tag and after "$endif" are dropped.
        {0, L"$if_hopstand Hop stand $endif done", L"done"},
        {1, L"$if_hopstand Hop stand $endif done", L"Hop stand done"},
        {0, L"Name: $name<br>", L"Name: Pale Ale<br>"},
        {0, L"$Unknown;", L"$unknown;"},
        {0, L"$version", L"1"},
        {0, L"x $NAME", L"x Pale Ale"},  // tags compare in lower case; the end ends the name
        // A "$" followed by a delimiter is written back: prices survive.
        {0, L"US$ 5, $$name", L"US$ 5, $Pale Ale"},
        // Blocks do not nest: the first "$endif" ends the skip, the second gives nothing.
        {0, L"$if_hopstand a $if_dryhop b $endif c $endif d", L"c d"},
        {1, L"$if_hopstand a $if_dryhop b $endif c $endif d", L"a b c d"},
        // "." belongs to names: "$endif." is no "$endif" and does not end the skip.
        {0, L"$if_hopstand x $endif. y $endif z", L"z"},
        // A "$" delimiter starts the next tag at once, also after a block.
        {1, L"$if_hopstand$name", L"Pale Ale"},
        {0, L"$if_hopstand x$endif$name", L"Pale Ale"},
        // "$if_" over a field that is no int is the tag named by the rest.
        {0, L"$if_alpha yes$endif", L"5.5 yes"},
        {0, L"$if_nothing here", L"$nothing here"},
        // Sub-records: a known object reads its record, an unknown one gives only the delimiter.
        {0, L"[$mash.name]", L"[Single infusion]"},
        {0, L"[$colour.name]", L"[]"},
        {0, L"[$name.x]", L"[]"},      // a dot makes any name an object
        {0, L"[$style.name]", L"[]"},  // a known object the record does not have
        {0, L"$dryhop!", L"Yes!"},     // a bool with captions of its own shows them
        {0, L"$form", L"Whole leaf"},
        {0, L"$special;", L"<special 9806 of 9701>;"},
        {0, L"$print_scale%", L"85%"},
        {0, L"$endif", L""},
        {0, L"$", L"$"},
    };
    templateTestScale = 85;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.templ);
        record.SetInt(BREWSHEET_HOPSTAND, c.hopstand);
        EXPECT_EQ(Expand(c.templ), c.expected);
    }
}

// Field names taken from the resources are upper case, and aliases may be mixed case; a tag,
// read in lower case, reaches them all. A lower-case name of its own is found first.
TEST_F(QTemplateTest, TagsReachNamesOfAnyCase)
{
    const struct
    {
        const wchar_t* templ;
        const wchar_t* expected;
    } cases[] = {
        {L"$f_s_elevation ft", L"1200 ft"},
        {L"$F_S_Elevation ft", L"1200 ft"},
        {L"[$shortname]", L"[Pale Ale]"},
        {L"$if_F_S_ELEVATION x$endif", L"1200 x"},  // still no int: the tag itself
        {L"[$f_s_elevatio]", L"[$f_s_elevatio]"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.templ);
        EXPECT_EQ(Expand(c.templ), c.expected);
    }
    wxString value;
    EXPECT_TRUE(record.GetTagNamed(wxT("f_s_elevation"), value, 0));
    EXPECT_EQ(value, wxT("1200"));
}

// A printout says yes or no where a form ticks a box; exchange files keep TRUE and FALSE.
TEST_F(QTemplateTest, BooleansReadAsTheProgramShowsThem)
{
    const struct
    {
        int chilled;
        int kind;
        const wchar_t* expected;
    } cases[] = {
        {1, QSTREAM_TEXT, L"Chilled: Yes"}, {0, QSTREAM_TEXT, L"Chilled: No"},
        {1, QSTREAM_HTML, L"Chilled: Yes"}, {0, QSTREAM_HTML, L"Chilled: No"},
        {1, QSTREAM_XML, L"Chilled: TRUE"}, {0, QSTREAM_XML, L"Chilled: FALSE"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.chilled << " " << c.kind);
        record.SetInt(BREWSHEET_CHILLED, c.chilled);
        EXPECT_EQ(Expand(wxT("Chilled: $chilled"), c.kind), c.expected);
    }
    EXPECT_EQ(Expand(wxT("$dryhop"), QSTREAM_XML), wxT("YES"));
}

// A field of HTML format is HTML already: an HTML report takes it as it is, a text report its
// text, each list item on a line of its own.
TEST_F(QTemplateTest, HtmlFieldsAreMarkupInHtmlAndTextElsewhere)
{
    wxString html;
    TemplateTestStepsHtml(record, html);
    EXPECT_EQ(Expand(wxT("<div>$steps_html</div>"), QSTREAM_HTML),
              wxT("<div>") + html + wxT("</div>"));
    EXPECT_EQ(Expand(wxT("$steps_html"), QSTREAM_TEXT),
              wxT("0 min - Add:\n  - 1 oz - Fuggle & Co\n60 min - End\n"));
}

TEST_F(QTemplateTest, ValuesAreTranslatedByOutputKind)
{
    record.SetString(BREWSHEET_NAME, wxT("Stout <b> & \"Co\""));
    record.SetString(BREWSHEET_NOTES, wxT("Mash\nthen boil"));
    EXPECT_EQ(Expand(wxT("Name: $name<br>"), QSTREAM_HTML),
              wxT("Name: Stout &lt;b&gt; &amp; &quot;Co&quot;<br>"));
    EXPECT_EQ(Expand(wxT("Name: $name<br>"), QSTREAM_TEXT), wxT("Name: Stout <b> & \"Co\"<br>"));
    EXPECT_EQ(Expand(wxT("$notes"), QSTREAM_HTML), wxT("Mash<br>then boil"));
    // Unknown tags come back untranslated, whatever the kind.
    EXPECT_EQ(Expand(wxT("<$b&>"), QSTREAM_HTML), wxT("<$b&>"));
    // XML outputs get the XML texts of lists.
    EXPECT_EQ(Expand(wxT("<FORM>$form</FORM>"), QSTREAM_XML), wxT("<FORM>LEAF</FORM>"));
}

TEST_F(QTemplateTest, SubTablesAreWrittenThroughTheirPrintColumns)
{
    AddItem(BREWSHEET_STEPS, *step, BREWSHEET_STEP_NAME, wxT("Sparge"), 168);
    AddItem(BREWSHEET_STEPS, *step, BREWSHEET_STEP_NAME, wxT("Mash in"), 152);
    // 50 px at 8 px a character: 11 characters; 30 px: 8. One blank after each cell.
    EXPECT_EQ(Expand(wxT("$steps;")), wxT("Step            Temp \n") wxT("Mash in        152 F \n")
                                          wxT("Sparge         168 F \n;"));
    // Not allowed: nothing, and the delimiter goes too.
    EXPECT_EQ(Expand(wxT("[$steps;]"), QSTREAM_TEXT, /*allowTables=*/false), wxT("[]"));
    // HTML: the caption is the field's resource label, translated.
    wxString html = Expand(wxT("$steps"), QSTREAM_HTML);
    EXPECT_NE(html.Find(wxT("<caption>Steps &amp; rests</caption>")), wxNOT_FOUND);
    EXPECT_LT(html.Find(wxT("Mash in")), html.Find(wxT("Sparge")));

    // Mash steps keep their order; other tables keep the sorted one afterwards.
    AddItem(BREWSHEET_RESTS, *rest, BREWSHEET_REST_NAME, wxT("Protein"));
    AddItem(BREWSHEET_RESTS, *rest, BREWSHEET_REST_NAME, wxT("Beta"));
    EXPECT_EQ(Expand(wxT("$rests")), wxT("Rest        \nProtein     \nBeta        \n"));
    QData steps(&db, record.GetObject(BREWSHEET_STEPS));
    EXPECT_EQ(QData(&db, steps.TGetItem(0)).GetString(BREWSHEET_STEP_NAME), wxT("Mash in"));

    // An item type without print columns gives nothing but the delimiter.
    QPrintColumns::Lookup().Set(nullptr);
    EXPECT_EQ(Expand(wxT("[$steps]")), wxT("[]"));
}

TEST_F(QTemplateTest, TemplateFileBytesPassUnchanged)
{
    QVTempDir dir;
    // UTF-8 text around a tag, a Latin-1 byte that is no UTF-8 and a byte 0x85.
    const std::string utf8 = "Br\xC3\xBChe \xE2\x80\x93 5 \xE2\x82\xAC $name \xE2\x9C\x93\n";
    const std::string expectedUtf8 =
        "Br\xC3\xBChe \xE2\x80\x93 5 \xE2\x82\xAC Pale Ale \xE2\x9C\x93\n";
    const std::string latin = "caf\xE9 \x85 $name!";
    const struct
    {
        const std::string* input;
        int kind;
        std::string expected;
    } cases[] = {
        {&utf8, QSTREAM_HTML, expectedUtf8},
        {&utf8, QSTREAM_TEXT, expectedUtf8},
        {&utf8, QSTREAM_RAW_BYTES, expectedUtf8},
        {&latin, QSTREAM_RAW_BYTES, "caf\xE9 \x85 Pale Ale!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        {
            wxFFile file(dir.File(wxT("in.html")), wxT("wb"));
            file.Write(c.input->data(), c.input->size());
        }
        QStream in, out;
        ASSERT_TRUE(in.OpenFile(dir.File(wxT("in.html")), QSTREAM_READ, c.kind));
        ASSERT_TRUE(out.OpenFile(dir.File(wxT("out.html")), QSTREAM_WRITE, c.kind));
        EXPECT_TRUE(record.WriteTemplate(in, out, true));
        out.Close();
        wxFFile result(dir.File(wxT("out.html")), wxT("rb"));
        std::string bytes(size_t(result.Length()), '\0');
        result.Read(&bytes[0], bytes.size());
        EXPECT_EQ(bytes, c.expected);
    }
}

TEST_F(QTemplateTest, StreamsMustBeOpenTheRightWay)
{
    QStream in, out, closed;
    in.OpenInputString(wxT("$name"), QSTREAM_TEXT);
    out.OpenOutputString(wxEmptyString, QSTREAM_TEXT);
    EXPECT_FALSE(record.WriteTemplate(closed, out, true));
    EXPECT_FALSE(record.WriteTemplate(in, closed, true));
    EXPECT_FALSE(record.WriteTemplate(out, in, true));  // reading and writing swapped
    wxString written;
    out.GetOutputString(written);
    EXPECT_TRUE(written.empty());
}

TEST_F(QTemplateTest, TagNamesGiveValuesOrFail)
{
    wxString value = wxT("old");
    EXPECT_FALSE(record.GetTagNamed(wxT("nothing"), value, 0));
    EXPECT_TRUE(value.empty());
    EXPECT_FALSE(record.GetTagNamed(wxT("steps"), value, 0));
    EXPECT_TRUE(record.GetTagNamed(wxT("mash.name"), value, 0));
    EXPECT_EQ(value, wxT("Single infusion"));
    EXPECT_TRUE(record.GetTagNamed(wxT("mash.version"), value, 0));
    EXPECT_EQ(value, wxT("1"));
    EXPECT_FALSE(record.GetTagNamed(wxT("mash.nothing"), value, 0));
    EXPECT_FALSE(QData().GetTagNamed(wxT("version"), value, 0));
    // Without an option store the scale is 100 percent.
    QSetIntOptionReader(nullptr);
    EXPECT_TRUE(record.GetTagNamed(wxT("print_scale"), value, 0));
    EXPECT_EQ(value, wxT("100"));
}

TEST_F(QTemplateTest, SubTypeFieldIsTheRecordTypes)
{
    EXPECT_EQ(record.GetSubTypeField(), 0);
    sheet->SetSubTypeField(BREWSHEET_FORM);
    EXPECT_EQ(record.GetSubTypeField(), BREWSHEET_FORM);
    EXPECT_EQ(QData().GetSubTypeField(), 0);
}

class QWriteTableTest : public QTemplateTest
{
protected:
    wxString Write(int kind, const QPrintColumns& columns, bool sort,
                   const wxString& caption = wxEmptyString)
    {
        QStream out;
        out.OpenOutputString(wxEmptyString, kind);
        QData steps(&db, record.GetObject(BREWSHEET_STEPS));
        EXPECT_TRUE(QData::WriteTable(out, steps, caption, columns, sort));
        wxString text;
        out.GetOutputString(text);
        return text;
    }
};

TEST_F(QWriteTableTest, HtmlHeadersGiveWholePercentagesOfTheWidths)
{
    AddItem(BREWSHEET_STEPS, *step, BREWSHEET_STEP_NAME, wxT("Mash <in>"), 152);
    QPrintColumns columns;
    columns.Add(BREWSHEET_STEP_NAME, 100, 0, wxT("Step"));
    columns.Add(BREWSHEET_STEP_TEMP, 3, 1, wxT("T <F>"));
    columns.Add(BREWSHEET_STEP_NAME, 200, 0, wxT("Again"));
    // 3 pixels count as 4: the total is 304, and 100, 4 and 200 give 32, 1 and 65 percent.
    EXPECT_EQ(Write(QSTREAM_HTML, columns, /*sort=*/false),
              wxT("<table class=\"QuillVaneTable\" width=\"100%\" cellspacing=\"0\" ")
                  wxT("cellpadding=\"0\">\n<tr>\n")
                      wxT("<th width=\"32%\" align=\"left\"><b>\nStep</b></th>\n")
                          wxT("<th width=\"1%\" align=\"right\"><b>\nT &lt;F&gt;</b></th>\n")
                              wxT("<th width=\"65%\" align=\"left\"><b>\nAgain</b></th>\n")
                                  wxT("</tr>\n<tr>\n")
                                      wxT("<td align=\"left\">\nMash &lt;in&gt;</td>\n")
                                          wxT("<td align=\"right\">\n152 F</td>\n")
                                              wxT("<td align=\"left\">\nMash &lt;in&gt;</td>\n")
                                                  wxT("</tr>\n</table>\n"));
}

TEST_F(QWriteTableTest, TextColumnsArePaddedAndCut)
{
    AddItem(BREWSHEET_STEPS, *step, BREWSHEET_STEP_NAME, wxT("Saccharification"), 154);
    AddItem(BREWSHEET_STEPS, *step, BREWSHEET_STEP_NAME, wxT("Acid"), 95);
    QPrintColumns columns;
    columns.Add(BREWSHEET_STEP_NAME, 50, 0, wxT("Step"));  // 50 / 8 + 5 = 11 characters
    columns.Add(BREWSHEET_STEP_TEMP, 0, 1, wxT("Temp"));   // 0 / 8 + 5 = 5
    columns.sortIds.Add(-BREWSHEET_STEP_TEMP);
    EXPECT_EQ(Write(QSTREAM_TEXT, columns, /*sort=*/true, wxT("Ignored in text")),
              wxT("Step         Temp \n") wxT("Saccharific 154 F \n") wxT("Acid         95 F \n"));
    // Sorting descending by temperature put Saccharification first; unsorted keeps that.
    columns.sortIds[0] = BREWSHEET_STEP_TEMP;
    EXPECT_EQ(Write(QSTREAM_TEXT, columns, /*sort=*/false),
              wxT("Step         Temp \nSaccharific 154 F \nAcid         95 F \n"));
    EXPECT_EQ(Write(QSTREAM_TEXT, columns, /*sort=*/true),
              wxT("Step         Temp \nAcid         95 F \nSaccharific 154 F \n"));
}

TEST_F(QWriteTableTest, OtherKindsAndNonTables)
{
    AddItem(BREWSHEET_STEPS, *step, BREWSHEET_STEP_NAME, wxT("Mash in"), 152);
    QPrintColumns columns;
    columns.Add(BREWSHEET_STEP_NAME, 50, 0, wxT("Step"));
    for (int kind : {QSTREAM_XML, QSTREAM_RAW_TEXT, QSTREAM_RAW_BYTES})
    {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Write(kind, columns, true), wxT(""));
    }
    QStream out;
    out.OpenOutputString(wxEmptyString, QSTREAM_TEXT);
    EXPECT_FALSE(QData::WriteTable(out, record, wxEmptyString, columns, true));
    wxString text;
    out.GetOutputString(text);
    EXPECT_EQ(text, wxT(""));
}

TEST_F(QTemplateTest, FieldLabelsComeFromTheResourcesElseTheNames)
{
    const struct
    {
        int field;
        const wchar_t* expected;
    } cases[] = {{BREWSHEET_STEPS, L"Steps & rests"}, {BREWSHEET_NAME, L"Name"}, {4242, L""}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field);
        wxString label = wxT("old");
        record.GetFieldLabel(c.field, label);
        EXPECT_EQ(label, c.expected);
    }
}
