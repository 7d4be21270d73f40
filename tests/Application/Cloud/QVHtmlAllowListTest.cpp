// Tests of the allow-list that cuts the cloud service's news and update notices down before they
// are shown: hostile fragments keep nothing but their text, the few allowed elements stay.
#include "Cloud/QVHtmlAllowList.h"

#include <gtest/gtest.h>

namespace
{
struct CleanCase
{
    const wchar_t* html;
    const wchar_t* expected;
};

const wchar_t* const SERVICE = L"https://cloud.quillvane.example";

void Check(const CleanCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        SCOPED_TRACE(wxString(cases[i].html).utf8_str().data());
        EXPECT_EQ(QVHtmlAllowList::Clean(cases[i].html, SERVICE), wxString(cases[i].expected));
    }
}
}  // namespace

TEST(QVHtmlAllowListTest, HostileFragmentsKeepNothingButTheirText)
{
    const CleanCase cases[] = {
        // The fragments every notice filter must stop.
        {L"<script>alert(1)</script>Hi", L"Hi"},
        {L"<img src=x onerror=alert(1)>Pic", L"Pic"},
        {L"<a href=\"javascript:alert(1)\">Click</a>", L"Click"},
        {L"<iframe src=\"https://evil.example/\">inner</iframe>Frame", L"innerFrame"},
        {L"<form action=\"https://evil.example/\"><input name=p>Send</form>", L"Send"},
        {L"<b onclick=\"steal()\">Bold</b>", L"<b>Bold</b>"},
        // Disguised schemes: case, a tab inside the word, a blank before it, an encoded colon.
        {L"<a href=\"JaVaScRiPt:x()\">t</a>", L"t"},
        {L"<a href=\"java&#x09;script:x()\">t</a>", L"t"},
        {L"<a href=\" javascript:x()\">t</a>", L"t"},
        {L"<a href=\"javascript&colon;x()\">t</a>", L"t"},
        {L"<a href=\"data:text/html,<script>x()</script>\">t</a>", L"t"},
        {L"<a>no target</a>", L"no target"},
        // Styles, event attributes, other images, markup hidden in comments or cut tags.
        {L"<style>body{display:none}</style>Text", L"Text"},
        {L"<p style=\"color:red\" onmouseover=\"x()\">P</p>", L"<p>P</p>"},
        {L"<img src=\"https://cloud.quillvane.example.evil.com/x.png\">", L""},
        {L"<img src=\"http://tracker.example/pixel.gif\">", L""},
        {L"<svg onload=alert(1)><circle/></svg>", L""},
        {L"<!-- <script>x()</script> -->ok", L"ok"},
        {L"<scr<script>ipt>alert(1)</script>", L"ipt&gt;alert(1)"},
        {L"<SCRIPT SRC=\"https://evil.example/x.js\"></SCRIPT>after", L"after"},
        {L"<script>never closed", L""},
        {L"text<a href=\"https://", L"text"},
        {L"<object data=\"x.swf\"><embed src=\"x.swf\"></object><meta http-equiv=refresh>", L""},
    };
    Check(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(QVHtmlAllowListTest, TheAllowedElementsStayWithTheirOneAttribute)
{
    const CleanCase cases[] = {
        {L"<h1>News</h1><ul><li>one</li><li>two</li></ul><br/><BR>",
         L"<h1>News</h1><ul><li>one</li><li>two</li></ul><br><br>"},
        {L"<H2>A</H2><h3>B</h3><h4>C</h4><ol><li>x</li></ol><i>i</i><em>e</em><strong>s</strong>",
         L"<h2>A</h2><h3>B</h3><h4>C</h4><ol><li>x</li></ol><i>i</i><em>e</em><strong>s</strong>"},
        // A link keeps its http or https target (the box sends clicks to the browser).
        {L"<a href='http://brew.example/' target=_top>x</a>",
         L"<a href=\"http://brew.example/\">x</a>"},
        {L"<a href=\"https://x.example/?a=1&amp;b=2\" onclick=\"z()\">link</a>",
         L"<a href=\"https://x.example/?a=1&amp;b=2\">link</a>"},
        // Images only from the service's own address, with their alt text escaped.
        {L"<img src=\"https://cloud.quillvane.example/news/a.png\" alt=\"A\" onerror=\"x()\">",
         L"<img src=\"https://cloud.quillvane.example/news/a.png\" alt=\"A\">"},
        {L"<img src=\"https://cloud.quillvane.example/a.png\" alt='\"><script>'>",
         L"<img src=\"https://cloud.quillvane.example/a.png\" alt=\"&quot;&gt;&lt;script&gt;\">"},
        // Text: entities stay, stray markup characters become entities.
        {L"Fish & chips < 5 > 3 &amp; &#169; &#xA9; &copy;",
         L"Fish &amp; chips &lt; 5 &gt; 3 &amp; &#169; &#xA9; &copy;"},
        // What is opened is closed, in order; a stray end tag is dropped.
        {L"<b>bold", L"<b>bold</b>"},
        {L"<a href=\"https://x.example/\">a<b>b</a>c</b>",
         L"<a href=\"https://x.example/\">a<b>b</b></a>c"},
        {L"</p>plain</li>", L"plain"},
        {L"", L""},
    };
    Check(cases, sizeof(cases) / sizeof(cases[0]));
}

// A notice that ends with elements still open gets their end tags, innermost first. Names longer
// than a few letters ("strong") once made the closing read a name it had just freed.
TEST(QVHtmlAllowListTest, ElementsLeftOpenAtTheEndAreClosedInnermostFirst)
{
    const CleanCase cases[] = {
        {L"<strong>", L"<strong></strong>"},
        {L"<p>New hops:</p><strong>Nelson Sauvin",
         L"<p>New hops:</p><strong>Nelson Sauvin</strong>"},
        {L"<ul><li><strong>Motueka<em>Riwaka",
         L"<ul><li><strong>Motueka<em>Riwaka</em></strong></li></ul>"},
        {L"<strong><strong>twice</strong>", L"<strong><strong>twice</strong></strong>"},
    };
    Check(cases, sizeof(cases) / sizeof(cases[0]));
}

TEST(QVHtmlAllowListTest, WithoutAServiceAddressNoImageIsKept)
{
    EXPECT_EQ(QVHtmlAllowList::Clean(wxT("<img src=\"https://cloud.quillvane.example/a.png\">x"),
                                     wxEmptyString),
              wxT("x"));
}

TEST(QVHtmlAllowListTest, AttributeValuesAreDecodedThenEscapedOnce)
{
    const CleanCase cases[] = {
        // The alt text as the browser reads it ("Fish & Chips"), escaped once.
        {L"<img src=\"https://cloud.quillvane.example/f.png\" alt=\"Fish &amp; Chips\">",
         L"<img src=\"https://cloud.quillvane.example/f.png\" alt=\"Fish &amp; Chips\">"},
        {L"<img src=\"https://cloud.quillvane.example/f.png\" alt='Caf&eacute; &#38; &#x3C;b&gt;'>",
         L"<img src=\"https://cloud.quillvane.example/f.png\" alt=\"Caf\u00e9 &amp; &lt;b&gt;\">"},
        // Named references in addresses: "&quot;" is a quote, "&eacute;" an accented letter.
        {L"<a href=\"https://x.example/?q=&quot;IPA&quot;&amp;n=1\">q</a>",
         L"<a href=\"https://x.example/?q=&quot;IPA&quot;&amp;n=1\">q</a>"},
        {L"<a href=\"https://x.example/caf&eacute;\">c</a>",
         L"<a href=\"https://x.example/caf\u00e9\">c</a>"},
        {L"<img src=\"https://cloud.quillvane.example/a.png?x=1&amp;y=2\">",
         L"<img src=\"https://cloud.quillvane.example/a.png?x=1&amp;y=2\" alt=\"\">"},
        // A reference that names nothing stays as written, escaped once.
        {L"<a href=\"https://x.example/&bogus;&#0;\">b</a>",
         L"<a href=\"https://x.example/&amp;bogus;&amp;#0;\">b</a>"},
    };
    Check(cases, sizeof(cases) / sizeof(cases[0]));
}

// Notices the size of a long news page (about 200 KB) of markup that made the old pass take
// minutes: thousands of style elements (the whole notice was lower-cased for each), and thousands
// of end tags of an element that is not open against as many open ones. The pass now looks at
// each character a bounded number of times; these finish at once.
TEST(QVHtmlAllowListTest, LargeNoticesOfRawElementsAndStrayEndTagsAreCleanedWhole)
{
    const int count = 12000, depth = 28000;
    wxString styles, cleanStyles;
    for (int i = 0; i < count; ++i)
    {
        styles += wxT("<STYLE>p{}</Style>x");
        cleanStyles += wxT("x");
    }
    EXPECT_EQ(QVHtmlAllowList::Clean(styles, SERVICE), cleanStyles);

    wxString nested, cleanNested;
    for (int i = 0; i < depth; ++i)
        nested += wxT("<b>");
    cleanNested = nested + wxT("t");
    nested += wxT("t");
    for (int i = 0; i < depth; ++i)
    {
        nested += wxT("</i>");
        cleanNested += wxT("</b>");
    }
    EXPECT_EQ(QVHtmlAllowList::Clean(nested, SERVICE), cleanNested);
}
