// Under a decimal comma every figure the program writes for a brewer carries the comma: the recipe
// reports and brew sheets, the texts of the Yeast and Water tabs and the recipe list, the mead
// texts, the brewing checks, the graph's tip, a cloud rating and a restore's sizes. (The files
// whose format fixes the point keep it; their own tests say so.)
#include "ReportsWorld.h"

#include "Cloud/CloudSearch.h"
#include "Editor/QVBrewChecks.h"
#include "Files/QVBackup.h"
#include "QData.h"
#include "QDb.h"
#include "QReports.h"
#include "QSchema.h"
#include "QVResIds.h"
#include "QVTestSupport.h"
#include "Recipe/QVRecipe.h"
#include "VGraph.h"
#include "VLocaleFixture.h"

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/regex.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
// The text a person reads of a page: the tags and the style sheet left out, so that a style's
// "0.4em" is not taken for a figure.
wxString Readable(const wxString& html)
{
    wxString text = html;
    wxRegEx(wxT("<style.*?</style>"), wxRE_ADVANCED | wxRE_ICASE).ReplaceAll(&text, wxT(" "));
    wxRegEx(wxT("<[^>]*>"), wxRE_ADVANCED).ReplaceAll(&text, wxT(" "));
    return text;
}

// A figure written with a point, or with a comma. A date written with points ("18.12.26") holds
// more than one and is no figure; a figure that ends a sentence ("13.8.") is one.
const wchar_t* const FIGURE_WITH_POINT = L"(^|[^0-9.])[0-9]+\\.[0-9]+(?![0-9]|\\.[0-9])";
const wchar_t* const FIGURE_WITH_COMMA = L"[0-9],[0-9]";

wxString Text(QData& record, int field)
{
    wxString text;
    record.GetField(field, text, QV_TEXT_UNITS);
    return text;
}

// The texts of several fields, one to a line.
wxString Texts(QData& record, std::initializer_list<int> fields)
{
    wxString texts;
    for (int field : fields)
        texts += Text(record, field) + wxT("\n");
    return texts;
}

// The tip of a fermentation graph: gravity, temperature and pH read on day 1, the pointer on day 5.
wxString GraphTip()
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("Graph"));
    VGraph* graph = new VGraph(frame, wxID_ANY);
    graph->SetPopupLabels(wxT("SG"), wxT("Temp"), wxT("pH"));
    QArrayDouble days, flat, readingDays, gravity, temperature, ph;
    for (double day : {0.0, 10.0})
    {
        days.Add(day);
        flat.Add(68);
    }
    QArrayColor colours;
    colours.Add(*wxRED);
    graph->SetData(days, flat, colours);
    readingDays.Add(1);
    gravity.Add(1.0504);
    temperature.Add(68.25);
    ph.Add(4.21);
    graph->SetZData(readingDays, gravity, temperature, ph, *wxBLACK);
    // The plot rectangle the tip maps the pointer through is laid out by a drawing.
    wxBitmap bitmap(400, 300);
    {
        wxMemoryDC dc(bitmap);
        graph->PaintIt(dc, wxRect(bitmap.GetSize()));
    }
    const wxRect plot = graph->GetPlotRect();
    graph->UpdateToolTip(wxPoint(plot.x + plot.width / 2, plot.y + plot.height / 2));
    const wxString tip = graph->GetToolTipText();
    frame->Destroy();
    return tip;
}

// A backup of one main database of 300 kB: the ZIP declares its size, which no disk holds when
// the data folder's disk cannot be read.
wxString SizesOfARestoreWithoutRoom(const QVTempDir& dir)
{
    const wxString zip = dir.File(wxT("backup.zip"));
    {
        wxFFileOutputStream out(zip, wxT("wb"));
        wxZipOutputStream archive(out);
        archive.PutNextEntry(wxT("QuillVane.sqlite"));
        const std::string bytes(300 * 1024, '\0');
        archive.Write(bytes.data(), bytes.size());
        EXPECT_TRUE(archive.Close());
    }
    wxArrayString names;
    names.Add(wxT("QuillVane.sqlite"));
    wxString why;
    EXPECT_FALSE(QVBackup::ZipFitsOnDisk(zip, dir.File(wxT("no such folder")), names, why));
    return why;
}
}  // namespace

class QVDecimalMarkTest : public VLocaleFixture
{
protected:
    ReportsWorld world;
    QVTempDir dir;

    // Every report of the record's type, expanded, as one text a person reads.
    wxString AllReports(QData& record)
    {
        wxArrayString names;
        world.Document().GetReports()->GetReports(record.GetSchema()->GetName().wc_str(), names);
        EXPECT_FALSE(names.IsEmpty());
        wxString pages;
        for (size_t report = 0; report < names.GetCount(); ++report)
            pages += Readable(world.Expand(record, int(report)));
        return pages;
    }
};

TEST_F(QVDecimalMarkTest, EveryFigureForABrewerCarriesTheComma)
{
    QData extract(world.Db(), world.ExtractRecipe());  // with a dry yeast
    QData mead(world.Db(), world.MeadRecipe());
    QData allGrain(world.Db(), world.RecipeOfType(QVRecipe::ALL_GRAIN));
    QData meadTool(world.Db(), world.Db()->New(RT_TOOL_MEAD));
    UseDecimalComma();
    // An old liquid yeast, too few cells and measured efficiencies no mash reaches.
    QVBrewCheckValues checked;
    checked.yeastAge = 24.5;
    checked.cellsNeeded = 180.4;
    checked.cellsNoStarter = 100;
    checked.cellsWithStarter = 150;
    checked.mashEfficiency = 134.1;
    checked.brewhouseEfficiency = 101.2;
    const struct
    {
        const char* what;
        std::function<wxString()> text;
    } cases[] = {
        {"the reports and brew sheets of an extract beer", [&] { return AllReports(extract); }},
        {"the reports and brew sheets of a mead", [&] { return AllReports(mead); }},
        {"the reports and brew sheets of an all-grain beer", [&] { return AllReports(allGrain); }},
        {"the Yeast tab's rehydration", [&] { return Text(extract, F_R_YEAST_STARTER); }},
        {"the Water tab's ion profiles",
         [&]
         {
             return Texts(allGrain, {F_R_BASEWATERPROFILE, F_R_WATERPROFILE, F_R_SPARGEPROFILE,
                                     F_R_PBPROFILE, F_R_TOTPROFILE});
         }},
        {"the Water tab's match",
         [&] {
             return Texts(allGrain, {F_R_BESTWATERADDS, F_R_BESTSPARGEADDS, F_R_FITWATERPROFILE});
         }},
        {"the recipe list's colour", [&] { return Text(extract, F_R_DISPCOLOR); }},
        {"the mead's nutrients", [&] { return Text(mead, F_R_NUTRIENTS); }},
        {"the mead tool",
         [&] {
             return Texts(meadTool, {F_MT_HYDRATE_TEXT, F_MT_NUTRIENT_TEXT});
         }},
        {"the brewing checks",
         [&] { return Readable(QVBrewChecks::Format(QVBrewChecks::Run(checked))); }},
        {"the graph's tip", &GraphTip},
        {"a cloud rating",
         []
         {
             wxString rating;
             CloudSearch::ConvertRating(wxT("4.5"), rating);
             return rating;
         }},
        {"a restore's sizes", [&] { return SizesOfARestoreWithoutRoom(dir); }},
    };
    // What the search below takes for a figure with a point, and what not.
    ASSERT_NE(Around(wxT("with 13.8 g"), FIGURE_WITH_POINT), "");
    ASSERT_NE(Around(wxT("with 13.8."), FIGURE_WITH_POINT), "");
    ASSERT_EQ(Around(wxT("on 18.12.2026."), FIGURE_WITH_POINT), "");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString text = c.text();
        EXPECT_EQ(Around(text, FIGURE_WITH_POINT), "");
        EXPECT_NE(Around(text, FIGURE_WITH_COMMA), "") << text.utf8_string();
    }
    meadTool.Free();
}
