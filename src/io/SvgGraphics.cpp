#include "io/SvgGraphics.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>
#include <wx/string.h>
#include "archive/files/VersionInformation.h"
#include "gdiplus/brushes/Brush.h"
#include "gdiplus/GraphicsPath.h"
#include "gdiplus/brushes/HatchBrush.h"
#include "gdiplus/brushes/LinearGradientBrush.h"
#include "gdiplus/brushes/PathGradientBrush.h"
#include "gdiplus/Pen.h"
#include "gdiplus/brushes/SolidBrush.h"

using namespace Gdiplus;

namespace {

constexpr BYTE kPointKindMask = 0x07;
constexpr BYTE kKindStart = 0;
constexpr BYTE kKindLine = 1;
constexpr BYTE kKindBezier = 3;
constexpr BYTE kCloseFlag = 0x80;

float Opacity(const Color& color)
{
    return static_cast<float>(color.GetAlpha()) / 255.0f;
}

// The colour a brush fills with: a solid brush's own colour; for the other kinds the colour that
// stands for them best (a hatch's foreground, a gradient's first colour, a path gradient's
// centre); opaque black for a texture or a colour that cannot be read.
Color BrushColor(const Brush* brush)
{
    Color color(Color::Black);
    if (!brush)
        return color;
    Status status = GenericError;
    switch (brush->GetType()) {
    case BrushTypeSolidColor:
        status = static_cast<const SolidBrush*>(brush)->GetColor(&color);
        break;
    case BrushTypeHatchFill:
        status = static_cast<const HatchBrush*>(brush)->GetForegroundColor(&color);
        break;
    case BrushTypeLinearGradient: {
        Color colors[2];
        status = static_cast<const LinearGradientBrush*>(brush)->GetLinearColors(colors);
        if (status == Ok)
            color = colors[0];
        break;
    }
    case BrushTypePathGradient:
        status = static_cast<const PathGradientBrush*>(brush)->GetCenterColor(&color);
        break;
    default:
        break;
    }
    return status == Ok ? color : Color(Color::Black);
}

void AppendPoint(std::string& out, const PointF& p)
{
    out += SvgGraphics::FormatNumber(p.X);
    out += ' ';
    out += SvgGraphics::FormatNumber(p.Y);
}

} // namespace

SvgGraphics::SvgGraphics(int width, int height) : m_width(width), m_height(height) {}

void SvgGraphics::StartGroup()
{
    m_body += "<g>\n";
}

void SvgGraphics::EndGroup()
{
    m_body += "</g>\n";
}

void SvgGraphics::TranslateTransform(double dx, double dy)
{
    m_translateX = dx;
    m_translateY = dy;
}

// ---------------------------------------------------------------- text builders

std::string SvgGraphics::FormatNumber(float value)
{
    // to_chars in the general form with a precision is printf's %.6g in the "C" locale.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string SvgGraphics::attribute(const char* name, const char* value, const char* unit)
{
    std::string out(name);
    out += "=\"";
    out += value;
    out += unit;
    out += "\" ";
    return out;
}

std::string SvgGraphics::attribute(const char* name, const std::string& value, const char* unit)
{
    return attribute(name, value.c_str(), unit);
}

std::string SvgGraphics::attribute(const char* name, int value, const char* unit)
{
    return attribute(name, std::to_string(value), unit);
}

std::string SvgGraphics::attribute(const char* name, float value, const char* unit)
{
    return attribute(name, FormatNumber(value), unit);
}

std::string SvgGraphics::SetColor(const Color& color)
{
    if (color.GetValue() <= 0x00FFFFFFu)
        return "transparent";
    return "rgb(" + std::to_string(color.GetRed()) + "," + std::to_string(color.GetGreen()) + "," +
           std::to_string(color.GetBlue()) + ")";
}

std::string SvgGraphics::GetFillString(const Brush* brush)
{
    const Color color = BrushColor(brush);
    return attribute("fill", SetColor(color)) + attribute("fill-opacity", Opacity(color));
}

std::string SvgGraphics::GetSrokeString(const Pen* pen)
{
    Color color(Color::Black);
    if (pen->GetPenType() != PenTypeSolidColor || pen->GetColor(&color) != Ok)
        color = Color(Color::Black);
    std::string out = attribute("stroke", SetColor(color));

    const float width = pen->GetWidth();
    out += attribute("stroke-width", width);

    switch (pen->GetEndCap()) {
    case LineCapFlat:
        out += attribute("stroke-linecap", "butt");
        break;
    case LineCapSquare:
        out += attribute("stroke-linecap", "square");
        break;
    case LineCapRound:
        out += attribute("stroke-linecap", "round");
        break;
    default:
        break;
    }

    switch (pen->GetLineJoin()) {
    case LineJoinMiter:
        out += attribute("stroke-linejoin", "miter");
        break;
    case LineJoinBevel:
        out += attribute("stroke-linejoin", "bevel");
        break;
    case LineJoinRound:
        out += attribute("stroke-linejoin", "round");
        break;
    default:
        break;
    }

    out += attribute("stroke-miterlimit", pen->GetMiterLimit() * 0.5f + 4.0f);

    // The dashes as the pen draws them: the library multiplies its dash pattern (its own for the
    // fixed styles, the caller's for a custom one) by the width, a width of 0 or less by one pixel.
    if (pen->GetDashStyle() != DashStyleSolid) {
        const INT count = pen->GetDashPatternCount();
        std::vector<REAL> pattern(static_cast<std::size_t>(std::max<INT>(count, 0)));
        if (count > 0 && pen->GetDashPattern(pattern.data(), count) == Ok) {
            const float unit = width > 0.0f ? width : 1.0f;
            std::string value;
            for (REAL length : pattern) {
                value += FormatNumber(length * unit);
                value += ' ';
            }
            out += attribute("stroke-dasharray", value);
            const float offset = pen->GetDashOffset() * unit;
            if (offset != 0.0f)
                out += attribute("stroke-dashoffset", offset);
        }
    }

    out += attribute("stroke-opacity", Opacity(color));
    return out;
}

std::string SvgGraphics::SetStyle(const Pen* pen)
{
    return attribute("fill", "none") + GetSrokeString(pen);
}

std::string SvgGraphics::GraphicsPathToSvg(const GraphicsPath* path) const
{
    std::string out;
    const INT count = path ? path->GetPointCount() : 0;
    if (count <= 0)
        return out;
    std::vector<PointF> points(static_cast<std::size_t>(count));
    std::vector<BYTE> types(static_cast<std::size_t>(count));
    if (path->GetPathPoints(points.data(), count) != Ok || path->GetPathTypes(types.data(), count) != Ok)
        return out;
    // The translation in single precision, added to every point as a translated copy would have.
    const REAL dx = static_cast<REAL>(m_translateX);
    const REAL dy = static_cast<REAL>(m_translateY);
    for (PointF& p : points) {
        p.X += dx;
        p.Y += dy;
    }

    PointF start(0, 0);
    std::size_t i = 0;
    const std::size_t n = points.size();
    while (i < n) {
        const BYTE kind = types[i] & kPointKindMask;
        if (kind == kKindStart) {
            // Every figure's start opens it, whatever flags it carries, so that a marked start
            // cannot join its figure to the one before.
            out += "M ";
            AppendPoint(out, points[i]);
            start = points[i];
            ++i;
        } else if (kind == kKindBezier && i + 2 < n) {
            out += " C ";
            AppendPoint(out, points[i]);
            out += ' ';
            AppendPoint(out, points[i + 1]);
            out += ' ';
            AppendPoint(out, points[i + 2]);
            if (types[i + 2] & kCloseFlag) {
                // The closing segment, written as a straight cubic back to the start.
                out += " C ";
                AppendPoint(out, points[i + 2]);
                out += ' ';
                AppendPoint(out, points[i + 2]);
                out += ' ';
                AppendPoint(out, start);
            }
            i += 3;
        } else {
            // A line point (or the rest of a Bezier run that is not whole).
            out += " L ";
            AppendPoint(out, points[i]);
            if (types[i] & kCloseFlag) {
                out += " L ";
                AppendPoint(out, start);
            }
            ++i;
        }
    }
    return out;
}

// ---------------------------------------------------------------- elements

void SvgGraphics::WritePathElement(const std::string& style, const GraphicsPath* path)
{
    if (!path || path->GetPointCount() <= 0)
        return;
    ++m_pathCount;
    m_body += "\t<path ";
    m_body += style;
    m_body += attribute("d", GraphicsPathToSvg(path));
    m_body += attribute("id", "path" + std::to_string(m_pathCount));
    m_body += "/>\n";
}

std::string SvgGraphics::GetFillRule(const GraphicsPath* path)
{
    // The map fills alternate (even-odd) unless a path says winding; SVG's default is non-zero.
    const bool winding = path != nullptr && path->GetFillMode() == FillModeWinding;
    return attribute("fill-rule", winding ? "nonzero" : "evenodd");
}

void SvgGraphics::FillCanvas(const Color& color, double x, double y, double width, double height)
{
    m_body += "\t<rect ";
    m_body += attribute("x", static_cast<float>(x + m_translateX));
    m_body += attribute("y", static_cast<float>(y + m_translateY));
    m_body += attribute("width", static_cast<float>(width));
    m_body += attribute("height", static_cast<float>(height));
    m_body += attribute("fill", SetColor(color));
    m_body += attribute("fill-opacity", Opacity(color));
    m_body += attribute("stroke", "none");
    m_body += "/>\n";
}

Status SvgGraphics::FillPath(const Brush* brush, const GraphicsPath* path)
{
    WritePathElement(GetFillString(brush) + GetFillRule(path) + attribute("stroke", "none"), path);
    return Ok;
}

Status SvgGraphics::DrawPath(const Pen* pen, const GraphicsPath* path)
{
    WritePathElement(SetStyle(pen), path);
    return Ok;
}

Status SvgGraphics::DrawFilledPath(const Brush* brush, const Pen* pen, const GraphicsPath* path)
{
    WritePathElement(GetFillString(brush) + GetFillRule(path) + GetSrokeString(pen), path);
    return Ok;
}

void SvgGraphics::DrawLine(const Pen* pen, PointF start, PointF end)
{
    m_body += "\t<line ";
    m_body += attribute("x1", static_cast<float>(start.X + m_translateX));
    m_body += attribute("y1", static_cast<float>(start.Y + m_translateY));
    m_body += attribute("x2", static_cast<float>(end.X + m_translateX));
    m_body += attribute("y2", static_cast<float>(end.Y + m_translateY));
    m_body += SetStyle(pen);
    m_body += "/>\n";
}

// ---------------------------------------------------------------- document

bool SvgGraphics::WriteSVGFile(const wxString& path, CVersionInformation version)
{
    const std::string versionText = std::to_string(version.GetMajor()) + "." + std::to_string(version.GetMinor()) +
                                    "." + std::to_string(version.GetPatch());

    std::FILE* file = std::fopen(path.utf8_string().c_str(), "wb");
    if (!file)
        return false;

    std::string doc;
    doc.reserve(m_body.size() + 512);
    doc += "<?xml ";
    doc += attribute("version", "1.0");
    doc += attribute("encoding", "UTF-8");
    doc += attribute("standalone", "no");
    doc += "?>\n";
    doc += "<!-- Created with Veltrana version " + versionText + "." + " -->\n\n";
    doc += "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n";
    doc += "<svg \t";
    doc += attribute("width", m_width, "px");
    doc += "\n\t";
    doc += attribute("height", m_height, "px");
    doc += "\n\t";
    doc += attribute("xmlns", "http://www.w3.org/2000/svg");
    doc += "\n\t";
    doc += attribute("version", "1.1");
    doc += ">\n";
    doc += m_body;
    doc += "</svg>\n";

    // A short write or a failed close leaves an incomplete file: the caller tells the user.
    const bool written = std::fwrite(doc.data(), 1, doc.size(), file) == doc.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}
