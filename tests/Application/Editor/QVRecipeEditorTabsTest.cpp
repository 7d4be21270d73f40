// Tests of the editor's Yeast, Mash, Notes and Water Details tabs on real panels under Xvfb: what
// each kind of recipe shows, the yeast tab's new layout after its switches change, the mash graph
// and the acid list, and the lock of the notes; pictures of each tab for a person to look at.
#include "EditorLayoutWorld.h"
#include "Editor/QVEditorList.h"
#include "Editor/QVEditorRules.h"
#include "QOpts.h"
#include "QResource.h"
#include "Tables/QVGrain.h"
#include "VGraph.h"
#include "VListCtrl.h"

#include <wx/statbox.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
class EditorTabsTest : public EditorLayoutTest
{
protected:
    // Where every listed control is or is not.
    static void ExpectShown(wxWindow* page, std::initializer_list<int> ids, bool shown)
    {
        for (int id : ids)
            EXPECT_EQ(Has(page, id), shown) << id;
    }
};

// The pitching group by weight for a dry yeast pitched by rate, by cells otherwise; the rehydration
// group only for a dry yeast; one starter step or two; the mead block only for a mead, with the
// organic or the inorganic nutrient totals by its method. The list shows only the yeasts.
TEST_F(EditorTabsTest, YeastTabFollowsTheYeastAndTheType)
{
    // The recipe's yeast form and pitching by packages are its first yeast's.
    QData yeast = AddIngredient(recipe, RT_YEAST, F_Y_NAME, wxT("Ale yeast"));
    AddIngredient(recipe, RT_HOPS, F_H_NAME, wxT("Cascade"));
    struct Case
    {
        int type, form, packages, secondStarter, meadMethod;
        const wchar_t* screenshot;
    } cases[] = {
        {QVEditorRules::ALL_GRAIN, 1, 0, 0, 0, L"editor-yeast-dry"},
        {QVEditorRules::ALL_GRAIN, 0, 0, 1, 0, L"editor-yeast-liquid"},
        {QVEditorRules::ALL_GRAIN, 1, 1, 0, 0, nullptr},
        {QVEditorRules::MEAD, 0, 0, 0, 0, L"editor-yeast-mead"},
        {QVEditorRules::MEAD, 1, 0, 1, 1, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format(wxT("type %d form %d packages %d second %d method %d"),
                                      c.type, c.form, c.packages, c.secondStarter, c.meadMethod));
        recipe.SetInt(F_R_TYPE, c.type);
        yeast.SetInt(F_Y_FORM, c.form);
        yeast.SetInt(F_Y_PACKAGES, c.packages);
        ASSERT_EQ(recipe.GetInt(F_R_YEAST_FORM), c.form);
        ASSERT_EQ(recipe.GetInt(F_R_YEAST_USE_PKGS), c.packages);
        recipe.SetInt(F_R_STARTER2_USED, c.secondStarter);
        recipe.SetInt(F_R_MEAD_METHOD, c.meadMethod);
        VPanel* page = Open(S_R_FORM_YEAST);
        const bool byWeight = c.form == 1 && c.packages == 0;
        ExpectShown(page, {F_R_DRY_PITCH_SLIDER, F_R_YEAST_DRY_GRAMS, F_R_PITCH_RATE_DRY},
                    byWeight);
        ExpectShown(page, {F_R_PITCH_SLIDER, F_R_REC_PITCH_RATE}, !byWeight);
        ExpectShown(page, {F_R_YEAST_HYDRATE, F_R_GOFERM}, c.form == 1);
        ExpectShown(page, {F_R_REC_START2, F_R_SEC_CELLS_STARTER, F_R_REC_START1},
                    c.secondStarter == 1);
        ExpectShown(page, {F_R_RECOMMENDED_STARTER_SIZE}, c.secondStarter == 0);
        const bool mead = c.type == QVEditorRules::MEAD;
        ExpectShown(page, {M_R_ADD_MEAD_NUTRIENTS, F_R_NUTRIENTS, F_R_PCT_HONEY, F_R_TOT_YAN},
                    mead);
        ExpectShown(page, {F_R_TOT_FERMO, F_R_FERMO}, mead && c.meadMethod == 0);
        ExpectShown(page, {F_R_TOT_FERMK, F_R_FERMK}, mead && c.meadMethod == 1);
        ExpectShown(page,
                    {F_R_CELLS_PER_ML, F_R_CELLS_NEEDED, F_R_COUNT_VIABLE_CELLS, F_R_DATE,
                     F_R_STARTER_SIZE, F_R_STIR_PLATE, M_RECIPE_ADD_YEAST},
                    true);
        auto* list = dynamic_cast<VListCtrl*>(page->FindWindow(F_R_INGREDIENTS));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetRowCount(), 1);  // the yeast, not the hop
        if (c.screenshot)
        {
            PumpFor(200);
            SaveScreenshot(GrabWindow(frame), c.screenshot);
        }
        Close(page);
    }
}

// A yeast edited from the Yeast tab in its short form (option 9126 on) may have changed between
// dry and liquid: the tab works the yeast form out again and is laid out anew when idle. The full
// form leaves the layout alone.
TEST_F(EditorTabsTest, AYeastEditedInItsShortFormRebuildsTheTab)
{
    AddIngredient(recipe, RT_YEAST, F_Y_NAME, wxT("Ale yeast"));
    VPanel* page = Open(S_R_FORM_YEAST);
    QData& edited = page->GetEditData();
    auto* list = dynamic_cast<VListCtrl*>(page->FindWindow(F_R_INGREDIENTS));
    ASSERT_NE(list, nullptr);
    const int shortForms = QGetOpt()->GetInt(O_SHORT_FORMS);
    for (const auto& [option, rebuilds] : {std::pair<int, bool>{0, false}, {1, true}})
    {
        SCOPED_TRACE(option);
        QGetOpt()->SetInt(O_SHORT_FORMS, option);
        list->SelectItem(0, /*exclusive=*/true);
        ASSERT_FALSE(page->IsRebuildPending());
        AnswerDialog([&] { QVEditorList::EditIngredient(M_R_EDIT_INGREDIENT, *page, edited); },
                     VID_OK);
        EXPECT_EQ(page->IsRebuildPending(), rebuilds);
        wxTheApp->ProcessIdle();
    }
    QGetOpt()->SetInt(O_SHORT_FORMS, shortForms);
    Close(page);
}

// Switching the yeast to dry and back: the pitching group changes once the change's event is
// over, without the page being opened again.
TEST_F(EditorTabsTest, YeastFormChangeRebuildsThePage)
{
    QData yeast = AddIngredient(recipe, RT_YEAST, F_Y_NAME, wxT("Ale yeast"));
    yeast.SetInt(F_Y_PACKAGES, 0);
    VPanel* page = Open(S_R_FORM_YEAST);
    QData& edited = page->GetEditData();
    QData copied(&db, QData(&db, edited.GetObject(F_R_INGREDIENTS)).TGetItem(0));
    for (int form : {1, 0})
    {
        SCOPED_TRACE(form);
        copied.SetInt(F_Y_FORM, form);
        page->RefreshCalc(F_R_YEAST_FORM);
        EXPECT_TRUE(page->IsRebuildPending());
        wxTheApp->ProcessIdle();
        EXPECT_FALSE(page->IsRebuildPending());
        EXPECT_EQ(Has(page, F_R_DRY_PITCH_SLIDER), form == 1);
        EXPECT_EQ(Has(page, F_R_PITCH_SLIDER), form == 0);
    }
    page->RefreshCalc(F_R_STARTER_SIZE);  // any other field keeps the layout
    EXPECT_FALSE(page->IsRebuildPending());
    Close(page);
}

// The Yeast page's refresh runs the view's page refresh with the changed field, except for a
// change of its list, which needs nothing further: the page takes the recipe's lock only then.
TEST_F(EditorTabsTest, YeastRefreshRunsTheViewsRefresh)
{
    VPanel* page = Open(S_R_FORM_YEAST);
    ASSERT_FALSE(page->IsLocked());
    struct Case
    {
        int field;
        int recipeLocked;
        bool pageLocked;
    };
    const Case cases[] = {{F_R_INGREDIENTS, 1, false},
                          {F_R_STARTER_SIZE, 1, true},
                          {F_R_INGREDIENTS, 0, true},
                          {F_R_STIR_PLATE, 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        page->GetEditData().SetInt(F_R_LOCKED, c.recipeLocked);
        page->RefreshCalc(c.field);
        EXPECT_EQ(page->IsLocked(), c.pageLocked);
    }
    Close(page);
}

// The Mash tab: the graph draws the recipe's mash profile (two 60-minute rests end after 120
// minutes at least), the acid list shows only the acids and acid malts, the step list its steps.
TEST_F(EditorTabsTest, MashTabDrawsTheProfileAndListsTheAcids)
{
    recipe.SetInt(F_R_TYPE, QVEditorRules::ALL_GRAIN);
    QData mash(&db, recipe.GetObject(F_R_MASH));
    QData steps(&db, mash.GetObject(F_MH_STEPS));
    steps.TEmpty(/*unlink=*/false);
    for (double temp : {122.0, 152.0})
    {
        QData step(&db, db.New(RT_MASH_STEP));
        step.SetDouble(F_MS_TEMP, temp);
        step.SetDouble(F_MS_TIME, 60);
        steps.TAdd(step.GetId());
    }
    // A water agent's kind follows from its name.
    for (const wchar_t* name : {L"Lactic Acid", L"Gypsum"})
        AddIngredient(recipe, RT_MISC, F_M_NAME, name).SetInt(F_M_TYPE, QVMisc::WATER_AGENT);
    for (const wchar_t* name : {L"Acidulated Malt", L"Pale malt"})
        AddIngredient(recipe, RT_GRAIN, F_G_NAME, name).SetInt(F_G_TYPE, QVGrain::GRAIN);
    VPanel* page = Open(S_R_FORM_MASH);
    auto* graph = wxDynamicCast(page->FindWindow(QVRecipeEditor::MASH_GRAPH_ID), VGraph);
    ASSERT_NE(graph, nullptr);
    EXPECT_GE(graph->GetXRange().max, 120);
    auto* acids = dynamic_cast<VListCtrl*>(page->FindWindow(F_R_INGREDIENTS));
    ASSERT_NE(acids, nullptr);
    std::vector<wxString> listed;
    for (int row = 0; row < acids->GetRowCount(); ++row)
        listed.push_back(QData(&db, acids->GetRowKey(row)).GetName());
    std::sort(listed.begin(), listed.end());  // the list sorts by its own column
    EXPECT_EQ(listed, (std::vector<wxString>{wxT("Acidulated Malt"), wxT("Lactic Acid")}));
    auto* stepList = dynamic_cast<VListCtrl*>(page->FindWindow(F_R_MASH_STEPS));
    ASSERT_NE(stepList, nullptr);
    EXPECT_EQ(stepList->GetRowCount(), 2);
    ExpectShown(page,
                {F_R_MASH_NAME, M_R_EDIT_MASH, M_MASH_STEP_DOWN, F_R_SPARGE_STEPS, F_R_GRAIN_TEMP,
                 F_R_TUN_VOL, F_R_BOIL_SIZE, F_R_EST_MASH_PH, M_R_PH_ADJUST_SPARGE,
                 M_R_MASH_ADD_ACID},
                true);
    PumpFor(200);
    SaveScreenshot(GrabWindow(frame), wxT("editor-mash"));
    Close(page);
}

// The Notes and Mash refreshes apply the lock of the recipe through the view: the Notes page is
// disabled while locked and enabled otherwise; the Mash page is unlocked before it is redrawn and
// locked again after.
TEST_F(EditorTabsTest, NotesAndMashRefreshesApplyTheLock)
{
    recipe.SetInt(F_R_TYPE, QVEditorRules::ALL_GRAIN);
    for (const bool locked : {false, true})
    {
        SCOPED_TRACE(locked);
        recipe.SetInt(F_R_LOCKED, locked ? 1 : 0);
        VPanel* notes = Open(S_R_FORM_NOTES);
        ExpectShown(notes,
                    {F_R_BREWER, F_R_ASST_BREWER, F_R_TASTE_RATING, F_R_BATCH_AGE, F_R_TASTE_NOTES,
                     F_R_NOTES},
                    true);
        // From the other state, the refresh locks the page as the recipe is.
        notes->SetLocked(!locked);
        notes->RefreshCalc(0);
        EXPECT_EQ(notes->IsLocked(), locked);
        EXPECT_EQ(notes->FindWindow(F_R_BREWER)->IsEnabled(), !locked);
        if (!locked)
        {
            PumpFor(200);
            SaveScreenshot(GrabWindow(frame), wxT("editor-notes"));
        }
        Close(notes);

        VPanel* mash = Open(S_R_FORM_MASH);
        mash->SetLocked(!locked);
        mash->RefreshCalc(0);
        EXPECT_EQ(mash->IsLocked(), locked);
        mash->SetLocked(!locked);
        mash->RefreshCalc(F_R_INGREDIENTS);  // a list change: nothing at all
        EXPECT_EQ(mash->IsLocked(), !locked);
        Close(mash);
    }
}

// The Notes tab's two boxes, the taste notes and the recipe's notes, carry titles of their own.
TEST_F(EditorTabsTest, NotesTabBoxesHaveTitlesOfTheirOwn)
{
    VPanel* notes = Open(S_R_FORM_NOTES);
    std::vector<wxString> titles;
    for (wxWindow* child : notes->GetChildren())
        if (auto* box = dynamic_cast<wxStaticBox*>(child))
            titles.push_back(box->GetLabel());
    Close(notes);
    const std::vector<wxString> expected = {QGetRes()->GetString(S_ED_TASTE_NOTES),
                                            QGetRes()->GetString(S_ED_RECIPE_NOTES)};
    EXPECT_EQ(titles, expected);
    EXPECT_NE(expected[0], expected[1]);
}

// Water Details: the mash grid only for a mashed recipe, the boil grid only when something is
// boiled, the fermenter grid always.
TEST_F(EditorTabsTest, WaterDetailsFollowTheMashAndTheBoil)
{
    struct Case
    {
        int type;
        bool mash, boil;
    } cases[] = {
        {QVEditorRules::ALL_GRAIN, true, true},
        {QVEditorRules::EXTRACT, false, true},
        {QVEditorRules::CIDER, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        recipe.SetInt(F_R_TYPE, c.type);
        ASSERT_EQ(recipe.GetInt(F_R_HAS_BOIL_ING) != 0, c.boil);
        VPanel* page = Open(S_R_FORM_WATER_DETAILS);
        ExpectShown(page, {F_R_MASH_GRAIN_WEIGHT, F_R_TUN_VOL_NEEDED, F_R_MASH_WATER_AVAILABLE},
                    c.mash);
        ExpectShown(page, {F_R_TOP_UP_KETTLE, F_R_CALC_BOIL, F_R_EVAP_RATE, F_R_TRUB_LOSS}, c.boil);
        ExpectShown(page,
                    {F_R_TOTAL_WATER, F_R_EQUIPMENT_NAME, M_R_SAVE_EQUIPMENT, F_R_TOP_UP,
                     F_R_BATCH_SIZE_SHOWN, F_R_STARTER_IN_BOTTLING, F_R_FINAL_VOL_MEASURED},
                    true);
        if (c.type == QVEditorRules::ALL_GRAIN)
        {
            PumpFor(200);
            SaveScreenshot(GrabWindow(frame), wxT("editor-water-details"));
        }
        Close(page);
    }
}
}  // namespace
