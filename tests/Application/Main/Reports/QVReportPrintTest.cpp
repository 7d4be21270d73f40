// Printing a recipe's report: the preview writes the report for printing, waits until its web view
// has that file, and prints it; printed to a PDF file, it is a document of its own, whose pages
// end on no heading and cut no line.
#include "ReportsWorld.h"

#include "ControlTestSupport.h"
#include "QData.h"
#include "QReports.h"
#include "QVResIds.h"
#include "QVTestSupport.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
wxString g_pdf;            // where the printer of the test writes
wxString g_printedUrl;     // the page the web view held when it was printed
bool g_printedOk = false;  // the PDF was written

void PrintToPdf(wxWebView& view)
{
    g_printedUrl = view.GetCurrentURL();
    g_printedOk = ReportsWorld::PrintPageToPdf(view, g_pdf);
}

constexpr int KIND_HTML = 1;  // a report of an HTML template

// What a text compares as: its letters and digits in lower case, so that the text of a printed
// line and the markup it came from compare alike whatever blanks and marks lie between words.
std::string Key(const std::string& utf8)
{
    std::string key;
    for (unsigned char c : utf8)
        if (std::isalnum(c))
            key += char(std::tolower(c));
    return key;
}

// The lines of each page of a PDF file as Ghostscript's text device reads them, as keys, empty
// lines left out; no pages when the file could not be read.
std::vector<std::vector<std::string>> PageLines(const wxString& pdf, const QVTempDir& out)
{
    const wxString pattern = out.File(wxT("page-%d.txt"));
    const wxString output = wxT("-sOutputFile=") + pattern;
    const wxString pdfPath = pdf;
    const wchar_t* argv[] = {L"gs",           L"-q",
                             L"-dNOPAUSE",    L"-dBATCH",
                             L"-dSAFER",      L"-sDEVICE=txtwrite",
                             output.wc_str(), pdfPath.wc_str(),
                             nullptr};
    std::vector<std::vector<std::string>> pages;
    if (wxExecute(argv, wxEXEC_BLOCK) != 0)
        return pages;
    for (int page = 1; wxFileExists(wxString::Format(pattern, page)); ++page)
    {
        wxFFile file(wxString::Format(pattern, page), wxT("rb"));
        wxString text;
        if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
            break;
        std::vector<std::string> lines;
        for (const wxString& line : wxSplit(text, wxT('\n'), wxT('\0')))
            if (!Key(line.utf8_string()).empty())
                lines.push_back(Key(line.utf8_string()));
        pages.push_back(lines);
    }
    return pages;
}

// The headings of a printed report, as keys: its h1 to h4, the captions of its tables and its
// rows of column titles (rows of th cells only).
std::set<std::string> HeadingKeys(const std::string& html)
{
    std::set<std::string> keys;
    const std::regex tag("<[^>]*>");
    const std::regex heading(R"(<(h[1-4]|caption)\b[^>]*>([\s\S]*?)</\1>)", std::regex::icase);
    for (std::sregex_iterator m(html.begin(), html.end(), heading), end; m != end; ++m)
        keys.insert(Key(std::regex_replace((*m)[2].str(), tag, " ")));
    const std::regex row(R"(<tr\b[^>]*>([\s\S]*?)</tr>)", std::regex::icase);
    for (std::sregex_iterator m(html.begin(), html.end(), row), end; m != end; ++m)
        if ((*m)[1].str().find("<td") == std::string::npos)
            keys.insert(Key(std::regex_replace((*m)[1].str(), tag, " ")));
    keys.erase(std::string());
    return keys;
}

// What is wrong with the pages of a report: a page that ends on a heading, a line that stands at
// the foot of one page and again at the head of the next (cut across the break).
std::string PageFaults(const std::vector<std::vector<std::string>>& pages,
                       const std::set<std::string>& headings)
{
    std::string faults;
    for (size_t page = 0; page + 1 < pages.size(); ++page)
    {
        if (pages[page].empty() || pages[page + 1].empty())
            continue;
        const std::string& last = pages[page].back();
        if (headings.count(last))
            faults +=
                "page " + std::to_string(page + 1) + " ends with the heading \"" + last + "\"\n";
        if (last == pages[page + 1].front())
            faults += "the line \"" + last + "\" is cut across pages " + std::to_string(page + 1) +
                      " and " + std::to_string(page + 2) + "\n";
    }
    return faults;
}

TEST(QVReportPrintTest, ARecipePrintedToAFileIsANonEmptyPdf)
{
    ReportsWorld world;
    QVTempDir out;
    g_pdf = out.File(wxT("recipe.pdf"));
    g_printedUrl.clear();
    g_printedOk = false;
    VPagePrinter previous = VPanelPreview::SetPagePrinter(&PrintToPdf);
    QData recipe(world.Db(), world.FixtureRecipe(wxT("CoffeeStout.xml")));
    ASSERT_TRUE(world.Expand(recipe, 0).Contains(wxT("Coffee Stout")));
    world.Preview()->OnPrint();
    const wxString temp = world.Preview()->GetTempFile();
    ASSERT_FALSE(temp.empty());
    EXPECT_TRUE(PumpUntil([] { return !g_printedUrl.empty(); }));
    VPanelPreview::SetPagePrinter(previous);
    // The page printed is the file written for printing, not the page shown before it.
    EXPECT_TRUE(g_printedUrl.EndsWith(wxFileName(temp).GetFullName())) << g_printedUrl;
    ASSERT_TRUE(g_printedOk);
    wxFFile pdf(g_pdf, wxT("rb"));
    ASSERT_TRUE(pdf.IsOpened());
    char head[5] = {};
    ASSERT_EQ(pdf.Read(head, 4), 4u);
    EXPECT_STREQ(head, "%PDF");
    EXPECT_GT(pdf.Length(), 10000);  // pages with type on them, not an empty shell
}

// Every report of a recipe long enough to cross pages, printed to PDF by the web engine and read
// back page by page: no page ends with a heading (a title, a table's caption or its row of column
// titles: each stays with what follows it), and no line is cut across a page break, as a table's
// caption once was, its upper half at the foot of one page and its lower half at the head of the
// next.
TEST(QVReportPrintTest, APrintedReportKeepsItsHeadingsWithWhatFollowsAndCutsNoLine)
{
    ReportsWorld world;
    QVTempDir out;
    QData recipe(world.Db(), world.LongRecipe(12));
    wxArrayString reports;
    world.Document().GetReports()->GetReports(L"Recipe", reports);
    ASSERT_GE(reports.size(), 4u);
    VPagePrinter previous = VPanelPreview::SetPagePrinter(&PrintToPdf);
    std::string faults;
    int longReports = 0;  // those printed on more than one page
    for (size_t report = 0; report < reports.size(); ++report)
    {
        SCOPED_TRACE(reports[report].utf8_string());
        int kind = -1;
        world.Document().GetReports()->GetReportFileName(L"Recipe", int(report),
                                                         recipe.GetInt(F_R_TYPE), kind);
        if (kind != KIND_HTML)
            continue;  // a text report goes to the printer as it is
        g_pdf = out.File(wxString::Format(wxT("report-%zu.pdf"), report));
        g_printedUrl.clear();
        g_printedOk = false;
        world.Expand(recipe, int(report));
        world.Preview()->OnPrint();
        wxString html;
        ASSERT_TRUE(wxFFile(world.Preview()->GetTempFile(), wxT("rb")).ReadAll(&html, wxConvUTF8));
        ASSERT_TRUE(PumpUntil([] { return !g_printedUrl.empty(); }));
        ASSERT_TRUE(g_printedOk);
        const std::vector<std::vector<std::string>> pages = PageLines(g_pdf, out);
        ASSERT_FALSE(pages.empty()) << "Ghostscript (gs) reads the printed pages back";
        longReports += pages.size() > 1;
        const std::string found = PageFaults(pages, HeadingKeys(html.utf8_string()));
        if (!found.empty())
            faults += reports[report].utf8_string() + ":\n" + found;
    }
    VPanelPreview::SetPagePrinter(previous);
    EXPECT_GE(longReports, 3);
    EXPECT_TRUE(faults.empty()) << faults;
}

// The checks of the test above on pages made up for them: a page that ends with a heading, and a
// line cut across a break, are found; a heading followed by its lines is not.
TEST(QVReportPrintTest, ThePageChecksFindAHeadingAtTheFootAndACutLine)
{
    const std::set<std::string> headings =
        HeadingKeys("<h2>Mash</h2><table><caption>Into the mash</caption>"
                    "<tr><th><b>Amount</b></th><th>Ingredient</th></tr>"
                    "<tr><td>10 lbs</td><td>Pale Malt</td></tr></table>");
    EXPECT_EQ(headings, (std::set<std::string>{"mash", "intothemash", "amountingredient"}));
    const struct
    {
        std::vector<std::vector<std::string>> pages;
        bool faulty;
    } cases[] = {
        {{{"notes", "mash"}, {"intothemash"}}, true},  // a heading at the foot
        {{{"notes", "intothemash"}, {"intothemash", "10lbspalemalt"}}, true},  // cut
        {{{"notes", "amountingredient"}, {"10lbspalemalt"}}, true},  // column titles alone
        {{{"notes"}, {"mash", "intothemash", "amountingredient", "10lbspalemalt"}}, false},
        {{{"notes", "mash"}}, false},  // the last page may end as it likes
    };
    for (const auto& c : cases)
        EXPECT_EQ(!PageFaults(c.pages, headings).empty(), c.faulty);
}
}  // namespace
