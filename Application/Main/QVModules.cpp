// The module list: the one place where the modules above the shell hand their work to it. Static
// libraries leave out objects that nothing refers to, so no module registers itself; each is
// named here, in its folder's order.
//
// How a module plugs in (its registration function is called below, once, before start-up):
// - A record type of a module above the shell: fill its slot; the slot is called for every
//   database that needs the type (main, a backup's private database). The modules below the
//   shell declare theirs through the document's own calls.
//       QVDocument::Schemas().folder.Set(&QVFolder::InitFolderSchema);
//   A slot left empty logs once; a top table whose item type is not declared is not loaded.
// - A command: give the id its handler in the edit or the navigation table. The ids are fixed
//   by the tables in Shell/QVDocumentCommands.cpp; an id the table does not hold is refused.
//       QVDocument::EditCommands().Set(M_OPEN, &OpenCommand);  // Files/QVFilesModule.cpp
//   A handler is bool (QVDocument&, const QVCommand&); an id without one logs once when used.
// - A hook: a lower floor's call for work a higher floor provides (a QVHook); set it to the
//   module's function. The document's hooks are named as the members that call them.
//       QVDocument::Hooks().openFileInTab.Set(&OpenFileInTab);  // Files/QVFilesModule.cpp
//       QVRecipe::SaveXMLHook.Set(&SaveXMLObject);  // Files/QVFilesModule.cpp
//   An unset hook logs once and gives the empty answer; the wiring test finds it.
// - Default list columns name their fields by number until the module that declares the fields
//   names them in resources/text; that module then writes the names into
//   Shell/QVDocumentReports.cpp.
#include "Main/QVModules.h"

#include "Cloud/QVCloudLogin.h"
#include "Cloud/QVCloudModule.h"
#include "Cloud/QVCloudTypes.h"
#include "Editor/QVBrewSession.h"
#include "Editor/QVEditorChoosers.h"
#include "Editor/QVFermImport.h"
#include "Editor/QVRecipeEditor.h"
#include "Files/QVBrewLog.h"
#include "Files/QVFileTabs.h"
#include "Files/QVFilesModule.h"
#include "Formulas/QuillVane4.h"
#include "QData.h"
#include "QDb.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "RecipeTools/QVRecipeTools.h"
#include "Recipe/QVRecipeTemplates.h"
#include "Shell/QVDocument.h"
#include "Shell/QVFrame.h"
#include "Shell/QVShellModule.h"
#include "Tables/QVFormulaOptions.h"
#include "Tables/QVShop.h"
#include "Tables/QVTableFrame.h"
#include "Tools/QVTools.h"
#include "VInstall.h"

namespace
{
// The program's document that holds a database; null for a database of none.
QVDocument* DocumentOf(QDb* db)
{
    return db ? dynamic_cast<QVDocument*>(db->GetDocument()) : nullptr;
}

// The choosers' add-on button reaches the document that owns the chooser's database.
void ShowTablePlugins(QDocument& document, int tableId)
{
    if (QVDocument* owner = dynamic_cast<QVDocument*>(&document))
        owner->ShowPluginDialog(tableId);
}

// The inventory's cloud synchronisations reach the cloud client through the document.
void SyncShopTable(QDocument& document, int itemType, int tableId)
{
    QVDocument* owner = dynamic_cast<QVDocument*>(&document);
    QData table(document.GetDb(), document.GetDb()->GetTopTable(tableId));
    if (owner && table.IsValid())
        owner->StartCloudSync(table, itemType, tableId, OnlineType(itemType));
}

// The brewing tool's record in the main database of the document that holds `record`.
bool FindToolData(QData& record, int toolId, QData& tool)
{
    QVDocument* document = DocumentOf(record.GetDb());
    const int id = document ? document->GetToolData(toolId) : 0;
    if (!id)
        return false;
    tool.Attach(document->GetDb(), id);
    return true;
}

// The refractometer's calibrate button opens the options of the tool's document.
void ToolOptions(QData& record, int page)
{
    if (QVDocument* document = DocumentOf(record.GetDb()))
        document->DoOptions(page);
}

// The recipe editor's tool bar comes from the frame that shows the editor, else the main frame.
wxSizer* EditorToolbar(wxWindow* parent, int viewId, int windowId)
{
    auto* frame = dynamic_cast<QVFrame*>(wxGetTopLevelParent(parent));
    if (!frame)
        frame = QVFrame::GetMainFrame();
    return frame ? frame->GenToolbar(parent, viewId, windowId) : nullptr;
}

// A click on the editor's sliders reaches the frame's command entry as a menu command; a window
// of another kind (a dialog) takes none.
void SendFrameCommand(wxWindow& window, int command)
{
    auto* frame = dynamic_cast<QVFrame*>(wxGetTopLevelParent(&window));
    if (!frame)
        return;
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(&window);
    frame->OnCommand(event);
}

// The recipe editor's brew sheet opens in the preview of the document that holds the recipe.
void LaunchBrewSheet(QDb* db, int recipeId)
{
    if (QVDocument* document = DocumentOf(db))
        document->LaunchPreview(db, M_BREWSHEET, recipeId, 1, false);
}

// The fermentation log's spreadsheet import fetches through the cloud client of the recipe's
// document.
bool DownloadForRecipe(QData& recipe, const wxString& url, wxString& reply)
{
    QVDocument* document = DocumentOf(recipe.GetDb());
    return document && QVCloudLogin::DownloadFromURL(*document, url, reply);
}

// A new brew session's copy goes into the brew log of the document that holds the recipe.
bool CopyRecipeToBrewLog(wxWindow*, QData& recipe)
{
    QVDocument* document = DocumentOf(recipe.GetDb());
    return document && QVBrewLog(*document).CopyToBrewLog(recipe);
}

// The recipe made the default in the editor is kept by the document that holds it.
void SaveDefaultRecipe(QData& recipe)
{
    if (QVDocument* document = DocumentOf(recipe.GetDb()))
        document->SaveDefRecipe(recipe);
}

void SyncShopChooser(QDocument& document, QDb* db, int tableId)
{
    if (QVDocument* owner = dynamic_cast<QVDocument*>(&document))
        owner->SyncType(db, tableId);
}
}  // namespace

void QVRegisterModules()
{
    // The library's user-interface floor gives the floors below it its windows; Shell/ gives
    // the library's preview the main frame's report bar and print settings.
    VInstallUILookups();
    QVShellModule::Register();
    // Formulas/: plain functions of numbers, which take the brewer's settings from the option
    // store through the reader of the tables' floor.
    FormulaOptionReader().Set(&QVStoredFormulaOption);
    // Tables/ (whose record types the document declares itself): the document's add-on dialog
    // for the choosers and its glass pictures for the style form. The recipe type of the edited
    // recipe and the wine colour chooser are linked by the modules that own them
    // (QVTableFrame::GetLinks().getChooserRecipeType, .chooseWineSwatch).
    QVTableFrame::GetLinks().showPluginDialog.Set(&ShowTablePlugins);
    QVTableFrame::GetLinks().getBeerGlass.Set(&QVDocument::GetBeerGlass);
    QVTableFrame::GetLinks().getWineGlass.Set(&QVDocument::GetWineGlass);
    // Recipe/: the recipe being edited, for the choosers' add buttons, and the glass pictures.
    QVTableFrame::GetLinks().getCurRecipe.Set(&QVRecipe::CurrentRecipe);
    QVRecipe::BeerGlassFileHook.Set(&QVDocument::GetBeerGlassFile);
    QVRecipe::WineGlassFileHook.Set(&QVDocument::GetWineGlassFile);
    // RecipeTools/: the colour range text and the grain and hop tables' columns; the
    // refractometer buttons find the brewing tool's record in the document.
    QVRecipeTools::Register();
    QVRecipeTemplates::Hooks().findToolData.Set(&FindToolData);
    // The steps of a mash in reports come through the document's table export once Files/
    // registers it (QVTableFrame::GetLinks().exportAnyTable).
    // Tools/: the water-to-grain ratio the mash steps show, the undo stack that keeps a water the
    // water profile tool saves, and the options the refractometer's calibration opens.
    QVTableFrame::GetLinks().scaleWaterGrain.Set(&QVTools::ScaleWaterGrain);
    QVTools::GetLinks().doUndoable.Set(&QVDocument::DoInDocumentOf);
    QVTools::GetLinks().doOptions.Set(&ToolOptions);
    // Recipe/, RecipeTools/ and Editor/ register here as they are built, in that order.
    // Editor/: the view with its tabs, the Design tab's keys and layouts, the view's commands, the
    // ingredient commands and the editor's undo list (whose lists and clipboard the document
    // frees); the frame's tool bar, command entry and pop-up menu; the choosers' new items go on
    // the document's undo; the fermentation log's imports download and ask for files through the
    // document; the brew session copies into the document's brew log, shows the brew-log dialog
    // the document's copies ask, and keeps its default recipe there.
    QVRecipeEditor::Register();
    QVRecipeEditor::GetLinks().genToolbar.Set(&EditorToolbar);
    QVRecipeEditor::GetLinks().sendFrameCommand.Set(&SendFrameCommand);
    QVRecipeEditor::GetLinks().buildPopupMenu.Set(&QVFrame::BuildPopupMenu);
    QVRecipeEditor::GetLinks().launchBrewSheet.Set(&LaunchBrewSheet);
    QVEditorChoosers::GetLinks().doUndoable.Set(&QVDocument::DoInDocumentOf);
    QVFermImport::GetLinks().downloadFromURL.Set(&DownloadForRecipe);
    QVFermImport::GetLinks().askFile.Set(
        [](int command, const wxString& wildcard, bool save, wxWindow* parent,
           VFileDialogAnswer& answer, const wxString& name)
        { return QVFileTabs::AskFile(command, wildcard, save, parent, answer, name); });
    QVBrewSession::GetLinks().saveDefRecipe.Set(&SaveDefaultRecipe);
    QVBrewSession::GetLinks().copyToBrewLog.Set(&CopyRecipeToBrewLog);
    // Files/: folders, the item and clipboard commands, drag and drop.
    QVFilesModule::Register();
    QVCloudModule::Register();
    // The inventory's synchronisations with the cloud client.
    QVShop::GetLinks().startCloudSync.Set(&SyncShopTable);
    QVShop::GetLinks().syncType.Set(&SyncShopChooser);
}
