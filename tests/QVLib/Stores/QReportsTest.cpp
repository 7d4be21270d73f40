// Tests of the report registry: its sort order, the lists and template files of a record type
// with the variants of recipe types, the custom reports of "Reports.sqlite", and the choice
// remembered per record type.
#include "QReports.h"

#include "QData.h"
#include "QOpts.h"
#include "QVTestSupport.h"
#include "VGlobals.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{
// Gives each test a data folder and report registry of its own. The data folder and the log file
// are set through static or global calls, so they outlive a test unless TearDown clears them.
class QReportsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QOpts::SetAppDataDir(m_data.Path() + wxT("/"));
        DSetLogFile(m_data.File(wxT("debug_log.txt")));
    }
    void TearDown() override
    {
        // Members are destroyed only after TearDown returns, so both paths are cleared while
        // m_data still exists.
        DSetLogFile(wxEmptyString);
        QOpts::SetAppDataDir(wxEmptyString);
    }
    // Lines of the log that hold `text`.
    int LogLinesWith(const wxString& text)
    {
        wxString log;
        // A new handle on each call reads the log from its start and is closed at the end of the
        // statement.
        wxFFile(m_data.File(wxT("debug_log.txt"))).ReadAll(&log);
        int count = 0;
        // The search resumes one character past each hit, so a line holding the text twice would
        // add two.
        for (size_t at = log.find(text); at != wxString::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }
    // A name's position in this list is the index that GetReportFileName takes.
    wxArrayString Names(const wchar_t* schemaName)
    {
        wxArrayString names;
        m_reports.GetReports(schemaName, names);
        return names;
    }

    QVTempDir m_data;
    QReports m_reports;
};

TEST_F(QReportsTest, SystemReportsComeFirstWhateverTheirNames)
{
    // The custom report is added first and also sorts first by name, so neither order alone could
    // put it last.
    m_reports.AddReport(wxT("A custom sheet"), wxT("Recipe"), 1, wxT("mine.htm"), false, 0);
    m_reports.AddReport(wxT("Z brew sheet"), wxT("Recipe"), 1, wxT("brew.htm"), true, 0);
    m_reports.AddReport(wxT("B summary"), wxT("Recipe"), 0, wxT("summary.txt"), true, 0);
    wxArrayString names = Names(wxT("Recipe"));
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], wxT("Z brew sheet"));  // registered before "B summary"
    EXPECT_EQ(names[1], wxT("B summary"));
    EXPECT_EQ(names[2], wxT("A custom sheet"));
}

TEST_F(QReportsTest, TemplateFilesWithVariantsAndFallbacks)
{
    m_reports.AddReport(wxT("Brew sheet"), wxT("Recipe"), 1, wxT("brew.htm"), true, 0);
    // Same name and record type as the main definition, but subtype 5: it shares index 0 with
    // "Brew sheet", which leaves "Odd kind" at index 1 and makes 2 the first index past the list.
    m_reports.AddReport(wxT("Brew sheet"), wxT("Recipe"), 1, wxT("brew-mead.htm"), true, 5);
    m_reports.AddReport(wxT("Odd kind"), wxT("Recipe"), 7, wxT("odd.txt"), true, 0);
    m_reports.AddReport(wxT("Hop card"), wxT("Hops"), 2, wxT("hop.xml"), true, 0);
    EXPECT_EQ(Names(wxT("Recipe")).size(), 2u);  // variants are never listed

    // Subtype 3 falls back to brew.htm silently; a line is logged only when a nonzero subtype
    // meets an index past the end.
    struct Case
    {
        const char* what;
        const wchar_t* schema;
        int index, subtype;
        const wchar_t* file;
        int kind;    // -1: left as it was
        int logged;  // fallback lines logged
    } cases[] = {
        {"main definition", wxT("Recipe"), 0, 0, wxT("brew.htm"), 1, 0},
        {"variant of the recipe type", wxT("Recipe"), 0, 5, wxT("brew-mead.htm"), 1, 0},
        {"recipe type without a variant", wxT("Recipe"), 0, 3, wxT("brew.htm"), 1, 0},
        {"kind outside 1 and 2 is text", wxT("Recipe"), 1, 0, wxT("odd.txt"), 0, 0},
        {"XML kind", wxT("Hops"), 0, 0, wxT("hop.xml"), 2, 0},
        {"index past the end", wxT("Recipe"), 2, 0, wxT("File Not Found"), -1, 0},
        {"index past the end with a subtype", wxT("Recipe"), 2, 4, wxT("File Not Found"), -1, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The log grows over the whole loop, so each case compares the count before and after its
        // own call.
        int before = LogLinesWith(wxT("defaulting to subtype zero"));
        // Starting from -1, which no definition here yields, shows whether the call wrote a kind
        // at all.
        int kind = -1;
        EXPECT_EQ(m_reports.GetReportFileName(c.schema, c.index, c.subtype, kind), c.file);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(LogLinesWith(wxT("defaulting to subtype zero")) - before, c.logged);
    }
    EXPECT_NE(m_reports.GetReport(wxT("Recipe"), 1), 0);  // the variant counts here
    // Three Recipe definitions were added, the variant included, so 3 is the first index past
    // them.
    EXPECT_EQ(m_reports.GetReport(wxT("Recipe"), 3), 0);
}

TEST_F(QReportsTest, CustomReportsComeFromReportsSqlite)
{
    {
        // The scope destroys this registry before the row is inserted, so m_reports can learn of
        // the row only from the file.
        QReports first;
        ASSERT_TRUE(first.LoadCustomReports());  // makes the file with an empty table
        EXPECT_NE(first.GetCustomReportTable(), 0);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(m_data.File(wxT("Reports.sqlite")).utf8_str(), &db), SQLITE_OK);
    // SysReport 0 marks the row as custom and RptSubtype 0 as a main definition, so it is listed,
    // after the system reports.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO CustomReports (RptName, RptSchemaName, RptType, RptFile, "
                           "SysReport, RptSort, RptSubtype) "
                           "VALUES ('My sheet', 'Recipe', 1, 'my.htm', 0, 1000, 0)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    m_reports.AddReport(wxT("Brew sheet"), wxT("Recipe"), 1, wxT("brew.htm"), true, 0);
    // The table id stays 0 until LoadCustomReports has run; adding a report in memory does not set
    // it.
    EXPECT_EQ(m_reports.GetCustomReportTable(), 0);
    ASSERT_TRUE(m_reports.LoadCustomReports());
    wxArrayString names = Names(wxT("Recipe"));
    // Loading adds to what is already registered: "Brew sheet" keeps index 0 and the row from the
    // file gets 1.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1], wxT("My sheet"));
    int kind = 0;
    EXPECT_EQ(m_reports.GetReportFileName(wxT("Recipe"), 1, 0, kind), wxT("my.htm"));
}

TEST_F(QReportsTest, TheChoiceIsRememberedOncePerRecordType)
{
    // A record type with no stored choice reads as 0, the same as its first report.
    EXPECT_EQ(m_reports.GetCurReport(wxT("Recipe")), 0);
    m_reports.SetCurReport(wxT("Recipe"), 2);
    m_reports.SetCurReport(wxT("Recipe"), 3);
    m_reports.SetCurReport(wxT("Hops"), 1);
    EXPECT_EQ(m_reports.GetCurReport(wxT("Recipe")), 3);
    EXPECT_EQ(m_reports.GetCurReport(wxT("Hops")), 1);
    // Three calls for two record types leave two entries, because the second Recipe choice
    // replaced 2 with 3 instead of adding a row.
    EXPECT_EQ(QData(&m_reports, m_reports.GetTopTable(QReports::CURRENT_TYPE)).TGetSize(), 2);
}
}  // namespace
