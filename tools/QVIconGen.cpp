// Build-time painter of the program's icons. Each line of the icon list names an icon, its colour
// and one to three glyphs; the painter draws a rounded tile in the colour with the glyphs in white,
// and writes it as PNG files at 16, 24, 32, 48 and 64 pixels (the last named "32@2x").
//
// List format, one icon per line ("#" starts a comment line):
//   Open | #3a7bd5 | O
#include <wx/image.h>
#include <wx/init.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{
// 5 x 7 glyphs, one row a string, "#" a lit cell.
const std::map<char, std::vector<const char*>>& Glyphs()
{
    static const std::map<char, std::vector<const char*>> glyphs = {
        {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
        {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
        {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
        {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
        {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
        {'G', {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ####"}},
        {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
        {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
        {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
        {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
        {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
        {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
        {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
        {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
        {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
        {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
        {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
        {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
        {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
        {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
        {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
        {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
        {'3', {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "}},
        {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
        {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
        {'6', {" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "}},
        {'7', {"#####", "    #", "   # ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
        {'9', {" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "}},
        {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
        {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
        {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
        {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
        {'^', {"  #  ", " ### ", "# # #", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'v', {"  #  ", "  #  ", "  #  ", "  #  ", "# # #", " ### ", "  #  "}},
        {'<', {"   # ", "  #  ", " #   ", "#####", " #   ", "  #  ", "   # "}},
        {'>', {" #   ", "  #  ", "   # ", "#####", "   # ", "  #  ", " #   "}},
        {'%', {"##  #", "## # ", "   # ", "  #  ", " #   ", " # ##", "#  ##"}},
        {'*', {"     ", "# # #", " ### ", "#####", " ### ", "# # #", "     "}},
    };
    return glyphs;
}

struct IconEntry
{
    std::string name;
    unsigned char r, g, b;
    std::string glyphs;
};

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool ParseLine(const std::string& line, IconEntry& icon, std::string& error)
{
    size_t p1 = line.find('|');
    size_t p2 = p1 == std::string::npos ? p1 : line.find('|', p1 + 1);
    if (p2 == std::string::npos)
    {
        error = "expected 'Name | #rrggbb | glyphs'";
        return false;
    }
    icon.name = Trim(line.substr(0, p1));
    std::string colour = Trim(line.substr(p1 + 1, p2 - p1 - 1));
    icon.glyphs = Trim(line.substr(p2 + 1));
    unsigned r, g, b;
    if (colour.size() != 7 || std::sscanf(colour.c_str(), "#%2x%2x%2x", &r, &g, &b) != 3)
    {
        error = "colour must be #rrggbb";
        return false;
    }
    icon.r = r, icon.g = g, icon.b = b;
    if (icon.name.empty() || icon.glyphs.empty() || icon.glyphs.size() > 3)
    {
        error = "needs a name and one to three glyphs";
        return false;
    }
    for (char c : icon.glyphs)
        if (!Glyphs().count(c))
        {
            error = std::string("no glyph for '") + c + "'";
            return false;
        }
    return true;
}

// A tile with rounded corners, anti-aliased at its edge through the alpha channel.
void PaintTile(wxImage& image, const IconEntry& icon)
{
    const int size = image.GetWidth();
    const double radius = size * 0.2, inset = size * 0.04;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            double cx = std::min(std::max(x + 0.5, inset + radius), size - inset - radius);
            double cy = std::min(std::max(y + 0.5, inset + radius), size - inset - radius);
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) - radius;
            double a = std::min(1.0, std::max(0.0, 0.5 - d));
            image.SetRGB(x, y, icon.r, icon.g, icon.b);
            image.SetAlpha(x, y, (unsigned char)std::lround(a * 255));
        }
}

void PaintGlyphs(wxImage& image, const std::string& glyphs)
{
    const int size = image.GetWidth();
    const int count = int(glyphs.size());
    const int columns = count * 5 + (count - 1);  // one blank column between glyphs
    int cell = std::max(1, std::min(size * 3 / 4 / columns, size * 3 / 4 / 7));
    int left = (size - columns * cell) / 2, top = (size - 7 * cell) / 2;
    for (int g = 0; g < count; ++g)
    {
        const auto& rows = Glyphs().at(glyphs[g]);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
            {
                if (rows[row][col] != '#')
                    continue;
                for (int dy = 0; dy < cell; ++dy)
                    for (int dx = 0; dx < cell; ++dx)
                        image.SetRGB(left + (g * 6 + col) * cell + dx, top + row * cell + dy, 255,
                                     255, 255);
            }
    }
}

bool WriteIcon(const IconEntry& icon, const std::string& folder)
{
    static const int sizes[] = {16, 24, 32, 48, 64};
    for (int size : sizes)
    {
        wxImage image(size, size);
        image.InitAlpha();
        PaintTile(image, icon);
        PaintGlyphs(image, icon.glyphs);
        std::string part = size == 64 ? "32@2x" : std::to_string(size);
        std::string path = folder + "/" + icon.name + part + ".png";
        if (!image.SaveFile(path, wxBITMAP_TYPE_PNG))
        {
            std::fprintf(stderr, "QVIconGen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: QVIconGen icons.txt folder\n");
        return 2;
    }
    wxInitializer init;
    wxImage::AddHandler(new wxPNGHandler);
    std::ifstream in(argv[1]);
    if (!in)
    {
        std::fprintf(stderr, "QVIconGen: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<IconEntry> icons;
    std::string line;
    int errors = 0;
    for (int lineNo = 1; std::getline(in, line); ++lineNo)
    {
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        IconEntry icon;
        std::string error;
        if (ParseLine(t, icon, error))
            icons.push_back(icon);
        else
        {
            std::fprintf(stderr, "%s:%d: error: %s\n", argv[1], lineNo, error.c_str());
            ++errors;
        }
    }
    if (errors)
        return 1;
    for (const auto& icon : icons)
        if (!WriteIcon(icon, argv[2]))
            return 1;
    return 0;
}
