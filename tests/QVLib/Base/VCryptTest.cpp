// Tests of the password cipher: DES known answers, the password encoding, round trips and the
// refusal of malformed stored texts.
#include "VCrypt.h"

#include <gtest/gtest.h>

namespace
{
// Runs the cipher at three levels: single DES blocks against known answers, whole passwords
// through CryptPass and DecryptPass, and the hex helpers beneath both. This helper turns key and
// block from hex into bytes, builds the sixteen-round schedule, enciphers one block and returns it
// as hex. The schedule must be built before Crypt, which sees only the schedule and never the key.
wxString EncryptBlock(const char* keyHex, const char* blockHex)
{
    unsigned char key[8], in[8], out[8], schedule[16][6];
    EXPECT_TRUE(StringToUInts(keyHex, key, 8));
    EXPECT_TRUE(StringToUInts(blockHex, in, 8));
    KeySchedule(key, schedule, 1);
    Crypt(in, out, schedule);
    return UIntsToString(out, 8);
}
}  // namespace

TEST(VCryptTest, DesKnownAnswers)
{
    struct Case
    {
        const char* key;
        const char* plain;
        const char* cipher;
    } cases[] = {
        // The classic worked example of the DES standard's tutorials.
        {"133457799BBCDFF1", "0123456789ABCDEF", "85e813540f0ab405"},
        // Validation vectors of NIST's DES known-answer tests.
        {"0101010101010101", "95F8A5E5DD31D900", "8000000000000000"},
        {"8001010101010101", "0000000000000000", "95a8d72813daa94d"},
        {"0E329232EA6D0D73", "8787878787878787", "0000000000000000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        // UIntsToString writes lower-case digits, so the expected ciphers are lower case, while
        // the hex inputs may be in either case.
        EXPECT_EQ(EncryptBlock(c.key, c.plain), wxString(c.cipher));
    }

    // Deciphering is the same function with the reversed schedule.
    unsigned char key[8], in[8], out[8], schedule[16][6];
    StringToUInts("133457799BBCDFF1", key, 8);
    StringToUInts("85E813540F0AB405", in, 8);
    // The last argument picks the direction: 1 builds the enciphering schedule, 0 the reversed
    // one. Crypt itself takes no direction.
    KeySchedule(key, schedule, 0);
    Crypt(in, out, schedule);
    EXPECT_EQ(UIntsToString(out, 8), wxT("0123456789abcdef"));
}

TEST(VCryptTest, PasswordEncodingAndLengths)
{
    const wxString key = wxT("0123456789abcdef");
    struct Case
    {
        const wchar_t* password;
        const wchar_t* cipher;  // null: only the length is known
        // Length in hex digits. Each character takes four bytes, and blocks are eight bytes: ABC
        // is 12 bytes, rounded up to two blocks, 16 bytes or 32 digits.
        size_t length;
    } cases[] = {
        {L"A", L"55023520d2f6675b", 16},
        {L"ABC", L"20c1f3b2a54550c270b236f2d5640109", 32},
        {L"AB", nullptr, 16},  // two characters fill one block exactly
        {L"", L"", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString(c.password).utf8_string());
        // The old text shows that the output is replaced, not appended to; for the empty password
        // it must end up empty.
        wxString password = c.password, out = wxT("stale");
        EXPECT_TRUE(CryptPass(key, password, out));
        EXPECT_EQ(out.length(), c.length);
        if (c.cipher)
        {
            EXPECT_EQ(out, wxString(c.cipher));
        }
        wxString back = wxT("stale");
        // Deciphers what was just produced, so the row without a known cipher is still checked by
        // its round trip.
        EXPECT_TRUE(DecryptPass(key, out, back));
        EXPECT_EQ(back, wxString(c.password));
    }
}

TEST(VCryptTest, LongPasswordIsCutInTheCallersText)
{
    wxString password(wxT('x'), 300), out, back;
    wxString key;
    GenCryptKey(key);
    EXPECT_TRUE(CryptPass(key, password, out));
    // CryptPass shortens the caller's own string, so a caller who needs the full text must keep a
    // copy. The 256 characters kept give 1024 bytes, hence 2048 hex digits.
    EXPECT_EQ(password.length(), 256u);
    EXPECT_EQ(out.length(), 2048u);
    EXPECT_TRUE(DecryptPass(key, out, back));
    EXPECT_EQ(back, wxString(wxT('x'), 256));
}

TEST(VCryptTest, CharactersBeyondLatin1RoundTrip)
{
    // The last password ends in a character above U+FFFF, which takes two units where wchar_t is
    // 16 bits wide, so both halves must survive the trip.
    const wchar_t* passwords[] = {L"Za\u017c\u00f3\u0142\u0107", L"\u03a9\u03bc\u03ad\u03b3\u03b1",
                                  L"p@ss w0rd!\U0001F37A"};
    for (const wchar_t* p : passwords)
    {
        wxString key, password = p, out, back;
        GenCryptKey(key);
        ASSERT_TRUE(CryptPass(key, password, out));
        ASSERT_TRUE(DecryptPass(key, out, back));
        // Compared with the original literal, because CryptPass may alter the string it is given.
        EXPECT_EQ(back, wxString(p));
    }
}

TEST(VCryptTest, KeysAreFreshEachTime)
{
    wxString k1, k2, c1, c2, password = wxT("hunter2");
    GenCryptKey(k1);
    GenCryptKey(k2);
    EXPECT_EQ(k1.length(), 16u);
    // Unchanged by lower-casing, so the key holds no upper-case digits.
    EXPECT_EQ(k1, k1.Lower());
    EXPECT_NE(k1, k2);
    CryptPass(k1, password, c1);
    CryptPass(k2, password, c2);
    // The same password under two keys must give different stored texts.
    EXPECT_NE(c1, c2);
}

TEST(VCryptTest, MalformedStoredTextsAreRefused)
{
    const wxString key = wxT("0123456789abcdef");
    wxString out = wxT("stale");
    struct Case
    {
        wxString key, cipher;
    } cases[] = {
        {wxT("0123456789abcdeg"), wxT("55023520d2f6675b")},  // key not hexadecimal
        {wxT("0123"), wxT("55023520d2f6675b")},              // key too short
        {key, wxT("55023520d2f6675z")},                      // cipher not hexadecimal
        {key, wxString(wxT('a'), 2050)},                     // longer than any stored password
    };
    for (const Case& c : cases)
    {
        // Only the first 20 characters go into the trace, which keeps the 2050-digit case
        // readable.
        SCOPED_TRACE(c.cipher.Left(20).utf8_string());
        EXPECT_FALSE(DecryptPass(c.key, c.cipher, out));
        // A refusal must leave no old text behind that a caller could take for a password.
        EXPECT_TRUE(out.empty());
    }
    wxString password = wxT("A");
    EXPECT_FALSE(CryptPass(wxT("not a key"), password, out));
    EXPECT_TRUE(out.empty());
    // An odd last character is ignored.
    EXPECT_TRUE(DecryptPass(key, wxT("55023520d2f6675b1"), out));
    // Of the 17 digits the first 16 form one whole block, which deciphers to the single letter.
    EXPECT_EQ(out, wxT("A"));
}

TEST(VCryptTest, HexHelpers)
{
    // The leading zero must stay, since decoding reads exactly two digits per byte.
    EXPECT_EQ(OneUIntToString(0x0a), wxT("0a"));
    // Only the first two characters count; the rest is ignored.
    EXPECT_EQ(TwoCharsToByte(wxT("ff00")), 255);
    // Failure is -1, outside the byte range 0 to 255, so the result has to be held in a signed
    // type wider than a byte until it is checked.
    EXPECT_EQ(TwoCharsToByte(wxT("F")), -1);
    EXPECT_EQ(TwoCharsToByte(wxT("g0")), -1);
}
