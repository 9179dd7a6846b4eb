// Drawing of one grid: the lines of each kind with their dash alignment, dots, cell labels, and
// the composition of the black line bitmap in the grid's colour and opacity.
#include "view/overlays/GridOverlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include "gdiplus/Gdiplus.h"
#include "view/overlays/OverlayBitmap.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;

namespace {

constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kHalfSqrt3 = 0.8660254037844387;
constexpr double kDiagonal = 0.7071067811865476;
// Lines of a kind whose cell is smaller than this many drawing pixels are not drawn.
constexpr double kMinCell = 1.0;

wxString LabelText(const CGridOptions& grid, int columns, int rows, int column, int row)
{
    const wchar_t* format = columns >= 1000 || rows >= 1000 ? L"%04d" : columns >= 100 || rows >= 100 ? L"%03d" : L"%02d";
    const wchar_t* separator = grid.labelSeparator == GRID_LABEL_SEP_COMMA    ? L","
                               : grid.labelSeparator == GRID_LABEL_SEP_HYPHEN ? L"-"
                                                                              : L" ";
    return wxString::Format(format, column) + separator + wxString::Format(format, row);
}

bool Dashed(const CGridOptions& grid)
{
    return grid.outlineStyle != OUTLINE_STYLE_SOLID;
}

// A line broken into n runs of one cell edge each, every run restarting the pattern.
void AddRuns(GridDrawing& out, PointF from, double stepX, double stepY, int n, float offset)
{
    for (int i = 0; i < n; ++i)
        out.lines.push_back({PointF(float(from.X + i * stepX), float(from.Y + i * stepY)),
                             PointF(float(from.X + (i + 1) * stepX), float(from.Y + (i + 1) * stepY)), offset});
}

// Clips the segment to the rectangle (0, 0)-(w, h); false when nothing of positive length stays.
bool ClipToRect(double& x0, double& y0, double& x1, double& y1, double w, double h)
{
    double t0 = 0.0, t1 = 1.0;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy}, q[4] = {x0, w - x0, y0, h - y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < -1e-9)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    if (t1 - t0 <= 1e-9)
        return false;
    const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = ax;
    y0 = ay;
    return true;
}

void BuildRectangle(GridDrawing& out, const CGridOptions& grid, double scale, double lw,
                    const std::function<double(const wxString&)>& textWidth, double fh)
{
    const double hs = grid.horSpace * scale, vs = grid.vertSpace * scale;
    const double W = grid.width * scale, H = grid.height * scale;
    if (hs < kMinCell || vs < kMinCell)
        return;
    const double Wc = std::ceil(W), Hc = std::ceil(H);
    const bool dashed = Dashed(grid);
    int rows = 0, columns = 0;
    for (double y = 0; y <= Hc; y += hs, ++rows) {
        if (!dashed) {
            out.lines.push_back({PointF(float(-lw / 2), float(y)), PointF(float(int(W) + lw / 2), float(y)), 0.0f});
        } else {
            const int n = int(std::ceil(int(W) / vs));
            AddRuns(out, PointF(0.0f, float(y)), vs, 0.0, n,
                    float(CGridOverlay::DashOffset(grid.outlineStyle, vs, lw)));
        }
    }
    for (double x = 0; x <= Wc; x += vs, ++columns) {
        if (!dashed) {
            out.lines.push_back({PointF(float(x), float(-lw / 2)), PointF(float(x), float(int(H) + lw / 2)), 0.0f});
        } else {
            const int n = int(std::ceil(int(H) / hs));
            AddRuns(out, PointF(float(x), 0.0f), 0.0, hs, n,
                    float(CGridOverlay::DashOffset(grid.outlineStyle, hs, lw)));
        }
    }
    out.columns = columns;
    out.rows = rows;
    if (!grid.labelShow)
        return;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            const wxString text = LabelText(grid, columns, rows, grid.xLabelStart + i, grid.yLabelStart + j);
            const double x = i * vs + vs / 2 - textWidth(text) / 2;
            const double y = grid.labelAlign == ALIGN_V_ABOVE    ? j * hs + fh / 2 + lw
                             : grid.labelAlign == ALIGN_V_CENTER ? j * hs + hs / 2
                                                                 : j * hs + hs - fh / 2 - lw;
            out.labels.push_back({text, PointF(float(x), float(y))});
        }
}

// Adds every distinct edge of the cells whose both ends lie in (0, 0)-(X, Y).
class EdgeSet
{
public:
    void Add(PointF a, PointF b, double X, double Y)
    {
        const auto inside = [&](PointF p) {
            return p.X >= -1e-3 && p.Y >= -1e-3 && p.X <= X + 1e-3 && p.Y <= Y + 1e-3;
        };
        if (!inside(a) || !inside(b))
            return;
        auto key = [](PointF p) { return std::make_pair(std::lround(p.X * 64.0), std::lround(p.Y * 64.0)); };
        auto ka = key(a), kb = key(b);
        if (kb < ka) {
            std::swap(ka, kb);
            std::swap(a, b);
        }
        if (edges.emplace(std::make_pair(ka, kb), std::make_pair(a, b)).second)
            order.push_back(std::make_pair(ka, kb));
    }
    void Emit(GridDrawing& out, float offset) const
    {
        for (const auto& k : order) {
            const auto& e = edges.at(k);
            out.lines.push_back({e.first, e.second, offset});
        }
    }

private:
    using Key = std::pair<std::pair<long, long>, std::pair<long, long>>;
    std::map<Key, std::pair<PointF, PointF>> edges;
    std::vector<Key> order;
};

void BuildHex(GridDrawing& out, const CGridOptions& grid, double scale, double lw,
              const std::function<double(const wxString&)>& textWidth, double fh)
{
    const int s = int(grid.unitHeight * scale);
    double X = int(grid.width * scale), Y = int(grid.height * scale);
    if (s < 2)
        return;
    const int lwi = int(grid.lineSize * scale);
    const int f = int(fh) / 2;
    EdgeSet edges;
    if (grid.hexType != HEX_TYPE_HORIZONTAL) {
        const double r = s / 2.0, h = r * kHalfSqrt3, w = 2 * h;
        out.clipToArea = true;
        out.clip = RectF(float(-lw), float(-lw), float(X + lw), float(Y + lw));
        if (!grid.cellClip) {
            X += s;
            Y += 2 * s;
        }
        for (int m = 0; r + 1.5 * r * m - r <= Y; ++m) {
            const double cy = r + 1.5 * r * m;
            for (int k = 0;; ++k) {
                const double cx = (m % 2 == 0 ? h : 0.0) + k * w;
                if (cx - h > X)
                    break;
                const PointF top(float(cx), float(cy - r)), bottom(float(cx), float(cy + r));
                const PointF ul(float(cx - h), float(cy - r / 2)), ur(float(cx + h), float(cy - r / 2));
                const PointF ll(float(cx - h), float(cy + r / 2)), lr(float(cx + h), float(cy + r / 2));
                edges.Add(ul, top, X, Y);
                edges.Add(top, ur, X, Y);
                edges.Add(ul, ll, X, Y);
                edges.Add(ur, lr, X, Y);
                edges.Add(ll, bottom, X, Y);
                edges.Add(bottom, lr, X, Y);
            }
        }
        edges.Emit(out, Dashed(grid) ? float(CGridOverlay::DashOffset(grid.outlineStyle, r, lw)) : 0.0f);
        const int C = int(X / w);
        int Rn = 0;
        while (r / 2 + 1.5 * r * (Rn + 1) <= Y)
            ++Rn;
        out.columns = C;
        out.rows = Rn;
        if (!grid.labelShow)
            return;
        for (int i = 1; i <= C; ++i)
            for (int j = 1; j <= Rn; ++j) {
                if (j % 2 == 0 && i > int((X - h) / w))
                    continue;
                const wxString text = LabelText(grid, C, Rn, grid.xLabelStart + i - 1, grid.yLabelStart + j - 1);
                int x = int(i * w - (textWidth(text) / 2 + h));
                if (j % 2 == 0)
                    x = int(x + h);
                const int y = grid.labelAlign == ALIGN_V_ABOVE    ? int(f + 1.5 * r * j - r - r / 4 + lwi)
                              : grid.labelAlign == ALIGN_V_CENTER ? int(1.5 * r * j - r / 2)
                                                                  : int(1.5 * r * j - f + r / 4 - lwi);
                out.labels.push_back({text, PointF(float(x), float(y))});
            }
        return;
    }
    const double R = (s / 2) / kHalfSqrt3, half = s / 2.0;
    if (!grid.cellClip) {
        X += 2 * R;
        Y += 2 * s;
    }
    for (int n = 0; R + 1.5 * R * n - R <= X; ++n) {
        const double cx = R + 1.5 * R * n;
        for (int m = 0;; ++m) {
            const double cy = (n % 2 == 0 ? half : double(s)) + m * s;
            if (cy - half > Y)
                break;
            const PointF left(float(cx - R), float(cy)), right(float(cx + R), float(cy));
            const PointF ul(float(cx - R / 2), float(cy - half)), ur(float(cx + R / 2), float(cy - half));
            const PointF ll(float(cx - R / 2), float(cy + half)), lr(float(cx + R / 2), float(cy + half));
            edges.Add(left, ul, X, Y);
            edges.Add(ul, ur, X, Y);
            edges.Add(ur, right, X, Y);
            edges.Add(left, ll, X, Y);
            edges.Add(ll, lr, X, Y);
            edges.Add(lr, right, X, Y);
        }
    }
    edges.Emit(out, Dashed(grid) ? float(CGridOverlay::DashOffset(grid.outlineStyle, R, lw)) : 0.0f);
    const int C = int(X / (1.5 * R) + 1), Rn = int(Y / s + 1);
    out.columns = C;
    out.rows = Rn;
    if (!grid.labelShow || C < 2 || Rn < 2)
        return;
    for (int i = 1; i <= C - 1; ++i)
        for (int j = 1; j <= Rn - 1; ++j) {
            if (i % 2 == 0 && j >= int((Y - s / 2.0) / s + 1))
                continue;
            const wxString text = LabelText(grid, C, Rn, grid.xLabelStart + i - 1, grid.yLabelStart + j - 1);
            const int x = int(i * 1.5 * R - (textWidth(text) / 2 + R / 2));
            int y = grid.labelAlign == ALIGN_V_ABOVE    ? int(f + j * s - s + lwi)
                    : grid.labelAlign == ALIGN_V_CENTER ? int(j * s - s / 2.0)
                                                        : int(j * s - f - lwi);
            if (i % 2 == 0)
                y = int(y + s / 2.0);
            out.labels.push_back({text, PointF(float(x), float(y))});
        }
}

// The two families of slanted lines of diamond (slope 1) and isometric (slope 1 / sqrt 3)
// grids: y - x * slope = k * c and y + x * slope = k * c, within (0, 0)-(Xr, Yr); with cellClip
// clear the lines run on to the enlarged extent and the working bitmap cuts them.
void BuildSlanted(GridDrawing& out, const CGridOptions& grid, double lw, double c, double slope, double Xr, double Yr,
                  double edge)
{
    const bool dashed = Dashed(grid);
    const float offset = dashed ? float(CGridOverlay::DashOffset(grid.outlineStyle, edge, lw)) : 0.0f;
    const double reachX = grid.cellClip ? Xr : Xr + 2 * c / slope, reachY = grid.cellClip ? Yr : Yr + 2 * c;
    const int kMax = int(std::ceil((reachY + reachX * slope) / c)) + 1;
    for (int family = 0; family < 2; ++family)
        for (int k = -kMax; k <= kMax; ++k) {
            // down-right: y = x * slope + k c; down-left: y = -x * slope + k c
            const double sign = family == 0 ? 1.0 : -1.0;
            double x0 = 0.0, y0 = k * c, x1 = reachX, y1 = sign * reachX * slope + k * c;
            if (!ClipToRect(x0, y0, x1, y1, reachX, reachY))
                continue;
            // draw from the upper end downwards
            if (y1 < y0) {
                std::swap(x0, x1);
                std::swap(y0, y1);
            }
            const double length = std::hypot(x1 - x0, y1 - y0);
            const double ux = (x1 - x0) / length, uy = (y1 - y0) / length;
            if (!dashed) {
                out.lines.push_back({PointF(float(x0 - ux * lw / 2), float(y0 - uy * lw / 2)),
                                     PointF(float(x1 + ux * lw / 2), float(y1 + uy * lw / 2)), 0.0f});
            } else {
                const int n = int(std::lround(length / edge));
                AddRuns(out, PointF(float(x0), float(y0)), ux * edge, uy * edge, n, offset);
            }
        }
}

// The counts of a grid whose columns are staggered by half a cell (diamond, isometric), then the
// labels of its inner cells: column i centred at i column steps, odd columns' rows at whole cells
// of height c, even columns' half a cell higher.
void AddStaggeredLabels(GridDrawing& out, const CGridOptions& grid, int Cn, int Rn, double columnStep, double c,
                        const std::function<double(const wxString&)>& textWidth)
{
    out.columns = Cn;
    out.rows = Rn;
    if (!grid.labelShow || Cn < 3 || Rn < 3)
        return;
    for (int i = 1; i <= Cn - 2; ++i)
        for (int j = 1; j <= Rn - 2; ++j) {
            const wxString text = LabelText(grid, Cn, Rn, grid.xLabelStart + i - 1, grid.yLabelStart + j - 1);
            const int x = int(i * columnStep - textWidth(text) / 2);
            const int y = i % 2 == 1 ? int(j * c) : int(j * c - c / 2);
            out.labels.push_back({text, PointF(float(x), float(y))});
        }
}

void BuildDiamond(GridDrawing& out, const CGridOptions& grid, double scale, double lw,
                  const std::function<double(const wxString&)>& textWidth)
{
    const double c = grid.unitHeight * scale;
    const double W = grid.width * scale, H = grid.height * scale;
    if (c < kMinCell)
        return;
    const double nx = grid.cellClip ? std::floor((c / 2 + W) / c) : std::ceil((c / 2 + W) / c);
    const double ny = grid.cellClip ? std::floor(H / (c / 2)) : std::ceil(H / (c / 2));
    double Xd = nx * c;
    if (Xd > W)
        Xd -= c / 2;
    const double Yd = ny * c / 2;
    BuildSlanted(out, grid, lw, c, 1.0, Xd, Yd, c / 2 * std::sqrt(2.0));

    const int Wi = int(W), Hi = int(H);
    const double ew = grid.cellClip ? Wi : int(Wi + 2 * c), eh = grid.cellClip ? Hi : int(Hi + 2 * c);
    const int Cn = ew >= 0 ? int(std::floor(ew / (c / 2))) + 1 : 0, Rn = eh >= 0 ? int(std::floor(eh / (c / 2))) + 1 : 0;
    AddStaggeredLabels(out, grid, Cn, Rn, c / 2, c, textWidth);
}

void BuildIsometric(GridDrawing& out, const CGridOptions& grid, double scale, double lw,
                    const std::function<double(const wxString&)>& textWidth)
{
    const double c = grid.unitHeight * scale, w = c * kSqrt3;
    const double W = grid.width * scale, H = grid.height * scale;
    if (c < kMinCell)
        return;
    const double nx = grid.cellClip ? std::floor(W / (w / 2)) : std::ceil(W / (w / 2));
    const double Xi = nx * w / 2, Yi = std::floor(H / (c / 2)) * c / 2;
    BuildSlanted(out, grid, lw, c, 1.0 / kSqrt3, Xi, Yi, c);
    if (grid.isoVert) {
        const bool dashed = Dashed(grid);
        for (double x = 0; x < W; x += w / 2) {
            if (!dashed)
                out.lines.push_back({PointF(float(x), float(-lw / 2)), PointF(float(x), float(H + lw / 2)), 0.0f});
            else
                AddRuns(out, PointF(float(x), 0.0f), 0.0, c, int(std::ceil(H / c)),
                        float(CGridOverlay::DashOffset(grid.outlineStyle, c, lw)));
        }
    }
    const int Wi = int(W), Hi = int(H);
    const double ew = grid.cellClip ? Wi : Wi + w / 2, eh = grid.cellClip ? Hi : Hi + c / 2;
    const int Cn = ew > 0 ? int(std::ceil(ew / (w / 2))) : 0, Rn = eh > 0 ? int(std::ceil(eh / (c / 2))) : 0;
    AddStaggeredLabels(out, grid, Cn, Rn, w / 2, c, textWidth);
}

void BuildDots(GridDrawing& out, const CGridOptions& grid, double scale)
{
    const double hs = grid.horSpace * scale, vs = grid.vertSpace * scale, d = grid.dotSize * scale;
    const int W = int(grid.width * scale), H = int(grid.height * scale);
    if (hs < kMinCell || vs < kMinCell)
        return;
    for (double y = -d / 2 - 2; y < H; y += vs)
        for (double x = 0; x < W; x += hs)
            out.dots.push_back(PointF(float(x), float(y + d / 2 + 2)));
}

} // namespace

double CGridOverlay::DashOffset(int style, double L, double penWidth)
{
    double a = 0, k = 0, p = 1;
    switch (style) {
    case 1: a = 1, k = 2, p = 4; break;
    case 2: a = 1, k = 1, p = 2; break;
    case 3: a = 3, k = 3, p = 6; break;
    case 4: a = 5, k = 4, p = 8; break;
    default: break;
    }
    if (!(penWidth > 0))
        return 0.0;
    const double u = (a + L / penWidth) / p;
    return -(u - std::floor(u + 0.5)) * k;
}

GridDrawing CGridOverlay::BuildGridDrawing(const CGridOptions& grid, double scale,
                                           const std::function<double(const wxString&)>& textWidth, double fontHeight)
{
    GridDrawing out;
    const double lw = grid.gridType == GRID_TYPE_HEX ? int(grid.lineSize * scale) : grid.lineSize * scale;
    out.penWidth = float(lw);
    if (!(scale > 0) || !std::isfinite(scale))
        return out;
    switch (grid.gridType) {
    case GRID_TYPE_RECTANGLE: BuildRectangle(out, grid, scale, lw, textWidth, fontHeight); break;
    case GRID_TYPE_HEX: BuildHex(out, grid, scale, lw, textWidth, fontHeight); break;
    case GRID_TYPE_DIAMOND: BuildDiamond(out, grid, scale, lw, textWidth); break;
    case GRID_TYPE_ISOMETRIC: BuildIsometric(out, grid, scale, lw, textWidth); break;
    case GRID_TYPE_DOT: BuildDots(out, grid, scale); break;
    }
    return out;
}

namespace {

bool SameLines(const GridDrawing& a, const GridDrawing& b)
{
    const auto samePoint = [](PointF p, PointF q) { return p.X == q.X && p.Y == q.Y; };
    if (a.penWidth != b.penWidth || a.clipToArea != b.clipToArea || a.lines.size() != b.lines.size() ||
        a.dots.size() != b.dots.size())
        return false;
    if (a.clipToArea && !(a.clip.X == b.clip.X && a.clip.Y == b.clip.Y && a.clip.Width == b.clip.Width &&
                          a.clip.Height == b.clip.Height))
        return false;
    for (size_t i = 0; i < a.lines.size(); ++i)
        if (!samePoint(a.lines[i].from, b.lines[i].from) || !samePoint(a.lines[i].to, b.lines[i].to) ||
            a.lines[i].dashOffset != b.lines[i].dashOffset)
            return false;
    for (size_t i = 0; i < a.dots.size(); ++i)
        if (!samePoint(a.dots[i], b.dots[i]))
            return false;
    return true;
}

// The working bitmap's size at a scale.
void WorkingSize(const CGridOptions& grid, double scale, bool exact, long long& w, long long& h)
{
    const double bw = (grid.lineSize + grid.width + 1.0) * scale, bh = (grid.lineSize + grid.height + 1.0) * scale;
    w = (long long)(exact ? std::ceil(bw) : bw);
    h = (long long)(exact ? std::ceil(bh) : bh);
}

void SetUpLineGraphics(Graphics& lineGraphics, const CGridOptions& grid, double scale)
{
    const REAL t = REAL(std::ceil(grid.lineSize * scale * 0.5));
    lineGraphics.TranslateTransform(t, t);
    if (grid.antiAliasing) {
        lineGraphics.SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
        lineGraphics.SetSmoothingMode(SmoothingModeAntiAlias);
    }
}

// The lines and dots in opaque black.
void DrawLines(Graphics& lineGraphics, const CGridOptions& grid, const GridDrawing& drawing, double scale)
{
    Pen pen(Color(255, 0, 0, 0), drawing.penWidth);
    pen.SetDashStyle(DashStyle(grid.outlineStyle));
    if (grid.outlineStyle == OUTLINE_STYLE_SOLID &&
        (grid.gridType == GRID_TYPE_HEX || grid.gridType == GRID_TYPE_ISOMETRIC)) {
        pen.SetStartCap(LineCapRound);
        pen.SetEndCap(LineCapRound);
    }
    // vertical hexes: the clip becomes the grid area for the lines, and is restored after them
    Region saved;
    if (drawing.clipToArea) {
        lineGraphics.GetClip(&saved);
        lineGraphics.SetClip(drawing.clip, CombineModeReplace);
    }
    for (const GridLine& line : drawing.lines) {
        pen.SetDashOffset(line.dashOffset);
        lineGraphics.DrawLine(&pen, line.from, line.to);
    }
    if (drawing.clipToArea)
        lineGraphics.SetClip(&saved, CombineModeReplace);
    if (!drawing.dots.empty()) {
        const double d = grid.dotSize * scale;
        const double hs = grid.horSpace * scale;
        const int W = int(grid.width * scale);
        // one strip of dots, stamped once per row
        std::unique_ptr<Bitmap> strip(NewOverlayBitmap(W, (long long)(d + 4)));
        if (strip) {
            {
                Graphics stripGraphics(strip.get());
                stripGraphics.SetSmoothingMode(SmoothingModeAntiAlias);
                SolidBrush black(Color(255, 0, 0, 0));
                for (double x = 0; x < W; x += hs)
                    stripGraphics.FillEllipse(&black, RectF(float(x + 2), 2.0f, float(d), float(d)));
            }
            float lastY = -1e30f;
            for (const PointF& dot : drawing.dots)
                if (dot.Y != lastY) {
                    lastY = dot.Y;
                    lineGraphics.DrawImage(strip.get(), float(-d / 2 - 2), float(dot.Y - d / 2 - 2));
                }
        }
    }
}

// The black lines come out in the grid's colour at its opacity through this.
void SetLineColour(ImageAttributes& attributes, const CGridOptions& grid)
{
    ColorMatrix matrix = {{{1, 0, 0, 0, 0},
                           {0, 1, 0, 0, 0},
                           {0, 0, 1, 0, 0},
                           {0, 0, 0, REAL(grid.opacity / 100.0), 0},
                           {REAL(grid.color.GetR() / 255.0), REAL(grid.color.GetG() / 255.0),
                            REAL(grid.color.GetB() / 255.0), 0, 1}}};
    attributes.SetColorMatrix(&matrix);
}

// Colours the black line bitmap in place, pixel for pixel as drawing it through the line colour
// would: the colour change is read off the graphics library once for each value a pixel holds (a
// row of them drawn through the colour and copied as it comes out), and the bitmap is then
// rewritten a band of rows at a time, so that no second bitmap of its size is made. False when
// that could not be done; the bitmap is then not to be used.
class LineColouring
{
public:
    explicit LineColouring(const CGridOptions& grid) : grid(grid)
    {
        // every alpha of an opaque-black line pixel, premultiplied: black at alpha a
        std::array<std::uint32_t, 256> black;
        for (std::uint32_t a = 0; a < 256; ++a)
            black[a] = a << 24;
        ready = Through(black.data(), 256, table.data());
    }

    bool Ready() const { return ready; }
    // The colour of an opaque-black line pixel of that alpha.
    std::uint32_t OfAlpha(std::uint8_t a) const { return table[a]; }

    bool Apply(Bitmap& lines)
    {
        if (!ready)
            return false;
        const INT w = INT(lines.GetWidth()), h = INT(lines.GetHeight());
        const INT band = std::max<INT>(1, INT((1 << 20) / (4 * std::max<INT>(w, 1))));
        for (INT y = 0; y < h; y += band) {
            const Rect rows(0, y, w, std::min(band, h - y));
            BitmapData data;
            if (lines.LockBits(&rows, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppPARGB, &data) != Ok)
                return false;
            bool ok = true;
            for (INT j = 0; j < rows.Height && ok; ++j) {
                auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(data.Scan0) +
                                                             std::ptrdiff_t(j) * data.Stride);
                for (INT i = 0; i < w && ok; ++i)
                    ok = Colour(row[i]);
            }
            lines.UnlockBits(&data);
            if (!ok)
                return false;
        }
        return true;
    }

private:
    bool Colour(std::uint32_t& pixel)
    {
        if ((pixel & 0x00FFFFFFu) == 0) {
            pixel = table[pixel >> 24];
            return true;
        }
        // Lines are drawn in black only; any other value is read off the library on its own.
        const auto known = others.find(pixel);
        if (known != others.end()) {
            pixel = known->second;
            return true;
        }
        std::uint32_t out = 0;
        if (!Through(&pixel, 1, &out))
            return false;
        others.emplace(pixel, out);
        pixel = out;
        return true;
    }

    // The pixels drawn through the line colour as the composition draws the line bitmap, copied.
    bool Through(const std::uint32_t* in, INT n, std::uint32_t* out) const
    {
        Bitmap from(n, 1, PixelFormat32bppPARGB), to(n, 1, PixelFormat32bppPARGB);
        if (from.GetLastStatus() != Ok || to.GetLastStatus() != Ok)
            return false;
        const Rect row(0, 0, n, 1);
        BitmapData data;
        if (from.LockBits(&row, ImageLockModeWrite, PixelFormat32bppPARGB, &data) != Ok)
            return false;
        std::copy(in, in + n, static_cast<std::uint32_t*>(data.Scan0));
        from.UnlockBits(&data);
        {
            Graphics graphics(&to);
            graphics.SetCompositingMode(CompositingModeSourceCopy);
            ImageAttributes attributes;
            SetLineColour(attributes, grid);
            graphics.DrawImage(&from, row, 0, 0, n, 1, UnitPixel, &attributes);
            if (graphics.GetLastStatus() != Ok)
                return false;
        }
        if (to.LockBits(&row, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
            return false;
        const auto* result = static_cast<const std::uint32_t*>(data.Scan0);
        std::copy(result, result + n, out);
        to.UnlockBits(&data);
        return true;
    }

    const CGridOptions& grid;
    std::array<std::uint32_t, 256> table {};
    std::unordered_map<std::uint32_t, std::uint32_t> others;
    bool ready = false;
};

// Rows of a band of at most about a megabyte.
INT BandRows(INT width)
{
    return std::max<INT>(1, INT((1 << 20) / (4 * std::max<INT>(width, 1))));
}

// The alpha of every pixel of the black lines, a row after another, into out; false when a pixel
// is not black (or the bitmap could not be read).
bool KeepAlpha(Bitmap& lines, unsigned char* out)
{
    const INT w = INT(lines.GetWidth()), h = INT(lines.GetHeight());
    const Rect rows(0, 0, w, h);
    BitmapData data;
    if (lines.LockBits(&rows, ImageLockModeRead, PixelFormat32bppPARGB, &data) != Ok)
        return false;
    bool black = true;
    for (INT j = 0; j < h && black; ++j, out += w) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(data.Scan0) +
                                                                 std::ptrdiff_t(j) * data.Stride);
        for (INT i = 0; i < w; ++i) {
            black = black && (row[i] & 0x00FFFFFFu) == 0;
            out[i] = static_cast<unsigned char>(row[i] >> 24);
        }
    }
    lines.UnlockBits(&data);
    return black;
}

// What of the drawing can touch the rows of grid coordinates top .. bottom: the lines and the dot
// rows within reach of them, in their order.
GridDrawing WithinRows(const GridDrawing& drawing, const CGridOptions& grid, double scale, double top, double bottom)
{
    GridDrawing part;
    part.penWidth = drawing.penWidth;
    part.clipToArea = drawing.clipToArea;
    part.clip = drawing.clip;
    // a pen's half width, a round cap's and the anti-aliased pixel, with room to spare
    const double reach = 2.0 * std::abs(double(drawing.penWidth)) + 4.0;
    for (const GridLine& line : drawing.lines)
        if (std::max(line.from.Y, line.to.Y) + reach >= top && std::min(line.from.Y, line.to.Y) - reach <= bottom)
            part.lines.push_back(line);
    const double dotReach = grid.dotSize * scale / 2 + 6.0;
    for (const PointF& dot : drawing.dots)
        if (dot.Y + dotReach >= top && dot.Y - dotReach <= bottom)
            part.dots.push_back(dot);
    return part;
}

// Rows first .. first + bitmap height of the kept lines in their colour, into the bitmap.
bool FillColoured(Bitmap& bitmap, const PreparedGridLines& prepared, INT first, const LineColouring& colouring)
{
    const INT w = INT(bitmap.GetWidth()), h = INT(bitmap.GetHeight()), band = BandRows(w);
    for (INT y = 0; y < h; y += band) {
        const Rect rows(0, y, w, std::min(band, h - y));
        BitmapData data;
        if (bitmap.LockBits(&rows, ImageLockModeWrite, PixelFormat32bppPARGB, &data) != Ok)
            return false;
        for (INT j = 0; j < rows.Height; ++j) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(data.Scan0) +
                                                         std::ptrdiff_t(j) * data.Stride);
            const unsigned char* in = &prepared.alpha[std::size_t(first + y + j) * std::size_t(prepared.width)];
            for (INT i = 0; i < w; ++i)
                row[i] = colouring.OfAlpha(in[i]);
        }
        bitmap.UnlockBits(&data);
    }
    return true;
}

// Whether an image drawn into the target at an integer place lands on whole pixels unscaled, so
// that drawing it a band of rows at a time gives the pixels of drawing it whole.
bool PixelAligned(const Graphics& target)
{
    const PixelOffsetMode mode = target.GetPixelOffsetMode();
    if (mode == PixelOffsetModeHalf || mode == PixelOffsetModeHighQuality)
        return false;
    PointF p[3] = {PointF(0, 0), PointF(1, 0), PointF(0, 1)};
    if (target.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, p, 3) != Ok)
        return false;
    return p[0].X == std::floor(p[0].X) && p[0].Y == std::floor(p[0].Y) && p[1].X - p[0].X == 1.0f &&
           p[1].Y == p[0].Y && p[2].X == p[0].X && p[2].Y - p[0].Y == 1.0f;
}

// The kept lines composed into the target at (x, y) as their bitmap in its colour would be: a band
// of rows at a time where the target draws images on whole pixels, else whole.
bool ComposePrepared(Graphics* target, const PreparedGridLines& prepared, const CGridOptions& grid, int x, int y)
{
    const LineColouring colouring(grid);
    if (!colouring.Ready())
        return false;
    const INT w = prepared.width, h = prepared.height;
    const INT band = PixelAligned(*target) ? BandRows(w) : h;
    for (INT first = 0; first < h; first += band) {
        const INT rows = std::min(band, h - first);
        std::unique_ptr<Bitmap> part(NewOverlayBitmap(w, rows));
        if (!part || !FillColoured(*part, prepared, first, colouring))
            return false;
        target->DrawImage(part.get(), Rect(x, y + first, w, rows), 0, 0, w, rows, UnitPixel);
    }
    return true;
}

} // namespace

PreparedGridLines::PreparedGridLines() = default;
PreparedGridLines::~PreparedGridLines() = default;

std::unique_ptr<PreparedGridLines> CGridOverlay::PrepareGridLines(const CGridOptions& grid, double scale)
{
    if (!(scale > 0))
        return nullptr;
    auto prepared = std::make_unique<PreparedGridLines>();
    prepared->grid = CGridOptions(grid);
    prepared->scale = scale;
    long long w = 0, h = 0;
    WorkingSize(grid, scale, true, w, h);
    if (!IsOverlayBitmapSizeAllowed(w, h))
        return nullptr;
    // The lines take nothing from the labels' measures.
    prepared->drawing = BuildGridDrawing(grid, scale, [](const wxString&) { return 0.0; }, 0.0);
    prepared->drawing.labels.clear();
    // Drawn a band of rows at a time, each band's bitmap moved down the working bitmap by whole
    // pixels, and kept as their alphas: they are coloured as the composition colours them when
    // they are composed.
    const INT width = INT(w), height = INT(h), band = BandRows(width);
    const double t = std::ceil(grid.lineSize * scale * 0.5);
    prepared->alpha.assign(std::size_t(width) * std::size_t(height), 0);
    for (INT first = 0; first < height; first += band) {
        const INT rows = std::min(band, height - first);
        std::unique_ptr<Bitmap> part(NewOverlayBitmap(width, rows));
        if (!part)
            return nullptr;
        {
            Graphics lineGraphics(part.get());
            lineGraphics.TranslateTransform(0.0f, REAL(-first));
            SetUpLineGraphics(lineGraphics, grid, scale);
            DrawLines(lineGraphics, grid, WithinRows(prepared->drawing, grid, scale, first - t, first + rows - t),
                      scale);
        }
        if (!KeepAlpha(*part, &prepared->alpha[std::size_t(first) * std::size_t(width)]))
            return nullptr;
    }
    prepared->width = width;
    prepared->height = height;
    return prepared;
}

void CGridOverlay::DrawGridOverlay(Graphics* target, wxSize, PointF offset, double, double scale, int index,
                                   bool exact, const PreparedGridLines* prepared)
{
    if (!target || !ValidIndex(index) || !(scale > 0))
        return;
    const CGridOptions& grid = grids[size_t(index)];
    long long w = 0, h = 0;
    WorkingSize(grid, scale, exact, w, h);
    if (prepared && !(exact && prepared->scale == scale && prepared->grid == grid &&
                      prepared->grid.GetShow() == grid.GetShow() && prepared->width == w && prepared->height == h &&
                      prepared->alpha.size() == std::size_t(w) * std::size_t(h)))
        prepared = nullptr;
    std::unique_ptr<Bitmap> ownLines(prepared ? nullptr : NewOverlayBitmap(w, h));
    if (!prepared && !ownLines)
        return;
    std::unique_ptr<Graphics> lineGraphics(ownLines ? new Graphics(ownLines.get()) : nullptr);
    const REAL t = REAL(std::ceil(grid.lineSize * scale * 0.5));
    if (lineGraphics)
        SetUpLineGraphics(*lineGraphics, grid, scale);
    if (!exact)
        lineGraphics->SetClip(target, CombineModeReplace);
    // The labels' bitmap of the grid's size, made only for a grid that measures or draws labels.
    std::unique_ptr<Bitmap> labels;
    std::unique_ptr<Graphics> labelGraphics;
    const auto makeLabels = [&] {
        labels.reset(NewOverlayBitmap(w, h));
        if (!labels)
            return false;
        labelGraphics = std::make_unique<Graphics>(labels.get());
        labelGraphics->TranslateTransform(t, t);
        labelGraphics->SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
        labelGraphics->SetSmoothingMode(SmoothingModeAntiAlias);
        if (!exact)
            labelGraphics->SetClip(target, CombineModeReplace);
        return true;
    };
    const bool labelled = grid.labelShow && grid.gridType != GRID_TYPE_DOT;
    if (labelled && !makeLabels())
        return;

    Font font(ToGdiplusString(grid.font.GetFace()).c_str(), REAL(grid.font.GetSize() * scale), FontStyleRegular,
              UnitPoint);
    StringFormat format;
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentCenter);
    const auto measure = [&](const wxString& text) {
        const std::u16string s = ToGdiplusString(text);
        RectF bounds;
        labelGraphics->MeasureString(s.c_str(), INT(s.size()), &font, PointF(0, 0), &format, &bounds);
        return double(bounds.Width);
    };
    const GridDrawing drawing =
        BuildGridDrawing(grid, scale, labelled ? std::function<double(const wxString&)>(measure)
                                               : std::function<double(const wxString&)>([](const wxString&) { return 0.0; }),
                         labelled ? font.GetHeight(labelGraphics.get()) : 0.0);
    if (!drawing.labels.empty() && !labelGraphics && !makeLabels())
        return;

    const PreparedGridLines* ahead = nullptr;
    if (prepared && SameLines(prepared->drawing, drawing)) {
        ahead = prepared;
    } else if (prepared) {
        // Lines that took something from the labels after all: drawn here.
        ownLines.reset(NewOverlayBitmap(w, h));
        if (!ownLines)
            return;
        lineGraphics.reset(new Graphics(ownLines.get()));
        SetUpLineGraphics(*lineGraphics, grid, scale);
    }
    if (lineGraphics)
        DrawLines(*lineGraphics, grid, drawing, scale);
    if (!drawing.labels.empty()) {
        const Color fc = grid.font.GetColor();
        SolidBrush brush(Color(AlphaOfOpacity(grid.labelOpacity), fc.GetR(), fc.GetG(), fc.GetB()));
        for (const GridLabel& label : drawing.labels) {
            const std::u16string s = ToGdiplusString(label.text);
            labelGraphics->DrawString(s.c_str(), INT(s.size()), &font, label.position, &format, &brush);
        }
    }
    lineGraphics.reset();

    const int x = int(offset.X * scale), y = int(offset.Y * scale);
    if (ahead) {
        if (!ComposePrepared(target, *ahead, grid, x, y))
            return;
    } else {
        // Coloured in place: drawing them through the colour would make the library copy them whole.
        if (!LineColouring(grid).Apply(*ownLines))
            return;
        target->DrawImage(ownLines.get(), Rect(x, y, INT(w), INT(h)), 0, 0, INT(w), INT(h), UnitPixel);
        ownLines.reset();
    }
    // A bitmap without a label is clear all over: composing it changes no pixel.
    if (!drawing.labels.empty())
        target->DrawImage(labels.get(), x, y, 0, 0, INT(w), INT(h), UnitPixel);
}
