// What the tests of the editor's tab layouts share: a recipe in a database with every type a
// recipe holds, the tabs' functions handed to the templates, the list column sets the document
// registers, and glass pictures drawn by the test that record what was asked of them.
#pragma once

#include "ControlTestSupport.h"
#include "Editor/QVRecipeBindings.h"
#include "Editor/QVRecipeEditor.h"
#include "PanelTestWorld.h"
#include "QData.h"
#include "QDb.h"
#include "QVResIds.h"
#include "Recipe/QVRecipeTemplates.h"
#include "RecipeTestWorld.h"
#include "Tables/QVTableFrame.h"
#include "VListColumns.h"
#include "VPanel.h"
#include "RecipeTools/QVRecipeTools.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include <map>
#include <vector>

// One question to the glass links: which picture, of which value, at which size.
struct GlassAsk
{
    bool wine;
    double value;
    bool large;
};

inline std::vector<GlassAsk>& GlassAsks()
{
    static std::vector<GlassAsk> asks;
    return asks;
}

// A plain picture per value and size, kept for the run as the document keeps its glasses; its
// width tells the size (24 or 48) and its red channel the value.
inline wxBitmap* TestGlass(bool wine, double value, bool large)
{
    GlassAsks().push_back({wine, value, large});
    static std::map<std::pair<int, int>, wxBitmap> pictures;
    const int key = int(value) + (wine ? 100000 : 0);
    wxBitmap& picture = pictures[{key, large ? 1 : 0}];
    if (!picture.IsOk())
    {
        wxImage image(large ? 48 : 24, 32);
        image.SetRGB(wxRect(0, 0, image.GetWidth(), 32), (unsigned char)(int(value) % 256),
                     wine ? 200 : 100, 50);
        picture = wxBitmap(image);
    }
    return &picture;
}

inline wxBitmap* TestBeerGlass(double srm, bool large)
{
    return TestGlass(false, srm, large);
}

inline wxBitmap* TestWineGlass(int swatch, bool large)
{
    return TestGlass(true, swatch, large);
}

class EditorLayoutTest : public testing::Test
{
protected:
    EditorLayoutTest()
    {
        m_hooks = QVRecipeTemplates::Hooks();
        m_functions = QVRecipeBindings::Functions();
        m_links = QVRecipeEditor::GetLinks();
        m_tableLinks = QVTableFrame::GetLinks();
        RegisterColumns();
        QVRecipeEditor::Register();
        QVTableFrame::GetLinks().getBeerGlass.Set(&TestBeerGlass);
        QVTableFrame::GetLinks().getWineGlass.Set(&TestWineGlass);
        GlassAsks().clear();
        DeclareAllRecipeTypes(db);
        recipe.Attach(&db, db.New(RT_RECIPE));
    }
    ~EditorLayoutTest() override
    {
        world.CloseFrame();
        recipe.Free();
        QVRecipeTemplates::Hooks() = m_hooks;
        QVRecipeBindings::Functions() = m_functions;
        QVRecipeEditor::GetLinks() = m_links;
        QVTableFrame::GetLinks() = m_tableLinks;
        for (int id : {VListColDb::INGREDIENT_LIST_ID, 8168, 9716, 9669, 9681, int(RT_MASH_STEP)})
            VGetColDb()->AddListColumns(id, nullptr);
    }

    // The column sets of the editor's lists, as the document registers them by default.
    static void RegisterColumns()
    {
        static VListColumns ingredients, yeasts, acids, waters, agents, steps;
        if (ingredients.GetSize() == 0)
        {
            for (int field : {7236, 7238, 7237})
                ingredients.Add(field, 12, 0, nullptr);
            for (int field : {7007, 7008, 7010})
                yeasts.Add(field, 12, 0, nullptr);
            for (int field : {7236, 7238})
                acids.Add(field, 12, 0, nullptr);
            for (int field : {7005, 6989})
                waters.Add(field, 12, 0, nullptr);
            for (int field : {6980, 6977})
                agents.Add(field, 12, 0, nullptr);
            for (int field : {7123, 7127})
                steps.Add(field, 12, 0, nullptr);
        }
        VGetColDb()->AddListColumns(VListColDb::INGREDIENT_LIST_ID, &ingredients);
        VGetColDb()->AddListColumns(8168, &yeasts);
        VGetColDb()->AddListColumns(9716, &acids);
        VGetColDb()->AddListColumns(9669, &waters);
        VGetColDb()->AddListColumns(9681, &agents);
        VGetColDb()->AddListColumns(RT_MASH_STEP, &steps);
    }

    VPanel* Open(int templateId) { return world.Open(db, recipe.GetId(), templateId); }
    static void Close(VPanel* panel)
    {
        panel->Destroy();
        wxTheApp->ProcessIdle();
    }
    static bool Has(wxWindow* panel, int id) { return panel->FindWindow(id) != nullptr; }

    QVPanelWorld world{wxT("editor"), wxSize(1200, 900)};
    wxFrame* frame = world.frame;
    QDb db;
    QData recipe;

private:
    QVRecipeHooks m_hooks;
    QVRecipeFunctions m_functions;
    QVRecipeEditor::Links m_links;
    QVTableFrame::Links m_tableLinks;
};
