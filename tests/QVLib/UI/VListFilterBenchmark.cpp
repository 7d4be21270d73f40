// Figures of the search box over a shown list, not a timed test: it is disabled and runs only when
// asked for (--gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'), best in an optimised
// build under Xvfb. It types "pale" key by key into the box over 20,000 records, then Escape, and
// prints the milliseconds of each key until the list has been redrawn (min / median / max of
// seven rounds).
#include "VSearchCtrl.h"

#include "ListTestTable.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>

namespace
{
// Every style holds a "p", so the first key keeps every row; "pa" keeps half, "pal" a third.
const wchar_t* const benchStyles[] = {wxT("American Pale Ale"), wxT("Robust Porter"),
                                      wxT("English IPA"),       wxT("German Pilsner"),
                                      wxT("Pale Mild"),         wxT("Imperial Stout")};

// The box's change of text and everything the person waits for: the rebuilt rows, the idle-time
// layout of the list and the redraw of the visible rows.
double BenchKey(wxFrame* frame, const std::function<void()>& key)
{
    auto start = std::chrono::steady_clock::now();
    key();
    wxTheApp->ProcessIdle();
    frame->Update();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void PrintSpread(const char* what, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::printf(" %s %.1f / %.1f / %.1f,", what, values.front(), values[values.size() / 2],
                values.back());
}
}  // namespace

TEST(VListFilterBenchmark, DISABLED_TypingPaleAndEscapeOverTwentyThousandRecords)
{
    const int records = 20000, rounds = 7;
    ListTestTable t;
    for (int i = 0; i < records; ++i)
    {
        int mixed = (i * 7919) % records;  // neither sorted nor reversed
        t.Add(wxString::Format(wxT("Beer %05d"), mixed).wc_str(), benchStyles[i % 6],
              1.030 + (mixed % 70) / 1000.0);
    }
    wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, wxT("Search"), wxDefaultPosition, wxSize(700, 500));
    VSearchCtrl* box = new VSearchCtrl(frame, 3558);
    VListCtrl* list =
        new VListCtrl(t.table, t.columns, frame, 3540, wxPoint(0, 40), wxSize(680, 420));
    box->SetupSearchFilter(list);
    frame->Show();
    wxYield();

    const wxString typed = wxT("pale");
    std::vector<std::vector<double>> keys(typed.length() + 1);
    for (int round = 0; round < rounds; ++round)
    {
        for (size_t k = 0; k < typed.length(); ++k)
            keys[k].push_back(BenchKey(frame, [&] { box->AppendText(typed.Mid(k, 1)); }));
        // "American Pale Ale" (i % 6 == 0: 3,334 rows) and "Pale Mild" (i % 6 == 4: 3,333 rows).
        EXPECT_EQ(list->GetItemCount(), 3334 + 3333);
        keys.back().push_back(BenchKey(frame,
                                       [&]
                                       {
                                           wxKeyEvent escape(wxEVT_KEY_DOWN);
                                           escape.m_keyCode = WXK_ESCAPE;
                                           escape.SetEventObject(box);
                                           box->GetEventHandler()->ProcessEvent(escape);
                                       }));
        EXPECT_EQ(list->GetItemCount(), records);
    }
    std::printf("Search box over %d shown records, ms until redrawn (min / median / max of %d):",
                records, rounds);
    for (size_t k = 0; k < typed.length(); ++k)
        PrintSpread(wxString::Format(wxT("\"%s\""), typed.Left(k + 1)).utf8_str(), keys[k]);
    PrintSpread("Escape", keys.back());
    std::printf("\n");

    frame->DestroyChildren();  // now, while the database still stands
    frame->Destroy();
}
