// Tests of the editor's type, lock and count rules: the rows and fields each recipe type has, the
// fermentation stages, the glass swatch after a type change, the slider commands, the custom-field
// grid and the colour chooser's swatch grid.
#include "Editor/QVEditorRules.h"
#include "QVResIds.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using T = QVEditorRules::Type;
}

// One table checks DesignRows, IsMashed, IsBeer and MashFieldsEnabled together, so a type added to
// one rule but missed in another fails here.
TEST(QVEditorRulesTest, EachTypeHasItsRowsFieldsAndTools)
{
    struct Case
    {
        int type;
        bool boiled;
        // The first three are expected rows of the design page. The last is expected of the mash
        // fields when the second argument of MashFieldsEnabled is false.
        bool bitterness, colour, mash, mashFieldsUnlocked;
    };
    // Bitterness cannot be derived from IsBeer: a boiled mead or seltzer has the bitterness row
    // but no colour row. Nor does colour imply a mash, as the extract beer shows.
    const Case cases[] = {
        {T::EXTRACT, true, true, true, false, false},
        {T::PARTIAL_MASH, true, true, true, true, true},
        {T::ALL_GRAIN, true, true, true, true, true},
        {T::ALL_GRAIN, false, false, true, true, true},  // no boil ingredients: no bitterness
        {T::CIDER, false, false, false, false, false},
        {T::MEAD, true, true, false, false, false},
        {T::WINE, false, false, false, false, false},
        {T::SELTZER, true, true, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " boiled " << c.boiled);
        const QVDesignRows rows = QVEditorRules::DesignRows(c.type, c.boiled);
        EXPECT_EQ(c.bitterness, rows.bitterness);
        EXPECT_EQ(c.colour, rows.colour);
        EXPECT_EQ(c.mash, rows.mash);
        EXPECT_EQ(c.mash, QVEditorRules::IsMashed(c.type));  // the Mash tab shows with the rows
        EXPECT_EQ(c.colour, QVEditorRules::IsBeer(c.type));  // convert and bitterness tools too
        EXPECT_EQ(c.mashFieldsUnlocked, QVEditorRules::MashFieldsEnabled(c.type, false));
        // The lock wins over the type: even a mashed type has its mash fields closed.
        EXPECT_FALSE(QVEditorRules::MashFieldsEnabled(c.type, true));
    }
}

TEST(QVEditorRulesTest, StageFieldsFollowTheStagesUnlessLocked)
{
    struct Case
    {
        int stages;
        bool locked;
        bool secondary, tertiary;
    };
    // The secondary fields open from 2 stages and the tertiary ones from 3. A count above 3 acts
    // as 3, so 8 opens both, and a lock closes both whatever the count.
    const Case cases[] = {
        {0, false, false, false}, {1, false, false, false}, {2, false, true, false},
        {3, false, true, true},   {8, false, true, true},   {1, true, false, false},
        {2, true, false, false},  {3, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.stages << " stages, locked " << c.locked);
        const QVStageFields fields = QVEditorRules::StageFields(c.stages, c.locked);
        EXPECT_EQ(c.secondary, fields.secondary);
        EXPECT_EQ(c.tertiary, fields.tertiary);
    }
}

TEST(QVEditorRulesTest, SwatchAfterATypeChange)
{
    struct Case
    {
        const char* what;
        // Here swatch is what the recipe holds before the change and styleSwatch what its style
        // offers; -1 means none, while 0 is a real swatch code.
        int type, swatch, styleKind, styleSwatch;
        int expected;
    };
    // The type decides first: a beer always ends at -1, even from 1500. Otherwise a swatch already
    // held stays (700 over the style's 1500). With none held, the style's swatch is taken if its
    // kind is 3, 4 or 6 and it has one, else 200 is the fallback.
    const Case cases[] = {
        {"wine, style of a beer kind without swatch", T::WINE, -1, 0, -1, 200},
        {"wine, style of kind 3 without swatch", T::WINE, -1, 3, -1, 200},
        {"wine, style of kind 3 with swatch 1500", T::WINE, -1, 3, 1500, 1500},
        {"mead, style of kind 4 with swatch 0", T::MEAD, -1, 4, 0, 0},
        {"cider, style of kind 6 with swatch 2400", T::CIDER, -1, 6, 2400, 2400},
        {"cider, a beer style's swatch is not taken", T::CIDER, -1, 1, 2400, 200},
        {"seltzer, kind 5 is no kind with a swatch", T::SELTZER, -1, 5, 900, 200},
        {"wine keeps a swatch chosen before", T::WINE, 700, 3, 1500, 700},
        {"back to a beer", T::ALL_GRAIN, 1500, 3, 1500, -1},
        {"an extract beer", T::EXTRACT, -1, 3, 1500, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.expected, QVEditorRules::SwatchAfterTypeChange(c.type, c.swatch, c.styleKind,
                                                                   c.styleSwatch));
    }
}

TEST(QVEditorRulesTest, SlidersAndTheGlassSendTheirAdjustments)
{
    // A command of 0 means the control sends no adjustment. The glass image shares the colour
    // slider's command.
    const int cases[][2] = {
        {F_R_OG_SLIDER, M_ADJUST_GRAVITY},
        {F_R_IBU_SLIDER, M_ADJUST_BITTERNESS},
        {F_R_COLOR_SLIDER, M_ADJUST_COLOR},
        {F_R_IMAGE, M_ADJUST_COLOR},
        {F_R_ABV_SLIDER, 0},
        {F_R_INGREDIENTS, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(c[1], QVEditorRules::SliderCommand(c[0]));
    }
}

TEST(QVEditorRulesTest, CustomFieldGridShape)
{
    // columns: the count held to 1..3; rows: count / columns + 1 (the last row ends with the
    // edit button).
    const int cases[][3] = {{0, 1, 1}, {1, 1, 2}, {2, 2, 2}, {3, 3, 2},
                            {4, 3, 2}, {6, 3, 3}, {7, 3, 3}, {-1, 1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c[0]);
        const QVGridShape shape = QVEditorRules::CustomGridShape(c[0]);
        EXPECT_EQ(c[1], shape.columns);
        EXPECT_EQ(c[2], shape.rows);
        // Three fields fill their row, so 3 / 3 + 1 gives a second row and 6 cells for the 4
        // needed. The max treats a negative count as no fields, which still needs one cell for the
        // button.
        EXPECT_GE(shape.columns * shape.rows, std::max(c[0], 0) + 1);  // room for the button
    }
}

TEST(QVEditorRulesTest, ColourChooserHoldsEverySwatchOnce)
{
    // Worked by hand from the grid: left block r x 600 + k x 100, right block
    // r x 500 + k x 100 + 1200.
    const int positions[][2] = {{0, 0},     {5, 500},   {6, 1800},  {10, 2200}, {11, 600},
                                {17, 2300}, {22, 1200}, {27, 1700}, {28, 2800}, {32, 3200}};
    for (const auto& p : positions)
    {
        SCOPED_TRACE(p[0]);
        EXPECT_EQ(p[1], QVEditorRules::SwatchCodeAt(p[0]));
    }
    // The set drops duplicates. Since 0 to 3200 holds exactly 33 multiples of 100, finding 33
    // distinct ones with those ends proves that no code is missing or repeated.
    std::set<int> codes;
    for (int i = 0; i < QVEditorRules::SWATCH_COUNT; ++i)
    {
        const int code = QVEditorRules::SwatchCodeAt(i);
        EXPECT_EQ(0, code % 100);
        EXPECT_EQ(code, QVEditorRules::SwatchCodeOfButton(QVEditorRules::SwatchButtonId(code)));
        codes.insert(code);
    }
    // This must stop the test on failure, because begin and rbegin may not be dereferenced on an
    // empty set.
    ASSERT_EQ(33u, codes.size());
    EXPECT_EQ(0, *codes.begin());
    EXPECT_EQ(3200, *codes.rbegin());
    // The chooser answers its 33 buttons 9752 to 9784; 9770 is 1800, code 0 is the first.
    EXPECT_EQ(I_STYLE_SWATCH0, QVEditorRules::SwatchButtonId(0));
    // Button ids run in code order, not grid order: 3200 / 100 = 32 places after the first id.
    EXPECT_EQ(9784, QVEditorRules::SwatchButtonId(3200));
    EXPECT_EQ(1800, QVEditorRules::SwatchCodeOfButton(9770));
}
