// The recipe's alias fields: a second id and literal name for a value the recipe already has,
// with a format and units of its own. They make the sliders over a value and its style limits,
// the value with its unit label for reports, the value in a metric unit for exchange, and the
// report tags that stand for whole tables of the recipe.
#include "Recipe/QVRecipe.h"

#include "QSchema.h"
#include "QVResIds.h"
#include "VGlobals.h"
#include "VUnits.h"

namespace
{
// What a report template writes for the alias instead of its value: the recipe's own writers
// (QVRecipeDisplayTables.cpp).
enum class Special
{
    NONE,
    TABLES,      // SpecialTableFunc: an ingredient list by kind, a profile or the colour swatch
    INGREDIENTS  // SpecialIngredientFunc: the ingredients of one point of the brew day
};

struct AliasField
{
    int id;
    const wchar_t* name;
    int target;
    int format;     // the alias's own format bits; the target's are not taken over
    int fixedUnit;  // the unit the value is always shown in, or 0 for the target's
    int button;     // a command beside the control; for a slider the field of its minimum
    int button2;    // for a slider the field of its maximum
    Special special;
};

// In declaration order.
const AliasField AliasFields[] = {
    {F_R_SHORTDATE, L"ShortDate", F_R_DATE, 0, 0, 0, 0, Special::NONE},
    {F_R_MISCING, L"MiscIng", F_R_INGREDIENTS, 0, 0, 0, 0, Special::NONE},
    {F_R_CARBNAMEEDIT, L"CarbNameEdit", F_R_CARB_NAME, 0x10000, 0, M_R_EDIT_CARB, 0, Special::NONE},
    {F_R_AGEEDIT, L"AgeEdit", F_R_AGE_NAME, 0x10000, 0, M_R_EDIT_AGE, 0, Special::NONE},
    {F_R_DUP_MASH_EFFICIENCY, L"dup_mash_efficiency", F_R_EST_MASH_EFFICIENCY, 0x801, 0, 0, 0,
     Special::NONE},
    {F_R_OG_SLIDER, L"og_slider", F_R_EST_OG, 0x28000, 0, F_R_OG_MIN, F_R_OG_MAX, Special::NONE},
    {F_R_IBU_SLIDER, L"ibu_slider", F_R_IBU, 0x28000, 0, F_R_IBU_MIN, F_R_IBU_MAX, Special::NONE},
    {F_R_COLOR_SLIDER, L"color_slider", F_R_EST_COLOR, 0x28000, 0, F_R_COLOR_MIN, F_R_COLOR_MAX,
     Special::NONE},
    {F_R_ABV_SLIDER, L"abv_slider", F_R_EST_ABV, 0x28000, 0, F_R_ABV_MIN, F_R_ABV_MAX,
     Special::NONE},
    {F_R_DES_OG_SLIDER, L"des_og_slider", F_R_TARGET_OG, 0x220002, 0, F_R_OG_SLIDER_MIN,
     F_R_OG_SLIDER_MAX, Special::NONE},
    {F_R_DES_IBU_SLIDER, L"des_ibu_slider", F_R_TARGET_IBU, 0x20002, 0, F_R_IBU_SLIDER_MIN,
     F_R_IBU_SLIDER_MAX, Special::NONE},
    {F_R_DES_COLOR_SLIDER, L"des_color_slider", F_R_TARGET_COLOR, 0x20002, 0, F_R_COLOR_SLIDER_MIN,
     F_R_COLOR_SLIDER_MAX, Special::NONE},
    {F_R_PITCH_SLIDER, L"pitch_slider", F_R_PITCH_RATE_LIQUID, 0x20002, 0, F_R_PITCH_SLIDER_MIN,
     F_R_PITCH_SLIDER_MAX, Special::NONE},
    {F_R_DRY_PITCH_SLIDER, L"dry_pitch_slider", F_R_PITCH_RATE_DRY, 0x20002, 0,
     F_R_DRY_PITCH_SLIDER_MIN, F_R_DRY_PITCH_SLIDER_MAX, Special::NONE},
    {F_R_BATCH_SIZE_METRIC, L"batch_size", F_R_BATCH_SIZE_SHOWN, 0x800, QU_L, 0, 0, Special::NONE},
    {F_R_BOIL_SIZE_METRIC, L"boil_size", F_R_BOIL_SIZE, 0x800, QU_L, 0, 0, Special::NONE},
    {F_R_DISPLAY_BATCH_SIZE, L"display_batch_size", F_R_BATCH_SIZE_SHOWN, 0x1, 0, 0, 0,
     Special::NONE},
    {F_R_DISPLAY_BOIL_SIZE, L"display_boil_size", F_R_BOIL_SIZE, 0x1, 0, 0, 0, Special::NONE},
    {F_R_DISPLAY_OG, L"display_og", F_R_OG, 0x1, 0, 0, 0, Special::NONE},
    {F_R_DISPLAY_FG, L"display_fg", F_R_FG, 0x1, 0, 0, 0, Special::NONE},
    {F_R_DISPLAY_PRIMARY_TEMP, L"display_primary_temp", F_R_PRIMARY_TEMP, 0x1, 0, 0, 0,
     Special::NONE},
    {F_R_DISPLAY_SECONDARY_TEMP, L"display_secondary_temp", F_R_SECONDARY_TEMP, 0x1, 0, 0, 0,
     Special::NONE},
    {F_R_DISPLAY_TERTIARY_TEMP, L"display_tertiary_temp", F_R_TERTIARY_TEMP, 0x1, 0, 0, 0,
     Special::NONE},
    {F_R_DISPLAY_BULK_AGE_TEMP, L"display_bulk_age_temp", F_R_BULK_TEMP, 0x1, 0, 0, 0,
     Special::NONE},
    {F_R_DISPLAY_PRIMARY_END_TEMP, L"display_primary_end_temp", F_R_PRIMARY_END_TEMP, 0x1, 0, 0, 0,
     Special::NONE},
    {F_R_DISPLAY_SECONDARY_END_TEMP, L"display_secondary_end_temp", F_R_SECONDARY_END_TEMP, 0x1, 0,
     0, 0, Special::NONE},
    {F_R_DISPLAY_TERTIARY_END_TEMP, L"display_tertiary_end_temp", F_R_TERTIARY_END_TEMP, 0x1, 0, 0,
     0, Special::NONE},
    {F_R_DISPLAY_BULK_AGE_END_TEMP, L"display_bulk_age_end_temp", F_R_BULK_END_TEMP, 0x1, 0, 0, 0,
     Special::NONE},
    {F_R_DISPLAY_AGE_TEMP, L"display_age_temp", F_R_AGE_TEMP, 0x1, 0, 0, 0, Special::NONE},
    {F_R_DISPLAY_CARB_TEMP, L"display_carb_temp", F_R_CARB_TEMP, 0x1, 0, 0, 0, Special::NONE},
    {F_R_DISPLAY_CARB, L"display_carb", F_R_CARBONATION, 0x1, 0, 0, 0, Special::NONE},
    {F_R_COLOR_SRM, L"color_srm", F_R_EST_COLOR, 0x800, QU_SRM, 0, 0, Special::NONE},
    {F_R_EST_OG_PLATO, L"est_og_plato", F_R_EST_OG, 0x801, QU_PLATO, 0, 0, Special::NONE},
    {F_R_EST_FG_PLATO, L"est_fg_plato", F_R_EST_FG, 0x801, QU_PLATO, 0, 0, Special::NONE},
    {F_R_OG_PLATO, L"og_plato", F_R_OG, 0x801, QU_PLATO, 0, 0, Special::NONE},
    {F_R_FG_PLATO, L"fg_plato", F_R_FG, 0x801, QU_PLATO, 0, 0, Special::NONE},
    {F_R_PRIMARY_TEMP_METRIC, L"primary_temp", F_R_PRIMARY_TEMP, 0, QU_C, 0, 0, Special::NONE},
    {F_R_PRIMARY_END_TEMP_METRIC, L"primary_end_temp", F_R_PRIMARY_END_TEMP, 0, QU_C, 0, 0,
     Special::NONE},
    {F_R_SECONDARY_TEMP_METRIC, L"secondary_temp", F_R_SECONDARY_TEMP, 0, QU_C, 0, 0,
     Special::NONE},
    {F_R_SECONDARY_END_TEMP_METRIC, L"secondary_end_temp", F_R_SECONDARY_END_TEMP, 0, QU_C, 0, 0,
     Special::NONE},
    {F_R_TERTIARY_TEMP_METRIC, L"tertiary_temp", F_R_TERTIARY_TEMP, 0, QU_C, 0, 0, Special::NONE},
    {F_R_TERTIARY_END_TEMP_METRIC, L"tertiary_end_temp", F_R_TERTIARY_END_TEMP, 0, QU_C, 0, 0,
     Special::NONE},
    {F_R_AGE_TEMP_METRIC, L"age_temp", F_R_AGE_TEMP, 0, QU_C, 0, 0, Special::NONE},
    {F_R_AGE_END_TEMP_METRIC, L"age_end_temp", F_R_AGE_END_TEMP, 0, QU_C, 0, 0, Special::NONE},
    {F_R_CARBONATION_TEMP, L"carbonation_temp", F_R_CARB_TEMP, 0, QU_C, 0, 0, Special::NONE},
    {F_R_HOPS, L"hops", F_R_INGREDIENTS, 0, 0, 0, 0, Special::TABLES},
    {F_R_MISCS, L"miscs", F_R_INGREDIENTS, 0, 0, 0, 0, Special::TABLES},
    {F_R_FERMENTABLES, L"fermentables", F_R_INGREDIENTS, 0, 0, 0, 0, Special::TABLES},
    {F_R_WATERS, L"waters", F_R_INGREDIENTS, 0, 0, 0, 0, Special::TABLES},
    {F_R_YEASTS, L"yeasts", F_R_INGREDIENTS, 0, 0, 0, 0, Special::TABLES},
    {F_R_REPORT_EQUIPMENT, L"equipment", F_R_EQUIPMENT_NAME, 0, 0, 0, 0, Special::TABLES},
    {F_R_REPORT_STYLE, L"style", F_R_STYLE_NAME, 0, 0, 0, 0, Special::TABLES},
    {F_R_REPORT_MASH, L"mash", F_R_MASH_NAME, 0, 0, 0, 0, Special::TABLES},
    {F_R_REPORT_MASH_STEPS, L"mash_steps", F_R_MASH_NAME, 0, 0, 0, 0, Special::TABLES},
    {F_R_COLOR_SWATCH, L"color_swatch", F_R_EST_COLOR, 0, 0, 0, 0, Special::TABLES},
    {F_R_MASH_INGREDIENTS, L"mash_ingredients", F_R_INGREDIENTS, 0, 0, 0, 0, Special::INGREDIENTS},
    {F_R_SPARGE_INGREDIENTS, L"sparge_ingredients", F_R_INGREDIENTS, 0, 0, 0, 0,
     Special::INGREDIENTS},
    {F_R_STEEP_INGREDIENTS, L"steep_ingredients", F_R_INGREDIENTS, 0, 0, 0, 0,
     Special::INGREDIENTS},
    {F_R_BOIL_INGREDIENTS, L"boil_ingredients", F_R_INGREDIENTS, 0, 0, 0, 0, Special::INGREDIENTS},
    {F_R_STEEP_HOPS, L"steep_hops", F_R_INGREDIENTS, 0, 0, 0, 0, Special::INGREDIENTS},
    {F_R_PRIMARY_INGREDIENTS, L"primary_ingredients", F_R_INGREDIENTS, 0, 0, 0, 0,
     Special::INGREDIENTS},
    {F_R_SECONDARY_INGREDIENTS, L"secondary_ingredients", F_R_INGREDIENTS, 0, 0, 0, 0,
     Special::INGREDIENTS},
    {F_R_BOTTLING_INGREDIENTS, L"bottling_ingredients", F_R_INGREDIENTS, 0, 0, 0, 0,
     Special::INGREDIENTS},
    {F_R_FERMENT_INGREDIENTS, L"ferment_ingredients", F_R_INGREDIENTS, 0, 0, 0, 0,
     Special::INGREDIENTS},
    {F_R_WATER_PREP, L"water_prep", F_R_INGREDIENTS, 0, 0, 0, 0, Special::INGREDIENTS},
    {F_R_FIRST_WORT_HOPS, L"first_wort_hops", F_R_INGREDIENTS, 0, 0, 0, 0, Special::INGREDIENTS},
    // Declared after the report flags (DeclareReportFigures).
    {F_R_DISPLAY_POST_BOIL_VOLUME, L"display_post_boil_volume", F_R_POST_BOIL_VOLUME, 0x1, 0, 0, 0,
     Special::NONE},
    // BeerXML's values under its names, in its units whatever the brewer reads them in; declared
    // after the report figures too.
    {F_R_XML_OG, L"og", F_R_OG, 0, QU_SG, 0, 0, Special::NONE},
    {F_R_XML_FG, L"fg", F_R_FG, 0, QU_SG, 0, 0, Special::NONE},
    {F_R_XML_CARBONATION, L"carbonation", F_R_CARBONATION, 0, QU_VOLS, 0, 0, Special::NONE},
};

}  // namespace

bool QVRecipe::DeclareAliasField(QSchema& recipe, int id)
{
    const AliasField* f = nullptr;
    for (const AliasField& row : AliasFields)
        if (row.id == id)
            f = &row;
    if (!f)
        return false;
    // A target reaching into a profile the database lacks leaves the alias out.
    if (!recipe.HasField(f->target))
    {
        QV_ASSERT(false, wxT("QVRecipe"));
        return true;
    }
    recipe.AddAlias(id, f->name, f->target, f->format, f->fixedUnit);
    if (f->button)
        recipe.SetIconButton(id, f->button);
    if (f->button2)
        recipe.SetIconButton2(id, f->button2);
    if (f->special != Special::NONE)
        recipe.SetSpecialFunc(id, f->special == Special::TABLES ? &SpecialTableFunc
                                                                : &SpecialIngredientFunc);
    return true;
}
