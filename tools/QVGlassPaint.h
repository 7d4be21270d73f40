// The icon painter's colour glasses: a glass of beer or wine drawn in one of three shapes, 192 x
// 256 pixels, which the program shows at an eighth and a quarter of that size. Beer is coloured
// from its SRM through a published spectral model of beer; wine from a colour chosen in the icon
// list.
#pragma once

#include <string>
#include <vector>

struct GlassEntry
{
    std::string name;   // file name, or its stem when a range of SRM numbers follows it
    std::string shape;  // "pint", "tulip" or "wine"
    bool beer = false;  // true: one picture per SRM from `first` to `last`
    int first = 0, last = 0;
    unsigned char r = 0, g = 0, b = 0;  // the wine's colour where the glass is deepest
};

// Reads the fields after "Glass" of a list line: name | shape | first-last, or name | shape |
// #rrggbb. False with `error` set when they do not make a glass.
bool ParseGlassLine(const std::vector<std::string>& fields, GlassEntry& glass, std::string& error);

// Writes the entry's pictures as <name>.png (or <name><srm>.png for each SRM) into the folder;
// false when a file cannot be written.
bool WriteGlasses(const GlassEntry& glass, const std::string& folder);
