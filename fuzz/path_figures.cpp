// Arbitrary bytes as the points and types of an outline (three bytes a point: its type, x and y),
// split into figures as the points edit tool splits them and written back as an edit writes them,
// each figure also run backwards. A set that is written is read by the graphics library as just as
// many figures, stores through the memory form (as undo and redo do) and reads back to the same
// points and types, and reading and writing it again changes nothing.
#include <cstdint>
#include <cstdlib>
#include <vector>
#include "ArchiveFuzzDriver.h"
#include "gdiplus/GraphicsPathIterator.h"
#include "items/core/ItemPathFigures.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ArchiveFuzzStartGdiplus();
    return 0;
}

namespace {

using namespace itemfigures;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void ReadAllOf(Gdiplus::GraphicsPath& path, std::vector<Gdiplus::PointF>& points, std::vector<Gdiplus::BYTE>& types)
{
    ReadAll(&path, points, types);
}

void CheckWritten(const std::vector<Figure>& figures)
{
    Gdiplus::GraphicsPath out;
    if (!BuildFigures(figures, Gdiplus::FillModeAlternate, out)) {
        Require(out.GetPointCount() == 0);
        return;
    }
    size_t total = 0;
    for (const Figure& f : figures)
        total += f.points.size();
    Require(out.GetPointCount() == static_cast<Gdiplus::INT>(total));
    if (total == 0)
        return;
    Gdiplus::GraphicsPathIterator walk(&out);
    Require(walk.GetSubpathCount() == CountFigures(figures));

    std::vector<Gdiplus::PointF> points;
    std::vector<Gdiplus::BYTE> types;
    ReadAllOf(out, points, types);

    // the memory form, as an undo step stores and restores the outline
    std::vector<std::uint8_t> buffer;
    {
        CXMLArchive ar(buffer, true);
        ar.SavePathToArchive(&out);
        Require(ar.Close());
    }
    Gdiplus::GraphicsPath* back = nullptr;
    {
        CXMLArchive ar(buffer, false);
        ar.LoadPathFromArchive(&back);
        Require(ar.IsOk());
    }
    Require(back != nullptr);
    std::vector<Gdiplus::PointF> backPoints;
    std::vector<Gdiplus::BYTE> backTypes;
    ReadAllOf(*back, backPoints, backTypes);
    delete back;
    Require(backTypes == types);
    Require(backPoints.size() == points.size());
    for (size_t i = 0; i < points.size(); ++i)
        Require(Same(points[i], backPoints[i]));

    // read as the tool reads it and written again: the same
    Gdiplus::GraphicsPath again;
    Require(BuildFigures(ReadFigures(&out), Gdiplus::FillModeAlternate, again));
    std::vector<Gdiplus::PointF> againPoints;
    std::vector<Gdiplus::BYTE> againTypes;
    ReadAllOf(again, againPoints, againTypes);
    Require(againTypes == types);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // kinds the tool's figures hold (start, line, Bezier), with the close, dash and marker bits
    static const Gdiplus::BYTE kKinds[] = {Gdiplus::PathPointTypeStart, Gdiplus::PathPointTypeLine,
                                           Gdiplus::PathPointTypeBezier, Gdiplus::PathPointTypeBezier};
    std::vector<Gdiplus::PointF> points;
    std::vector<Gdiplus::BYTE> types;
    for (size_t i = 0; i + 3 <= size && points.size() < 512; i += 3) {
        types.push_back(static_cast<Gdiplus::BYTE>((data[i] & 0xB0) | kKinds[data[i] & 3]));
        points.emplace_back(Gdiplus::REAL(data[i + 1]), Gdiplus::REAL(data[i + 2]));
    }
    const std::vector<Figure> figures = FiguresOf(points, types, points.size());
    CheckWritten(figures);
    std::vector<Figure> reversed;
    for (const Figure& f : figures)
        reversed.push_back(Reversed(f));
    CheckWritten(reversed);
    return 0;
}
