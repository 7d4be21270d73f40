// Paints the colour glasses of the icon list: an outline of the glass, its wall and stem in a pale
// translucent grey, the drink inside shaded by how much of it the light crosses (deepest in the
// middle of the glass, lightest at its sides), a head of foam on beer and a highlight on the left.
#include "QVGlassPaint.h"

#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
const int WIDTH = 192, HEIGHT = 256;  // an eighth and a quarter: 24 x 32 and 48 x 64
const int SAMPLES = 3;                // per pixel and axis, for smooth edges
const int PATH_STEPS = 64;            // shades of the drink between the glass's side and middle
const double PI = 3.14159265358979;

// The outline of a glass, in pixels of the picture. The bowl's outer half-width is given at knots
// from the rim down; between knots of a curved bowl it follows a half cosine, so every knot is a
// bulge or a waist, and its last stretch a quarter ellipse, so the bowl's bottom is round.
struct Shape
{
    std::vector<std::pair<double, double>> bowl;  // (y, half-width) from the rim down
    bool curved;                                  // false: straight lines between knots
    double wall, base;                            // glass thickness at the side and at the bottom
    double foamTop, liquidTop;                    // foamTop == liquidTop: no foam
    double stemHalf, stemBottom;                  // stemBottom 0: no stem
    double footHalf, footBottom;
    double path;  // centimetres of drink the light crosses in the middle of the glass
};

const Shape* FindShape(const std::string& name)
{
    // A straight beer glass widening to its rim.
    static const Shape pint = {{{16, 80}, {244, 58}}, false, 5, 16, 34, 64, 0, 0, 0, 0, 7.0};
    // A stemmed beer glass with a belly and a narrower lip.
    static const Shape tulip = {{{14, 64}, {44, 57}, {104, 78}, {150, 56}, {172, 12}},
                                true,
                                5,
                                6,
                                38,
                                66,
                                7,
                                226,
                                60,
                                242,
                                6.0};
    // A wine glass filled to its widest point.
    static const Shape wine = {{{18, 56}, {62, 68}, {110, 70}, {152, 52}, {176, 10}},
                               true,
                               4,
                               6,
                               108,
                               108,
                               6,
                               228,
                               62,
                               244,
                               6.0};
    return name == "pint" ? &pint : name == "tulip" ? &tulip : name == "wine" ? &wine : nullptr;
}

double OuterHalfWidth(const Shape& shape, double y)
{
    const auto& knots = shape.bowl;
    if (y < knots.front().first || y > knots.back().first)
        return -1;
    size_t i = 1;
    while (i + 1 < knots.size() && knots[i].first < y)
        ++i;
    double t = (y - knots[i - 1].first) / (knots[i].first - knots[i - 1].first);
    double from = knots[i - 1].second, to = knots[i].second;
    if (shape.curved && i + 1 == knots.size())  // the bottom rounds into the stem
        return to + (from - to) * std::sqrt(1 - t * t);
    if (shape.curved)
        t = (1 - std::cos(PI * t)) / 2;
    return from + (to - from) * t;
}

// ---- Colours --------------------------------------------------------------------------------

double Gauss(double l, double mean, double below, double above)
{
    double s = l < mean ? below : above;
    return std::exp(-0.5 * (l - mean) * (l - mean) / (s * s));
}

// The CIE 1931 colour matching functions as fitted by Wyman, Sloan and Shirley, "Simple Analytic
// Approximations to the CIE XYZ Color Matching Functions" (JCGT 2013), multi-lobe fit.
void MatchingFunctions(double l, double& x, double& y, double& z)
{
    x = 1.056 * Gauss(l, 599.8, 37.9, 31.0) + 0.362 * Gauss(l, 442.0, 16.0, 26.7) -
        0.065 * Gauss(l, 501.1, 20.4, 26.2);
    y = 0.821 * Gauss(l, 568.8, 46.9, 40.5) + 0.286 * Gauss(l, 530.9, 16.3, 31.1);
    z = 1.217 * Gauss(l, 437.0, 11.8, 36.0) + 0.681 * Gauss(l, 459.0, 26.0, 13.8);
}

double Encode(double linear)  // the sRGB transfer curve
{
    linear = std::min(1.0, std::max(0.0, linear));
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

double Decode(double encoded)
{
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

struct Rgb
{
    double r, g, b;  // sRGB, 0 .. 1
};

// The colour of white light after `cm` centimetres of beer of the given SRM. The absorbance
// spectrum is de Lange's model of the average beer (Bamforth, "Brewing Materials and Processes";
// also in the Standard Reference Method article of Wikipedia): SRM / 12.7 at 430 nm per
// centimetre, falling off with two exponentials. The light is taken as equal-energy and balanced
// so that clear water shows white.
Rgb BeerColour(double srm, double cm)
{
    double X = 0, Y = 0, Z = 0, Xw = 0, Yw = 0, Zw = 0;
    for (int l = 380; l <= 780; l += 5)
    {
        double a =
            srm / 12.7 * cm *
            (0.02465 * std::exp(-(l - 430) / 17.591) + 0.97535 * std::exp(-(l - 430) / 82.122));
        double t = std::pow(10.0, -a), x, y, z;
        MatchingFunctions(l, x, y, z);
        X += x * t, Y += y * t, Z += z * t;
        Xw += x, Yw += y, Zw += z;
    }
    X = X / Xw * 0.9505, Y /= Yw, Z = Z / Zw * 1.089;  // the white point of sRGB (D65)
    return {Encode(3.2406 * X - 1.5372 * Y - 0.4986 * Z),
            Encode(-0.9689 * X + 1.8758 * Y + 0.0415 * Z),
            Encode(0.0557 * X - 0.2040 * Y + 1.0570 * Z)};
}

// A chosen colour seen through a share of the deepest path: its transmission to that power.
Rgb ThinnedColour(const GlassEntry& glass, double share)
{
    auto thin = [share](unsigned char c) { return Encode(std::pow(Decode(c / 255.0), share)); };
    return {thin(glass.r), thin(glass.g), thin(glass.b)};
}

// The drink's colour from the side (0) to the middle (PATH_STEPS) of the glass.
std::vector<Rgb> DrinkShades(const GlassEntry& glass, const Shape& shape, int srm)
{
    std::vector<Rgb> shades;
    for (int i = 0; i <= PATH_STEPS; ++i)
    {
        double share = 0.3 + 0.7 * i / PATH_STEPS;  // even the side holds some drink
        shades.push_back(glass.beer ? BeerColour(srm, shape.path * share)
                                    : ThinnedColour(glass, share));
    }
    return shades;
}

// ---- Painting -------------------------------------------------------------------------------

struct Rgba
{
    double r, g, b, a;
};

Rgba Mix(const Rgb& c, double alpha, double white)  // `white`: share of white mixed in
{
    return {c.r + (1 - c.r) * white, c.g + (1 - c.g) * white, c.b + (1 - c.b) * white, alpha};
}

// The colour of one sample point of the picture.
Rgba Sample(const Shape& shape, const std::vector<Rgb>& shades, double x, double y)
{
    const Rgb glassGrey = {0.78, 0.84, 0.88}, foam = {0.965, 0.94, 0.88}, air = {0.91, 0.94, 0.96};
    const Rgba none = {0, 0, 0, 0};
    double dx = std::fabs(x - WIDTH / 2.0);
    double outer = OuterHalfWidth(shape, y);
    if (outer >= 0 && dx <= outer)
    {
        double inner = outer - shape.wall;
        if (inner <= 0 || dx > inner || y > shape.bowl.back().first - shape.base)
            return Mix(glassGrey, 0.7, 0);
        double u = dx / inner;  // 0 in the middle, 1 at the wall
        double highlight = x < WIDTH / 2.0 && u > 0.58 && u < 0.72 ? 0.35 : 0;
        if (y >= shape.liquidTop)
        {
            int step = int(std::lround(PATH_STEPS * std::sqrt(std::max(0.0, 1 - u * u))));
            return Mix(shades[size_t(step)], 1, highlight);
        }
        if (y >= shape.foamTop)
        {
            Rgb shaded = {foam.r * (1 - 0.08 * u * u), foam.g * (1 - 0.08 * u * u),
                          foam.b * (1 - 0.1 * u * u)};
            return Mix(shaded, 1, highlight);
        }
        return Mix(air, 0.25, highlight);
    }
    if (shape.stemBottom <= 0 || y <= shape.bowl.back().first || y > shape.footBottom)
        return none;
    double half = shape.stemHalf;
    if (y > shape.stemBottom)  // the foot spreads from the stem to its flat bottom
        half += (shape.footHalf - shape.stemHalf) *
                std::sqrt((y - shape.stemBottom) / (shape.footBottom - shape.stemBottom));
    return dx <= half ? Mix(glassGrey, 0.7, 0) : none;
}

bool WriteGlass(const Shape& shape, const std::vector<Rgb>& shades, const std::string& path)
{
    wxImage image(WIDTH, HEIGHT);
    image.InitAlpha();
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x)
        {
            // Colours are summed weighted by their cover, so a half-covered edge keeps its hue.
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < SAMPLES; ++sy)
                for (int sx = 0; sx < SAMPLES; ++sx)
                {
                    Rgba s =
                        Sample(shape, shades, x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES);
                    r += s.r * s.a, g += s.g * s.a, b += s.b * s.a, a += s.a;
                }
            auto byte = [](double v) { return (unsigned char)std::lround(255 * v); };
            if (a > 0)
                image.SetRGB(x, y, byte(r / a), byte(g / a), byte(b / a));
            image.SetAlpha(x, y, byte(a / (SAMPLES * SAMPLES)));
        }
    if (image.SaveFile(path, wxBITMAP_TYPE_PNG))
        return true;
    std::fprintf(stderr, "QVIconGen: cannot write %s\n", path.c_str());
    return false;
}
}  // namespace

bool ParseGlassLine(const std::vector<std::string>& fields, GlassEntry& glass, std::string& error)
{
    if (fields.size() != 3 || fields[0].empty() || !FindShape(fields[1]))
    {
        error = "expected 'Glass | name | pint, tulip or wine | first-last or #rrggbb'";
        return false;
    }
    glass.name = fields[0];
    glass.shape = fields[1];
    unsigned r, g, b;
    int first, last;
    char end;
    if (std::sscanf(fields[2].c_str(), "%d-%d%c", &first, &last, &end) == 2 && first >= 0 &&
        first <= last)
    {
        glass.beer = true;
        glass.first = first, glass.last = last;
        return true;
    }
    if (fields[2].size() == 7 && std::sscanf(fields[2].c_str(), "#%2x%2x%2x", &r, &g, &b) == 3)
    {
        glass.r = (unsigned char)r, glass.g = (unsigned char)g, glass.b = (unsigned char)b;
        return true;
    }
    error = "a glass needs an SRM range such as 0-36 or a colour #rrggbb";
    return false;
}

bool WriteGlasses(const GlassEntry& glass, const std::string& folder)
{
    const Shape& shape = *FindShape(glass.shape);
    if (!glass.beer)
        return WriteGlass(shape, DrinkShades(glass, shape, 0), folder + "/" + glass.name + ".png");
    for (int srm = glass.first; srm <= glass.last; ++srm)
        if (!WriteGlass(shape, DrinkShades(glass, shape, srm),
                        folder + "/" + glass.name + std::to_string(srm) + ".png"))
            return false;
    return true;
}
