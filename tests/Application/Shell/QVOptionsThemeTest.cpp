// Tests of the Theme page's language and alarm buttons on real files: the copies in the data
// folder, the names shown and the options written at once, a refused translation, a failed copy
// and the sound the brew timer's next alarm plays. File and message questions are answered by
// scripts.
#include "OptionsTestSupport.h"
#include "ShellTestWorld.h"

#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Shell/QVOptions.h"
#include "VSeams.h"
#include "VStopWatch.h"

#include <sqlite3.h>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// An SQLite file holding the given table.
void WriteDatabase(const wxString& path, const char* table)
{
    // ASSERT_EQ leaves only this helper when it fails, so the calling test still runs on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.utf8_str(), &db), SQLITE_OK);
    // The table has no rows. Its name alone separates the accepted file ("String") from the
    // refused database ("Recipes").
    const std::string create = std::string("CREATE TABLE \"") + table + "\" (RID INTEGER);";
    EXPECT_EQ(sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Each test gets a fresh fixture. Members are built in the order declared, so opts can refer into
// world, and are destroyed in reverse after the destructor's body.
class QVOptionsThemeTest : public testing::Test
{
protected:
    QVOptionsThemeTest()
    {
        options = new QVOptions(&db);
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Theme"));
    }
    ~QVOptionsThemeTest() override
    {
        // Deleted here, in the body, while db, whose address it was given, still exists.
        delete options;
        frame->Destroy();
        // Destroy() on a top-level window only schedules the deletion; the idle pass carries it
        // out before the next test.
        wxTheApp->ProcessIdle();
    }
    QData& Record() { return options->GetRecord(); }

    ShellWorld world{/*withTypes=*/false};
    QOpts& opts = world.Opts();
    QVTempDir outside;  // the brewer's own folder
    QDb db;
    QVOptions* options = nullptr;
    wxFrame* frame = nullptr;
};

TEST_F(QVOptionsThemeTest, OnlyAResourceDatabaseIsInstalledAsTheTranslation)
{
    WriteDatabase(outside.File(wxT("deutsch.db")), "String");
    WriteDatabase(outside.File(wxT("other.db")), "Recipes");
    WriteAll(outside.File(wxT("notes.txt")), wxT("Hallo"));
    struct Case
    {
        const wchar_t* chosen;  // null: the question is cancelled
        bool installed;
        size_t messages;  // the restart message, or the refusal
    };
    // One wrong file of each kind: plain text, a database without the "String" table, and a path
    // never written. The installing case comes last.
    const Case cases[] = {
        {nullptr, false, 0},       {L"notes.txt", false, 1}, {L"other.db", false, 1},
        {L"missing.db", false, 1}, {L"deutsch.db", true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chosen ? c.chosen : L"cancelled");
        // Removes what an earlier pass or the world may have left, so that a file found after the
        // call was put there by this case.
        if (wxFileExists(world.DataFile(wxT("Language.sqlite"))))
            wxRemoveFile(world.DataFile(wxT("Language.sqlite")));
        // The saved option and the page's record are separate stores. Both start from the same
        // known name, so a change to either one shows.
        opts.SetString(O_LANGUAGE_FILE, wxT("before.db"));
        Record().SetString(F_OPT_LANG_FILE, wxT("before.db"));
        QVAskScript ask;
        if (c.chosen)
            ask.Answer(outside.File(c.chosen));
        QVMessageRecorder messages;
        // The result is true even for a cancelled or refused file, so the outcome must be read
        // from the copy, the names and the messages.
        EXPECT_TRUE(QVOptions::AddLangFile(B_OPT_ADD_LANGUAGE, *frame, Record()));
        EXPECT_EQ(wxFileExists(world.DataFile(wxT("Language.sqlite"))), c.installed);
        // The name kept is the bare file name: the script answers with the full path of
        // deutsch.db, and "deutsch.db" is stored.
        const wxString name = c.installed ? wxString(c.chosen) : wxString(wxT("before.db"));
        EXPECT_EQ(Record().GetString(F_OPT_LANG_FILE), name);
        EXPECT_EQ(opts.GetString(O_LANGUAGE_FILE), name);
        EXPECT_EQ(messages.Messages().size(), c.messages);
        // Reads as "installed implies a resource database"; for the other cases the second operand
        // makes it pass.
        EXPECT_TRUE(QVOptions::IsResourceDatabase(world.DataFile(wxT("Language.sqlite"))) ||
                    !c.installed);
    }
}

TEST_F(QVOptionsThemeTest, RemovedTranslationKeepsItsOptionUntilConfirmed)
{
    // Written straight into the data folder, so this test does not depend on AddLangFile.
    WriteDatabase(world.DataFile(wxT("Language.sqlite")), "String");
    opts.SetString(O_LANGUAGE_FILE, wxT("deutsch.db"));
    Record().SetString(F_OPT_LANG_FILE, wxT("deutsch.db"));
    QVMessageRecorder messages;
    EXPECT_TRUE(QVOptions::DeleteLangFile(B_OPT_DELETE_LANGUAGE, *frame, Record()));
    EXPECT_FALSE(wxFileExists(world.DataFile(wxT("Language.sqlite"))));
    EXPECT_EQ(Record().GetString(F_OPT_LANG_FILE), wxString());
    // Unlike ClearAlarmFile, which empties both stores at once, this button empties only the
    // page's record.
    EXPECT_EQ(opts.GetString(O_LANGUAGE_FILE), wxT("deutsch.db"));
    EXPECT_EQ(messages.Messages().size(), 1u);
}

TEST_F(QVOptionsThemeTest, AlarmKeepsTheLastChoiceAndClearsAtOnce)
{
    WriteAll(outside.File(wxT("bell.wav")), wxT("bell"));
    WriteAll(outside.File(wxT("gong.wav")), wxT("gong"));
    struct Step
    {
        int button;
        const wchar_t* chosen;  // null: no question
        const wchar_t* copy;    // the copy's contents; null: no copy
        const wchar_t* name;
        size_t messages;
    };
    // The steps share one state, so their order matters: the third expects "gong" and gong.wav
    // because the second left them there.
    const Step steps[] = {
        {B_OPT_CHOOSE_ALARM, L"bell.wav", L"bell", L"bell.wav", 0},
        {B_OPT_CHOOSE_ALARM, L"gong.wav", L"gong", L"gong.wav", 0},
        // A failed copy (no such file) is told and changes nothing.
        {B_OPT_CHOOSE_ALARM, L"missing.wav", L"gong", L"gong.wav", 1},
        {B_OPT_CLEAR_ALARM, nullptr, nullptr, L"", 0},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.chosen ? s.chosen : L"cleared");
        QVAskScript ask;
        if (s.chosen)
            ask.Answer(outside.File(s.chosen));
        QVMessageRecorder messages;
        const auto handler =
            s.button == B_OPT_CLEAR_ALARM ? QVOptions::ClearAlarmFile : QVOptions::ChooseAlarmFile;
        EXPECT_TRUE(handler(s.button, *frame, Record()));
        // Every chosen sound lands under this one name, so only the contents show that gong.wav
        // has replaced bell.wav.
        const wxString copy = world.DataFile(wxT("cust_alarm.wav"));
        EXPECT_EQ(wxFileExists(copy), s.copy != nullptr);
        if (s.copy)
        {
            EXPECT_EQ(ReadAll(copy), s.copy);
        }
        EXPECT_EQ(Record().GetString(F_OPT_ALARM_FILE), s.name);
        EXPECT_EQ(opts.GetString(O_CUSTOM_ALARM), s.name);
        EXPECT_EQ(messages.Messages().size(), s.messages);
        // Choosing asks exactly one question and clearing asks none.
        EXPECT_EQ(ask.Requests().size(), s.chosen ? 1u : 0u);
    }
}

std::vector<std::vector<wxString>> g_started;  // programs the brew timer started

long RecordStart(const std::vector<wxString>& argv)
{
    // Only the command line is kept. Nothing is launched, so the test needs no player and makes no
    // sound.
    g_started.push_back(argv);
    return 1;
}

// The brew timer's next alarm after each button: the chosen sound's copy, then, once cleared,
// the installed sound.
TEST_F(QVOptionsThemeTest, NextAlarmPlaysWhatThePageLeft)
{
    WriteAll(outside.File(wxT("bell.wav")), wxT("bell"));
    // The starter outlives the test, so the previous one is kept and put back at the end.
    VProgramStarter previous = VSetProgramStarter(&RecordStart);
    VStopWatch* watch = new VStopWatch(frame, nullptr, wxID_ANY);
    // The path is joined without a separator, so the resource folder must end in one.
    const wxString installed = QOpts::GetResourceDir() + wxT("icons/alarm.wav");
    struct Step
    {
        int button;
        const wchar_t* chosen;  // null: no question
        wxString played;
    };
    const Step steps[] = {
        {B_OPT_CHOOSE_ALARM, L"bell.wav", world.DataFile(wxT("cust_alarm.wav"))},
        {B_OPT_CLEAR_ALARM, nullptr, installed},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.button);
        QVAskScript ask;
        if (s.chosen)
            ask.Answer(outside.File(s.chosen));
        const auto handler =
            s.button == B_OPT_CLEAR_ALARM ? QVOptions::ClearAlarmFile : QVOptions::ChooseAlarmFile;
        EXPECT_TRUE(handler(s.button, *frame, Record()));
        // Emptied after the button and before the alarm, so the comparison below sees the starts
        // of this PlayAlarm call alone.
        g_started.clear();
        watch->PlayAlarm();
        EXPECT_EQ(g_started,
                  (std::vector<std::vector<wxString>>{{wxT("aplay"), wxT("-q"), s.played}}));
    }
    // The steps compare paths only; this shows that the fallback sound really exists on disk.
    EXPECT_TRUE(wxFileExists(installed)) << installed;
    watch->Destroy();
    VSetProgramStarter(previous);
}
}  // namespace
