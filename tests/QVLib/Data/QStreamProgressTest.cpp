// Tests of a stream's progress reporting: a file read reports whole percents, held to 0-100, to
// the progress shower with its window; nothing is shown before progress is asked for or without a
// window. The stream only hands the window on, so no display is needed: the windows here are
// stand-ins that are never touched. (The user-interface tests show real gauges and dialogs.)
#include "QStream.h"
#include "QVTestSupport.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Records what the stream shows while it lives.
class ProgressRecorder
{
public:
    ProgressRecorder()
    {
        m_previous = QStream::ProgressShowerHook().Get();
        QStream::ProgressShowerHook().Set(&Record);
    }
    ~ProgressRecorder() { QStream::ProgressShowerHook().Set(m_previous); }
    static std::vector<std::pair<wxWindow*, int>> s_shown;

private:
    static void Record(wxWindow* window, int percent) { s_shown.emplace_back(window, percent); }
    QStream::ProgressShower::Func m_previous;
};
std::vector<std::pair<wxWindow*, int>> ProgressRecorder::s_shown;

char g_token;
wxWindow* const WINDOW = reinterpret_cast<wxWindow*>(&g_token);  // never dereferenced

int LastPercent()
{
    return ProgressRecorder::s_shown.empty() ? -1 : ProgressRecorder::s_shown.back().second;
}
}  // namespace

TEST(QStreamProgressTest, AFileReadReportsWholePercents)
{
    // Four buffers' worth of lines: each refill of the buffer moves the progress on.
    QVTempDir dir;
    const wxString path = dir.File(wxT("big.csv"));
    {
        wxFFile file(path, wxT("wb"));
        std::string line = "2026-03-05 12:00,1.050,20.5\n";
        for (int written = 0; written < 4 * QStream::BUFFER_SIZE; written += int(line.size()))
            file.Write(line.data(), line.size());
    }
    ProgressRecorder recorder;
    ProgressRecorder::s_shown.clear();
    QStream stream;
    ASSERT_TRUE(stream.OpenFile(path, QSTREAM_READ, QSTREAM_TEXT));
    stream.SetProgressGauge(WINDOW, true);
    wxString line;
    ASSERT_TRUE(stream.GetLine(line, false));
    EXPECT_GT(LastPercent(), 0);  // the first fill read a quarter of the file
    EXPECT_LT(LastPercent(), 100);
    while (stream.GetLine(line, false))
    {
    }
    EXPECT_EQ(LastPercent(), 100);
    for (const auto& shown : ProgressRecorder::s_shown)
        EXPECT_EQ(shown.first, WINDOW);

    // Percentages beyond the range are held to it, a zero total counts as done.
    stream.SetProgressGauge(WINDOW, false);
    stream.UpdateProgress(50, 100);
    EXPECT_EQ(LastPercent(), 50);
    stream.UpdateProgress(300, 100);
    EXPECT_EQ(LastPercent(), 100);
    stream.UpdateProgress(-5, 100);
    EXPECT_EQ(LastPercent(), 0);
    stream.UpdateProgress(1, 0);
    EXPECT_EQ(LastPercent(), 100);
}

TEST(QStreamProgressTest, NothingIsShownUnaskedOrWithoutAWindow)
{
    ProgressRecorder recorder;
    ProgressRecorder::s_shown.clear();
    QStream stream;
    stream.OpenInputString(wxT("x"), QSTREAM_TEXT);
    stream.UpdateProgress(10, 100);  // not enabled: nothing
    EXPECT_TRUE(ProgressRecorder::s_shown.empty());
    stream.SetProgressGauge(WINDOW, true);
    stream.UpdateProgress(10, 100);
    ASSERT_EQ(ProgressRecorder::s_shown.size(), 1u);
    EXPECT_EQ(LastPercent(), 10);
    stream.SetProgressGauge(nullptr, true);
    stream.UpdateProgress(20, 100);
    EXPECT_EQ(ProgressRecorder::s_shown.size(), 1u);
}
