// The fermentation log's readings, list texts, graph points and CSV export.
#include "Editor/QVFermLog.h"

#include "Editor/QVBrewSession.h"
#include "Editor/QVBrewTimer.h"
#include "Editor/QVFermImport.h"
#include "QData.h"
#include "QDb.h"
#include "QStream.h"
#include "QVResIds.h"
#include "Recipe/QVRecipe.h"
#include "Tables/QVTableFrame.h"
#include "VGlobals.h"
#include "VGraph.h"
#include "VListColumns.h"
#include "VListCtrl.h"
#include "VLocale.h"
#include "VSeams.h"
#include "VUnits.h"

#include <wx/datetime.h>
#include <wx/settings.h>

namespace
{
// A sentinel rather than NaN or a gap: GraphPoints still pushes a value into every series for each
// reading, so index i means the same reading in all four arrays.
constexpr double MISSING = -100;  // a value the graph leaves out
constexpr double FIRST_PH = 4.5;  // the pH a new log starts from

// The values stored in F_AD_TYPE. SetKindFromValid writes them and CellText compares against them,
// so the numbers are data in saved records and must not be renumbered.
enum Kind
{
    TEMP_AND_GRAVITY = 0,
    TEMP_ONLY = 1,
    GRAVITY_ONLY = 2
};

// Wraps whatever id the recipe holds for its log, which need not be a table. Callers therefore
// test IsTable before any table call.
QData LogOf(QData& recipe)
{
    return QData(recipe.GetDb(), recipe.GetObject(F_R_AGE_DATA));
}

// The value of `field` with its unit label while `validField` is set, else "-".
void ValueOrDash(QData& row, int validField, int field, wxString& text)
{
    text.clear();
    if (row.GetInt(validField))
        row.GetField(field, text, QV_TEXT_UNITS);
    else
        text = wxT("-");
}

// Seconds of a date field, as the clock counts them.
long long Seconds(QData& row, int field)
{
    // Going through ticks gives plain integers, so GraphPoints can subtract and compare moments
    // without date arithmetic.
    wxDateTime date;
    row.GetDate(field, date);
    return date.GetTicks();
}

// Whole minutes from `start` to `t` as days: the graph's x.
double DaysFrom(long long start, long long t)
{
    // The integer division drops the seconds before the result becomes fractional. A reading 90061
    // seconds after the start is 1501 minutes, so x is 1501 / 1440, about 1.042. A reading two
    // hours before the start gives -120 / 1440, about -0.083.
    return static_cast<double>((t - start) / 60) / 1440.0;
}

// Compares calendar dates in local time, not a 24-hour distance: 23:50 and 00:10 are different
// days although only 20 minutes lie between them.
bool SameDay(long long a, long long b)
{
    return wxDateTime(static_cast<time_t>(a)).IsSameDate(wxDateTime(static_cast<time_t>(b)));
}

// The profile's days in all: each stage that its stage count uses, and the aging.
double ProfileDays(QData& profile)
{
    // The stage count is zero-based: 0 uses the primary stage alone and 3 uses all four. With a
    // count of 1, a primary of 4 days, a secondary of 10 and an aging of 30, the sum is 44,
    // whatever the tertiary and fourth fields hold.
    const int stages = profile.GetInt(F_AG_TYPE);
    double days = profile.GetDouble(F_AG_PRIMARY_DAYS) + profile.GetDouble(F_AG_AGE_DAYS);
    if (stages > 0)
        days += profile.GetDouble(F_AG_SECONDARY_DAYS);
    if (stages > 1)
        days += profile.GetDouble(F_AG_TERTIARY_DAYS);
    if (stages > 2)
        days += profile.GetDouble(F_AG_FOURTH_DAYS);
    return days;
}

// The points are collected in std::vector, while the graph's SetZData is handed QArrayDouble, so
// each series is copied over in order.
QArrayDouble ToArray(const std::vector<double>& values)
{
    QArrayDouble array;
    for (double v : values)
        array.Add(v);
    return array;
}
}  // namespace

// The flag decides, not the number: a row whose flag is off shows "-" even if a gravity is still
// stored in it. TempText and PhText work the same way on their own pairs of fields.
void QVFermLog::GravityText(QData& row, wxString& text)
{
    ValueOrDash(row, F_AD_GRAVITY_VALID, F_AD_GRAVITY, text);
}

void QVFermLog::TempText(QData& row, wxString& text)
{
    ValueOrDash(row, F_AD_TEMP_VALID, F_AD_TEMP, text);
}

void QVFermLog::PhText(QData& row, wxString& text)
{
    ValueOrDash(row, F_AD_PH_VALID, F_AD_PH, text);
}

void QVFermLog::SetKindFromValid(QData& row)
{
    // Temperature is tested first, so a reading with neither flag set ends as GRAVITY_ONLY. The pH
    // flag has no part in the kind.
    int kind = TEMP_AND_GRAVITY;
    if (!row.GetInt(F_AD_TEMP_VALID))
        kind = GRAVITY_ONLY;
    else if (!row.GetInt(F_AD_GRAVITY_VALID))
        kind = TEMP_ONLY;
    row.SetInt(F_AD_TYPE, kind);
}

int QVFermLog::NewReading(QData& recipe)
{
    QDb* db = recipe.GetDb();
    QData row(db, db->New(RT_AGE_DATA));
    row.SetInt(F_AD_OLD_FORMAT, 0);
    row.SetDateTime(F_AD_TIME, static_cast<long>(QNow()));
    QData log = LogOf(recipe);
    // A recipe without a log table counts as one with an empty log and takes the first-reading
    // path.
    const int count = log.IsTable() ? log.TGetSize() : 0;
    if (count == 0)
    {
        row.SetDouble(F_AD_TEMP, recipe.GetDouble(F_R_PRIMARY_TEMP));
        row.SetDouble(F_AD_GRAVITY, recipe.GetDouble(F_R_OG));
        row.SetDouble(F_AD_PH, FIRST_PH);
        g_ad_start_og = 0;  // the first reading is wort: no alcohol to correct for
        return row.GetId();
    }
    // Last means last in table order. GraphPoints sorts the table by date, so after the graph has
    // been drawn this is the reading with the latest date, not necessarily the one entered last.
    QData last(db, log.TGetItem(count - 1));
    // The flags are copied along with the values, so the entry dialog opens with the same boxes
    // checked as for the previous reading.
    for (int field : {F_AD_TEMP_VALID, F_AD_GRAVITY_VALID, F_AD_PH_VALID})
        row.SetInt(field, last.GetInt(field));
    for (int field : {F_AD_TEMP, F_AD_GRAVITY, F_AD_PH})
        row.SetDouble(field, last.GetDouble(field));
    g_ad_start_og = recipe.GetDouble(F_R_OG);
    return row.GetId();
}

void QVFermLog::Append(QData& recipe, QData& row)
{
    // The kind must be set before the row is in the log, because CellText chooses what a column
    // shows from it.
    SetKindFromValid(row);
    QData log = LogOf(recipe);
    if (log.IsTable())
        log.TAdd(row.GetId());
}

void QVFermLog::ClearLog(QData& recipe)
{
    // The table itself stays in place, so readings can be added again straight away.
    QData log = LogOf(recipe);
    if (log.IsTable())
        log.TEmpty(/*unlink=*/false);
}

void QVFermLog::DeleteReadings(QData& recipe, const std::vector<int>& ids)
{
    QData log = LogOf(recipe);
    if (!log.IsTable())
        return;
    // Deleting by id rather than by position means that removing one reading does not shift the
    // target of the next.
    for (int id : ids)
        log.TDeleteId(id);
}

void QVFermLog::ReplaceLog(QData& recipe, const std::vector<int>& rows)
{
    // Clearing comes first, since afterwards it would free the new rows as well. For the same
    // reason `rows` must not name readings that are already in this log.
    ClearLog(recipe);
    QData log = LogOf(recipe);
    // Each id is either added or freed. Without a log table nothing would own the new records, so
    // they are released here instead of staying behind in the database.
    for (int id : rows)
    {
        if (log.IsTable())
            log.TAdd(id);
        else
            QData(recipe.GetDb(), id).Free();
    }
}

QVFermPoints QVFermLog::GraphPoints(QData& recipe, QData& profile)
{
    QVFermPoints points;
    // The axis settings are chosen before the log is looked at, so a recipe without readings still
    // gets the scale that fits the gravity unit.
    if (QVTableFrame::GetOption(O_UNIT_GRAVITY, QU_SG) == QU_PLATO)
    {
        points.gravityTick = 5;
        points.gravityDecimals = 1;
    }
    QData log = LogOf(recipe);
    if (!log.IsTable())
        return points;
    // Sorting changes the recipe's own table, not a copy. It puts the points in order of x and
    // makes the first row drawn the earliest one.
    wxArrayInt byDate;
    byDate.Add(F_AD_TIME);
    log.TSort(byDate);
    const long long start = Seconds(recipe, F_R_DATE);
    // The span is cut to whole hours before it becomes seconds: 10.53 days are 252.72 hours, which
    // gives 252 * 3600 = 907200 seconds.
    const long long end = start + static_cast<long long>(24 * ProfileDays(profile)) * 3600;
    for (int i = 0; i < log.TGetSize(); ++i)
    {
        QData row(recipe.GetDb(), log.TGetItem(i));
        if (!row.IsValid())
            continue;
        // The conversion has to precede the reads below, which rely on the valid flags.
        QVRecipe::ConvertLegacyAgeType(row);
        const long long t = Seconds(row, F_AD_TIME);
        // Readings of the brew day count from its morning, and those of the last day to its end.
        if ((t < start && !SameDay(t, start)) || (t > end && !SameDay(t, end)))
            continue;
        // Taken once, from the first reading that passes the date test, even if that reading holds
        // no gravity. The label stays empty when no reading is drawn.
        if (points.x.empty())
            row.GetFieldUnitLabel(F_AD_GRAVITY, points.gravityUnit);
        points.x.push_back(DaysFrom(start, t));
        auto value = [&row](int validField, int field)
        { return row.GetInt(validField) ? row.GetDisplayDouble(field) : MISSING; };
        points.gravity.push_back(value(F_AD_GRAVITY_VALID, F_AD_GRAVITY));
        points.temperature.push_back(value(F_AD_TEMP_VALID, F_AD_TEMP));
        points.ph.push_back(value(F_AD_PH_VALID, F_AD_PH));
    }
    // Here the limits are exact, without the whole-day allowance that readings get. Outside them
    // `today` keeps its default of -1.
    const long long now = static_cast<long long>(QNow());
    if (now >= start && now <= end)
        points.today = DaysFrom(start, now);
    return points;
}

void QVFermLog::FillAgeDataGraph(QData& recipe, QData& profile, VGraph* graph)
{
    if (!graph)
        return;
    // Collecting the points has side effects on the log, namely the sort and the conversion, so
    // they happen only when there is a graph to fill.
    const QVFermPoints points = GraphPoints(recipe, profile);
    graph->SetZTickInc(points.gravityTick, points.gravityDecimals);
    graph->SetZUnits(points.gravityUnit);
    graph->SetToday(points.today);
    wxString gravity, temperature, ph;
    QGetResString(S_AD_SERIES_GRAVITY, gravity);
    QGetResString(S_TG_TEMPERATURE, temperature);
    QGetResString(S_AD_SERIES_PH, ph);
    graph->SetPopupLabels(gravity, temperature, ph);
    graph->SetZData(ToArray(points.x), ToArray(points.gravity), ToArray(points.temperature),
                    ToArray(points.ph), wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
}

wxString QVFermLog::CellText(QData& row, int fieldId)
{
    wxString text;
    // The two column ids stand for computed texts that would carry a unit label. While the kind
    // says the reading holds the value, the id is swapped for the number's own field; otherwise
    // the column's text is used as it is. With kind 1, the temperature column is swapped and the
    // gravity column is not.
    const int kind = row.GetInt(F_AD_TYPE);
    if (fieldId == F_AD_TEMP_COL && kind != GRAVITY_ONLY)
        fieldId = F_AD_TEMP;
    else if (fieldId == F_AD_GRAVITY_COL && kind != TEMP_ONLY)
        fieldId = F_AD_GRAVITY;
    row.GetField(fieldId, text, 0);
    return text;
}

void QVFermLog::SaveAgeDataCSV(QDb* db, const VListColumns& columns, const std::vector<int>& rows,
                               QStream& out)
{
    // QDecimal is a global that the number formatting reads, so it is saved here and put back
    // after the last row. Otherwise the rest of the program would go on showing "." as its decimal
    // sign.
    const int decimal = QDecimal;
    QDecimal = '.';
    wxString line;
    for (int c = 0; c < columns.GetSize(); ++c)
    {
        wxString label;
        columns.GetLabel(c, label);
        line += QStream::CSVCell(label);
    }
    out.Write(line + wxT("\n"));
    for (int id : rows)
    {
        QData row(db, id);
        line.clear();
        // A row id that no longer names a valid record still gets one empty cell per column, so
        // the lines stay aligned with the header.
        for (int c = 0; c < columns.GetSize(); ++c)
            line += QStream::CSVCell(row.IsValid() ? CellText(row, columns.GetId(c)) : wxString());
        out.Write(line + wxT("\n"));
    }
    QDecimal = decimal;
}

void QVFermLog::SaveAgeDataCSV(QDb* db, VListCtrl* list, QStream& out)
{
    if (!list || !list->GetColumns())
        return;
    // The ids are taken in the order the list shows them, so the export follows the list's present
    // sorting.
    std::vector<int> rows;
    for (int r = 0; r < list->GetRowCount(); ++r)
        rows.push_back(list->GetRowKey(r));
    SaveAgeDataCSV(db, *list->GetColumns(), rows, out);
}

bool QVFermLog::WriteAgeDataCSV(QDb* db, VListCtrl* list, const wxString& path)
{
    // The rows are read inside the callback, when the stream is ready for them, so `list` must
    // stay alive until WriteCSVFile returns.
    return QStream::WriteCSVFile(
        path, [db, list](QStream& out) { SaveAgeDataCSV(db, list, out); },
        L"QVFermLog::WriteAgeDataCSV");
}
