// Every character the writers put into the program's own files reads back unchanged: named and
// numeric entities of any length the writer uses, the C1 controls U+0080 to U+009F, DEL and the
// other control characters, and random texts over the whole Unicode range through table files
// (carriage returns aside: the XML form drops them by design).
#include "FileTestTypes.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

namespace
{
// The text of one XML field written by the XML writer and read back by the tokenizer.
wxString QRoundTripXMLField(const wxString& value)
{
    QStream out;
    out.OpenOutputString(wxEmptyString, QSTREAM_XML);
    out.WriteXMLField(wxT("v"), value);
    wxString xml;
    out.GetOutputString(xml);
    QStream in;
    in.OpenInputString(xml, QSTREAM_XML);
    wxString tag, text;
    int mode = 0;
    EXPECT_EQ(in.ReadXMLToken(tag, text, mode), QXML_START);
    EXPECT_EQ(in.ReadXMLToken(tag, text, mode), QXML_END);
    return text;
}

}  // namespace

TEST(QStreamRoundTripTest, EntitiesOfEveryLengthTheWriterUsesReadBack)
{
    // "&thetasym;" and "&alefsym;" are the longest names; numbers run to seven digits.
    const wxUint32 codes[] = {0x3D1, 0x2135, 0x3C2, 0x1F37A, 0xFFFFF, 0x10FFFF, 0x100000, 0xFEFF};
    for (wxUint32 code : codes)
    {
        SCOPED_TRACE(code);
        const wxString text = wxString(wxT("a")) + wxUniChar(code) + wxT("b");
        EXPECT_EQ(QRoundTripXMLField(text), text);
        EXPECT_EQ(QStream::decodeHTMLString(QStream().Trans(text)), text);
    }
    EXPECT_EQ(QStream::CharFromEntity(wxT("&thetasym;")), wxString(wxUniChar(0x3D1)));
    EXPECT_EQ(QStream::CharFromEntity(wxT("&#1114111;")), wxString(wxUniChar(0x10FFFF)));
}

TEST(QStreamRoundTripTest, ControlCharactersAndTheC1BlockReadBackAsThemselves)
{
    // U+0080 came back as the euro sign, U+007F was dropped, and the C0 controls too.
    wxString text;
    for (wxUint32 code = 1; code < 0xA0; ++code)
        if (code != '\r')
            text += wxUniChar(code);
    EXPECT_EQ(QRoundTripXMLField(text), text);
}

TEST(QStreamRoundTripTest, TheByteDelReadsAsItselfFromAFile)
{
    QVTempDir dir;
    const wxString path = dir.File(wxT("del.txt"));
    {
        wxFFile out(path, wxT("wb"));
        out.Write("a\x7F"
                  "b\n",
                  4);
    }
    for (int kind : {QSTREAM_TEXT, QSTREAM_XML, QSTREAM_RAW_BYTES})
    {
        SCOPED_TRACE(kind);
        QStream in;
        ASSERT_TRUE(in.OpenFile(path, QSTREAM_READ, kind));
        wxString line;
        EXPECT_TRUE(in.GetLine(line, /*decodeEntities=*/false));
        EXPECT_EQ(line, wxString(wxT("a\x7F"
                                     "b")));
        EXPECT_FALSE(in.GetLine(line, false));
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(QStreamRoundTripTest, RandomTextsOfTheWholeUnicodeRangeSurviveATableFile)
{
    QVFixedClock clock{1750000000};
    QVTempDir dir;
    FileTestDb f;
    std::mt19937 random(19);
    QData table(&f.db, f.NewTable(SHEET_TYPE, wxT("Sheets")));
    std::vector<wxString> texts;
    for (int i = 0; i < 400; ++i)
    {
        QData sheet(f.db, *f.sheet);
        texts.push_back(QVRandomText(random, /*carriageReturns=*/false));
        sheet.SetString(SHEET_NOTES, texts.back());
        table.TAdd(sheet.GetId());
    }
    const wxString path = dir.File(wxT("Texts.qvmx"));
    ASSERT_TRUE(table.SaveTable(path, nullptr));
    QData back(&f.db, f.NewTable(SHEET_TYPE, wxT("Sheets")));
    ASSERT_TRUE(back.LoadTable(path, nullptr, false));
    ASSERT_EQ(back.TGetSize(), int(texts.size()));
    int differ = 0;
    for (size_t i = 0; i < texts.size(); ++i)
    {
        wxString read = QData(&f.db, back.TGetItem(int(i))).GetString(SHEET_NOTES);
        if (read != texts[i] && differ++ < 5)
            ADD_FAILURE() << "text " << i << ": wrote " << texts[i].utf8_string() << " read "
                          << read.utf8_string();
    }
    EXPECT_EQ(differ, 0);
    table.Free();
    back.Free();
}
