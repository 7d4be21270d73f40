// The recipe drag format and its per-process token.
#include "Shell/QVRecipeDrag.h"

#include "VGlobals.h"

#include <sys/random.h>

#include <cstring>
#include <random>

QVRecipeDragData::QVRecipeDragData(bool withToken) : wxCustomDataObject(Format())
{
    if (withToken)
        SetData(TOKEN_SIZE, Token());
}

wxDataFormat QVRecipeDragData::Format()
{
    return wxDataFormat(wxT("Recipes"));
}

bool QVRecipeDragData::IsOurs(const void* data, size_t size)
{
    return data && size == TOKEN_SIZE && std::memcmp(data, Token(), TOKEN_SIZE) == 0;
}

const unsigned char* QVRecipeDragData::Token()
{
    static unsigned char token[TOKEN_SIZE];
    static bool drawn = false;
    if (!drawn)
    {
        if (getrandom(token, TOKEN_SIZE, 0) != ssize_t(TOKEN_SIZE))
        {
            // Never a fixed value: fall back on the library's generator, seeded unpredictably.
            DLog(wxT("QVRecipeDragData: getrandom failed"));
            std::random_device source;
            for (unsigned char& byte : token)
                byte = static_cast<unsigned char>(source());
        }
        drawn = true;
    }
    return token;
}
