// The stored form of a text field's value: its characters as UTF-8 in a block of their own, which
// the record's text slot points to. A block is a quarter of a wide text's size and needs one
// allocation (or none, cut from a loader's arena); the wide text is made only when the value is
// read.
#pragma once

#include <cstddef>

class wxString;

// Blocks are NUL-terminated byte strings made by malloc or cut from an arena (below) and freed by
// QTextFree; a null block is the empty text and no block is ever empty. Stored texts hold no NUL
// character (texts are stored from C strings), so the terminator is their only NUL.
//
// Every wchar_t value is kept, also the ones that are no character (lone surrogates): each is
// written in UTF-8's pattern with as many bytes as it needs (up to seven for values above
// 0x7FFFFFFF) and read back as it was. For valid Unicode this is plain UTF-8, whose byte order is
// the order of the code points: two blocks compare as their wide texts do (strcmp).

// A block of the first `maxChars` characters of `text` (all when negative), up to its first NUL;
// null when that leaves nothing.
char* QTextFromWide(const wchar_t* text, size_t length, int maxChars);
class QTextArena;
// A block of `length` bytes, up to the first NUL and at most `maxChars` of them when not negative,
// when they are all ASCII; otherwise nothing is made, `ascii` is false and null is returned (the
// caller decodes the bytes itself). Null with `ascii` true when that leaves nothing. The block is
// cut from `arena` when one is given.
char* QTextFromAscii(const char* bytes, size_t length, int maxChars, bool& ascii,
                     QTextArena* arena = nullptr);
// Frees a block of either kind: by malloc or from an arena's chunk.
void QTextFree(char* block);
// The wide text of a block (empty for null).
void QTextToWide(const char* block, wxString& out);
// The wide text of `length` bytes in the stored form, NULs included: for plain ASCII from
// anywhere, which reads the same in every encoding.
void QTextToWide(const char* bytes, size_t length, wxString& out);
// The wide text of `length` bytes of UTF-8 from outside (SQLite, JSON), NULs included: plain
// ASCII is decoded into the room `out` already has, other bytes read as QFromUTF8Lossy reads them.
void QTextFromUTF8(const char* bytes, size_t length, wxString& out);
// Negative, 0 or positive as the first text sorts before, with or after the second; null is the
// empty text.
int QTextCompare(const char* first, const char* second);

// Room for the many short texts of one load: their blocks are cut one after another from chunks
// of 64 KiB instead of one malloc each. Such a block is a block like any other (QTextFree frees
// it); its chunk goes back to the system once every block cut from it is freed and the arena has
// moved on from it (to a newer chunk, or gone). So a loaded table's texts outlive the arena, an
// edit replaces one of them with a block of its own, and their memory goes when the last of them
// goes, with the table. Texts are made and freed on the main thread only.
class QTextArena
{
public:
    QTextArena() = default;
    QTextArena(const QTextArena&) = delete;
    QTextArena& operator=(const QTextArena&) = delete;
    ~QTextArena();
    // `bytes` uninitialised bytes, from a chunk when short, by malloc otherwise; null when memory
    // runs out.
    char* Alloc(size_t bytes);
    // Chunks not yet given back, of every arena: for the tests of who frees what.
    static size_t ChunksHeld();

private:
    struct Chunk;
    static Chunk* NewChunk();                // null when memory runs out
    static void Retire(Chunk* chunk);        // no more blocks cut from it
    static void Release(Chunk* chunk);       // back to the system
    static bool FreeFromChunk(char* block);  // false when the block is no chunk's
    friend void QTextFree(char* block);

    Chunk* m_chunk = nullptr;  // the chunk being filled
};
