#include "io/SVGPathsParser.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <expat.h>
#include "gdiplus/Gdiplus.h"

using namespace Gdiplus;

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// A coordinate or transform number beyond the range of a float reads 0, as a number beyond the
// range of double does: no infinite point reaches an item.
REAL ToReal(double value)
{
    return std::fabs(value) <= double(FLT_MAX) ? REAL(value) : 0.0f;
}

PointF At(double x, double y)
{
    return PointF(ToReal(x), ToReal(y));
}

} // namespace

CSVGPathsParser::CSVGPathsParser(const std::string& utf8Path)
{
    std::FILE* file = std::fopen(utf8Path.c_str(), "rb");
    if (file == nullptr)
        return;
    m_opened = true;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &CSVGPathsParser::StartElement, &CSVGPathsParser::EndElement);
    XML_SetCharacterDataHandler(parser, &CSVGPathsParser::Content);
    char buffer[512];
    for (;;) {
        const size_t read = std::fread(buffer, 1, sizeof buffer, file);
        const bool last = read < sizeof buffer;
        XML_Parse(parser, buffer, int(read), last ? 1 : 0);
        if (last)
            break;
    }
    std::fclose(file);
    XML_ParserFree(parser);
}

CSVGPathsParser::~CSVGPathsParser()
{
    for (GraphicsPath*& path : m_paths) {
        delete path;
        path = nullptr;
    }
    for (GraphicsPath*& path : m_controlPaths) {
        delete path;
        path = nullptr;
    }
}

void CSVGPathsParser::StartElement(void* userData, const char* name, const char** attributes)
{
    if (StartsWith(name, "svg:"))
        name += 4;
    if (std::strcmp(name, "path") == 0)
        static_cast<CSVGPathsParser*>(userData)->ReadPath(attributes);
}

void CSVGPathsParser::EndElement(void*, const char*) {}

void CSVGPathsParser::Content(void*, const char*, int) {}

void CSVGPathsParser::ReadPath(const char** attributes)
{
    m_attributes.emplace_back();
    m_paths.push_back(new GraphicsPath(FillModeAlternate));
    m_controlPaths.push_back(new GraphicsPath(FillModeAlternate));
    for (const char** at = attributes; at[0] != nullptr; at += 2) {
        if (std::strcmp(at[0], "d") == 0)
            ReadPathData(at[1]);
        else if (std::strcmp(at[0], "style") == 0)
            ParseStyle(at[1]);
        else
            ParseAttr(at[0], at[1]);
    }
    FlushAnchors(false);
}

void CSVGPathsParser::ReadPathData(const char* data)
{
    GraphicsPath* outline = m_paths.back();
    m_tokenizer.set_path_str(data);
    PointF P(0, 0);
    PointF F(0, 0);
    PointF K(0, 0);
    char previous = 0;
    // The tokenizer's last number, then the next one of the same command.
    const auto first = [this] { return m_tokenizer.last_number(); };
    const auto further = [this] {
        m_tokenizer.next();
        return m_tokenizer.last_number();
    };
    while (m_tokenizer.next()) {
        const char command = m_tokenizer.last_command();
        const bool relative = command >= 'a' && command <= 'z';
        const PointF start = P;
        const auto mapX = [&](double x) { return relative ? x * m_sx + start.X : x * m_sx + m_tx; };
        const auto mapY = [&](double y) { return relative ? y * m_sy + start.Y : y * m_sy + m_ty; };
        switch (command) {
        case 'M':
        case 'm': {
            const double x = first();
            const PointF Q = At(mapX(x), mapY(further()));
            if (previous == command)
                outline->AddLine(P, Q);
            else
                F = Q;
            m_anchors.push_back(Q);
            P = Q;
            break;
        }
        case 'L':
        case 'l': {
            const double x = first();
            const PointF line[2] = {P, At(mapX(x), mapY(further()))};
            outline->AddLines(line, 2);
            m_anchors.push_back(line[1]);
            P = line[1];
            break;
        }
        case 'H':
        case 'h':
        case 'V':
        case 'v': {
            const bool across = command == 'H' || command == 'h';
            const PointF line[2] = {P, across ? At(mapX(first()), P.Y) : At(P.X, mapY(first()))};
            outline->AddLines(line, 2);
            m_anchors.push_back(line[1]);
            P = line[1];
            break;
        }
        case 'C':
        case 'c': {
            const double x1 = first();
            const PointF c1 = At(mapX(x1), mapY(further()));
            const double x2 = further();
            const PointF c2 = At(mapX(x2), mapY(further()));
            const double x = further();
            const PointF curve[4] = {P, c1, c2, At(mapX(x), mapY(further()))};
            outline->AddBeziers(curve, 4);
            m_anchors.push_back(curve[3]);
            P = curve[3];
            K = c2;
            break;
        }
        case 'S':
        case 's': {
            const double x2 = first();
            const PointF c2 = At(mapX(x2), mapY(further()));
            const double x = further();
            const PointF end = At(mapX(x), mapY(further()));
            const bool smooth = previous == 'C' || previous == 'c' || previous == 'S' || previous == 's';
            const PointF c1 = smooth ? At(2.0 * P.X - K.X, 2.0 * P.Y - K.Y) : P;
            const PointF curve[4] = {P, c1, c2, end};
            outline->AddBeziers(curve, 4);
            m_anchors.push_back(end);
            P = end;
            K = c2;
            break;
        }
        case 'Q':
        case 'q':
        case 'T':
        case 't': {
            PointF q;
            PointF end;
            if (command == 'Q' || command == 'q') {
                const double x1 = first();
                q = At(mapX(x1), mapY(further()));
                const double x = further();
                end = At(mapX(x), mapY(further()));
            } else {
                const double x = first();
                end = At(mapX(x), mapY(further()));
                const bool smooth = previous == 'Q' || previous == 'q' || previous == 'T' || previous == 't';
                q = smooth ? At(2.0 * P.X - K.X, 2.0 * P.Y - K.Y) : P;
            }
            // the quadratic curve as the cubic with the same shape
            const PointF curve[4] = {P, At(P.X / 3.0 + 2.0 * q.X / 3.0, P.Y / 3.0 + 2.0 * q.Y / 3.0),
                                     At(end.X / 3.0 + 2.0 * q.X / 3.0, end.Y / 3.0 + 2.0 * q.Y / 3.0), end};
            outline->AddBeziers(curve, 4);
            m_anchors.push_back(end);
            P = end;
            K = q;
            break;
        }
        case 'Z':
        case 'z':
            outline->CloseFigure();
            m_attributes.back().m_closed = true;
            FlushAnchors(true);
            P = F;
            break;
        default:
            // elliptical arcs and the other letters: each number is a token of its own, skipped
            break;
        }
        previous = command;
    }
}

void CSVGPathsParser::FlushAnchors(bool startFigure)
{
    GraphicsPath* control = m_controlPaths.back();
    if (startFigure)
        control->StartFigure();
    if (m_anchors.size() >= 2) {
        if (m_anchors.back().Equals(m_anchors.front()))
            m_anchors.pop_back();
        if (m_anchors.size() >= 2)
            control->AddLines(m_anchors.data(), INT(m_anchors.size()));
    }
    m_anchors.clear();
}

void CSVGPathsParser::ParseAttr(const char* name, const char* value)
{
    if (std::strcmp(name, "style") == 0)
        ParseStyle(value);
    else if (std::strcmp(name, "transform") == 0)
        ParseTransform(value);
    else if (std::strcmp(name, "id") == 0 && !m_attributes.empty())
        m_attributes.back().m_name = wxString::FromUTF8(value);
}

void CSVGPathsParser::ParseStyle(const char* text)
{
    const std::string style(text);
    size_t begin = 0;
    while (begin <= style.size()) {
        size_t end = style.find(';', begin);
        if (end == std::string::npos)
            end = style.size();
        std::string declaration = style.substr(begin, end - begin);
        begin = end + 1;
        size_t from = 0;
        while (from < declaration.size() && IsSpace(declaration[from]))
            ++from;
        size_t to = declaration.size();
        while (to > from && IsSpace(declaration[to - 1]))
            --to;
        declaration = declaration.substr(from, to - from);
        const size_t colon = declaration.find(':');
        std::string name = declaration.substr(0, colon);
        std::string value;
        if (colon != std::string::npos) {
            size_t at = colon;
            while (at < declaration.size() && (declaration[at] == ':' || IsSpace(declaration[at])))
                ++at;
            value = declaration.substr(at);
        }
        while (!name.empty() && (name.back() == ':' || IsSpace(name.back())))
            name.pop_back();
        ParseAttr(name.c_str(), value.c_str());
    }
}

void CSVGPathsParser::ParseTransform(const char* text)
{
    const char* at = text;
    while (*at != 0) {
        const bool translate = StartsWith(at, "translate");
        if (!translate && !StartsWith(at, "scale")) {
            ++at;
            continue;
        }
        const char* open = std::strchr(at, '(');
        if (open == nullptr)
            open = at + std::strlen(at);
        const char* close = *open != 0 ? std::strchr(open, ')') : nullptr;
        if (close == nullptr)
            close = open + std::strlen(open);
        double numbers[2] = {};
        int count = 0;
        const char* numberChars = "0123456789+-.eE";
        for (const char* c = open; c < close;) {
            if (*c == 0 || std::strchr(numberChars, *c) == nullptr) {
                ++c;
                continue;
            }
            double value = 0.0;
            agg::svg::path_tokenizer::read_number(c, value);
            if (count < 2)
                numbers[count] = value;
            ++count;
            // a number runs to the next character outside the set: 10-5 is 10 alone
            while (c < close && *c != 0 && std::strchr(numberChars, *c) != nullptr)
                ++c;
        }
        if (count > 0) {
            if (translate) {
                m_tx = ToReal(numbers[0]);
                m_ty = count > 1 ? ToReal(numbers[1]) : 0.0f;
            } else {
                m_sx = ToReal(numbers[0]);
                m_sy = count > 1 ? ToReal(numbers[1]) : ToReal(numbers[0]);
            }
        }
        at = close;
    }
}
