// Tests of a stream's progress reporting on real windows: a progress dialog follows a file read
// in whole percent, and a gauge is pulsed rather than set.
#include "QStream.h"
#include "QVTestSupport.h"

#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/progdlg.h>

#include <gtest/gtest.h>

#include <string>

TEST(QStreamProgressTest, DialogFollowsTheFileRead)
{
    // Four buffers' worth of lines: each refill of the buffer moves the dialog on.
    QVTempDir dir;
    const wxString path = dir.File(wxT("big.csv"));
    {
        wxFFile file(path, wxT("wb"));
        std::string line = "2026-03-05 12:00,1.050,20.5\n";
        for (int written = 0; written < 4 * QStream::BUFFER_SIZE; written += int(line.size()))
            file.Write(line.data(), line.size());
    }
    wxProgressDialog dialog(wxT("Reading"), wxT("Readings"), 1000);
    QStream stream;
    ASSERT_TRUE(stream.OpenFile(path, QSTREAM_READ, QSTREAM_TEXT));
    stream.SetProgressGauge(&dialog, true);
    wxString line;
    ASSERT_TRUE(stream.GetLine(line, false));
    EXPECT_GT(dialog.GetValue(), 0);  // the first fill read a quarter of the file
    EXPECT_LT(dialog.GetValue(), 1000);
    while (stream.GetLine(line, false))
    {
    }
    EXPECT_EQ(dialog.GetValue(), 1000);

    // Percentages beyond the range are held to it, a zero total counts as done.
    stream.SetProgressGauge(&dialog, false);
    stream.UpdateProgress(50, 100);
    EXPECT_EQ(dialog.GetValue(), 500);
    stream.UpdateProgress(300, 100);
    EXPECT_EQ(dialog.GetValue(), 1000);
    stream.UpdateProgress(-5, 100);
    EXPECT_EQ(dialog.GetValue(), 0);
    stream.UpdateProgress(1, 0);
    EXPECT_EQ(dialog.GetValue(), 1000);
}

TEST(QStreamProgressTest, GaugeIsPulsedAndNoWindowIsHarmless)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("Main"));
    wxGauge* gauge = new wxGauge(frame, wxID_ANY, 100);
    gauge->SetValue(40);
    QStream stream;
    stream.OpenInputString(wxT("x"), QSTREAM_TEXT);
    stream.UpdateProgress(10, 100);  // not enabled: nothing
    stream.SetProgressGauge(gauge, true);
    stream.UpdateProgress(10, 100);
    EXPECT_EQ(gauge->GetValue(), 40);  // pulsed: the gauge shows activity, not a value
    stream.SetProgressGauge(nullptr, true);
    stream.UpdateProgress(20, 100);
    frame->Destroy();
}
