// The world of the report tests: the shell's world with the program's own modules over the staged
// installation, recipes of every kind made as a brewer would have them (a BeerXML fixture, an
// extract beer and a mead built item by item), a preview that expands a record's report as the
// lists show it, and a printer that writes the page of a web view to a PDF file.
#pragma once

#include "Editor/QVRecipeEditor.h"
#include "Editor/QVRecipeBindings.h"
#include "Recipe/QVRecipeTemplates.h"
#include "ShellTestWorld.h"
#include "VPanelPreview.h"

#include <wx/string.h>

#include <string>

class QData;
class wxFrame;

// The text around the first match of `pattern` (an advanced regular expression) in the page;
// empty when nothing matches.
std::string Around(const wxString& page, const wchar_t* pattern);

class ReportsWorld
{
public:
    ReportsWorld();
    ~ReportsWorld();
    ReportsWorld(const ReportsWorld&) = delete;
    ReportsWorld& operator=(const ReportsWorld&) = delete;

    QVDocument& Document() { return m_shell.Document(); }
    ShellWorld& Shell() { return m_shell; }
    QDb* Db() { return Document().GetDb(); }

    // Stored recipes of the main database.
    // The first recipe of a BeerXML file of tests/fixtures/beerxml.
    int FixtureRecipe(const wxString& file);
    // "Garden Pale": dry extract and crystal malt steeped, three hops (one dry), Irish moss and a
    // dry ale yeast, 5 gal.
    int ExtractRecipe();
    // "Orange Blossom Mead": 15 lb honey and a wine yeast in 5 gal.
    int MeadRecipe();
    // A recipe of `type` with one item of each kind; a mash step for partial mash and all grain.
    int RecipeOfType(int type);
    // An all-grain recipe whose reports run over several pages: `items` fermentables, hops and
    // other ingredients each, named to wrap in their cells ("Fermentable 3 ..." and so on, every
    // name once), three mash steps and notes of several paragraphs.
    int LongRecipe(int items);

    // The report `report` (an index of the record type's reports) of the record, as a preview
    // in a window of its own shows it on screen.
    wxString Expand(QData& record, int report);
    VPanelPreview* Preview() { return m_preview; }
    wxFrame* PreviewFrame() { return m_frame; }

    // Prints the page of a web view to a PDF file through the web engine's own printing, without
    // a dialog, and waits until it is written; false when printing failed or took over 30 s.
    static bool PrintPageToPdf(wxWebView& view, const wxString& path);

private:
    void MakePreview();
    QData AddItem(QData& recipe, int type, int nameField, const wxString& name);
    struct Fermentable
    {
        wxString name;
        int type, use;
        double ounces, yield, color;  // yield in percent, colour in degrees Lovibond
    };
    void AddFermentable(QData& recipe, const Fermentable& fermentable);

    ShellWorld m_shell{false};
    QVRecipeHooks m_savedHooks;
    QVRecipeFunctions m_savedFunctions;
    QVRecipeEditor::Links m_savedLinks;
    wxFrame* m_frame = nullptr;
    VPanelPreview* m_preview = nullptr;
};
