// Tests of the library globals: text and file-name helpers, the debug log and assertions, the
// translation map and the folder helpers.
#include "VGlobals.h"
#include "QVTestSupport.h"

#include <wx/datetime.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <thread>

namespace
{
wxString ReadFile(const wxString& path)
{
    wxString text;
    wxFFile file(path, wxT("rb"));
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    return text;
}

// Collects what reaches the toolkit's log while it lives.
class LogCapture : public wxLog
{
public:
    LogCapture() : m_old(FlushThenSwap(this)), m_level(wxLog::GetLogLevel())
    {
        wxLog::SetLogLevel(wxLOG_Max);
        wxLog::SetVerbose(true);
    }
    ~LogCapture() override
    {
        wxLog::SetActiveTarget(m_old);
        wxLog::SetLogLevel(m_level);
    }
    wxArrayString lines;

protected:
    void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override
    {
        lines.Add(msg);
    }

private:
    // Lines logged by other threads wait in the toolkit until a flush: send them to the old target.
    static wxLog* FlushThenSwap(wxLog* log)
    {
        wxLog::FlushActive();
        return wxLog::SetActiveTarget(log);
    }
    wxLog* m_old;
    wxLogLevel m_level;
};
}  // namespace

TEST(VGlobalsTest, StripParens)
{
    struct Case
    {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"Pale Ale (US)", L"Pale Ale"},  // the blank before "(" goes too
        {L"(x)", L"(x)"},                 // starting with "(": whole
        {L"ab(c)", L"a"},                 // the character before "(" is always dropped
        {L"Munich", L"Munich"},
        {L"", L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.in).utf8_string());
        EXPECT_EQ(StripParens(c.in), wxString(c.out));
    }
}

TEST(VGlobalsTest, ExplodeString)
{
    struct Case
    {
        const wchar_t* in;
        std::vector<wxString> parts;
    } cases[] = {
        {L"a,,b", {L"a", L"", L"b"}}, {L"a,b,", {L"a", L"b"}}, {L"", {}}, {L",", {L""}},
        {L"one", {L"one"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.in).utf8_string());
        wxArrayString array;
        array.Add(wxT("left over"));
        EXPECT_EQ(ExplodeString(c.in, ',', array), int(c.parts.size()));
        ASSERT_EQ(array.GetCount(), c.parts.size());
        for (size_t i = 0; i < c.parts.size(); ++i)
            EXPECT_EQ(array[i], c.parts[i]);
    }
}

TEST(VGlobalsTest, FileNameEncode)
{
    wxString out = wxT("stale");
    FileNameEncode(wxT("My Recipe (1)#2"), out);
    EXPECT_EQ(out, wxT("My%20Recipe%20%281%29%232"));
    FileNameEncode(wxT("a'b?c@d^e{f}g%h"), out);
    EXPECT_EQ(out, wxT("a%27b%3Fc%40d%5Ee%7Bf%7Dg%h"));  // "%" itself stays
}

TEST(VGlobalsTest, WrapText)
{
    wxString text = wxT("aaaa bbbb cccc");
    WrapText(text, 10, 0);
    EXPECT_EQ(text, wxT("aaaa bbbb\ncccc"));

    text = wxT("one\r\ntwo");
    WrapText(text, 50, 4);
    EXPECT_EQ(text, wxT("one\ntwo"));

    // A long text of short words with 50 and 4: four breaks, then the fragment that followed.
    wxString words;
    for (int i = 0; i < 60; ++i)
        words += wxT("word ");
    WrapText(words, 50, 4);
    wxArrayString lines = wxStringTokenize(words, wxT("\n"), wxTOKEN_RET_EMPTY_ALL);
    EXPECT_EQ(lines.GetCount(), 5u);
    for (size_t i = 0; i + 1 < lines.GetCount(); ++i)
        EXPECT_LE(lines[i].length(), 50u) << lines[i];
    EXPECT_LT(words.length(), 60u * 5);
}

TEST(VGlobalsTest, NumbersAndCopies)
{
    EXPECT_EQ(QIntToString(-42), wxT("-42"));
    EXPECT_EQ(ToInt(wxT("123")), 123);
    EXPECT_EQ(ToInt(wxT("17abc")), 17);
    EXPECT_EQ(ToInt(wxT("-5")), -5);
    EXPECT_EQ(ToInt(wxT("abc")), 0);
    EXPECT_EQ(ToInt(wxT("")), 0);

    wchar_t buffer[8];
    MyStrCpy(buffer, L"hops");
    EXPECT_STREQ(buffer, L"hops");

    wxArrayInt array;
    array.Add(9);
    int values[] = {1, 2, 3};
    EXPECT_EQ(QFillArrayInt(array, values, 3), 3);
    ASSERT_EQ(array.GetCount(), 4u);
    EXPECT_EQ(array[3], 3);
}

TEST(VGlobalsTest, TranslationMapStartsEmpty)
{
    EXPECT_EQ(QTrans(L"Untranslated text"), wxT("Untranslated text"));
    QSetTranslation(L"Colour", L"Color");
    EXPECT_EQ(QTrans(L"Colour"), wxT("Color"));
    QSetTranslation(L"Colour", L"Colour");  // same text: no change to the entry
    EXPECT_EQ(QTrans(L"Colour"), wxT("Color"));
}

TEST(VGlobalsTest, SetLogFileStartsAfreshAndLogsWholeLines)
{
    QVTempDir dir;
    wxString path = dir.File(wxT("debug_log.txt"));
    {
        wxFFile old(path, wxT("w"));
        old.Write(wxT("from an earlier run\n"));
    }
    DSetLogFile(path);
    EXPECT_FALSE(wxFileName::FileExists(path));

    wxDateTime date(5, wxDateTime::Mar, 2026, 12, 0, 0);
    DLogDate(date, L"Start: ");
    EXPECT_EQ(ReadFile(path), wxT("Start: 3-5-2026\n"));

    DLog(wxT("QPool::Test: %d %s"), 7, wxT("hops"));
    EXPECT_EQ(ReadFile(path), wxT("Start: 3-5-2026\nQPool::Test: 7 hops\n"));
    DSetLogFile(wxEmptyString);
}

TEST(VGlobalsTest, LogLinesKeepEveryCharacter)
{
    // The log is read by people: no entity, no Windows-1252 code, the text exactly as formatted.
    QVTempDir dir;
    wxString path = dir.File(wxT("debug_log.txt"));
    DSetLogFile(path);
    const wxString text = wxT("\u20AC \u2026 \u2122 \u2018\u201C \u00E9 \u03A9 <&>");
    DLog(wxT("QVTest::Chars: %s"), text);
    DSetLogFile(wxEmptyString);
    EXPECT_EQ(ReadFile(path), wxT("QVTest::Chars: ") + text + wxT("\n"));
}

TEST(VGlobalsTest, LogWithoutFileStillReachesToolkitLog)
{
    DSetLogFile(wxEmptyString);
    LogCapture capture;
    DLog(wxT("QVTest::NoFile: %d"), 1);
    wxLog::FlushActive();
    ASSERT_EQ(capture.lines.GetCount(), 1u);
    EXPECT_EQ(capture.lines[0], wxT("QVTest::NoFile: 1"));
}

TEST(VGlobalsTest, ConcurrentLinesStayWhole)
{
    QVTempDir dir;
    wxString path = dir.File(wxT("log.txt"));
    DSetLogFile(path);
    const int threads = 8, perThread = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back(
            [t]
            {
                for (int i = 0; i < perThread; ++i)
                    DLog(wxT("VCurl::Worker: thread=%d line=%d padding=%s"), t, i,
                         wxT("0123456789012345678901234567890123456789"));
            });
    for (auto& w : workers)
        w.join();
    DSetLogFile(wxEmptyString);

    wxArrayString lines = wxStringTokenize(ReadFile(path), wxT("\n"));
    ASSERT_EQ(lines.GetCount(), size_t(threads * perThread));
    std::vector<int> counts(threads, 0);
    for (const wxString& line : lines)
    {
        int t = -1, i = -1;
        ASSERT_EQ(sscanf(line.utf8_string().c_str(), "VCurl::Worker: thread=%d line=%d", &t, &i), 2)
            << line;
        ASSERT_TRUE(line.EndsWith(wxT("0123456789012345678901234567890123456789"))) << line;
        ++counts[t];
    }
    for (int c : counts)
        EXPECT_EQ(c, perThread);
}

TEST(VGlobalsTest, AssertLogsOnlyWhenConditionIsZero)
{
    DSetLogFile(wxEmptyString);
    LogCapture capture;
    VAssert(1, L"QPool", 10, L"Mar 05 2026");
    wxLog::FlushActive();
    EXPECT_EQ(capture.lines.GetCount(), 0u);
    VAssert(0, L"Addons", 42, L"Mar 05 2026");
    wxLog::FlushActive();
    ASSERT_EQ(capture.lines.GetCount(), 1u);
    EXPECT_EQ(capture.lines[0], wxT("Assertion Failed! - [File Addons:42 compiled Mar 05 2026]"));
}

TEST(VGlobalsTest, SearchPaths)
{
    QVTempDir first, second;
    wxFFile(second.File(wxT("style.css")), wxT("w")).Write(wxT("body{}"));
    wxArrayString folders;
    folders.Add(first.Path());
    folders.Add(second.Path() + wxT("/"));
    wxString out = wxT("unchanged");
    EXPECT_TRUE(SearchPaths(folders, wxT("style.css"), out));
    EXPECT_EQ(out, second.File(wxT("style.css")));

    out = wxT("unchanged");
    EXPECT_FALSE(SearchPaths(folders, wxT("missing.css"), out));
    EXPECT_EQ(out, wxT("unchanged"));

    EXPECT_TRUE(SearchPaths(wxArrayString(), second.File(wxT("style.css")), out));
    EXPECT_FALSE(SearchPaths(folders, first.File(wxT("style.css")), out));  // absolute: as given
}

TEST(VGlobalsTest, ResourceDirFollowsOverrideAndEndsInSeparator)
{
    wxString saved;
    bool had = wxGetEnv(wxT("QV_INSTALL_DIR"), &saved);
    wxUnsetEnv(wxT("QV_INSTALL_DIR"));
    wxString dir;
    QGetResourceDir(dir);
    EXPECT_EQ(dir, wxT("/usr/share/QuillVane4/"));
    wxSetEnv(wxT("QV_INSTALL_DIR"), wxT("/tmp/stage/QuillVane4"));
    QGetResourceDir(dir);
    EXPECT_EQ(dir, wxT("/tmp/stage/QuillVane4/"));
    QGetExecutableDir(dir);
    EXPECT_EQ(dir, wxT("/tmp/stage/QuillVane4"));
    if (had)
        wxSetEnv(wxT("QV_INSTALL_DIR"), saved);
    else
        wxUnsetEnv(wxT("QV_INSTALL_DIR"));
}

TEST(VGlobalsTest, DarkModeIsFalseWithoutAGuiToolkit)
{
    EXPECT_FALSE(IsDarkMode());  // console program: asking GTK would abort the process
}

TEST(VGlobalsTest, DebugEchoOnlyInDebugBuildsOrWhenAsked)
{
    struct Case
    {
        bool debugBuild;
        const wchar_t* variable;  // the value of QV_DEBUG_LOG, "" when unset
        bool echo;
    };
    const Case cases[] = {
        {true, L"", true},     // a debug build always echoes
        {true, L"0", true},    // and cannot be silenced by the variable
        {false, L"", false},   // an optimised build keeps standard error quiet
        {false, L"0", false},  // "0" means off
        {false, L"1", true},   // any other value asks for the echo
        {false, L"yes", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format(wxT("debug=%d variable=\"%s\""), c.debugBuild, c.variable));
        EXPECT_EQ(DWantsDebugEcho(c.debugBuild, c.variable), c.echo);
    }
}

TEST(VGlobalsTest, DebugLinesReachStandardErrorOnlyWithTheEcho)
{
    QVTempDir dir;
    const wxString path = dir.File(wxT("log.txt"));
    const bool before = DGetDebugEcho();
    DSetLogFile(path);
    for (bool echo : {false, true})
    {
        SCOPED_TRACE(echo ? "echo on" : "echo off");
        DSetDebugEcho(echo);
        LogCapture capture;
        DLog(wxT("QSqlDb::Exec: CREATE TABLE \"t%d\""), int(echo));
        VAssert(0, L"Echo", int(echo), L"Mar 05 2026");
        wxLog::FlushActive();
        EXPECT_EQ(capture.lines.GetCount(), echo ? 2u : 0u);
    }
    DSetDebugEcho(before);
    DSetLogFile(wxEmptyString);
    // The file has every line whatever the echo; assertions go only to the toolkit's log.
    EXPECT_EQ(ReadFile(path),
              wxT("QSqlDb::Exec: CREATE TABLE \"t0\"\nQSqlDb::Exec: CREATE TABLE \"t1\"\n"));
}

namespace
{
// A log target that keeps its lines in an array of the test's, so that it may be owned and deleted
// by the target installed over it.
class LineCollector : public wxLog
{
public:
    explicit LineCollector(wxArrayString& lines) : m_lines(lines) {}

protected:
    void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override
    {
        m_lines.Add(msg);
    }

private:
    wxArrayString& m_lines;
};
}  // namespace

TEST(VGlobalsTest, ToolkitWarningsGoToTheLogFile)
{
    QVTempDir dir;
    const wxString path = dir.File(wxT("log.txt"));
    const bool before = DGetDebugEcho();
    DSetDebugEcho(false);
    DSetLogFile(path);
    wxArrayString former;
    wxLog::FlushActive();
    wxLog* original = wxLog::SetActiveTarget(new LineCollector(former));
    DInstallToolkitLog();
    wxLogWarning(wxT("Toolkit warning %d"), 1);
    wxLogMessage(wxT("Toolkit note %d"), 2);
    wxLogDebug(wxT("Toolkit debug %d"), 3);
    wxLogError(wxT("Toolkit error %d"), 4);
    wxLog::FlushActive();
    delete wxLog::SetActiveTarget(original);  // the installed target and the collector it owns
    DSetLogFile(wxEmptyString);
    DSetDebugEcho(before);

    // Warnings and notes only in the file; an error in both; a debug line nowhere without the echo.
    EXPECT_EQ(ReadFile(path), wxT("Toolkit warning 1\nToolkit note 2\nToolkit error 4\n"));
    ASSERT_EQ(former.GetCount(), 1u);
    EXPECT_EQ(former[0], wxT("Toolkit error 4"));
}
