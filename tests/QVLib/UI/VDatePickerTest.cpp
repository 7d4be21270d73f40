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

    // A new date control of the brew's date, made as a form makes it, showing the stored date;
    // the box its day is typed into (null, with a failure, when there is none).
    wxTextCtrl* NewPicker()
    {
        announced.clear();
        panel->DestroyChildren();
        record.SetDate(BREW_BREWED, &stored);
        record.AddDlgField(*panel, BREW_BREWED, 0, nullptr);
        record.PutDlgField(panel, BREW_BREWED);
        picker = dynamic_cast<wxDatePickerCtrl*>(panel->FindWindow(BREW_BREWED));
        wxTextCtrl* box = picker ? DatePickerTextBox(picker) : nullptr;
        EXPECT_NE(box, nullptr);
        return box;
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
    wxDatePickerCtrl* picker = nullptr;
    std::vector<wxString> announced;
};

// A day typed the desktop's way is taken as it is typed, key by key, a two-digit year too; a typed
// text that is no day is never taken, and leaving it says so and shows the day kept. glibc's short
// forms: de_DE "%d.%m.%Y", en_GB "%d/%m/%y", C "%m/%d/%y".
TEST_F(VDatePickerTest, ADayTypedTheDesktopsWayIsTakenAndAnyOtherTextSaid)
{
    const struct
    {
        const char* desktop;
        const wchar_t* shown;  // the stored 14 November 2023 as the control shows it
        const wchar_t* typed;
        const wchar_t* day;   // the day taken; null when the text is no day
        const wchar_t* left;  // the control's text once the brewer has left it
    } cases[] = {
        {"de_DE.UTF-8", L"14.11.2023", L"24.12.2026", L"2026-12-24", L"24.12.2026"},
        {"de_DE.UTF-8", L"14.11.2023", L"19.12.26", L"2026-12-19", L"19.12.2026"},
        {"de_DE.UTF-8", L"14.11.2023", L"1.2.2027", L"2027-02-01", L"01.02.2027"},
        {"en_GB.UTF-8", L"14/11/23", L"24/12/26", L"2026-12-24", L"24/12/26"},
        {"C", L"11/14/23", L"12/24/26", L"2026-12-24", L"12/24/26"},
        {"de_DE.UTF-8", L"14.11.2023", L"32.12.2026", nullptr, L"14.11.2023"},
        {"de_DE.UTF-8", L"14.11.2023", L"31.11.2026", nullptr, L"14.11.2023"},
        {"de_DE.UTF-8", L"14.11.2023", L"12/24/26", nullptr, L"14.11.2023"},  // month first
        {"de_DE.UTF-8", L"14.11.2023", L"24.12.", nullptr, L"14.11.2023"},
        {"de_DE.UTF-8", L"14.11.2023", L"Heiligabend", nullptr, L"14.11.2023"},
        {"en_GB.UTF-8", L"14/11/23", L"12/24/26", nullptr, L"14/11/23"},
        {"C", L"11/14/23", L"24.12.2026", nullptr, L"11/14/23"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.desktop) + " " + std::string(wxString(c.typed).utf8_str()));
        QVDesktopLocale desktop(c.desktop);
        ASSERT_TRUE(desktop.Made());
        QVMessageRecorder messages;
        wxTextCtrl* box = NewPicker();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetValue(), c.shown);
        const wxString day = c.day ? wxString(c.day) : wxString(wxT("2023-11-14"));

        TypeKeyByKey(box, c.typed);
        EXPECT_EQ(box->GetValue(), c.typed);  // nothing written over the typing
        EXPECT_EQ(picker->GetValue().FormatISODate(), day);
        // The last day announced is the whole text's: a year on the way is one of its first two
        // digits (20 of 2026, read as 2020), never the year 2 or 26.
        EXPECT_EQ(announced.empty() ? wxString() : announced.back(), c.day ? day : wxString());
        for (const wxString& announcedDay : announced)
            EXPECT_GE(announcedDay, wxT("2000-01-01"));
        const size_t typedAnnounced = announced.size();

        LeaveTextBox(box);
        EXPECT_EQ(box->GetValue(), c.left);
        EXPECT_EQ(announced.size(), typedAnnounced);  // leaving announces nothing more
        EXPECT_TRUE(record.GetDlgField(panel, BREW_BREWED));
        EXPECT_EQ(StoredDay(), day);
        ASSERT_EQ(messages.Messages().size(), c.day ? 0u : 1u);
        if (c.day)
            continue;
        const wxString said = messages.Messages()[0].text;
        EXPECT_NE(said.Find(c.typed), wxNOT_FOUND) << said;
        EXPECT_NE(said.Find(c.left), wxNOT_FOUND) << said;
    }
}
}  // namespace
