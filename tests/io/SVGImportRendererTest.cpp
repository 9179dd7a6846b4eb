// The SVG reader against an outside renderer. Real drawings written by other projects' editors
// (tests/data/io/outside) and every drawing the application ships are filled as the import reads
// them and compared with librsvg's drawing of the same path data, given the translate and scale
// the import applies at each path and none of what it leaves out (arcs, elements other than
// "path", other transform functions, strokes). Their path data respelled in other legal forms
// (number spellings, packed separators, repeated commands left implicit), seeded, read the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cairo.h>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <expat.h>
#include <filesystem>
#include <fstream>
#include <librsvg/rsvg.h>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include "gdiplus/Gdiplus.h"
#include "io/SVGPathsParser.h"

using namespace Gdiplus;

namespace {

const char* const kNumber = R"([+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?)";
constexpr int kSide = 256;   // pixels of the longer side of the compared frame

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One "path" element as SVG itself reads it: its data and the translate and scale in force for
// it, which every "transform" (attribute or style declaration) of a path element before it has
// set, in document order, as the import takes them.
struct PathElement
{
    bool hasData = false;
    std::string data;
    double tx = 0.0, ty = 0.0, sx = 1.0, sy = 1.0;
};

struct ElementReader
{
    std::vector<PathElement> paths;
    double tx = 0.0, ty = 0.0, sx = 1.0, sy = 1.0;

    void Transform(const std::string& text)
    {
        static const std::regex function(R"((translate|scale)\s*\(([^)]*)\))");
        static const std::regex number(kNumber);
        for (std::sregex_iterator f(text.begin(), text.end(), function), end; f != end; ++f) {
            const std::string args = (*f)[2].str();
            std::vector<double> n;
            for (std::sregex_iterator m(args.begin(), args.end(), number); m != end; ++m)
                n.push_back(std::strtod(m->str().c_str(), nullptr));
            if (n.empty())
                continue;
            if ((*f)[1] == "translate") {
                tx = n[0];
                ty = n.size() > 1 ? n[1] : 0.0;
            } else {
                sx = n[0];
                sy = n.size() > 1 ? n[1] : n[0];
            }
        }
    }

    static void Start(void* user, const char* name, const char** attributes)
    {
        auto* reader = static_cast<ElementReader*>(user);
        const std::string element = std::string(name).rfind("svg:", 0) == 0 ? name + 4 : name;
        if (element != "path")
            return;
        PathElement path;
        for (const char** a = attributes; a[0] != nullptr; a += 2) {
            const std::string key = a[0];
            if (key == "d") {
                path = PathElement{true, a[1], reader->tx, reader->ty, reader->sx, reader->sy};
            } else if (key == "transform") {
                reader->Transform(a[1]);
            } else if (key == "style") {
                static const std::regex declaration(R"((?:^|;)\s*transform\s*:([^;]*))");
                const std::string style = a[1];
                for (std::sregex_iterator m(style.begin(), style.end(), declaration), end; m != end; ++m)
                    reader->Transform((*m)[1].str());
            }
        }
        reader->paths.push_back(path);
    }
};

std::vector<PathElement> ReadPathElements(const std::string& file)
{
    ElementReader reader;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(parser, &ElementReader::Start, nullptr);
    const std::string text = ReadAll(file);
    XML_Parse(parser, text.data(), int(text.size()), 1);
    XML_ParserFree(parser);
    return reader.paths;
}

struct Command
{
    char letter;
    std::vector<std::string> numbers;
};

// The outline the import makes of this path data, in SVG's own terms: arcs dropped with their
// numbers; a move that follows no close, in a figure that already holds points, continues that
// figure (joined by a straight line once a segment follows, as a line command); a move letter
// repeated draws a line. None where SVG cannot say the same (numbers before any command, letters
// SVG does not know, a smooth curve right after a dropped arc, a close after such a join followed
// by anything but an absolute move, since the import's current point is then the join's).
std::optional<std::string> AsTheImportReadsIt(const std::string& data)
{
    static const std::regex token(std::string("([MmZzLlHhVvCcSsQqTtAa])|(") + kNumber + ")|([A-DF-Za-df-z])");
    std::vector<Command> commands;
    for (std::sregex_iterator t(data.begin(), data.end(), token), end; t != end; ++t) {
        if ((*t)[3].matched)
            return std::nullopt;
        if ((*t)[1].matched)
            commands.push_back({(*t)[1].str()[0], {}});
        else if (commands.empty())
            return std::nullopt;
        else
            commands.back().numbers.push_back((*t)[2].str());
    }
    std::vector<Command> out;
    std::optional<Command> pending;
    char previous = 0;
    bool holdsPoints = false;
    bool joinedSinceClose = false;
    bool checkAfterClose = false;
    const auto flush = [&] {
        if (pending)
            out.push_back(*pending);
        pending.reset();
        holdsPoints = true;
    };
    for (const Command& c : commands) {
        if (checkAfterClose && c.letter != 'M')
            return std::nullopt;
        checkAfterClose = false;
        const char letter = c.letter;
        if (letter == 'A' || letter == 'a') {
            previous = letter;
            continue;
        }
        if (std::strchr("SsTt", letter) != nullptr && (previous == 'A' || previous == 'a'))
            return std::nullopt;
        if (letter == 'M' || letter == 'm') {
            if (c.numbers.size() < 2)
                return std::nullopt;
            const char line = letter == 'M' ? 'L' : 'l';
            const Command first{line, {c.numbers[0], c.numbers[1]}};
            if (previous == letter) {
                flush();
                out.push_back(first);
            } else if (holdsPoints || pending) {
                if (pending)
                    return std::nullopt;
                pending = first;
                joinedSinceClose = true;
            } else {
                out.push_back({letter, first.numbers});
                joinedSinceClose = false;
            }
            for (size_t i = 2; i + 1 < c.numbers.size(); i += 2) {
                flush();
                out.push_back({line, {c.numbers[i], c.numbers[i + 1]}});
            }
        } else if (letter == 'Z' || letter == 'z') {
            out.push_back(c);
            checkAfterClose = pending.has_value() || joinedSinceClose;
            pending.reset();
            holdsPoints = false;
            joinedSinceClose = false;
        } else {
            flush();
            out.push_back(c);
        }
        previous = letter;
    }
    std::string text;
    for (const Command& c : out) {
        text += c.letter;
        for (const std::string& n : c.numbers)
            text += ' ' + n;
        text += ' ';
    }
    return text;
}

std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

struct Comparison
{
    int compared = 0;   // paths drawn on both sides
    double score = 0.0;   // the alpha that differs over the alpha that either side covers
    double area = 0.0;   // pixels the renderer covers
};

std::vector<std::uint8_t> RendererAlpha(const std::string& svg, int width, int height)
{
    std::vector<std::uint8_t> alpha(size_t(width) * size_t(height), 0);
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), gsize(svg.size()), &error);
    if (handle == nullptr) {
        ADD_FAILURE() << "the renderer refuses the drawing: " << (error != nullptr ? error->message : "");
        if (error != nullptr)
            g_error_free(error);
        return alpha;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0.0, 0.0, double(width), double(height)};
    EXPECT_TRUE(rsvg_handle_render_document(handle, cr, &viewport, &error));
    if (error != nullptr)
        g_error_free(error);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            alpha[size_t(y) * size_t(width) + size_t(x)] =
                reinterpret_cast<const std::uint32_t*>(data + size_t(y) * size_t(stride))[x] >> 24;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return alpha;
}

// Reads the file with the import's reader and with SVG's own rules, and compares the fills of the
// paths both can say alike, framed by the reader's bounds of those paths.
Comparison CompareWithRenderer(const std::string& file)
{
    Comparison result;
    CSVGPathsParser parser(file);
    const std::vector<PathElement> elements = ReadPathElements(file);
    const std::vector<GraphicsPath*>& outlines = *parser.GetPaths();
    EXPECT_EQ(outlines.size(), elements.size()) << file;
    if (outlines.size() != elements.size())
        return result;
    std::vector<size_t> drawn;
    std::vector<std::string> data;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (!elements[i].hasData || outlines[i]->GetPointCount() == 0)
            continue;
        const std::optional<std::string> svgData = AsTheImportReadsIt(elements[i].data);
        if (!svgData)
            continue;
        // a first move that is relative takes no translation in the import, while SVG takes it
        // as absolute
        if (svgData->front() == 'm' && (elements[i].tx != 0.0 || elements[i].ty != 0.0))
            continue;
        RectF b;
        outlines[i]->GetBounds(&b);
        if (drawn.empty()) {
            left = b.X, top = b.Y, right = b.X + b.Width, bottom = b.Y + b.Height;
        } else {
            left = std::min(left, double(b.X));
            top = std::min(top, double(b.Y));
            right = std::max(right, double(b.X + b.Width));
            bottom = std::max(bottom, double(b.Y + b.Height));
        }
        drawn.push_back(i);
        data.push_back(*svgData);
    }
    if (drawn.empty())
        return result;
    const double pad = 0.03 * std::max({right - left, bottom - top, 1e-6});
    left -= pad, top -= pad, right += pad, bottom += pad;
    const double scale = kSide / std::max(right - left, bottom - top);
    const int width = std::max(1, int(std::lround((right - left) * scale)));
    const int height = std::max(1, int(std::lround((bottom - top) * scale)));

    std::ostringstream svg;
    svg.precision(17);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"" << left << ' ' << top << ' ' << width / scale << ' ' << height / scale
        << "\" preserveAspectRatio=\"none\">\n";
    for (size_t k = 0; k < drawn.size(); ++k) {
        const PathElement& e = elements[drawn[k]];
        svg << "<path fill=\"#000\" fill-rule=\"evenodd\" transform=\"translate(" << e.tx << ' ' << e.ty
            << ") scale(" << e.sx << ' ' << e.sy << ")\" d=\"" << Escaped(data[k]) << "\"/>\n";
    }
    svg << "</svg>\n";
    const std::vector<std::uint8_t> theirs = RendererAlpha(svg.str(), width, height);

    Bitmap bitmap(width, height, PixelFormat32bppARGB);
    {
        Graphics g(&bitmap);
        g.Clear(Color(0, 0, 0, 0));
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.ScaleTransform(REAL(scale), REAL(scale));
        g.TranslateTransform(REAL(-left), REAL(-top));
        SolidBrush brush(Color(255, 0, 0, 0));
        for (size_t i : drawn)
            g.FillPath(&brush, outlines[i]);
    }
    BitmapData locked;
    const Rect all(0, 0, width, height);
    EXPECT_EQ(bitmap.LockBits(&all, ImageLockModeRead, PixelFormat32bppARGB, &locked), Ok);
    double differs = 0.0, covered = 0.0;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(locked.Scan0) +
                                                                  size_t(y) * size_t(locked.Stride));
        for (int x = 0; x < width; ++x) {
            const int ours = int(row[x] >> 24);
            const int them = theirs[size_t(y) * size_t(width) + size_t(x)];
            differs += std::abs(ours - them);
            covered += std::max(ours, them);
            result.area += them / 255.0;
        }
    }
    bitmap.UnlockBits(&locked);
    result.compared = int(drawn.size());
    result.score = covered > 0 ? differs / covered : 0.0;
    return result;
}

std::vector<std::string> OutsideDrawings()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VLT_TEST_DATA_DIR) + "/io/outside"))
        if (entry.path().extension() == ".svg")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// The number's exact value in another legal spelling: exponent, leading or trailing point, sign.
std::string Respelled(const std::string& number, std::mt19937& random)
{
    // digits and the power of ten of the last one
    std::string sign, digits;
    long exponent = 0;
    size_t at = 0;
    if (number[at] == '+' || number[at] == '-')
        sign = number[at++] == '-' ? "-" : "";
    bool point = false;
    for (; at < number.size() && (std::isdigit(static_cast<unsigned char>(number[at])) || number[at] == '.'); ++at) {
        if (number[at] == '.')
            point = true;
        else {
            digits += number[at];
            exponent -= point ? 1 : 0;
        }
    }
    if (at < number.size())
        exponent += std::strtol(number.c_str() + at + 1, nullptr, 10);
    while (digits.size() > 1 && digits.front() == '0')
        digits.erase(0, 1);
    if (digits == "0")
        exponent = 0;
    // fixed notation of digits x 10^shift
    const auto fixed = [&](long shift) {
        std::string d = digits;
        if (shift >= 0)
            return d + std::string(size_t(shift), '0');
        const long fraction = -shift;
        if (long(d.size()) <= fraction)
            d = std::string(size_t(fraction - long(d.size()) + 1), '0') + d;
        d.insert(d.size() - size_t(fraction), ".");
        while (d.back() == '0')
            d.pop_back();
        if (d.back() == '.')
            d.pop_back();
        return d;
    };
    const std::string plain = fixed(exponent);
    std::vector<std::string> forms{sign + plain};
    if (plain.rfind("0.", 0) == 0)
        forms.push_back(sign + plain.substr(1));
    if (plain.find('.') == std::string::npos) {
        forms.push_back(sign + plain + ".");
        forms.push_back(sign + plain + "e0");
    }
    if (sign.empty())
        forms.push_back("+" + plain);
    if (digits != "0") {
        const long e = long(random() % 8) - 4;
        forms.push_back(sign + fixed(exponent - e) + ((random() & 1) != 0 ? "e" : "E") + std::to_string(e));
    }
    return forms[random() % forms.size()];
}

// The same path data in other legal forms; arcs (whose flags take no other spelling) stay as they are.
std::string RespelledData(const std::string& data, std::mt19937& random)
{
    static const std::regex token(std::string("([MmZzLlHhVvCcSsQqTtAa])|(") + kNumber + ")");
    std::vector<std::pair<char, std::string>> tokens;
    for (std::sregex_iterator t(data.begin(), data.end(), token), end; t != end; ++t) {
        if ((*t)[1].matched && std::tolower((*t)[1].str()[0]) == 'a')
            return data;
        tokens.emplace_back((*t)[1].matched ? (*t)[1].str()[0] : 0, (*t)[2].str());
    }
    const char* const numberGaps[] = {" ", ",", ", ", " ,", "&#9;", "&#13;&#10;"};
    const char* const letterGaps[] = {"", " ", "&#10;", "&#9; "};
    std::string out;
    std::string lastNumber;
    char running = 0;   // the command that further numbers continue
    for (const auto& [letter, number] : tokens) {
        if (letter != 0) {
            const bool implicit = (letter == running && std::strchr("MmZz", letter) == nullptr) ||
                                  (running == 'M' && letter == 'L') || (running == 'm' && letter == 'l');
            if (implicit && !lastNumber.empty() && random() % 10 < 6)
                continue;
            out += out.empty() ? "" : letterGaps[random() % 4];
            out += letter;
            out += letterGaps[random() % 4];
            lastNumber.clear();
            running = letter == 'Z' || letter == 'z' ? 0 : letter;
            continue;
        }
        const std::string spelled = Respelled(number, random);
        if (!lastNumber.empty()) {
            const bool packs = spelled[0] == '+' || spelled[0] == '-' ||
                               (spelled[0] == '.' && lastNumber.find('.') != std::string::npos &&
                                lastNumber.find_first_of("eE") == std::string::npos);
            out += packs && random() % 10 < 7 ? "" : numberGaps[random() % 6];
        }
        out += spelled;
        lastNumber = spelled;
    }
    return out;
}

class TempFolder
{
public:
    TempFolder()
    {
        char tmpl[] = "/tmp/vlt-svg-renderer-XXXXXX";
        m_path = mkdtemp(tmpl) != nullptr ? tmpl : "";
    }
    ~TempFolder()
    {
        if (!m_path.empty())
            std::filesystem::remove_all(m_path);
    }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// A drawing of one to three paths of random commands of every kind, relative and absolute, with
// numbers repeated for further segments, closes, arcs, and a translate or scale on some paths
// (written before or after their data).
std::string RandomDrawing(std::mt19937& random)
{
    const auto chance = [&](double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random) < p; };
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const std::string letters = "MLHVCSQTZAmlhvcsqtzLLCCllccTtSsQq";
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\">\n";
    for (int p = pick(1, 3); p > 0; --p) {
        std::string data;
        const int commands = pick(3, 25);
        for (int k = 0; k < commands; ++k) {
            const char c = k == 0 ? (chance(0.5) ? 'M' : 'm') : letters[size_t(pick(0, int(letters.size()) - 1))];
            const char upper = char(std::toupper(static_cast<unsigned char>(c)));
            const int arguments = std::string("MLHVCSQTZA").find(upper) == std::string::npos
                                      ? 0
                                      : std::array<int, 10>{2, 2, 1, 1, 6, 4, 4, 2, 0, 7}[std::string("MLHVCSQTZA").find(upper)];
            data += c;
            for (int repeat = upper == 'Z' ? 1 : std::array<int, 5>{1, 1, 1, 2, 3}[size_t(pick(0, 4))]; repeat > 0; --repeat) {
                for (int a = 0; a < arguments; ++a) {
                    char number[32];
                    if (upper == 'A' && (a == 3 || a == 4))
                        std::snprintf(number, sizeof number, "%d", pick(0, 1));
                    else if (upper == 'A' && a < 2)
                        std::snprintf(number, sizeof number, "%d", pick(1, 30));
                    else {
                        const double v = std::islower(static_cast<unsigned char>(c)) != 0
                                             ? std::uniform_real_distribution<double>(-60, 60)(random)
                                             : std::uniform_real_distribution<double>(0, 200)(random);
                        std::snprintf(number, sizeof number, chance(0.7) ? "%.3f" : "%.0f", v);
                    }
                    data += ' ';
                    data += number;
                }
            }
            data += ' ';
        }
        std::string transform;
        if (chance(0.3)) {
            char text[64];
            if (chance(0.7))
                std::snprintf(text, sizeof text, " transform=\"translate(%d %d)\"", pick(-20, 20), pick(-20, 20));
            else
                std::snprintf(text, sizeof text, " transform=\"scale(%.2f)\"",
                              std::uniform_real_distribution<double>(0.5, 2.0)(random));
            transform = text;
        }
        if (chance(0.5))
            svg += "<path" + transform + " d=\"" + data + "\"/>\n";
        else
            svg += "<path d=\"" + data + "\"" + transform + "/>\n";
    }
    return svg + "</svg>\n";
}

constexpr double kLargestScore = 1e-3;   // float coordinates and edge coverage differ below 1e-4

} // namespace

TEST(SVGImportAgainstRenderer, RealDrawingsFillAsTheRendererDrawsTheirPaths)
{
    int outsidePaths = 0;
    for (const std::string& file : OutsideDrawings()) {
        const Comparison c = CompareWithRenderer(file);
        EXPECT_GT(c.compared, 0) << file;
        EXPECT_GT(c.area, 100.0) << file;
        EXPECT_LT(c.score, kLargestScore) << file;
        outsidePaths += c.compared;
    }
    EXPECT_GE(outsidePaths, 20);

    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VLT_RESOURCES_DIR)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg")
            continue;
        const Comparison c = CompareWithRenderer(entry.path().string());
        EXPECT_LT(c.score, kLargestScore) << entry.path().string();
        files += c.compared > 0 ? 1 : 0;
    }
    EXPECT_GT(files, 100);
}

TEST(SVGImportAgainstRenderer, RandomPathDataReadsAsTheRendererDrawsIt)
{
    TempFolder folder;
    int compared = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        const std::string file = folder.File("random-" + std::to_string(seed) + ".svg");
        std::ofstream(file, std::ios::binary) << RandomDrawing(random);
        const Comparison c = CompareWithRenderer(file);
        EXPECT_LT(c.score, kLargestScore) << "seed " << seed << ": " << ReadAll(file);
        compared += c.compared;
    }
    EXPECT_GT(compared, 300);
}

TEST(SVGImportAgainstRenderer, RespelledPathDataReadsAsTheRendererDrawsIt)
{
    const std::regex dataAttribute(R"re((\sd=")([^"&]*)")re");
    TempFolder folder;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 random(seed);
        for (const std::string& file : OutsideDrawings()) {
            const std::string text = ReadAll(file);
            std::string respelled;
            auto last = text.cbegin();
            for (std::sregex_iterator m(text.begin(), text.end(), dataAttribute), end; m != end; ++m) {
                respelled.append(last, (*m)[0].first);
                respelled += (*m)[1].str() + RespelledData((*m)[2].str(), random) + "\"";
                last = (*m)[0].second;
            }
            respelled.append(last, text.cend());
            const std::string copy = folder.File(std::to_string(seed) + "-" + std::filesystem::path(file).filename().string());
            std::ofstream(copy, std::ios::binary) << respelled;
            const Comparison c = CompareWithRenderer(copy);
            EXPECT_GT(c.compared, 0) << copy;
            EXPECT_LT(c.score, kLargestScore) << copy;
        }
    }
}

// Drawings written in the styles other editors write (tests/data/io/styles): a byte-order mark,
// CRLF line ends, comments, units on the drawing's size, a viewBox, groups, definitions and use,
// CSS style attributes, numbers packed without separators, commands left implicit, smooth curves
// after lines, closes followed by relative moves, arcs with packed flags.
TEST(SVGImportAgainstRenderer, DrawingsInOtherEditorsStylesFillAsTheRendererDrawsTheirPaths)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VLT_TEST_DATA_DIR) + "/io/styles")) {
        if (entry.path().extension() != ".svg")
            continue;
        const Comparison c = CompareWithRenderer(entry.path().string());
        EXPECT_GE(c.compared, 6) << entry.path();
        EXPECT_GT(c.area, 1000.0) << entry.path();
        EXPECT_LT(c.score, kLargestScore) << entry.path();
        ++files;
    }
    EXPECT_GE(files, 1);
}
