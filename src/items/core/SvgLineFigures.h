#pragma once
// The SVG form of a line item drawn figure by figure, each figure with a pen of its own width
// (roads and rivers): round ends and joins, the item's dashes.
#include <cstddef>
#include <vector>

#include "gdiplus/Gdiplus.h"
#include "io/SvgGraphics.h"
#include "items/core/ItemPathFigures.h"
#include "items/core/ItemPens.h"

namespace svglinefigures {

// Writes the figures of the centre path at the scale, figure k with a pen widthAt(k) * scale
// wide. At full size each figure is written straight from the path's own points (a scale of one
// leaves them as they are), without a path of its own.
template <class WidthAt>
void Write(SvgGraphics* graphics, Gdiplus::GraphicsPath* centre, double scale, const Gdiplus::Color& colour,
           Gdiplus::DashStyle dashes, const WidthAt& widthAt)
{
    using namespace Gdiplus;
    const auto width = [&](size_t figure) { return static_cast<REAL>(widthAt(figure) * scale); };
    const auto style = [dashes](Pen& p) {
        p.SetDashStyle(dashes);
        itempens::SetRoundPen(p);
    };
    if (scale == 1.0) {
        const INT count = centre != nullptr ? centre->GetPointCount() : 0;
        if (count <= 0)
            return;
        std::vector<PointF> points(static_cast<size_t>(count));
        std::vector<BYTE> types(static_cast<size_t>(count));
        if (centre->GetPathPoints(points.data(), count) != Ok || centre->GetPathTypes(types.data(), count) != Ok)
            return;
        size_t figure = 0;
        for (INT begin = 0; begin < count; ++figure) {
            INT end = begin + 1;
            while (end < count && !itemfigures::IsStart(types[size_t(end)]))
                ++end;
            Pen p(colour, width(figure));
            style(p);
            graphics->DrawPath(&p, points.data() + begin, types.data() + begin, end - begin);
            begin = end;
        }
        return;
    }
    Matrix m;
    m.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
    auto figures = itemfigures::FigurePaths(centre);
    for (size_t i = 0; i < figures.size(); ++i) {
        Pen p(colour, width(i));
        style(p);
        figures[i]->Transform(&m);
        graphics->DrawPath(&p, figures[i].get());
    }
}

} // namespace svglinefigures
