// The fermentation-log imports: CSV files (generic and Tilt), the Tilt spreadsheet's values reply,
// the sheet link, and the check of the readings against the brew date.
#include "Editor/QVFermImport.h"

#include "Editor/QVFermLog.h"
#include "QData.h"
#include "QDb.h"
#include "QOpts.h"
#include "QStream.h"
#include "QVResIds.h"
#include "Tables/QVTableFrame.h"
#include "VCurl.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VMessageBox.h"
#include "VSeams.h"
#include "VUnits.h"

#include <wx/datetime.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace
{
constexpr double MISSING = -100;
constexpr double NO_PH = 4.5;
constexpr double HIGHEST_PH = 14;          // the scale's end: a larger number is no pH reading
constexpr int GENERIC_INTERVAL = 60;       // seconds: a generic file keeps one reading a minute
constexpr int FALLBACK_INTERVAL = 120;     // minutes, for an interval set below 0
constexpr double SHEET_EPOCH_DAY = 25569;  // the spreadsheet day number of 1 January 1970

// Plausible readings: a gravity in specific gravity, a temperature in °F.
bool Plausible(bool hasGravity, double gravity, bool hasTemp, double temperature)
{
    return !(hasGravity && (gravity < 0.05 || gravity > 1.4)) &&
           !(hasTemp && (temperature < -25 || temperature > 212));
}

// The number a cell begins with, read with "." as the decimal mark; 0 when it begins with none.
double CellNumber(const wxString& cell)
{
    wxString text = cell;
    text.Trim(true).Trim(false);
    size_t n = 0;
    if (n < text.length() && (text[n] == '+' || text[n] == '-'))
        ++n;
    while (n < text.length() &&
           (wxIsdigit(text[n]) || text[n] == '.' || text[n] == 'e' || text[n] == 'E' ||
            ((text[n] == '+' || text[n] == '-') && n > 0 &&
             (text[n - 1] == 'e' || text[n - 1] == 'E'))))
        ++n;
    double value = 0;
    for (; n > 0; --n)
        if (text.Left(n).ToCDouble(&value))
            return std::isfinite(value) ? value : 0;
    return 0;
}

int TiltIntervalSeconds(QData& recipe)
{
    // Held to ten years, the longest time a record holds, so that the seconds fit an int whatever
    // the recipe holds.
    const int minutes = std::min(recipe.GetInt(F_R_TILT_INTERVAL), int(QV_LONGEST_MINUTES));
    return (minutes < 0 ? FALLBACK_INTERVAL : minutes) * 60;
}

// True, and `last` moved to `t`, when `t` lies at least `interval` seconds from the last kept
// time in either direction.
bool Spaced(long long t, long long& last, int interval)
{
    if (std::llabs(t - last) < interval)
        return false;
    last = t;
    return true;
}

// One reading as it goes into the log.
struct Reading
{
    long long time = 0;
    bool hasTemp = false, hasGravity = false, hasPh = false;
    double temperature = MISSING, gravity = MISSING, ph = NO_PH;
};

int NewRow(QData& recipe, const Reading& r)
{
    QDb* db = recipe.GetDb();
    QData row(db, db->New(RT_AGE_DATA));
    row.SetDateTime(F_AD_TIME, static_cast<long>(r.time));
    row.SetInt(F_AD_TEMP_VALID, r.hasTemp ? 1 : 0);
    row.SetDouble(F_AD_TEMP, r.hasTemp ? r.temperature : MISSING);
    row.SetInt(F_AD_GRAVITY_VALID, r.hasGravity ? 1 : 0);
    row.SetDouble(F_AD_GRAVITY, r.hasGravity ? r.gravity : MISSING);
    row.SetInt(F_AD_PH_VALID, r.hasPh ? 1 : 0);
    row.SetDouble(F_AD_PH, r.hasPh ? r.ph : NO_PH);
    row.SetInt(F_AD_OLD_FORMAT, 0);
    QVFermLog::SetKindFromValid(row);
    return row.GetId();
}

void Tell(int textId)
{
    wxString text;
    QGetResString(textId, text);
    VHtmlMessageBox(text, wxT("QuillVane"), wxOK, nullptr, VTextCellSize(60, 18));
}

// The readings replace the log; without one the log stays and the brewer learns why.
QVImportResult Finish(QData& recipe, const std::vector<int>& rows)
{
    if (rows.empty())
    {
        Tell(S_AD_NOTHING_IMPORTED);
        return QVImportResult::NOTHING;
    }
    QVFermLog::ReplaceLog(recipe, rows);
    return QVImportResult::REPLACED;
}

// Column positions of a CSV file; -1 for a column the file does not have.
struct Columns
{
    int time = 0, temperature = 1, gravity = 2, ph = -1, colour = -1;
    int Highest() const { return std::max({time, temperature, gravity, ph, colour}); }
};

// The header line: exact, case-sensitive names; a later match replaces an earlier one.
void ReadHeader(const wxArrayString& cells, int mode, Columns& c)
{
    const bool tilt = mode == QVFermImport::TILT_CSV;
    for (int i = 0; i < int(cells.size()); ++i)
    {
        const wxString& name = cells[i];
        if (name == wxT("Time") || (!tilt && name == wxT("Date")))
            c.time = i;
        else if (name == wxT("Temp") || (!tilt && name == wxT("Temperature")))
            c.temperature = i;
        else if (name == wxT("SG") || (!tilt && name == wxT("Gravity")))
            c.gravity = i;
        else if (!tilt && (name == wxT("pH") || name == wxT("PH")))
            c.ph = i;
        else if (tilt && name == wxT("Color"))
            c.colour = i;
    }
}

// A generic file holds readings in the units the program shows; a Tilt file gravities in SG and
// temperatures in °F, or in °C when the recipe says so.
void ToNativeUnits(Reading& r, int mode, QData& recipe)
{
    bool celsius;
    if (mode == QVFermImport::GENERIC_CSV)
    {
        celsius = QVTableFrame::GetOption(O_UNIT_TEMPERATURE, QU_F) == QU_C;
        const int gravityUnit = int(QVTableFrame::GetOption(O_UNIT_GRAVITY, QU_SG));
        if (r.hasGravity && (gravityUnit == QU_PLATO || gravityUnit == QU_BRIX))
            r.gravity = QConvertUnits(r.gravity, gravityUnit, QU_SG);
    }
    else
        celsius = recipe.GetInt(F_R_TILT_CELSIUS) != 0;
    if (r.hasTemp && celsius)
        r.temperature = QConvertTemperature(r.temperature, QU_C, QU_F);
}

// One data line into `r`; false when the line gives no reading (its interval may still move).
bool ReadCSVReading(const wxArrayString& cells, const Columns& c, int mode, QData& recipe,
                    long long& last, int interval, Reading& r)
{
    auto present = [&cells](int column) { return column >= 0 && cells[column] != wxT("-"); };
    r.hasTemp = present(c.temperature);
    r.hasGravity = present(c.gravity);
    if (r.hasTemp)
        r.temperature = CellNumber(cells[c.temperature]);
    if (r.hasGravity)
        r.gravity = CellNumber(cells[c.gravity]);
    if (c.ph >= 0 && present(c.ph))
    {
        r.ph = CellNumber(cells[c.ph]);
        r.hasPh = r.ph > 0 && r.ph <= HIGHEST_PH;
        if (!r.hasPh)
            r.ph = NO_PH;
    }
    ToNativeUnits(r, mode, recipe);
    if (!Plausible(r.hasGravity, r.gravity, r.hasTemp, r.temperature))
        return false;
    wxDateTime when;
    wxString::const_iterator end;
    if (!when.ParseDateTime(cells[c.time], &end) || !when.IsValid())
        return false;
    r.time = when.GetTicks();
    // A date the records cannot hold would be stored as the present time.
    if (!QData::IsDateInRange(r.time) || !Spaced(r.time, last, interval))
        return false;
    const int colour = recipe.GetInt(F_R_TILT_COLOR);
    if (mode == QVFermImport::TILT_CSV && c.colour >= 0 && colour > 0)
    {
        wxString wanted;
        recipe.GetListText(F_R_TILT_COLOR, colour, wanted);
        if (cells[c.colour] != wanted)
            return false;
    }
    return true;
}

}  // namespace

QVFermImport::Links& QVFermImport::GetLinks()
{
    static Links links;
    return links;
}

QVImportResult QVFermImport::ImportCSVAgeData(const wxString& path, QData& recipe, int mode)
{
    QStream in;
    if (!in.OpenFile(path, QSTREAM_READ, QSTREAM_TEXT))
        return QVImportResult::FAILED;
    const int interval = mode == TILT_CSV ? TiltIntervalSeconds(recipe) : GENERIC_INTERVAL;
    const int decimal = QDecimal;
    QDecimal = '.';
    Columns columns;
    bool haveHeader = false;
    long long last = 0;
    std::vector<int> rows;
    wxArrayString cells;
    while (in.ReadCSVLine(cells))
    {
        if (cells.size() < 4)
            continue;
        if (!haveHeader)
        {
            ReadHeader(cells, mode, columns);
            haveHeader = true;
            continue;
        }
        // A line shorter than the header's columns has nothing where they point.
        if (columns.Highest() >= int(cells.size()))
            continue;
        Reading reading;
        if (ReadCSVReading(cells, columns, mode, recipe, last, interval, reading))
            rows.push_back(NewRow(recipe, reading));
    }
    QDecimal = decimal;
    return Finish(recipe, rows);
}

long long QVFermImport::SheetDaySeconds(double dayNumber)
{
    // The day number is local time: the zone's present offset takes it to UTC.
    const time_t now = QNow();
    struct tm local;
    localtime_r(&now, &local);
    const double seconds = ((dayNumber - SHEET_EPOCH_DAY) - local.tm_gmtoff / 86400.0) * 86400.0;
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e15)
        return LLONG_MIN;  // no date a record can hold
    return static_cast<long long>(seconds);
}

QVImportResult QVFermImport::ImportTiltJSON(const wxString& reply, QData& recipe)
{
    rapidjson::Document json;
    const wxScopedCharBuffer utf8 = reply.utf8_str();
    json.Parse<rapidjson::kParseIterativeFlag>(utf8.data(), utf8.length());
    if (json.HasParseError() || !json.IsObject() || !json.HasMember("values"))
        return QVImportResult::FAILED;
    const rapidjson::Value& values = json["values"];
    std::vector<int> rows;
    if (values.IsArray())
    {
        const int interval = TiltIntervalSeconds(recipe);
        long long last = 0;
        // Row 0 is the sheet's header; a row is [any, day number, SG, temperature in °F].
        for (rapidjson::SizeType i = 1; i < values.Size(); ++i)
        {
            const rapidjson::Value& row = values[i];
            if (!row.IsArray() || row.Size() != 4 || !row[1].IsDouble() || !row[2].IsDouble() ||
                !row[3].IsNumber())
                continue;
            Reading r;
            r.time = SheetDaySeconds(row[1].GetDouble());
            if (!QData::IsDateInRange(r.time) || !Spaced(r.time, last, interval))
                continue;
            r.gravity = row[2].GetDouble();
            r.temperature = row[3].GetDouble();
            r.hasGravity = r.hasTemp = true;
            if (Plausible(true, r.gravity, true, r.temperature))
                rows.push_back(NewRow(recipe, r));
        }
    }
    DLog(wxT("ImportTiltJSON imported %d records"), int(rows.size()));
    return Finish(recipe, rows);
}

bool QVFermImport::IsSheetId(const wxString& text)
{
    if (text.length() <= 22)
        return false;
    for (wxUniChar c : text)
        if (!(c.IsAscii() && (isalnum(int(c.GetValue())) || c == '-' || c == '_')))
            return false;
    return true;
}

bool QVFermImport::ParseTiltLink(const wxString& link, wxString& sheetId)
{
    if (link.length() <= 7)
        return false;
    wxString rest = link;
    rest.StartsWith(wxT("https://"), &rest);
    // Each stretch between slashes in turn: a bare id and a full sharing link both work.
    for (;;)
    {
        const wxString candidate = rest.BeforeFirst('/');
        const wxString next = rest.AfterFirst('/');
        if (IsSheetId(candidate))
        {
            sheetId = candidate;
            return true;
        }
        if (next == candidate)
            return false;
        rest = next;
    }
}

wxString QVFermImport::SheetAddress(const wxString& sheetId, const wxString& key)
{
    QOpts* opts = QGetOpt();
    wxString base = opts && opts->FindOpt(O_SHEETS_SERVER) ? opts->GetString(O_SHEETS_SERVER)
                                                           : wxString(O_SHEETS_SERVER_DEFAULT);
    while (base.EndsWith(wxT("/")))
        base.RemoveLast();
    // The query is escaped as a form body is: the key may hold any character.
    VPostData query;
    query.AddPostData(wxT("key"), key);
    query.AddPostData(wxT("valueRenderOption"), wxT("UNFORMATTED_VALUE"));
    std::string encoded;
    if (!query.EncodePostData(encoded))
        return wxString();
    return base + wxT("/v4/spreadsheets/") + sheetId + wxT("/values/Data!A:D?") +
           wxString::FromUTF8(encoded.data(), encoded.length());
}

QVImportResult QVFermImport::ImportFromSheet(QData& recipe)
{
    wxString sheetId;
    if (!ParseTiltLink(recipe.GetString(F_R_TILT_LINK), sheetId))
        return QVImportResult::FAILED;
    QOpts* opts = QGetOpt();
    const wxString key = opts ? opts->GetString(O_SHEETS_KEY) : wxString();
    if (key.empty())
    {
        Tell(S_AD_NO_SHEET_KEY);
        return QVImportResult::FAILED;
    }
    wxString reply;
    const Links& links = GetLinks();
    QVImportResult result = QVImportResult::FAILED;
    const wxString address = SheetAddress(sheetId, key);
    if (!address.empty() && links.downloadFromURL(recipe, address, reply))
        result = ImportTiltJSON(reply, recipe);
    else if (VCurl::IsCancelledError(reply))
    {
        // The brewer who stopped the wait knows why the log stays as it was.
        DLog(wxT("QVFermImport::ImportFromSheet: the wait for the sheet was cancelled"));
        return result;
    }
    if (result == QVImportResult::FAILED)
        Tell(S_AD_IMPORT_FAILED);
    return result;
}

bool QVFermImport::CheckAgeDates(QData& recipe)
{
    QData log(recipe.GetDb(), recipe.GetObject(F_R_AGE_DATA));
    if (!log.IsTable() || log.TGetSize() == 0)
        return true;
    wxDateTime earliest(1, wxDateTime::Jan, 2120);
    for (int i = 0; i < log.TGetSize(); ++i)
    {
        QData row(recipe.GetDb(), log.TGetItem(i));
        wxDateTime when;
        if (row.IsValid())
            row.GetDate(F_AD_TIME, when);
        if (when.IsValid() && when < earliest)
            earliest = when;
    }
    wxDateTime brewed;
    recipe.GetDate(F_R_DATE, brewed);
    earliest = earliest.GetDateOnly();
    brewed = brewed.GetDateOnly();
    // Calendar distance: days and weeks as days, years and months as months of 30 days.
    const wxDateSpan span = earliest.DiffAsDateSpan(brewed);
    int distance = std::abs(span.GetTotalDays()) + 30 * std::abs(span.GetTotalMonths());
    if (earliest < brewed)
        distance = -distance;
    if (distance >= -10 && distance <= 60)
        return true;
    Tell(S_AD_DATES_OFF);
    return false;
}
