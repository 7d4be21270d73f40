// Tests of the stored form of texts: every wide text comes back as it went in, valid Unicode is
// plain UTF-8, limits cut whole characters, the ASCII way takes only ASCII, and blocks sort as
// their wide texts do; blocks cut from an arena are freed as any other.
#include "QText.h"

#include <wx/string.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
wxString QTextTestWide(std::initializer_list<uint32_t> units)
{
    wxString text;
    for (uint32_t unit : units)
        text.append(1, wchar_t(unit));
    return text;
}

std::string QTextTestBlock(const wxString& text, int maxChars = -1)
{
    char* block = QTextFromWide(text.wc_str(), text.length(), maxChars);
    std::string bytes = block ? block : "";
    QTextFree(block);
    return bytes;
}

// Texts around every boundary of the encoding, and values that are no character.
std::vector<wxString> QTextTestSamples()
{
    return {
        wxT("A"),
        wxT("Pale Ale"),
        wxT("Märzen"),
        wxT("日本のビール"),
        wxT("\U0001F37A Stout"),
        QTextTestWide({0x7F, 0x80, 0x7FF, 0x800}),
        QTextTestWide({0xFFFF, 0x10000, 0x10FFFF}),
        QTextTestWide({0xD800, 0x41, 0xDFFF}),  // lone surrogates
        QTextTestWide({0x110000, 0x1FFFFF, 0x200000, 0x3FFFFFF, 0x4000000, 0x7FFFFFFF}),
        QTextTestWide({0x80000000, 0xFFFFFFFF, 0x41}),
    };
}
}  // namespace

TEST(QTextTest, EveryWideTextComesBackAsItWas)
{
    for (const wxString& text : QTextTestSamples())
    {
        SCOPED_TRACE(text.utf8_string());
        char* block = QTextFromWide(text.wc_str(), text.length(), -1);
        ASSERT_NE(block, nullptr);
        wxString back = wxT("left over");
        QTextToWide(block, back);
        EXPECT_EQ(back, text);
        QTextFree(block);
    }
    wxString back = wxT("left over");
    QTextToWide(nullptr, back);
    EXPECT_TRUE(back.empty());
    EXPECT_EQ(QTextFromWide(wxT(""), 0, -1), nullptr);  // the empty text has no block
}

TEST(QTextTest, BytesWithTheirLengthKeepTheirNuls)
{
    // SQLite gives a column's bytes with their count; a NUL among them is a character there.
    wxString out = wxT("left over");
    QTextToWide("Pale\0Ale", 8, out);
    EXPECT_EQ(out, wxString(wxT("Pale\0Ale"), 8));
    QTextToWide("M\xC3\xA4rzen", 7, out);
    EXPECT_EQ(out, wxT("Märzen"));
    QTextToWide("", 0, out);
    EXPECT_TRUE(out.empty());
}

TEST(QTextTest, LongTextsComeBackWhole)
{
    // Longer than the decoder's stack buffer, in ASCII and beyond.
    wxString ascii(wxT('x'), 5000), mixed;
    for (int i = 0; i < 700; ++i)
        mixed << wxT("ä日\U0001F37A");
    for (const wxString& text : {ascii, mixed})
    {
        char* block = QTextFromWide(text.wc_str(), text.length(), -1);
        wxString back;
        QTextToWide(block, back);
        EXPECT_EQ(back, text);
        QTextFree(block);
    }
}

TEST(QTextTest, ValidUnicodeIsPlainUtf8)
{
    for (const wxString& text : QTextTestSamples())
    {
        if (!text.utf8_str().length())
            continue;  // the toolkit refuses what is no character: only the others are UTF-8
        SCOPED_TRACE(text.utf8_string());
        EXPECT_EQ(QTextTestBlock(text), text.utf8_string());
    }
}

TEST(QTextTest, LimitsAndNulsCutWholeCharacters)
{
    const struct
    {
        wxString text;
        int maxChars;
        const char* expected;
    } cases[] = {
        {wxT("Märzen"), 2, "M\xC3\xA4"},  // two characters, three bytes
        {wxT("Märzen"), 0, ""},
        {wxT("Märzen"), 99, "M\xC3\xA4rzen"},
        {wxT("\U0001F37A Stout"), 1, "\xF0\x9F\x8D\xBA"},
        {wxString(wxT("Pale\0Ale"), 8), -1, "Pale"},  // a text ends at its first NUL
        {wxString(wxT("\0Ale"), 4), -1, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.utf8_string() + " " + std::to_string(c.maxChars));
        EXPECT_EQ(QTextTestBlock(c.text, c.maxChars), c.expected);
    }
}

TEST(QTextTest, TheAsciiWayTakesOnlyAscii)
{
    const struct
    {
        std::string bytes;
        int maxChars;
        bool ascii;
        const char* expected;  // null: no block
    } cases[] = {
        {"Pale Ale", -1, true, "Pale Ale"},
        {"Pale Ale", 4, true, "Pale"},
        {"", -1, true, nullptr},
        {std::string("Pale\0Ale", 8), -1, true, "Pale"},
        {"M\xC3\xA4rzen", -1, false, nullptr},
        {"Pale \xC3\xA4", 4, false, nullptr},                // beyond the limit, still decoded
        {std::string("Pale\0\xFF", 6), -1, false, nullptr},  // beyond a NUL, still decoded
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bytes);
        bool ascii = !c.ascii;
        char* block = QTextFromAscii(c.bytes.data(), c.bytes.size(), c.maxChars, ascii);
        EXPECT_EQ(ascii, c.ascii);
        if (c.expected)
            EXPECT_STREQ(block, c.expected);
        else
            EXPECT_EQ(block, nullptr);
        QTextFree(block);
    }
}

TEST(QTextTest, BlocksSortAsTheirWideTexts)
{
    // Every pair of samples (values up to 0x7FFFFFFF; above, wchar_t is negative and no text
    // holds such a value) and the empty text.
    std::vector<wxString> texts = {wxT(""), wxT("Pale"), wxT("Pale Ale"), wxT("pale")};
    for (const wxString& sample : QTextTestSamples())
        if (sample.find(wchar_t(0x80000000)) == wxString::npos)
            texts.push_back(sample);
    for (const wxString& a : texts)
    {
        for (const wxString& b : texts)
        {
            SCOPED_TRACE(a.utf8_string() + " / " + b.utf8_string());
            char* x = QTextFromWide(a.wc_str(), a.length(), -1);
            char* y = QTextFromWide(b.wc_str(), b.length(), -1);
            int expected = a.CompareTo(b), got = QTextCompare(x, y);
            EXPECT_EQ(got < 0, expected < 0);
            EXPECT_EQ(got == 0, expected == 0);
            QTextFree(x);
            QTextFree(y);
        }
    }
}

// Blocks cut from an arena read back as they went in, also while others are freed; they outlive
// the arena, are freed in any order beside blocks of malloc's, and each chunk goes back with the
// last of its blocks once the arena has moved on from it.
TEST(QTextTest, ArenaBlocksOutliveTheirArenaAndTheirChunksGoWithTheirLastBlock)
{
    const struct
    {
        const char* name;
        int blocks;
        size_t length;      // bytes of each text
        bool arenaGone;     // the arena ends before any block is freed
        bool lastFirst;     // freed last block first
        size_t chunksHeld;  // while every block lives
    } cases[] = {
        {"a few, the arena gone", 3, 8, true, false, 1},
        {"a few, the arena still there", 3, 8, false, false, 1},
        // A chunk is 65,536 bytes, 32 of them its counts: 655 blocks of 99 characters and their
        // NUL (65,504 / 100), so 2,000 blocks fill 4 chunks.
        {"several chunks, the arena gone", 2000, 99, true, false, 4},
        {"several chunks, last first, the arena still there", 2000, 99, false, true, 4},
        {"texts too long for a chunk", 10, 2000, true, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const size_t before = QTextArena::ChunksHeld();
        auto arena = std::make_unique<QTextArena>();
        std::vector<std::string> texts;
        std::vector<char*> blocks;
        for (int i = 0; i < c.blocks; ++i)
        {
            std::string text = std::to_string(i);
            text.resize(c.length, char('a' + i % 26));
            bool ascii = false;
            blocks.push_back(QTextFromAscii(text.data(), text.size(), -1, ascii, arena.get()));
            ASSERT_TRUE(ascii);
            texts.push_back(text);
        }
        char* own = QTextFromWide(L"Pale Ale", 8, -1);  // malloc's, freed among them
        EXPECT_EQ(QTextArena::ChunksHeld(), before + c.chunksHeld);
        if (c.arenaGone)
            arena.reset();
        if (c.lastFirst)
        {
            std::reverse(texts.begin(), texts.end());
            std::reverse(blocks.begin(), blocks.end());
        }
        for (size_t i = 0; i < blocks.size(); ++i)
        {
            ASSERT_STREQ(blocks[i], texts[i].c_str()) << i;
            QTextFree(blocks[i]);
            if (i == blocks.size() / 2)
                QTextFree(own);
        }
        // The chunk an arena still cuts from stays until the arena goes.
        EXPECT_EQ(QTextArena::ChunksHeld(), before + (arena ? std::min(c.chunksHeld, 1ul) : 0));
        arena.reset();
        EXPECT_EQ(QTextArena::ChunksHeld(), before);
    }
}
