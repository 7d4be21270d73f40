// The editor's type, lock and count rules: small answers kept apart from the windows so that each
// is tried on its own and the tabs agree on them.
#include "Editor/QVEditorRules.h"

#include "QVResIds.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr int STYLE_KINDS_WITH_SWATCH[] = {3, 4, 6};  // style kinds (7056) of non-beer drinks
constexpr int PALE_WINE_SWATCH = 200;
constexpr int BEER_GLASS = -1;
constexpr int SWATCH_STEP = 100;
constexpr int LEFT_COLUMNS = 6;  // the chooser's left block of columns
constexpr int MAX_CUSTOM_COLUMNS = 3;
}  // namespace

bool QVEditorRules::IsMashed(int type)
{
    return type == PARTIAL_MASH || type == ALL_GRAIN;
}

bool QVEditorRules::IsBeer(int type)
{
    return type < CIDER;
}

bool QVEditorRules::MashFieldsEnabled(int type, bool locked)
{
    return !locked && IsMashed(type);
}

QVDesignRows QVEditorRules::DesignRows(int type, bool hasBoilIngredients)
{
    return {hasBoilIngredients, IsBeer(type), IsMashed(type)};
}

QVStageFields QVEditorRules::StageFields(int stages, bool locked)
{
    const int s = locked ? 0 : stages;
    return {s > 1, s > 2};
}

int QVEditorRules::SwatchAfterTypeChange(int type, int swatch, int styleKind, int styleSwatch)
{
    if (IsBeer(type))
        return BEER_GLASS;
    if (swatch >= 0)
        return swatch;
    const bool kindHasSwatch =
        std::find(std::begin(STYLE_KINDS_WITH_SWATCH), std::end(STYLE_KINDS_WITH_SWATCH),
                  styleKind) != std::end(STYLE_KINDS_WITH_SWATCH);
    return kindHasSwatch && styleSwatch >= 0 ? styleSwatch : PALE_WINE_SWATCH;
}

int QVEditorRules::SliderCommand(int controlId)
{
    switch (controlId)
    {
    case F_R_OG_SLIDER:
        return M_ADJUST_GRAVITY;
    case F_R_IBU_SLIDER:
        return M_ADJUST_BITTERNESS;
    case F_R_COLOR_SLIDER:
    case F_R_IMAGE:
        return M_ADJUST_COLOR;
    default:
        return 0;
    }
}

QVGridShape QVEditorRules::CustomGridShape(int count)
{
    const int n = std::max(count, 0);
    const int columns = std::clamp(n, 1, MAX_CUSTOM_COLUMNS);
    return {columns, n / columns + 1};
}

int QVEditorRules::SwatchCodeAt(int index)
{
    const int column = index % SWATCH_COLUMNS;
    const int row = index / SWATCH_COLUMNS;
    if (column < LEFT_COLUMNS)
        return row * LEFT_COLUMNS * SWATCH_STEP + column * SWATCH_STEP;
    // The right block starts at 1800 (after 3 rows of 6) and holds 5 a row.
    return row * (SWATCH_COLUMNS - LEFT_COLUMNS) * SWATCH_STEP + column * SWATCH_STEP + 1200;
}

int QVEditorRules::SwatchButtonId(int code)
{
    return I_STYLE_SWATCH0 + code / SWATCH_STEP;
}

int QVEditorRules::SwatchCodeOfButton(int id)
{
    return (id - I_STYLE_SWATCH0) * SWATCH_STEP;
}
