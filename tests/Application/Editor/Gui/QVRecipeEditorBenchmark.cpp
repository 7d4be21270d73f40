// How long the recipe editor keeps the program's main thread busy, over the installation's sample
// recipes: opening each recipe, the first and the second visit to each tab, closing, and an editor
// left alone; and opening each from the recipe list by a double click, in the window a laptop's
// screen gives, with what the windows paint meanwhile. Each action is followed by the program's
// own event loop, and a second thread reads the main thread's processor clock every millisecond:
// the action has settled at the first moment after which the main thread stays quiet (under half
// a millisecond of processor in 50 ms). Run on request from an optimised build, pinned to two
// cores: taskset -c 0,1 EditorGuiTests --gtest_also_run_disabled_tests
// --gtest_filter='*RecipeEditor*Benchmark*' (QV_BENCH_TRACE=1 also prints each action's processor
// time by 10 ms).
#include "ControlTestSupport.h"
#include "EditorGuiWorld.h"
#include "QData.h"
#include "QResource.h"
#include "QVResIds.h"
#include "VListCtrl.h"
#include "VNotebook.h"
#include "VPanel.h"
#include "VView.h"

#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/listbase.h>
#include <wx/region.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <thread>
#include <vector>

#include <pthread.h>

namespace
{
using Clock = std::chrono::steady_clock;

const int TabOrder[] = {S_R_FORM_DESIGN, S_R_FORM_YEAST,   S_R_FORM_WATER, S_R_FORM_MASH,
                        S_R_FORM_TIMERS, S_R_FORM_SESSION, S_R_FORM_NOTES, S_R_FORM_WATER_DETAILS};
constexpr int WATCH_MS = 1500;     // how long the loop runs after an action
constexpr int QUIET_MS = 50;       // a quiet stretch this long ends the action's work
constexpr double QUIET_CPU = 0.5;  // ms of processor that still count as quiet over QUIET_MS
constexpr int IDLE_SECONDS = 3;
constexpr int UPDATE_INTERVAL_MS = 300;  // as the program sets it at start

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double CpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Runs the toolkit's event loop for `ms`, as the program's own loop runs.
void RunLoopFor(int ms)
{
    wxGUIEventLoop loop;
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    stop.StartOnce(ms);
    loop.Run();
}

struct Sample
{
    Clock::time_point at;
    double cpu;  // the main thread's processor time, ms
};

// With QV_BENCH_TRACE set, each action's processor time by 10 ms from its start: "[ms:cpu]".
void PrintTimeline(const std::vector<Sample>& samples, Clock::time_point start, double cpuStart)
{
    double last = cpuStart;
    int bucket = 0;
    for (const Sample& s : samples)
        if (Ms(s.at - start) >= bucket * 10)
        {
            if (s.cpu - last > 0.05)
                std::printf("[%d:%.1f]", bucket * 10, s.cpu - last);
            last = s.cpu;
            ++bucket;
        }
    std::printf("\n");
}

struct Settled
{
    double wallMs;  // from the action's start to the moment the main thread went quiet
    double cpuMs;   // the main thread's processor time until then
};

// Runs the action, then the event loop for WATCH_MS, while another thread samples the main
// thread's processor clock.
Settled RunUntilSettled(const std::function<void()>& action)
{
    clockid_t main;
    pthread_getcpuclockid(pthread_self(), &main);
    std::vector<Sample> samples;
    samples.reserve(WATCH_MS * 2 + 1000);
    std::atomic<bool> done{false};
    const Clock::time_point start = Clock::now();
    const double cpuStart = CpuMs(main);
    std::thread sampler(
        [&]
        {
            while (!done)
            {
                samples.push_back({Clock::now(), CpuMs(main)});
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    action();
    RunLoopFor(WATCH_MS);
    done = true;
    sampler.join();
    if (std::getenv("QV_BENCH_TRACE"))
        PrintTimeline(samples, start, cpuStart);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        size_t j = i;
        while (j + 1 < samples.size() && Ms(samples[j].at - samples[i].at) < QUIET_MS)
            ++j;
        if (Ms(samples[j].at - samples[i].at) < QUIET_MS)
            break;  // the watch ended before a quiet stretch
        if (samples[j].cpu - samples[i].cpu < QUIET_CPU)
            return {Ms(samples[i].at - start), samples[i].cpu - cpuStart};
    }
    return {Ms(samples.back().at - start), samples.back().cpu - cpuStart};
}

struct Figures
{
    std::vector<double> wall, cpu;
    void Add(const Settled& s)
    {
        wall.push_back(s.wallMs);
        cpu.push_back(s.cpuMs);
    }
    static double Median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    }
    static double Max(const std::vector<double>& v)
    {
        return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
    }
    void Print(const char* what) const
    {
        std::printf("  %-32s cpu %6.1f ms (max %6.1f)   settled %6.1f ms (max %6.1f)\n", what,
                    Median(cpu), Max(cpu), Median(wall), Max(wall));
    }
};

// Counts, while it lives, the paint events of the program's windows and the pixels they repaint.
class PaintCounter : public wxEventFilter
{
public:
    PaintCounter() { wxEvtHandler::AddFilter(this); }
    ~PaintCounter() override { wxEvtHandler::RemoveFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (event.GetEventType() == wxEVT_PAINT && window)
        {
            ++m_paints;
            for (wxRegionIterator part(window->GetUpdateRegion()); part; ++part)
                m_pixels += double(part.GetW()) * part.GetH();
        }
        return Event_Skip;
    }
    int Paints() const { return m_paints; }
    double Megapixels() const { return m_pixels / 1e6; }

private:
    int m_paints = 0;
    double m_pixels = 0;
};

class QVRecipeEditorBenchmark : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_interval = wxUpdateUIEvent::GetUpdateInterval();
        wxUpdateUIEvent::SetUpdateInterval(UPDATE_INTERVAL_MS);
        world.Shell().Frame();
        PumpFor(200);
    }
    void TearDown() override { wxUpdateUIEvent::SetUpdateInterval(m_interval); }

    // The sample recipes the installation seeds into a new data folder.
    std::vector<int> SampleRecipes()
    {
        QDb* db = world.Document().GetDb();
        QData table(db, db->GetTopTable(RT_RECIPE));
        std::vector<int> ids;
        for (int i = 0; i < table.TGetSize(); ++i)
            ids.push_back(table.TGetItem(i));
        return ids;
    }

    VView* Open(int recipeId, Figures* figures)
    {
        VView* view = nullptr;
        const Settled s = RunUntilSettled(
            [&] { view = world.Document().LaunchRecipe(M_RECIPE_EDITOR, recipeId, false, 0); });
        if (figures)
            figures->Add(s);
        return view;
    }

    void Close(VView* view, Figures* figures)
    {
        QVMessageRecorder messages(/*fallback=*/wxNO);
        const Settled s = RunUntilSettled(
            [&]
            {
                world.Document().DoCloseCurTab(0, view, world.Document().GetNotebook(),
                                               /*force=*/false);
            });
        if (figures)
            figures->Add(s);
    }

    // A click on the tab: the click gives the tab bar the focus, and the notebook then leaves it
    // there rather than moving it into the page (where a text box would take it and draw its
    // focus through the theme's transition).
    Settled Visit(VView* view, int templateId)
    {
        VNotebook* notebook = EditorGuiWorld::Notebook(view);
        const int index = EditorGuiWorld::TabIndex(view, templateId);
        return RunUntilSettled(
            [&]
            {
                for (wxWindow* child : notebook->GetChildren())
                    if (wxDynamicCast(child, wxAuiTabCtrl))
                        child->SetFocus();
                notebook->SetSelection(size_t(index));
            });
    }

    // The processor time per second of an editor left alone on the tab: the main thread's and
    // the whole program's (the web view's helper threads among them).
    void PrintIdle(VView* view, int templateId, const char* name)
    {
        Visit(view, templateId);
        clockid_t main;
        pthread_getcpuclockid(pthread_self(), &main);
        const double mainStart = CpuMs(main), processStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        const Clock::time_point start = Clock::now();
        RunLoopFor(IDLE_SECONDS * 1000);
        const double seconds = Ms(Clock::now() - start) / 1000;
        std::printf("  idle on %-24s main thread %5.2f ms/s   process %5.2f ms/s\n", name,
                    (CpuMs(main) - mainStart) / seconds,
                    (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStart) / seconds);
    }

    void BenchmarkTabs(int recipeId)
    {
        const wxString name = QData(world.Document().GetDb(), recipeId).GetName();
        std::printf("Tabs of \"%s\" (first visit / second visit):\n", name.utf8_str().data());
        VView* view = Open(recipeId, nullptr);
        ASSERT_NE(view, nullptr);
        std::vector<int> shown;
        for (int tab : TabOrder)
            if (EditorGuiWorld::TabIndex(view, tab) >= 0 && tab != S_R_FORM_DESIGN)
                shown.push_back(tab);
        std::vector<Settled> first, second;
        for (int tab : shown)
            first.push_back(Visit(view, tab));
        const Settled design = Visit(view, S_R_FORM_DESIGN);  // shown at the open
        std::printf("  %-16s cpu %6.1f ms (back to it)   settled %6.1f ms\n", "Design",
                    design.cpuMs, design.wallMs);
        for (int tab : shown)
            second.push_back(Visit(view, tab));
        for (size_t i = 0; i < shown.size(); ++i)
        {
            wxString caption;
            QGetResString(shown[i], caption);
            std::printf("  %-16s cpu %6.1f / %6.1f ms   settled %6.1f / %6.1f ms\n",
                        caption.utf8_str().data(), first[i].cpuMs, second[i].cpuMs, first[i].wallMs,
                        second[i].wallMs);
        }
        for (int tab : {S_R_FORM_DESIGN, S_R_FORM_YEAST, S_R_FORM_MASH})
            if (EditorGuiWorld::TabIndex(view, tab) >= 0)
            {
                wxString caption;
                QGetResString(tab, caption);
                PrintIdle(view, tab, caption.utf8_str().data());
            }
        Figures closed;
        Close(view, &closed);
        closed.Print("close after every tab");
    }

    EditorGuiWorld world;
    int m_interval = 0;
};

TEST_F(QVRecipeEditorBenchmark, DISABLED_OpeningVisitingAndIdling)
{
    const std::vector<int> recipes = SampleRecipes();
    ASSERT_FALSE(recipes.empty());
    // The first editor of the process loads what every later one shares.
    Close(Open(recipes.front(), nullptr), nullptr);
    Figures opened, closed;
    for (int id : recipes)
    {
        VView* view = Open(id, &opened);
        ASSERT_NE(view, nullptr);
        Close(view, &closed);
    }
    std::printf("Recipe editor over the %zu sample recipes, median (max):\n", recipes.size());
    opened.Print("open");
    closed.Print("close");
    for (int type : {2, 4})  // the first all-grain recipe and the first mead
        for (int id : recipes)
            if (QData(world.Document().GetDb(), id).GetInt(F_R_TYPE) == type)
            {
                BenchmarkTabs(id);
                break;
            }
}

// The main window at its first size on the common laptop's screen (1229 x 691), the recipe list
// in front as the start leaves it.
class QVRecipeEditorFromListBenchmark : public QVRecipeEditorBenchmark
{
protected:
    void SetUp() override
    {
        QVRecipeEditorBenchmark::SetUp();
        QVDocument& doc = world.Document();
        m_list = doc.LaunchList(doc.GetDb(), RT_RECIPE, /*singleView=*/false);
        ASSERT_NE(m_list, nullptr);
        ASSERT_NE(m_list->GetList(), nullptr);
        RunUntilSettled([] {});
    }

    // A double click on the recipe's row, which the first click selected, and what the windows
    // painted until the editor had settled. The editor's view is null when none opened.
    struct Opening
    {
        VView* view;
        Settled settled;
        int paints;
        double megapixels;
    };
    Opening OpenByDoubleClick(int recipeId)
    {
        VListCtrl* rows = m_list->GetList();
        rows->SelectKey(recipeId, /*exclusive=*/true);
        RunUntilSettled([] {});
        PaintCounter painted;
        const Settled settled = RunUntilSettled(
            [rows]
            {
                wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, rows->GetId());
                activated.SetEventObject(rows);
                activated.SetIndex(rows->GetFirstSelectedIndex());
                rows->GetEventHandler()->ProcessEvent(activated);
            });
        return {world.Document().FindView(M_RECIPE_EDITOR, recipeId), settled, painted.Paints(),
                painted.Megapixels()};
    }

    ScreenOfTheTest screen{wxRect(0, 0, 1366, 768)};  // before SetUp makes the main window
    VView* m_list = nullptr;
};

TEST_F(QVRecipeEditorFromListBenchmark, DISABLED_OpeningByDoubleClickInTheLaptopWindow)
{
    const std::vector<int> recipes = SampleRecipes();
    ASSERT_FALSE(recipes.empty());
    // The first editor of the process loads what every later one shares.
    Close(OpenByDoubleClick(recipes.front()).view, nullptr);
    Figures opened;
    std::vector<double> paints, megapixels;
    for (int id : recipes)
    {
        const Opening opening = OpenByDoubleClick(id);
        ASSERT_NE(opening.view, nullptr);
        opened.Add(opening.settled);
        paints.push_back(opening.paints);
        megapixels.push_back(opening.megapixels);
        Close(opening.view, nullptr);
    }
    const wxSize window = world.Shell().FrameWindow().GetSize();
    std::printf("Recipe editor opened from the list in a window of %d x %d, over the %zu sample "
                "recipes, median (max):\n",
                window.x, window.y, recipes.size());
    opened.Print("open by double click");
    std::printf("  %-32s %6.0f events (max %4.0f)   %6.1f Mpx (max %6.1f)\n", "painted meanwhile",
                Figures::Median(paints), Figures::Max(paints), Figures::Median(megapixels),
                Figures::Max(megapixels));
}
}  // namespace
