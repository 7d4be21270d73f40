// The report tests' world: modules, recipes of every kind, a preview window and printing to PDF.
#include "ReportsWorld.h"

#include "ControlTestSupport.h"
#include "Files/QVFileTabs.h"
#include "ProgramModules.h"
#include "QData.h"
#include "QDb.h"
#include "QUndoOp.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Tables/QVGrain.h"
#include "Tables/QVHops.h"
#include "Tables/QVMisc.h"
#include "Tables/QVYeast.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/regex.h>
#include <wx/sizer.h>
#include <wx/webview.h>

#include <gtest/gtest.h>

#include "QVTestPaths.h"

namespace
{
// Recipe types (RecipeTypes).
constexpr int EXTRACT = 0, PARTIAL_MASH = 1, ALL_GRAIN = 2, MEAD = 4;

// Stores a recipe made in the main database in its top table, as a new item is stored.
void StoreRecipe(QVDocument& document, QData& recipe)
{
    // The recipe has to belong to this document's own database already, as the operation below
    // names it by its id alone.
    QDb* db = document.GetDb();
    QUndoOp* insert = QUndoOp::NewInsert(db, db->GetTopTable(RT_RECIPE), recipe.GetId());
    EXPECT_TRUE(insert->Do());
    // The operation has run by now, so it is handed to the document instead of being deleted here.
    document.DiscardStep(insert);
}

// The web engine's and the toolkit's printing functions, looked up in the libraries the web view
// has loaded: the program itself prints through the desktop's print dialog, which a test cannot
// answer. Plain pointers stand for the engine's object types.
struct WebPrinting
{
    // Calls through these pointers are not checked against the libraries' headers, so a parameter
    // list changed here has to match the C function it is looked up for in Load.
    void* (*newOperation)(void* webView) = nullptr;
    void* (*newSettings)() = nullptr;
    void (*setPrinter)(void* settings, const char* printer) = nullptr;
    void (*setSetting)(void* settings, const char* key, const char* value) = nullptr;
    void (*useSettings)(void* operation, void* settings) = nullptr;
    void (*print)(void* operation) = nullptr;
    // GLib takes a signal handler as a bare function pointer and calls it with the signal's real
    // arguments, which is why the callers cast theirs.
    unsigned long (*connect)(void* instance, const char* signal, void (*handler)(), void* data,
                             void* destroy, int flags) = nullptr;
    void (*unref)(void* object) = nullptr;

    // Stops at the first function that is not among the loaded libraries and answers false. It
    // needs a web view to exist, since that is what brings the libraries in.
    bool Load()
    {
        return QVFindLoadedFunction(newOperation, "webkit_print_operation_new") &&
               QVFindLoadedFunction(newSettings, "gtk_print_settings_new") &&
               QVFindLoadedFunction(setPrinter, "gtk_print_settings_set_printer") &&
               QVFindLoadedFunction(setSetting, "gtk_print_settings_set") &&
               QVFindLoadedFunction(useSettings, "webkit_print_operation_set_print_settings") &&
               QVFindLoadedFunction(print, "webkit_print_operation_print") &&
               QVFindLoadedFunction(connect, "g_signal_connect_data") &&
               QVFindLoadedFunction(unref, "g_object_unref");
    }
};

// 0 while printing, 1 when the file is written, -1 when printing failed.
void PrintFinished(void*, void* state)
{
    *static_cast<int*>(state) = 1;
}
// This signal passes an error between the sender and the user data, so the state is the third
// argument here and the second in PrintFinished. One handler could not serve both.
void PrintFailed(void*, void*, void* state)
{
    *static_cast<int*>(state) = -1;
}
}  // namespace

std::string Around(const wxString& page, const wchar_t* pattern)
{
    wxRegEx found(pattern, wxRE_ADVANCED);
    size_t start = 0, length = 0;
    // A page without a match gives an empty string, so a test can print the result or check it for
    // emptiness.
    if (!found.Matches(page) || !found.GetMatch(&start, &length))
        return std::string();
    // The positions are unsigned, so a match near the top must not have 80 taken from it: a match
    // at 30 starts the excerpt at 0, one at 200 starts it at 120.
    const size_t from = start > 80 ? start - 80 : 0;
    // The length covers the lead, the match and 80 characters more. A match of 10 characters at
    // 200 gives 80 + 10 + 80 = 170 from position 120, and Mid cuts off what would run past the
    // end.
    return page.Mid(from, start - from + length + 80).utf8_string();
}

// The shell is declared before the saved copies and so is built first. The copies are taken before
// the constructor's body registers the modules, so they hold the settings as they were without
// them.
ReportsWorld::ReportsWorld()
    : m_savedHooks(QVRecipeTemplates::Hooks()), m_savedFunctions(QVRecipeBindings::Functions()),
      m_savedLinks(QVRecipeEditor::GetLinks())
{
    RegisterProgramModules();
}

// Takes the world down in the reverse of its use: the window, then the document, then the shared
// tables that other tests read.
ReportsWorld::~ReportsWorld()
{
    // Destroying the frame takes the preview with it, as its child.
    if (m_frame)
        m_frame->Destroy();
    // The toolkit deletes a top-level window later, from its event loop. Pumping lets that happen
    // while the document the preview was given still exists.
    PumpFor(10);
    m_shell.EndDocument();
    // These tables are shared by the whole process, so the copies go back last, when the document
    // that worked with them has ended.
    QVRecipeTemplates::Hooks() = m_savedHooks;
    QVRecipeBindings::Functions() = m_savedFunctions;
    QVRecipeEditor::GetLinks() = m_savedLinks;
}

// Makes an ingredient, names it and puts its id into the recipe's ingredient table. The handle
// that comes back refers to the same item, so callers fill in the other fields after it has been
// added.
QData ReportsWorld::AddItem(QData& recipe, int type, int nameField, const wxString& name)
{
    QData item(Db(), Db()->New(type));
    item.SetString(nameField, name);
    QData(Db(), recipe.GetObject(F_R_INGREDIENTS)).TAdd(item.GetId());
    return item;
}

int ReportsWorld::FixtureRecipe(const wxString& file)
{
    QDb* db = Db();
    // A table for the import alone, apart from the stored recipes. It owns its data, so what is to
    // outlive it must be copied out.
    QData loaded(db, db->NewTable(RT_RECIPE, RT_RECIPE, L"Fixture", /*ownData=*/true, 32));
    wxString path = wxString::FromUTF8(QVTestPaths::RecipeFixtures()) + wxT("/beerxml/") + file;
    EXPECT_TRUE(QVFileTabs(Document()).LoadBeerXMLTable(loaded, path, nullptr));
    // Stays 0 when the file yields no recipe, which tells the caller that nothing was stored.
    int id = 0;
    if (loaded.TGetSize() > 0)
    {
        // The clone is a recipe of its own, so freeing the import table below does not take it
        // away.
        QData recipe(db, QData(db, loaded.TGetItem(0)).Clone());
        StoreRecipe(Document(), recipe);
        // The value is dropped: the field is read for what reading it sets off, and that comes
        // after the recipe and its ingredients are complete. The other builders end the same way.
        recipe.GetDouble(F_RECALC);
        id = recipe.GetId();
    }
    loaded.Free();
    return id;
}

// Amounts are in ounces, whatever the unit a brewer would write: 6 lb goes in as 96.
void ReportsWorld::AddFermentable(QData& recipe, const Fermentable& f)
{
    QData item = AddItem(recipe, RT_GRAIN, F_G_NAME, f.name);
    item.SetInt(F_G_TYPE, f.type);
    item.SetInt(F_G_USE, f.use);
    item.SetDouble(F_G_AMOUNT, f.ounces);
    item.SetDouble(F_G_YIELD, f.yield);
    item.SetDouble(F_G_COLOR, f.color);
}

int ReportsWorld::ExtractRecipe()
{
    QData recipe(Db(), Db()->New(RT_RECIPE));
    recipe.SetString(F_RECIPE_NAME, wxT("Garden Pale"));
    recipe.SetString(F_R_BREWER, wxT("Sam Reed"));
    recipe.SetInt(F_R_TYPE, EXTRACT);
    recipe.SetString(F_R_NOTES, wxT("Steep the crystal malt in a bag, then stir the extract in "
                                    "off the heat."));
    AddFermentable(recipe, {wxT("Light Dry Malt Extract"), QVGrain::DRY_EXTRACT, QVGrain::USE_BOIL,
                            96 /* 6 lb */, 95, 3.5});
    AddFermentable(recipe,
                   {wxT("Caramel Malt 60L"), QVGrain::GRAIN, QVGrain::USE_STEEP, 12, 74, 60});
    // A boil time of 60 and one of 10 minutes, and a dry hop with none, put three different hop
    // lines into one report.
    const struct
    {
        const wchar_t* name;
        int use;
        double ounces, minutes;
    } hops[] = {{L"Magnum", QVHops::USE_BOIL, 0.5, 60},
                {L"Cascade", QVHops::USE_BOIL, 1, 10},
                {L"Citra", QVHops::USE_DRY, 1, 0}};
    for (const auto& h : hops)
    {
        QData hop = AddItem(recipe, RT_HOPS, F_H_NAME, h.name);
        hop.SetInt(F_H_USE, h.use);
        hop.SetDouble(F_H_AMOUNT, h.ounces);
        hop.SetDouble(F_H_TIME, h.minutes);
        // Magnum and Cascade get 7 percent alpha acid, and Citra, the dry hop, gets 12.
        hop.SetDouble(F_H_ALPHA, h.use == QVHops::USE_DRY ? 12 : 7);
    }
    QData moss = AddItem(recipe, RT_MISC, F_M_NAME, wxT("Irish Moss"));
    moss.SetInt(F_M_USE, QVMisc::USE_BOIL);
    moss.SetDouble(F_M_TIME, 15);
    QData yeast = AddItem(recipe, RT_YEAST, F_Y_NAME, wxT("Clean Ale Yeast, dry"));
    yeast.SetInt(F_Y_FORM, QVYeast::DRY);
    // Stored once all ingredients are in, so the insert covers a finished recipe.
    StoreRecipe(Document(), recipe);
    recipe.GetDouble(F_RECALC);
    return recipe.GetId();
}

int ReportsWorld::MeadRecipe()
{
    QData recipe(Db(), Db()->New(RT_RECIPE));
    recipe.SetString(F_RECIPE_NAME, wxT("Orange Blossom Mead"));
    recipe.SetInt(F_R_TYPE, MEAD);
    recipe.SetString(F_R_TASTE_NOTES, wxT("Floral, semi-sweet, warming."));
    // The honey goes into the primary fermenter, so this recipe has neither mash nor boil
    // ingredients.
    AddFermentable(recipe, {wxT("Orange Blossom Honey"), QVGrain::HONEY, QVGrain::USE_PRIMARY,
                            240 /* 15 lb */, 75, 2});
    QData yeast = AddItem(recipe, RT_YEAST, F_Y_NAME, wxT("Wine Yeast, dry"));
    yeast.SetInt(F_Y_FORM, QVYeast::DRY);
    StoreRecipe(Document(), recipe);
    recipe.GetDouble(F_RECALC);
    return recipe.GetId();
}

int ReportsWorld::RecipeOfType(int type)
{
    QData recipe(Db(), Db()->New(RT_RECIPE));
    recipe.SetString(F_RECIPE_NAME, wxString::Format(wxT("Type %d Test"), type));
    recipe.SetInt(F_R_TYPE, type);
    QData grain = AddItem(recipe, RT_GRAIN, F_G_NAME, wxT("Pale Malt Test"));
    // Types 1 and 2 mash their grain; for the others, such as 0 and 4, the same item is boiled
    // instead.
    grain.SetInt(F_G_USE,
                 type == PARTIAL_MASH || type == ALL_GRAIN ? QVGrain::USE_MASH : QVGrain::USE_BOIL);
    grain.SetDouble(F_G_AMOUNT, 160);
    grain.SetDouble(F_G_YIELD, 80);
    grain.SetDouble(F_G_COLOR, 3);
    QData hop = AddItem(recipe, RT_HOPS, F_H_NAME, wxT("Bittering Hop Test"));
    hop.SetDouble(F_H_AMOUNT, 1);
    hop.SetDouble(F_H_TIME, 60);
    hop.SetDouble(F_H_ALPHA, 10);
    AddItem(recipe, RT_MISC, F_M_NAME, wxT("Spice Test")).SetInt(F_M_USE, QVMisc::USE_BOIL);
    AddItem(recipe, RT_YEAST, F_Y_NAME, wxT("Yeast Test"));
    // A recipe may come without a mash record. The steps handle then gets id 0, is no table, and
    // the block below is skipped.
    QData mash(Db(), recipe.GetObject(F_R_MASH));
    QData steps(Db(), mash.IsValid() ? mash.GetObject(F_MH_STEPS) : 0);
    if (steps.IsTable())
    {
        // The step is filled in before its id joins the table.
        QData step(Db(), Db()->New(RT_MASH_STEP));
        step.SetString(F_MS_NAME, wxT("Saccharification Rest"));
        step.SetDouble(F_MS_TEMP, 152);
        step.SetDouble(F_MS_TIME, 60);
        steps.TAdd(step.GetId());
    }
    StoreRecipe(Document(), recipe);
    recipe.GetDouble(F_RECALC);
    return recipe.GetId();
}

int ReportsWorld::LongRecipe(int items)
{
    QData recipe(Db(), Db()->New(RT_RECIPE));
    recipe.SetString(F_RECIPE_NAME, wxT("Long Harvest Ale"));
    recipe.SetInt(F_R_TYPE, ALL_GRAIN);
    const wxString wrapping = wxT(" from a maltster whose name is long enough to wrap in its cell");
    // Counting from 1 makes the number in the names part of what keeps them apart, so a test can
    // look for one given row in the pages.
    for (int i = 1; i <= items; ++i)
    {
        // Amount and colour grow with the number, so rows differ in their figures too: the third
        // has 19 oz and a colour of 5.
        AddFermentable(recipe, {wxString::Format(wxT("Fermentable %d"), i) + wrapping,
                                QVGrain::GRAIN, QVGrain::USE_MASH, 16.0 + i, 78, 2.0 + i});
        QData hop = AddItem(recipe, RT_HOPS, F_H_NAME,
                            wxString::Format(wxT("Hop %d of a farm with a long name"), i));
        const int uses[] = {QVHops::USE_BOIL, QVHops::USE_FIRST_WORT, QVHops::USE_WHIRLPOOL,
                            QVHops::USE_DRY};
        // The uses take turns by remainder: items 1, 2, 3 and 4 are first wort, whirlpool, dry hop
        // and boil, and item 5 begins again with first wort.
        hop.SetInt(F_H_USE, uses[i % 4]);
        hop.SetDouble(F_H_AMOUNT, 0.5 + 0.1 * i);
        hop.SetDouble(F_H_TIME, 5.0 * i);
        hop.SetDouble(F_H_ALPHA, 4 + 0.5 * i);
        QData misc = AddItem(recipe, RT_MISC, F_M_NAME,
                             wxString::Format(wxT("Addition %d, a spice to be ground fresh"), i));
        // Odd numbers go into the boil and even ones into the secondary, so two items or more fill
        // both stages.
        misc.SetInt(F_M_USE, i % 2 ? QVMisc::USE_BOIL : QVMisc::USE_SECONDARY);
        misc.SetDouble(F_M_TIME, 10);
    }
    AddItem(recipe, RT_YEAST, F_Y_NAME, wxT("Clean Ale Yeast"));
    QData mash(Db(), recipe.GetObject(F_R_MASH));
    QData steps(Db(), mash.IsValid() ? mash.GetObject(F_MH_STEPS) : 0);
    const struct
    {
        const wchar_t* name;
        double temperature, minutes;
    } rests[] = {
        {L"Protein Rest", 122, 20}, {L"Saccharification", 152, 60}, {L"Mash Out", 168, 10}};
    for (const auto& rest : rests)
        if (steps.IsTable())
        {
            QData step(Db(), Db()->New(RT_MASH_STEP));
            step.SetString(F_MS_NAME, rest.name);
            step.SetDouble(F_MS_TEMP, rest.temperature);
            step.SetDouble(F_MS_TIME, rest.minutes);
            steps.TAdd(step.GetId());
        }
    wxString notes;
    // The line break that ends each note makes it a paragraph of its own.
    for (int i = 1; i <= 6; ++i)
        notes << wxString::Format(wxT("Note %d: "), i)
              << wxT("taste the wort before pitching, write down what was measured and when, and "
                     "keep the fermenter out of the sun until the yeast has settled.\n");
    recipe.SetString(F_R_NOTES, notes);
    StoreRecipe(Document(), recipe);
    recipe.GetDouble(F_RECALC);
    return recipe.GetId();
}

// Builds the window and its preview on first use and waits until the web view has loaded a page,
// because a report given earlier might not be shown.
void ReportsWorld::MakePreview()
{
    // One preview serves the whole world, so several reports can be expanded one after another in
    // the same window.
    if (m_preview)
        return;
    m_frame = new wxFrame(nullptr, wxID_ANY, wxT("Report"), wxDefaultPosition, wxSize(1000, 1100));
    // Takes the second report folder, so the document must have at least two by now.
    m_preview = new VPanelPreview(&Document(), nullptr, m_frame, Document().GetReportPaths()[1],
                                  /*withReportBar=*/false);
    m_preview->SetReportFolders(&Document().GetReportPaths());
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_preview, 1, wxEXPAND);
    m_frame->SetSizer(sizer);
    m_frame->Show();
    m_frame->Layout();
    // The web view's first page: once it has loaded, the preview shows what it is given.
    m_preview->SetStaticPage(wxT("<html><body></body></html>"));
    // A page that does not load in time is recorded as a failure, but the test goes on.
    EXPECT_TRUE(PumpUntil([&] { return m_preview->HasLoaded(); }));
}

// Returns the page text the preview built last, so the preview must be given the record first.
wxString ReportsWorld::Expand(QData& record, int report)
{
    MakePreview();
    m_preview->SetPreview(&record, report, /*force=*/true);
    return m_preview->GetLastPage();
}

bool ReportsWorld::PrintPageToPdf(wxWebView& view, const wxString& path)
{
    // Kept between calls, so the functions are looked up again only while the first pointer is
    // still null.
    static WebPrinting web;
    if (!web.newOperation && !web.Load())
        return false;
    void* operation = web.newOperation(view.GetNativeBackend());
    void* settings = web.newSettings();
    // This is the name of GTK's own printer that writes files, which is what makes the print run
    // without a dialog.
    web.setPrinter(settings, "Print to File");
    // The setting takes a file URL and not a path, so the name is converted first.
    const wxString uri = wxFileName::FileNameToURL(wxFileName(path));
    web.setSetting(settings, "output-uri", uri.utf8_str());
    web.setSetting(settings, "output-file-format", "pdf");
    web.useSettings(operation, settings);
    // Both handlers write through the address of this variable, and the wait below ends when it is
    // no longer 0.
    int state = 0;
    web.connect(operation, "finished", reinterpret_cast<void (*)()>(&PrintFinished), &state,
                nullptr, 0);
    web.connect(operation, "failed", reinterpret_cast<void (*)()>(&PrintFailed), &state, nullptr,
                0);
    web.print(operation);
    // The signals arrive through the event loop, so it has to be pumped. If the wait runs out, the
    // state is still 0 and the result is false.
    PumpUntil([&] { return state != 0; });
    // Gives back the references that the two creating functions handed out.
    web.unref(settings);
    web.unref(operation);
    return state == 1;
}
