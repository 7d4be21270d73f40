// Menus and tool bars built from lists of command ids: 0 is a separator and -1 ends a list; in a
// tool-bar list a negative id is a tool shown with its text. Labels, tips and icons come from the
// resource store by the same ids.
#include "Shell/QVFrame.h"

#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VPanelPreview.h"
#include "VToolbar.h"

#include <wx/accel.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/wrapsizer.h>

namespace
{
// ---- The menu bar ----
// clang-format off
const int FILE_MENU[] = {M_OPEN, M_EXPORT_ALL, M_EXPORT_SELECTED, 0,
                         M_RECOVER, M_BACKUP_ZIP, M_RESTORE_ZIP, 0,
                         M_IMPORT_OLD, 0,
                         M_ADDONS, 0,
                         M_PRINT, 0,
                         M_PRINT_TABLE, M_SAVE_REPORT_CSV, 0,
                         M_EXIT, -1};
const int EDIT_MENU[] = {M_UNDO, M_REDO, 0, M_CUT, M_COPY, M_PASTE, 0, M_DELETE, 0, M_SELECT_ALL,
                         -1};
const int VIEW_MENU[] = {M_COLUMNS, 0, M_PREVIEW_BELOW, M_PREVIEW_BESIDE, M_PREVIEW_OFF, -1};
// Many of these ids do double duty: RT_HOPS is the command of this entry and also the view id
// under which TOOLBARS files HOP_TOOLS, so one renumbered in the headers changes both uses.
const int LOCAL_MENU[] = {RT_RECIPE, 0,
                          RT_RECIPE_SEARCH, RT_ARCHIVE, 0,
                          RT_HOPS, RT_GRAIN, RT_YEAST, RT_MISC, RT_WATER, 0,
                          RT_STYLE, RT_EQUIPMENT, RT_MASH, RT_CARBONATION, RT_AGE, 0,
                          RT_SHOPPING, RT_INVENTORY, 0,
                          M_CALENDAR, RT_NOTES, -1};
const int CLOUD_MENU[] = {T_CLOUD_RECIPES, 0,
                          RT_CLOUD_SEARCH, 0,
                          T_CLOUD_HOPS, T_CLOUD_GRAIN, T_CLOUD_YEAST, T_CLOUD_MISC, T_CLOUD_WATER, 0,
                          T_CLOUD_STYLE, T_CLOUD_EQUIPMENT, T_CLOUD_MASH, T_CLOUD_CARBONATION,
                          T_CLOUD_AGE, 0,
                          T_CLOUD_SHOPPING, T_CLOUD_INVENTORY, -1};
const int TOOLS_MENU[] = {RT_TOOL_WATER_PROFILE, RT_TOOL_INFUSION, RT_TOOL_DECOCTION,
                          RT_TOOL_MASH_ADJUST, RT_TOOL_MASH_PH, RT_TOOL_PARTI_GYLE, 0,
                          RT_TOOL_YEAST_STARTER, RT_TOOL_HYDROMETER, RT_TOOL_REFRACTOMETER,
                          RT_TOOL_ATTENUATION, 0,
                          RT_TOOL_BITTERNESS, RT_TOOL_HOP_AGE, 0,
                          RT_TOOL_MEAD, RT_TOOL_BACKSWEETEN, RT_TOOL_SULFITE, 0,
                          RT_TOOL_BOIL_OFF, RT_TOOL_WATER_NEEDED, RT_TOOL_DILUTION,
                          RT_TOOL_GRAVITY_ADJUST, RT_TOOL_WEIGHT_VOLUME, 0,
                          RT_TOOL_CARBONATION, 0,
                          M_OPTIONS, M_FIRST_RUN, -1};
const int UNITS_MENU[] = {RT_TOOL_TEMPERATURE, RT_TOOL_GRAVITY, RT_TOOL_COLOR, RT_TOOL_CARB_UNITS,
                          RT_TOOL_PRESSURE, RT_TOOL_WEIGHT, RT_TOOL_VOLUME, RT_TOOL_HOP_RATE, -1};
const int HELP_MENU[] = {M_CHECK_UPDATES, 0, M_SUPPORT, M_VIDEO, M_FORUM, 0, M_ABOUT, -1};
// clang-format on

struct QVMenu
{
    // A string id for GetString, not a command; GetShownCommandIds leaves it out.
    int titleId;
    // No length is kept beside the pointer, so every loop relies on the closing -1.
    const int* ids;
};
// Array order is the left-to-right order of the menu bar.
const QVMenu MENU_BAR[] = {{S_MENU_FILE, FILE_MENU},   {S_MENU_EDIT, EDIT_MENU},
                           {S_MENU_VIEW, VIEW_MENU},   {S_MENU_LOCAL, LOCAL_MENU},
                           {S_MENU_CLOUD, CLOUD_MENU}, {S_MENU_TOOLS, TOOLS_MENU},
                           {S_MENU_UNITS, UNITS_MENU}, {S_MENU_HELP, HELP_MENU}};

// ---- Pop-up menus of every list ----
const int ROW_MENU[] = {
    M_NEW_FOLDER, 0, M_CUT,    M_COPY, M_PASTE,       0,      M_DELETE, 0, M_EXPORT_SELECTED,
    M_PRINT,      0, M_RENAME, 0,      M_EDIT_WINDOW, M_EDIT, -1};
const int COLUMN_MENU[] = {M_COLUMNS, -1};

// ---- Tool bars by view id ----
// clang-format off
#define QV_CLIPBOARD M_CUT, M_COPY, M_PASTE, 0, M_DELETE, 0, M_UNDO, 0
// Has no closing 0, unlike QV_CLIPBOARD, so a list that wants a gap after these two tools writes
// the separator itself.
#define QV_SYNC M_CLOUD_SYNC, M_CHANGE_USER
// An ingredient list: new item and add-on packs with their text, stock from the selection.
#define QV_INGREDIENT(add, packs) -(add), -(packs), M_INV_FROM_ING, 0, QV_CLIPBOARD, M_PRINT, 0
// A profile list: new item and add-on packs with their text.
#define QV_PROFILE(add, packs) -(add), -(packs), 0, QV_CLIPBOARD, M_PRINT, 0

// GenToolbar turns this into two bars: the two negative ids make a bar with text, and
// M_NEW_FOLDER, the first positive id, starts an icon-only bar that holds the rest. Because -1
// ends the list, a command whose id is 1 could not be shown with text.
const int RECIPES_TOOLS[] = {-M_NEW_RECIPE, -M_BREWSHEET, M_NEW_FOLDER, 0, QV_CLIPBOARD, M_PRINT,
                             M_ADD_BREWLOG, M_ADD_TO_CART, M_REMOVE_INVENTORY, 0, M_CLOSE, -1};
// The sign belongs to the list and not to the command: M_BREWSHEET has its text in RECIPES_TOOLS
// but is icon-only here.
const int CLOUD_RECIPES_TOOLS[] = {-M_NEW_RECIPE, M_NEW_FOLDER, 0, QV_CLIPBOARD, QV_SYNC, 0,
                                   M_CLOUD_SHARE, M_CLOUD_RATE, 0, M_PRINT, M_BREWSHEET,
                                   M_ADD_BREWLOG, M_ADD_TO_CART, M_REMOVE_INVENTORY, 0, M_CLOSE, -1};
const int EDITOR_TOOLS[] = {-M_SAVE, -M_SAVE_AS, -M_CLOSE_SAVE, -M_CLOSE_NO_SAVE, -1};
// Also the list GenToolbar falls back on for a view that has no row in TOOLBARS.
const int CLOSE_TOOLS[] = {M_PRINT, 0, M_CLOSE, -1};
// Expands to -M_NEW_WATER, -M_ADDONS_WATER, M_INV_FROM_ING, 0, the clipboard tools, M_PRINT, 0,
// M_CLOSE, -1. The text bar therefore holds two tools, and the icon bar begins at M_INV_FROM_ING.
const int WATER_TOOLS[] = {QV_INGREDIENT(M_NEW_WATER, M_ADDONS_WATER), M_CLOSE, -1};
const int CLOUD_WATER_TOOLS[] = {QV_INGREDIENT(M_NEW_WATER, M_ADDONS_WATER), QV_SYNC, 0, M_CLOSE, -1};
const int MISC_TOOLS[] = {QV_INGREDIENT(M_NEW_MISC, M_ADDONS_MISC), M_CLOSE, -1};
const int CLOUD_MISC_TOOLS[] = {QV_INGREDIENT(M_NEW_MISC, M_ADDONS_MISC), QV_SYNC, 0, M_CLOSE, -1};
const int HOP_TOOLS[] = {QV_INGREDIENT(M_NEW_HOP, M_ADDONS_HOPS), M_CLOSE, -1};
const int CLOUD_HOP_TOOLS[] = {QV_INGREDIENT(M_NEW_HOP, M_ADDONS_HOPS), QV_SYNC, M_CLOSE, 0, -1};
const int YEAST_TOOLS[] = {QV_INGREDIENT(M_NEW_YEAST, M_ADDONS_YEAST), M_CLOSE, -1};
const int CLOUD_YEAST_TOOLS[] = {QV_INGREDIENT(M_NEW_YEAST, M_ADDONS_YEAST), QV_SYNC, 0, M_CLOSE, -1};
const int GRAIN_TOOLS[] = {QV_INGREDIENT(M_NEW_GRAIN, M_ADDONS_GRAIN), M_CLOSE, -1};
// The cloud grain list has no print tool.
const int CLOUD_GRAIN_TOOLS[] = {-M_NEW_GRAIN, -M_ADDONS_GRAIN, M_INV_FROM_ING, 0, QV_CLIPBOARD,
                                 QV_SYNC, 0, M_CLOSE, -1};
// Separators between negative ids stay inside the text bar, so the bar is split just once, at
// M_NEW_SESSION.
const int DESIGN_TOOLS[] = {-M_CHECK_RECIPE, -M_BREWSHEET, 0, -M_SCALE_RECIPE, -M_CONVERT_RECIPE,
                            0, -M_ADJUST_GRAVITY, -M_ADJUST_BITTERNESS, -M_ADJUST_COLOR, 0,
                            -M_GRAIN_PERCENT, -M_HOP_IBU, M_NEW_SESSION, 0, M_DEFAULT_RECIPE, -1};
const int SESSION_TOOLS[] = {-M_NEW_SESSION, -M_CHECK_RECIPE, 0, -M_RESET_SESSION,
                             -M_RESET_SESSION_FIELD, -1};
// In the profile lists a 0 follows the two text tools directly. It lands at the end of the text
// bar, since the split happens only when M_CUT is reached.
const int CARB_TOOLS[] = {QV_PROFILE(M_NEW_CARBONATION, M_ADDONS_CARBONATION), M_CLOSE, -1};
const int CLOUD_CARB_TOOLS[] = {QV_PROFILE(M_NEW_CARBONATION, M_ADDONS_CARBONATION), QV_SYNC, 0,
                                M_CLOSE, -1};
const int AGE_TOOLS[] = {QV_PROFILE(M_NEW_AGE, M_ADDONS_AGE), M_CLOSE, -1};
const int CLOUD_AGE_TOOLS[] = {QV_PROFILE(M_NEW_AGE, M_ADDONS_AGE), QV_SYNC, 0, M_CLOSE, -1};
const int MASH_TOOLS[] = {QV_PROFILE(M_NEW_MASH, M_ADDONS_MASH), M_CLOSE, -1};
const int CLOUD_MASH_TOOLS[] = {QV_PROFILE(M_NEW_MASH, M_ADDONS_MASH), QV_SYNC, 0, M_CLOSE, -1};
const int STYLE_TOOLS[] = {QV_PROFILE(M_NEW_STYLE, M_ADDONS_STYLE), M_CLOSE, -1};
const int CLOUD_STYLE_TOOLS[] = {QV_PROFILE(M_NEW_STYLE, M_ADDONS_STYLE), QV_SYNC, 0, M_CLOSE, -1};
const int EQUIPMENT_TOOLS[] = {QV_PROFILE(M_NEW_EQUIPMENT, M_ADDONS_EQUIPMENT), M_CLOSE, -1};
const int CLOUD_EQUIPMENT_TOOLS[] = {QV_PROFILE(M_NEW_EQUIPMENT, M_ADDONS_EQUIPMENT), QV_SYNC, 0,
                                     M_CLOSE, -1};
const int NOTES_TOOLS[] = {-M_NEW_NOTE, 0, QV_CLIPBOARD, M_CLOSE, -1};
// Spells out the editing tools instead of using QV_CLIPBOARD because M_DELETE_ALL sits between the
// paste and delete tools.
#define QV_SHOP_ADD M_SHOP_ADD_HOP, M_SHOP_ADD_GRAIN, M_SHOP_ADD_YEAST, M_SHOP_ADD_MISC, \
                    M_SHOP_ADD_WATER, 0, M_CUT, M_COPY, M_PASTE, 0, M_DELETE_ALL, M_DELETE, 0, \
                    M_UNDO, 0, M_PRINT_TABLE, 0
const int SHOPPING_TOOLS[] = {QV_SHOP_ADD, M_ADD_INVENTORY, 0, M_CLOSE, -1};
const int CLOUD_SHOPPING_TOOLS[] = {QV_SHOP_ADD, QV_SYNC, 0, M_ADD_INVENTORY, 0, M_CLOSE, -1};
// QV_CLIPBOARD is expanded where this macro is used, not where it is defined, so the #undef lines
// must stay below the last list.
#define QV_STOCK_ADD M_INV_ADD_HOP, M_INV_ADD_GRAIN, M_INV_ADD_YEAST, M_INV_ADD_MISC, \
                     M_INV_ADD_WATER, 0, QV_CLIPBOARD, M_PRINT_TABLE, 0
const int INVENTORY_TOOLS[] = {QV_STOCK_ADD, M_CLOSE, -1};
const int CLOUD_INVENTORY_TOOLS[] = {QV_STOCK_ADD, QV_SYNC, 0, M_CLOSE, -1};
const int ARCHIVE_TOOLS[] = {-M_ARCHIVE_RESTORE, -M_COPY, 0, -M_DELETE, 0, M_UNDO, 0, M_PRINT, 0,
                             M_CLOSE, -1};
const int ARCHIVE_PREVIEW_TOOLS[] = {-M_ARCHIVE_RESTORE, -M_ARCHIVE_COPY, 0, M_UNDO, 0, M_PRINT, 0,
                                     M_CLOSE, -1};
const int CLOUD_HIT_TOOLS[] = {-M_ARCHIVE_COPY, 0, M_PRINT, 0, M_CLOSE, -1};
const int CALENDAR_TOOLS[] = {-M_NEW_NOTE, 0, -M_CAL_PREV_YEAR, -M_CAL_PREV_MONTH,
                              -M_CAL_THIS_MONTH, -M_CAL_NEXT_MONTH, -M_CAL_NEXT_YEAR, 0, M_PRINT, 0,
                              M_CLOSE, -1};
#undef QV_CLIPBOARD
#undef QV_SYNC
#undef QV_INGREDIENT
#undef QV_PROFILE
#undef QV_SHOP_ADD
#undef QV_STOCK_ADD
// clang-format on

const int NO_TOOLS[] = {-1};

// Ties a view to its list; InitToolbar copies these rows into m_tools.
struct QVToolbarRow
{
    // Should be unique in TOOLBARS: with a duplicate, the later row would replace the earlier one
    // in m_tools.
    int viewId;
    // The frame keeps this pointer and not a copy of the ids, so it has to point to an array that
    // outlives the frame, as the constants above do.
    const int* ids;
};
// Leaving a view out does not give it an empty bar, but CLOSE_TOOLS. A view that should show no
// tools needs a row with NO_TOOLS.
const QVToolbarRow TOOLBARS[] = {
    {RT_RECIPE, RECIPES_TOOLS},
    {T_CLOUD_RECIPES, CLOUD_RECIPES_TOOLS},
    {M_NEW_RECIPE, EDITOR_TOOLS},
    {M_RECIPE_EDITOR, EDITOR_TOOLS},
    {M_GROUP_TOOLS, CLOSE_TOOLS},
    {M_BREWSHEET, CLOSE_TOOLS},
    {RT_WATER, WATER_TOOLS},
    {T_CLOUD_WATER, CLOUD_WATER_TOOLS},
    {RT_MISC, MISC_TOOLS},
    {T_CLOUD_MISC, CLOUD_MISC_TOOLS},
    {RT_HOPS, HOP_TOOLS},
    {T_CLOUD_HOPS, CLOUD_HOP_TOOLS},
    {RT_YEAST, YEAST_TOOLS},
    {T_CLOUD_YEAST, CLOUD_YEAST_TOOLS},
    {RT_GRAIN, GRAIN_TOOLS},
    {T_CLOUD_GRAIN, CLOUD_GRAIN_TOOLS},
    {S_R_FORM_DESIGN, DESIGN_TOOLS},    // the recipe editor's Design tab
    {S_R_FORM_SESSION, SESSION_TOOLS},  // its Brew Session tab
    {RT_CARBONATION, CARB_TOOLS},
    {T_CLOUD_CARBONATION, CLOUD_CARB_TOOLS},
    {RT_AGE, AGE_TOOLS},
    {T_CLOUD_AGE, CLOUD_AGE_TOOLS},
    {RT_MASH, MASH_TOOLS},
    {T_CLOUD_MASH, CLOUD_MASH_TOOLS},
    {RT_STYLE, STYLE_TOOLS},
    {T_CLOUD_STYLE, CLOUD_STYLE_TOOLS},
    {RT_EQUIPMENT, EQUIPMENT_TOOLS},
    {T_CLOUD_EQUIPMENT, CLOUD_EQUIPMENT_TOOLS},
    {RT_NOTES, NOTES_TOOLS},
    {RT_SHOPPING, SHOPPING_TOOLS},
    {T_CLOUD_SHOPPING, CLOUD_SHOPPING_TOOLS},
    {RT_INVENTORY, INVENTORY_TOOLS},
    {T_CLOUD_INVENTORY, CLOUD_INVENTORY_TOOLS},
    {RT_ARCHIVE, ARCHIVE_TOOLS},
    {M_ARCHIVE_PREVIEW, ARCHIVE_PREVIEW_TOOLS},
    {M_CLOUD_HIT_PREVIEW, CLOUD_HIT_TOOLS},
    {M_CALENDAR, CALENDAR_TOOLS},
    {9055, NO_TOOLS},  // the first-run dialog's title bar
};

// The status tool bar, right-aligned over the status bar's last field.
const int STATUS_TOOLS[] = {RT_RECIPE, T_CLOUD_RECIPES, RT_ARCHIVE, M_ADDONS, M_OPTIONS, -1};

// Takes the QResource getter as a member pointer, so that names and tips share one helper. The
// getter's bool result is dropped: if it leaves the text untouched, the caller gets an empty
// string.
wxString Text(bool (QResource::*get)(int, wxString&), int id)
{
    wxString text;
    (QGetRes()->*get)(id, text);
    return text;
}

// The item's name, and after a tab the key of its command in the toolkit's own accelerator form
// ("Ctrl+Z"), which the toolkit shows at the item's right.
wxString MenuLabel(int id)
{
    wxString label = Text(&QResource::GetShortMenuName, id);
    // The first match wins, so a command with several keys shows the one listed first in
    // CommandKeys; a command with no key keeps its plain name.
    for (const QVDocument::CommandKey& key : QVDocument::CommandKeys())
        if (key.commandId == id)
            return label + wxT("\t") + wxAcceleratorEntry(key.flags, key.keyCode, id).ToString();
    return label;
}
}  // namespace

// A single-view frame returns before anything is built: it gets no menu bar and leaves the lists'
// shared pop-up menus as they are.
void QVFrame::InitMenu()
{
    if (IsSingleView())
        return;
    // Both pop-up menus are set for the list class as a whole, and the frame keeps no pointer to
    // them.
    VListCtrl::SetGlobalPopupMenu(BuildPopupMenu(ROW_MENU));
    VListCtrl::SetGlobalColMenu(BuildPopupMenu(COLUMN_MENU));
    // Must exist before the loop, because AddMenu appends to m_menuBar without a check.
    m_menuBar = new wxMenuBar;
    for (const QVMenu& menu : MENU_BAR)
        AddMenu(menu.titleId, menu.ids);
    SetMenuBar(m_menuBar);
}

// The menu bar takes ownership of the menu appended to it, so nothing here deletes it.
void QVFrame::AddMenu(int titleId, const int* ids)
{
    m_menuBar->Append(BuildPopupMenu(ids), QGetRes()->GetString(titleId));
}

// Builds a new menu on the heap from a list that ends in -1 and hands it to the caller, for use in
// the menu bar or as a pop-up. Menu lists carry plain positive ids: the negative "with text" form
// is not undone here and would be passed on as the command id.
wxMenu* QVFrame::BuildPopupMenu(const int* ids)
{
    wxMenu* menu = new wxMenu;
    for (; *ids != -1; ++ids)
    {
        if (*ids == 0)
        {
            menu->AppendSeparator();
            continue;
        }
        wxMenuItem* item =
            new wxMenuItem(menu, *ids, MenuLabel(*ids), Text(&QResource::GetTip, *ids));
        // An entry without an icon stays in the menu with its label alone, whereas AddTool leaves
        // such a tool out. The bitmap is set before Append because wxWidgets expects it on the
        // item before the item joins a menu.
        if (QGetRes()->HasIcon(*ids))
            item->SetBitmap(*QGetRes()->GetIconBundle(*ids));
        menu->Append(item);
    }
    return menu;
}

// Fills only the lookup table and creates no windows. It has to run before GenToolbar, which would
// otherwise find no lists and fall back on CLOSE_TOOLS.
void QVFrame::InitToolbar()
{
    for (const QVToolbarRow& row : TOOLBARS)
        AddToolbar(row.viewId, row.ids);
}

void QVFrame::AddToolbar(int viewId, const int* ids)
{
    m_tools[viewId] = ids;
}

// Null means that the view has no row, which differs from NO_TOOLS, a valid list that is empty.
// Using find keeps a lookup from adding an entry for an unknown view.
const int* QVFrame::GetToolbarIds(int viewId) const
{
    auto it = m_tools.find(viewId);
    return it != m_tools.end() ? it->second : nullptr;
}

// Creates an empty bar; the caller adds the tools and then calls Realize. The text styles apply to
// a whole bar, which is why GenToolbar needs a separate bar for each run of text or icon-only
// tools.
VToolbar* QVFrame::StartToolbar(wxWindow* parent, int viewId, bool withText, int windowId)
{
    VToolbar* bar = new VToolbar(parent, windowId, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_TB_HORIZONTAL | wxAUI_TB_PLAIN_BACKGROUND |
                                     (withText ? wxAUI_TB_TEXT | wxAUI_TB_HORZ_TEXT : 0),
                                 wxT("toolbar"));
    bar->SetToolSeparation(4);
    bar->SetToolPacking(4);
    bar->SetMargins(3, 3);
    bar->SetToolBorderPadding(4);
    return bar;
}

// One tool with the id's label, icon and tip; an id without an icon is left out, logged.
void QVFrame::AddTool(VToolbar* bar, int id, const wchar_t* caller)
{
    // The icon bundle is dereferenced below, so this test has to come first.
    if (!QGetRes()->HasIcon(id))
    {
        DLog(wxT("%s: Error - no iconbundle for tool id %d"), caller, id);
        return;
    }
    // The label is passed for icon-only tools too; the bar's style decides whether it is drawn.
    bar->AddTool(id, Text(&QResource::GetShortMenuName, id), *QGetRes()->GetIconBundle(id),
                 Text(&QResource::GetTip, id), wxITEM_NORMAL);
}

// Walks the view's list and starts a new bar each time the sign of the ids changes, placing the
// bars in one horizontal sizer. The bars are children of the parent window, and the caller
// receives the sizer to put into its layout.
wxSizer* QVFrame::GenToolbar(wxWindow* parent, int viewId, int windowId)
{
    // The report bar holds choice controls as well as tools, which an id list cannot express, so
    // it has its own builder.
    if (viewId == M_REPORT_BAR)
        return GenPreviewToolbar(parent);
    const int* ids = GetToolbarIds(viewId);
    if (!ids)
        ids = CLOSE_TOOLS;
    // A run of text-labelled tools and a run of icon-only tools are two tool bars side by side.
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    // For NO_TOOLS the first entry is the closing -1, so this is true, the loop does not run and
    // the result is one empty bar.
    bool withText = ids[0] < 0;
    // Only the first bar carries windowId; the bars started later get wxID_ANY, so a search by
    // that id finds the first run alone.
    VToolbar* bar = StartToolbar(parent, viewId, withText, windowId);
    for (; *ids != -1; ++ids)
    {
        if (*ids == 0)
        {
            // A separator joins the current bar whatever comes next: 0 has no sign to compare, so
            // it must be handled before the test below.
            bar->AddSeparator();
            continue;
        }
        if ((*ids < 0) != withText)
        {
            // Realize lays out the tools added so far, so each bar needs it once its run is
            // complete; the last bar gets its call after the loop.
            bar->Realize();
            sizer->Add(bar, 0, wxALL, 0);
            withText = *ids < 0;
            bar = StartToolbar(parent, viewId, withText, wxID_ANY);
        }
        // The sign only chose the bar; the tool itself needs the positive command id.
        AddTool(bar, std::abs(*ids), wxT("GetnToolbar"));
    }
    bar->Realize();
    sizer->Add(bar, 0, wxALL, 1);
    return sizer;
}

wxSizer* QVFrame::GenPreviewToolbar(wxWindow* parent)
{
    // A preview beside a list is narrower than the row, at the window's first size already: the
    // row wraps, so that what does not fit beside the choices goes whole to the next line, never
    // cut off at the pane's edge. The title bar puts its title first in the same row.
    wxWrapSizer* sizer = new wxWrapSizer(wxHORIZONTAL, /*flags=*/0);
    // Created before the two choices but added to the sizer after them, so it appears behind them
    // in the row.
    VToolbar* bar = StartToolbar(parent, M_REPORT_BAR, /*withText=*/true, wxID_ANY);
    wxChoice* reports = new wxChoice(parent, VPanelPreview::ID_REPORT_CHOICE);
    reports->Append(QTrans(wxT("No Report Selection Made")));
    // Entry 0 is the placeholder text, so the choice starts with no report picked.
    reports->SetSelection(0);
    sizer->Add(reports, 0, wxALL, 4);
    wxChoice* scale = new wxChoice(parent, VPanelPreview::ID_SCALE_CHOICE);
    // Gives 25 entries, from 30% to 150% in steps of 5.
    for (int percent = 30; percent <= 150; percent += 5)
        scale->Append(wxString::Format(wxT("%d%%"), percent));
    // The selection is matched by text, so the format must be the same as in the loop above. A
    // stored 85 selects "85%", while 72 matches no entry and leaves the choice blank. Without an
    // options object the scale is 100%.
    scale->SetStringSelection(
        wxString::Format(wxT("%d%%"), QGetOpt() ? QGetOpt()->GetInt(O_PRINT_SCALE) : 100));
    sizer->Add(scale, 0, wxALL, 4);
    AddTool(bar, M_PRINT, wxT("GenPreviewToolbar"));
    AddTool(bar, M_SAVE_PREVIEW, wxT("GenPreviewToolbar"));
    bar->Realize();
    sizer->Add(bar, 0, wxALL, 1);
    return sizer;
}

// The tools are children of the status bar and take the position and size the caller works out for
// them.
VToolbar* QVFrame::CreateStatusToolbar(wxStatusBar* bar, const wxPoint& pos, const wxSize& size)
{
    VToolbar* tools = new VToolbar(bar, wxID_ANY, pos, size, wxAUI_TB_HORIZONTAL, wxT("toolbar"));
    // The spacer takes up the free width ahead of the tools and so pushes them to the right edge.
    tools->AddStretchSpacer(1);
    // Stops at any id below 1, not just at -1, so a separator or a negative id in STATUS_TOOLS
    // would end the bar early.
    for (const int* id = STATUS_TOOLS; *id >= 1; ++id)
    {
        if (!QGetRes()->HasIcon(*id))
        {
            DLog(wxT("CreateStatusBar: No icon bunlde for id %d"), *id);
            continue;
        }
        tools->AddTool(*id, Text(&QResource::GetShortMenuName, *id), *QGetRes()->GetIconBundle(*id),
                       Text(&QResource::GetTip, *id), wxITEM_NORMAL);
    }
    tools->Realize();
    return tools;
}

// Gathers the command ids from the menus, pop-ups and tool bars as positive numbers. Duplicates
// are kept, M_PRINT for one comes up many times, so a caller that needs a set must reduce them
// itself.
std::vector<int> QVFrame::GetShownCommandIds()
{
    std::vector<int> ids;
    auto append = [&ids](const int* list)
    {
        // The end test looks at the raw value before std::abs, so -1 still ends the list while
        // other negative ids are turned into commands.
        for (; *list != -1; ++list)
            if (*list != 0)
                ids.push_back(std::abs(*list));
    };
    for (const QVMenu& menu : MENU_BAR)
        append(menu.ids);
    append(ROW_MENU);
    append(COLUMN_MENU);
    for (const QVToolbarRow& row : TOOLBARS)
        append(row.ids);
    append(CLOSE_TOOLS);
    append(STATUS_TOOLS);
    // GenPreviewToolbar adds this tool directly and no list contains it. Any other tool added in
    // code rather than through a list has to be pushed here by hand as well.
    ids.push_back(M_SAVE_PREVIEW);
    AppendTreeIds(ids);
    return ids;
}
