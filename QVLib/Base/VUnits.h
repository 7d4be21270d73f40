// The unit table (label, display decimals and kind of every unit id) and the converters between
// units of one kind. Stored values are in each field's native unit; these functions carry them to
// the user's display unit and back. All are pure arithmetic on doubles and keep no state.
#pragma once

class wxString;

// Unit ids: 0 is no unit. The numbers are stored in records and options, so they never change.
enum QUnitId
{
    QU_NONE = 0,
    QU_C = 1,
    QU_F = 2,
    QU_SG = 3,
    QU_PLATO = 4,
    QU_PSI = 5,
    QU_KPA = 6,
    QU_KG = 7,
    QU_LB = 8,
    QU_OZ = 9,  // weight; converts like QU_FL_OZ
    QU_G = 10,
    QU_CUP = 11,
    QU_PT = 12,
    QU_QT = 13,
    QU_GAL = 14,
    QU_ML = 15,
    QU_L = 16,  // also degrees Lovibond when met by a colour
    QU_12OZ = 17,
    QU_MINS = 18,
    QU_HOURS = 19,
    QU_DAYS = 20,
    QU_WEEKS = 21,
    QU_MONTHS = 22,  // of 30 days
    QU_IMP_OZ = 23,
    QU_IMP_PT = 24,
    QU_IMP_QT = 25,
    QU_IMP_GAL = 26,
    QU_IMP_BARREL = 27,  // 36 imperial gallons
    QU_BARREL = 28,      // 31 US gallons
    QU_SRM = 29,
    QU_EBC = 30,
    QU_BRIX = 31,
    QU_RI = 32,
    QU_MG = 33,
    QU_TSP = 34,
    QU_TBSP = 35,
    QU_22OZ = 36,
    QU_BAR = 37,
    QU_ATM = 38,
    QU_FL_OZ = 39,
    QU_K = 40,
    QU_PKG = 41,
    QU_100G = 42,
    QU_375ML = 43,
    QU_750ML = 44,
    QU_FT = 45,
    QU_M = 46,
    QU_LOV = 47,
    QU_VOLS = 48,    // volumes of carbon dioxide
    QU_CO2_GL = 49,  // grams of carbon dioxide per litre
    QU_QT_LB = 50,   // water to grain
    QU_L_KG = 51,    // water to grain
    QU_KCAL_12OZ = 52,
    QU_KCAL_500ML = 53,
    QU_KCAL_16OZ = 54,
    QU_KEG_5GAL = 55,
    QU_KEG_SIXTH = 56,
    QU_KEG_QTR = 57,
    QU_KEG_HALF = 58,
    QU_HOP_GL = 59,  // grams of hops per litre
    QU_LB_BBL = 60,
    QU_OZ_GAL = 61
};

// The kind of a unit: one bit per unit. 256 and 512 belong to no unit of the table; fields use
// them for prices per unit and money amounts.
enum QUnitType
{
    QUT_NONE = 0,
    QUT_TEMPERATURE = 1,
    QUT_PRESSURE = 2,
    QUT_GRAVITY = 4,  // specific gravity, Plato, Brix
    QUT_COLOR = 8,
    QUT_WEIGHT = 16,
    QUT_VOLUME = 32,
    QUT_TIME = 64,
    QUT_REFRACTIVE = 128,
    QUT_PRICE = 256,
    QUT_CURRENCY = 512,
    QUT_LENGTH = 1024,
    QUT_CARBONATION = 2048,
    QUT_CALORIES = 4096,
    QUT_WATER_GRAIN = 8192,
    QUT_HOP_RATE = 16384
};

// The highest valid unit id.
constexpr int N_UNIT_STRINGS = QU_OZ_GAL;
// A display-unit setting up to this is a unit id; above it, the id of the option holding the unit.
constexpr int QV_MAX_UNIT_SETTING = 60;

// The table itself, indexed by unit id; entry N_UNIT_STRINGS + 1 is a terminator (null label,
// 0 decimals, kind 0). Prefer the QGetUnit... functions, which check the range.
extern const wchar_t* const unit_strings[N_UNIT_STRINGS + 2];
extern const int unit_precision[N_UNIT_STRINGS + 2];
extern const int unit_type[N_UNIT_STRINGS + 2];

wxString QGetUnitLabel(int id);  // empty for an id outside 0..61
int QGetUnitPrecision(int id);   // decimals shown; 0 out of range
int QGetUnitType(int id);        // one QUnitType bit; 0 out of range

// The unit id of a typed unit word, ignoring case: first the labels in id order ("g/l" is 49,
// "l" is 16), then a few other spellings ("lbs", "gals", "ibbl", "b" ...). 0 for an empty or
// unknown word.
int QGetUnitIndex(const wxString& word);

// Whether `value`, a quantity in `unit`, is one a brew can hold: a finite number within the bounds
// of the unit's kind (temperatures from absolute zero to 1000 C; weights and volumes up to a
// million kilograms or litres, times up to ten years and colours up to 10000 SRM, either way). A
// number of another kind or of no unit must be finite and at most QV_LARGEST_PLAIN_NUMBER either
// way. Readers of files and replies refuse numbers that fail this.
bool QIsPhysicalValue(double value, int unit);
constexpr double QV_LARGEST_PLAIN_NUMBER = 1e7;
constexpr double QV_LONGEST_MINUTES = 10 * 365.25 * 24 * 60;  // ten years

// Converts between any two unit ids. A value of an unknown or unrelated pair comes back as it is.
// Quirks callers rely on: into SG, a value strictly between 990 and 1300 is read as thousandths
// first (1050 is 1.050), even from SG itself; "L" against a colour means degrees Lovibond; no
// unit against a gravity unit converts a grain yield in percent to a potential or back; weight and
// volume convert through water (one kilogram is one litre).
double QConvertUnits(double value, int from, int to);

// The converters of one kind each. Every one returns the value unchanged when from == to and for
// pairs it does not know. Ounces of weight (9) and fluid ounces (39) count as the same unit in
// QConvertWeight and QConvertVolume.
double QConvertTemperature(double value, int from, int to);
double QConvertPressure(double value, int from, int to);
// From SG, a reading above 880, 88 or 8.8 is first divided by 1000, 100 or 10 (1050, 105.0 and
// 10.50 all read 1.050).
double QConvertHydrometer(double value, int from, int to);
double QConvertRefractometer(double value, int from, int to);
double QConvertColor(double value, int from, int to);
double QConvertWeight(double value, int from, int to);
double QConvertVolume(double value, int from, int to);
double QConvertTime(double value, int from, int to);
double QConvertLength(double value, int from, int to);
double QConvertCarbonation(double value, int from, int to);
double QConvertCalories(double value, int from, int to);
double QConvertWaterGrain(double value, int from, int to);
double QConvertHopRate(double value, int from, int to);
// From SG (3): the yield in percent of a potential gravity; from anything else: the potential of a
// yield in percent.
double QConvertGrainYield(double value, int from, int to);

// Single values. The two weight factors are not exact inverses of each other; stored values were
// computed with them, so they stay.
double lbs_to_kgs(double pounds);
double kgs_to_lbs(double kilograms);
double ToPlato(double sg);
double ToSG(double plato);
double PotentialFromYield(double yieldPercent);  // 100 percent is 1.046
double YieldFromPotential(double potential);     // percent, held within 0 to 100
