// The data of a recipe drag within the program: the private format "Recipes", whose bytes are a
// random token drawn once per process. The drag record itself stays in the process (the files
// module keeps it); the token only proves that a drop came from this process, since any X client
// may offer data in any format and an address in the data could be forged.
#pragma once

#include <wx/dataobj.h>

#include <cstddef>

class QVRecipeDragData : public wxCustomDataObject
{
public:
    static constexpr size_t TOKEN_SIZE = 16;

    // An empty object of the format, for a drop target to receive into; with `withToken` the
    // object holds this process's token, for a drag source to offer.
    explicit QVRecipeDragData(bool withToken);

    static wxDataFormat Format();  // "Recipes"
    // True only for exactly this process's token. A drop target refuses anything else.
    static bool IsOurs(const void* data, size_t size);
    bool IsOurs() const { return IsOurs(GetData(), GetSize()); }

private:
    static const unsigned char* Token();  // TOKEN_SIZE bytes from the kernel's random source
};
