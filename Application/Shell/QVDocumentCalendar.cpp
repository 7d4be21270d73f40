// The brewing calendar's entries: a recipe's brew day, fermentation stages, dry hops, bottling,
// conditioning and the day it is ready, and the brewer's dated notes, one entry per day of the
// month the calendar shows; and the calendar's month commands.
#include "Shell/QVDocument.h"

#include "QData.h"
#include "QOpts.h"
#include "QResource.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "VGlobals.h"

#include <wx/settings.h>

#include <algorithm>

namespace
{
// Stages longer than this many days are taken as this long: no typing slip makes a date that the
// date arithmetic cannot hold.
const int MAX_DAYS = 36500;

wxDateTime Noon(const wxDateTime& date)
{
    return wxDateTime(date.GetDay(), date.GetMonth(), date.GetYear(), 12);
}

wxDateTime DayOf(QData& record, int field)
{
    wxDateTime date;
    record.GetDate(field, date);
    return Noon(date);
}

wxDateTime AddDays(const wxDateTime& day, int days)
{
    return day + wxDateSpan::Days(std::max(-MAX_DAYS, std::min(days, MAX_DAYS)));
}

wxString Text(int id)
{
    return QGetRes()->GetString(id);
}

// Whole days of a typed number of days: 2.5 counts as 2, 2.6 as 3.
int WholeDays(double days)
{
    double rounded = days + 0.499;
    if (rounded != rounded)  // no number
        return 0;
    return int(std::max(double(-MAX_DAYS), std::min(rounded, double(MAX_DAYS))));
}

// The days of a recipe the calendar marks, each as its noon.
struct RecipeDays
{
    wxDateTime brewed, secondary, tertiary, bulk, bottled, ready;
};

// Calls `each(day, isFirst, isLast)` for every day from `first` through `last` that lies in the
// range asked for; the flags tell the stage's own first and last day.
template <typename Each>
void ForDaysInRange(const wxDateTime& first, const wxDateTime& last, const QVCalRange& range,
                    Each each)
{
    wxDateTime day = first.IsEarlierThan(range.first) ? range.first : first;
    wxDateTime end = last.IsLaterThan(range.last) ? range.last : last;
    for (; !day.IsLaterThan(end); day = AddDays(day, 1))
        each(day, day.IsSameDate(first), day.IsSameDate(last));
}

VCalItem* NewItem(const wxDateTime& day, const wxColour& background, const wxColour& text)
{
    VCalItem* item = new VCalItem;
    item->m_date = day;
    item->m_background = background;
    item->m_textColour = text;
    return item;
}

// The brewer whose recipes alone are shown with option 8503: the default recipe's. Empty when
// there is no default recipe.
bool ReferenceBrewer(QDb& db, wxString& brewer)
{
    QSchema* recipeType = db.GetSchema(RT_RECIPE);
    if (!recipeType || !recipeType->GetDefObject())
        return false;
    QData defaults(&db, recipeType->GetDefObject());
    return defaults.IsValid() && defaults.HasField(F_R_BREWER) &&
           defaults.GetField(F_R_BREWER, brewer, 0);
}

// The recipe's dry hops: each from its day of its stage for its number of days. The ingredients
// come from the recipe model's selection of what goes in after the boil.
void AddDryHops(QArrayCalItems& items, QData& table, QData& recipe, const QVCalRange& range,
                const RecipeDays& days)
{
    int selection = QVRecipe::GetSelectedIngredients(recipe, F_R_BOTTLING_INGREDIENTS);
    if (selection <= 0)
        return;
    QDb* db = recipe.GetDb();
    QData chosen(db, selection);
    std::vector<int> ids;
    chosen.TGetItems(ids);
    const wxString name = recipe.GetName();
    for (int id : ids)
    {
        QData hop(db, id);
        if (hop.GetType() != RT_HOPS)
            continue;
        const int start = WholeDays(hop.GetDouble(F_H_DRY_START));
        wxDateTime first;
        switch (hop.GetInt(F_H_DRY_PHASE))
        {
        case 1:  // primary: counted from the day after brewing
            first = AddDays(days.brewed, start + 1);
            break;
        case 2:
            first = AddDays(days.secondary, start);
            break;
        case 3:
            first = AddDays(days.tertiary, start);
            break;
        case 4:
            first = AddDays(days.bulk, start);
            break;
        default:  // before bottling
            first = AddDays(days.bottled, -start);
            break;
        }
        wxString title;
        hop.GetField(F_ING_LONG_NAME, title, 0);
        QVDocument::AddOneRecipeCalItem(
            items, table, recipe, first, AddDays(first, WholeDays(hop.GetDouble(F_H_DRY_TIME))),
            range, title, wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK),
            wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT), RT_HOPS, name.wc_str());
    }
    chosen.Free();  // the selection's table only: it does not own the recipe's ingredients
}
}  // namespace

QVCalRange::QVCalRange(const wxDateTime& from, const wxDateTime& to)
    : first(Noon(from)), last(Noon(to))
{
}

void QVDocument::RefreshCalItems(QDb& db, QArrayCalItems& items, wxDateTime& from, wxDateTime& to)
{
    QVCalRange range(from, to);
    // 1. Notes of the range.
    QData notes(&db, db.GetTopTable(RT_NOTES));
    std::vector<int> ids;
    notes.TGetItems(ids);
    for (int id : ids)
    {
        QData note(&db, id);
        int type = note.GetInt(F_NOTE_TYPE);
        if (type == 0)
            continue;
        wxDateTime start, end;
        note.GetDate(type == 1 ? F_NOTE_START : F_NOTE_END, start);
        note.GetDate(F_NOTE_END, end);
        if (!start.IsLaterThan(to) && !end.IsEarlierThan(from))
            AddNoteToCalItems(items, note, range);
    }
    // 2. Recipes: of one named folder, of the top level, or all; the cloud's by the same rule.
    QOpts* opts = QGetOpt();
    bool cloud = opts->GetInt(O_CAL_CLOUD) != 0;
    QData recipes(&db, db.GetTopTable(RT_RECIPE));
    QData cloudRecipes(&db, db.GetTopTable(T_CLOUD_RECIPES));
    int local = -1, inCloud = -1;  // folder keys; -1 all
    switch (opts->GetInt(O_CAL_RECIPES))
    {
    case 1:
    {
        wxString name = opts->GetString(O_BREW_LOG_FOLDER);
        QData folders(&db, db.GetTopTable(RT_FOLDER));
        QData folder(&db, folders.IsValid() ? folders.TFindFirstItemNamed(name) : 0);
        if (!folder.IsValid())
            return;  // no folder of that name: no recipe at all, local or cloud
        local = folder.GetFolderId();
        QData cloudFolders(&db, db.GetTopTable(RT_CLOUD_FOLDER));
        QData cloudFolder(&db, cloudFolders.IsValid() ? cloudFolders.TFindFirstItemNamed(name) : 0);
        cloud = cloud && cloudFolder.IsValid();
        inCloud = cloud ? cloudFolder.GetFolderId() : -1;
        break;
    }
    case 2:
        local = inCloud = 0;
        break;
    default:
        break;
    }
    if (recipes.IsValid())
        AddRecipeCalFolder(db, recipes, items, from, to, local);
    if (cloud && cloudRecipes.IsValid())
        AddRecipeCalFolder(db, cloudRecipes, items, from, to, inCloud);
}

void QVDocument::AddRecipeCalFolder(QDb& db, QData& table, QArrayCalItems& items, wxDateTime& from,
                                    wxDateTime& to, int folder)
{
    bool oneBrewer = QGetOpt()->GetInt(O_CAL_BREWER) != 0;
    wxString reference;
    oneBrewer = oneBrewer && ReferenceBrewer(db, reference);
    QVCalRange range(from, to);
    std::vector<int> ids;
    table.TGetItems(ids);
    for (int id : ids)
    {
        QData recipe(&db, id);
        if (recipe.IsTable() || recipe.GetType() != RT_RECIPE)
            continue;
        if (folder >= 0 && recipe.GetParentFolderId() != folder)
            continue;
        wxDateTime brewed, ready;
        recipe.GetDate(F_R_DATE, brewed);
        recipe.GetDate(F_R_END_DATE, ready);
        if (brewed.IsLaterThan(to) || ready.IsEarlierThan(from))
            continue;
        wxString brewer;
        if (oneBrewer && (!recipe.GetField(F_R_BREWER, brewer, 0) || brewer != reference))
            continue;
        AddRecipeToCalItems(items, table, recipe, range);
    }
}

void QVDocument::AddRecipeToCalItems(QArrayCalItems& items, QData& table, QData& recipe,
                                     const QVCalRange& range)
{
    const RecipeDays days = {DayOf(recipe, F_R_DATE),          DayOf(recipe, F_R_SECONDARY_DATE),
                             DayOf(recipe, F_R_TERTIARY_DATE), DayOf(recipe, F_R_BULK_AGE_DATE),
                             DayOf(recipe, F_R_BOTTLING_DATE), DayOf(recipe, F_R_END_DATE)};
    const int stages = recipe.GetInt(F_R_STAGES);
    const wxString name = recipe.GetName();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    auto stage = [&](const wxDateTime& first, const wxDateTime& last, int title)
    {
        AddOneRecipeCalItem(items, table, recipe, first, last, range, Text(title) + name, face,
                            text, 0, nullptr);
    };
    // Each stage ends the day before the next date of the recipe, whether that stage shows or not.
    stage(days.brewed, days.brewed, S_CAL_BREW_DAY);
    stage(AddDays(days.brewed, 1), AddDays(days.secondary, -1), S_CAL_PRIMARY);
    AddDryHops(items, table, recipe, range, days);
    if (stages > 1)
        stage(days.secondary, AddDays(days.tertiary, -1), S_CAL_SECONDARY);
    if (stages > 2)
        stage(days.tertiary, AddDays(days.bulk, -1), S_CAL_TERTIARY);
    if (stages > 3)
        stage(days.bulk, AddDays(days.bottled, -1), S_CAL_BULK_AGING);
    stage(days.bottled, days.bottled, S_CAL_BOTTLING);
    stage(AddDays(days.bottled, 1), AddDays(days.ready, -1), S_CAL_CONDITIONING);
    stage(days.ready, days.ready, S_CAL_DUE);
}

void QVDocument::AddOneRecipeCalItem(QArrayCalItems& items, QData& table, QData& recipe,
                                     const wxDateTime& first, const wxDateTime& last,
                                     const QVCalRange& range, const wxString& title,
                                     const wxColour& background, const wxColour& textColour,
                                     int icon, const wchar_t* extra)
{
    const int iconId = icon ? icon : recipe.GetIconResId();
    ForDaysInRange(first, last, range,
                   [&](const wxDateTime& day, bool isFirst, bool)
                   {
                       VCalItem* item = NewItem(day, background, textColour);
                       if (extra)
                           item->m_extra = extra;
                       item->m_tableId = table.GetId();
                       item->m_recordId = recipe.GetId();
                       item->m_iconId = iconId;
                       item->m_title = title;
                       item->m_shown = isFirst;  // later days count in the badge and the menu
                       items.Add(item);
                   });
}

void QVDocument::AddNoteToCalItems(QArrayCalItems& items, QData& note, const QVCalRange& range)
{
    const wxDateTime last = DayOf(note, F_NOTE_END);
    const wxDateTime first = note.GetInt(F_NOTE_TYPE) == 1 ? DayOf(note, F_NOTE_START) : last;
    const int notesTable = note.GetDb()->GetTopTable(RT_NOTES);
    const wxString name = note.GetName();
    const int icon = note.GetIconResId();
    ForDaysInRange(first, last, range,
                   [&](const wxDateTime& day, bool isFirst, bool isLast)
                   {
                       VCalItem* item =
                           NewItem(day, wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK),
                                   wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
                       item->m_title = isLast    ? Text(S_CAL_DUE) + name
                                       : isFirst ? Text(S_CAL_STARTS) + name
                                                 : name;
                       item->m_tableId = notesTable;
                       item->m_recordId = note.GetId();
                       item->m_iconId = icon;
                       item->m_shown = isFirst || isLast;
                       items.Add(item);
                   });
}

void QVDocument::ChangeCalendarMonth(int command, VView* view)
{
    if (!view || !HasView(view) || view->GetType() != VView::TYPE_CALENDAR || !view->GetCalendar())
        return;
    const struct
    {
        int command, months;
    } moves[] = {{M_CAL_NEXT_MONTH, 1},
                 {M_CAL_PREV_MONTH, -1},
                 {M_CAL_THIS_MONTH, 0},
                 {M_CAL_NEXT_YEAR, 12},
                 {M_CAL_PREV_YEAR, -12}};
    for (const auto& move : moves)
        if (move.command == command)
            view->GetCalendar()->MoveMonth(move.months);
}
