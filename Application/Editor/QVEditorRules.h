// The recipe editor's rules that follow from the recipe's type, lock and counts alone: which
// fields, tools, tabs and layout rows a recipe has, the glass swatch after a type change and the
// commands of the Design tab's sliders. The window code asks these and applies the answers.
#pragma once

// Which rows and grids a layout holds for a recipe.
struct QVDesignRows
{
    bool bitterness;  // boiled recipes: the bitterness row of the style grid
    bool colour;      // beers: the colour row of the style grid
    bool mash;        // mashed recipes: the mash rows and grids
};

// Which fermentation-stage fields are enabled.
struct QVStageFields
{
    bool secondary;
    bool tertiary;
};

// The shape of the custom-fields grid.
struct QVGridShape
{
    int columns;
    int rows;
};

class QVEditorRules
{
public:
    // Recipe types (field 7193).
    enum Type
    {
        EXTRACT = 0,
        PARTIAL_MASH = 1,
        ALL_GRAIN = 2,
        CIDER = 3,
        MEAD = 4,
        WINE = 5,
        SELTZER = 6
    };
    static bool IsMashed(int type);  // partial mash or all grain: mash fields, tab and grids
    static bool IsBeer(int type);    // below cider: colour row, convert and bitterness tools
    static bool MashFieldsEnabled(int type, bool locked);
    static QVDesignRows DesignRows(int type, bool hasBoilIngredients);
    // The secondary fields for more than one stage, the tertiary for more than two; none locked.
    static QVStageFields StageFields(int stages, bool locked);
    // The glass swatch (9749) after the type changed to `type`: a beer goes back to the glass by
    // colour (-1); another beverage keeps a chosen swatch, else takes the style's own swatch when
    // the style is of a kind with one (3, 4 or 6), else the pale wine swatch 200.
    static int SwatchAfterTypeChange(int type, int swatch, int styleKind, int styleSwatch);
    // The command a click on a Design-tab slider or the glass sends; 0 for another control.
    static int SliderCommand(int controlId);
    // The custom-fields grid for `count` fields: 1 to 3 columns, one row more than fill them.
    static QVGridShape CustomGridShape(int count);
    // The colour chooser's swatch code at position `index` (0 to 32) of its 11-column grid: the six
    // left columns hold 0 to 1700 row by row, the five right ones 1800 to 3200.
    static int SwatchCodeAt(int index);
    static int SwatchButtonId(int code);    // the chooser's button of a code
    static int SwatchCodeOfButton(int id);  // the code a chooser button stands for
    static constexpr int SWATCH_COUNT = 33;
    static constexpr int SWATCH_COLUMNS = 11;
};
