// Single DES of FIPS 46-3 and the password encoding around it: each character of the password is
// four bytes of its code, most significant first, padded with zero bytes to whole 8-byte blocks.
#include "VCrypt.h"

#include "VGlobals.h"
#include "VSeams.h"

#include <cstdint>
#include <vector>

namespace
{
// CryptPass cuts to this length before enciphering, so its longest output is exactly
// MAX_CIPHER_CHARS; change the two together, or DecryptPass will refuse what CryptPass made.
const int MAX_PASSWORD_CHARS = 256;
const size_t MAX_CIPHER_CHARS = 2048;  // 256 characters x 4 bytes x 2 hex digits

// Entries are 1-based bit numbers as Permute reads them: the leading 58 sends input bit 58 to the
// top of the result. FP_TABLE is the exact inverse, so its 58th entry is 1.
const unsigned char IP_TABLE[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                                    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                                    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                                    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
const unsigned char FP_TABLE[64] = {40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
                                    38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
                                    36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
                                    34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};
// 48 outputs from 32 inputs: each group of six takes four bits of its own and one from the
// neighbour on either side, which is why entries repeat and why the first group starts with bit
// 32.
const unsigned char E_TABLE[48] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                                   12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                                   22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
const unsigned char P_TABLE[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                   2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
// No multiple of 8 occurs here, so the lowest bit of each key byte is dropped and key texts that
// differ only in those bits give the same schedule.
const unsigned char PC1_TABLE[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                                     10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                                     63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                                     14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
const unsigned char PC2_TABLE[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
// The shifts add up across the rounds, since KeySchedule keeps rotating the same halves; they
// total 28, one full turn.
const unsigned char ROTATIONS[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// The standard's eight S-boxes, each four rows of sixteen values one after the other.
const unsigned char sbox1[64] = {14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,
                                 0,  15, 7,  4, 14, 2,  13, 1,  10, 6,  12, 11, 9,  5,  3, 8,
                                 4,  1,  14, 8, 13, 6,  2,  11, 15, 12, 9,  7,  3,  10, 5, 0,
                                 15, 12, 8,  2, 4,  9,  1,  7,  5,  11, 3,  14, 10, 0,  6, 13};
const unsigned char sbox2[64] = {15, 1,  8,  14, 6,  11, 3,  4,  9,  7, 2,  13, 12, 0, 5,  10,
                                 3,  13, 4,  7,  15, 2,  8,  14, 12, 0, 1,  10, 6,  9, 11, 5,
                                 0,  14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,  9,  3, 2,  15,
                                 13, 8,  10, 1,  3,  15, 4,  2,  11, 6, 7,  12, 0,  5, 14, 9};
const unsigned char sbox3[64] = {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,
                                 13, 7,  0,  9,  3, 4,  6,  10, 2,  8,  5,  14, 12, 11, 15, 1,
                                 13, 6,  4,  9,  8, 15, 3,  0,  11, 1,  2,  12, 5,  10, 14, 7,
                                 1,  10, 13, 0,  6, 9,  8,  7,  4,  15, 14, 3,  11, 5,  2,  12};
const unsigned char sbox4[64] = {7,  13, 14, 3, 0,  6,  9,  10, 1,  2, 8, 5,  11, 12, 4,  15,
                                 13, 8,  11, 5, 6,  15, 0,  3,  4,  7, 2, 12, 1,  10, 14, 9,
                                 10, 6,  9,  0, 12, 11, 7,  13, 15, 1, 3, 14, 5,  2,  8,  4,
                                 3,  15, 0,  6, 10, 1,  13, 8,  9,  4, 5, 11, 12, 7,  2,  14};
const unsigned char sbox5[64] = {2,  12, 4,  1,  7,  10, 11, 6,  8,  5,  3,  15, 13, 0, 14, 9,
                                 14, 11, 2,  12, 4,  7,  13, 1,  5,  0,  15, 10, 3,  9, 8,  6,
                                 4,  2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,  6,  3, 0,  14,
                                 11, 8,  12, 7,  1,  14, 2,  13, 6,  15, 0,  9,  10, 4, 5,  3};
const unsigned char sbox6[64] = {12, 1,  10, 15, 9, 2,  6,  8,  0,  13, 3,  4,  14, 7,  5,  11,
                                 10, 15, 4,  2,  7, 12, 9,  5,  6,  1,  13, 14, 0,  11, 3,  8,
                                 9,  14, 15, 5,  2, 8,  12, 3,  7,  0,  4,  10, 1,  13, 11, 6,
                                 4,  3,  2,  12, 9, 5,  15, 10, 11, 14, 1,  7,  6,  0,  8,  13};
const unsigned char sbox7[64] = {4,  11, 2,  14, 15, 0, 8,  13, 3,  12, 9, 7,  5,  10, 6, 1,
                                 13, 0,  11, 7,  4,  9, 1,  10, 14, 3,  5, 12, 2,  15, 8, 6,
                                 1,  4,  11, 13, 12, 3, 7,  14, 10, 15, 6, 8,  0,  5,  9, 2,
                                 6,  11, 13, 8,  1,  4, 10, 7,  9,  5,  0, 15, 14, 2,  3, 12};
const unsigned char sbox8[64] = {13, 2,  8,  4, 6,  15, 11, 1,  10, 9,  3,  14, 5,  0,  12, 7,
                                 1,  15, 13, 8, 10, 3,  7,  4,  12, 5,  6,  11, 0,  14, 9,  2,
                                 7,  11, 4,  1, 9,  12, 14, 2,  0,  6,  10, 13, 15, 3,  5,  8,
                                 2,  1,  14, 7, 4,  10, 8,  13, 15, 12, 9,  0,  3,  5,  6,  11};
// The order matters: F uses entry 0 for the highest six bits and entry 7 for the lowest.
const unsigned char* const SBOXES[8] = {sbox1, sbox2, sbox3, sbox4, sbox5, sbox6, sbox7, sbox8};

// Bit i of a table (1-based, counted from the most significant of `width` bits) names which input
// bit lands at output position i.
uint64_t Permute(uint64_t in, int width, const unsigned char* table, int count)
{
    uint64_t out = 0;
    for (int i = 0; i < count; ++i)
        out = (out << 1) | ((in >> (width - table[i])) & 1);
    return out;
}

// The first byte ends up most significant: 0x12, 0x34 gives 0x1234. `n` may be at most 8, or the
// first bytes are shifted out at the top.
uint64_t BytesToBits(const unsigned char* bytes, int n)
{
    uint64_t bits = 0;
    for (int i = 0; i < n; ++i)
        bits = (bits << 8) | bytes[i];
    return bits;
}

// The reverse of BytesToBits: it fills from the last byte backwards, taking the lowest eight bits
// each time, so bits above the lowest 8 * n are ignored.
void BitsToBytes(uint64_t bits, unsigned char* bytes, int n)
{
    for (int i = n - 1; i >= 0; --i, bits >>= 8)
        bytes[i] = (unsigned char)(bits & 0xff);
}

// Expects a value within 28 bits. The mask removes what the left shift pushes beyond them:
// 0x8000001 rotated by 1 is 0x10000003 before the mask and 0x0000003 after it.
uint32_t Rotate28(uint32_t half, int by)
{
    return ((half << by) | (half >> (28 - by))) & 0x0fffffff;
}

int HexDigit(wxUniChar c)
{
    if (c >= '0' && c <= '9')
        return int(c.GetValue() - '0');
    if (c >= 'a' && c <= 'f')
        return int(c.GetValue() - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int(c.GetValue() - 'A' + 10);
    return -1;
}

// The length is tested for equality here because StringToUInts accepts a longer text and ignores
// its tail.
bool KeyFromText(const wxString& text, unsigned char key[8])
{
    return text.length() == 16 && StringToUInts(text, key, 8);
}
}  // namespace

void KeySchedule(const unsigned char key[8], unsigned char schedule[16][6], unsigned mode)
{
    uint64_t cd = Permute(BytesToBits(key, 8), 64, PC1_TABLE, 56);
    // The first 28 selected bits become c and the last 28 d; they are rotated separately, so no
    // bit crosses from one half to the other.
    uint32_t c = uint32_t(cd >> 28) & 0x0fffffff, d = uint32_t(cd) & 0x0fffffff;
    for (int round = 0; round < 16; ++round)
    {
        c = Rotate28(c, ROTATIONS[round]);
        d = Rotate28(d, ROTATIONS[round]);
        uint64_t roundKey = Permute((uint64_t(c) << 28) | d, 56, PC2_TABLE, 48);
        // Round keys are always worked out in enciphering order; only the slot changes. With mode
        // 0 the key of round 0 lands in slot 15, so Crypt can run unchanged in both directions.
        BitsToBytes(roundKey, schedule[mode ? round : 15 - round], 6);
    }
}

void IP(unsigned state[2], const unsigned char in[8])
{
    uint64_t bits = Permute(BytesToBits(in, 8), 64, IP_TABLE, 64);
    state[0] = unsigned(bits >> 32);
    state[1] = unsigned(bits & 0xffffffffu);
}

// The round function: widens the half to 48 bits, mixes in the round key, brings it back to 32
// bits through the S-boxes and permutes the result. It need not be invertible, because Crypt only
// ever XORs its output into the other half.
unsigned F(unsigned half, const unsigned char roundKey[6])
{
    uint64_t mixed = Permute(half, 32, E_TABLE, 48) ^ BytesToBits(roundKey, 6);
    uint32_t out = 0;
    for (int box = 0; box < 8; ++box)
    {
        unsigned six = unsigned(mixed >> (42 - 6 * box)) & 0x3f;
        // The outer two of the six bits choose the row and the inner four the column. For 011011
        // the row is 1 and the column 13, so box 0 reads index 29 and gives 5.
        unsigned row = ((six & 0x20) >> 4) | (six & 1), column = (six >> 1) & 0x0f;
        out = (out << 4) | SBOXES[box][row * 16 + column];
    }
    return unsigned(Permute(out, 32, P_TABLE, 32));
}

void InvIP(unsigned state[2], unsigned char out[8])
{
    // The cast comes before the shift because a 32-bit value cannot be shifted by 32 places.
    uint64_t bits = (uint64_t(state[0]) << 32) | state[1];
    BitsToBytes(Permute(bits, 64, FP_TABLE, 64), out, 8);
}

// Enciphers or deciphers according to the schedule it is given. The input is read completely
// before the output is written, so both may be the same buffer.
void Crypt(const unsigned char in[8], unsigned char out[8], const unsigned char schedule[16][6])
{
    unsigned state[2];
    IP(state, in);
    for (int round = 0; round < 15; ++round)
    {
        // Kept aside because the next line overwrites state[1], while the old right half must
        // become the new left one.
        unsigned right = state[1];
        state[1] = state[0] ^ F(state[1], schedule[round]);
        state[0] = right;
    }
    state[0] ^= F(state[1], schedule[15]);  // the last round does not exchange the halves
    InvIP(state, out);
}

wxString OneUIntToString(unsigned char byte)
{
    return wxString::Format(wxT("%02x"), unsigned(byte));
}

wxString UIntsToString(const unsigned char* bytes, int n)
{
    wxString text;
    for (int i = 0; i < n; ++i)
        text += OneUIntToString(bytes[i]);
    return text;
}

// Looks only at the first two characters and accepts either letter case: "4f" and "4F" both give
// 79. The result is an int so that -1 stays distinct from the byte 255.
int TwoCharsToByte(const wxString& text)
{
    if (text.length() < 2)
        return -1;
    int high = HexDigit(text[0]), low = HexDigit(text[1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// With n = 0 it succeeds without touching `bytes`. On a non-hex character the bytes before it have
// already been written, so after false the buffer must not be used.
bool StringToUInts(const wxString& text, unsigned char* bytes, int n)
{
    if (text.length() < size_t(2 * n))
        return false;
    for (int i = 0; i < n; ++i)
    {
        int byte = TwoCharsToByte(text.Mid(2 * i, 2));
        if (byte < 0)
            return false;
        bytes[i] = (unsigned char)byte;
    }
    return true;
}

bool GenCryptKey(wxString& key)
{
    // A key made from rand() would follow from the start time, and one of zeros when the random
    // source fails would be known to all: only the system's random bytes make a key.
    key.clear();
    unsigned char bytes[8];
    if (!VRandomBytes(bytes, sizeof bytes))
    {
        DLog(wxT("GenCryptKey: no random bytes; no key is made"));
        return false;
    }
    key = UIntsToString(bytes, 8);
    return true;
}

// `out` must be a different string from `key` and `password`, because it is cleared before they
// are read. Three characters make 12 bytes, padded to 16, and so 32 hexadecimal characters.
bool CryptPass(const wxString& key, wxString& password, wxString& out)
{
    out.clear();
    unsigned char keyBytes[8];
    if (!KeyFromText(key, keyBytes))
        return false;
    if (password.length() > size_t(MAX_PASSWORD_CHARS))
        password.Truncate(MAX_PASSWORD_CHARS);
    std::vector<unsigned char> plain;
    for (wxUniChar c : password)
    {
        uint32_t code = c.GetValue();
        // The cast keeps the lowest eight bits of each shift, so 'A' (0x41) is stored as 00 00 00
        // 41. DecryptPass reads the codes back in this same order.
        for (int shift = 24; shift >= 0; shift -= 8)
            plain.push_back((unsigned char)(code >> shift));
    }
    // Rounds up to a multiple of 8: 12 bytes become 16, while 16 and 0 stay as they are. The loop
    // below relies on this to have eight readable bytes at every step.
    plain.resize((plain.size() + 7) / 8 * 8, 0);
    unsigned char schedule[16][6];
    KeySchedule(keyBytes, schedule, 1);
    unsigned char block[8];
    for (size_t i = 0; i < plain.size(); i += 8)
    {
        Crypt(&plain[i], block, schedule);
        out += UIntsToString(block, 8);
    }
    return true;
}

// True means only that both texts were well formed. A wrong but valid key also returns true, with
// other characters in `out`; an empty cipher gives true and an empty `out`.
bool DecryptPass(const wxString& key, const wxString& cipher, wxString& out)
{
    out.clear();
    unsigned char keyBytes[8];
    if (!KeyFromText(key, keyBytes) || cipher.length() > MAX_CIPHER_CHARS)
        return false;
    std::vector<unsigned char> bytes(cipher.length() / 2);  // an odd last character is ignored
    if (!StringToUInts(cipher, bytes.data(), int(bytes.size())))
        return false;
    unsigned char schedule[16][6];
    KeySchedule(keyBytes, schedule, 0);
    unsigned char block[8];
    // Only whole blocks are deciphered; with 10 bytes the first 8 are used and the last 2 left
    // out.
    for (size_t i = 0; i + 8 <= bytes.size(); i += 8)
    {
        Crypt(&bytes[i], block, schedule);
        // A block holds two character codes of four bytes each. A password with an odd number of
        // characters leaves the second code of its last block zero.
        for (int j = 0; j < 8; j += 4)
        {
            uint32_t code = BytesToBits(block + j, 4);
            if (code != 0)  // zero codes are the padding
                out += wxUniChar(code);
        }
    }
    return true;
}
