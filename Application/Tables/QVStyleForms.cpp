// The forms of the style table: the full form with its ranges in grids and its glass button (a
// beer glass in the colour of the range, or a wine glass whose colour the brewer chooses), and
// the recipe editor's style chooser.
#include "Tables/QVStyle.h"

#include "QData.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"
#include "VListCtrl.h"
#include "VPanel.h"
#include "VSizer.h"
#include "VSizerFactory.h"

#include <wx/bmpbuttn.h>

#include <array>

namespace
{
// The style that makes a text's control fill its cell.
const int STYLE_FILL_CELL = 0x800000;
// The minimum of a range row: the control alone, the row text and the maximum's label say it.
const int RANGE_MIN_FLAGS = 0x8080;

// The glass of the style at quarter scale: a beer glass of the mean colour, or the wine glass of
// its swatch; null when there is no picture.
wxBitmap* GlassPicture(QData& style)
{
    const QVTableFrame::Links& links = QVTableFrame::GetLinks();
    const int glass = style.GetInt(F_S_GLASS);
    if (glass >= 0)
        return links.getWineGlass(glass, true);
    const double mean = (style.GetDouble(F_S_COLOR_MIN) + style.GetDouble(F_S_COLOR_MAX)) / 2;
    return links.getBeerGlass(mean, true);
}

// A titled grid of range rows under the headings "Minimum" and "Maximum".
VSizer* RangeGrid(VSizerFactory& f, int titleId, std::initializer_list<std::array<int, 3>> rows)
{
    f.BeginGrid(int(rows.size()) + 1, 3, false);
    f.AddTextToGrid({0, S_STYLE_HEAD_MIN, S_STYLE_HEAD_MAX});
    for (const auto& row : rows)
    {
        f.AddTextToGrid({row[0]});
        f.AddFieldToGrid(row[1], RANGE_MIN_FLAGS);
        f.AddFieldToGrid(row[2], 0);
    }
    return f.EndGrid(titleId);
}

void Refill(wxWindow& panel)
{
    if (VListCtrl* list = wxDynamicCast(panel.FindWindow(VID_CHOOSER_LIST), VListCtrl))
        list->UpdateList();
}
}  // namespace

VSizer* QVStyle::StyleSizerFunc(wxWindow* parent, QData* style, int)
{
    VSizerFactory f(parent, *style);
    VSizer* box = VSizer::NewBoxSizer(0);
    VSizer* row = VSizer::NewBoxSizer(1);
    row->Add(
        f.GetLabeledGroup(S_STYLE_TITLE_STYLE, {F_S_NAME, F_S_CATEGORY, F_S_GUIDE}, nullptr, false),
        0, false, 1);
    row->Add(f.GetLabeledGroup(S_STYLE_TITLE_NUMBER, {F_S_CAT_NUMBER, F_S_TYPE}, nullptr, false), 0,
             false, 1);
    box->Add(row, 0, false, 1);
    VSizer* ranges = VSizer::NewBoxSizer(0);
    row = VSizer::NewBoxSizer(1);
    row->Add(RangeGrid(f, S_TG_GRAVITY,
                       {{S_STYLE_ROW_OG, F_S_OG_MIN, F_S_OG_MAX},
                        {S_STYLE_ROW_FG, F_S_FG_MIN, F_S_FG_MAX}}),
             0, false, 1);
    row->Add(RangeGrid(f, S_STYLE_TITLE_BITTER,
                       {{S_STYLE_ROW_IBU, F_S_IBU_MIN, F_S_IBU_MAX},
                        {S_TG_CARBONATION, F_S_CARB_MIN, F_S_CARB_MAX}}),
             0, false, 1);
    ranges->Add(row, 0, false, 1);
    row = VSizer::NewBoxSizer(1);
    row->Add(RangeGrid(f, S_STYLE_TITLE_COLOR, {{S_TG_COLOR, F_S_COLOR_MIN, F_S_COLOR_MAX}}), 0,
             false, 1);
    row->Add(RangeGrid(f, S_STYLE_TITLE_ALCOHOL, {{S_STYLE_ROW_ABV, F_S_ABV_MIN, F_S_ABV_MAX}}), 0,
             false, 1);
    ranges->Add(row, 0, false, 1);
    VSizer* withGlass = VSizer::NewBoxSizer(1);
    withGlass->Add(ranges, 0, false, 1);
    if (wxBitmap* glass = GlassPicture(*style))
        withGlass->Add(new wxBitmapButton(parent, M_STYLE_GLASS, *glass), 0, false, 1);
    box->Add(withGlass, 0, false, 1);
    for (int id : {F_S_NOTES, F_S_PROFILE, F_S_INGREDIENTS, F_S_EXAMPLES})
        box->Add(f.GetField(id, STYLE_FILL_CELL), 1, true, 1);
    box->Add(f.GetField(F_S_EXTRA, STYLE_FILL_CELL), 0, true, 1);
    return box;
}

VSizer* QVStyle::StyleChooserFunc(wxWindow*, QData*, int)
{
    VSizer* box = VSizer::NewBoxSizer(1);
    box->AsSizer()->AddStretchSpacer(1);
    return box;
}

void QVStyle::RefreshStyleDialog(wxWindow* panel, QData* style, int changedFieldId)
{
    if (!panel || !style)
        return;
    const bool beer = IsBeer(style->GetInt(F_S_TYPE));
    if (changedFieldId == F_S_TYPE)
        style->SetInt(F_S_GLASS, beer ? -1 : 200);
    for (int id : {F_S_COLOR_MIN, F_S_COLOR_MAX})
        style->EnableDlgField(panel, id, beer);
    RefreshGlassBitmap(panel, style, changedFieldId);
}

void QVStyle::RefreshGlassBitmap(wxWindow* panel, QData* style, int)
{
    wxBitmapButton* button =
        panel && style ? wxDynamicCast(panel->FindWindow(M_STYLE_GLASS), wxBitmapButton) : nullptr;
    wxBitmap* glass = button ? GlassPicture(*style) : nullptr;
    if (!glass)
        return;
    button->SetBitmap(*glass);
    button->Refresh();
}

void QVStyle::RefreshStyleChooser(wxWindow* panel, QData* style, int changedFieldId)
{
    if (!style || changedFieldId != VID_CHOOSER_LIST)
        return;
    if (VPanel* chooser = QVTableFrame::TakeChosen(panel, *style, {}))
        chooser->UpdateData(/*save=*/false);
}

bool QVStyle::ChooseColorIcon(int, wxWindow& panel, QData& style)
{
    int swatch = style.GetInt(F_S_GLASS);
    if (swatch < 0)
        return true;  // a beer's glass follows its colour range
    if (QVTableFrame::GetLinks().chooseWineSwatch(panel, swatch))
    {
        style.SetInt(F_S_GLASS, swatch);
        RefreshGlassBitmap(&panel, &style, F_S_GLASS);
    }
    return true;
}

bool QVStyle::ChooserPlugin(int command, wxWindow& panel, QData& style)
{
    return QVTableFrame::ChooserPlugin(command, panel, style);
}

bool QVStyle::ChooserDisplayOpts(int, wxWindow& panel, QData&)
{
    Refill(panel);
    return true;
}
