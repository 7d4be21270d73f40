// The cipher of the stored cloud password: single DES (FIPS 46-3) in electronic-codebook mode over
// the password's character codes, with keys and enciphered texts written as lowercase hexadecimal.
#pragma once

#include <wx/string.h>

// Makes a new key text of 16 hexadecimal characters from the system's secure random source
// (VRandomBytes); false, with an empty key, when that gives no bytes.
bool GenCryptKey(wxString& key);

// Enciphers the password with the key text. The password is first cut to its first 256
// characters, in the caller's own text. An empty password, or a key text that is not 16
// hexadecimal characters, gives an empty `out` (the latter also returns false).
bool CryptPass(const wxString& key, wxString& password, wxString& out);

// Deciphers. Refuses (false, empty `out`) a key text that is not 16 hexadecimal characters and an
// enciphered text that is longer than 2048 characters or not hexadecimal.
bool DecryptPass(const wxString& key, const wxString& cipher, wxString& out);

// The DES block steps, each on one 8-byte block. `mode` 1 makes the schedule for enciphering,
// 0 for deciphering (the same round keys in reverse order).
void KeySchedule(const unsigned char key[8], unsigned char schedule[16][6], unsigned mode);
void IP(unsigned state[2], const unsigned char in[8]);
unsigned F(unsigned half, const unsigned char roundKey[6]);
void InvIP(unsigned state[2], unsigned char out[8]);
void Crypt(const unsigned char in[8], unsigned char out[8], const unsigned char schedule[16][6]);

// Hexadecimal helpers.
wxString OneUIntToString(unsigned char byte);               // "%02x"
wxString UIntsToString(const unsigned char* bytes, int n);  // n bytes joined
int TwoCharsToByte(const wxString& text);                   // -1 when not two hex digits
// Fills n bytes from the front of the text, two characters each; false on a non-hex character
// or a text too short.
bool StringToUInts(const wxString& text, unsigned char* bytes, int n);
