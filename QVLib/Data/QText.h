// The stored form of a text field's value: its characters as UTF-8 in a block of their own, which
// the record's text slot points to. A block is a quarter of a wide text's size and needs one
// allocation; the wide text is made only when the value is read.
#pragma once

#include <cstddef>

class wxString;

// Blocks are NUL-terminated byte strings made by malloc and freed by QTextFree; a null block is
// the empty text and no block is ever empty. Stored texts hold no NUL character (texts are stored
// from C strings), so the terminator is their only NUL.
//
// Every wchar_t value is kept, also the ones that are no character (lone surrogates): each is
// written in UTF-8's pattern with as many bytes as it needs (up to seven for values above
// 0x7FFFFFFF) and read back as it was. For valid Unicode this is plain UTF-8, whose byte order is
// the order of the code points: two blocks compare as their wide texts do (strcmp).

// A block of the first `maxChars` characters of `text` (all when negative), up to its first NUL;
// null when that leaves nothing.
char* QTextFromWide(const wchar_t* text, size_t length, int maxChars);
// A block of `length` bytes, up to the first NUL and at most `maxChars` of them when not negative,
// when they are all ASCII; otherwise nothing is made, `ascii` is false and null is returned (the
// caller decodes the bytes itself). Null with `ascii` true when that leaves nothing.
char* QTextFromAscii(const char* bytes, size_t length, int maxChars, bool& ascii);
void QTextFree(char* block);
// The wide text of a block (empty for null).
void QTextToWide(const char* block, wxString& out);
// The wide text of `length` bytes in the stored form, NULs included: for plain ASCII from
// anywhere, which reads the same in every encoding.
void QTextToWide(const char* bytes, size_t length, wxString& out);
// Negative, 0 or positive as the first text sorts before, with or after the second; null is the
// empty text.
int QTextCompare(const char* first, const char* second);
