// Build-time painter of the program's pictures. Each line of the icon list names an icon, its
// colour and one to three glyphs; the painter draws a rounded tile in the colour with the glyphs in
// white, and writes it as PNG files at 16, 24, 32, 48 and 64 pixels (the last named "32@2x"). A
// line beginning "Splash" names the splash picture shown while the program starts instead, and
// a line beginning "Glass" a colour glass (QVGlassPaint.h).
//
// List format, one picture per line ("#" starts a comment line):
//   Open | #3a7bd5 | O
//   Splash | SplashScreenQV4 | #6b3410 | QUILLVANE 4
//   Glass | SRM | pint | 0-36
#include "QVGlassPaint.h"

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
    // Built on the first call and shared afterwards. DrawText indexes seven rows of five
    // characters without a check, so an added glyph must have exactly that shape. Lower-case 'v'
    // is the down arrow paired with '^' and is separate from 'V'; no other lower-case letter has
    // an entry.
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
        {'$', {"  #  ", " ####", "# #  ", " ### ", "  # #", "#### ", "  #  "}},
        {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
        {' ', {"     ", "     ", "     ", "     ", "     ", "     ", "     "}},
    };
    return glyphs;
}

// WriteSplash fills its tiles by position, so the order of the members matters. The colour has no
// initial value: an entry is usable only once ParseLine has returned true or every member has been
// given.
struct IconEntry
{
    std::string name;
    unsigned char r, g, b;
    std::string glyphs;  // the splash picture's title: any length
    bool splash = false;
};

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r");
    // A blank text must return here, because substr throws when it starts at npos. Stripping "\r"
    // as well lets a list with Windows line ends parse the same.
    if (b == std::string::npos)
        return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// There is no escape for the bar, so it can't be used as a glyph or in a title.
std::vector<std::string> SplitLine(const std::string& line)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
        parts.push_back(Trim(line.substr(start, bar - start)));
    // The rest after the last bar is added even when empty, so the result holds at least one part
    // and main may read fields[0] unchecked. "a|" gives "a" and "".
    parts.push_back(Trim(line.substr(start)));
    return parts;
}

// Fills `icon` as it goes, so on false the entry may be half set and only `error` is of use.
bool ParseLine(const std::string& line, IconEntry& icon, std::string& error)
{
    std::vector<std::string> parts = SplitLine(line);
    // Both the word and the count of four decide: "Splash | #102030 | S" has three parts and is an
    // ordinary icon called Splash. Removing the word leaves both forms with the same three fields.
    icon.splash = parts.size() == 4 && parts[0] == "Splash";
    if (icon.splash)
        parts.erase(parts.begin());
    if (parts.size() != 3)
    {
        error = "expected 'Name | #rrggbb | glyphs' or 'Splash | Name | #rrggbb | title'";
        return false;
    }
    icon.name = parts[0];
    icon.glyphs = parts[2];
    unsigned r, g, b;
    // The length test is needed beside sscanf, which would also read three numbers from "#12345"
    // or from "#3a7bd5ff". "#3a7bd5" gives 58, 123 and 213.
    if (parts[1].size() != 7 || std::sscanf(parts[1].c_str(), "#%2x%2x%2x", &r, &g, &b) != 3)
    {
        error = "colour must be #rrggbb";
        return false;
    }
    icon.r = r, icon.g = g, icon.b = b;
    if (icon.name.empty() || icon.glyphs.empty() || (!icon.splash && icon.glyphs.size() > 3))
    {
        error = "needs a name and one to three glyphs";
        return false;
    }
    // DrawText looks glyphs up with at(), which throws for an unknown character, so each one is
    // checked here, where the line can still be reported.
    for (char c : icon.glyphs)
        if (!Glyphs().count(c))
        {
            error = std::string("no glyph for '") + c + "'";
            return false;
        }
    return true;
}

// The colour scaled towards black (factor below 1) or white (above 1).
unsigned char Shade(unsigned char c, double factor)
{
    // Above 1 the excess is the share of the way to white: 100 at 1.18 becomes 100 + 155 * 0.18 =
    // 127.9, rounded to 128. At 0.75 it becomes 75, and a factor of 2 gives full white.
    double v = factor <= 1 ? c * factor : c + (255 - c) * (factor - 1);
    return (unsigned char)std::lround(std::min(255.0, std::max(0.0, v)));
}

// A tile with rounded corners, lighter at the top, with a darker rim, anti-aliased at its edge
// through the alpha channel.
void PaintTile(wxImage& image, const IconEntry& icon)
{
    // The image must be square, since the width serves for both directions, and must already have
    // its alpha channel.
    const int size = image.GetWidth();
    // The rim is at least one pixel: 16 / 24 would be 0.67, so a 16-pixel tile gets 1, while a
    // 48-pixel tile gets 2.
    const double radius = size * 0.2, inset = size * 0.04, rim = std::max(1.0, size / 24.0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // (cx, cy) is the point nearest the pixel's centre in the rectangle that holds the
            // centres of the corner arcs. The distance to it less the radius is negative inside
            // the tile, zero on its outline and positive outside, for straight sides and corners
            // alike.
            double cx = std::min(std::max(x + 0.5, inset + radius), size - inset - radius);
            double cy = std::min(std::max(y + 0.5, inset + radius), size - inset - radius);
            double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) - radius;
            // Alpha falls from 1 to 0 over the one pixel astride the outline: half a pixel inside
            // is opaque, on the outline is half covered, half a pixel outside is clear.
            double a = std::min(1.0, std::max(0.0, 0.5 - d));
            // Within the rim's width of the outline the colour is a flat 0.75. Elsewhere it runs
            // from 1.18 at the top through the plain colour at 60% of the height to about 0.88 at
            // the bottom.
            double light = d > -rim ? 0.75 : 1.18 - 0.3 * y / size;
            image.SetRGB(x, y, Shade(icon.r, light), Shade(icon.g, light), Shade(icon.b, light));
            image.SetAlpha(x, y, (unsigned char)std::lround(a * 255));
        }
}

// Draws `text` in the 5 x 7 glyphs, `cell` pixels a dot, from (left, top); one blank column
// between glyphs.
void DrawText(wxImage& image, int left, int top, int cell, const std::string& text, unsigned char r,
              unsigned char g, unsigned char b)
{
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Throws for a character without a glyph, so a text from the list must have passed
        // ParseLine and a fixed text may use only characters in the table.
        const auto& rows = Glyphs().at(text[i]);
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
            {
                if (rows[row][col] != '#')
                    continue;
                for (int dy = 0; dy < cell; ++dy)
                    for (int dx = 0; dx < cell; ++dx)
                    {
                        // A glyph advances six cells, five lit columns and the blank one: with a
                        // cell of 6 the second glyph starts 36 pixels after the first.
                        int x = left + (int(i) * 6 + col) * cell + dx, y = top + row * cell + dy;
                        // Text that runs over the edge is cut off, not wrapped. Only the colour is
                        // set, so a tile keeps the alpha PaintTile gave it.
                        if (x >= 0 && y >= 0 && x < image.GetWidth() && y < image.GetHeight())
                            image.SetRGB(x, y, r, g, b);
                    }
            }
    }
}

int TextWidth(const std::string& text, int cell)
{
    // The blank column after the last glyph is not counted: 16 characters at a cell of 2 are (96 -
    // 1) * 2 = 190 pixels wide.
    return (int(text.size()) * 6 - 1) * cell;
}

// Runs after PaintTile, whose colours the narrowed text is blended with.
void PaintGlyphs(wxImage& image, const std::string& glyphs)
{
    const int size = image.GetWidth();
    const int room = size * 3 / 4;  // the text keeps clear of the rounded corners and the rim
    // Needs at least one glyph, which ParseLine ensures; an empty text would make this -1.
    const int columns = int(glyphs.size()) * 6 - 1;
    // Whole division gives the largest cell that fits both ways. One glyph at 48 pixels: room 36,
    // min(36 / 5, 36 / 7) = 5. Three glyphs at 24 pixels: min(18 / 17, 18 / 7) = 1, but at 16
    // pixels 12 / 17 is 0, which leads to the narrowing below.
    const int cell = std::min(room / columns, room / 7);
    if (cell >= 1)
    {
        DrawText(image, (size - columns * cell) / 2, (size - 7 * cell) / 2, cell, glyphs, 255, 255,
                 255);
        return;
    }
    // Three glyphs need 17 dots across, more than a 16-pixel tile holds: they are drawn a dot a
    // pixel and narrowed to all but the rim's pixel either side, each pixel then whitened by how
    // much text it covers.
    const int narrow = size - 2;
    wxImage text(columns, 7);
    // White text on black makes any one channel a measure of coverage, which is why only red is
    // read below.
    text.Clear(0);
    DrawText(text, 0, 0, 1, glyphs, 255, 255, 255);
    // Only the width changes, from 17 columns to 14; the height stays at 7 so that the rows remain
    // sharp.
    text.Rescale(narrow, 7, wxIMAGE_QUALITY_HIGH);
    const int left = 1, top = (size - 7) / 2;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < narrow; ++x)
        {
            // With a cover of 0.4 a channel of 100 becomes 100 + 155 * 0.4 = 162; 0 leaves the
            // tile as it is and 1 gives white.
            const double cover = text.GetRed(x, y) / 255.0;
            auto whiten = [cover](unsigned char c)
            { return (unsigned char)std::lround(c + (255 - c) * cover); };
            image.SetRGB(left + x, top + y, whiten(image.GetRed(left + x, top + y)),
                         whiten(image.GetGreen(left + x, top + y)),
                         whiten(image.GetBlue(left + x, top + y)));
        }
}

// Each size is painted afresh, not scaled from a larger one, so the cells stay whole pixels
// wherever they fit. On a failure the sizes already written stay in the folder.
bool WriteIcon(const IconEntry& icon, const std::string& folder)
{
    static const int sizes[] = {16, 24, 32, 48, 64};
    for (int size : sizes)
    {
        wxImage image(size, size);
        // PaintTile sets alpha pixel by pixel, which needs the channel to exist first.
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

// The splash picture, 480 x 300: the title over a shaded background, a light band at (23, 105)
// under the notice the program writes there (its background is RGB 209, 211, 212) and a row of
// ingredient tiles along the bottom.
bool WriteSplash(const IconEntry& splash, const std::string& folder)
{
    const int width = 480, height = 300;
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
    {
        // Brightest at the top, the plain colour near row 136 and about 0.70 at the bottom.
        double light = 1.25 - 0.55 * y / height;
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, Shade(splash.r, light), Shade(splash.g, light),
                         Shade(splash.b, light));
    }
    // The shadow lies half a cell right and down and must be drawn first, so that the title covers
    // it. At this cell size 12 characters fit across the picture; a longer title is cut off at the
    // right.
    DrawText(image, 26, 30, 6, splash.glyphs, 40, 22, 8);  // shadow
    DrawText(image, 23, 27, 6, splash.glyphs, 250, 236, 200);
    for (int y = 105; y < 137; ++y)
        for (int x = 23; x < 323; ++x)
            image.SetRGB(x, y, 209, 211, 212);
    const std::string subtitle = "BREWING SOFTWARE";
    // Set flush right with the same margin of 23 as the title has on the left: it starts at 480 -
    // 23 - 190 = 267.
    DrawText(image, width - 23 - TextWidth(subtitle, 2), 160, 2, subtitle, 250, 236, 200);
    // The names are empty because these tiles are pasted into the splash and not saved on their
    // own.
    const IconEntry tiles[] = {{"", 63, 125, 58, "H"},   {"", 161, 120, 42, "G"},
                               {"", 155, 138, 60, "Y"},  {"", 47, 134, 181, "W"},
                               {"", 106, 127, 140, "M"}, {"", 181, 101, 29, "R"}};
    int x = 23;
    for (const IconEntry& tile : tiles)
    {
        wxImage picture(48, 48);
        picture.InitAlpha();
        PaintTile(picture, tile);
        PaintGlyphs(picture, tile.glyphs);
        // Composing blends by the tile's alpha, so the background shows through round its corners.
        image.Paste(picture, x, height - 72, wxIMAGE_ALPHA_BLEND_COMPOSE);
        // 48 pixels of tile and a gap of 10; the sixth tile starts at 313 and ends before 361.
        x += 58;
    }
    std::string path = folder + "/" + splash.name + ".png";
    if (!image.SaveFile(path, wxBITMAP_TYPE_PNG))
    {
        std::fprintf(stderr, "QVIconGen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
}  // namespace

// Exits with 2 for wrong usage, 1 for a list that can't be read or has errors or a picture that
// can't be written, and 0 when all is done.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: QVIconGen icons.txt folder\n");
        return 2;
    }
    // Keeps wxWidgets initialised until main returns, so it has to outlive all the painting.
    wxInitializer init;
    // Without this handler SaveFile can't write PNG. wxImage takes ownership of it, so it is not
    // deleted here.
    wxImage::AddHandler(new wxPNGHandler);
    std::ifstream in(argv[1]);
    if (!in)
    {
        std::fprintf(stderr, "QVIconGen: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<IconEntry> icons;
    std::vector<GlassEntry> glasses;
    std::string line;
    int errors = 0;
    // Blank and comment lines are counted too, so the number in a message matches the list.
    for (int lineNo = 1; std::getline(in, line); ++lineNo)
    {
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#')
            continue;
        IconEntry icon;
        GlassEntry glass;
        std::string error;
        std::vector<std::string> fields = SplitLine(t);
        if (fields[0] == "Glass")
        {
            // ParseGlassLine expects the fields without the leading word. As the first field alone
            // decides, an icon can't be named Glass.
            fields.erase(fields.begin());
            if (ParseGlassLine(fields, glass, error))
            {
                glasses.push_back(glass);
                continue;
            }
        }
        else if (ParseLine(t, icon, error))
        {
            icons.push_back(icon);
            continue;
        }
        // Reached only when the line failed to parse, since both successes continue. Reading goes
        // on, so one run reports every bad line.
        std::fprintf(stderr, "%s:%d: error: %s\n", argv[1], lineNo, error.c_str());
        ++errors;
    }
    // Nothing has been painted up to here, so a list with an error leaves the folder's pictures
    // untouched.
    if (errors)
        return 1;
    // Stops at the first picture that can't be written; the writer has already printed the path.
    for (const auto& icon : icons)
        if (!(icon.splash ? WriteSplash(icon, argv[2]) : WriteIcon(icon, argv[2])))
            return 1;
    for (const auto& glass : glasses)
        if (!WriteGlasses(glass, argv[2]))
            return 1;
    return 0;
}
