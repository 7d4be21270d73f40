// The recipe fields that exist only to be shown: the brewer's contact data and the report scale
// from the settings, the list tooltip and the glass picture. They are worked out at every read.
#include "Recipe/QVRecipe.h"

#include "QData.h"
#include "QOpts.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"

namespace
{
// A text setting; empty without a settings store (a database opened by a tool).
void TextOption(int optionId, wxString& text)
{
    text = QGetOpt() ? QGetOpt()->GetString(optionId) : wxString();
}

// The taste notes shown under a tooltip's first line: four lines of 50 characters at most.
constexpr int TIP_WIDTH = 50;
constexpr int TIP_LINES = 4;
}  // namespace

int QVRecipe::PrintScaleInt(QData&)
{
    return int(QVTableFrame::GetOption(O_PRINT_SCALE, O_PRINT_SCALE_DEFAULT));
}

void QVRecipe::ClubFunc(QData&, wxString& text)
{
    TextOption(O_BREWER_CLUB, text);
}

void QVRecipe::AddressFunc(QData&, wxString& text)
{
    TextOption(O_BREWER_ADDRESS, text);
}

void QVRecipe::PhoneFunc(QData&, wxString& text)
{
    TextOption(O_BREWER_PHONE, text);
}

void QVRecipe::EmailFunc(QData&, wxString& text)
{
    TextOption(O_BREWER_EMAIL, text);
}

void QVRecipe::TipFunc(QData& recipe, wxString& text)
{
    wxString name, type, notes;
    recipe.GetField(F_RECIPE_NAME, name, 0);
    recipe.GetField(F_R_TYPE, type, 0);
    text = wxString::Format(wxT("%s (%s)\n"), name, type);
    recipe.GetField(F_R_TASTE_NOTES, notes, 0);
    WrapText(notes, TIP_WIDTH, TIP_LINES);
    text += notes;
}

void QVRecipe::GlassFileFunc(QData& recipe, wxString& text)
{
    text.clear();
    const int swatch = recipe.GetInt(F_R_GLASS_SWATCH);
    if (swatch < 0)
        BeerGlassFileHook(recipe.GetDouble(F_R_EST_COLOR), text);
    else
        WineGlassFileHook(swatch, text);
}

QVHook<bool(double, wxString&)> QVRecipe::BeerGlassFileHook{L"QVRecipe::BeerGlassFile"};
QVHook<bool(int, wxString&)> QVRecipe::WineGlassFileHook{L"QVRecipe::WineGlassFile"};

// ---- Report flags ----------------------------------------------------------------------------

namespace
{
// Recipe types (RecipeTypes).
enum
{
    TYPE_PARTIAL_MASH = 1,
    TYPE_ALL_GRAIN = 2,
    TYPE_CIDER = 3,
    TYPE_MEAD = 4,
    TYPE_WINE = 5,
    TYPE_SELTZER = 6
};

// Nutrients, sulfite and sorbate go into ciders, meads, wines and seltzers, whose reports have a
// place for them. A beer's figures of them are worked out all the same and mean nothing.
bool TakesWineAdditions(QData& recipe)
{
    const int type = recipe.GetInt(F_R_TYPE);
    return type >= TYPE_CIDER && type <= TYPE_SELTZER;
}

template <int Field> int HasWineAdditionFunc(QData& recipe)
{
    return TakesWineAdditions(recipe) && QVTableFrame::HasValue(recipe, Field);
}
}  // namespace

void QVRecipe::DeclareReportFlags(QSchema& recipe)
{
    using Frame = QVTableFrame;
    Frame::AddReportFlags(
        recipe, {{F_R_HAS_MASH, L"has_mash", &HasMashFunc},
                 {F_R_HAS_BREWER, L"has_brewer", &Frame::HasValueFunc<F_R_BREWER>},
                 {F_R_HAS_ASST_BREWER, L"has_asst_brewer", &Frame::HasValueFunc<F_R_ASST_BREWER>},
                 {F_R_HAS_NOTES, L"has_notes", &Frame::HasValueFunc<F_R_NOTES>},
                 {F_R_HAS_TASTE_NOTES, L"has_taste_notes", &Frame::HasValueFunc<F_R_TASTE_NOTES>},
                 {F_R_HAS_BOIL, L"has_boil", &Frame::HasValueFunc<F_R_BOIL_TIME>},
                 {F_R_HAS_WHIRLPOOL, L"has_whirlpool", &HasWhirlpoolFunc},
                 {F_R_HAS_TERTIARY, L"has_tertiary", &HasTertiaryFunc},
                 {F_R_HAS_BULK_AGE, L"has_bulk_age", &HasBulkAgeFunc},
                 {F_R_HAS_HONEY, L"has_honey", &Frame::HasValueFunc<F_R_PCT_HONEY>},
                 {F_R_HAS_NUTRIENTS, L"has_nutrients", &HasWineAdditionFunc<F_R_TOT_YAN>},
                 {F_R_HAS_SULFITE, L"has_sulfite", &HasWineAdditionFunc<F_R_SO2_GRAMS>},
                 {F_R_HAS_SORBATE, L"has_sorbate", &HasWineAdditionFunc<F_R_SORBATE>},
                 {F_R_HAS_STYLE_NUMBER, L"has_style_number",
                  &Frame::HasValueFunc<F_R_STYLE_DISPLAY_NUMBER>},
                 {F_R_HAS_WATER, L"has_water", &Frame::HasValueFunc<F_R_WATER_ING_VOL>},
                 {F_R_HAS_MASH_ACID, L"has_mash_acid", &HasMashAcidFunc},
                 {F_R_HAS_SPARGE_ACID, L"has_sparge_acid", &HasSpargeAcidFunc},
                 {F_R_IS_MEAD, L"is_mead", &IsMeadFunc},
                 {F_R_HAS_SWEETNESS, L"has_sweetness", &HasSweetnessFunc},
                 {F_R_HAS_INGREDIENTS, L"has_ingredients", &HasIngredientsFunc},
                 {F_R_HAS_STYLE, L"has_style", &HasStyleFunc},
                 {F_R_HAS_CARB_LEVEL, L"has_carbonation_level", &HasCarbLevelFunc}});
}

void QVRecipe::DeclareReportFigures(QSchema& recipe)
{
    // After every other field, so that the fields before them keep their places.
    DeclareComputedField(recipe, F_R_POST_BOIL_OG);
    DeclareAliasField(recipe, F_R_DISPLAY_POST_BOIL_VOLUME);
    for (int id : {F_R_XML_OG, F_R_XML_FG, F_R_XML_CARBONATION})
        DeclareAliasField(recipe, id);
}

int QVRecipe::HasMashFunc(QData& recipe)
{
    const int type = recipe.GetInt(F_R_TYPE);
    return type == TYPE_PARTIAL_MASH || type == TYPE_ALL_GRAIN;
}

int QVRecipe::HasIngredientsFunc(QData& recipe)
{
    return !IngredientIds(recipe).empty();
}

int QVRecipe::HasWhirlpoolFunc(QData& recipe)
{
    return TotWhirlpoolTime(recipe) > 0;
}

int QVRecipe::HasTertiaryFunc(QData& recipe)
{
    return FermStagesFunc(recipe) >= 3;
}

int QVRecipe::HasBulkAgeFunc(QData& recipe)
{
    return FermStagesFunc(recipe) >= 4;
}

int QVRecipe::HasMashAcidFunc(QData& recipe)
{
    QData item;
    return FindAcidItem(recipe, /*sparge=*/false, item);
}

int QVRecipe::HasSpargeAcidFunc(QData& recipe)
{
    QData item;
    return FindAcidItem(recipe, /*sparge=*/true, item);
}

int QVRecipe::IsMeadFunc(QData& recipe)
{
    return recipe.GetInt(F_R_TYPE) == TYPE_MEAD;
}

int QVRecipe::HasSweetnessFunc(QData& recipe)
{
    const int type = recipe.GetInt(F_R_TYPE);
    return type == TYPE_CIDER || type == TYPE_MEAD || type == TYPE_WINE;
}

int QVRecipe::HasCarbLevelFunc(QData& recipe)
{
    // A beer's carbonation follows from its style; cider and mead entries declare theirs.
    const int type = recipe.GetInt(F_R_TYPE);
    return type == TYPE_CIDER || type == TYPE_MEAD;
}

int QVRecipe::HasStyleFunc(QData& recipe)
{
    // A new recipe holds a blank style under the default name, whose ranges say nothing.
    wxString name;
    recipe.GetField(F_R_STYLE_NAME, name, 0);
    name.Trim().Trim(false);
    return !name.empty() && name != QGetRes()->GetString(S_STYLE_DEFAULT_NAME);
}
