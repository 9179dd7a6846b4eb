#pragma once
// Helpers of the road, railroad and river bar tests: the record's fields as one comparable list,
// a panel report that differs from a record in every field, the fields each panel's report hands
// over, and the pressed draw toggles.
#include <string>
#include <vector>
#include <wx/tglbtn.h>
#include "../BarTestHelpers.h"
#include "toolbars/overland/RouteToolbar.h"

// Every base field, in order, so that two records compare as wholes and a failure names the
// position of the field that differs.
inline std::vector<double> FieldsOf(const CToolSettings& s)
{
    return {double(s.FocusMap),       double(s.DrawMode),       double(s.PenType),        double(s.FractalAmplitude),
            double(s.FractalFactor),  double(s.AutoAmplitude),  double(s.AutoSegment),    s.FractalTension,
            double(s.ShapeKind),      double(s.PolygonSides),   double(s.KeepProportions), double(s.ProportionWidth),
            double(s.ProportionHeight), double(s.FixedSize),    double(s.FixedWidth),     double(s.FixedWidthUnit),
            double(s.FixedHeight),    double(s.FixedHeightUnit), double(s.FromCenter),    double(s.Merge),
            double(s.SpareFlag),      double(s.Following),      double(s.SnapToEdge),     double(s.FillMinSize),
            double(s.FillDensity)};
}

// A report whose every field differs from the record's.
inline CountedToolSettings EveryFieldChanged(const CToolSettings& from)
{
    CountedToolSettings r;
    static_cast<CToolSettings&>(r) = from;
    r.FocusMap = !from.FocusMap;
    r.DrawMode = from.DrawMode + 1;
    r.PenType = from.PenType == PEN_LINE ? PEN_FRACTAL : PEN_LINE;
    r.FractalAmplitude = from.FractalAmplitude + 7;
    r.FractalFactor = from.FractalFactor + 1;
    r.AutoAmplitude = !from.AutoAmplitude;
    r.AutoSegment = !from.AutoSegment;
    r.FractalTension = from.FractalTension + 0.125;
    r.ShapeKind = from.ShapeKind == 1 ? 2 : 1;
    r.PolygonSides = from.PolygonSides + 2;
    r.KeepProportions = !from.KeepProportions;
    r.ProportionWidth = from.ProportionWidth + 3;
    r.ProportionHeight = from.ProportionHeight + 4;
    r.FixedSize = !from.FixedSize;
    r.FixedWidth = from.FixedWidth + 50;
    r.FixedWidthUnit = from.FixedWidthUnit + 2;
    r.FixedHeight = from.FixedHeight + 60;
    r.FixedHeightUnit = from.FixedHeightUnit + 3;
    r.FromCenter = !from.FromCenter;
    r.Merge = !from.Merge;
    r.SpareFlag = !from.SpareFlag;
    r.Following = !from.Following;
    r.SnapToEdge = !from.SnapToEdge;
    r.FillMinSize = from.FillMinSize + 11;
    r.FillDensity = from.FillDensity + 12;
    return r;
}

// What a bar takes from a pen panel's report: the five fractal fields.
inline void WithPenFields(CToolSettings& r, const CToolSettings& report)
{
    r.FractalAmplitude = report.FractalAmplitude;
    r.FractalFactor = report.FractalFactor;
    r.AutoAmplitude = report.AutoAmplitude;
    r.AutoSegment = report.AutoSegment;
    r.FractalTension = report.FractalTension;
}

// What a bar takes from a shape panel's report: the ten shape fields.
inline void WithShapeFields(CToolSettings& r, const CToolSettings& report)
{
    r.PolygonSides = report.PolygonSides;
    r.KeepProportions = report.KeepProportions;
    r.ProportionWidth = report.ProportionWidth;
    r.ProportionHeight = report.ProportionHeight;
    r.FixedSize = report.FixedSize;
    r.FixedWidth = report.FixedWidth;
    r.FixedWidthUnit = report.FixedWidthUnit;
    r.FixedHeight = report.FixedHeight;
    r.FixedHeightUnit = report.FixedHeightUnit;
    r.FromCenter = report.FromCenter;
}

// The pressed draw toggles as "PREG" letters (Pen Draw, Rectangle, Ellipse, Polygon), "-" for
// released.
inline std::string PressedToggles(const CRouteToolbar* bar)
{
    std::string s;
    const char letters[] = "PREG";
    for (int b = 0; b < 4; ++b)
        s += static_cast<wxBitmapToggleButton*>(bar->GetControl(static_cast<CRouteToolbar::Control>(b)))->GetValue()
                 ? letters[b]
                 : '-';
    return s;
}
