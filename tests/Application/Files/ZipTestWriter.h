// ZIP files made byte by byte for the restore tests: entries stored uncompressed under exactly
// the names given (folder parts, "..", backslashes and all), optionally marked as symbolic
// links or other kinds of file, so that a test can hand the program any archive a hostile file
// might hold.
#pragma once

#include <string>
#include <vector>

struct ZipTestEntry
{
    std::string name;       // written as given
    std::string bytes;      // the stored content; a link's content is the path it points to
    bool link = false;      // marked as a symbolic link made on Unix
    unsigned mode = 0;      // the Unix mode written (type and permissions); 0: by `link`
    unsigned declared = 0;  // the size both headers give; 0: the size of `bytes`
};

// The bytes of a ZIP file holding the entries in order.
std::string ZipTestBytes(const std::vector<ZipTestEntry>& entries);
