// Every table's form for a new item, shown as a dialog on a small laptop's screen (1024 x 600, all
// of it usable) under a window manager, as on a brewer's desktop: the dialog's frame, title bar
// included, lies on the screen, and its Ok and Cancel lie within what the dialog shows, where the
// mouse reaches them. A picture of the yeast form is saved.
#include "ControlTestSupport.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "QVWindowManager.h"
#include "Tables/QVAge.h"
#include "Tables/QVCarb.h"
#include "Tables/QVEquip.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVMash.h"
#include "Tables/QVMisc.h"
#include "Tables/QVNotes.h"
#include "Tables/QVShop.h"
#include "Tables/QVStyle.h"
#include "Tables/QVWater.h"
#include "Tables/QVYeast.h"
#include "TablesFormSupport.h"
#include "TablesTestWorld.h"
#include "VPanel.h"
#include "VScreen.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>

#include <cstdlib>
#include <memory>

namespace
{
// A small laptop's screen, all of it usable.
const wxRect SMALL_SCREEN(0, 0, 1024, 600);

// The tables a brewer adds items to through a form of the item's own type, as the lists' New
// commands open it.
struct TableCase
{
    const char* name;
    int type;
};
const TableCase TABLES[] = {
    {"notes", RT_NOTES},
    {"hops", RT_HOPS},
    {"grain", RT_GRAIN},
    {"misc", RT_MISC},
    {"water", RT_WATER},
    {"yeast", RT_YEAST},
    {"styles", RT_STYLE},
    {"equipment", RT_EQUIPMENT},
    {"mash", RT_MASH},
    {"shopping list", RT_SHOPPING},
    {"carbonation", RT_CARBONATION},
    {"fermentation", RT_AGE},
};

class QVSmallScreenFormsTest : public TablesOptionsTest
{
protected:
    void SetUp() override
    {
        // The toolkit keeps the frames a window manager told it of after the manager ends, and
        // would size later tests' windows by them: these tests run in a process of their own
        // (TablesTestsUnderWindowManager), which says so.
        if (!getenv("QV_WINDOW_MANAGER_TESTS"))
            GTEST_SKIP() << "runs in a process of its own, under a window manager";
        manager = std::make_unique<QVWindowManager>();
        previousArea = VSetScreenArea(SMALL_SCREEN);
        for (void (*init)(QDb&) :
             {QVNotes::InitNotesSchema, QVHops::InitHopsSchema, QVGrain::InitGrainSchema,
              QVMisc::InitMiscSchema, QVWater::InitWaterSchema, QVYeast::InitYeastSchema,
              QVStyle::InitStyleSchema, QVEquip::InitEquipSchema, QVMash::InitMashSchema,
              QVShop::InitShopSchema, QVCarb::InitCarbSchema, QVAge::InitAgeSchema})
            init(db);
        // The main window takes the whole of a screen this small.
        frame = new wxFrame(nullptr, wxID_ANY, wxT("forms"), SMALL_SCREEN.GetPosition(),
                            SMALL_SCREEN.GetSize());
        frame->Show();
    }
    void TearDown() override
    {
        if (!manager)
            return;
        frame->Destroy();
        wxTheApp->ProcessIdle();
        VSetScreenArea(previousArea);
    }

    // Whether the opener is on the screen, framed, where and as large as it was put: the toolkit
    // sizes a window anew once the window manager has framed it.
    bool OpenerShown()
    {
        wxRect framed;
        return PumpUntil(
            [&] {
                return QVFramedRect(frame, framed) && framed == frame->GetRect() &&
                       framed == SMALL_SCREEN;
            });
    }

    std::unique_ptr<QVWindowManager> manager;  // before the windows, which it frames
    wxRect previousArea;
    QDb db;
    wxFrame* frame = nullptr;
};

// What keeps the button `id` of the dialog from a brewer's mouse: the button out of what the
// screen, the dialog or the panel round it shows; empty when it can be clicked.
wxString HiddenButton(wxDialog* dialog, int id, const wxRect& screen)
{
    wxWindow* button = dialog->FindWindow(id);
    wxString text = OutOfView(button);
    if (button && !screen.Contains(button->GetScreenRect()))
        text += wxString::Format(wxT("button %d is off the screen\n"), id);
    return text;
}

// Everything of the dialog a brewer could not reach on the screen, one line each: its frame
// beyond the screen, or its Ok or Cancel out of sight. Empty when all can be reached.
wxString Unreachable(wxDialog* dialog, const wxRect& screen)
{
    wxRect framed;
    if (!QVFramedRect(dialog, framed))
        return wxT("the window manager has not framed the dialog\n");
    if (framed != dialog->GetRect())
        return wxString::Format(wxT("the dialog's frame is at %d,%d %dx%d, not yet where the "
                                    "program put it: %d,%d %dx%d\n"),
                                framed.x, framed.y, framed.width, framed.height,
                                dialog->GetRect().x, dialog->GetRect().y, dialog->GetRect().width,
                                dialog->GetRect().height);
    for (wxWindow* window : {static_cast<wxWindow*>(FindPanel(dialog)), dialog->FindWindow(VID_OK),
                             dialog->FindWindow(VID_CANCEL)})
        if (!PlacedByTheToolkit(window))
            return wxT("the toolkit has not laid the dialog out yet\n");
    wxString text;
    if (!screen.Contains(framed))
        text += wxString::Format(wxT("the dialog's frame %d,%d %dx%d is not on the screen\n"),
                                 framed.x, framed.y, framed.width, framed.height);
    return text + HiddenButton(dialog, VID_OK, screen) + HiddenButton(dialog, VID_CANCEL, screen);
}

// The screen with the yeast form as the brewer finds it, its first field given the keyboard.
void SaveYeastPicture(wxDialog* dialog)
{
    VPanel* panel = FindPanel(dialog);
    const int first = panel ? panel->FindFirstField() : 0;
    EXPECT_TRUE(PumpUntil(
        [first]
        {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && focus->GetId() == first;
        }))
        << FocusName();
    dialog->Update();  // drawn as it is now, the focus where it went
    SaveScreenshot(GrabScreen(SMALL_SCREEN.GetPosition(), SMALL_SCREEN.GetSize()),
                   wxT("yeast-form-1024x600"));
}

TEST_F(QVSmallScreenFormsTest, EveryTablesNewItemFormShowsItsButtonsOnTheScreen)
{
    ASSERT_TRUE(manager->IsRunning()) << "openbox, which the tests need, did not start";
    ASSERT_TRUE(OpenerShown());
    for (const TableCase& table : TABLES)
    {
        SCOPED_TRACE(table.name);
        QData item(&db, db.New(table.type));
        ASSERT_TRUE(item.HasEditTemplate(table.type));
        wxString faults = wxT("no dialog was shown");
        bool clicked = false;
        // Read in the dialog's loop, once the fitting it queued for the dialog on screen has run
        // and the window manager has put the frame where the program placed it.
        DriveTopForm(
            [&](wxDialog* dialog, VPanel*)
            {
                wxTheApp->CallAfter(
                    [&, dialog]
                    {
                        PumpUntil(
                            [&]
                            {
                                faults = Unreachable(dialog, SMALL_SCREEN);
                                return faults.empty();
                            });
                        if (table.type == RT_YEAST)
                            SaveYeastPicture(dialog);
                        // Cancel, once it can be reached, clicked where the screen shows it, as
                        // the brewer's mouse does.
                        wxWindow* cancel = dialog->FindWindow(VID_CANCEL);
                        if (faults.empty() &&
                            ClickAt(cancel->GetScreenRect().GetPosition() + cancel->GetSize() / 2))
                            clicked = PumpUntil([dialog] { return !dialog->IsModal(); });
                        if (dialog->IsModal())
                            dialog->EndModal(VID_CANCEL);
                    });
            });
        {
            QVAllowModal allow(3 * QV_TEST_PATIENCE_MS / 1000);  // beyond the waits above
            EXPECT_FALSE(item.DoModalEdit(frame, table.type, wxString::FromUTF8(table.name),
                                          nullptr, /*closeOnly=*/false));
        }
        EXPECT_EQ(faults.utf8_string(), "");
        if (faults.empty())
        {
            EXPECT_TRUE(clicked) << "a click on Cancel did not end the dialog";
        }
        item.Free();
    }
}
}  // namespace
