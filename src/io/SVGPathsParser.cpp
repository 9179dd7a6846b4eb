#include "io/SVGPathsParser.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <tinyxml2.h>
#include "gdiplus/Gdiplus.h"

using namespace Gdiplus;

namespace {

// The numbers and command letters of a path's data, read one by one.
class PathDataReader
{
public:
    explicit PathDataReader(const char* text) : m_at(text) {}

    void SkipSeparators()
    {
        while (*m_at != 0 && (std::isspace(static_cast<unsigned char>(*m_at)) || *m_at == ','))
            ++m_at;
    }
    bool AtEnd()
    {
        SkipSeparators();
        return *m_at == 0;
    }
    bool AtNumber()
    {
        SkipSeparators();
        return *m_at == '-' || *m_at == '+' || *m_at == '.' || std::isdigit(static_cast<unsigned char>(*m_at));
    }
    char Command()
    {
        SkipSeparators();
        return *m_at != 0 ? *m_at++ : 0;
    }
    bool Number(float& value)
    {
        if (!AtNumber())
            return false;
        char* end = nullptr;
        value = std::strtof(m_at, &end);
        if (end == m_at)
            return false;
        m_at = end;
        return true;
    }

private:
    const char* m_at;
};

float Attribute(const tinyxml2::XMLElement* element, const char* name)
{
    return element->FloatAttribute(name, 0.0f);
}

// The points of a polyline's or polygon's "points" text.
std::vector<PointF> PointList(const char* text)
{
    std::vector<PointF> points;
    if (text == nullptr)
        return points;
    PathDataReader reader(text);
    PointF point;
    while (reader.Number(point.X) && reader.Number(point.Y))
        points.push_back(point);
    return points;
}

} // namespace

bool CSVGPathsParser::AddPathData(const char* data, GraphicsPath* path)
{
    if (data == nullptr)
        return false;
    PathDataReader reader(data);
    PointF current;
    PointF start;
    PointF lastControl;
    char previous = 0;
    bool closed = false;
    bool open = false;
    auto lineTo = [&](PointF to) {
        path->AddLine(current, to);
        current = to;
    };
    while (!reader.AtEnd()) {
        char command = reader.Command();
        if (!std::isalpha(static_cast<unsigned char>(command)))
            break;
        const bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
        const char upper = char(std::toupper(static_cast<unsigned char>(command)));
        if (upper == 'Z') {
            if (open)
                path->CloseFigure();
            closed = closed || open;
            open = false;
            current = start;
            previous = 'Z';
            continue;
        }
        bool firstPair = true;
        do {
            const PointF base = relative ? current : PointF(0, 0);
            float a[7] = {};
            auto read = [&](int count) {
                for (int i = 0; i < count; ++i)
                    if (!reader.Number(a[i]))
                        return false;
                return true;
            };
            if (upper == 'M') {
                if (!read(2))
                    break;
                const PointF to(base.X + a[0], base.Y + a[1]);
                if (firstPair) {
                    path->StartFigure();
                    current = start = to;
                    open = true;
                } else {
                    lineTo(to);   // further pairs of a move are lines
                }
            } else if (upper == 'L') {
                if (!read(2))
                    break;
                lineTo(PointF(base.X + a[0], base.Y + a[1]));
            } else if (upper == 'H') {
                if (!read(1))
                    break;
                lineTo(PointF(relative ? current.X + a[0] : a[0], current.Y));
            } else if (upper == 'V') {
                if (!read(1))
                    break;
                lineTo(PointF(current.X, relative ? current.Y + a[0] : a[0]));
            } else if (upper == 'C' || upper == 'S') {
                PointF first;
                if (upper == 'C') {
                    if (!read(6))
                        break;
                    first = PointF(base.X + a[0], base.Y + a[1]);
                } else {
                    if (!read(4))
                        break;
                    a[4] = a[2], a[5] = a[3], a[2] = a[0], a[3] = a[1];
                    const bool smooth = previous == 'C' || previous == 'S';
                    first = smooth ? PointF(2 * current.X - lastControl.X, 2 * current.Y - lastControl.Y) : current;
                }
                const PointF second(base.X + a[2], base.Y + a[3]);
                const PointF to(base.X + a[4], base.Y + a[5]);
                path->AddBezier(current, first, second, to);
                lastControl = second;
                current = to;
            } else if (upper == 'Q' || upper == 'T') {
                PointF control;
                if (upper == 'Q') {
                    if (!read(4))
                        break;
                    control = PointF(base.X + a[0], base.Y + a[1]);
                } else {
                    if (!read(2))
                        break;
                    a[2] = a[0], a[3] = a[1];
                    const bool smooth = previous == 'Q' || previous == 'T';
                    control = smooth ? PointF(2 * current.X - lastControl.X, 2 * current.Y - lastControl.Y) : current;
                }
                const PointF to(base.X + a[2], base.Y + a[3]);
                // the quadratic curve as the cubic Bezier it equals
                const PointF first(current.X + 2.0f / 3 * (control.X - current.X),
                                   current.Y + 2.0f / 3 * (control.Y - current.Y));
                const PointF second(to.X + 2.0f / 3 * (control.X - to.X), to.Y + 2.0f / 3 * (control.Y - to.Y));
                path->AddBezier(current, first, second, to);
                lastControl = control;
                current = to;
            } else if (upper == 'A') {
                if (!read(7))
                    break;
                lineTo(PointF(base.X + a[5], base.Y + a[6]));
            } else {
                return closed;   // an unknown command ends the data, as the format asks
            }
            previous = upper;
            firstPair = false;
        } while (reader.AtNumber());
    }
    return closed;
}

CSVGPathsParser::CSVGPathsParser(const std::string& utf8Path)
{
    tinyxml2::XMLDocument document;
    if (utf8Path.empty() || document.LoadFile(utf8Path.c_str()) != tinyxml2::XML_SUCCESS)
        return;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr || std::strcmp(root->Name(), "svg") != 0)
        return;
    m_ok = true;
    std::function<void(const tinyxml2::XMLElement*)> visit = [&](const tinyxml2::XMLElement* element) {
        for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            const std::string name = child->Name();
            auto path = std::make_unique<GraphicsPath>();
            bool closed = false;
            if (name == "path") {
                closed = AddPathData(child->Attribute("d"), path.get());
            } else if (name == "rect") {
                path->AddRectangle(RectF(Attribute(child, "x"), Attribute(child, "y"), Attribute(child, "width"),
                                         Attribute(child, "height")));
                closed = true;
            } else if (name == "circle" || name == "ellipse") {
                const float rx = name == "circle" ? Attribute(child, "r") : Attribute(child, "rx");
                const float ry = name == "circle" ? rx : Attribute(child, "ry");
                path->AddEllipse(Attribute(child, "cx") - rx, Attribute(child, "cy") - ry, 2 * rx, 2 * ry);
                closed = true;
            } else if (name == "line") {
                path->AddLine(Attribute(child, "x1"), Attribute(child, "y1"), Attribute(child, "x2"),
                              Attribute(child, "y2"));
            } else if (name == "polyline" || name == "polygon") {
                const std::vector<PointF> points = PointList(child->Attribute("points"));
                if (points.size() >= 2) {
                    path->AddLines(points.data(), INT(points.size()));
                    if (name == "polygon") {
                        path->CloseFigure();
                        closed = true;
                    }
                }
            } else {
                visit(child);   // groups and other containers
                continue;
            }
            if (path->GetPointCount() == 0)
                continue;
            const char* id = child->Attribute("id");
            Add(path.release(), id != nullptr ? wxString::FromUTF8(id) : wxString(name), closed);
        }
    };
    visit(root);
}

CSVGPathsParser::~CSVGPathsParser()
{
    for (GraphicsPath* path : m_paths)
        delete path;
    for (GraphicsPath* path : m_controlPaths)
        delete path;
}

void CSVGPathsParser::Add(GraphicsPath* path, const wxString& name, bool closed)
{
    m_paths.push_back(path);
    // The control path starts as the shape's own nodes; the import simplifies it.
    m_controlPaths.push_back(path->Clone());
    CSVGItemAtribs attributes;
    attributes.m_name = name;
    attributes.m_closed = closed;
    m_attributes.push_back(attributes);
}
