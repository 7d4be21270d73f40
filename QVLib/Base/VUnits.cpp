// The unit table, the lookup of typed unit words and the converters between units of one kind.
// The constants are the program's own: stored values and published recipes were computed with
// them, so pairs that look like inverses but differ in the last digit stay as they are.
#include "VUnits.h"

#include <wx/string.h>

#include <algorithm>
#include <cmath>

// One row per unit id, in id order: label, decimals shown, kind. The labels are the symbols of SI
// and US use ("\u00B0F", "kPa", "psi"); older spellings people type are aliases below.
#define QV_UNIT_TABLE(ROW)                                                                         \
    ROW(QU_NONE, "", 0, QUT_NONE)                                                                  \
    ROW(QU_C, "\u00B0C", 1, QUT_TEMPERATURE)                                                       \
    ROW(QU_F, "\u00B0F", 1, QUT_TEMPERATURE)                                                       \
    ROW(QU_SG, "SG", 3, QUT_GRAVITY)                                                               \
    ROW(QU_PLATO, "Plato", 2, QUT_GRAVITY)                                                         \
    ROW(QU_PSI, "psi", 2, QUT_PRESSURE)                                                            \
    ROW(QU_KPA, "kPa", 1, QUT_PRESSURE)                                                            \
    ROW(QU_KG, "kg", 2, QUT_WEIGHT)                                                                \
    ROW(QU_LB, "lb", 2, QUT_WEIGHT)                                                                \
    ROW(QU_OZ, "oz", 2, QUT_WEIGHT)                                                                \
    ROW(QU_G, "g", 1, QUT_WEIGHT)                                                                  \
    ROW(QU_CUP, "Cup", 2, QUT_VOLUME)                                                              \
    ROW(QU_PT, "pt", 2, QUT_VOLUME)                                                                \
    ROW(QU_QT, "qt", 2, QUT_VOLUME)                                                                \
    ROW(QU_GAL, "gal", 2, QUT_VOLUME)                                                              \
    ROW(QU_ML, "ml", 1, QUT_VOLUME)                                                                \
    ROW(QU_L, "L", 2, QUT_VOLUME)                                                                  \
    ROW(QU_12OZ, "12 oz", 2, QUT_VOLUME)                                                           \
    ROW(QU_MINS, "mins", 0, QUT_TIME)                                                              \
    ROW(QU_HOURS, "hours", 0, QUT_TIME)                                                            \
    ROW(QU_DAYS, "days", 0, QUT_TIME)                                                              \
    ROW(QU_WEEKS, "weeks", 0, QUT_TIME)                                                            \
    ROW(QU_MONTHS, "months", 0, QUT_TIME)                                                          \
    ROW(QU_IMP_OZ, "Imp oz", 2, QUT_VOLUME)                                                        \
    ROW(QU_IMP_PT, "Imp pt", 2, QUT_VOLUME)                                                        \
    ROW(QU_IMP_QT, "Imp qt", 2, QUT_VOLUME)                                                        \
    ROW(QU_IMP_GAL, "Imp gal", 2, QUT_VOLUME)                                                      \
    ROW(QU_IMP_BARREL, "Imp Barrel", 2, QUT_VOLUME)                                                \
    ROW(QU_BARREL, "Barrel", 2, QUT_VOLUME)                                                        \
    ROW(QU_SRM, "SRM", 1, QUT_COLOR)                                                               \
    ROW(QU_EBC, "EBC", 1, QUT_COLOR)                                                               \
    ROW(QU_BRIX, "Brix", 2, QUT_GRAVITY)                                                           \
    ROW(QU_RI, "RI", 4, QUT_REFRACTIVE)                                                            \
    ROW(QU_MG, "mg", 0, QUT_WEIGHT)                                                                \
    ROW(QU_TSP, "tsp", 2, QUT_VOLUME)                                                              \
    ROW(QU_TBSP, "tbsp", 2, QUT_VOLUME)                                                            \
    ROW(QU_22OZ, "22 oz", 2, QUT_VOLUME)                                                           \
    ROW(QU_BAR, "bar", 2, QUT_PRESSURE)                                                            \
    ROW(QU_ATM, "atm", 2, QUT_PRESSURE)                                                            \
    ROW(QU_FL_OZ, "fl oz", 2, QUT_VOLUME)                                                          \
    ROW(QU_K, "K", 2, QUT_TEMPERATURE)                                                             \
    ROW(QU_PKG, "pkg", 0, QUT_WEIGHT)                                                              \
    ROW(QU_100G, "100g", 2, QUT_WEIGHT)                                                            \
    ROW(QU_375ML, "375 ml", 2, QUT_VOLUME)                                                         \
    ROW(QU_750ML, "750 ml", 2, QUT_VOLUME)                                                         \
    ROW(QU_FT, "ft", 1, QUT_LENGTH)                                                                \
    ROW(QU_M, "m", 1, QUT_LENGTH)                                                                  \
    ROW(QU_LOV, "Lov", 1, QUT_COLOR)                                                               \
    ROW(QU_VOLS, "Vols", 1, QUT_CARBONATION)                                                       \
    ROW(QU_CO2_GL, "g/l", 2, QUT_CARBONATION)                                                      \
    ROW(QU_QT_LB, "qt/lb", 3, QUT_WATER_GRAIN)                                                     \
    ROW(QU_L_KG, "l/kg", 1, QUT_WATER_GRAIN)                                                       \
    ROW(QU_KCAL_12OZ, "kcal/12oz", 1, QUT_CALORIES)                                                \
    ROW(QU_KCAL_500ML, "kcal/500ml", 1, QUT_CALORIES)                                              \
    ROW(QU_KCAL_16OZ, "kcal/16oz", 1, QUT_CALORIES)                                                \
    ROW(QU_KEG_5GAL, "Kegs 5gal", 2, QUT_VOLUME)                                                   \
    ROW(QU_KEG_SIXTH, "Sixth Kegs", 2, QUT_VOLUME)                                                 \
    ROW(QU_KEG_QTR, "Qtr Kegs", 2, QUT_VOLUME)                                                     \
    ROW(QU_KEG_HALF, "Half Kegs", 2, QUT_VOLUME)                                                   \
    ROW(QU_HOP_GL, "g/l", 2, QUT_HOP_RATE)                                                         \
    ROW(QU_LB_BBL, "lb/bbl", 2, QUT_HOP_RATE)                                                      \
    ROW(QU_OZ_GAL, "oz/gal", 2, QUT_HOP_RATE)

// Each of these picks one column out of a row, and the trailing comma makes the expanded rows a
// ready initialiser list. Expanding the same rows once per column keeps ids, labels, decimals and
// kinds aligned, so a new unit needs a single new row.
#define QV_UNIT_ID(id, label, decimals, type) id,
#define QV_UNIT_LABEL(id, label, decimals, type) wxT(label),
#define QV_UNIT_DECIMALS(id, label, decimals, type) decimals,
#define QV_UNIT_KIND(id, label, decimals, type) type,

// Rows 0 to 61 fill the first 62 entries and the extra value fills entry 62. A const array at
// namespace scope would be private to its source file; the extern declarations in VUnits.h, seen
// first, give these arrays external linkage.
const wchar_t* const unit_strings[N_UNIT_STRINGS + 2] = {QV_UNIT_TABLE(QV_UNIT_LABEL) nullptr};
const int unit_precision[N_UNIT_STRINGS + 2] = {QV_UNIT_TABLE(QV_UNIT_DECIMALS) 0};
const int unit_type[N_UNIT_STRINGS + 2] = {QV_UNIT_TABLE(QV_UNIT_KIND) 0};

// Helpers of the converters: the rule tables by unit and the steps shared by several kinds.
class VUnitRules
{
public:
    // One arithmetic step on a value. Lambdas without captures convert to this plain pointer, so
    // the rule tables below can hold them directly; a rule that captured something would not
    // compile.
    typedef double (*Step)(double);
    // The common shape of the QConvert functions (value, from, to), which lets QConvertUnits pick
    // one through a table.
    typedef double (*Converter)(double, int, int);

    // Every row of the table stands at the index of its own id.
    static constexpr bool RowsInIdOrder()
    {
        // Evaluated during compilation. The loop finds a swapped row, or a row missing in the
        // middle, because the later ids then shift; a missing last row leaves the loop satisfied
        // and shows up in the count, which must be 62.
        constexpr int ids[] = {QV_UNIT_TABLE(QV_UNIT_ID)};
        for (int i = 0; i < int(sizeof(ids) / sizeof(ids[0])); ++i)
        {
            if (ids[i] != i)
                return false;
        }
        return sizeof(ids) / sizeof(ids[0]) == N_UNIT_STRINGS + 1;
    }

    // The terminator at index 62 counts as outside, so its null label is not handed out by the
    // checked getters.
    static bool InTable(int id) { return id >= 0 && id <= N_UNIT_STRINGS; }
    // Folds 39 into 9, so the weight and volume tables need rows for QU_OZ alone. Both ids of a
    // conversion must pass through here before they are compared or looked up.
    static int SameOunce(int id) { return id == QU_FL_OZ ? QU_OZ : id; }
    static int LitresAsLovibond(int id) { return id == QU_L ? QU_LOV : id; }

    // QConvertUnits relabels the kind of a litre value as colour but leaves its id at 16, which
    // QConvertColor does not know. Mapping 16 to 47 here closes that gap: 10 "L" to SRM gives
    // 1.3564 * 10 - 0.76 = 12.804.
    static double ConvertColorOrLovibondLitres(double value, int from, int to)
    {
        return QConvertColor(value, LitresAsLovibond(from), LitresAsLovibond(to));
    }

    // The converter of one kind; null for a kind without one.
    static Converter ConverterOfKind(int kind)
    {
        // Kinds are matched by equality, not as bit masks. QUT_NONE, QUT_PRICE and QUT_CURRENCY
        // have no row and yield null, which QConvertUnits answers by returning the value as it
        // came.
        static const struct
        {
            int kind;
            Converter convert;
        } converters[] = {
            {QUT_TEMPERATURE, QConvertTemperature},
            {QUT_PRESSURE, QConvertPressure},
            {QUT_GRAVITY, QConvertHydrometer},
            {QUT_COLOR, ConvertColorOrLovibondLitres},
            {QUT_WEIGHT, QConvertWeight},
            {QUT_VOLUME, QConvertVolume},
            {QUT_TIME, QConvertTime},
            {QUT_REFRACTIVE, QConvertRefractometer},
            {QUT_LENGTH, QConvertLength},
            {QUT_CARBONATION, QConvertCarbonation},
            {QUT_CALORIES, QConvertCalories},
            {QUT_WATER_GRAIN, QConvertWaterGrain},
            {QUT_HOP_RATE, QConvertHopRate},
        };
        for (const auto& row : converters)
        {
            if (row.kind == kind)
                return row.convert;
        }
        return nullptr;
    }

    // Weight: one rule per ordered pair; 100 g is handled as grams before the lookup.
    static Step WeightRule(int from, int to)
    {
        // The pairs are spelled out instead of going through one pivot, because the route decides
        // the last digits: an ounce is 28.349523125 g by the direct factor but 0.4535924 / 16 =
        // 0.028349525 kg by way of pounds. Sending everything through kilograms would shift
        // results. QU_PKG has no rows, as a package has no fixed weight here.
        static const struct
        {
            int from, to;
            Step convert;
        } rules[] = {
            {QU_KG, QU_LB, [](double x) { return kgs_to_lbs(x); }},
            {QU_KG, QU_OZ, [](double x) { return kgs_to_lbs(x) * 16; }},
            {QU_KG, QU_G, [](double x) { return x * 1000; }},
            {QU_KG, QU_MG, [](double x) { return x * 1000000; }},
            {QU_KG, QU_100G, [](double x) { return x * 10; }},
            {QU_LB, QU_KG, [](double x) { return lbs_to_kgs(x); }},
            {QU_LB, QU_OZ, [](double x) { return x * 16; }},
            {QU_LB, QU_G, [](double x) { return lbs_to_kgs(x) * 1000; }},
            {QU_LB, QU_MG, [](double x) { return lbs_to_kgs(x) * 1000000; }},
            {QU_LB, QU_100G, [](double x) { return lbs_to_kgs(x) * 10; }},
            {QU_OZ, QU_KG, [](double x) { return lbs_to_kgs(x / 16); }},
            {QU_OZ, QU_LB, [](double x) { return x / 16; }},
            {QU_OZ, QU_G, [](double x) { return x * 28.349523125; }},
            {QU_OZ, QU_MG, [](double x) { return lbs_to_kgs(x / 16) * 1000000; }},
            {QU_OZ, QU_100G, [](double x) { return x * 28.349523125 / 100; }},
            {QU_G, QU_KG, [](double x) { return x / 1000; }},
            {QU_G, QU_LB, [](double x) { return kgs_to_lbs(x / 1000); }},
            {QU_G, QU_OZ, [](double x) { return x / 28.349523125; }},
            {QU_G, QU_MG, [](double x) { return x * 1000; }},
            {QU_G, QU_100G, [](double x) { return x / 100; }},
            {QU_MG, QU_KG, [](double x) { return x / 1000000; }},
            {QU_MG, QU_LB, [](double x) { return kgs_to_lbs(x / 1000000); }},
            {QU_MG, QU_OZ, [](double x) { return (x / 1000) / 28.349523125; }},
            {QU_MG, QU_G, [](double x) { return x / 1000; }},
            {QU_MG, QU_100G, [](double x) { return x / 100000; }},
        };
        for (const auto& rule : rules)
        {
            if (rule.from == from && rule.to == to)
                return rule.convert;
        }
        return nullptr;
    }

    // Volume: every unit goes to US gallons and comes back from them.
    struct VolumeRule
    {
        int id;
        // Two steps per unit stand in for a rule per pair. A conversion runs the source's
        // toGallons and then the target's fromGallons: 2 qt is 2 / 4 = 0.5 gal, and 0.5 * 8 = 4
        // pt.
        Step toGallons;
        Step fromGallons;
    };

    // There are 128 US fluid ounces in a US gallon. The metric helpers below build on this one, so
    // one litre becomes 1000 / 29.57352956 = 33.814 fl oz and then 0.26417 gal.
    static double FluidOuncesToGallons(double x) { return x / 128; }
    static double MillilitresToGallons(double x) { return FluidOuncesToGallons(x / 29.57352956); }
    static double LitresToGallons(double x) { return FluidOuncesToGallons(x * 1000 / 29.57352956); }

    // The returned pointer refers to a static table, so it stays valid and the caller must not
    // free it. It is null for an id without a row, and QU_FL_OZ is such an id: callers apply
    // SameOunce first.
    static const VolumeRule* FindVolumeRule(int id)
    {
        // Both steps of a row must describe the same size. 10.666666666666666 is 128 / 12, the 12
        // oz servings in a gallon; 1.20095 is the US gallons in an imperial gallon, which holds
        // 160 imperial ounces; 43.2342 is 36 * 1.20095. The 375 ml and 750 ml rows count bottles,
        // so 2 of QU_750ML are 1.5 litres.
        static const VolumeRule rules[] = {
            {QU_GAL, [](double x) { return x; }, [](double x) { return x; }},
            {QU_OZ, FluidOuncesToGallons, [](double x) { return x * 128; }},
            {QU_CUP, [](double x) { return x / 16; }, [](double x) { return x * 16; }},
            {QU_PT, [](double x) { return x / 8; }, [](double x) { return x * 8; }},
            {QU_QT, [](double x) { return x / 4; }, [](double x) { return x * 4; }},
            {QU_ML, MillilitresToGallons, [](double x) { return x * 128 * 29.57352956; }},
            {QU_L, LitresToGallons, [](double x) { return x * 128 * 29.57352956 / 1000; }},
            {QU_12OZ, [](double x) { return x / 10.666666666666666; },
             [](double x) { return x * 10.666666666666666; }},
            {QU_IMP_OZ, [](double x) { return x * 1.20095 / 160; },
             [](double x) { return x * 160 / 1.20095; }},
            {QU_IMP_PT, [](double x) { return x * 1.20095 / 8; },
             [](double x) { return x * 8 / 1.20095; }},
            {QU_IMP_QT, [](double x) { return x * 1.20095 / 4; },
             [](double x) { return x * 4 / 1.20095; }},
            {QU_IMP_GAL, [](double x) { return x * 1.20095; },
             [](double x) { return x / 1.20095; }},
            {QU_IMP_BARREL, [](double x) { return x * 36 * 1.20095; },
             [](double x) { return x / 43.2342; }},
            {QU_BARREL, [](double x) { return x * 31; }, [](double x) { return x / 31; }},
            {QU_TSP, [](double x) { return x / 768; }, [](double x) { return x * 6 * 128; }},
            {QU_TBSP, [](double x) { return x / 256; }, [](double x) { return x * 2 * 128; }},
            {QU_22OZ, [](double x) { return 22 * x / 128; }, [](double x) { return x * 128 / 22; }},
            {QU_375ML, [](double x) { return LitresToGallons(x * 0.375); },
             [](double x) { return x * 128 * 29.57352956 / 375; }},
            {QU_750ML, [](double x) { return LitresToGallons(x * 0.75); },
             [](double x) { return x * 128 * 29.57352956 / 750; }},
            {QU_KEG_5GAL, [](double x) { return x * 5; }, [](double x) { return x / 5; }},
            {QU_KEG_SIXTH, [](double x) { return x * 5.16666667; },
             [](double x) { return x / 5.1666667; }},
            {QU_KEG_QTR, [](double x) { return x * 7.75; }, [](double x) { return x / 7.75; }},
            {QU_KEG_HALF, [](double x) { return x * 15.5; }, [](double x) { return x / 15.5; }},
        };
        for (const VolumeRule& rule : rules)
        {
            if (rule.id == id)
                return &rule;
        }
        return nullptr;
    }

    // Gravity.
    static double BrixFromSG(double sg)
    {
        // A cubic fit evaluated in nested form; it expects a gravity near 1, not thousandths.
        // 1.050 gives about 12.39. At exactly 1 it gives about -0.005 rather than 0, so a result
        // for plain water should not be compared with zero.
        return ((182.4601 * sg - 775.6821) * sg + 1262.7794) * sg - 669.5622;
    }
    // A separate fit, not the algebraic inverse of BrixFromSG, so a round trip returns a close
    // value and not the same one. 0 Brix gives exactly 1, and 12 Brix gives about 1.0484.
    static double SGFromBrix(double brix) { return 1 + brix / (258.6 - (brix / 258.2) * 227.1); }
    static double ReadingAsSG(double x)
    {
        // The largest limit must be tested first, since 1050 also exceeds 88 and 8.8 and would be
        // divided by too little. The limits are strict, so 8.8 itself comes back unchanged, and a
        // gravity already near 1 passes through untouched.
        if (x > 880)
            return x / 1000;
        if (x > 88)
            return x / 100;
        if (x > 8.8)
            return x / 10;
        return x;
    }

    // Refractive index against Brix, a quadratic fit.
    static constexpr double RI_A = 5.791157e-6;
    static constexpr double RI_B = 0.001427193;
    // The index at 0 Brix, and so the point where BrixFromRI returns zero.
    static constexpr double RI_C = 1.33302;
    // 12 Brix gives 1.33302 + 0.017126 + 0.000834 = 1.35098, and BrixFromRI takes that back to 12
    // because both use the same three coefficients.
    static double RIFromBrix(double brix) { return RI_C + RI_B * brix + RI_A * brix * brix; }
    static double BrixFromRI(double ri)
    {
        // Below about 1.245 the fit has no real root; such a reading is no sugar at all.
        double discriminant = RI_B * RI_B - 4 * RI_A * (RI_C - ri);
        // Without this test std::sqrt would return NaN, which would then spread through whatever
        // is computed from the reading.
        if (discriminant < 0)
            return 0;
        // Of the two roots this is the larger one, which passes through 0 at RI_C and rises with
        // the index. The other root is negative for every reading above RI_C.
        return (std::sqrt(discriminant) - RI_B) / (2 * RI_A);
    }

    // Calories per serving.
    static double HalfLitreInOunces() { return QConvertVolume(0.5, QU_L, QU_FL_OZ); }
    // Serving sizes go through QConvertVolume so that calories use the same ounce as the volumes
    // do: 12 fl oz come out as 0.35488 litres.
    static double OuncesInLitres(double ounces) { return QConvertVolume(ounces, QU_FL_OZ, QU_L); }

    // Hop rate: grams per litre is the pivot.
    static constexpr double LB_BBL_PER_G_L = 0.259474382;
    static constexpr double OZ_GAL_PER_G_L = 0.133922261;
    // Tells how many of a unit make one gram per litre. Zero marks an id that is not a hop rate,
    // and QConvertHopRate must test for it before dividing.
    static double HopRateFactor(int id)
    {
        if (id == QU_LB_BBL)
            return LB_BBL_PER_G_L;
        if (id == QU_OZ_GAL)
            return OZ_GAL_PER_G_L;
        return id == QU_HOP_GL ? 1 : 0;
    }
};

// This has to stand after the class, because a constexpr member function cannot be evaluated until
// its class is complete. The getters index the arrays directly by id, so a row out of place would
// give a unit another one's label, decimals and kind.
static_assert(VUnitRules::RowsInIdOrder(), "the unit table must hold one row per id, in id order");

// An empty result is also the proper label of QU_NONE, so it does not by itself tell a bad id from
// no unit.
wxString QGetUnitLabel(int id)
{
    return VUnitRules::InTable(id) ? wxString(unit_strings[id]) : wxString();
}

int QGetUnitPrecision(int id)
{
    return VUnitRules::InTable(id) ? unit_precision[id] : 0;
}

// An id out of range gets the same kind as QU_NONE, and QConvertUnits therefore treats the two
// alike.
int QGetUnitType(int id)
{
    return VUnitRules::InTable(id) ? unit_type[id] : 0;
}

// Instead of converting the value, this converts the limits of its kind into the value's own unit
// and compares there. A kind without a row in the table falls through to the plain limit at the
// end.
bool QIsPhysicalValue(double value, int unit)
{
    // NaN and the infinities are refused here for every kind, before any bound is looked up.
    if (!std::isfinite(value))
        return false;
    // The bounds of each kind in one unit of it; every converter of these kinds is linear.
    static const struct
    {
        // The lowest and highest fields are given in this row's unit, not in the unit of the value
        // being checked.
        int kind, unit;
        double lowest, highest;
    } bounds[] = {
        {QUT_TEMPERATURE, QU_C, -273.15, 1000},
        {QUT_WEIGHT, QU_KG, -1e6, 1e6},
        {QUT_VOLUME, QU_L, -1e6, 1e6},
        {QUT_TIME, QU_MINS, -QV_LONGEST_MINUTES, QV_LONGEST_MINUTES},
        {QUT_COLOR, QU_SRM, -1e4, 1e4},
    };
    const int kind = QGetUnitType(unit);
    for (const auto& b : bounds)
    {
        if (b.kind != kind)
            continue;
        // For Fahrenheit the limits become -459.67 and 1832. Converting the two ends is enough
        // only while the converter is linear; a clamp or a curve in one of these converters would
        // make the check wrong. QU_PKG has no weight rule, so its limits stay at a million either
        // way.
        const double one = QConvertUnits(b.lowest, b.unit, unit);
        const double other = QConvertUnits(b.highest, b.unit, unit);
        // Both ends are accepted, so absolute zero itself passes. Taking the smaller and larger of
        // the two keeps the test independent of the direction in which a converter runs.
        return value >= std::min(one, other) && value <= std::max(one, other);
    }
    return std::fabs(value) <= QV_LARGEST_PLAIN_NUMBER;
}

// Returns the first exact match apart from case, so the order of the searches is part of the
// result. Nothing is trimmed: a word with a leading space matches neither a label nor an alias.
int QGetUnitIndex(const wxString& word)
{
    if (word.empty())
        return 0;
    // Starts at 1 because id 0 has an empty label and stands for no match. Of two rows with the
    // same label, the lower id wins.
    for (int id = 1; id <= N_UNIT_STRINGS; ++id)
    {
        if (word.CmpNoCase(unit_strings[id]) == 0)
            return id;
    }
    // Other spellings people type, tried in this order after the labels.
    static const struct
    {
        // An alias is reached only when no label matched, so adding a label equal to an alias
        // would silently take that word over.
        const wchar_t* word;
        int id;
    } aliases[] = {
        {L"c", QU_C},
        {L"f", QU_F},
        {L"ioz", QU_IMP_OZ},
        {L"iqt", QU_IMP_QT},
        {L"ipt", QU_IMP_PT},
        {L"igal", QU_IMP_GAL},
        {L"ibarrel", QU_IMP_BARREL},
        {L"ibbl", QU_IMP_BARREL},
        {L"p", QU_PLATO},
        {L"sg", QU_SG},
        {L"gm", QU_G},
        {L"hg", QU_100G},
        {L"lbs", QU_LB},
        {L"pint", QU_PT},
        {L"pints", QU_PT},
        {L"quart", QU_QT},
        {L"quarts", QU_QT},
        {L"gals", QU_GAL},
        {L"mls", QU_ML},
        {L"cans", QU_12OZ},
        {L"can", QU_12OZ},
        {L"bbl", QU_BARREL},
        {L"ckeg", QU_KEG_5GAL},
        {L"sixthkeg", QU_KEG_SIXTH},
        {L"qtrkeg", QU_KEG_QTR},
        {L"halfkeg", QU_KEG_HALF},
        {L"bbls", QU_BARREL},
        {L"b", QU_BRIX},
    };
    // "PINTS" matches no label and arrives here, where comparing without case finds "pints" and
    // gives 12.
    for (const auto& alias : aliases)
    {
        if (word.CmpNoCase(alias.word) == 0)
            return alias.id;
    }
    return 0;
}

double QConvertUnits(double value, int from, int to)
{
    // A gravity typed in thousandths (1050) means 1.050, whatever unit it claims to be in.
    if (to == QU_SG && value > 990 && value < 1300)
        value /= 1000;
    // This test must stay after the scaling step; placed before it, 1050 from SG to SG would come
    // back as 1050 and not as 1.05.
    if (from == to)
        return value;
    // The kinds are copies that the next step may change, while from and to keep their ids. The
    // converter that is finally called therefore sees the original ids.
    int fromKind = QGetUnitType(from);
    int toKind = QGetUnitType(to);
    // Grain colours are entered in "L": against a colour unit, litres are degrees Lovibond.
    if (fromKind == QUT_VOLUME && toKind == QUT_COLOR)
        fromKind = QUT_COLOR;
    else if (toKind == QUT_VOLUME && fromKind == QUT_COLOR)
        toKind = QUT_COLOR;
    // This and the weight and volume cases must come before the test for differing kinds, which
    // would hand the value back unconverted. A yield of 75 with no unit becomes a potential of
    // 1.0345 in SG.
    if ((fromKind == QUT_NONE && toKind == QUT_GRAVITY) ||
        (fromKind == QUT_GRAVITY && toKind == QUT_NONE))
        return QConvertGrainYield(value, from, to);
    // Weight and volume meet through water: a kilogram is a litre.
    if (fromKind == QUT_WEIGHT && toKind == QUT_VOLUME)
        return QConvertVolume(QConvertWeight(value, from, QU_KG), QU_L, to);
    // A gallon is 3.7854 litres and so becomes 3.7854 kg. An ounce of id 9 counts as weight here:
    // to millilitres it goes through kilograms and gives about 28.35, whereas QConvertVolume
    // called directly with id 9 reads a fluid ounce and gives about 29.57.
    if (fromKind == QUT_VOLUME && toKind == QUT_WEIGHT)
        return QConvertWeight(QConvertVolume(value, from, QU_L), QU_KG, to);
    // Unrelated kinds, such as a pressure against a weight, leave the number as it is, and the
    // caller gets no sign that nothing was converted.
    if (fromKind != toKind)
        return value;
    VUnitRules::Converter convert = VUnitRules::ConverterOfKind(fromKind);
    return convert ? convert(value, from, to) : value;
}

double QConvertTemperature(double value, int from, int to)
{
    if (from == to)
        return value;
    // Kelvin is handled through Celsius on either side, so Fahrenheit needs no rule of its own for
    // it: 273.15 K becomes 0 C and then 32 F. The recursion ends because the inner call no longer
    // has Kelvin as its source.
    if (from == QU_K)
        return QConvertTemperature(value - 273.15, QU_C, to);
    if (to == QU_K)
        return QConvertTemperature(value, from, QU_C) + 273.15;
    // The factor is 5 / 9, and the 32 comes off before scaling: 212 F gives 180 * 5 / 9 = 100 C.
    // The opposite direction scales first and then adds.
    if (from == QU_F && to == QU_C)
        return 0.5555555555555556 * (value - 32);
    if (from == QU_C && to == QU_F)
        return 32 + 9 * value / 5;
    return value;
}

double QConvertPressure(double value, int from, int to)
{
    if (from == to)
        return value;
    // Kilopascals are the pivot. Bar and atm always step to kPa and recurse, psi does so for bar
    // and atm, and the kPa case answers directly, which ends the recursion.
    switch (from)
    {
    case QU_PSI:
        if (to == QU_KPA)
            return value * 6.8947624;
        if (to == QU_BAR || to == QU_ATM)
            return QConvertPressure(value * 6.8947625, QU_KPA, to);
        return value;
    case QU_BAR:
        // One bar becomes 100 kPa and then 100 / 6.8947625 = 14.504 psi. When the target is kPa,
        // the inner call returns at once because both units are equal.
        return QConvertPressure(value * 100, QU_KPA, to);
    case QU_ATM:
        return QConvertPressure(value * 101.325, QU_KPA, to);
    case QU_KPA:
        if (to == QU_PSI)
            return value / 6.8947625;
        if (to == QU_BAR)
            return value / 100;
        if (to == QU_ATM)
            return value / 101.325;
        return value;
    default:
        return value;
    }
}

double QConvertHydrometer(double value, int from, int to)
{
    // A value from SG to SG leaves here unscaled, so 1050 stays 1050; the scaling for that case is
    // done in QConvertUnits.
    if (from == to)
        return value;
    // Only SG readings are scaled, since 10.5 is an ordinary Plato or Brix value. It has to happen
    // before the fits below, which expect a gravity near 1. A value that QConvertUnits has already
    // divided is below 8.8 and is not divided again.
    if (from == QU_SG)
        value = VUnitRules::ReadingAsSG(value);
    if (from == QU_SG && to == QU_PLATO)
        return ToPlato(value);
    if (from == QU_PLATO && to == QU_SG)
        return ToSG(value);
    if (from == QU_SG && to == QU_BRIX)
        return VUnitRules::BrixFromSG(value);
    if (from == QU_BRIX && to == QU_SG)
        return VUnitRules::SGFromBrix(value);
    // Plato and Brix have no direct fit and meet through SG: 12 Plato is about 1.0484 and comes
    // out as about 12.00 Brix.
    if (from == QU_PLATO && to == QU_BRIX)
        return VUnitRules::BrixFromSG(ToSG(value));
    if (from == QU_BRIX && to == QU_PLATO)
        return ToPlato(VUnitRules::SGFromBrix(value));
    return value;
}

// Brix is the hub between gravity and refractive index. Brix and SG are of the gravity kind and RI
// is of the refractive kind, so QConvertUnits does not cross between them; code that needs that
// conversion has to call this function directly.
double QConvertRefractometer(double value, int from, int to)
{
    if (from == to)
        return value;
    if (from == QU_BRIX && to == QU_RI)
        return VUnitRules::RIFromBrix(value);
    if (from == QU_RI && to == QU_BRIX)
        return VUnitRules::BrixFromRI(value);
    if ((from == QU_SG && to == QU_BRIX) || (from == QU_BRIX && to == QU_SG))
        return QConvertHydrometer(value, from, to);
    // The hydrometer step comes first and also brings thousandths down to size: 1050 is read as
    // 1.050, gives about 12.39 Brix and then an index of about 1.3516.
    if (from == QU_SG && to == QU_RI)
        return VUnitRules::RIFromBrix(QConvertHydrometer(value, QU_SG, QU_BRIX));
    if (from == QU_RI && to == QU_SG)
        return QConvertHydrometer(VUnitRules::BrixFromRI(value), QU_BRIX, QU_SG);
    return value;
}

// SRM is the middle unit, and one EBC factor of 1.97 serves both directions.
double QConvertColor(double value, int from, int to)
{
    if (from == to)
        return value;
    if (from == QU_SRM && to == QU_EBC)
        return value * 1.97;
    if (from == QU_EBC && to == QU_SRM)
        return value / 1.97;
    if (from == QU_LOV)
    {
        // A straight line with an offset: 10 Lovibond give 12.804 SRM and, times 1.97, about 25.22
        // EBC. Below about 0.56 Lovibond the result is negative. It is not clamped, and
        // QIsPhysicalValue depends on this staying linear.
        double srm = 1.3564 * value - 0.76;
        return to == QU_EBC ? srm * 1.97 : srm;
    }
    // Undoes the line above in reverse order, so the offset is added before the division: 12.804
    // SRM give 10 Lovibond again.
    if (from == QU_SRM && to == QU_LOV)
        return (value + 0.76) / 1.3564;
    if (from == QU_EBC && to == QU_LOV)
        return (value / 1.97 + 0.76) / 1.3564;
    return value;
}

double QConvertWeight(double value, int from, int to)
{
    // Folding comes before the equality test, so ounces against fluid ounces count as equal and
    // return unchanged.
    from = VUnitRules::SameOunce(from);
    to = VUnitRules::SameOunce(to);
    if (from == to)
        return value;
    // The rule table has no rows that start at 100 g, so this step must come before the lookup.
    // Two of them become 200 g, and the second call turns those into about 0.441 lb.
    if (from == QU_100G)
        return QConvertWeight(value * 100, QU_G, to);
    VUnitRules::Step rule = VUnitRules::WeightRule(from, to);
    return rule ? rule(value) : value;
}

double QConvertVolume(double value, int from, int to)
{
    from = VUnitRules::SameOunce(from);
    to = VUnitRules::SameOunce(to);
    if (from == to)
        return value;
    // These pairs skip the trip through gallons. A litre is then exactly 1000 ml, without the
    // rounding that dividing and multiplying by the same factors could leave.
    if (from == QU_OZ && to == QU_ML)
        return value * 29.57352956;
    if (from == QU_ML && to == QU_L)
        return value / 1000;
    if (from == QU_L && to == QU_ML)
        return value * 1000;
    const VUnitRules::VolumeRule* source = VUnitRules::FindVolumeRule(from);
    if (!source)
        return value;
    // Two US barrels become 62 gallons here, and the half keg rule then turns these into 62 / 15.5
    // = 4 kegs.
    double gallons = source->toGallons(value);
    const VUnitRules::VolumeRule* target = VUnitRules::FindVolumeRule(to);
    return target ? target->fromGallons(gallons) : gallons;
}

double QConvertTime(double value, int from, int to)
{
    // With both ids known to be times, the default branches below can stand for the one unit left,
    // months. Adding another time unit to the table would send it into those branches, so it needs
    // cases of its own.
    if (from == to || QGetUnitType(from) != QUT_TIME || QGetUnitType(to) != QUT_TIME)
        return value;
    switch (from)
    {
    case QU_MINS:
        switch (to)
        {
        case QU_HOURS:
            return value / 60;
        case QU_DAYS:
            return value / 1440;
        case QU_WEEKS:
            return value / 10080;
        default:
            // 43200 is 30 days of 1440 minutes, the same month that the last branch of the outer
            // switch uses.
            return value / 43200;
        }
    case QU_HOURS:
        switch (to)
        {
        case QU_MINS:
            return value * 60;
        case QU_DAYS:
            return value / 24;
        case QU_WEEKS:
            return value / 168;
        default:
            return value / 720;
        }
    // Larger units step down to days and then hours, where the division is made, so the recursion
    // always ends. One month to weeks runs 30 days, 720 hours, 720 / 168 = 4.2857. A step that
    // lands on the target stops at the equality test.
    case QU_DAYS:
        return QConvertTime(value * 24, QU_HOURS, to);
    case QU_WEEKS:
        return QConvertTime(value * 7, QU_DAYS, to);
    default:
        return QConvertTime(value * 30, QU_DAYS, to);
    }
}

double QConvertLength(double value, int from, int to)
{
    // Both directions share one factor, and equal units simply reach the final return.
    if (from == QU_FT && to == QU_M)
        return value * 0.3048;
    if (from == QU_M && to == QU_FT)
        return value / 0.3048;
    return value;
}

double QConvertCarbonation(double value, int from, int to)
{
    // 2.5 volumes give 4.9105 grams per litre.
    if (from == QU_VOLS && to == QU_CO2_GL)
        return value * 1.9642;
    if (from == QU_CO2_GL && to == QU_VOLS)
        return value / 1.96042;
    return value;
}

double QConvertCalories(double value, int from, int to)
{
    // Only the serving size changes, so the number scales with the volume: 150 kcal in 12 oz are
    // 200 kcal in 16 oz.
    if (from == QU_KCAL_12OZ && to == QU_KCAL_16OZ)
        return value * 16 / 12;
    if (from == QU_KCAL_16OZ && to == QU_KCAL_12OZ)
        return value * 12 / 16;
    // Half a litre holds about 16.907 fl oz, so 200 kcal per 500 ml are 12 * 200 / 16.907 = 142
    // kcal per 12 oz.
    if (from == QU_KCAL_500ML && to == QU_KCAL_12OZ)
        return 12 * value / VUnitRules::HalfLitreInOunces();
    if (from == QU_KCAL_500ML && to == QU_KCAL_16OZ)
        return 16 * value / VUnitRules::HalfLitreInOunces();
    // The same ratio taken in litres: 150 kcal per 12 oz are 150 * 0.5 / 0.35488 = 211.3 kcal per
    // 500 ml.
    if (from == QU_KCAL_12OZ && to == QU_KCAL_500ML)
        return value * 0.5 / VUnitRules::OuncesInLitres(12);
    if (from == QU_KCAL_16OZ && to == QU_KCAL_500ML)
        return value * 0.5 / VUnitRules::OuncesInLitres(16);
    return value;
}

double QConvertWaterGrain(double value, int from, int to)
{
    // A ratio needs both parts converted. Pounds per kilogram multiply and quarts per litre
    // divide: 1.25 qt/lb * 2.204623 / 1.05669 is about 2.608 l/kg. The factors come from the
    // weight and volume converters, so a change there carries over to here.
    if (from == QU_QT_LB && to == QU_L_KG)
        return value * QConvertWeight(1, QU_KG, QU_LB) / QConvertVolume(1, QU_L, QU_QT);
    if (from == QU_L_KG && to == QU_QT_LB)
        return value * QConvertWeight(1, QU_LB, QU_KG) / QConvertVolume(1, QU_QT, QU_L);
    return value;
}

double QConvertHopRate(double value, int from, int to)
{
    double fromFactor = VUnitRules::HopRateFactor(from);
    double toFactor = VUnitRules::HopRateFactor(to);
    // The test for zero keeps an id that is not a hop rate out of the division below.
    if (from == to || fromFactor == 0 || toFactor == 0)
        return value;
    // Dividing brings the value to grams per litre, and multiplying takes it to the target: 1
    // lb/bbl is 3.854 g/l and then 0.516 oz/gal.
    return value / fromFactor * toFactor;
}

double QConvertGrainYield(double value, int from, int to)
{
    if (from == to)
        return value;
    // The direction depends on the source unit alone; the target matters only for the equality
    // test above.
    return from == QU_SG ? YieldFromPotential(value) : PotentialFromYield(value);
}

// Weight rules and the water to grain ratio build on this factor and the one in kgs_to_lbs, so
// changing either moves results well beyond plain pound and kilogram conversions.
double lbs_to_kgs(double pounds)
{
    return pounds * 0.4535924;
}

double kgs_to_lbs(double kilograms)
{
    return kilograms * 2.204623;
}

double ToPlato(double sg)
{
    // Expects a gravity near 1, which is why QConvertHydrometer scales a reading first; a direct
    // caller must do the same. 1.050 gives about 12.39, and exactly 1 gives about -0.003.
    return 135.997 * sg * sg * sg - 630.272 * sg * sg + 1111.14 * sg - 616.868;
}

double ToSG(double plato)
{
    // 0 Plato gives exactly 1 and 12 Plato about 1.0484. This is a fit of its own, so going
    // through ToPlato and back is close but not exact.
    return 1 + plato / (258.6 - (plato / 258.6) * 227.1);
}

double PotentialFromYield(double yieldPercent)
{
    // Each percent adds 0.00046 to the gravity, so 75 percent gives 1.0345. The input is not
    // limited here, unlike the result of YieldFromPotential.
    return 1 + 0.046 * yieldPercent / 100;
}

double YieldFromPotential(double potential)
{
    // The gravity points above 1 are set against the 46 that count as full yield: 1.0345 is 34.5
    // points, and 34.5 / 46 * 100 = 75 percent.
    double yieldPercent = 1000 * (potential - 1) / 46 * 100;
    // A potential below 1 becomes 0 and one above 1.046 becomes 100, so such a value does not
    // survive a round trip through PotentialFromYield.
    if (yieldPercent < 0)
        return 0;
    return yieldPercent > 100 ? 100 : yieldPercent;
}

// The table's macros end here, so that a unity build joining files never meets them.
#undef QV_UNIT_TABLE
#undef QV_UNIT_ID
#undef QV_UNIT_LABEL
#undef QV_UNIT_DECIMALS
#undef QV_UNIT_KIND
