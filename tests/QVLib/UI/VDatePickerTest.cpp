// Tests of the date control of a record's date field on desktops of another order: it shows the
// desktop's short form, takes a day typed the desktop's way as it is typed (key by key, a
// two-digit year too), and says so when a typed text that is no day is left, which then gives way
// to the day kept.
#include "PanelTestWorld.h"
#include "QData.h"
#include "VDialogTestTypes.h"
#include "VPanel.h"

#include "ControlTestSupport.h"
#include "QVTestSupport.h"

#include <wx/app.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class VDatePickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        record.Attach(&types.db, types.NewBrew());
        panel = new VPanel(world.frame, wxID_ANY);
        // The days the control announces, as the panel of a form hears them.
        panel->Bind(wxEVT_DATE_CHANGED,
                    [this](wxDateEvent& event)
                    {
                        announced.push_back(event.GetDate().FormatISODate());
                        event.Skip();
                    });
    }
    void TearDown() override { world.CloseFrame(); }

    // The date control of the brew's date, made as a form makes it, showing the stored date.
    wxDatePickerCtrl* MakePicker()
    {
        record.SetDate(BREW_BREWED, &stored);
        record.AddDlgField(*panel, BREW_BREWED, 0, nullptr);
        record.PutDlgField(panel, BREW_BREWED);
        return dynamic_cast<wxDatePickerCtrl*>(panel->FindWindow(BREW_BREWED));
    }
    wxString StoredDay()
    {
        wxDateTime day;
        record.GetDate(BREW_BREWED, day);
        return day.FormatISODate();
    }

    QVTimeZone utc{"UTC"};
    wxDateTime stored{14, wxDateTime::Nov, 2023, 22, 13, 20};
    BrewTestDb types;
    QVPanelWorld world{wxT("dates"), wxSize(400, 200)};
    QData record;
    VPanel* panel = nullptr;
    std::vector<wxString> announced;
};

// glibc's short forms: de_DE "%d.%m.%Y", en_GB "%d/%m/%y", C "%m/%d/%y".
TEST_F(VDatePickerTest, ADayTypedTheDesktopsWayIsTakenAsItIsTyped)
{
    const struct
    {
        const char* desktop;
        const wchar_t* shown;  // the stored 14 November 2023 as the control shows it
        const wchar_t* typed;
        const wchar_t* day;        // the day taken
        const wchar_t* shownLeft;  // the control's text once the brewer has left it
    } cases[] = {
        {"de_DE.UTF-8", L"14.11.2023", L"24.12.2026", L"2026-12-24", L"24.12.2026"},
        {"de_DE.UTF-8", L"14.11.2023", L"19.12.26", L"2026-12-19", L"19.12.2026"},
        {"de_DE.UTF-8", L"14.11.2023", L"1.2.2027", L"2027-02-01", L"01.02.2027"},
        {"en_GB.UTF-8", L"14/11/23", L"24/12/26", L"2026-12-24", L"24/12/26"},
        {"C", L"11/14/23", L"12/24/26", L"2026-12-24", L"12/24/26"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.desktop) + " " + std::string(wxString(c.typed).utf8_str()));
        QVDesktopLocale desktop(c.desktop);
        ASSERT_TRUE(desktop.Made());
        QVMessageRecorder messages;
        announced.clear();
        panel->DestroyChildren();
        wxDatePickerCtrl* picker = MakePicker();
        ASSERT_NE(picker, nullptr);
        wxTextCtrl* box = DatePickerTextBox(picker);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetValue(), c.shown);

        TypeKeyByKey(box, c.typed);
        // Taken as it is typed, the last day announced being the whole text's: a year on the way
        // is one of its first two digits (20 of 2026, read as 2020), never the year 2 or 26.
        ASSERT_FALSE(announced.empty());
        EXPECT_EQ(announced.back(), c.day);
        for (const wxString& day : announced)
            EXPECT_GE(day, wxT("2000-01-01"));
        EXPECT_EQ(picker->GetValue().FormatISODate(), c.day);
        EXPECT_EQ(box->GetValue(), c.typed);  // nothing written over the typing
        const size_t typedAnnounced = announced.size();
        LeaveTextBox(box);
        EXPECT_EQ(box->GetValue(), c.shownLeft);
        EXPECT_EQ(announced.size(), typedAnnounced);  // leaving announces nothing more
        EXPECT_TRUE(record.GetDlgField(panel, BREW_BREWED));
        EXPECT_EQ(StoredDay(), c.day);
        EXPECT_TRUE(messages.Messages().empty());
    }
}

// A typed text that is no day is never taken, and leaving it says so and shows the day kept.
TEST_F(VDatePickerTest, ATypedTextThatIsNoDayIsSaidAndTheDayKept)
{
    const struct
    {
        const char* desktop;
        const wchar_t* typed;
        const wchar_t* kept;
    } cases[] = {
        {"de_DE.UTF-8", L"32.12.2026", L"14.11.2023"},
        {"de_DE.UTF-8", L"31.11.2026", L"14.11.2023"},
        {"de_DE.UTF-8", L"12/24/26", L"14.11.2023"},  // month first, on a day-first desktop
        {"de_DE.UTF-8", L"24.12.", L"14.11.2023"},
        {"de_DE.UTF-8", L"Heiligabend", L"14.11.2023"},
        {"en_GB.UTF-8", L"12/24/26", L"14/11/23"},
        {"C", L"24.12.2026", L"11/14/23"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.desktop) + " " + std::string(wxString(c.typed).utf8_str()));
        QVDesktopLocale desktop(c.desktop);
        ASSERT_TRUE(desktop.Made());
        QVMessageRecorder messages;
        announced.clear();
        panel->DestroyChildren();
        wxDatePickerCtrl* picker = MakePicker();
        ASSERT_NE(picker, nullptr);
        wxTextCtrl* box = DatePickerTextBox(picker);
        ASSERT_NE(box, nullptr);

        TypeKeyByKey(box, c.typed);
        LeaveTextBox(box);
        EXPECT_TRUE(announced.empty());
        EXPECT_EQ(box->GetValue(), c.kept);
        EXPECT_TRUE(record.GetDlgField(panel, BREW_BREWED));
        EXPECT_EQ(StoredDay(), wxT("2023-11-14"));
        ASSERT_EQ(messages.Messages().size(), 1u);
        const wxString said = messages.Messages()[0].text;
        EXPECT_NE(said.Find(c.typed), wxNOT_FOUND) << said;
        EXPECT_NE(said.Find(c.kept), wxNOT_FOUND) << said;
    }
}
}  // namespace
