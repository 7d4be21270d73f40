// Stored texts: wide texts to UTF-8 blocks and back, with a short way for plain ASCII, and their
// comparison.
#include "QText.h"

#include "VGlobals.h"

#include <wx/string.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_set>
#include <vector>

// Under AddressSanitizer an arena block is poisoned while it is not handed out, so that reading a
// freed text is caught as it is for a block of malloc's.
#if defined(QV_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

// Bytes a wchar_t value takes: UTF-8's lengths, continued to 6 bytes for 31 bits and 7 for 32.
static size_t QTextUnitBytes(uint32_t c)
{
    return c < 0x80         ? 1
           : c < 0x800      ? 2
           : c < 0x10000    ? 3
           : c < 0x200000   ? 4
           : c < 0x4000000  ? 5
           : c < 0x80000000 ? 6
                            : 7;
}

static char* QTextPutUnit(uint32_t c, char* out)
{
    static const unsigned char leads[] = {0, 0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE};
    size_t n = QTextUnitBytes(c);
    if (n == 1)
    {
        *out = char(c);
        return out + 1;
    }
    for (size_t i = n - 1; i > 0; --i, c >>= 6)
        out[i] = char(0x80 | (c & 0x3F));
    out[0] = char(leads[n] | c);
    return out + n;
}

char* QTextFromWide(const wchar_t* text, size_t length, int maxChars)
{
    // 1. The characters kept: up to the limit and the first NUL. Plain ASCII is counted on the
    //    way; anything else is sized unit by unit.
    size_t chars = maxChars >= 0 ? std::min(length, size_t(maxChars)) : length;
    size_t bytes = 0;
    bool ascii = true;
    for (size_t i = 0; i < chars; ++i)
    {
        uint32_t c = uint32_t(text[i]);
        if (c == 0)
        {
            chars = i;
            break;
        }
        ascii = ascii && c < 0x80;
        bytes += QTextUnitBytes(c);
    }
    if (chars == 0)
        return nullptr;
    // 2. The block.
    char* block = static_cast<char*>(malloc(bytes + 1));
    if (!block)
        return nullptr;
    char* out = block;
    if (ascii)
        for (size_t i = 0; i < chars; ++i)
            *out++ = char(text[i]);
    else
        for (size_t i = 0; i < chars; ++i)
            out = QTextPutUnit(uint32_t(text[i]), out);
    *out = '\0';
    return block;
}

char* QTextFromAscii(const char* bytes, size_t length, int maxChars, bool& ascii, QTextArena* arena)
{
    size_t kept = maxChars >= 0 ? std::min(length, size_t(maxChars)) : length;
    // Every byte is looked at, also those past the limit or a NUL: whatever is not plain ASCII
    // the caller decodes whole, as it always did.
    ascii = true;
    for (size_t i = 0; i < length; ++i)
    {
        unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80)
        {
            ascii = false;
            return nullptr;
        }
        if (b == 0)
            kept = std::min(kept, i);
    }
    if (kept == 0)
        return nullptr;
    char* block = arena ? arena->Alloc(kept + 1) : static_cast<char*>(malloc(kept + 1));
    if (!block)
        return nullptr;
    memcpy(block, bytes, kept);
    block[kept] = '\0';
    return block;
}

void QTextFree(char* block)
{
    if (block && !QTextArena::FreeFromChunk(block))
        free(block);
}

void QTextToWide(const char* block, wxString& out)
{
    if (!block)
        out.clear();
    else
        QTextToWide(block, strlen(block), out);
}

void QTextToWide(const char* block, size_t bytes, wxString& out)
{
    // Short texts are decoded on the stack, longer ones in a buffer of their own.
    wchar_t local[256];
    std::vector<wchar_t> heap;
    wchar_t* wide = local;
    if (bytes > sizeof local / sizeof local[0])
    {
        heap.resize(bytes);
        wide = heap.data();
    }
    size_t chars = 0;
    const unsigned char* in = reinterpret_cast<const unsigned char*>(block);
    const unsigned char* end = in + bytes;
    while (in < end)
    {
        unsigned char lead = *in++;
        if (lead < 0x80)
        {
            wide[chars++] = wchar_t(lead);
            continue;
        }
        // The lead's high one bits count the bytes; the rest of it and 6 bits of each
        // continuation byte are the value.
        size_t n = lead >= 0xFE   ? 7
                   : lead >= 0xFC ? 6
                   : lead >= 0xF8 ? 5
                   : lead >= 0xF0 ? 4
                   : lead >= 0xE0 ? 3
                                  : 2;
        uint32_t c = n == 7 ? 0 : lead & (0x7F >> n);
        for (size_t i = 1; i < n && in < end && (*in & 0xC0) == 0x80; ++i)
            c = (c << 6) | (*in++ & 0x3F);
        wide[chars++] = wchar_t(c);
    }
    out.assign(wide, chars);
}

void QTextFromUTF8(const char* bytes, size_t length, wxString& out)
{
    if (!bytes)
        out.clear();
    else if (std::all_of(bytes, bytes + length, [](char c) { return (unsigned char)c < 0x80; }))
        QTextToWide(bytes, length, out);
    else
        out = QFromUTF8Lossy(bytes, length);
}

int QTextCompare(const char* first, const char* second)
{
    return strcmp(first ? first : "", second ? second : "");
}

// ---- Arenas -----------------------------------------------------------------------------------

// A chunk opens with its counts; its blocks follow. Chunks are aligned to their size, so a block's
// chunk is its address with the low bits cleared, and a block of malloc's never lies inside one.
struct QTextArena::Chunk
{
    size_t used;   // bytes cut so far, these counts included
    size_t live;   // blocks cut and not yet freed
    bool filling;  // an arena still cuts from it
};

static constexpr size_t QTEXT_CHUNK_BYTES = 64 * 1024;
static constexpr size_t QTEXT_CHUNK_START = 32;      // the counts, rounded up
static constexpr size_t QTEXT_CHUNK_LONGEST = 1024;  // a longer text gets a block of its own

// The chunks not yet given back, by address. Never destroyed, so that texts freed while the
// program ends still find it.
static std::unordered_set<uintptr_t>& QTextChunks()
{
    static auto* chunks = new std::unordered_set<uintptr_t>;
    return *chunks;
}

QTextArena::~QTextArena()
{
    if (m_chunk)
        Retire(m_chunk);
}

char* QTextArena::Alloc(size_t bytes)
{
    if (bytes > QTEXT_CHUNK_LONGEST)
        return static_cast<char*>(malloc(bytes));
    if (m_chunk && m_chunk->used + bytes > QTEXT_CHUNK_BYTES)
    {
        Retire(m_chunk);
        m_chunk = nullptr;
    }
    if (!m_chunk && !(m_chunk = NewChunk()))
        return static_cast<char*>(malloc(bytes));
    char* block = reinterpret_cast<char*>(m_chunk) + m_chunk->used;
    m_chunk->used += bytes;
    ++m_chunk->live;
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
    return block;
}

size_t QTextArena::ChunksHeld()
{
    return QTextChunks().size();
}

QTextArena::Chunk* QTextArena::NewChunk()
{
    static_assert(sizeof(Chunk) <= QTEXT_CHUNK_START, "a chunk's counts fit before its blocks");
    void* memory = aligned_alloc(QTEXT_CHUNK_BYTES, QTEXT_CHUNK_BYTES);
    if (!memory)
        return nullptr;
    QTextChunks().insert(reinterpret_cast<uintptr_t>(memory));
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(memory) + QTEXT_CHUNK_START,
                              QTEXT_CHUNK_BYTES - QTEXT_CHUNK_START);
    return new (memory) Chunk{QTEXT_CHUNK_START, 0, true};
}

void QTextArena::Retire(Chunk* chunk)
{
    chunk->filling = false;
    if (chunk->live == 0)
        Release(chunk);
}

void QTextArena::Release(Chunk* chunk)
{
    QTextChunks().erase(reinterpret_cast<uintptr_t>(chunk));
    ASAN_UNPOISON_MEMORY_REGION(chunk, QTEXT_CHUNK_BYTES);
    free(chunk);
}

bool QTextArena::FreeFromChunk(char* block)
{
    std::unordered_set<uintptr_t>& chunks = QTextChunks();
    if (chunks.empty())
        return false;
    auto found =
        chunks.find(reinterpret_cast<uintptr_t>(block) & ~uintptr_t(QTEXT_CHUNK_BYTES - 1));
    if (found == chunks.end())
        return false;
    Chunk* chunk = reinterpret_cast<Chunk*>(*found);
    ASAN_POISON_MEMORY_REGION(block, strlen(block) + 1);
    if (--chunk->live == 0 && !chunk->filling)
        Release(chunk);
    return true;
}
