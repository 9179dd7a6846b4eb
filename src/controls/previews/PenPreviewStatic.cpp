/*
 * Draws a sample stroke for the current pen settings. SetPreviewParameters stores an adjusted copy
 * of the record and asks for a repaint; each paint then rebuilds the paths for the window's
 * present size and strokes them over the background. The two fractal pens share FractalValues, one
 * offsetting a straight line and the other a Bezier curve. The path objects are made by the first
 * DrawPreview and kept between paints, which is why an unknown pen still shows the previous
 * stroke.
 */
#include "controls/previews/PenPreviewStatic.h"
#include <algorithm>
#include <cmath>
#include <wx/dcclient.h>
#include "controls/previews/PreviewPaint.h"
#include "gdiplus/Gdiplus.h"
#include "geometry/BezierCurve.h"

using namespace Gdiplus;

wxBEGIN_EVENT_TABLE(CPenPreviewStatic, wxWindow)
    EVT_PAINT(CPenPreviewStatic::OnPaint)
    EVT_ERASE_BACKGROUND(CPenPreviewStatic::OnEraseBkgnd)
wxEND_EVENT_TABLE()

namespace {

// The colour's own alpha is dropped; the result is fully opaque.
Color ToGdiplus(const wxColour& colour)
{
    return Color(255, colour.Red(), colour.Green(), colour.Blue());
}

} // namespace

CPenPreviewStatic::CPenPreviewStatic(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : wxWindow(parent, id, pos, size, style, wxASCII_STR(wxPanelNameStr))
{
}

CPenPreviewStatic::~CPenPreviewStatic()
{
    // Both are still null when nothing was ever painted, which delete accepts.
    delete m_stroke;
    delete m_guide;
}

// The record comes in by value, so the caller's amplitude stays as it was.
CToolSettings CPenPreviewStatic::WithPreviewAmplitude(CToolSettings settings)
{
    if (settings.AutoAmplitude)
        settings.FractalAmplitude = settings.PenType == PEN_BEZIER_FRACTAL ? 75 : 150;
    return settings;
}

void CPenPreviewStatic::SetPreviewParameters(CToolSettings settings)
{
    m_settings = WithPreviewAmplitude(settings);
    Refresh(false);
}

std::vector<double> CPenPreviewStatic::FractalValues(int factor)
{
    std::vector<double> values{0.0, 0.0};
    // A factor of 20 runs 12 passes and gives 4097 values; zero or a negative factor runs none and
    // leaves the two zeros, a straight line.
    const int passes = std::clamp(factor, 0, kMaxFactor);
    for (int k = 1; k <= passes; ++k)
        Split(values, std::pow(0.5, k), false);
    return values;
}

// Both paths must exist, since the Bezier fractal pen writes to the guide too. The other pens
// leave the guide untouched, so it may hold an older curve.
void CPenPreviewStatic::BuildSample(GraphicsPath* stroke, GraphicsPath* guide, const CToolSettings& settings,
                                    wxSize size)
{
    const int w = size.GetWidth(), h = size.GetHeight();
    // Integer division: a height of 41 puts the middle line at 20.
    const REAL m = static_cast<REAL>(h / 2);
    const double A = settings.FractalAmplitude;
    const REAL tension = static_cast<REAL>(settings.FractalTension);
    switch (settings.PenType) {
    case PEN_FRACTAL: {
        stroke->Reset();
        const std::vector<double> v = FractalValues(settings.FractalFactor);
        const size_t n = v.size();
        std::vector<PointF> points(n);
        // The values are spread evenly between 4-pixel margins: with w = 108 and five values, X
        // runs 4, 29, 54, 79, 104. The offset grows with the window's height and the amplitude:
        // with m = 20 and A = 150 the factor is 10 x 16 = 160, so a value of 0.1 lifts its point
        // 16 pixels. There are at least two values, so n - 1 is not zero.
        for (size_t i = 0; i < n; ++i)
            points[i] = PointF(static_cast<REAL>(4.0 + i * (w - 8.0) / (n - 1)),
                               static_cast<REAL>(m - 10.0 * v[i] * (1.0 + A * m / 200.0)));
        stroke->AddCurve(points.data(), static_cast<INT>(n), tension);
        break;
    }
    case PEN_BEZIER: {
        stroke->Reset();
        const PointF points[5] = {PointF(4.0f, m), PointF(0.25f * w, h - h / 6.0f), PointF(0.5f * w, h / 5.0f),
                                  PointF(0.75f * w, 0.75f * h), PointF(w - 4.0f, m)};
        stroke->AddCurve(points, 5, 1.0f);
        break;
    }
    case PEN_BEZIER_FRACTAL: {
        stroke->Reset();
        guide->Reset();
        const PointF P[4] = {PointF(4.0f, m), PointF(0.25f * w, 0.75f * h), PointF(0.75f * w, h / 6.0f),
                             PointF(w - 4.0f, m)};
        const std::vector<double> v = FractalValues(settings.FractalFactor);
        std::vector<PointF> points;
        std::vector<double> angles;
        CUtilities::FindPointsAlongBezier(CBezierCurve(P[0], P[1], P[2], P[3]), points, &angles,
                                          static_cast<int>(v.size()));
        // The three lists are indexed together, so the shortest one sets the count.
        const size_t n = std::min({points.size(), angles.size(), v.size()});
        // Here the amplitude is in pixels and does not scale with the window: with A = 75, a value
        // of 0.1 and angle 0, the point moves 7.5 pixels to the right.
        for (size_t i = 0; i < n; ++i) {
            // along the curve's normal (cos angle, -sin angle)
            points[i].X += static_cast<REAL>(std::cos(angles[i]) * A * v[i]);
            points[i].Y -= static_cast<REAL>(std::sin(angles[i]) * A * v[i]);
        }
        guide->AddCurve(P, 4, 0.8f);
        stroke->AddCurve(points.data(), static_cast<INT>(n), 0.8f);
        break;
    }
    case PEN_LINE:
        stroke->Reset();
        stroke->AddLine(PointF(4.0f, m), PointF(w - 4.0f, m));
        break;
    case PEN_FREEHAND:
        // The empty path makes the paint show only the background.
        stroke->Reset();
        break;
    default:
        break;
    }
}

void CPenPreviewStatic::DrawPreview(Graphics* graphics, wxSize size)
{
    if (m_stroke == nullptr)
        m_stroke = new GraphicsPath();
    if (m_guide == nullptr)
        m_guide = new GraphicsPath();
    BuildSample(m_stroke, m_guide, m_settings, size);

    CUtilities::SetGraphicsQuality(graphics, PREVIEW_QUALITY_2);
    // Set after the quality call so that antialiasing holds whatever mode that call chose.
    graphics->SetSmoothingMode(SmoothingModeAntiAlias);
    // The parent's colour lets the sample blend into the panel around it; a window without a
    // parent uses its own.
    const wxWindow* parent = GetParent() ? GetParent() : this;
    SolidBrush background(ToGdiplus(parent->GetBackgroundColour()));
    graphics->FillRectangle(&background, 0, 0, size.GetWidth(), size.GetHeight());
    // The guide is drawn for this pen alone, because BuildSample refreshes it only here, and
    // before the stroke so that the stroke lies on top.
    if (m_settings.PenType == PEN_BEZIER_FRACTAL) {
        Pen red(Color(0xFFFF0000U), 1.0f);
        graphics->DrawPath(&red, m_guide);
    }
    Pen pen(ToGdiplus(GetForegroundColour()), 2.0f);
    graphics->DrawPath(&pen, m_stroke);
}

void CPenPreviewStatic::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PaintPreviewImage(dc, GetClientSize(), [this](Graphics* g, wxSize s) { DrawPreview(g, s); });
}

void CPenPreviewStatic::OnEraseBkgnd(wxEraseEvent&)
{
    // never erased: the paint covers the whole client area in one copy
}
