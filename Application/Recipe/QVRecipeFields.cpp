// The fields of the recipe record type that hold values or reach into its profiles, declared from
// tables as the field order reaches them: stored values with their units, marks and controls, the
// six profiles, the ingredient list and fermentation log, the choice lists, and the fields that
// read and write a field of a profile.
#include "Recipe/QVRecipe.h"

#include "QDb.h"
#include "QField.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Tables/QVStyle.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"
#include "VUnits.h"

#include <wx/datetime.h>

#include <iterator>
#include <map>

namespace
{
// The kind picks the Add call in DeclareStored and decides how the row's `def` and `text` are
// read. The two text kinds take their default from `text` or a resource string, the number kinds
// take it from `def`, and the two date kinds use neither. A new kind needs its own case in that
// switch, or the later steps would set units and formats on a field that was not added.
enum class Kind
{
    TEXT,
    FIXED_TEXT,
    INT,
    // Stored as an integer with QFMT_BOOL, so it shares AddInt with INT and differs from it only
    // in the format.
    BOOL,
    DOUBLE,
    // Starts at the fixed date from FieldNeverTakenDate, where DATE_TIME starts at the moment the
    // record is made.
    DATE,
    DATE_TIME
};

// What a double measures: its unit type and stored unit; the display unit is an option's.
enum class Measure
{
    // SetMeasure leaves a field with this measure alone, so a plain number such as a pH gets no
    // unit type and takes its decimals from SetPrecision.
    NONE,
    VOLUME,
    GRAVITY,
    TEMPERATURE,
    COLOR,
    CARBONATION,
    PERCENT  // a fixed "%" label
};

// One stored value of a recipe. A text default of null is the resource string `def` names.
struct StoredField
{
    int id;
    Kind kind;
    // One double serves several kinds: the value itself for DOUBLE, a whole number cut to int for
    // INT and BOOL, and a string resource id for a text whose `text` is null. A double holds every
    // 32-bit int exactly, so an id survives the trip.
    double def;
    const wchar_t* text;
    int length;  // bounded texts: at most length - 1 characters
    Measure measure;
    // Read only for a measure that has a row in SetMeasure's unit map. It is 0 for plain numbers
    // and percentages, which have no choice of unit.
    int displayOption;
    // A percentage passes this to SetUnits along with its label; other fields with 0 or more pass
    // it to SetPrecision.
    int decimals;  // -1: the unit's own
    // Format bits applied after the field is added; 0 skips the call and leaves the format the Add
    // call gave it.
    int format;
    int mark;    // bool set when the value was measured rather than estimated, or 0
    int button;  // the refractometer command beside a gravity, or 0
    // The width decides whether a size is set at all: with 0 here `lines` is ignored too.
    int width;   // control size in characters and lines, 0 for the toolkit's
    int lines;
    const wchar_t* name;  // a literal name, or null for the resource name of the id
};

// Rows are found by id, so their order here does not matter and a second row with the same id
// would never be reached. As an example, the F_R_OG row declares a double of 1.046 stored as
// specific gravity, shown in the unit O_UNIT_GRAVITY selects, with F_R_OG_MARK telling whether it
// was measured and M_R_REFRACT_OG as its button. F_RECIPE_NAME is the one text row with a null
// `text`, so its `def` is the resource id of the default name.
const StoredField StoredFields[] = {
    {F_RECIPE_NAME, Kind::TEXT, S_RECIPE_DEFAULT_NAME, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0,
     28, 0, nullptr},
    {F_R_BREWER, Kind::TEXT, 0, L"", 0, Measure::NONE, 0, -1, 0, 0, 0, 23, 0, nullptr},
    {F_R_ASST_BREWER, Kind::TEXT, 0, L"", 0, Measure::NONE, 0, -1, 0, 0, 0, 23, 0, nullptr},
    {F_R_DATE, Kind::DATE_TIME, 0, nullptr, 0, Measure::NONE, 0, -1, 0x40000000, 0, 0, 0, 0,
     nullptr},
    {F_R_INV_DATE, Kind::DATE, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_SEARCH_FOLDER, Kind::TEXT, 0, L"", 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_FOLDER_ID, Kind::INT, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_COUNT_VIABLE_CELLS, Kind::BOOL, 1, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0,
     nullptr},
    {F_R_GRAIN_USES_SET, Kind::INT, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_MEASURED_VOLUME, Kind::DOUBLE, 640.0, nullptr, 0, Measure::VOLUME, O_UNIT_VOLUME, -1, 0,
     F_R_MEASURED_VOLUME_MARK, 0, 0, 0, nullptr},
    {F_R_FINAL_VOL_MEASURED, Kind::DOUBLE, 640.0, nullptr, 0, Measure::VOLUME, O_UNIT_VOLUME, -1,
     0x1, F_R_FINAL_VOL_MARK, 0, 0, 0, nullptr},
    {F_R_STOPWATCH, Kind::INT, 0, nullptr, 0, Measure::NONE, 0, -1, 0x4000000, 0, 0, 0, 0, nullptr},
    {F_R_BOIL_STOPWATCH, Kind::INT, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_SPARE_INT, Kind::INT, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_BOIL_STEP_SECONDS, Kind::INT, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_COUNTDOWN, Kind::FIXED_TEXT, 0, L"0:00", 16, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_GLASS_SWATCH, Kind::INT, -1, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_IMAGE, Kind::TEXT, 0, L"", 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, L"Image"},
    {F_R_IMAGE_WIDTH, Kind::INT, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_IMAGE_HEIGHT, Kind::INT, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_LOCKED, Kind::BOOL, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_OG, Kind::DOUBLE, 1.046, nullptr, 0, Measure::GRAVITY, O_UNIT_GRAVITY, -1, 0, F_R_OG_MARK,
     M_R_REFRACT_OG, 0, 0, nullptr},
    {F_R_FG, Kind::DOUBLE, 1.01, nullptr, 0, Measure::GRAVITY, O_UNIT_GRAVITY, -1, 0, F_R_FG_MARK,
     M_R_REFRACT_FG, 0, 0, nullptr},
    {F_R_OG_PRIMARY, Kind::DOUBLE, 1.018, nullptr, 0, Measure::GRAVITY, O_UNIT_GRAVITY, -1, 0x1,
     F_R_OG_PRIMARY_MARK, 0, 0, 0, nullptr},
    {F_R_OG_SECONDARY, Kind::DOUBLE, 1.011, nullptr, 0, Measure::GRAVITY, O_UNIT_GRAVITY, -1, 0x1,
     F_R_OG_SECONDARY_MARK, 0, 0, 0, nullptr},
    {F_R_BOIL_VOL_MEASURED, Kind::DOUBLE, 640.0, nullptr, 0, Measure::VOLUME, O_UNIT_VOLUME, -1,
     0x1, F_R_BOIL_VOL_MARK, 0, 0, 0, nullptr},
    {F_R_BOIL_GRAV_MEASURED, Kind::DOUBLE, 1.05, nullptr, 0, Measure::GRAVITY, O_UNIT_GRAVITY, -1,
     0, F_R_BOIL_GRAV_MARK, M_R_REFRACT_BOIL, 0, 0, nullptr},
    {F_R_MEASURED_MASH_GRAVITY, Kind::DOUBLE, 1.05, nullptr, 0, Measure::GRAVITY, O_UNIT_GRAVITY,
     -1, 0, F_R_MASH_GRAV_MARK, M_R_REFRACT_MASH, 0, 0, nullptr},
    {F_R_NOTES, Kind::TEXT, 0, L"", 0, Measure::NONE, 0, -1, 0, 0, 0, 65, 6, nullptr},
    {F_R_TASTE_RATING, Kind::DOUBLE, 30.0, nullptr, 0, Measure::NONE, 0, 1, 0, 0, 0, 0, 0, nullptr},
    {F_R_TASTE_NOTES, Kind::TEXT, 0, L"", 0, Measure::NONE, 0, -1, 0, 0, 0, 50, 8, nullptr},
    {F_R_CARBONATION, Kind::DOUBLE, 2.3, nullptr, 0, Measure::CARBONATION, O_UNIT_CARBONATION, -1,
     0, 0, 0, 0, 0, nullptr},
    {F_R_MASH_PH, Kind::DOUBLE, 5.2, nullptr, 0, Measure::NONE, 0, -1, 0, F_R_MASH_PH_MARK, 0, 0, 0,
     nullptr},
    {F_R_TARGET_PH, Kind::DOUBLE, 5.2, nullptr, 0, Measure::NONE, 0, 2, 0, 0, 0, 0, 0, nullptr},
    {F_R_ACID_CONCENTRATION, Kind::DOUBLE, 88.0, nullptr, 0, Measure::PERCENT, 0, 2, 0, 0, 0, 0, 0,
     nullptr},
    {F_R_FERMENTER, Kind::FIXED_TEXT, 0, L"", 6, Measure::NONE, 0, -1, 0, 0, 0, 5, 0, nullptr},
    {F_R_RUNOFF_PH, Kind::DOUBLE, 6.0, nullptr, 0, Measure::NONE, 0, 1, 0x1, F_R_RUNOFF_PH_MARK, 0,
     0, 0, nullptr},
    {F_R_RUNNING_GRAVITY, Kind::DOUBLE, 1.01, nullptr, 0, Measure::GRAVITY, O_UNIT_GRAVITY, -1, 0x1,
     F_R_RUNNING_GRAVITY_MARK, 0, 0, 0, nullptr},
    {F_R_STARTER_GRAVITY, Kind::DOUBLE, 1.036, nullptr, 0, Measure::GRAVITY, O_UNIT_GRAVITY, -1, 0,
     0, 0, 0, 0, nullptr},
    {F_R_STARTER2_GRAVITY, Kind::DOUBLE, 1.036, nullptr, 0, Measure::GRAVITY, O_UNIT_GRAVITY, -1, 0,
     0, 0, 0, 0, nullptr},
    {F_R_GRAIN_STEEP_TIME, Kind::INT, 30, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_GRAIN_STEEP_TEMP, Kind::DOUBLE, 155.0, nullptr, 0, Measure::TEMPERATURE,
     O_UNIT_TEMPERATURE, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_STARTER_IN_BOTTLING, Kind::BOOL, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0,
     nullptr},
    {F_R_VERSION, Kind::DOUBLE, 1.0, nullptr, 0, Measure::NONE, 0, 1, 0x400000, 0, 0, 0, 0,
     nullptr},
    {F_R_STARTER_SIZE, Kind::DOUBLE, 0.0, nullptr, 0, Measure::VOLUME, O_UNIT_STARTER, -1,
     0x40000001, 0, 0, 0, 0, nullptr},
    {F_R_STIR_PLATE, Kind::BOOL, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_STARTER2_SIZE, Kind::DOUBLE, 0.0, nullptr, 0, Measure::VOLUME, O_UNIT_STARTER, -1,
     0x40000001, 0, 0, 0, 0, nullptr},
    {F_R_STARTER2_USED, Kind::BOOL, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_NEW_BATCH_SIZE, Kind::DOUBLE, 640.0, nullptr, 0, Measure::VOLUME, O_UNIT_VOLUME, -1, 0x800,
     0, 0, 0, 0, nullptr},
    {F_R_NEW_BOIL_SIZE, Kind::DOUBLE, 640.0, nullptr, 0, Measure::VOLUME, O_UNIT_VOLUME, -1, 0x800,
     0, 0, 0, 0, nullptr},
    {F_R_NEW_EFFICIENCY, Kind::DOUBLE, 72.0, nullptr, 0, Measure::PERCENT, 0, 2, 0x800, 0, 0, 0, 0,
     nullptr},
    {F_R_TARGET_IBU, Kind::DOUBLE, 20.0, nullptr, 0, Measure::NONE, 0, 1, 0x400000, 0, 0, 0, 0,
     nullptr},
    {F_R_TARGET_COLOR, Kind::DOUBLE, 10.0, nullptr, 0, Measure::COLOR, O_UNIT_COLOR, -1, 0x400000,
     0, 0, 0, 0, nullptr},
    {F_R_COLOR_REACH, Kind::FIXED_TEXT, 0, L"", 80, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_TARGET_OG, Kind::DOUBLE, 1.05, nullptr, 0, Measure::GRAVITY, O_UNIT_GRAVITY, -1, 0x400000,
     0, 0, 0, 0, nullptr},
    {F_R_REBALANCE, Kind::BOOL, 1, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_RATING, Kind::DOUBLE, 0.0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_PRIVATE, Kind::INT, 1, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_ISFOLDER, Kind::BOOL, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_COMMENTCOUNT, Kind::INT, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_IGNORE_AGENTS_SET, Kind::BOOL, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0,
     nullptr},
    {F_R_IGNORE_WATER_AGENTS, Kind::BOOL, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0,
     nullptr},
    {F_R_SPARGE_SALTS_TO_BOIL, Kind::BOOL, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0,
     nullptr},
    {F_R_WATER_PROFILE, Kind::TEXT, 0, L"", 0, Measure::NONE, 0, -1, 0x800, 0, 0, 30, 0, nullptr},
    {F_R_FIT_NO_CHALK, Kind::BOOL, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_FIT_NO_LIME, Kind::BOOL, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_FIT_MASH_WITH_SPARGE, Kind::BOOL, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0,
     nullptr},
    {F_R_AUTO_MATCH_WATER, Kind::BOOL, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_SPARE_FLAG, Kind::BOOL, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_TARGET_CALCIUM, Kind::DOUBLE, 0.0, nullptr, 0, Measure::NONE, 0, 1, 0, 0, 0, 0, 0,
     nullptr},
    {F_R_TARGET_MAGNESIUM, Kind::DOUBLE, 0.0, nullptr, 0, Measure::NONE, 0, 1, 0, 0, 0, 0, 0,
     nullptr},
    {F_R_TARGET_SODIUM, Kind::DOUBLE, 0.0, nullptr, 0, Measure::NONE, 0, 1, 0, 0, 0, 0, 0, nullptr},
    {F_R_TARGET_SULFATE, Kind::DOUBLE, 0.0, nullptr, 0, Measure::NONE, 0, 1, 0, 0, 0, 0, 0,
     nullptr},
    {F_R_TARGET_CHLORIDE, Kind::DOUBLE, 0.0, nullptr, 0, Measure::NONE, 0, 1, 0, 0, 0, 0, 0,
     nullptr},
    {F_R_TARGET_BICARBONATE, Kind::DOUBLE, 0.0, nullptr, 0, Measure::NONE, 0, 1, 0, 0, 0, 0, 0,
     nullptr},
    {F_R_TILT_LINK, Kind::TEXT, 0, L"", 0, Measure::NONE, 0, -1, 0, 0, 0, 90, 0, nullptr},
    {F_R_TILT_INTERVAL, Kind::INT, 120, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_TILT_CELSIUS, Kind::BOOL, 0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0, nullptr},
    {F_R_PITCH_RATE_LIQUID, Kind::DOUBLE, 0.75, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0,
     nullptr},
    {F_R_PITCH_RATE_DRY, Kind::DOUBLE, 75.0, nullptr, 0, Measure::NONE, 0, -1, 0, 0, 0, 0, 0,
     nullptr},
    {F_R_FINAL_PH, Kind::DOUBLE, 3.4, nullptr, 0, Measure::NONE, 0, 1, 0, 0, 0, 0, 0, nullptr},
    {F_R_FREE_SO2, Kind::DOUBLE, 0.0, nullptr, 0, Measure::NONE, 0, 1, 0, 0, 0, 0, 0, nullptr},
    {F_R_SO2_TARGET, Kind::DOUBLE, 30.0, nullptr, 0, Measure::NONE, 0, 1, 0, 0, 0, 0, 0, nullptr},
};

// A field that reads and writes a field of one of the recipe's profiles. It copies that field's
// declaration; the recipe adds format bits and a control size.
struct ProfileField
{
    int id;
    // The recipe field that holds the profile. It has to be declared before this row's field, or
    // DeclareProfileField refuses the row.
    int objectField;
    // A field id of the profile's own record type, not of the recipe.
    int innerField;
    int format;
    int width;
    int lines;
    // Added to the control's height in pixels, and only when `lines` is above 0.
    int extraPixels;
};

// Several rows may reach the same inner field with different format bits. F_R_BATCH_SIZE and
// F_R_BATCH_SIZE_SHOWN both stand for F_E_BATCH_SIZE of the equipment, so they show one value, and
// a change to the equipment's batch size is seen through both. Each `objectField` used here must
// also have an entry in ProfileObjects.
const ProfileField ProfileFields[] = {
    {F_R_BATCH_SIZE_SHOWN, F_R_EQUIPMENT, F_E_BATCH_SIZE, 0x800, 0, 0, 0},
    {F_R_POST_BOIL_TIME, F_R_EQUIPMENT, F_E_POST_BOIL_TIME, 0, 0, 0, 0},
    {F_R_BATCH_SIZE, F_R_EQUIPMENT, F_E_BATCH_SIZE, 0, 0, 0, 0},
    {F_R_EQUIPMENT_NAME, F_R_EQUIPMENT, F_E_NAME, 0x10000, 25, 0, 0},
    {F_R_ADJUST_MASH_FOR_DEADSPACE, F_R_EQUIPMENT, F_E_ADJ_DEADSPACE, 0, 0, 0, 0},
    {F_R_MASH_NOTES, F_R_MASH, F_MH_NOTES, 0, 25, 0, 0},
    {F_R_BATCH_SPARGE, F_R_MASH, F_MH_BATCH_SPARGE, 0, 0, 0, 0},
    {F_R_MASH_THICKNESS, F_R_MASH, F_MH_THICKNESS, 0, 0, 0, 0},
    {F_R_ALTITUDE, F_R_EQUIPMENT, F_E_ELEVATION, 0, 0, 0, 0},
    {F_R_ACID_MODEL, F_R_EQUIPMENT, F_E_ACID_MODEL, 0, 0, 0, 0},
    {F_R_MASH_STEPS, F_R_MASH, F_MH_STEPS, 0, 0, 0, 0},
    {F_R_EFFICIENCY, F_R_EQUIPMENT, F_E_EFFICIENCY, 0, 0, 0, 0},
    {F_R_BOIL_SIZE, F_R_EQUIPMENT, F_E_BOIL_SIZE, 0, 0, 0, 0},
    {F_R_CALC_BOIL, F_R_EQUIPMENT, F_E_CALC_BOIL, 0, 0, 0, 0},
    {F_R_BOIL_TIME, F_R_EQUIPMENT, F_E_BOIL_TIME, 0, 0, 0, 0},
    {F_R_TOP_UP_KETTLE, F_R_EQUIPMENT, F_E_TOP_UP_KETTLE, 0, 0, 0, 0},
    {F_R_TUN_DEADSPACE, F_R_EQUIPMENT, F_E_LAUTER_DEADSPACE, 0, 0, 0, 0},
    {F_R_MASH_ADDITION, F_R_EQUIPMENT, F_E_MASH_ADDITION, 0, 0, 0, 0},
    {F_R_BOIL_OFF, F_R_EQUIPMENT, F_E_TOTAL_BOIL_OFF, 0, 0, 0, 0},
    {F_R_EVAP_RATE, F_R_EQUIPMENT, F_E_EVAP_RATE, 0, 0, 0, 0},
    {F_R_COOL_LOSS, F_R_EQUIPMENT, F_E_COOL_LOSS, 0, 0, 0, 0},
    {F_R_COOL_PCT, F_R_EQUIPMENT, F_E_COOL_LOSS_PCT, 0, 0, 0, 0},
    {F_R_TRUB_LOSS, F_R_EQUIPMENT, F_E_TRUB_LOSS, 0, 0, 0, 0},
    {F_R_TOP_UP, F_R_EQUIPMENT, F_E_TOP_UP_WATER, 0, 0, 0, 0},
    {F_R_TUN_VOL, F_R_EQUIPMENT, F_E_TUN_VOLUME, 0, 0, 0, 0},
    {F_R_TUN_MASS, F_R_EQUIPMENT, F_E_TUN_WEIGHT, 0, 0, 0, 0},
    {F_R_TUN_HC, F_R_EQUIPMENT, F_E_TUN_HEAT, 0, 0, 0, 0},
    {F_R_FERMENTER_LOSS, F_R_EQUIPMENT, F_E_FERMENTER_LOSS, 0, 0, 0, 0},
    {F_R_STYLE_NAME, F_R_STYLE, F_S_NAME, 0x10000, 40, 0, 0},
    {F_R_STYLE_DISPLAY_NUMBER, F_R_STYLE, F_S_DISPLAY_CAT_NUM, 0, 0, 0, 0},
    {F_R_STYLE_NUMBER, F_R_STYLE, F_S_CAT_NUMBER, 0, 0, 0, 0},
    {F_R_STYLE_LETTER, F_R_STYLE, F_S_LETTER, 0, 0, 0, 0},
    {F_R_STYLE_GUIDE, F_R_STYLE, F_S_GUIDE, 0, 0, 0, 0},
    {F_R_MASH_NAME, F_R_MASH, F_MH_NAME, 0x10000, 26, 0, 0},
    {F_R_CARB_NAME, F_R_CARBONATION_PROFILE, F_CB_NAME, 0x10000, 26, 0, 0},
    {F_R_AGE_NAME, F_R_AGE_PROFILE, F_AG_NAME, 0x10000, 26, 0, 0},
    {F_R_BASE_GRAIN_NAME, F_R_BASE_GRAIN, F_G_NAME, 0x10000, 40, 0, 0},
    {F_R_OG_RANGE, F_R_STYLE, F_S_OG_RANGE, 0x8800, 12, 0, 0},
    {F_R_OG_RANGE_SHOWN, F_R_STYLE, F_S_OG_RANGE, 0x800, 12, 0, 0},
    {F_R_COLOR_RANGE_SHOWN, F_R_STYLE, F_S_COLOR_RANGE, 0x800, 12, 0, 0},
    {F_R_FG_RANGE, F_R_STYLE, F_S_FG_RANGE, 0x800, 12, 0, 0},
    {F_R_COLOR_RANGE, F_R_STYLE, F_S_COLOR_RANGE, 0x8800, 12, 0, 0},
    {F_R_IBU_RANGE, F_R_STYLE, F_S_IBU_RANGE, 0x8800, 12, 0, 0},
    {F_R_IBU_RANGE_SHOWN, F_R_STYLE, F_S_IBU_RANGE, 0x800, 12, 0, 0},
    {F_R_ABV_RANGE, F_R_STYLE, F_S_ABV_RANGE, 0x8800, 12, 0, 0},
    {F_R_CARB_RANGE, F_R_STYLE, F_S_CARB_RANGE, 0x8800, 12, 0, 0},
    {F_R_STYLE_DESCRIPTION, F_R_STYLE, F_S_NOTES, 0, 40, 3, 5},
    {F_R_STYLE_INGREDIENTS, F_R_STYLE, F_S_INGREDIENTS, 0, 40, 3, 5},
    {F_R_GRAIN_TEMP, F_R_MASH, F_MH_GRAIN_TEMP, 0x1, 0, 0, 0},
    {F_R_SPARGE_TEMP, F_R_MASH, F_MH_SPARGE_TEMP, 0x1, 0, 0, 0},
    {F_R_TUN_TEMP, F_R_MASH, F_MH_TUN_TEMP, 0x1, 0, 0, 0},
    {F_R_BOIL_TEMP, F_R_MASH, F_MH_BOIL_TEMP, 0x1, 0, 0, 0},
    {F_R_EQUIP_ADJUST, F_R_MASH, F_MH_ADJUST_TUN, 0, 0, 0, 0},
    {F_R_MASH_GRAIN_WEIGHT, F_R_MASH, F_MH_GRAIN_WEIGHT, 0, 0, 0, 0},
    {F_R_MASH_TOTAL_WATER, F_R_MASH, F_MH_TOTAL_WATER, 0, 0, 0, 0},
    {F_R_BIAB, F_R_MASH, F_MH_FULL_VOLUME, 0, 0, 0, 0},
    {F_R_CARB_MIN, F_R_STYLE, F_S_CARB_MIN, 0, 0, 0, 0},
    {F_R_CARB_MAX, F_R_STYLE, F_S_CARB_MAX, 0, 0, 0, 0},
    {F_R_OG_MIN, F_R_STYLE, F_S_OG_MIN, 0, 0, 0, 0},
    {F_R_OG_MAX, F_R_STYLE, F_S_OG_MAX, 0, 0, 0, 0},
    {F_R_IBU_MIN, F_R_STYLE, F_S_IBU_MIN, 0, 0, 0, 0},
    {F_R_IBU_MAX, F_R_STYLE, F_S_IBU_MAX, 0, 0, 0, 0},
    {F_R_COLOR_MIN, F_R_STYLE, F_S_COLOR_MIN, 0, 0, 0, 0},
    {F_R_COLOR_MAX, F_R_STYLE, F_S_COLOR_MAX, 0, 0, 0, 0},
    {F_R_ABV_MIN, F_R_STYLE, F_S_ABV_MIN, 0, 0, 0, 0},
    {F_R_ABV_MAX, F_R_STYLE, F_S_ABV_MAX, 0, 0, 0, 0},
    {F_R_PRIMARY_AGE, F_R_AGE_PROFILE, F_AG_PRIMARY_DAYS, 0, 0, 0, 0},
    {F_R_SECONDARY_AGE, F_R_AGE_PROFILE, F_AG_SECONDARY_DAYS, 0, 0, 0, 0},
    {F_R_TERTIARY_AGE, F_R_AGE_PROFILE, F_AG_TERTIARY_DAYS, 0, 0, 0, 0},
    {F_R_BULK_AGE, F_R_AGE_PROFILE, F_AG_FOURTH_DAYS, 0, 0, 0, 0},
    {F_R_PRIMARY_TEMP, F_R_AGE_PROFILE, F_AG_PRIMARY_TEMP, 0, 0, 0, 0},
    {F_R_PRIMARY_END_TEMP, F_R_AGE_PROFILE, F_AG_PRIMARY_END, 0, 0, 0, 0},
    {F_R_SECONDARY_TEMP, F_R_AGE_PROFILE, F_AG_SECONDARY_TEMP, 0, 0, 0, 0},
    {F_R_SECONDARY_END_TEMP, F_R_AGE_PROFILE, F_AG_SECONDARY_END, 0, 0, 0, 0},
    {F_R_TERTIARY_TEMP, F_R_AGE_PROFILE, F_AG_TERTIARY_TEMP, 0, 0, 0, 0},
    {F_R_TERTIARY_END_TEMP, F_R_AGE_PROFILE, F_AG_TERTIARY_END, 0, 0, 0, 0},
    {F_R_BULK_TEMP, F_R_AGE_PROFILE, F_AG_FOURTH_TEMP, 0, 0, 0, 0},
    {F_R_BULK_END_TEMP, F_R_AGE_PROFILE, F_AG_FOURTH_END, 0, 0, 0, 0},
    {F_R_AGE, F_R_AGE_PROFILE, F_AG_AGE_DAYS, 0, 0, 0, 0},
    {F_R_AGE_TEMP, F_R_AGE_PROFILE, F_AG_AGE_TEMP, 0, 0, 0, 0},
    {F_R_AGE_END_TEMP, F_R_AGE_PROFILE, F_AG_AGE_END, 0, 0, 0, 0},
    {F_R_FERMENTATION_TYPE, F_R_AGE_PROFILE, F_AG_TYPE, 0, 0, 0, 0},
    {F_R_AGE_NOTES, F_R_AGE_PROFILE, F_AG_NOTES, 0, 0, 0, 0},
    {F_R_CARB_TEMP, F_R_CARBONATION_PROFILE, F_CB_TEMP, 0, 0, 0, 0},
    {F_R_CARBONATION_TYPE, F_R_CARBONATION_PROFILE, F_CB_TYPE, 0, 0, 0, 0},
    {F_R_CARB_RATE, F_R_CARBONATION_PROFILE, F_CB_RATE, 0, 0, 0, 0},
    {F_R_CARB_NOTES, F_R_CARBONATION_PROFILE, F_CB_NOTES, 0, 0, 0, 0},
    {F_R_PRIMING_SUGAR_NAME, F_R_CARBONATION_PROFILE, F_CB_PRIMER, 0, 0, 0, 0},
};

// The six profiles a recipe holds a copy of, in declaration order.
const std::pair<int, int> ProfileObjects[] = {{F_R_EQUIPMENT, RT_EQUIPMENT},
                                              {F_R_STYLE, RT_STYLE},
                                              {F_R_MASH, RT_MASH},
                                              {F_R_BASE_GRAIN, RT_GRAIN},
                                              {F_R_CARBONATION_PROFILE, RT_CARBONATION},
                                              {F_R_AGE_PROFILE, RT_AGE}};

// The choice lists, filled once per run; the XML words of the recipe type are what native XML and
// BeerXML files write.
QVCodeList RecipeTypes({S_WN_EXTRACT, S_WN_PARTIAL, S_WN_ALL_GRAIN, S_RECIPE_TYPE_CIDER,
                        S_RECIPE_TYPE_MEAD, S_RECIPE_TYPE_WINE, S_RECIPE_TYPE_SELTZER},
                       {L"Extract", L"Partial Mash", L"All Grain", L"Cider", L"Mead", L"Wine",
                        L"Seltzer"});
// The same captions in the same order as RecipeTypes, so that a type's code means the same in both
// lists; a type added to one has to be added at the same place in the other. This list has no XML
// words of its own.
QVCodeList RecipeTypesShown({S_WN_EXTRACT, S_WN_PARTIAL, S_WN_ALL_GRAIN, S_RECIPE_TYPE_CIDER,
                             S_RECIPE_TYPE_MEAD, S_RECIPE_TYPE_WINE, S_RECIPE_TYPE_SELTZER},
                            {});
QVCodeList RAcidTypes({S_ACID_NONE, S_ACID_LACTIC, S_ACID_PHOSPHORIC, S_ACID_MALT}, {});
QVCodeList TiltColors({S_TILT_ANY, S_TILT_RED, S_TILT_GREEN, S_TILT_BLACK, S_TILT_PURPLE,
                       S_TILT_ORANGE, S_TILT_BLUE, S_TILT_YELLOW, S_TILT_PINK},
                      {});
QVCodeList MeadMethods({S_MT_FERMAID_O, S_MT_FERMAID_K}, {});
QVCodeList YeastMeadFactors({S_MT_NEED_LOW, S_MT_NEED_MEDIUM, S_MT_NEED_HIGH}, {});

// Only the first three recipe types (extract, partial mash, all grain) can be converted between.
const int CONVERTIBLE_TYPES = 3;

// A field whose value is a choice from one of the lists above. It is kept apart from StoredField
// because the list itself makes the declaration.
struct ListField
{
    int id;
    // Points to one of the lists above and does not own it; they live as long as the program. The
    // pointer is not const because declaring a field goes through the list object.
    QVCodeList* list;
    // The code a new recipe starts with, handed to the list's Declare as it stands.
    int def;
    int format;
    const wchar_t* name;  // a literal name, or null for the resource name of the id
};

// A literal name need not match the constant: F_R_YEAST_FACTOR is declared under
// "F_MT_YEAST_FACTOR". Names are looked up by nobody in this table, only passed on, so changing
// one changes the name the schema knows the field by.
const ListField ListFields[] = {{F_R_TYPE, &RecipeTypes, 2, 0, nullptr},
                                {F_R_TYPE_BEFORE, &RecipeTypesShown, 0, QFMT_READONLY, nullptr},
                                {F_R_ACID, &RAcidTypes, 1, 0, L"F_R_ACID"},
                                {F_R_TILT_COLOR, &TiltColors, 0, 0, L"F_R_TILT_COLOR"},
                                {F_R_MEAD_METHOD, &MeadMethods, 0, 0, L"F_R_MEAD_METHOD"},
                                {F_R_YEAST_FACTOR, &YeastMeadFactors, 0, 0, L"F_MT_YEAST_FACTOR"}};

// Gives a field its schema name from the first source that has one: the row's literal, the
// resource name of the id, then the id in decimal digits.
wxString FieldName(int id, const wchar_t* literal)
{
    // A literal wins without a look at the resources, so such a field keeps its name whatever the
    // resources say.
    if (literal)
        return literal;
    wxString name;
    // An id with no resource name, or an empty one, still gets a usable and distinct name: an id
    // of 1234 becomes "1234".
    if (!QGetResName(id, name) || name.empty())
        name = wxString::Format(wxT("%d"), id);
    return name;
}

// Gives an added field its unit type, stored unit and display option. DeclareStored calls it after
// the Add call, since the units are set by field id.
void SetMeasure(QSchema& s, const StoredField& f)
{
    // Built at the first call and shared by the later ones. The second number of each pair is the
    // unit the defaults in StoredFields are written in: volumes in fluid ounces, so 640.0 is 5 US
    // gallons, and temperatures in Fahrenheit, so the steep default of 155.0 is about 68 °C.
    // Changing a stored unit here would give those numbers another meaning.
    static const std::map<Measure, std::pair<int, int>> units = {
        {Measure::VOLUME, {QUT_VOLUME, QU_FL_OZ}},
        {Measure::GRAVITY, {QUT_GRAVITY, QU_SG}},
        {Measure::TEMPERATURE, {QUT_TEMPERATURE, QU_F}},
        {Measure::COLOR, {QUT_COLOR, QU_SRM}},
        {Measure::CARBONATION, {QUT_CARBONATION, QU_VOLS}}};
    // A percentage has a label but no unit to convert, so it takes the SetUnits form with a text
    // and its decimals, 2 for F_R_NEW_EFFICIENCY.
    if (f.measure == Measure::PERCENT)
        s.SetUnits(f.id, wxT("%"), f.decimals);
    else if (f.measure != Measure::NONE)
    {
        // `at` throws std::out_of_range for a measure without a row, so a new Measure value needs
        // an entry in the map as well.
        const std::pair<int, int>& unit = units.at(f.measure);
        s.SetUnits(f.id, unit.first, unit.second, f.displayOption, 0);
    }
}

// Sets a control size given in characters and lines, turned into pixels by CharCells. It is shared
// by stored fields, profile fields and tables, and does nothing when the width is 0 or less.
void SetCtrlSize(QSchema& s, int id, int width, int lines, int extraPixels)
{
    if (width <= 0)
        return;
    wxSize size = QVTableFrame::CharCells(width, lines);
    // Only controls with a line count get the extra height. F_R_STYLE_DESCRIPTION, with 40
    // characters, 3 lines and 5 pixels, becomes the height of a 40 by 3 cell block plus 5.
    if (lines > 0)
        size.y += extraPixels;
    s.SetFieldCtrlSize(id, size);
}

// The day that marks a recipe whose ingredients were never taken from the inventory.
wxDateTime FieldNeverTakenDate()
{
    // Midnight local time, the same moment NeverTakenDate gives in QVRecipeExchange.cpp. The two
    // have to stay equal: this one is the default of a new recipe and the other is what
    // ResetInvDate writes, and both must read as "never taken".
    return wxDateTime(1, wxDateTime::Feb, 1992, 0, 0, 0, 0);
}

// Declares one row of StoredFields in two stages: the Add call for its kind, then the settings
// that refer to the field by id. The field has to exist before units, format, size, mark and
// button can be attached to it.
void DeclareStored(QSchema& s, const StoredField& f)
{
    const wxString name = FieldName(f.id, f.name);
    // Points into the buffer of `name`, so `name` has to stay alive and unchanged until the Add
    // call is done.
    const wchar_t* n = name.wc_str();
    // Worked out before the switch for every kind, though only the two text kinds use it. The
    // resources therefore have to be available when any row with a null `text` is declared,
    // numbers and dates included.
    const wxString text = f.text ? wxString(f.text) : QGetRes()->GetString(int(f.def));
    switch (f.kind)
    {
    case Kind::TEXT:
        s.AddVText(f.id, n, text.wc_str());
        break;
    case Kind::FIXED_TEXT:
        // The length counts the terminator: F_R_FERMENTER's 6 leaves room for 5 characters, which
        // is also the width of its control.
        s.AddFixedText(f.id, n, f.length, text.wc_str());
        break;
    case Kind::INT:
        // The cast drops any fraction, so integer defaults are written as whole numbers, such as
        // 120 for F_R_TILT_INTERVAL or -1 for F_R_GLASS_SWATCH.
        s.AddInt(f.id, n, int(f.def), 0);
        break;
    case Kind::BOOL:
        s.AddInt(f.id, n, int(f.def), QFMT_BOOL);
        break;
    case Kind::DOUBLE:
        s.AddDouble(f.id, n, f.def, 0);
        break;
    case Kind::DATE:
    {
        // The braces around this case are needed because `never` is initialised in it, and C++
        // does not allow the jump to a later case to pass over that initialisation in the same
        // scope.
        s.AddDate(f.id, n, 0, 0);
        wxDateTime never = FieldNeverTakenDate();
        // Replaces the default that AddDate gives, which is the current moment, so that a new
        // recipe does not look as if its ingredients had been taken today.
        s.SetDefaultDate(f.id, never);
        break;
    }
    case Kind::DATE_TIME:
        s.AddDate(f.id, n, 0, 0);  // the moment the record is made
        break;
    }
    SetMeasure(s, f);
    // Percentages are left out because SetMeasure has already passed their decimals on.
    // F_R_TASTE_RATING, with no measure and 1 decimal, gets its precision here, while a gravity
    // with -1 keeps the decimals of its unit.
    if (f.decimals >= 0 && f.measure != Measure::PERCENT)
        s.SetPrecision(f.id, f.decimals);
    // Skipped for 0, so that a field without bits of its own is left as the Add call made it, a
    // bool with QFMT_BOOL for instance.
    if (f.format)
        s.SetFieldFmt(f.id, f.format);
    SetCtrlSize(s, f.id, f.width, f.lines, 0);
    // Ties the value to the bool that says it was measured. The row holds only the bool's id; the
    // bool is a field of its own and is not declared here.
    if (f.mark)
        s.AddSetFlag(f.id, f.mark);
    if (f.button)
        s.SetIconButton(f.id, f.button);
}

// The list makes the field itself and gets the default code; format bits are added afterwards,
// such as QFMT_READONLY for F_R_TYPE_BEFORE.
void DeclareList(QSchema& s, const ListField& f)
{
    const wxString name = FieldName(f.id, f.name);
    f.list->Declare(s, f.id, name.wc_str(), f.def);
    if (f.format)
        s.SetFieldFmt(f.id, f.format);
    // Only the recipe's own type is held to the first three choices. This relies on extract,
    // partial mash and all grain standing first in RecipeTypes, so a new type belongs after them.
    // F_R_TYPE_BEFORE has the same captions but no such limit.
    if (f.id == F_R_TYPE)
        s.SetLimitedListChoices(f.id, CONVERTIBLE_TYPES);
}

// A profile missing from the database leaves its field out; every field reaching into it is then
// refused with its own assertion line.
void DeclareObject(QSchema& s, int id, int typeId)
{
    // The profile's type is taken from the same database as the recipe's, so it has to be
    // registered there before the recipe's fields are declared.
    QSchema* type = s.GetDb()->GetSchema(typeId);
    QV_ASSERT(type != nullptr, wxT("QVRecipe"));
    // Tested again after the assertion because AddObject takes a reference and a null type must
    // not be dereferenced.
    if (type)
        s.AddObject(id, *type, 0);
}

// Declares one of the recipe's two tables. The caller passes only F_R_INGREDIENTS or F_R_AGE_DATA,
// so the else branch stands for the fermentation log; a third table would need a branch of its
// own.
void DeclareTable(QSchema& s, int id)
{
    if (id == F_R_INGREDIENTS)
    {
        // The mixed list of every ingredient kind; no record type has its id.
        s.AddTable(id, L"Ingredients", M_GROUP_INGREDIENTS);
        SetCtrlSize(s, id, 70, 15, 0);
    }
    else
    {
        // Every row of the log has the one record type RT_AGE_DATA, unlike the ingredient list
        // with its mixed kinds.
        s.AddTable(id, L"AgeData", RT_AGE_DATA);
        SetCtrlSize(s, id, 40, 6, 0);
    }
}

// Declares a recipe field that stands for a field inside a profile. The inner field supplies the
// type, units and default, so the row carries only what the recipe changes.
void DeclareProfileField(QSchema& s, const ProfileField& f)
{
    // The profile's field may be absent because its type was not in the database or because the
    // field order reaches this id before the profile. In both cases there is nothing to copy from
    // and the field is left out.
    if (!s.HasField(f.objectField))
    {
        QV_ASSERT(false, wxT("QVRecipe"));
        return;
    }
    s.AddSubField(f.id, f.objectField, f.innerField);
    // AddSubField reports nothing here, so the schema is asked whether the field was made. Without
    // it there is nothing for the format and size to apply to.
    if (!s.HasField(f.id))
        return;
    if (f.format)
        s.SetFieldFmt(f.id, f.format);
    SetCtrlSize(s, f.id, f.width, f.lines, f.extraPixels);
}

// Read once as the version field is reached: a change of the setting counts from the next start.
bool KeepsVersions()
{
    // Without an options object the answer is no, so the version field is then declared as an
    // ordinary number.
    return QGetOpt() && QGetOpt()->GetInt(O_RECIPE_VERSIONS) != 0;
}

// Walks a table from the start and returns the first row with the id, or null. It works for the
// three row types because each has an `id` member. The result points into the constant table, so
// it stays valid and must not be freed.
template <typename Row> const Row* FindRow(const Row* rows, size_t count, int id)
{
    for (size_t i = 0; i < count; ++i)
        if (rows[i].id == id)
            return &rows[i];
    return nullptr;
}
}  // namespace

// Declares the field with this id if one of the tables here knows it, and returns whether it did.
// True means the id was recognised, not that the field exists: a profile whose type is missing, or
// a field reaching into it, is left out and still gives true. The caller goes through the ids in
// field order, and each profile has to come before the fields that reach into it.
bool QVRecipe::DeclareStoredField(QSchema& recipe, int id)
{
    // The tables are tried in turn and the first match ends the search, so an id should stand in
    // one table only; a row in ListFields with an id also found in StoredFields would be ignored.
    if (const StoredField* f = FindRow(StoredFields, std::size(StoredFields), id))
    {
        DeclareStored(recipe, *f);
        // Done after DeclareStored because it names an existing field. The field is declared
        // either way, so the setting changes how it is used but not the layout of the record.
        if (id == F_R_VERSION && KeepsVersions())
            recipe.SetVersionField(id);
        if (id == F_R_GLASS_SWATCH)
        {
            // The icon function belongs to the whole record type but is set when the swatch field
            // is reached. Dropping that field from the field order would therefore also take away
            // the recipe's icon.
            recipe.SetIconFunc(&QVRecipe::RecipeIconFunc);
            // Limits the swatch to the codes QVStyle defines, from the beer glass to the last one,
            // so a swatch code added there has to keep LAST_SWATCH_CODE up to date.
            recipe.SetIntRange(id, QVStyle::BEER_GLASS, QVStyle::LAST_SWATCH_CODE);
        }
    }
    else if (const ListField* l = FindRow(ListFields, std::size(ListFields), id))
        DeclareList(recipe, *l);
    else if (const ProfileField* p = FindRow(ProfileFields, std::size(ProfileFields), id))
        DeclareProfileField(recipe, *p);
    else if (id == F_R_INGREDIENTS || id == F_R_AGE_DATA)
        DeclareTable(recipe, id);
    else
    {
        // The profiles are looked up last, as pairs of the recipe's field and the record type it
        // holds. Pairs have no `id` member, so FindRow cannot search them.
        for (const auto& object : ProfileObjects)
            if (object.first == id)
            {
                DeclareObject(recipe, id, object.second);
                return true;
            }
        // The id is in none of the tables and the schema was not touched, so the caller can still
        // declare the field in another way.
        return false;
    }
    return true;
}
