// The brew day as the Timers tab shows it: the steps of the mash (or the steeping of an extract
// brew), the boil and the whirlpool as short HTML lists that follow the brew stopwatch, and the
// stopwatch's alarm times. Names and descriptions come from files and the cloud, so every text
// of a record is escaped before it goes into the HTML.
#include "Recipe/QVRecipe.h"

#include "QData.h"
#include "QDb.h"
#include "QResource.h"
#include "QVResIds.h"
#include "Tables/QVHops.h"
#include "Tables/QVMisc.h"
#include "VGlobals.h"
#include "VLocale.h"
#include "VMessageBox.h"
#include "VUnits.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int SECONDS = 60;

enum StepState
{
    STEP_LATER = 0,
    STEP_IN_PROGRESS = 1,
    STEP_FINISHED = 2,
    STEP_NEXT = 3
};

// The colour of each state in the light and the dark appearance.
const wchar_t* StateColour(int state)
{
    static const wchar_t* const light[] = {L"#000000", L"#0000FF", L"#808080", L"#0000AA"};
    static const wchar_t* const dark[] = {L"#E6EAF3", L"#A0D2EB", L"#808080", L"#7AACB3"};
    const int index = state >= 0 && state <= STEP_NEXT ? state : STEP_LATER;
    return IsDarkMode() ? dark[index] : light[index];
}

wxString Res(int id)
{
    return QGetRes()->GetString(id);
}

// A record's field as shown, safe inside HTML.
wxString HtmlField(QData& record, int fieldId, int flags)
{
    wxString text;
    record.GetField(fieldId, text, flags);
    return VEscapeHtml(text);
}

// The wording of mash step k: a step colder than the one before cools the mash to its
// temperature; the first step, and one as warm or warmer, rises to it.
int MashStepLineId(QData& steps, int k)
{
    if (k <= 0)
        return S_MASH_STEP_LINE;
    QDb* db = steps.GetDb();
    const double before = QData(db, steps.TGetItem(k - 1)).GetDouble(F_MS_TEMP);
    const double temp = QData(db, steps.TGetItem(k)).GetDouble(F_MS_TEMP);
    return temp < before && !IsZero(temp - before) ? S_MASH_STEP_COOL_LINE : S_MASH_STEP_LINE;
}

// Pages of the Timers tab.
enum TimerPage
{
    PAGE_MASH = 0,
    PAGE_BOIL = 1,
    PAGE_WHIRLPOOL = 2
};

bool IsExtract(int recipeType)
{
    return recipeType == 0;  // extract
}

// The index of the last alarm at or before `elapsed` seconds, 0 when none.
int CurrentStep(const wxArrayInt& times, int elapsed)
{
    int current = 0;
    for (size_t i = 0; i < times.size(); ++i)
        if (times[i] <= elapsed)
            current = int(i);
    return current;
}

// The steps of a list written one after another, each in the state its number has against the
// step the stopwatch reached.
struct StepWriter
{
    wxString& text;
    int current;
    int number = 0;
    void Write(wxString& step)
    {
        QVRecipe::AddHtmlStep(text, step, QVRecipe::StepFmt(number++, current));
    }
};

// Whole minutes of a time already rounded the caller's way, held to ten years either way, so that
// its alarm seconds fit an int whatever a record holds (a time read before files were checked:
// no number counts as 0).
int WholeMinutes(double minutes)
{
    if (std::isnan(minutes))
        return 0;
    return int(std::max(-QV_LONGEST_MINUTES, std::min(minutes, QV_LONGEST_MINUTES)));
}

// The minute of a list at which an addition with `minutes` left goes in, counted from `start`.
int AdditionMinute(double start, double minutes)
{
    return WholeMinutes(start - minutes + 0.5);
}

// Additions grouped by the minute they go in: each group opens with `openId` and its time and
// lists its items. With `warnId`, an addition that would go in before the list starts gets that
// warning and goes in at minute 0.
void WriteAdditionGroups(QData& selection, double start, int openId, int warnId,
                         int (*timeField)(QData&), StepWriter& writer)
{
    QDb* db = selection.GetDb();
    wxString step;
    int previous = 0;
    for (int i = 0; i < selection.TGetSize(); ++i)
    {
        QData item(db, selection.TGetItem(i));
        int minute = AdditionMinute(start, item.GetDouble(timeField(item)));
        if (minute < 0)
        {
            if (warnId)
                writer.text += wxString::Format(Res(warnId), HtmlField(item, F_ING_NAME, 0));
            minute = 0;
        }
        if (step.empty())
            step = wxString::Format(Res(openId), FormatTimeMin(minute));
        else if (minute > previous && i > 0)
        {
            step += wxT("</ul>");
            writer.Write(step);
            step = wxString::Format(Res(openId), FormatTimeMin(minute));
        }
        QVRecipe::AddHtmlIngredient(item, step);
        previous = minute;
    }
    if (!step.empty())
    {
        step += wxT("</ul>");
        writer.Write(step);
    }
}

int GenericTime(QData&)
{
    return F_ING_TIME;
}

int WhirlpoolTime(QData& item)
{
    return item.GetType() == RT_MISC ? F_M_TIME : F_ING_TIME;
}

// The alarms at additions: `first` and then each addition's minute when later than the one
// before it.
void AddAdditionAlarms(QData& recipe, int selector, double start, int previous, wxArrayInt& times)
{
    QDb* db = recipe.GetDb();
    QData selection(db, QVRecipe::GetSelectedIngredients(recipe, selector));
    for (int i = 0; i < selection.TGetSize(); ++i)
    {
        QData item(db, selection.TGetItem(i));
        const int minute = AdditionMinute(start, item.GetDouble(F_ING_TIME));
        if (minute > previous)
            times.Add(minute * SECONDS);
        previous = minute;
    }
    selection.Free();
}

// Wraps a line in the look of its state.
wxString Styled(const wxString& line, int state)
{
    const wxString inner = state == STEP_IN_PROGRESS ? wxT("<b>") + line + wxT("</b>") : line;
    return wxString::Format(wxT("<font color='%s'>%s</font>"), StateColour(state), inner);
}
}  // namespace

wxString FormatTimeMin(int minutes)
{
    if (minutes < 60)
        return wxString::Format(wxT("%d min"), minutes);
    const wxChar* unit = minutes == 60 ? wxT("hour") : wxT("hours");
    return wxString::Format(wxT("%d:%02d %s"), minutes / 60, minutes % 60, unit);
}

int QVRecipe::StepFmt(int step, int current)
{
    if (step == current)
        return STEP_IN_PROGRESS;
    if (step < current)
        return STEP_FINISHED;
    return step == current + 1 ? STEP_NEXT : STEP_LATER;
}

void QVRecipe::AddHtmlStep(wxString& text, wxString& step, int state)
{
    text += Styled(step, state);
}

void QVRecipe::AddHtmlIngredient(QData& item, wxString& text)
{
    text += wxString::Format(wxT("<li>%s - %s - [%s]</li>"),
                             HtmlField(item, F_ING_AMOUNT, QV_TEXT_UNITS),
                             HtmlField(item, F_ING_LONG_NAME, 0), HtmlField(item, F_ING_TYPE, 0));
}

int QVRecipe::TotWhirlpoolTime(QData& recipe)
{
    int minutes = WholeMinutes(recipe.GetInt(F_R_POST_BOIL_TIME));
    for (int id : IngredientIds(recipe))
    {
        QData item(recipe.GetDb(), id);
        int timeField = 0;
        if (item.GetType() == RT_HOPS && item.GetInt(F_H_USE) == QVHops::USE_WHIRLPOOL)
            timeField = F_H_TIME;
        else if (item.GetType() == RT_MISC && item.GetInt(F_M_USE) == QVMisc::USE_WHIRLPOOL)
            timeField = F_M_TIME;
        if (timeField)
            minutes = std::max(minutes, WholeMinutes(item.GetDouble(timeField) + 0.48));
    }
    return minutes;
}

void QVRecipe::GetTimerTimes(QData& recipe, wxArrayInt& times, int page)
{
    times.clear();
    const int type = recipe.GetInt(F_R_TYPE);
    QDb* db = recipe.GetDb();
    if (page == PAGE_MASH && IsExtract(type))
    {
        times.Add(0);
        if (HasSteepIng(recipe))
            times.Add(WholeMinutes(recipe.GetInt(F_R_GRAIN_STEEP_TIME)) * SECONDS);
    }
    else if (page == PAGE_MASH && HasMashFunc(recipe))
    {
        // Each alarm is the end of a step, the starts rounded to whole minutes.
        times.Add(0);
        QData mash(db, recipe.GetObject(F_R_MASH));
        QData steps(db, mash.IsValid() ? mash.GetObject(F_MH_STEPS) : 0);
        for (int i = 0; steps.IsTable() && i < steps.TGetSize(); ++i)
        {
            QData step(db, steps.TGetItem(i));
            const double minutes = step.GetDouble(F_MS_TIME) + step.GetDouble(F_MS_RAMP) +
                                   times.back() / double(SECONDS);
            times.Add(WholeMinutes(minutes + 0.5) * SECONDS);
        }
    }
    else if (page == PAGE_BOIL)
    {
        const double boil = recipe.GetDouble(F_R_BOIL_TIME);
        times.Add(0);
        AddAdditionAlarms(recipe, F_R_BOIL_INGREDIENTS, boil, -1, times);
        times.Add(WholeMinutes(boil + 0.4) * SECONDS);
    }
    else if (page == PAGE_WHIRLPOOL)
    {
        const int whirlpool = TotWhirlpoolTime(recipe);
        times.Add(0);
        AddAdditionAlarms(recipe, F_R_STEEP_HOPS, whirlpool, 0, times);
        times.Add(whirlpool * SECONDS);
    }
}

void QVRecipe::MashStepsHtml(QData& recipe, wxString& text)
{
    text.clear();
    const int type = recipe.GetInt(F_R_TYPE);
    if (IsExtract(type))
        SteepStepsHtml(recipe, text);
    if (!HasMashFunc(recipe))
        return;
    wxArrayInt starts;
    GetTimerTimes(recipe, starts, PAGE_MASH);
    const int elapsed = recipe.GetInt(F_R_STOPWATCH);
    const int steps = int(starts.size()) - 1;
    // The step in progress: the last one begun, counted from the second; the first before.
    int current = 0;
    for (int k = 1; k <= steps; ++k)
        if (elapsed >= starts[k])
            current = k;
    QDb* db = recipe.GetDb();
    QData mash(db, recipe.GetObject(F_R_MASH));
    QData table(db, mash.IsValid() ? mash.GetObject(F_MH_STEPS) : 0);
    int nextStart = -1;
    for (int k = 0; k < steps; ++k)
    {
        QData step(db, table.TGetItem(k));
        const wxString line = wxString::Format(
            Res(MashStepLineId(table, k)), FormatTimeMin(starts[k] / SECONDS),
            HtmlField(step, F_MS_NAME, 0), HtmlField(step, F_MS_RAMP, QV_TEXT_UNITS),
            HtmlField(step, F_MS_TEMP, QV_TEXT_UNITS), HtmlField(step, F_MS_TIME, QV_TEXT_UNITS),
            HtmlField(step, F_MS_DESCRIPTION, 0));
        int state = STEP_LATER;
        if (k == current)
            state = STEP_IN_PROGRESS;
        else if (elapsed > starts[k])
            state = STEP_FINISHED;
        else if (elapsed < starts[k] && (nextStart < 0 || starts[k] == nextStart))
        {
            // The first step ahead, and any starting with it.
            state = STEP_NEXT;
            nextStart = starts[k];
        }
        text += Styled(line, state) + wxT("<br>");
    }
    const wxString last = wxString::Format(
        wxT("%s - %s<br>"), FormatTimeMin(starts[steps] / SECONDS), Res(S_MASH_DONE));
    // Reached the end of the mash: the same strong blue in both appearances.
    text += elapsed >= starts[steps]
                ? wxString::Format(wxT("<b><font color='#0000ff'>%s</font></b>"), last)
                : last;
}

void QVRecipe::SteepStepsHtml(QData& recipe, wxString& text)
{
    text.clear();
    QData steeped(recipe.GetDb(), GetSelectedIngredients(recipe, F_R_STEEP_INGREDIENTS));
    if (steeped.TGetSize() == 0)
    {
        wxString none = Res(S_STEEP_NONE);
        AddHtmlStep(text, none, STEP_LATER);
        steeped.Free();
        return;
    }
    const int minutes = WholeMinutes(recipe.GetInt(F_R_GRAIN_STEEP_TIME));
    const double fahrenheit = recipe.GetDouble(F_R_GRAIN_STEEP_TEMP);
    const bool steeping = recipe.GetInt(F_R_STOPWATCH) < minutes * SECONDS;
    wxString step = wxString::Format(Res(S_STEEP_GRAINS), minutes, QFormatDouble(fahrenheit, 0),
                                     QFormatDouble(QConvertTemperature(fahrenheit, QU_F, QU_C), 0));
    for (int i = 0; i < steeped.TGetSize(); ++i)
    {
        QData item(recipe.GetDb(), steeped.TGetItem(i));
        AddHtmlIngredient(item, step);
    }
    step += wxT("</ul>");
    AddHtmlStep(text, step, steeping ? STEP_IN_PROGRESS : STEP_FINISHED);
    wxString remove = wxString::Format(Res(S_STEEP_REMOVE), minutes);
    AddHtmlStep(text, remove, steeping ? STEP_NEXT : STEP_IN_PROGRESS);
    steeped.Free();
}

void QVRecipe::BoilStepsHTML(QData& recipe, wxString& text)
{
    text.clear();
    wxArrayInt times;
    GetTimerTimes(recipe, times, PAGE_BOIL);
    const int elapsed = recipe.GetInt(F_R_STOPWATCH);
    StepWriter writer{text, CurrentStep(times, elapsed)};
    QDb* db = recipe.GetDb();
    QData firstWort(db, GetSelectedIngredients(recipe, F_R_FIRST_WORT_HOPS));
    wxString step = Res(firstWort.TGetSize() > 0 ? S_FIRST_WORT : S_BOIL_START);
    for (int i = 0; i < firstWort.TGetSize(); ++i)
    {
        QData item(db, firstWort.TGetItem(i));
        AddHtmlIngredient(item, step);
    }
    if (firstWort.TGetSize() > 0)
        step += wxT("</ul>");
    firstWort.Free();
    writer.Write(step);
    const double boil = recipe.GetDouble(F_R_BOIL_TIME);
    QData additions(db, GetSelectedIngredients(recipe, F_R_BOIL_INGREDIENTS));
    WriteAdditionGroups(additions, boil, S_BOIL_ADD, S_BOIL_TOO_LONG, &GenericTime, writer);
    additions.Free();
    // The end of the boil in whole minutes, as its alarm has it.
    const int end = WholeMinutes(boil + 0.4);
    if (elapsed < end * SECONDS)
        recipe.SetInt(F_R_BOIL_STEP_SECONDS, end * SECONDS);
    step = wxString::Format(Res(S_BOIL_END), FormatTimeMin(end));
    writer.Write(step);
}

void QVRecipe::WhirlpoolStepsHTML(QData& recipe, wxString& text)
{
    text.clear();
    wxArrayInt times;
    GetTimerTimes(recipe, times, PAGE_WHIRLPOOL);
    StepWriter writer{text, CurrentStep(times, recipe.GetInt(F_R_STOPWATCH))};
    const int whirlpool = TotWhirlpoolTime(recipe);
    wxString step = Res(S_WHIRLPOOL_START);
    if (recipe.GetInt(F_R_POST_BOIL_TIME) < whirlpool)
        step += Res(S_WHIRLPOOL_LONGER);
    writer.Write(step);
    QData additions(recipe.GetDb(), GetSelectedIngredients(recipe, F_R_STEEP_HOPS));
    if (additions.TGetSize() > 0)
    {
        WriteAdditionGroups(additions, whirlpool, S_WHIRLPOOL_ADD, 0, &WhirlpoolTime, writer);
        step = wxString::Format(Res(S_WHIRLPOOL_END), FormatTimeMin(whirlpool));
        writer.Write(step);
    }
    additions.Free();
}
