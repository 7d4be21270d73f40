// Tests of the CSV rule every CSV writer follows: the file appears whole or not at all, numbers
// go out with "." whatever the locale shows, and a failure is told to the brewer.
#include "QStream.h"
#include "QVTestSupport.h"
#include "VLocale.h"

#include <wx/filefn.h>

#include <gtest/gtest.h>

#include <string>

namespace
{
// About 60 KB of cells: more than one buffer of the stream.
void WriteCells(QStream& out)
{
    for (int i = 0; i < 3000; ++i)
    {
        wxString number;
        QStringFromDouble(i + 0.5, number, 1, 0);  // with the mark the brewer sees
        out.Write(QStream::CSVCell(wxString::Format(wxT("row %d"), i)) + QStream::CSVCell(number) +
                  wxT("\n"));
    }
}
}  // namespace

TEST(QStreamCsv, WritesTheWholeFileWithPointDecimalsAndLeavesNoSideFile)
{
    QVTempDir dir;
    const wxString path = dir.File(wxT("list.csv"));
    const int decimal = QDecimal;
    QDecimal = ',';
    EXPECT_TRUE(QStream::WriteCSVFile(path, &WriteCells, L"test"));
    EXPECT_EQ(QDecimal, ',');  // the brewer's mark is back
    QDecimal = decimal;
    const std::string bytes = QVReadFileBytes(path);
    const std::string start = "\"row 0\",\"0.5\",\n\"row 1\",\"1.5\",\n";
    EXPECT_EQ(bytes.compare(0, start.size(), start), 0);
    EXPECT_NE(bytes.find("\"row 2999\",\"2999.5\",\n"), std::string::npos);
    EXPECT_FALSE(wxFileExists(path + wxT(".tmp")));
}

TEST(QStreamCsv, AFullDiskOrAMissingFolderKeepsTheOldFileAndSaysSo)
{
    QVTempDir dir;
    const wxString path = dir.File(wxT("list.csv"));
    ASSERT_TRUE(QStream::WriteCSVFile(
        path, [](QStream& out) { out.Write(wxT("\"old\",\n")); }, L"test"));
    for (long long room : {0LL, 1LL, 4096LL, 30000LL})
    {
        SCOPED_TRACE(room);
        QVMessageRecorder messages;
        {
            QVFullDisk disk(dir.Path(), room);
            EXPECT_FALSE(QStream::WriteCSVFile(path, &WriteCells, L"test"));
        }
        EXPECT_EQ(QVReadFileBytes(path), "\"old\",\n");
        EXPECT_FALSE(wxFileExists(path + wxT(".tmp")));
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].title, wxT("Message"));
    }
    QVMessageRecorder messages;
    EXPECT_FALSE(QStream::WriteCSVFile(dir.File(wxT("no/such/folder.csv")), &WriteCells, L"test"));
    EXPECT_EQ(messages.Messages().size(), 1u);
}
