// The options dialog: the settings record edited modally in a notebook of nine pages that all work
// on the dialog's one edit copy, its page templates, what a confirmed dialog hands on to the
// document, and the equipment handlers of the Brewing page. The page layouts are in
// QVOptionsPages.cpp, the unit presets in QVOptionsPresets.cpp.
#include "Shell/QVOptions.h"

#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Shell/QVDocument.h"
#include "VCurl.h"
#include "VDialogTemplate.h"
#include "VGlobals.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VStandardNotebook.h"

namespace
{
// The settings record's fields that its dialogs show, in declaration order.
const int OptsFieldIds[] = {F_OPT_DEF_BREWER,
                            F_OPT_DEF_BREW_TYPE,
                            F_OPT_CAL_RECIPES,
                            F_OPT_CAL_BREWER,
                            F_OPT_CAL_CLOUD,
                            F_OPT_DEF_EQUIP_NAME,
                            F_OPT_ADDRESS,
                            F_OPT_EMAIL,
                            F_OPT_LANG_FILE,
                            F_OPT_PHONE,
                            F_OPT_CLUB,
                            F_OPT_HOP_MODEL,
                            F_OPT_HOP_FIRST_WORT,
                            F_OPT_HOP_MASH,
                            F_OPT_HOP_LEAF,
                            F_OPT_HOP_FORMS_ON,
                            F_OPT_HOP_PLUG,
                            F_OPT_HOP_PELLET,
                            F_LOGIN_USER,
                            F_LOGIN_PASSWORD,
                            F_OPT_CLOUD_RECIPES,
                            F_OPT_ABSORPTION,
                            F_OPT_BIAB_ABSORPTION,
                            F_OPT_GRAIN_HEAT,
                            F_OPT_GRAIN_VOLUME,
                            F_OPT_STEEP_YIELD,
                            F_OPT_BREW_LOG,
                            F_OPT_ATTEN_SLOPE,
                            F_OPT_ATTEN_TEMP,
                            F_OPT_ATTEN_ON,
                            F_OPT_ARCHIVE_COUNT,
                            F_OPT_CHECK_UPDATES,
                            F_OPT_GET_NEWS,
                            F_OPT_UNIT_VOLUME,
                            F_OPT_UNIT_WEIGHT,
                            F_OPT_UNIT_SMALL_WEIGHT,
                            F_OPT_UNIT_STARTER,
                            F_OPT_UNIT_SMALL_VOLUME,
                            F_OPT_UNIT_CARBONATION,
                            F_OPT_UNIT_EXTRA_VOLUME,
                            F_OPT_UNIT_YEAST_WEIGHT,
                            F_OPT_UNIT_MASH_VOLUME,
                            F_OPT_UNIT_TEMPERATURE,
                            F_OPT_UNIT_PRESSURE,
                            F_OPT_UNIT_GRAVITY,
                            F_OPT_UNIT_COLOR,
                            F_OPT_UNIT_LENGTH,
                            F_OPT_UNIT_REFRACT,
                            F_OPT_UNIT_HOP_RATE,
                            F_OPT_UNIT_WATER_GRAIN,
                            F_OPT_UNIT_CALORIES,
                            F_OPT_DEC_VOLUME,
                            F_OPT_DEC_WEIGHT,
                            F_OPT_DEC_SMALL_WEIGHT,
                            F_OPT_DEC_STARTER,
                            F_OPT_DEC_SMALL_VOLUME,
                            F_OPT_DEC_EXTRA_VOLUME,
                            F_OPT_DEC_YEAST_WEIGHT,
                            F_OPT_DEC_MASH_VOLUME,
                            F_OPT_DEC_TEMPERATURE,
                            F_OPT_DEC_PRESSURE,
                            F_OPT_DEC_GRAVITY,
                            F_OPT_DEC_COLOR,
                            F_OPT_DEC_REFRACT,
                            F_OPT_DEC_CARBONATION,
                            F_OPT_DEC_WATER_GRAIN,
                            F_OPT_DEC_HOP_RATE,
                            F_OPT_STEP_WATER,
                            F_OPT_STEP_GRAIN,
                            F_OPT_STEP_HOPS,
                            F_OPT_STEP_YEAST,
                            F_OPT_NEW_HOP_AMOUNT,
                            F_OPT_NEW_GRAIN_AMOUNT,
                            F_OPT_LBS_OZ,
                            F_OPT_HOP_PRICE_UNIT,
                            F_OPT_DATE_FORMAT,
                            F_OPT_CURRENCY,
                            F_OPT_DECIMAL,
                            F_OPT_CURRENCY_FIRST,
                            F_OPT_MONEY_DECIMALS,
                            F_OPT_REF_WATER,
                            F_OPT_REF_WORT,
                            F_OPT_REF_GRAVITY,
                            F_OPT_BRIX_FACTOR,
                            F_OPT_REHYDRATE,
                            F_OPT_DRY_CELLS,
                            F_OPT_DRY_LOSS,
                            F_OPT_DRY_START,
                            F_OPT_PITCH_ALE,
                            F_OPT_PITCH_HYBRID,
                            F_OPT_PITCH_LAGER,
                            F_OPT_PITCH_WINE,
                            F_OPT_CULTURE_LOSS,
                            F_OPT_CULTURE_START,
                            F_OPT_SLURRY_DENSITY,
                            F_OPT_SLURRY_NONYEAST,
                            F_OPT_STARTER_GROWTH,
                            F_OPT_STIR_GROWTH,
                            F_OPT_LIQUID_LOSS,
                            F_OPT_LIQUID_START,
                            F_OPT_GLASS_NSRM,
                            F_OPT_ASK_SAVE,
                            F_OPT_ALWAYS_CONFIRM,
                            F_OPT_CONFIRM_COUNT,
                            F_OPT_SHORT_FORMS,
                            F_OPT_WIDE_TABS,
                            F_OPT_ALARM_FILE,
                            F_OPT_TIPS_CHECKBOX,
                            F_OPT_TIPS_LIST,
                            F_OPT_TIPS_TEXT,
                            F_OPT_TIPS_CHOICE,
                            F_OPT_PRINT_BROWSER,
                            F_OPT_REPORTS,
                            0};

// The first template is the dialog's frame, and the nine below it are the pages it holds. The
// schema and the Pages table are both given the addresses of these objects, so they live at
// namespace scope and not inside the function that registers them.
VDialogTemplate OptionsTemplate(RT_OPTS);
VDialogTemplate BrewingOptTemplate(T_OPT_BREWING);
VDialogTemplate UnitOptTemplate(T_OPT_UNITS);
VDialogTemplate HopOptTemplate(T_OPT_HOPS);
VDialogTemplate YeastOptTemplate(T_OPT_YEAST);
VDialogTemplate RefOptTemplate(T_OPT_REFRACTOMETER);
VDialogTemplate CloudOptTemplate(T_OPT_CLOUD);
VDialogTemplate ThemeOptTemplate(T_OPT_THEME);
VDialogTemplate ReportsOptTemplate(T_OPT_REPORTS);
VDialogTemplate AdvOptTemplate(T_OPT_ADVANCED);

// The pages in notebook order: template, tab title (a short menu name) and layout.
struct OptionsPage
{
    // Points at one of the templates above and owns nothing. The template's id also becomes the
    // window id of its notebook page.
    VDialogTemplate* form;
    int titleId;
    VSizerFunc layout;
};
// One row drives everything about a page: RegisterTemplates registers its template,
// GetPageTemplate finds it and OptionsSizerFunc makes its tab. Row order is tab order, and the
// first row is the page selected when no other is asked for.
const OptionsPage Pages[] = {
    {&BrewingOptTemplate, T_OPT_BREWING, QVOptions::BrewingOptsSizerFunc},
    {&UnitOptTemplate, T_OPT_UNITS, QVOptions::UnitOptsSizerFunc},
    {&HopOptTemplate, T_OPT_HOPS, QVOptions::HopsOptsSizerFunc},
    {&YeastOptTemplate, T_OPT_YEAST, QVOptions::YeastOptsSizerFunc},
    {&RefOptTemplate, T_OPT_REFRACTOMETER, QVOptions::RefOptsSizerFunc},
    {&CloudOptTemplate, T_OPT_CLOUD, QVOptions::CloudOptsSizerFunc},
    {&ThemeOptTemplate, T_OPT_THEME, QVOptions::ThemeOptsSizerFunc},
    {&ReportsOptTemplate, T_OPT_REPORTS, QVOptions::ReportOptsSizerFunc},
    {&AdvOptTemplate, T_OPT_ADVANCED, QVOptions::AdvOptsSizerFunc},
};

// Notebook size in characters of the global character size.
constexpr int NOTEBOOK_COLUMNS = 80;
constexpr int NOTEBOOK_LINES = 30;
// The batch volume the equipment chooser is given, in fluid ounces (5 gallons).
constexpr double CHOOSER_BATCH_VOLUME = 640;

wxString ShortMenuName(int id)
{
    wxString text;
    QGetResShortMenuName(id, text);
    return text;
}

// The page of the notebook that holds `window`, or null.
wxWindow* PageHolding(wxWindow& notebook, wxWindow* window)
{
    // Climbs parent by parent until the next step up would be the notebook. A text field inside a
    // panel inside a page yields that page, and a page yields itself at once. The notebook itself,
    // or a window outside it, climbs past the top window and ends as null.
    while (window && window->GetParent() != &notebook)
        window = window->GetParent();
    return window;
}
}  // namespace

// ---- Templates ----------------------------------------------------------------------------------

void QVOptions::RegisterTemplates(QSchema& s)
{
    OptionsTemplate.SetSizerFunc(OptionsSizerFunc);
    // SaveCurTab is hooked to the outer dialog's template, since the fields sit on the pages and
    // not on the dialog itself.
    OptionsTemplate.SetSaveFinalizeFunc(SaveCurTab);
    s.AddDialogTemplate(&OptionsTemplate);
    for (const OptionsPage& page : Pages)
    {
        // Each page gets the whole field list, not just the fields it lays out, so moving a field
        // to another page needs no change here.
        page.form->SetFieldIds(OptsFieldIds);
        page.form->SetSizerFunc(page.layout);
        s.AddDialogTemplate(page.form);
    }
    // The equipment name's own field id triggers the chooser, while editing the chosen equipment
    // has a command id of its own.
    BrewingOptTemplate.AddHandler(F_OPT_DEF_EQUIP_NAME, ChooseEquipment);
    BrewingOptTemplate.AddHandler(M_EDIT_EQUIPMENT, EditEquip);
    // The three unit presets share one handler, and the refresh function set below belongs to the
    // units page alone.
    for (int preset : {B_OPT_METRIC, B_OPT_US, B_OPT_IMPERIAL})
        UnitOptTemplate.AddHandler(preset, OnSetUnits);
    UnitOptTemplate.SetRefreshCalcFunc(RefreshUnitOpts);
}

// Finds a page's template by id so that code elsewhere can add handlers to it, as
// RegisterReportForm does for the report buttons. Only the ids in Pages are found: RT_OPTS, the
// outer dialog, gives null.
VDialogTemplate* QVOptions::GetPageTemplate(int templateId)
{
    for (const OptionsPage& page : Pages)
        if (page.form->GetId() == templateId)
            return page.form;
    return nullptr;
}

// ---- The dialog ---------------------------------------------------------------------------------

bool QVOptions::DoOptions(wxWindow* parent, QVDocument* doc, int page)
{
    // Set before the modal edit because ShowRequestedPage reads it while the dialog is being laid
    // out. It may be the id of a page or of a control inside one; zero or less leaves the first
    // page shown.
    m_show_page = page;
    // The record and the settings held outside it are exchanged on both sides of the edit: with
    // save off before the dialog opens, and with save on only once it is confirmed. A cancelled
    // dialog returns before the second exchange and before the document hears of anything.
    ExchangeData(/*save=*/false, *m_record);
    if (!m_record->DoModalEdit(parent, RT_OPTS, ShortMenuName(RT_OPTS), nullptr, false))
        return false;
    // Must come before ApplyConfirmed, which reads the login from the program options and not from
    // this record. A null document skips only that hand-over; the result is still true.
    ExchangeData(/*save=*/true, *m_record);
    if (doc)
        ApplyConfirmed(*doc);
    return true;
}

// Brings an open document in line with the confirmed options: first the cloud client's login, then
// units and views.
void QVOptions::ApplyConfirmed(QVDocument& doc)
{
    QOpts* opts = QGetOpt();
    // Both the client and the options are needed for the login. When either is missing, only this
    // step is skipped and the units and views are still refreshed.
    if (VCurl* client = doc.GetCurl(); client && opts)
    {
        wxString password;
        opts->GetPassword(QOpts::CLOUD_KEY_OPTION, O_CLOUD_PASSWORD, password);
        client->SetLogin(opts->GetString(O_CLOUD_USER), password);
    }
    // Field units are updated before the views, so that the views refresh with the new units and
    // not the old ones.
    doc.UpdateAllFieldUnits(true);
    doc.UpdateAllViews(-1, -1, nullptr);
}

VSizer* QVOptions::OptionsSizerFunc(wxWindow* parent, QData* record, int)
{
    VSizer* box = VSizer::NewBoxSizer(0);
    // The notebook's size follows the font: with characters of 8 by 16 pixels, 80 columns and 30
    // lines give 640 by 480 pixels.
    const wxSize size(NOTEBOOK_COLUMNS * G_CharSize.GetWidth(),
                      NOTEBOOK_LINES * G_CharSize.GetHeight());
    // The notebook belongs to its parent window and each page to the notebook, as wxWidgets child
    // windows do, so nothing here deletes them.
    VStandardNotebook* notebook =
        new VStandardNotebook(parent, OPTS_NOTEBOOK, wxDefaultPosition, size, wxNB_TOP);
    box->Add(notebook, 1, true, 0);
    bool first = true;
    for (const OptionsPage& entry : Pages)
    {
        // The template id serves as the page's window id too, which is what lets ShowRequestedPage
        // find a page by the id given to DoOptions.
        const int id = entry.form->GetId();
        VPanel* page = new VPanel(notebook, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        // Every page works on the dialog's own edit copy: what one page changes, the others see.
        page->InitDialogMode(record->GetDb(), record->GetId(), id, false, record->GetId(), false,
                             false);
        // Only the first page is added as selected; ShowRequestedPage may move the selection
        // afterwards.
        notebook->AddPage(page, ShortMenuName(entry.titleId), first);
        first = false;
    }
    // Runs after the loop because it searches the notebook's child windows, which must exist by
    // then.
    ShowRequestedPage(*notebook);
    // The dialog's panel hands its saves and loads to the page shown.
    if (VPanel* dialogPanel = dynamic_cast<VPanel*>(parent))
        dialogPanel->SetNotebook(notebook);
    return box;
}

// Turns the requested id into a notebook index in three steps: find the window with that id, climb
// to the page holding it, ask the notebook for that page's position. If a step finds nothing, the
// index is wxNOT_FOUND and the selection stays as it was.
void QVOptions::ShowRequestedPage(wxWindow& notebook)
{
    auto* book = dynamic_cast<wxBookCtrlBase*>(&notebook);
    // The search goes through the notebook's descendants, so the id of a single field opens the
    // page that field is on.
    wxWindow* target = m_show_page > 0 ? notebook.FindWindow(m_show_page) : nullptr;
    wxWindow* page = target ? PageHolding(notebook, target) : nullptr;
    const int index = page && book ? book->FindPage(page) : wxNOT_FOUND;
    // Without the page-change event: the dialog shows the record on the page when it starts.
    if (index != wxNOT_FOUND)
        book->ChangeSelection(size_t(index));
}

// Writes the fields of the page now shown into the edit copy when the dialog saves. It looks the
// notebook up by the id OptionsSizerFunc gave it, and does nothing if the parent, the notebook or
// a current page is missing.
void QVOptions::SaveCurTab(wxWindow* parent, QData*)
{
    auto* notebook =
        parent ? dynamic_cast<wxBookCtrlBase*>(parent->FindWindow(OPTS_NOTEBOOK)) : nullptr;
    if (VPanel* page = notebook ? dynamic_cast<VPanel*>(notebook->GetCurrentPage()) : nullptr)
        page->UpdateData(true);
}

// ---- Equipment ----------------------------------------------------------------------------------

bool QVOptions::ChooseEquipment(int, wxWindow& page, QData& record)
{
    QDb* db = record.GetDb();
    // False is kept for a record or database that cannot do the job; closing the chooser without a
    // choice still returns true below.
    if (!db || !record.HasField(F_OPT_DEF_EQUIPMENT))
        return false;
    QData table(db, db->GetTopTable(RT_EQUIPMENT));
    QData cloud(db, db->GetTopTable(T_CLOUD_EQUIPMENT));
    const int receiving = db->New(RT_EQUIPMENT);
    // The cloud equipment table is optional: the chooser gets null in its place when the database
    // has no valid one.
    const int chosen = VPanel::DoChooseDialog(
        &page, table, RT_EQUIPMENT, M_CHOOSE_EQUIPMENT, ShortMenuName(M_CHOOSE_EQUIPMENT),
        receiving, CHOOSER_BATCH_VOLUME, nullptr, false, cloud.IsValid() ? &cloud : nullptr);
    if (chosen > 0)
    {
        // The record keeps its own equipment object and takes over the contents of the chosen one,
        // so its reference does not change. The copy has to come before the chosen object is
        // freed, and the name field is redrawn because the page does not follow the record by
        // itself.
        QData equipment(db, record.GetObject(F_OPT_DEF_EQUIPMENT));
        equipment.Copy(chosen);
        record.PutDlgField(&page, F_OPT_DEF_EQUIP_NAME);
        QData(db, chosen).Free();
    }
    return true;
}

// Edits the settings' own equipment object in a second modal dialog on top of this one. Both
// checks on it come first, so a failure returns before the page's fields are written to the
// record.
bool QVOptions::EditEquip(int, wxWindow& page, QData& record)
{
    if (!record.HasField(F_OPT_DEF_EQUIPMENT))
        return false;
    QData equipment(record.GetDb(), record.GetObject(F_OPT_DEF_EQUIPMENT));
    if (!equipment.IsValid())
        return false;
    VPanel* panel = dynamic_cast<VPanel*>(&page);
    // Typed but unsaved values on the page are stored first; otherwise the reload after a
    // confirmed edit would overwrite them with the record's older ones.
    if (panel)
        panel->UpdateData(true);
    // The edit runs whether or not the page is a VPanel, since the panel is tested last. The page
    // is reloaded only after a confirmed edit, to show for example a changed equipment name.
    if (equipment.DoModalEdit(&page, RT_EQUIPMENT, ShortMenuName(RT_OPTS), nullptr, false) && panel)
        panel->UpdateData(false);
    return true;
}
