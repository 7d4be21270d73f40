// The recipe's computed fields: one table of every field whose value a function works out from
// the recipe at each read, with its declaration and its function. The functions come with the
// calculations they belong to; a field whose function is not written yet reads as empty and says
// so once in the debug log, so that the record layout is whole from the start.
#include "Recipe/QVRecipe.h"

#include "QData.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"
#include "VUnits.h"

#include <wx/datetime.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace
{
// The declaration form, which is also the kind of the value.
enum class Form
{
    // The form decides which pointer of Function must be set and which Add call
    // DeclareComputedField makes. A new form therefore needs its own branch in Function::Fits and
    // its own case in that switch.
    NUMBER,        // a double in the field's native unit
    // WaterBaseIon serves the six rows from F_R_BASE_CALCIUM to F_R_BASE_BICARBONATE and WaterIon
    // the six mash rows from F_R_MASH_CALCIUM on. Without the id, one such function could not tell
    // which ion is being read.
    NUMBER_BY_ID,  // a double from a function serving several fields, told the field's id
    // The rows of this form all have Unit::NONE; units apply to doubles.
    WHOLE,         // an int
    TEXT,
    DATE  // read-only
};

// The units of a double: unit type, native unit and the setting of the display unit.
enum class Unit
{
    // Has no entry in the table of SetUnits, so the field gets no unit type. Its decimals are
    // still applied when the row gives them.
    NONE,
    // The three volumes share one unit type and fluid ounces as native unit, and differ only in
    // the option that picks the display unit. A function returns fluid ounces whichever of the
    // three its row names.
    VOLUME,
    SMALL_VOLUME,
    STARTER_VOLUME,
    GRAVITY,
    COLOR,
    WEIGHT,
    SMALL_WEIGHT,
    // Grams are the native unit here as well as the displayed one, so a function behind this unit
    // returns grams, while those behind WEIGHT and SMALL_WEIGHT return ounces. Moving a row from
    // one to the other means changing its function too.
    GRAMS,  // always shown in grams
    CALORIES,
    HOP_RATE,
    MONEY,
    // Has no entry in the table of SetUnits either, but is handled there before the table is
    // searched, by the overload that takes a label.
    PERCENT  // a fixed "%" label
};

// A computed field is named by its literal name or by the symbolic name of a resource row (its
// own when `row` is 0). Labels and column names are translated with the language; a name taken
// from them would rename the field, and with it the report tag and element that find it.
struct Name
{
    // Written as {} in a row. Both members stay unset, and FieldName then looks up the symbolic
    // name of the field's own id.
    constexpr Name() = default;
    // Not explicit, so that a row can put a bare wide literal where a Name is expected.
    constexpr Name(const wchar_t* name) : literal(name) {}
    // Takes precedence over the resource row. Only the pointer is kept, so it has to point at text
    // that lives as long as the table, as string literals do.
    const wchar_t* literal = nullptr;
    // A resource id, not an index into ComputedFields. It is looked at only when there is no
    // literal.
    int row = 0;
};

// Makes a Name that borrows the symbolic name of another resource row: F_R_NUTRIENTS is declared
// under the one of F_MT_NUTRIENT_TEXT. Being constexpr, it can be used in the constant table
// without any work at run time.
constexpr Name RowName(int row)
{
    Name name;
    name.row = row;
    return name;
}

// The function of a computed field, of the type its form takes; none while it is not written.
struct Function
{
    // Leaves all five pointers null, so Fits is false for every form and the row counts as having
    // no function yet.
    constexpr Function() = default;
    // These converting constructors let a row state a bare function address: its signature picks
    // the constructor and with it the pointer that is set. The row's form is written separately
    // and the compiler does not compare the two, which is why Fits exists.
    constexpr Function(QDoubleFunc f) : number(f) {}
    constexpr Function(QDoubleIdFunc f) : numberById(f) {}
    constexpr Function(QIntFunc f) : whole(f) {}
    constexpr Function(QTextFunc f) : text(f) {}
    constexpr Function(QDateFunc f) : date(f) {}
    // True when the pointer that `form` calls for is set. A function returning a double in a WHOLE
    // row sets `number` and leaves `whole` null, so the answer is false, just as it is for an
    // empty Function.
    bool Fits(Form form) const
    {
        // The last branch stands for DATE without naming it. A form added to the enum but not here
        // would be judged by the date pointer.
        return form == Form::NUMBER         ? number != nullptr
               : form == Form::NUMBER_BY_ID ? numberById != nullptr
               : form == Form::WHOLE        ? whole != nullptr
               : form == Form::TEXT         ? text != nullptr
                                            : date != nullptr;
    }
    // At most one of these five pointers is set, since each converting constructor fills one and
    // the default constructor none. Read one only after Fits has accepted the form it belongs to.
    QDoubleFunc number = nullptr;
    QDoubleIdFunc numberById = nullptr;
    QIntFunc whole = nullptr;
    QTextFunc text = nullptr;
    QDateFunc date = nullptr;
};

// One row of the table below. Rows are initialised by position, so a member inserted or moved here
// shifts the meaning of the values in every row. Name, units, format and size of a field are all
// taken from its row when it is declared.
struct ComputedField
{
    // The key RowOf searches for; the first match wins, so a second row with the same id would not
    // be reached by a declaration. It is also the resource row of the field's name when the name
    // is empty.
    int id;
    // Has to agree with the signature of the row's function. A mismatch still compiles and shows
    // only when Fits is asked at declaration.
    Form form;
    Name name;
    // Also a promise about the function's result: a GRAVITY row returns specific gravity and a
    // WEIGHT row ounces, whatever unit the user has chosen for display.
    Unit unit;
    // Zero is a setting of its own, as for F_R_PACKS_STARTER, so only a negative value means that
    // the row has no wish.
    int decimals;  // -1: the unit's own
    // Passed unchanged to the schema. The NUMBER, NUMBER_BY_ID and WHOLE rows all contain 0x800:
    // 0x801 is that bit plus 0x1, and 0x40000801 adds one high bit more. The values 0x800000 and
    // 0x8000000 of some text rows look alike but do not contain 0x800, so count the zeros when
    // copying a row.
    int format;    // read-only (0x800) and the other format bits
    // For a field listed in ShownTexts this is a lower limit only, as the declaration widens it to
    // SHOWN_TEXT_WIDTH where it is smaller.
    int width;     // control size in characters and lines, 0 for the toolkit's
    // Has an effect only when the final width is above 0, because both go to the same CharCells
    // call. The three step lists ask for 15 lines, the other rows leave it at 0.
    int lines;
    // A row may leave this empty while the calculation is unwritten. DeclareComputedField then
    // returns false for the field, and ComputedFieldsWithoutFunction lists it.
    Function function;
};

// Long texts of the editor's tabs (the water texts name six ions; the mead's nutrient schedule)
// wrap onto a few lines at this width in character cells rather than widen the tab beyond a
// laptop's screen.
const int WRAPPED_TEXT_CELLS = 55;

// In declaration order. A calculation written later puts its function in its field's row.
const ComputedField ComputedFields[] = {
    {F_R_MASH_STEPS_HTML, Form::TEXT, L"mash_steps_html", Unit::NONE, -1, 0x8000000, 90, 15,
     &QVRecipe::MashStepsHtml},
    {F_R_BOIL_STEPS_HTML, Form::TEXT, L"boil_steps_html", Unit::NONE, -1, 0x8000000, 90, 15,
     &QVRecipe::BoilStepsHTML},
    {F_R_WHIRLPOOL_STEPS_HTML, Form::TEXT, L"whirlpool_steps_html", Unit::NONE, -1, 0x8000000, 90,
     15, &QVRecipe::WhirlpoolStepsHTML},
    {F_R_DISPCOLOR, Form::TEXT, L"DispColor", Unit::NONE, -1, 0, 0, 0, &QVRecipe::DisplayColorFunc},
    {F_R_CLOUD_COLOR, Form::NUMBER, {}, Unit::NONE, -1, 0x800, 0, 0, &QVRecipe::CloudColorFunc},
    {F_R_GLASS, Form::TEXT, L"glass", Unit::NONE, -1, 0, 0, 0, &QVRecipe::GlassFileFunc},
    {F_R_MASH_ACID, Form::TEXT, {}, Unit::NONE, -1, 0, 14, 0, &QVRecipe::PHAcidAmount},
    {F_R_SPARGE_ACID, Form::TEXT, {}, Unit::NONE, -1, 0, 14, 0, &QVRecipe::PHSpargeAcidAmount},
    {F_R_SPARGE_ACID_TEXT, Form::TEXT, {}, Unit::NONE, -1, 0, 18, 0, &QVRecipe::PHSpargeAcidText},
    {F_R_MASH_ACID_TEXT, Form::TEXT, {}, Unit::NONE, -1, 0, 18, 0, &QVRecipe::PHMashAcidText},
    {F_R_COLOR_ADJ_RANGE, Form::TEXT, L"color_adj_range", Unit::NONE, -1, 0, 0, 0,
     &QVRecipe::ColorAdjustRange},
    {F_R_HAS_BOIL_ING, Form::WHOLE, L"has_boil_ing", Unit::NONE, -1, 0x800, 0, 0,
     &QVRecipe::HasBoilIngredients},
    {F_R_HAS_STEEP_ING, Form::WHOLE, L"has_steep_ing", Unit::NONE, -1, 0x800, 0, 0,
     &QVRecipe::HasSteepIng},
    {F_TIP_TEXT, Form::TEXT, L"TipText", Unit::NONE, -1, 0, 0, 0, &QVRecipe::TipFunc},
    {F_R_BOTTLING_VOLUME, Form::NUMBER, {}, Unit::VOLUME, -1, 0x801, 0, 0, &QVRecipe::FinalVolFunc},
    {F_R_GRIST_PH, Form::NUMBER, {}, Unit::NONE, -1, 0x800, 0, 0, &QVRecipe::GetEstGristPH},
    {F_R_RESIDUAL_ALKALINITY,
     Form::NUMBER,
     {},
     Unit::NONE,
     -1,
     0x800,
     0,
     0,
     &QVRecipe::ResidAlkFunc},
    {F_R_WATER_PH, Form::NUMBER, {}, Unit::NONE, -1, 0x800, 0, 0, &QVRecipe::WaterPhFunc},
    {F_R_EST_MASH_PH, Form::NUMBER, {}, Unit::NONE, -1, 0x800, 0, 0, &QVRecipe::GetEstMashPH},
    {F_R_ADJ_MASH_PH, Form::NUMBER, {}, Unit::NONE, -1, 0x800, 0, 0, &QVRecipe::AdjustedMashPH},
    {F_R_WATERNAME, Form::TEXT, L"WaterName", Unit::NONE, -1, 0, 17, 0, &QVRecipe::WaterNameFunc},
    {F_R_F_C_SHARE_STATE, Form::TEXT, L"F_C_SHARE_STATE", Unit::NONE, -1, 0, 0, 0,
     &QVRecipe::ShareStateFunc},
    {F_R_F_C_LINK, Form::TEXT, L"F_C_LINK", Unit::NONE, -1, 0, 0, 0, &QVRecipe::CloudLinkFunc},
    {F_R_DIASTATIC_POWER, Form::NUMBER, {}, Unit::NONE, -1, 0x800, 0, 0, &QVRecipe::DiastaticPower},
    {F_R_BASEWATERPROFILE, Form::TEXT, L"BaseWaterProfile", Unit::NONE, -1, 0x800000,
     WRAPPED_TEXT_CELLS, 0, &QVRecipe::WaterBaseProfile},
    {F_R_WATERPROFILE, Form::TEXT, L"WaterProfile", Unit::NONE, -1, 0, WRAPPED_TEXT_CELLS, 0,
     &QVRecipe::WaterProfile},
    {F_R_SPARGEPROFILE, Form::TEXT, L"SpargeProfile", Unit::NONE, -1, 0, WRAPPED_TEXT_CELLS, 0,
     &QVRecipe::SpargeWaterProfile},
    {F_R_PBPROFILE, Form::TEXT, L"PBProfile", Unit::NONE, -1, 0, WRAPPED_TEXT_CELLS, 0,
     &QVRecipe::GetTotalBoilProfile},
    {F_R_TOTPROFILE, Form::TEXT, L"TotProfile", Unit::NONE, -1, 0, WRAPPED_TEXT_CELLS, 0,
     &QVRecipe::GetBeerWaterProfile},
    {F_R_BASE_CALCIUM, Form::NUMBER_BY_ID, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::WaterBaseIon},
    {F_R_BASE_MAGNESIUM,
     Form::NUMBER_BY_ID,
     {},
     Unit::NONE,
     1,
     0x800,
     0,
     0,
     &QVRecipe::WaterBaseIon},
    {F_R_BASE_SODIUM, Form::NUMBER_BY_ID, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::WaterBaseIon},
    {F_R_BASE_SULFATE, Form::NUMBER_BY_ID, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::WaterBaseIon},
    {F_R_BASE_CHLORIDE,
     Form::NUMBER_BY_ID,
     {},
     Unit::NONE,
     1,
     0x800,
     0,
     0,
     &QVRecipe::WaterBaseIon},
    {F_R_BASE_BICARBONATE,
     Form::NUMBER_BY_ID,
     {},
     Unit::NONE,
     1,
     0x800,
     0,
     0,
     &QVRecipe::WaterBaseIon},
    {F_R_BESTWATERADDS, Form::TEXT, L"BestWaterAdds", Unit::NONE, -1, 0, 70, 0,
     &QVRecipe::BestWaterAdditions},
    {F_R_BESTPRIMARYADDS, Form::TEXT, L"BestPrimaryAdds", Unit::NONE, -1, 0, 70, 0,
     &QVRecipe::BestWaterAdditions},
    {F_R_BESTSPARGEADDS, Form::TEXT, L"BestSpargeAdds", Unit::NONE, -1, 0, 70, 0,
     &QVRecipe::BestSpargeAdditions},
    {F_R_FITWATERPROFILE, Form::TEXT, L"FitWaterProfile", Unit::NONE, -1, 0, 70, 0,
     &QVRecipe::BestFitWaterProfile},
    {F_R_ALKALINITY, Form::NUMBER, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::AlkalinityFunc},
    {F_R_HARDNESS, Form::NUMBER, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::HardnessFunc},
    {F_R_SULFATE_CHLORIDE,
     Form::NUMBER,
     {},
     Unit::NONE,
     1,
     0x800,
     0,
     0,
     &QVRecipe::SulfiteChlorideRatio},
    {F_R_WATER_SULFATE_BAL, Form::TEXT, {}, Unit::NONE, -1, 0, 0, 0, &QVRecipe::SulfateBalFunc},
    {F_R_WATER_COLOR_RANGE, Form::TEXT, {}, Unit::NONE, -1, 0, 0, 0, &QVRecipe::ColorRange},
    {F_R_MASH_CALCIUM, Form::NUMBER_BY_ID, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::WaterIon},
    {F_R_MASH_MAGNESIUM, Form::NUMBER_BY_ID, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::WaterIon},
    {F_R_MASH_SODIUM, Form::NUMBER_BY_ID, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::WaterIon},
    {F_R_MASH_SULFATE, Form::NUMBER_BY_ID, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::WaterIon},
    {F_R_MASH_CHLORIDE, Form::NUMBER_BY_ID, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::WaterIon},
    {F_R_MASH_BICARBONATE, Form::NUMBER_BY_ID, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::WaterIon},
    {F_R_TUN_VOL_NEEDED,
     Form::NUMBER,
     {},
     Unit::VOLUME,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::RecipeTunVolNeeded},
    {F_R_OG_SLIDER_MIN, Form::NUMBER, {}, Unit::NONE, -1, 0x800, 0, 0, &QVRecipe::AdjOGMinFunc},
    {F_R_OG_SLIDER_MAX, Form::NUMBER, {}, Unit::NONE, -1, 0x800, 0, 0, &QVRecipe::AdjOGMaxFunc},
    {F_R_IBU_SLIDER_MIN, Form::NUMBER, {}, Unit::NONE, -1, 0x800, 0, 0, &QVRecipe::AdjIBUMinFunc},
    {F_R_IBU_SLIDER_MAX, Form::NUMBER, {}, Unit::NONE, -1, 0x800, 0, 0, &QVRecipe::AdjIBUMaxFunc},
    {F_R_COLOR_SLIDER_MIN,
     Form::NUMBER,
     {},
     Unit::NONE,
     -1,
     0x800,
     0,
     0,
     &QVRecipe::AdjColorMinFunc},
    {F_R_COLOR_SLIDER_MAX,
     Form::NUMBER,
     {},
     Unit::NONE,
     -1,
     0x800,
     0,
     0,
     &QVRecipe::AdjColorMaxFunc},
    {F_R_STAGES, Form::WHOLE, L"fermentation_stages", Unit::NONE, -1, 0x800, 0, 0,
     &QVRecipe::FermStagesFunc},
    {F_R_PRIMING_SUGAR_EQUIV, Form::NUMBER, L"priming_sugar_equiv", Unit::NONE, -1, 0x800, 0, 0,
     &QVRecipe::CarbEquivFunc},
    {F_R_KEG_PRIMING_FACTOR, Form::NUMBER, L"keg_priming_factor", Unit::NONE, -1, 0x800, 0, 0,
     &QVRecipe::CarbKegFactor},
    {F_R_CARBONATION_USED, Form::TEXT, L"carbonation_used", Unit::NONE, -1, 0, 29, 0,
     &QVRecipe::CarbUsedString},
    {F_R_CARBONATION_ACTUAL, Form::TEXT, L"carbonation_actual", Unit::NONE, -1, 0, 29, 0,
     &QVRecipe::CarbActualString},
    {F_R_FORCED_CARBONATION, Form::TEXT, L"forced_carbonation", Unit::NONE, -1, 0, 0, 0,
     &QVRecipe::CarbForcedString},
    {F_R_RGB_COLOR, Form::TEXT, L"rgb_color", Unit::NONE, -1, 0, 0, 0, &QVRecipe::RGBColorString},
    {F_R_SPARGE_STEPS, Form::TEXT, L"sparge_steps", Unit::NONE, -1, 0, 50, 0,
     &QVRecipe::SpargeStep},
    {F_R_IBU_METHOD, Form::TEXT, L"ibu_method", Unit::NONE, -1, 0, 0, 0,
     &QVRecipe::HopEquationUsed},
    {F_R_PRINT_SCALE, Form::WHOLE, L"print_scale", Unit::NONE, -1, 0x800, 0, 0,
     &QVRecipe::PrintScaleInt},
    {F_R_PRIMARY_STEP, Form::TEXT, L"primary_step", Unit::NONE, -1, 0, 0, 0,
     &QVRecipe::PrimaryStepString},
    {F_R_SECONDARY_STEP, Form::TEXT, L"secondary_step", Unit::NONE, -1, 0, 0, 0,
     &QVRecipe::SecondaryStepString},
    {F_R_TERTIARY_STEP, Form::TEXT, L"tertiary_step", Unit::NONE, -1, 0, 0, 0,
     &QVRecipe::TertiaryStepString},
    {F_R_BULK_AGE_STEP, Form::TEXT, L"bulk_age_step", Unit::NONE, -1, 0, 0, 0,
     &QVRecipe::BulkAgeStepString},
    {F_R_REAL_EXTRACT, Form::NUMBER, L"real_extract", Unit::NONE, 2, 0x801, 0, 0,
     &QVRecipe::RealExtractFunc},
    {F_R_APPARENT_ATTENUATION, Form::NUMBER, L"apparent_attenuation", Unit::NONE, 1, 0x800, 0, 0,
     &QVRecipe::ApparentAttenFunc},
    {F_R_EST_APPARENT_ATTENUATION, Form::NUMBER, L"est_apparent_attenuation", Unit::NONE, 1, 0x800,
     0, 0, &QVRecipe::EstApparentAttenFunc},
    {F_R_REAL_ATTENUATION, Form::NUMBER, L"real_attenuation", Unit::NONE, 1, 0x801, 0, 0,
     &QVRecipe::RealAttenFunc},
    {F_R_GRAIN_ABSORB, Form::NUMBER, L"grain_absorb", Unit::VOLUME, -1, 0x800, 0, 0,
     &QVRecipe::RecipeGrainAbsorb},
    {F_R_SPARGE_ABSORB, Form::NUMBER, L"sparge_absorb", Unit::VOLUME, -1, 0x800, 0, 0,
     &QVRecipe::SpargeAbsorb},
    {F_R_BIAB_MASH_VOL, Form::NUMBER, L"biab_mash_vol", Unit::VOLUME, -1, 0x800, 0, 0,
     &QVRecipe::RecipeBIABMashVol},
    {F_OPT_CLUB, Form::TEXT, L"club", Unit::NONE, -1, 0, 0, 0, &QVRecipe::ClubFunc},
    {F_OPT_ADDRESS, Form::TEXT, L"address", Unit::NONE, -1, 0, 0, 0, &QVRecipe::AddressFunc},
    {F_OPT_PHONE, Form::TEXT, L"phone", Unit::NONE, -1, 0, 0, 0, &QVRecipe::PhoneFunc},
    {F_OPT_EMAIL, Form::TEXT, L"email", Unit::NONE, -1, 0, 0, 0, &QVRecipe::EmailFunc},
    {F_R_QVMX, Form::TEXT, L"qvmx", Unit::NONE, -1, 0, 0, 0, &QVRecipe::QVMXFunc},
    {F_R_CLOUD_JSON, Form::TEXT, L"json", Unit::NONE, -1, 0, 0, 0, &QVRecipe::JSONFunc},
    {F_R_YEAST_NAME, Form::TEXT, L"yeast_name", Unit::NONE, -1, 0, 0, 0, &QVRecipe::YeastNameFunc},
    {F_RECALC, Form::NUMBER, {}, Unit::NONE, -1, 0x800, 0, 0, &QVRecipe::RecipeRecalculate},
    {F_R_EST_COLOR, Form::NUMBER, {}, Unit::COLOR, -1, 0x801, 0, 0, &QVRecipe::RecipeColorFunc},
    {F_R_EST_OG, Form::NUMBER, {}, Unit::GRAVITY, -1, 0x801, 0, 0, &QVRecipe::RecipeOGFunc},
    {F_R_VIRTUAL_OG,
     Form::NUMBER,
     {},
     Unit::GRAVITY,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::RecipeVirtualOGFunc},
    {F_R_ONE_THIRD_BREAK,
     Form::NUMBER,
     {},
     Unit::GRAVITY,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::OneThirdSugarBreak},
    {F_R_TWO_THIRD_BREAK,
     Form::NUMBER,
     {},
     Unit::GRAVITY,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::TwoThirdSugarBreak},
    {F_R_HALF_BREAK, Form::NUMBER, {}, Unit::GRAVITY, -1, 0x801, 0, 0, &QVRecipe::HalfSugarBreak},
    {F_R_STARTER_DME,
     Form::NUMBER,
     {},
     Unit::SMALL_WEIGHT,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::RecipeStartDMEFunc},
    {F_R_STARTER2_DME,
     Form::NUMBER,
     {},
     Unit::SMALL_WEIGHT,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::RecipeSecStartDMEFunc},
    {F_R_BATCH_AGE, Form::WHOLE, L"batch_age", Unit::NONE, -1, 0x801, 0, 0,
     &QVRecipe::BatchAgeDays},
    {F_R_EST_FG, Form::NUMBER, {}, Unit::GRAVITY, -1, 0x801, 0, 0, &QVRecipe::RecipeFGFunc},
    {F_R_SPARGE_VOLUME,
     Form::NUMBER,
     {},
     Unit::VOLUME,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::RecipeSpargeVolFunc},
    {F_R_IBU, Form::NUMBER, {}, Unit::NONE, 1, 0x801, 0, 0, &QVRecipe::RecipeIBUFunc},
    {F_R_HOP_LBS_BBL, Form::NUMBER, {}, Unit::NONE, -1, 0x800, 0, 0, &QVRecipe::HopLbsBblFunc},
    {F_R_TOTAL_WATER, Form::NUMBER, {}, Unit::VOLUME, -1, 0x801, 0, 0, &QVRecipe::TotalWaterFunc},
    {F_R_WATER_ING_VOL,
     Form::NUMBER,
     {},
     Unit::VOLUME,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::TotWaterIngFunc},
    {F_R_MASH_WATER_AVAILABLE,
     Form::NUMBER,
     {},
     Unit::VOLUME,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::MashAvailWaterFunc},
    {F_R_POST_BOIL_VOLUME,
     Form::NUMBER,
     {},
     Unit::VOLUME,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::PostBoilVolFunc},
    {F_R_IBU_TINSETH, Form::NUMBER, {}, Unit::NONE, 1, 0x801, 0, 0, &QVRecipe::RecipeIBUTinseth},
    {F_R_IBU_RAGER, Form::NUMBER, {}, Unit::NONE, 1, 0x801, 0, 0, &QVRecipe::RecipeIBURager},
    {F_R_IBU_GARETZ, Form::NUMBER, {}, Unit::NONE, 1, 0x801, 0, 0, &QVRecipe::RecipeIBUGaretz},
    {F_R_EST_ABV, Form::NUMBER, {}, Unit::PERCENT, 1, 0x801, 0, 0, &QVRecipe::RecipeABVFunc},
    {F_R_EST_ABW, Form::NUMBER, {}, Unit::PERCENT, 1, 0x801, 0, 0, &QVRecipe::RecipeABWFunc},
    {F_R_EST_CALORIES,
     Form::NUMBER,
     {},
     Unit::CALORIES,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::RecipeCaloriesEstFunc},
    {F_R_EST_CALORIES_CARBS,
     Form::NUMBER,
     {},
     Unit::CALORIES,
     -1,
     0x800,
     0,
     0,
     &QVRecipe::RecipeCaloriesEstCarbs},
    {F_R_EST_CALORIES_ALCOHOL,
     Form::NUMBER,
     {},
     Unit::CALORIES,
     -1,
     0x800,
     0,
     0,
     &QVRecipe::RecipeCaloriesEstAlcohol},
    {F_R_EST_CARBOHYDRATES,
     Form::NUMBER,
     {},
     Unit::NONE,
     1,
     0x800,
     0,
     0,
     &QVRecipe::RecipeCarbohydratesEst},
    {F_R_CALORIES,
     Form::NUMBER,
     {},
     Unit::CALORIES,
     -1,
     0x800,
     0,
     0,
     &QVRecipe::RecipeCaloriesMeasuredFunc},
    {F_R_BITTERNESS_RATIO,
     Form::NUMBER,
     {},
     Unit::NONE,
     3,
     0x800,
     0,
     0,
     &QVRecipe::RecipeBitternessRatioFunc},
    {F_R_ABV, Form::NUMBER, {}, Unit::PERCENT, 1, 0x801, 0, 0, &QVRecipe::RecipeABVMeasuredFunc},
    {F_R_ABW, Form::NUMBER, {}, Unit::PERCENT, 1, 0x801, 0, 0, &QVRecipe::RecipeABWMeasuredFunc},
    {F_R_PRE_BOIL_OG,
     Form::NUMBER,
     {},
     Unit::GRAVITY,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::RecipeOGBoilFunc},
    {F_R_POST_MASH_OG,
     Form::NUMBER,
     {},
     Unit::GRAVITY,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::GetEstPostMashOG},
    {F_R_AAU, Form::NUMBER, {}, Unit::NONE, -1, 0x800, 0, 0, &QVRecipe::RecipeAAUFunc},
    {F_R_EST_MASH_EFFICIENCY,
     Form::NUMBER,
     {},
     Unit::PERCENT,
     1,
     0x801,
     0,
     0,
     &QVRecipe::RecipeEstMashEfficiency},
    {F_R_MASH_EFFICIENCY,
     Form::NUMBER,
     {},
     Unit::PERCENT,
     1,
     0x800,
     0,
     0,
     &QVRecipe::RecipeActMashEfficiency},
    {F_R_ACTUAL_EFFICIENCY,
     Form::NUMBER,
     {},
     Unit::PERCENT,
     1,
     0x801,
     0,
     0,
     &QVRecipe::RecipeActualEfficiency},
    {F_R_CARB_AMOUNT, Form::TEXT, L"Carb Amount", Unit::NONE, -1, 0x1, 14, 0,
     &QVRecipe::CarbAmountText},
    {F_R_CARB_ACTUAL_AMT, Form::TEXT, L"Carb Actual Amt", Unit::NONE, -1, 0x1, 14, 0,
     &QVRecipe::CarbAmountMeasuredText},
    {F_R_REC_PITCH_RATE,
     Form::NUMBER,
     {},
     Unit::NONE,
     -1,
     0x800,
     0,
     0,
     &QVRecipe::RecommendedLiquidPitch},
    {F_R_PITCH_SLIDER_MIN, Form::NUMBER, {}, Unit::NONE, -1, 0x800, 0, 0, &QVRecipe::MinPitchRate},
    {F_R_PITCH_SLIDER_MAX, Form::NUMBER, {}, Unit::NONE, -1, 0x800, 0, 0, &QVRecipe::MaxPitchRate},
    {F_R_CELLS_PER_ML, Form::NUMBER, {}, Unit::NONE, -1, 0x40000800, 0, 0, &QVRecipe::EstCellsML},
    {F_R_YEAST_PITCH_RANGE, Form::TEXT, L"yeast_pitch_range", Unit::NONE, -1, 0x1, 10, 0,
     &QVRecipe::PitchRange},
    {F_R_DRY_PITCH_SLIDER_MIN,
     Form::NUMBER,
     {},
     Unit::NONE,
     -1,
     0x800,
     0,
     0,
     &QVRecipe::DryMinPitchRate},
    {F_R_DRY_PITCH_SLIDER_MAX,
     Form::NUMBER,
     {},
     Unit::NONE,
     -1,
     0x800,
     0,
     0,
     &QVRecipe::DryMaxPitchRate},
    {F_R_YEAST_DRY_RANGE, Form::TEXT, L"yeast_dry_range", Unit::NONE, -1, 0x1, 10, 0,
     &QVRecipe::DryPitchRange},
    {F_R_YEAST_FORM, Form::WHOLE, L"yeast_form", Unit::NONE, -1, 0x800, 0, 0, &QVRecipe::YeastForm},
    {F_R_YEAST_USE_PKGS, Form::WHOLE, L"yeast_use_pkgs", Unit::NONE, -1, 0x800, 0, 0,
     &QVRecipe::YeastUsePkgs},
    {F_R_DRY_PITCH_RATE, Form::NUMBER, L"dry_pitch_rate", Unit::NONE, -1, 0x800, 0, 0,
     &QVRecipe::YeastDryPitchRate},
    {F_R_YEAST_CELLS_ML, Form::NUMBER, L"yeast_cells_ml", Unit::NONE, -1, 0x800, 0, 0,
     &QVRecipe::YeastCellsMl},
    {F_R_CELLS_NEEDED, Form::NUMBER, L"cells_needed", Unit::NONE, 1, 0x40000801, 0, 0,
     &QVRecipe::YeastCellsNeeded},
    {F_R_CELLS_NO_STARTER, Form::NUMBER, L"cells_no_starter", Unit::NONE, 1, 0x40000801, 0, 0,
     &QVRecipe::YeastCellsNoStarter},
    {F_R_YEAST_AGE, Form::NUMBER, L"yeast_age", Unit::NONE, 1, 0x801, 0, 0, &QVRecipe::YeastAge},
    {F_R_CELLS_WITH_STARTER, Form::NUMBER, L"cells_with_starter", Unit::NONE, 1, 0x40000801, 0, 0,
     &QVRecipe::YeastCellsStarter},
    {F_R_SEC_CELLS_STARTER, Form::NUMBER, L"sec_cells_starter", Unit::NONE, 1, 0x40000801, 0, 0,
     &QVRecipe::YeastCellsSecStarter},
    {F_R_PACKS_NO_STARTER,
     Form::NUMBER,
     {},
     Unit::NONE,
     0,
     0x800,
     0,
     0,
     &QVRecipe::YeastPacksNoStarter},
    {F_R_PACKS_STARTER, Form::NUMBER, {}, Unit::NONE, 0, 0x800, 0, 0, &QVRecipe::YeastPacksStarter},
    {F_R_DRY_YEAST_PACKS, Form::NUMBER, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::YeastPacksDry},
    {F_R_DRY_YEAST_5, Form::NUMBER, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::YeastDry5},
    {F_R_GOFERM, Form::NUMBER, {}, Unit::GRAMS, 1, 0x800, 0, 0, &QVRecipe::YeastGoferm},
    {F_R_TOT_FERMO, Form::NUMBER, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::MeadTotFermO},
    {F_R_TOT_FERMK, Form::NUMBER, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::MeadTotFermK},
    {F_R_FERMO, Form::NUMBER, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::MeadFermO},
    {F_R_FERMK, Form::NUMBER, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::MeadFermK},
    {F_R_TOT_YAN, Form::NUMBER, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::MeadYANAdded},
    {F_R_TOT_YAN_EQUIV, Form::NUMBER, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::MeadYANEquivalent},
    {F_R_PCT_HONEY, Form::NUMBER, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::MeadPctHoney},
    {F_R_NUTRIENTS, Form::TEXT, RowName(F_MT_NUTRIENT_TEXT), Unit::NONE, -1, 0, WRAPPED_TEXT_CELLS,
     0, &QVRecipe::MeadNutrients},
    {F_R_RECOMMEND_SO2,
     Form::NUMBER,
     {},
     Unit::NONE,
     1,
     0x800,
     0,
     0,
     &QVRecipe::WineSulfiteRecommended},
    {F_R_SO2_GRAMS, Form::NUMBER, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::WineSulfiteNeeded},
    {F_R_SORBATE, Form::NUMBER, {}, Unit::NONE, 1, 0x800, 0, 0, &QVRecipe::WineSorbateNeeded},
    {F_R_YEAST_HYDRATE,
     Form::NUMBER,
     {},
     Unit::SMALL_VOLUME,
     1,
     0x801,
     0,
     0,
     &QVRecipe::YeastDryHydrate},
    {F_R_YEAST_DRY_GRAMS, Form::NUMBER, {}, Unit::GRAMS, 1, 0x801, 0, 0, &QVRecipe::YeastDryGrams},
    {F_R_RECOMMENDED_STARTER_SIZE, Form::NUMBER, L"recommended_starter_size", Unit::STARTER_VOLUME,
     -1, 0x801, 0, 0, &QVRecipe::RecStarterSize},
    {F_R_REC_START1, Form::NUMBER, L"rec_start1", Unit::STARTER_VOLUME, -1, 0x801, 0, 0,
     &QVRecipe::YeastRecStage1},
    {F_R_REC_START2, Form::NUMBER, L"rec_start2", Unit::STARTER_VOLUME, -1, 0x801, 0, 0,
     &QVRecipe::YeastRecStage2},
    {F_R_YEAST_STARTER, Form::TEXT, L"yeast_starter", Unit::NONE, -1, 0, 0, 0,
     &QVRecipe::YeastStarterText},
    {F_R_BEER_TYPE, Form::WHOLE, L"Beer Type", Unit::NONE, -1, 0x800, 0, 0,
     &QVRecipe::RecipeBeerType},
    {F_R_YEAST_INNOCULATION, Form::NUMBER, L"yeast_innoculation", Unit::NONE, -1, 0x801, 0, 0,
     &QVRecipe::YeastInocRate},
    {F_R_SEC_YEAST_INNOCULATION, Form::NUMBER, L"sec_yeast_innoculation", Unit::NONE, -1, 0x801, 0,
     0, &QVRecipe::YeastSecInocRate},
    {F_R_SECONDARY_DATE,
     Form::DATE,
     {},
     Unit::NONE,
     -1,
     0,
     0,
     0,
     &QVRecipe::RecipeSecondaryDateFunc},
    {F_R_TERTIARY_DATE, Form::DATE, {}, Unit::NONE, -1, 0, 0, 0, &QVRecipe::RecipeTertiaryDateFunc},
    {F_R_BULK_AGE_DATE, Form::DATE, {}, Unit::NONE, -1, 0, 0, 0, &QVRecipe::RecipeBulkAgeDateFunc},
    {F_R_BOTTLING_DATE, Form::DATE, {}, Unit::NONE, -1, 0, 0, 0, &QVRecipe::RecipeBottleDateFunc},
    {F_R_END_DATE, Form::DATE, {}, Unit::NONE, -1, 0, 0, 0, &QVRecipe::RecipeEndDateFunc},
    {F_R_GRAIN_WEIGHT,
     Form::NUMBER,
     {},
     Unit::WEIGHT,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::RecipeTotGrainsFunc},
    {F_R_TOTAL_HOPS,
     Form::NUMBER,
     {},
     Unit::SMALL_WEIGHT,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::RecipeTotHopsFunc},
    {F_R_TOTAL_COST, Form::NUMBER, {}, Unit::MONEY, -1, 0x801, 0, 0, &QVRecipe::RecipeTotCostFunc},
    {F_R_BOIL_HOP_RATE,
     Form::NUMBER,
     {},
     Unit::HOP_RATE,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::RecipeBoilHopRate},
    {F_R_DRY_HOP_RATE,
     Form::NUMBER,
     {},
     Unit::HOP_RATE,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::RecipeDryHopRate},
    {F_R_WHIRLPOOL_HOP_RATE,
     Form::NUMBER,
     {},
     Unit::HOP_RATE,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::RecipeWhirlpoolHopRate},
    {F_R_MASH_HOP_RATE,
     Form::NUMBER,
     {},
     Unit::HOP_RATE,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::RecipeMashHopRate},
    {F_R_TOTAL_HOP_RATE,
     Form::NUMBER,
     {},
     Unit::HOP_RATE,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::RecipeTotHopRate},
    {F_R_UK_ABV, Form::NUMBER, {}, Unit::NONE, -1, 0x800, 0, 0, &QVRecipe::UKTaxABVFunc},
    {F_R_STEEP_GRAIN_WT,
     Form::NUMBER,
     {},
     Unit::WEIGHT,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::SteepGrainWeight},
    {F_R_BOIL_FERM_WT, Form::NUMBER, {}, Unit::WEIGHT, -1, 0x801, 0, 0, &QVRecipe::BoilGrainWeight},
    {F_R_STEEP_GRAIN_VOL,
     Form::NUMBER,
     {},
     Unit::VOLUME,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::SteepGrainVolume},
    {F_R_BOIL_FERM_VOL,
     Form::NUMBER,
     {},
     Unit::VOLUME,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::BoilGrainVolume},
    {F_R_BOIL_WATER_ADD, Form::NUMBER, {}, Unit::VOLUME, -1, 0x801, 0, 0, &QVRecipe::BoilWaterAdd},
    {F_R_STEEP_VOL, Form::NUMBER, {}, Unit::VOLUME, -1, 0x801, 0, 0, &QVRecipe::SteepVolFunc},
    {F_R_PRIMARY_FERM_WT,
     Form::NUMBER,
     {},
     Unit::WEIGHT,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::PrimaryGrainWeight},
    {F_R_PRIMARY_FERM_VOL,
     Form::NUMBER,
     {},
     Unit::VOLUME,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::PrimaryGrainVolume},
    {F_R_PRIMARY_WATER_ADD,
     Form::NUMBER,
     {},
     Unit::VOLUME,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::PrimaryWaterAdd},
    {F_R_SECONDARY_FERM_WT,
     Form::NUMBER,
     {},
     Unit::WEIGHT,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::SecondaryGrainWeight},
    {F_R_SECONDARY_FERM_VOL,
     Form::NUMBER,
     {},
     Unit::VOLUME,
     -1,
     0x801,
     0,
     0,
     &QVRecipe::SecondaryGrainVolume},
    // Declared after the report flags (DeclareReportFigures).
    {F_R_POST_BOIL_OG, Form::NUMBER, L"post_boil_og", Unit::GRAVITY, -1, 0x801, 0, 0,
     &QVRecipe::RecipeOGPostBoilFunc},
};

// A measured figure before the brewer entered what it needs: "not measured".
template <bool (*measured)(QData&)> bool NotMeasuredText(QData& recipe, wxString& text)
{
    // The order of the two operands matters: once the figure is measured the test ends the
    // expression, `text` stays untouched and the result is false, so the number is shown.
    // Otherwise the result is that of fetching the word. The test is a template argument so that
    // each one yields a function of its own, whose address a row of ShownTexts can hold.
    return !measured(recipe) && QGetResString(S_NOT_MEASURED, text);
}

// Fields that show a word instead of their number at times, and the characters the words take.
const int SHOWN_TEXT_WIDTH = 12;
// The test in each row has to match what the field's calculation needs: the mash efficiency goes
// by MeasuredMash, the brewhouse figure by MeasuredBrewhouse, and the seven figures from gravities
// by MeasuredGravities. An id listed here also needs a row in ComputedFields, since this list is
// consulted only after that row was found.
const struct
{
    int id;
    // Receives the recipe and the text to fill, and returns true when that text is to stand in for
    // the number.
    QShownTextFunc shown;
} ShownTexts[] = {
    {F_R_MASH_EFFICIENCY, &NotMeasuredText<&QVRecipe::MeasuredMash>},
    {F_R_ACTUAL_EFFICIENCY, &NotMeasuredText<&QVRecipe::MeasuredBrewhouse>},
    {F_R_ABV, &NotMeasuredText<&QVRecipe::MeasuredGravities>},
    {F_R_ABW, &NotMeasuredText<&QVRecipe::MeasuredGravities>},
    {F_R_UK_ABV, &NotMeasuredText<&QVRecipe::MeasuredGravities>},
    {F_R_CALORIES, &NotMeasuredText<&QVRecipe::MeasuredGravities>},
    {F_R_REAL_EXTRACT, &NotMeasuredText<&QVRecipe::MeasuredGravities>},
    {F_R_APPARENT_ATTENUATION, &NotMeasuredText<&QVRecipe::MeasuredGravities>},
    {F_R_REAL_ATTENUATION, &NotMeasuredText<&QVRecipe::MeasuredGravities>},
    {F_R_SO2_GRAMS, &QVRecipe::SulfiteShownText},
    {F_R_SULFATE_CHLORIDE, &QVRecipe::SulfateRatioShownText},
};

// Finds the first row with this id by walking the table. An unknown id gives the number of rows,
// which is one past the last valid index, so the result has to be compared with the table's size
// before it is used.
size_t RowOf(int id)
{
    for (size_t row = 0; row < std::size(ComputedFields); ++row)
        if (ComputedFields[row].id == id)
            return row;
    // The same expression the caller compares with, so it stays right when rows are added.
    return std::size(ComputedFields);
}

// Works out the name a field is declared under, in three steps: the literal, then the symbolic
// name of the borrowed or own resource row, then the id in digits. The result is not empty as long
// as the literals in the table are not.
wxString FieldName(const ComputedField& f)
{
    // Returned before any lookup, so a resource row that happens to have the same id cannot change
    // the name.
    if (f.name.literal)
        return f.name.literal;
    // Zero means "not borrowed", so resource row 0 itself cannot be borrowed.
    const int row = f.name.row ? f.name.row : f.id;
    wxString name;
    // Covers both a failed lookup and a row whose name is blank. The digits come from the field's
    // id and not from `row`, so two fields borrowing the same nameless row would still get
    // different names: id 1234 becomes "1234".
    if (!QGetResName(row, name) || name.empty())
        name = wxString::Format(wxT("%d"), f.id);
    return name;
}

// Translates the row's Unit into the schema's unit type, native unit and display setting, then
// applies the decimals. It changes an existing field, found by its id, and adds none.
void SetUnits(QSchema& s, const ComputedField& f)
{
    // The schema's terms for one Unit. It is local because nothing outside this function needs the
    // mapping.
    struct Units
    {
        Unit unit;
        int type;
        // The unit the field's function returns its value in. Changing it without changing the
        // functions would make every figure of that unit wrong.
        int native;
        int display;  // an option, or a unit id for a fixed unit
    };
    // A Unit without an entry here gets no units and raises no error. That is intended for NONE,
    // but a newly added Unit would pass just as quietly, so add its entry together with the
    // enumerator. GRAMS gives a unit id in the last column where most entries give an option,
    // which is what fixes its display.
    static const Units units[] = {
        {Unit::VOLUME, QUT_VOLUME, QU_FL_OZ, O_UNIT_VOLUME},
        {Unit::SMALL_VOLUME, QUT_VOLUME, QU_FL_OZ, O_UNIT_SMALL_VOLUME},
        {Unit::STARTER_VOLUME, QUT_VOLUME, QU_FL_OZ, O_UNIT_STARTER},
        {Unit::GRAVITY, QUT_GRAVITY, QU_SG, O_UNIT_GRAVITY},
        {Unit::COLOR, QUT_COLOR, QU_SRM, O_UNIT_COLOR},
        {Unit::WEIGHT, QUT_WEIGHT, QU_OZ, O_UNIT_WEIGHT},
        {Unit::SMALL_WEIGHT, QUT_WEIGHT, QU_OZ, O_UNIT_SMALL_WEIGHT},
        {Unit::GRAMS, QUT_WEIGHT, QU_G, QU_G},
        {Unit::CALORIES, QUT_CALORIES, QU_KCAL_12OZ, O_UNIT_CALORIES},
        {Unit::HOP_RATE, QUT_HOP_RATE, QU_HOP_GL, O_UNIT_HOP_RATE},
        {Unit::MONEY, QUT_CURRENCY, QU_NONE, 0},
    };
    // Leaves the function early because a percentage has only a label, with no unit type or
    // display option to look up. The decimals go along in the same call and reach it unchecked, so
    // a PERCENT row must state them itself; the present ones all say 1.
    if (f.unit == Unit::PERCENT)
    {
        s.SetUnits(f.id, wxT("%"), f.decimals);
        return;
    }
    // There is at most one entry for each Unit, so running on after a match makes no second call.
    for (const Units& u : units)
        if (u.unit == f.unit)
            s.SetUnits(f.id, u.type, u.native, u.display, 0);
    // Independent of the unit, because plain numbers have decimals as well: F_R_IBU has Unit::NONE
    // and 1, and F_R_GOFERM has grams and 1. With -1 the call is skipped and the precision stays
    // as it was.
    if (f.decimals >= 0)
        s.SetPrecision(f.id, f.decimals);
}
}  // namespace

// Declares one computed field from its row: the row is found, its function checked, the field
// added by its form, and then its units, its shown word and its control size are set. It returns
// false with the schema unchanged when the id has no row or the function does not fit, and the
// caller has to deal with that id. As each call handles one id, the order of the fields follows
// the caller's calls and not the table.
bool QVRecipe::DeclareComputedField(QSchema& recipe, int id)
{
    // The search runs over the whole table for each field declared, which is cheap enough for a
    // layout built from a few hundred rows at most.
    const size_t row = RowOf(id);
    // Has to come before the table is indexed, since an unknown id gives an index past its end. No
    // assertion is raised here, so a caller can offer any id and learn from the result whether it
    // is a computed one.
    if (row == std::size(ComputedFields))
        return false;
    const ComputedField& f = ComputedFields[row];
    // A function of another type than the row's form is a slip in the table.
    QV_ASSERT(f.function.Fits(f.form), wxT("QVRecipe"));
    // The condition is tested again as a branch so that execution continuing after the assertion
    // still stops here. Without it the switch would hand a null function to the schema.
    if (!f.function.Fits(f.form))
        return false;
    const Function& function = f.function;
    // Held in a variable because the characters that wc_str() gives access to are valid only while
    // the string lives, and the calls below use them.
    const wxString name = FieldName(f);
    // Each case uses the pointer that Fits has just found set, so none of them passes null. There
    // is no default case, which lets a compiler warn about a form that was left out.
    switch (f.form)
    {
    case Form::NUMBER:
        recipe.AddDoubleFunc(id, name.wc_str(), function.number, f.format);
        break;
    // Mind the argument order: this call takes the function and the format before the name, while
    // the other four take the name second.
    case Form::NUMBER_BY_ID:
        recipe.AddDoubleIdFunc(id, function.numberById, f.format, name.wc_str());
        break;
    case Form::WHOLE:
        recipe.AddIntFunc(id, name.wc_str(), function.whole, f.format);
        break;
    case Form::TEXT:
        recipe.AddTextFunc(id, name.wc_str(), function.text, f.format);
        break;
    // The DATE rows have 0 as format, without the 0x800 bit the number rows carry, because the
    // form is read-only by itself.
    case Form::DATE:
        recipe.AddDateFunc(id, name.wc_str(), function.date, f.format);
        break;
    }
    // This and the settings after it name the field only by its id, so they come after the switch
    // has added it.
    SetUnits(recipe, f);
    // A copy, because the loop below may raise it and the row is const.
    int width = f.width;
    // Runs for every field and matches few of them; an id is listed at most once, so one shown
    // function is set at most.
    for (const auto& shown : ShownTexts)
        if (shown.id == id)
        {
            recipe.SetShownTextFunc(id, shown.shown);
            // F_R_ABV has width 0 in its row and ends up with 12, while a row asking for 14 would
            // keep 14. The larger of the two is taken so that a field already wide enough is not
            // narrowed.
            width = std::max(width, SHOWN_TEXT_WIDTH);  // the word is shown whole, not "not"
        }
    // Tested after the loop, so that a field with width 0 of its own still gets a size when it can
    // show a word: F_R_ABV passes 12 and 0, F_R_MASH_STEPS_HTML 90 and 15. A field left at 0 gets
    // no call and keeps the toolkit's size.
    if (width > 0)
        recipe.SetFieldCtrlSize(id, QVTableFrame::CharCells(width, f.lines));
    return true;
}

// Collects, in table order, the ids whose row lacks a function of its form's type. The test is the
// one DeclareComputedField refuses a row by, so the two agree on what counts as unwritten. An
// empty result means that every row is complete; an id with no row at all does not appear.
std::vector<int> QVRecipe::ComputedFieldsWithoutFunction()
{
    std::vector<int> ids;
    for (const ComputedField& f : ComputedFields)
        if (!f.function.Fits(f.form))
            ids.push_back(f.id);
    return ids;
}

// The function behind F_R_STAGES, worked out at each read, so it follows a change of the aging
// profile without anything to refresh. A stored type of 2 gives 3 stages.
int QVRecipe::FermStagesFunc(QData& recipe)
{
    // The aging profile's type counts the stages after the first: 0 is one stage.
    return recipe.GetInt(F_R_FERMENTATION_TYPE) + 1;
}
