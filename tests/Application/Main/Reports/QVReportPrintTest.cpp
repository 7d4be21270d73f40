// Printing a recipe's report: the preview writes the report for printing, waits until its web view
// has that file, and prints it; printed to a PDF file, it is a document of its own.
#include "ReportsWorld.h"

#include "ControlTestSupport.h"
#include "QData.h"
#include "QVTestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/webview.h>

#include <gtest/gtest.h>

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
}  // namespace
