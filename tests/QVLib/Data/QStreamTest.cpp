// Tests of the stream: opening and writing files and texts, the character translations and the
// entity tables, the XML tokenizer (also on other programs' BeerXML files), the line, CSV and
// integer readers, the table writers, and a fuzz run of the readers over random bytes.
#include "QStream.h"
#include "QVTestSupport.h"

#include <wx/arrstr.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{

void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, wxT("wb"));
    ASSERT_TRUE(file.IsOpened());
    file.Write(bytes.data(), bytes.size());
}

// `bytes` as the file `path`, opened by `stream` to be read as text.
bool OpenTextOf(QStream& stream, const wxString& path, const std::string& bytes)
{
    WriteBytes(path, bytes);
    return stream.OpenFile(path, QSTREAM_READ, QSTREAM_TEXT);
}

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// What a file stream of the kind writes for the text, as bytes.
std::string WrittenThrough(const wxString& text, int kind, bool nonNative)
{
    QVTempDir dir;
    QStream stream;
    EXPECT_TRUE(stream.OpenFile(dir.File(wxT("out.txt")), QSTREAM_WRITE, kind));
    stream.SetNonNativeXML(nonNative);
    stream.WriteTrans(text);
    EXPECT_TRUE(stream.Close());
    return QVReadFileBytes(dir.File(wxT("out.txt")));
}

struct Token
{
    int token;
    wxString tag, text;
};

std::vector<Token> Tokens(QStream& stream)
{
    std::vector<Token> tokens;
    wxString tag, text;
    int mode = 0;
    for (int token; (token = stream.ReadXMLToken(tag, text, mode)) != QXML_EOF;)
        tokens.push_back({token, tag, text});
    return tokens;
}

std::vector<Token> TokensOf(const wxString& xml)
{
    QStream stream;
    stream.OpenInputString(xml, QSTREAM_XML);
    return Tokens(stream);
}

wxString Fixture(const wxString& name)
{
    return wxT("/work/shared/fixtures/beerxml/") + name;
}

const wchar_t* const BEERXML_FIXTURES[] = {L"CoffeeStout.xml", L"Londonpride.xml",
                                           L"OatmealStout.xml", L"SimcoeIPA.xml",
                                           L"punk-ipa-2010-current.xml"};

// Reads tokens to the end, matching end tags against start tags. True when there was an element,
// every element was closed and the input did not end inside a tag: what a reader needs to call
// a file complete.
bool ReadsComplete(QStream& stream, std::vector<Token>* tokens = nullptr)
{
    std::vector<wxString> open;
    wxString tag, text;
    int mode = 0;
    bool matched = true, any = false;
    for (int token; (token = stream.ReadXMLToken(tag, text, mode)) != QXML_EOF;)
    {
        if (tokens)
            tokens->push_back({token, tag, text});
        if (token == QXML_START)
        {
            open.push_back(tag);
            any = true;
        }
        else if (token == QXML_END)
        {
            matched = matched && !open.empty() && open.back() == tag;
            if (!open.empty())
                open.pop_back();
        }
    }
    return any && matched && open.empty() && !stream.IsTruncated();
}
}  // namespace

TEST(QStreamTest, EntitiesOfXMLFiles)
{
    // The examples of the stream's design: native XML uses the entity names, other programs'
    // XML the decimal forms; 187 has the name "&rquo;".
    EXPECT_EQ(WrittenThrough(wxT("<a & b>"), QSTREAM_XML, false), "&lt;a &amp; b&gt;");
    EXPECT_EQ(WrittenThrough(wxT("<a & b>"), QSTREAM_XML, true), "&#60;a &#38; b&#62;");
    EXPECT_EQ(WrittenThrough(wxT("\u00BB"), QSTREAM_XML, false), "&rquo;");
    EXPECT_EQ(WrittenThrough(wxT("\u00BB"), QSTREAM_XML, true), "&#187;");
    EXPECT_EQ(WrittenThrough(wxT("it's \"x\"\r\n"), QSTREAM_XML, false),
              "it&#39;s &quot;x&quot;\n");
    EXPECT_EQ(WrittenThrough(wxT("a\r\nb"), QSTREAM_HTML, false), "a<br>b");
    EXPECT_EQ(WrittenThrough(wxT("<\u00E9>\r\n"), QSTREAM_RAW_TEXT, false),
              Utf8(wxT("<\u00E9>\r\n")));
}

TEST(QStreamTest, TextKindFileKeepsPrintableCharacters)
{
    // Windows-1252 puts these at 0x80-0x9F; a UTF-8 file must show them, not C1 controls.
    const wxString printable =
        wxT("\u20AC \u2026 \u2122 \u2018q\u2019 \u201Cq\u201D \u00E9 \u0100");
    EXPECT_EQ(WrittenThrough(printable, QSTREAM_TEXT, false), Utf8(printable));
    // Characters beyond Windows-1252 and Latin-1 keep their entity, which our readers decode.
    EXPECT_EQ(WrittenThrough(wxT("\u03A9<"), QSTREAM_TEXT, false), "&Omega;<");

    // On a text the 8-bit folding is as designed: the euro sign becomes the code 128.
    QStream stream;
    stream.OpenOutputString(wxEmptyString, QSTREAM_TEXT);
    EXPECT_EQ(stream.Trans(wxT("\u20AC")), wxString(wxUniChar(128)));
    EXPECT_EQ(stream.Trans(wxT("\u03A9")), wxT("&Omega;"));
    EXPECT_EQ(stream.Trans(wxString(wxUniChar(256))), wxString(wxUniChar(256)));
}

TEST(QStreamTest, CharacterTranslationTables)
{
    EXPECT_EQ(QStream::TextToUnicode(0x80), 0x20AC);
    EXPECT_EQ(QStream::TextToUnicode(0x85), 0x2026);
    EXPECT_EQ(QStream::TextToUnicode(0x9F), 0x0178);
    EXPECT_EQ(QStream::TextToUnicode(0x81), 0x81);  // undefined in Windows-1252
    EXPECT_EQ(QStream::TextToUnicode(0xE9), 0xE9);
    EXPECT_EQ(QStream::UnicodeToText(0x2122), 0x99);
    EXPECT_EQ(QStream::UnicodeToText(0x03A9), 0x03A9);
    // Every code of the range folds and unfolds to itself.
    for (wchar_t byte = 0x80; byte <= 0x9F; ++byte)
        EXPECT_EQ(QStream::UnicodeToText(QStream::TextToUnicode(byte)), byte) << int(byte);

    QStream stream;
    wxString out;
    stream.GetCharEntity(128, out);  // taken as a Windows-1252 byte
    EXPECT_EQ(out, wxT("&euro;"));
    out.clear();
    stream.GetCharEntity(129, out);
    EXPECT_EQ(out, wxString(wxUniChar(129)));
    out.clear();
    stream.GetCharEntity(9001, out);  // no entry: the numeric form
    EXPECT_EQ(out, wxT("&#9001;"));
}

TEST(QStreamTest, CharFromEntity)
{
    struct Case
    {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"&apos;", L"'"},
        {L"&#39;", L"'"},
        {L"&#039;", L"'"},
        {L"&amp;", L"&"},
        {L"&#65abc;", L"A"},
        {L"&rquo;", L"\u00BB"},
        {L"&luml;", L"\u00CF"},
        {L"&lfoor;", L"\u230A"},
        {L"&lang;", L"\u27E8"},
        {L"&rang;", L"\u27E9"},
        {L"&lgrave;", L"\u00CC"},
        {L"&Igrave;", L"\u00CC"},
        // Kept as written: hexadecimal forms, unknown names, the published names that the
        // table spells differently, and numbers that are no character.
        {L"&#x41;", L"&#x41;"},
        {L"&unknown;", L"&unknown;"},
        {L"&raquo;", L"&raquo;"},
        {L"&#;", L"&#;"},
        {L"&#0;", L"&#0;"},
        {L"&#55296;", L"&#55296;"},
        {L"&#99999999999;", L"&#99999999999;"},
        {L"&", L"&"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Utf8(c.in));
        EXPECT_EQ(QStream::CharFromEntity(c.in), wxString(c.out));
    }
}

TEST(QStreamTest, EveryCharacterSurvivesEntitiesAndBack)
{
    // UnicodeToHTML then decodeHTMLString gives every character back: the two maps agree.
    wxString all;
    for (wchar_t c = 32; c < 0x3000; ++c)
    {
        if (c < 127 || c > 159)
            all += wxUniChar(c);
    }
    wxString html;
    QStream::UnicodeToHTML(all, html);
    EXPECT_EQ(html.find_first_of(wxT("\"'<>")), wxString::npos);
    EXPECT_EQ(QStream::decodeHTMLString(html), all);
}

TEST(QStreamTest, DecodeHTMLString)
{
    struct Case
    {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"Cascade &amp; Co &lt;US&gt;", L"Cascade & Co <US>"},
        {L"a\x01\tb\r\n\x85", L"a\tb\n"},  // controls and 127-159 dropped
        {L"AT&T rocks", L"AT&T rocks"},    // a piece without ";" is copied
        {L"x &amp", L"x &amp"},
        {L"&lt<b>", L"&lt<b>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Utf8(c.in));
        EXPECT_EQ(QStream::decodeHTMLString(c.in), wxString(c.out));
    }
}

TEST(QStreamTest, TokenizerExamples)
{
    struct Case
    {
        const wchar_t* xml;
        std::vector<Token> tokens;
    } cases[] = {
        {L"<a>x</a>", {{QXML_START, L"a", L""}, {QXML_END, L"a", L"x"}}},
        {L"<Hops/>", {}},
        {L"<Hops />", {}},
        {L"</>", {}},
        {L"<?xml version=\"1.0\"?><!-- a > b --><r/>", {}},
        {L"<r a=\"1/2\">t</r>", {{QXML_END, L"r", L"t"}}},  // a "/" in an attribute: no tag
        {L"< name  attr='1' >", {{QXML_START, L"name", L""}}},
        {L"<n>&apos;&#39;&#039;</n>", {{QXML_START, L"n", L""}, {QXML_END, L"n", L"'''"}}},
        {L"<n>&#x41;&unknown;</n>",
         {{QXML_START, L"n", L""}, {QXML_END, L"n", L"&#x41;&unknown;"}}},
        {L"<n>&abcdefghi;</n>", {{QXML_START, L"n", L""}, {QXML_END, L"n", L"&abcdefghi;"}}},
        {L"<n>a &amp b</n>", {{QXML_START, L"n", L""}, {QXML_END, L"n", L"a &amp b"}}},
        {L"<n>&amp<b>x</n>", {{QXML_START, L"n", L""}, {QXML_END, L"n", L"&amp<b>x"}}},
        {L"<n>a\r\n\tb\x01</n>", {{QXML_START, L"n", L""}, {QXML_END, L"n", L"a\n\tb"}}},
        {L"<a>x<b/>y</a>", {{QXML_START, L"a", L""}, {QXML_END, L"a", L"xy"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Utf8(c.xml));
        std::vector<Token> tokens = TokensOf(c.xml);
        ASSERT_EQ(tokens.size(), c.tokens.size());
        for (size_t i = 0; i < tokens.size(); ++i)
        {
            EXPECT_EQ(tokens[i].token, c.tokens[i].token) << i;
            EXPECT_EQ(tokens[i].tag, c.tokens[i].tag) << i;
            EXPECT_EQ(tokens[i].text, c.tokens[i].text) << i;
        }
    }
}

TEST(QStreamTest, TokenizerAttributeMode)
{
    QStream stream;
    stream.OpenInputString(wxT("name=\"Cascade\" rest"), QSTREAM_XML);
    wxString tag, text;
    int mode = 1;
    EXPECT_EQ(stream.ReadXMLToken(tag, text, mode), QXML_ATTRIBUTE);
    EXPECT_EQ(tag, wxT("name"));
    EXPECT_EQ(text, wxT("Cascade"));
    EXPECT_EQ(mode, 1);
    stream.OpenInputString(wxT("<a>"), QSTREAM_XML);
    EXPECT_EQ(stream.ReadXMLToken(tag, text, mode), QXML_START);
    EXPECT_EQ(mode, 0);  // every "<" resets the mode
}

TEST(QStreamTest, TokenizerReadsFileBytes)
{
    // 0xE9 alone is not UTF-8: the byte is the character 233. 0x85 and 0x7F are control
    // characters, dropped from XML text, and a whole UTF-8 sequence is one character.
    QVTempDir dir;
    WriteBytes(dir.File(wxT("in.xml")), "<n>caf\xE9\x85\x7F|\xC5\xBD"
                                        "atec</n>");
    QStream stream;
    ASSERT_TRUE(stream.OpenFile(dir.File(wxT("in.xml")), QSTREAM_READ, QSTREAM_XML));
    std::vector<Token> tokens = Tokens(stream);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1].text, wxT("caf\u00E9|\u017Datec"));
}

TEST(QStreamTest, UTF8AcrossTheBufferEdge)
{
    // "é" in UTF-8 split between the first and the second fill of the buffer.
    QVTempDir dir;
    std::string bytes(QStream::BUFFER_SIZE - 1, 'a');
    bytes += "\xC3\xA9z";
    QStream stream;
    ASSERT_TRUE(OpenTextOf(stream, dir.File(wxT("edge.txt")), bytes));
    wxString line;
    EXPECT_TRUE(stream.GetLine(line, false));
    EXPECT_EQ(line.length(), size_t(QStream::BUFFER_SIZE + 1));  // 8191 + "é" + "z"
    EXPECT_EQ(line.Right(2), wxT("\u00E9z"));

    // The raw-bytes kind reads byte by byte.
    ASSERT_TRUE(stream.OpenFile(nullptr, QSTREAM_READ, QSTREAM_RAW_BYTES));
    EXPECT_TRUE(stream.GetLine(line, false));
    EXPECT_EQ(line.Right(3), wxT("\u00C3\u00A9z"));
}

TEST(QStreamTest, BeerXMLFixturesReadWhole)
{
    for (const wchar_t* name : BEERXML_FIXTURES)
    {
        SCOPED_TRACE(Utf8(name));
        QStream stream;
        ASSERT_TRUE(stream.OpenFile(Fixture(name), QSTREAM_READ, QSTREAM_XML));
        stream.SetNonNativeXML(true);
        std::vector<Token> tokens;
        EXPECT_TRUE(ReadsComplete(stream, &tokens));
        ASSERT_GT(tokens.size(), 10u);
        EXPECT_EQ(tokens[0].token, QXML_START);
        EXPECT_EQ(tokens[0].tag, wxT("RECIPES"));
        for (const Token& token : tokens)
            EXPECT_EQ(token.text.find('\r'), wxString::npos) << token.tag;
    }
}

TEST(QStreamTest, BeerXMLFixtureValues)
{
    struct Case
    {
        const wchar_t* file;
        const wchar_t* element;
        const wchar_t* text;  // the first such element, as in the file
    } cases[] = {
        {L"CoffeeStout.xml", L"NAME", L"Coffee Stout"},
        {L"OatmealStout.xml", L"BREWER", L"Niels Kj&#xF8;ller"},  // hexadecimal: kept
        {L"SimcoeIPA.xml", L"DATE", L"8/12/2015 4:43:15 PM"},
        {L"punk-ipa-2010-current.xml", L"VERSION", L""},
        {L"Londonpride.xml", L"DISPLAY_BATCH_SIZE", L"40 L"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Utf8(c.file));
        QStream stream;
        ASSERT_TRUE(stream.OpenFile(Fixture(c.file), QSTREAM_READ, QSTREAM_XML));
        bool found = false;
        for (const Token& token : Tokens(stream))
        {
            if (token.token == QXML_END && token.tag == c.element)
            {
                EXPECT_EQ(token.text, wxString(c.text));
                found = true;
                break;
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST(QStreamTest, TruncatedBeerXMLIsNeverComplete)
{
    // A file cut anywhere before the end tag of its root leaves an element open or a tag
    // unfinished, which a reader can tell from a whole file.
    QVTempDir dir;
    for (const wchar_t* name : BEERXML_FIXTURES)
    {
        std::string bytes = QVReadFileBytes(Fixture(name));
        size_t rootEnd = bytes.rfind("</RECIPES>");
        ASSERT_NE(rootEnd, std::string::npos);
        for (size_t cut = 0; cut < rootEnd + 9; cut += 1 + cut / 7)
        {
            SCOPED_TRACE(Utf8(name) + " cut at " + std::to_string(cut));
            WriteBytes(dir.File(wxT("cut.xml")), bytes.substr(0, cut));
            QStream stream;
            ASSERT_TRUE(stream.OpenFile(dir.File(wxT("cut.xml")), QSTREAM_READ, QSTREAM_XML));
            EXPECT_FALSE(ReadsComplete(stream));
        }
    }
}

TEST(QStreamTest, TagCutByTheEndIsNoTag)
{
    QStream stream;
    stream.OpenInputString(wxT("<RECIPES><RECIPE><NA"), QSTREAM_XML);
    std::vector<Token> tokens = Tokens(stream);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1].tag, wxT("RECIPE"));
    EXPECT_TRUE(stream.IsTruncated());

    // A tag name longer than any of ours is skipped.
    stream.OpenInputString(wxT("<") + wxString('a', 5000) + wxT(">x</b>"), QSTREAM_XML);
    EXPECT_FALSE(stream.IsTruncated());
    tokens = Tokens(stream);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].tag, wxT("b"));
}

TEST(QStreamTest, GetLine)
{
    QStream stream;
    stream.OpenInputString(wxT("a\r\n\r\nb"), QSTREAM_TEXT);
    wxString line;
    EXPECT_TRUE(stream.GetLine(line, false));
    EXPECT_EQ(line, wxT("a"));
    EXPECT_FALSE(stream.GetLine(line, false));  // the empty line
    EXPECT_FALSE(stream.AtEnd());
    EXPECT_TRUE(stream.GetLine(line, false));
    EXPECT_EQ(line, wxT("b"));
    EXPECT_FALSE(stream.GetLine(line, false));
    EXPECT_TRUE(stream.AtEnd());

    struct Case
    {
        const wchar_t* in;
        bool decode;
        const wchar_t* line;
    } cases[] = {
        {L"x &lt;y&gt;\nnext", true, L"x <y>"},
        {L"x &lt;y&gt;\nnext", false, L"x &lt;y&gt;"},
        {L"AT&T\nnext", true, L"AT&T"},  // an unfinished entity: the newline still ends
        {L"a &amp b", true, L"a &amp b"},
        {L"&abcdefghi;", true, L"&abcdefghi;"},
        {L"k=&#10;v", true, L"k=\nv"},        // a decoded line feed does not end the line
        {L"\x85\x01z", false, L"\x85\x01z"},  // the line reader keeps every character
        {L"a\x7F"
         L"b",
         false,
         L"a\x7F"
         L"b"},  // DEL is a character like any other
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Utf8(c.in));
        stream.OpenInputString(c.in, QSTREAM_TEXT);
        stream.GetLine(line, c.decode);
        EXPECT_EQ(line, wxString(c.line));
    }
}

// Every line end counts once, whichever program wrote it: LF, CRLF, or CR alone as older Mac
// programs did; a CRLF split between two fills of the file buffer is still one end.
TEST(QStreamTest, LineNumberCountsEveryKindOfLineEnd)
{
    const std::string edge(QStream::BUFFER_SIZE - 1, 'a');  // its CR is the last byte filled
    struct Case
    {
        const char* name;
        std::string bytes;
        int line;  // the line after the last character read
    } cases[] = {
        {"LF", "a\nb\nc", 3},
        {"CRLF", "a\r\nb\r\nc", 3},
        {"CR", "a\rb\rc", 3},
        {"mixed", "a\r\r\nb\n\rc\r", 6},  // CR, CRLF, LF, CR, CR: five ends
        {"CRLF across the buffer edge", edge + "\r\nz\r\n", 3},
        {"CR at the buffer edge", edge + "\rz", 2},
    };
    QVTempDir dir;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QStream stream;
        ASSERT_TRUE(OpenTextOf(stream, dir.File(wxT("ends.txt")), c.bytes));
        while (stream.GetChar() != QStream::END_CHAR)
        {
        }
        EXPECT_EQ(stream.GetLineNumber(), c.line);
    }
}

TEST(QStreamTest, ReadCSVLine)
{
    QStream stream;
    stream.OpenInputString(wxT("\"x\",,y, \"z\",\n\n\"\",a&amp;b,\"c\"\"\r\n"), QSTREAM_TEXT);
    wxArrayString fields;
    ASSERT_TRUE(stream.ReadCSVLine(fields));
    ASSERT_EQ(fields.GetCount(), 4u);
    EXPECT_EQ(fields[0], wxT("x"));
    EXPECT_EQ(fields[1], wxT(""));
    EXPECT_EQ(fields[2], wxT("y"));
    EXPECT_EQ(fields[3], wxT(" z"));
    // The blank line is skipped; quotes are taken off once at each end, entities decoded.
    ASSERT_TRUE(stream.ReadCSVLine(fields));
    ASSERT_EQ(fields.GetCount(), 3u);
    EXPECT_EQ(fields[0], wxT(""));
    EXPECT_EQ(fields[1], wxT("a&b"));
    EXPECT_EQ(fields[2], wxT("c\""));
    EXPECT_FALSE(stream.ReadCSVLine(fields));
}

TEST(QStreamTest, ReadIntStr)
{
    QStream stream;
    stream.OpenInputString(wxT("12,-3, 4\n,x7,8"), QSTREAM_TEXT);
    const int expected[] = {12, -3, 4, 0, 8};  // "x7" begins with no digit
    int n = -1;
    for (int value : expected)
    {
        ASSERT_TRUE(stream.ReadIntStr(n, wxT(", \n")));
        EXPECT_EQ(n, value);
    }
    EXPECT_FALSE(stream.ReadIntStr(n, wxT(", \n")));

    // What WriteIntStr writes reads back.
    QStream out;
    out.OpenOutputString(wxEmptyString, QSTREAM_TEXT);
    out.WriteIntStr(7372);
    out.WriteIntStr(-1);
    wxString text;
    out.GetOutputString(text);
    EXPECT_EQ(text, wxT("7372,-1,"));
}

TEST(QStreamTest, TextTableCells)
{
    struct Case
    {
        const wchar_t* text;
        int width, align;
        const wchar_t* written;
    } cases[] = {
        {L"abc", 6, 1, L"   abc "}, {L"abc", 6, 0, L"abc    "}, {L"abcdef", 3, 1, L"abc "},
        {L"abc", 0, 1, L"abc "},    {L"abc", -1, 0, L"abc "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Utf8(c.text));
        QStream stream;
        stream.OpenOutputString(wxEmptyString, QSTREAM_TEXT);
        stream.WriteTableCell(c.text, c.width, c.align);
        wxString text;
        stream.GetOutputString(text);
        EXPECT_EQ(text, wxString(c.written));
    }
    // Padding stops at 118 spaces.
    QStream wide;
    wide.OpenOutputString(wxEmptyString, QSTREAM_TEXT);
    wide.WriteTableCell(wxT("a"), 300, 1);
    wxString text;
    wide.GetOutputString(text);
    EXPECT_EQ(text, wxString(' ', 118) + wxT("a "));
}

TEST(QStreamTest, TableWritersByKind)
{
    const wxString expectedHTML =
        wxT("<table class=\"QuillVaneTable\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">\n")
            wxT("<caption>Hops &amp; Malt</caption>\n<tr>\n<td align=\"right\">\n5 &lt; 6</td>\n")
                wxT("<td align=\"left\">\nSaaz</td>\n</tr>\n</table>\n");
    const struct
    {
        int kind;
        wxString written;
    } cases[] = {
        {QSTREAM_HTML, expectedHTML},
        {QSTREAM_TEXT, wxT("  5 < 6 Saaz   \n")},
        {QSTREAM_XML, wxT("")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        QStream stream;
        stream.OpenOutputString(wxEmptyString, c.kind);
        stream.StartTable(wxT("Hops & Malt"));
        stream.StartRow();
        stream.WriteTableCell(wxT("5 < 6"), 7, 1);
        stream.WriteTableCell(wxT("Saaz"), 6, 0);
        stream.EndRow();
        stream.EndTable();
        wxString text;
        stream.GetOutputString(text);
        EXPECT_EQ(text, c.written);
    }
}

TEST(QStreamTest, XMLWriters)
{
    QStream stream;
    stream.OpenOutputString(wxT("<?xml?>\n"), QSTREAM_XML);
    stream.WriteXMLField(wxT("Name"), wxT("Cascade & Co <US>"));
    stream.WriteXMLField(wxEmptyString, wxT("lost"));
    stream.StartXMLTag(wxT("Empty"));
    stream.EndXMLTag(wxT("Empty"));
    EXPECT_TRUE(stream.Close());
    wxString text;
    stream.GetOutputString(text);
    EXPECT_EQ(text, wxT("<?xml?>\n<Name>Cascade &amp; Co &lt;US&gt;</Name>\n<Empty></Empty>\n"));

    // And back through the tokenizer.
    std::vector<Token> tokens = TokensOf(text);
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[1].text, wxT("Cascade & Co <US>"));
    EXPECT_EQ(tokens[3].text, wxT(""));
}

TEST(QStreamTest, OpeningAndModes)
{
    QVTempDir dir;
    const wxString path = dir.File(wxT("log.txt"));
    QStream stream;
    EXPECT_FALSE(stream.OpenFile(path, QSTREAM_READ, QSTREAM_TEXT));  // missing
    EXPECT_FALSE(stream.IsOpened());
    EXPECT_FALSE(stream.OpenFile(path, 5, QSTREAM_TEXT));
    EXPECT_FALSE(stream.OpenFile(dir.File(wxT("no/such/folder.txt")), QSTREAM_WRITE, QSTREAM_TEXT));
    EXPECT_FALSE(stream.Close());  // closing a closed stream: assertion and false

    ASSERT_TRUE(stream.OpenFile(path, QSTREAM_WRITE, QSTREAM_TEXT));
    EXPECT_TRUE(stream.IsWriting());
    EXPECT_EQ(stream.Write(wxString(wxT("one\n"))), 4);
    ASSERT_TRUE(stream.OpenFile(nullptr, QSTREAM_APPEND, QSTREAM_TEXT));  // closes, reopens
    EXPECT_EQ(stream.Write("two\n", 4), 4);
    ASSERT_TRUE(stream.OpenFile(nullptr, QSTREAM_READ, QSTREAM_TEXT));
    EXPECT_EQ(stream.Write(wxString(wxT("x"))), 0);  // not open for writing
    wxString all;
    EXPECT_TRUE(stream.ReadAll(all));
    EXPECT_EQ(all, wxT("one\ntwo\n"));
    stream.Rewind();
    char bytes[3];
    EXPECT_EQ(stream.Read(bytes, 3), 3);
    EXPECT_EQ(std::string(bytes, 3), "one");
    EXPECT_TRUE(stream.Close());
    EXPECT_EQ(stream.Read(bytes, 3), 0);
}

TEST(QStreamTest, StringsAndUTF8)
{
    QStream stream;
    stream.OpenOutputString(wxT("a"), QSTREAM_RAW_TEXT);
    stream.Write(wxString(wxT("\u00E9")));
    stream.WriteUTF8(true);
    stream.Write(wxString(wxT("\u00E9")));
    stream.Write("\xFF", 1);
    EXPECT_TRUE(stream.Close());
    wxString text;
    stream.GetOutputString(text);
    EXPECT_EQ(text, wxT("a\u00E9\u00C3\u00A9\u00FF"));  // one character per UTF-8 byte

    // Reading a text as UTF-8 never splits a character.
    stream.OpenInputString(wxT("\u00E9x"), QSTREAM_TEXT);
    char bytes[4];
    EXPECT_EQ(stream.Read(bytes, 1), 0);
    EXPECT_EQ(stream.Read(bytes, 4), 3);
    EXPECT_EQ(std::string(bytes, 3), "\xC3\xA9x");
}

TEST(QStreamTest, ReadAllDecodes)
{
    struct Case
    {
        std::string bytes;
        const wchar_t* text;
    } cases[] = {
        {"caf\xC3\xA9", L"caf\u00E9"},  // UTF-8
        {"caf\xE9", L"caf\u00E9"},      // not UTF-8: ISO-8859-1
        {"\xFF\xFE"
         "c\0\xE9\0",
         L"c\u00E9"},  // UTF-16 with its byte-order mark
        {"", L""},
    };
    cases[2].bytes = std::string("\xFF\xFE"
                                 "c\0\xE9\0",
                                 6);
    QVTempDir dir;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        QStream stream;
        ASSERT_TRUE(OpenTextOf(stream, dir.File(wxT("all.txt")), c.bytes));
        wxString text;
        EXPECT_TRUE(stream.ReadAll(text));
        EXPECT_EQ(text, wxString(c.text));
    }
}

TEST(QStreamTest, FuzzReadersNeverFault)
{
    // Random bytes, and fixture files with bytes flipped and cut, through every reader, from a
    // file (the buffer path) and from a text, under the sanitizers: a fixed number of rounds from a
    // fixed seed, so that every run reads the same inputs however busy the machine is (about four
    // seconds on one quiet core).
    std::mt19937 random(20100);
    std::vector<std::string> seeds;
    for (const wchar_t* name : BEERXML_FIXTURES)
        seeds.push_back(QVReadFileBytes(Fixture(name)));
    seeds.push_back("\"a\",b,&amp;,&#;,&#x;\n1,2,3\r\n<x>&lt;</x>&abcdefgh");
    QVTempDir dir;
    const wxString path = dir.File(wxT("fuzz.bin"));
    const int ROUNDS = 500;
    for (int round = 0; round < ROUNDS; ++round)
    {
        std::string bytes;
        if (round % 3 == 0)
        {
            bytes.resize(random() % 20000);
            for (char& b : bytes)
                b = char(random() % 256);
        }
        else
        {
            bytes = seeds[random() % seeds.size()];
            for (int flips = int(random() % 16); flips > 0 && !bytes.empty(); --flips)
                bytes[random() % bytes.size()] = char(random() % 256);
            bytes.resize(random() % (bytes.size() + 1));
        }
        WriteBytes(path, bytes);
        const int kind = int(random() % 5);
        QStream stream;
        ASSERT_TRUE(stream.OpenFile(path, QSTREAM_READ, kind));
        ReadsComplete(stream);
        stream.Rewind();
        wxArrayString fields;
        while (stream.ReadCSVLine(fields))
        {
        }
        stream.Rewind();
        int n;
        while (stream.ReadIntStr(n, wxT(", \n")))
        {
        }
        wxString text = wxString::From8BitData(bytes.data(), bytes.size());
        QStream::decodeHTMLString(text);
        stream.OpenInputString(text, kind);
        ReadsComplete(stream);
    }
}
