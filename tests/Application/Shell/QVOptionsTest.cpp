// Tests of the settings record and its exchange with the option store: every pair of field and
// option moves both ways under its own ids, the unit lists hold bad unit options to their first
// unit, the amount steps are stored in ounces, and a save changes the number formats at once.
#include "OptionsTestSupport.h"
#include "ShellTestWorld.h"

#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Shell/QVOptions.h"
#include "VListCtrl.h"
#include "VLocale.h"
#include "VUnits.h"

#include <wx/frame.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <iterator>
#include <vector>

namespace
{
// A world without a document: the option store, a database of the test's own holding the
// settings record, and the number-format and tip globals put back afterwards.
class QVOptionsTest : public testing::Test
{
protected:
    QData& Record() { return options.GetRecord(); }
    void Load() { options.ExchangeData(/*save=*/false, Record()); }
    void Save() { options.ExchangeData(/*save=*/true, Record()); }
    void SetUnit(int fieldId, int unitId)
    {
        const wxArrayString* labels = QSchema::GetUnitList(QVOptions::GetUnitFieldType(fieldId));
        ASSERT_NE(labels, nullptr);
        const int index = labels->Index(QGetUnitLabel(unitId));
        ASSERT_NE(index, wxNOT_FOUND) << unitId;
        Record().SetInt(fieldId, index);
    }

    OptionsGlobalsGuard globals;
    ShellWorld world{/*withTypes=*/false};
    QOpts& opts = world.Opts();
    QDb db;
    QVOptions options{&db};
};

// Pairs the generic round trip leaves to tests of their own: the pounds-and-ounces field shows
// the flag in force, and the correction factor is computed from the refractometer readings.
bool HasOwnTest(const QVOptionPair& pair)
{
    return pair.field == F_OPT_LBS_OZ || pair.field == F_OPT_BRIX_FACTOR;
}

// A value of its own for each pair, so that a field moved to another pair's option shows:
// `round` 0 for the store, 1 for the record changed afterwards.
int IntValue(int index, int round)
{
    return 100 + 2 * index + round;
}
double DoubleValue(int index, int round)
{
    return 1000.25 + 3 * index + round;
}
wxString TextValue(int index, int round)
{
    return wxString::Format(wxT("%c%d"), 'a' + round, index);
}
// A unit list index other than the first, different for neighbouring fields of one type.
int UnitIndex(const QVOptionPair& pair, int index, int round)
{
    const wxArrayString* labels = QSchema::GetUnitList(QVOptions::GetUnitFieldType(pair.field));
    const int count = labels ? int(labels->size()) : 1;
    return count > 1 ? 1 + (index + round) % (count - 1) : 0;
}
int UnitIdOfIndex(const QVOptionPair& pair, int listIndex)
{
    const int type = QVOptions::GetUnitFieldType(pair.field);
    const wxString label = (*QSchema::GetUnitList(type))[listIndex];
    for (int id = 1; id <= N_UNIT_STRINGS; ++id)
        if ((QGetUnitType(id) & type) && QGetUnitLabel(id) == label)
            return id;
    return QGetUnitIndex(label);
}

// The settings record carries every field a pair names, and the store a row for every option.
TEST_F(QVOptionsTest, EveryPairHasItsFieldAndOption)
{
    int count = 0;
    for (const QVOptionPair* p = QVOptions::GetPairs(); p->field; ++p, ++count)
    {
        SCOPED_TRACE(wxString::Format(wxT("field %d option %d"), p->field, p->option));
        EXPECT_TRUE(Record().GetSchema()->HasField(p->field));
        EXPECT_TRUE(opts.SetOptValue(p->option, opts.GetOptValue(p->option)));
    }
    // The 108 settings the dialogs edit, the password aside (it moves through its key file).
    EXPECT_EQ(count, 108);
}

// Each option is loaded into its own field and each field saved into its own option.
TEST_F(QVOptionsTest, EveryPairMovesBothWaysUnderItsOwnIds)
{
    const QVOptionPair* pairs = QVOptions::GetPairs();
    for (int i = 0; pairs[i].field; ++i)
    {
        const QVOptionPair& p = pairs[i];
        switch (p.kind)
        {
        case QVOptionPair::INT:
            opts.SetInt(p.option, IntValue(i, 0));
            break;
        case QVOptionPair::DOUBLE:
        case QVOptionPair::INCREMENT:
            opts.SetDouble(p.option, DoubleValue(i, 0));
            break;
        case QVOptionPair::STRING:
            opts.SetString(p.option, TextValue(i, 0));
            break;
        case QVOptionPair::UNITS:
            opts.SetInt(p.option, UnitIdOfIndex(p, UnitIndex(p, i, 0)));
            break;
        }
    }
    Load();
    for (int i = 0; pairs[i].field; ++i)
    {
        const QVOptionPair& p = pairs[i];
        if (HasOwnTest(p))
            continue;
        SCOPED_TRACE(wxString::Format(wxT("load field %d option %d"), p.field, p.option));
        switch (p.kind)
        {
        case QVOptionPair::INT:
            EXPECT_EQ(Record().GetInt(p.field), IntValue(i, 0));
            break;
        case QVOptionPair::DOUBLE:
            EXPECT_NEAR(Record().GetDouble(p.field), DoubleValue(i, 0), 1e-9);
            break;
        case QVOptionPair::INCREMENT:
            EXPECT_NEAR(Record().GetDouble(p.field),
                        QConvertUnits(DoubleValue(i, 0), QU_OZ, opts.GetInt(p.unitOption)), 1e-9);
            break;
        case QVOptionPair::STRING:
            EXPECT_EQ(Record().GetString(p.field), TextValue(i, 0));
            break;
        case QVOptionPair::UNITS:
            EXPECT_EQ(Record().GetInt(p.field), UnitIndex(p, i, 0));
            break;
        }
    }

    for (int i = 0; pairs[i].field; ++i)
    {
        const QVOptionPair& p = pairs[i];
        switch (p.kind)
        {
        case QVOptionPair::INT:
            Record().SetInt(p.field, IntValue(i, 1));
            break;
        case QVOptionPair::DOUBLE:
        case QVOptionPair::INCREMENT:
            Record().SetDouble(p.field, DoubleValue(i, 1));
            break;
        case QVOptionPair::STRING:
            Record().SetString(p.field, TextValue(i, 1));
            break;
        case QVOptionPair::UNITS:
            Record().SetInt(p.field, UnitIndex(p, i, 1));
            break;
        }
    }
    Save();
    for (int i = 0; pairs[i].field; ++i)
    {
        const QVOptionPair& p = pairs[i];
        if (HasOwnTest(p))
            continue;
        SCOPED_TRACE(wxString::Format(wxT("save field %d option %d"), p.field, p.option));
        switch (p.kind)
        {
        case QVOptionPair::INT:
            EXPECT_EQ(opts.GetInt(p.option), IntValue(i, 1));
            break;
        case QVOptionPair::DOUBLE:
            EXPECT_NEAR(opts.GetDouble(p.option), DoubleValue(i, 1), 1e-6);
            break;
        case QVOptionPair::INCREMENT:
            // Stored in ounces from the unit just saved in its unit option.
            EXPECT_NEAR(opts.GetDouble(p.option),
                        QConvertUnits(DoubleValue(i, 1), opts.GetInt(p.unitOption), QU_OZ), 1e-6);
            break;
        case QVOptionPair::STRING:
            EXPECT_EQ(opts.GetString(p.option), TextValue(i, 1));
            break;
        case QVOptionPair::UNITS:
            EXPECT_EQ(opts.GetInt(p.option), UnitIdOfIndex(p, UnitIndex(p, i, 1)));
            break;
        }
    }
}

// A unit option holding no unit, one outside the table or one of another kind shows the first
// unit of its list, and confirming stores that unit's id ("Cup", 11, heads the volume list).
TEST_F(QVOptionsTest, BadUnitOptionShowsAndStoresTheFirstUnit)
{
    for (int bad : {0, -3, 62, 999, int(QU_OZ), int(QU_SRM)})
    {
        SCOPED_TRACE(bad);
        opts.SetInt(O_UNIT_VOLUME, bad);
        Load();
        EXPECT_EQ(Record().GetInt(F_OPT_UNIT_VOLUME), 0);
        Save();
        EXPECT_EQ(opts.GetInt(O_UNIT_VOLUME), QU_CUP);
    }
}

// "g/l" names both a carbonation unit (49) and a hop rate (59): each list keeps its own.
TEST_F(QVOptionsTest, SharedLabelKeepsTheUnitOfItsList)
{
    opts.SetInt(O_UNIT_HOP_RATE, QU_HOP_GL);
    opts.SetInt(O_UNIT_CARBONATION, QU_CO2_GL);
    Load();
    Save();
    EXPECT_EQ(opts.GetInt(O_UNIT_HOP_RATE), QU_HOP_GL);
    EXPECT_EQ(opts.GetInt(O_UNIT_CARBONATION), QU_CO2_GL);
    // A carbonation unit in the hop-rate option is of the wrong kind: the first hop rate shows.
    opts.SetInt(O_UNIT_HOP_RATE, QU_CO2_GL);
    Load();
    EXPECT_EQ(Record().GetInt(F_OPT_UNIT_HOP_RATE), 0);
}

// Gravities in SG get at least three decimals; in Plato two stay two.
TEST_F(QVOptionsTest, GravityDecimalsFollowTheGravityUnit)
{
    const struct
    {
        int unit;
        int decimals;
        int stored;
    } cases[] = {{QU_SG, 2, 3}, {QU_SG, 0, 3}, {QU_SG, 4, 4}, {QU_PLATO, 2, 2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(wxString::Format(wxT("unit %d decimals %d"), c.unit, c.decimals));
        Load();
        SetUnit(F_OPT_UNIT_GRAVITY, c.unit);
        Record().SetInt(F_OPT_DEC_GRAVITY, c.decimals);
        Save();
        EXPECT_EQ(opts.GetInt(O_DEC_GRAVITY), c.stored);
    }
}

// Amount steps are kept in ounces: 0.25 lb is 4 oz; 0.25 kg is 250 g / 28.349523 g = 8.8185 oz.
TEST_F(QVOptionsTest, AmountStepsAreStoredInOunces)
{
    const struct
    {
        int unit;
        double shown;
        double ounces;
    } cases[] = {{QU_LB, 0.25, 4.0}, {QU_KG, 0.25, 8.8185}, {QU_OZ, 3, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.unit);
        Load();
        SetUnit(F_OPT_UNIT_WEIGHT, c.unit);
        Record().SetDouble(F_OPT_STEP_GRAIN, c.shown);
        Save();
        EXPECT_NEAR(opts.GetDouble(O_STEP_GRAIN), c.ounces, 0.0001);
        Load();
        EXPECT_NEAR(Record().GetDouble(F_OPT_STEP_GRAIN), c.shown, 0.0001);
    }
}

// An empty currency symbol is stored empty while the money format falls back to "$"; the decimal
// comma, the symbol's place and the money decimals apply at once.
TEST_F(QVOptionsTest, SavedNumberFormatsApplyAtOnce)
{
    Load();
    Record().SetString(F_OPT_CURRENCY, wxT(""));
    Record().SetInt(F_OPT_DECIMAL, 1);
    Record().SetInt(F_OPT_CURRENCY_FIRST, 0);
    Record().SetInt(F_OPT_MONEY_DECIMALS, 3);
    Record().SetInt(F_OPT_DATE_FORMAT, 3);
    Save();
    EXPECT_EQ(opts.GetString(O_CURRENCY_SYMBOL), wxT(""));
    EXPECT_EQ(QCurrency, wxT("$"));
    EXPECT_EQ(QDecimal, L',');
    EXPECT_FALSE(QP_CS_Precedes);
    EXPECT_FALSE(QN_CS_Precedes);
    EXPECT_EQ(QCurPrecision, 3);
    EXPECT_EQ(db.GetDateFmt(), 3);

    Record().SetString(F_OPT_CURRENCY, wxT("EUR!"));  // four characters, the most it holds
    Record().SetInt(F_OPT_DECIMAL, 0);
    Record().SetInt(F_OPT_CURRENCY_FIRST, 1);
    Save();
    EXPECT_EQ(QCurrency, wxT("EUR!"));
    EXPECT_EQ(QDecimal, L'.');
    EXPECT_TRUE(QP_CS_Precedes);
}

// The pounds-and-ounces flag is set by a save, and a load shows the flag in force.
TEST_F(QVOptionsTest, PoundsAndOuncesFlag)
{
    Load();
    Record().SetInt(F_OPT_LBS_OZ, 0);
    Save();
    EXPECT_FALSE(QShowLbsOz());
    EXPECT_EQ(opts.GetInt(O_LBS_OZ), 0);
    QSetShowLbsOz(true);
    Load();
    EXPECT_EQ(Record().GetInt(F_OPT_LBS_OZ), 1);
}

// The tip switches follow the saved options.
TEST_F(QVOptionsTest, TipSwitchesFollowTheSave)
{
    Load();
    Record().SetInt(F_OPT_TIPS_CHECKBOX, 0);
    Record().SetInt(F_OPT_TIPS_LIST, 1);
    Record().SetInt(F_OPT_TIPS_CHOICE, 0);
    Record().SetInt(F_OPT_TIPS_TEXT, 1);
    Save();
    EXPECT_FALSE(QData::_pop_checkbox);
    EXPECT_TRUE(VListCtrl::_pop_list);
    EXPECT_FALSE(QData::_pop_combo);
    EXPECT_TRUE(QData::_pop_text);
}

// Water 0 Brix, wort 10 Brix at 1.039: 1.039 is 9.7519 Plato, so the factor is 10 / 9.7519.
TEST_F(QVOptionsTest, BrixCorrectionOfTheCalibrationWort)
{
    Load();
    Record().SetDouble(F_OPT_REF_WATER, 0);
    Record().SetDouble(F_OPT_REF_WORT, 10);
    Record().SetDouble(F_OPT_REF_GRAVITY, 1.039);
    EXPECT_NEAR(Record().GetDouble(F_OPT_BRIX_FACTOR), 1.0254, 0.0001);
    Save();
    EXPECT_NEAR(opts.GetDouble(O_REF_FACTOR), 1.0254, 0.0001);
    // A gravity of water or below has no Plato to divide by: 0.001 stands in.
    Record().SetDouble(F_OPT_REF_GRAVITY, 1.0);
    EXPECT_NEAR(Record().GetDouble(F_OPT_BRIX_FACTOR), 10 / 0.001, 1e-6);
}

// Confirming unchanged settings makes no new password key; a changed password does.
TEST_F(QVOptionsTest, UnchangedPasswordKeepsItsKey)
{
    wxString password = wxT("hop-secret");
    ASSERT_TRUE(opts.SetPassword(QOpts::CLOUD_KEY_OPTION, O_CLOUD_PASSWORD, password));
    const wxString keyFile = QOpts::GetKeyFilePath(QOpts::CLOUD_KEY_OPTION);
    const wxString key = ShellReadText(keyFile);
    const wxString cipher = opts.GetString(O_CLOUD_PASSWORD);
    ASSERT_FALSE(key.empty());
    Load();
    EXPECT_EQ(Record().GetString(F_LOGIN_PASSWORD), password);
    Save();
    EXPECT_EQ(ShellReadText(keyFile), key);
    EXPECT_EQ(opts.GetString(O_CLOUD_PASSWORD), cipher);

    Record().SetString(F_LOGIN_PASSWORD, wxT("new-secret"));
    Save();
    wxString stored;
    opts.GetPassword(QOpts::CLOUD_KEY_OPTION, O_CLOUD_PASSWORD, stored);
    EXPECT_EQ(stored, wxT("new-secret"));
    EXPECT_NE(opts.GetString(O_CLOUD_PASSWORD), cipher);
}

// The choice lists are read once per run however many controllers are made.
TEST_F(QVOptionsTest, ChoiceListsAreFilledOnce)
{
    QDb other;
    QVOptions second(&other);
    for (QDb* d : {&db, &other})
    {
        QSchema* s = d->GetSchema(RT_OPTS);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetFieldById(F_OPT_HOP_MODEL)->m_choices.size(), 3u);
        EXPECT_EQ(s->GetFieldById(F_OPT_DATE_FORMAT)->m_choices.size(), 4u);
        EXPECT_EQ(d->GetSchema(RT_REPORTS)->GetFieldById(F_CUSTOM_RPT_KIND)->m_choices.size(), 2u);
    }
}

// The date formats show 2 December 2025: the first in the desktop's own form (glibc's C, de_DE and
// en_GB forms: "%m/%d/%y", "%d.%m.%Y", "%d/%m/%y"), saying it is the desktop's, as no other entry
// reads; the three fixed forms after it whatever the desktop.
TEST_F(QVOptionsTest, TheDateFormatsNameTheDesktopsFormOnce)
{
    const struct
    {
        const char* desktop;
        const wchar_t* example;
    } cases[] = {{"C", L"12/02/25"}, {"de_DE.UTF-8", L"02.12.2025"}, {"en_GB.UTF-8", L"02/12/25"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.desktop);
        QVDesktopLocale desktop(c.desktop);
        ASSERT_TRUE(desktop.Made());
        QDb other;
        QVOptions declared(&other);
        const wxArrayString& formats =
            other.GetSchema(RT_OPTS)->GetFieldById(F_OPT_DATE_FORMAT)->m_choices;
        ASSERT_EQ(formats.size(), 4u);
        EXPECT_NE(formats[0].Find(c.example), wxNOT_FOUND) << formats[0];
        EXPECT_EQ(formats[1], wxT("12/02/25"));
        EXPECT_EQ(formats[2], wxT("02/12/25"));
        EXPECT_EQ(formats[3], wxT("2025-12-02"));
        for (size_t i = 1; i < formats.size(); ++i)
            EXPECT_NE(formats[i], formats[0]);
    }
}

// A new option store shows the record's amount steps in the units it starts with: half a gallon
// of water, a quarter pound of grain and ounce of hops, one millilitre of yeast.
TEST_F(QVOptionsTest, NewStoreShowsTheDefaultAmountSteps)
{
    Load();
    ASSERT_EQ(opts.GetInt(O_UNIT_VOLUME), QU_GAL);
    ASSERT_EQ(opts.GetInt(O_UNIT_WEIGHT), QU_LB);
    ASSERT_EQ(opts.GetInt(O_UNIT_SMALL_WEIGHT), QU_OZ);
    ASSERT_EQ(opts.GetInt(O_UNIT_SMALL_VOLUME), QU_ML);
    EXPECT_NEAR(Record().GetDouble(F_OPT_STEP_WATER), 0.5, 0.0005);
    EXPECT_NEAR(Record().GetDouble(F_OPT_STEP_GRAIN), 0.25, 0.0005);
    EXPECT_NEAR(Record().GetDouble(F_OPT_STEP_HOPS), 0.25, 0.0005);
    EXPECT_NEAR(Record().GetDouble(F_OPT_STEP_YEAST), 1, 0.0005);
}

// Confirming settings that are as stored writes no option. The first confirmation may store what
// the rules change (three decimals for SG, the computed correction factor); a trigger of the
// test's own then counts every later write to the store.
TEST_F(QVOptionsTest, ConfirmingUnchangedSettingsWritesNoOption)
{
    Load();
    Save();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(world.DataFile(wxT("Opts.sqlite")).utf8_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TABLE writes(n INT);"
                           "CREATE TRIGGER counted AFTER UPDATE ON sysopts "
                           "BEGIN INSERT INTO writes VALUES(1); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Load();
    Save();
    Record().SetInt(F_OPT_ARCHIVE_COUNT, 7);  // one change: one write, so the count works
    Save();
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT COUNT(*) FROM writes", -1, &count, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 1);
    sqlite3_finalize(count);
    sqlite3_close(raw);
}

// Each unit preset gives its units (the presets' table: metric, US, imperial; 0 leaves the field),
// the amounts of new hops and grain and the hop price switch; the other unit fields, the
// decimals and the steps stay. Every field starts at its list's first and at its last unit, so a
// field a preset must leave alone cannot pass by chance.
TEST_F(QVOptionsTest, UnitPresetsSetTheirUnitsAndLeaveTheRest)
{
    struct Row
    {
        int field;
        int unit[3];
    };
    const Row rows[] = {
        {F_OPT_UNIT_VOLUME, {QU_L, QU_GAL, QU_IMP_GAL}},
        {F_OPT_UNIT_WEIGHT, {QU_KG, QU_LB, QU_LB}},
        {F_OPT_UNIT_SMALL_WEIGHT, {QU_G, QU_OZ, QU_OZ}},
        {F_OPT_UNIT_SMALL_VOLUME, {QU_ML, QU_FL_OZ, QU_IMP_OZ}},
        {F_OPT_UNIT_MASH_VOLUME, {QU_L, QU_QT, QU_IMP_QT}},
        {F_OPT_UNIT_TEMPERATURE, {QU_C, QU_F, QU_F}},
        {F_OPT_UNIT_PRESSURE, {QU_KPA, QU_PSI, QU_PSI}},
        {F_OPT_UNIT_GRAVITY, {QU_SG, QU_SG, QU_SG}},
        {F_OPT_UNIT_COLOR, {QU_EBC, QU_SRM, QU_SRM}},
        {F_OPT_UNIT_LENGTH, {QU_M, QU_FT, 0}},
        {F_OPT_UNIT_REFRACT, {QU_BRIX, QU_BRIX, QU_BRIX}},
        {F_OPT_UNIT_CARBONATION, {QU_CO2_GL, QU_VOLS, QU_VOLS}},
        {F_OPT_UNIT_WATER_GRAIN, {QU_L_KG, 0, QU_QT_LB}},
        // One system at a time: the starter, the liquid and dry yeast, the hop rate and the
        // calories follow the preset too.
        {F_OPT_UNIT_STARTER, {QU_L, QU_QT, QU_IMP_QT}},
        {F_OPT_UNIT_EXTRA_VOLUME, {0, 0, 0}},
        {F_OPT_UNIT_YEAST_WEIGHT, {QU_G, QU_OZ, QU_OZ}},
        {F_OPT_UNIT_CALORIES, {QU_KCAL_500ML, QU_KCAL_12OZ, 0}},
        {F_OPT_UNIT_HOP_RATE, {QU_HOP_GL, QU_OZ_GAL, 0}},
    };
    const struct
    {
        int command, column;
    } presets[] = {{B_OPT_METRIC, 0},
                   {B_OPT_STARTUP_METRIC, 0},
                   {B_OPT_US, 1},
                   {B_OPT_STARTUP_US, 1},
                   {B_OPT_IMPERIAL, 2}};
    const double newHop[] = {10, 1, 1}, newGrain[] = {0.5, 1, 1};
    const int pricePerUnit[] = {1, 0, 0};
    wxFrame page(nullptr, wxID_ANY, wxT("presets"));
    for (const auto& preset : presets)
        for (bool fromLast : {false, true})
        {
            SCOPED_TRACE(wxString::Format(wxT("preset %d from %s"), preset.command,
                                          fromLast ? wxT("last") : wxT("first")));
            std::vector<int> start;
            for (const Row& r : rows)
            {
                const int count =
                    int(QSchema::GetUnitList(QVOptions::GetUnitFieldType(r.field))->size());
                start.push_back(fromLast ? count - 1 : 0);
                Record().SetInt(r.field, start.back());
            }
            Record().SetInt(F_OPT_DEC_VOLUME, 7);
            Record().SetDouble(F_OPT_STEP_WATER, 2.5);
            QVOptions::NoteAmountUnits(Record());  // the step is written in the starting unit
            const int waterUnit = QVOptions::UnitShown(Record(), F_OPT_UNIT_VOLUME);
            EXPECT_TRUE(QVOptions::OnSetUnits(preset.command, page, Record()));
            for (size_t i = 0; i < std::size(rows); ++i)
            {
                const Row& r = rows[i];
                SCOPED_TRACE(r.field);
                const wxArrayString& labels =
                    *QSchema::GetUnitList(QVOptions::GetUnitFieldType(r.field));
                const int unit = r.unit[preset.column];
                const wxString expected = unit ? QGetUnitLabel(unit) : labels[start[i]];
                EXPECT_EQ(labels[Record().GetInt(r.field)], expected);
            }
            EXPECT_DOUBLE_EQ(Record().GetDouble(F_OPT_NEW_HOP_AMOUNT), newHop[preset.column]);
            EXPECT_DOUBLE_EQ(Record().GetDouble(F_OPT_NEW_GRAIN_AMOUNT), newGrain[preset.column]);
            EXPECT_EQ(Record().GetInt(F_OPT_HOP_PRICE_UNIT), pricePerUnit[preset.column]);
            EXPECT_EQ(Record().GetInt(F_OPT_DEC_VOLUME), 7);
            // The step keeps its amount in the preset's unit.
            EXPECT_NEAR(
                Record().GetDouble(F_OPT_STEP_WATER),
                QConvertUnits(2.5, waterUnit, QVOptions::UnitShown(Record(), F_OPT_UNIT_VOLUME)),
                1e-9);
        }
}

// Another command sets nothing.
TEST_F(QVOptionsTest, AnotherCommandSetsNoUnit)
{
    wxFrame page(nullptr, wxID_ANY, wxT("presets"));
    Record().SetInt(F_OPT_UNIT_VOLUME, 0);
    Record().SetDouble(F_OPT_NEW_HOP_AMOUNT, 3);
    EXPECT_TRUE(QVOptions::OnSetUnits(M_OPTIONS, page, Record()));
    EXPECT_EQ(Record().GetInt(F_OPT_UNIT_VOLUME), 0);
    EXPECT_DOUBLE_EQ(Record().GetDouble(F_OPT_NEW_HOP_AMOUNT), 3);
}
}  // namespace
