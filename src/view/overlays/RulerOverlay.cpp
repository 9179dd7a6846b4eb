/*
 * Draws a ruler along the top and left of the map and marks the cursor's position on both.
 * GetRulerScale chooses a round step from the map width and zoom, GetRulerTicks lists the ticks
 * and labels that fall in a range, and DrawRulerOverlay paints them into two strip bitmaps and
 * copies these to the target. The strips are kept, so DrawCursorTicks can repaint them and move
 * the red marks without computing the ruler again; it relies on the cursor position stored by the
 * full draw.
 */
#include "view/overlays/RulerOverlay.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <wx/utils.h>
#include "gdiplus/Gdiplus.h"
#include "view/overlays/OverlayBitmap.h"

using namespace Gdiplus;

CRulerOverlay::~CRulerOverlay()
{
    delete horizontal;
    delete vertical;
}

// Map pixels in one ruler unit: at a resolution of 96, case 2 gives 96 / 2.54, about 37.8.
double CRulerOverlay::GetPixelsPerRulerUnits() const
{
    double u = 1.0;
    switch (rulerUnits) {
    case 1: u = resolution; break;
    case 2: u = resolution * 0.3937007874015748; break;
    case 3: u = resolution * 0.03937007874015748; break;
    case 4: u = mapScaleUnits != 0.0 ? mapScalePixels / mapScaleUnits : 0.0; break;
    default: break;
    }
    // The result is positive and finite in each case, which GetRulerScale needs because it divides
    // by it.
    return std::isfinite(u) && u > 0.0 ? u : 1.0;
}

wxString CRulerOverlay::GetRulerUnitsAbb() const
{
    switch (rulerUnits) {
    case 1: return "in";
    case 2: return "cm";
    case 3: return "mm";
    case 4: return "wu";
    default: return "px";
    }
}

PointF CRulerOverlay::GetRulerOffset(double contentScale) const
{
    // The ruler is 20 units thick before content scaling; the hit test and both drawing methods
    // use the same number and must change with it.
    return PointF(float(20 * contentScale), float(20 * contentScale));
}

// Tests the L shape of the two strips. With a scale of 1, zoom 2 and a map 500 wide, the top strip
// covers x from 0 up to 1020 and y from 0 up to 20, measured from the origin; the far ends are
// excluded.
bool CRulerOverlay::RulerContainsPoint(wxSize mapSize, PointF origin, double zoom, double contentScale,
                                       PointF point) const
{
    const float rw = float(20 * contentScale);
    if (point.X < origin.X)
        return false;
    if (origin.Y <= point.Y && point.Y < origin.Y + rw && point.X < origin.X + (mapSize.GetWidth() * zoom + rw))
        return true;
    return origin.Y <= point.Y && point.Y < origin.Y + (mapSize.GetHeight() * zoom + rw) && point.X < origin.X + rw;
}

RulerScale CRulerOverlay::GetRulerScale(int mapWidth, double zoom) const
{
    RulerScale scale;
    const double u = GetPixelsPerRulerUnits();
    // about 30 screen pixels' worth of the map, in units (a map narrower than 30 pixels counts
    // as one such stretch)
    const int stretches = std::max(1, mapWidth / 30);
    const double x = (zoom > 0 ? mapWidth / zoom : double(mapWidth)) / stretches / u;
    double step = 1.0;
    if (std::isfinite(x) && x > 0) {
        const double p = std::pow(10.0, std::floor(std::log10(x)));
        const double r = x / p;
        // Rounds up to 1, 2, 5 or 10 times a power of ten. A map 900 wide at zoom 1 in pixels
        // gives x = 30, p = 10, r = 3 and so a step of 50. The step never goes below 1, since
        // labels are printed without decimals.
        const double m = r <= 1 ? 1 : r <= 2 ? 2 : r <= 5 ? 5 : 10;
        step = std::max(1.0, p * m);
    }
    scale.step = step;
    scale.major = step * zoom * u;
    // A fifth of the major spacing is the number of minor intervals that fit at 5 pixels each. The
    // limits lie just under whole numbers so that a rounding error does not cost a level.
    const double q = scale.major / 5;
    switch (rulerUnits) {
    // Inches are divided by halving and the other scaled units by tenths; plain pixels go by the
    // step, so that minor ticks fall on whole map pixels.
    case 1: scale.minors = q > 15.999 ? 16 : q > 7.999 ? 8 : q > 3.999 ? 4 : q > 1.999 ? 2 : 1; break;
    case 2:
    case 3:
    case 4: scale.minors = q > 9.999 ? 10 : q > 4.999 ? 5 : q > 3.999 ? 4 : q > 1.999 ? 2 : 1; break;
    default: scale.minors = step > 4.999 ? 5 : step > 3.999 ? 4 : step > 1.999 ? 2 : 1; break;
    }
    return scale;
}

RulerTicks CRulerOverlay::GetRulerTicks(int mapWidth, int length, double zoom, double origin, double rw, double from,
                                         double to) const
{
    RulerTicks ticks;
    const RulerScale s = GetRulerScale(mapWidth, zoom);
    // Also catches a zoom of 0 and NaN, before the divisions by the major spacing.
    if (!(s.major > 0))
        return ticks;
    const double M = s.major, ms = M / s.minors;
    const int n = int(length * zoom / M);
    // the major intervals that reach into [from, to]: interval k holds (x - M, x]
    const double first = std::ceil((from - origin - rw) / M), last = std::ceil((to - origin - rw) / M);
    // The limits are clamped as doubles before the conversion, because a distant range could
    // exceed an int. With M = 50, rw = 20, origin 0 and from = 500, first is ceil(9.6) = 10, whose
    // tick is at 520. A range past the end starts at n + 1 and leaves the loop empty.
    const int k0 = first > 1 ? int(std::min(first, double(n) + 1)) : 1;
    const int k1 = last < n ? int(std::max(last, 0.0)) : n;
    for (int k = k0; k <= k1; ++k) {
        // The map's zero lies rw past the origin, behind the corner square, and gets no major tick
        // or label; counting starts at 1.
        const double x = rw + k * M;
        ticks.majors.push_back(origin + x);
        ticks.labels.push_back(wxString::Format("%0.0f", k * s.step));
        for (int j = 1; j <= s.minors; ++j)
            ticks.minors.push_back(origin + x - M + j * ms);
    }
    // Fills the rest after the last major tick, which is shorter than a full interval, and only if
    // the range reaches that far.
    if (n >= 1 && k1 == n)
        for (double x = rw + n * M + ms; x < length * zoom + rw && origin + x <= to + ms; x += ms)
            ticks.minors.push_back(origin + x);
    return ticks;
}

void CRulerOverlay::DrawRulerOverlay(Graphics* target, wxSize mapSize, wxPoint P, wxRect R, PointF O, double z, double,
                                     bool, bool cursorTicks, double c)
{
    if (!target)
        return;
    const double RW = 20 * c;
    const int W = mapSize.GetWidth(), H = mapSize.GetHeight();
    // A strip is as long as the visible part or the zoomed map, whichever is shorter, plus the
    // corner.
    const double LH = std::min(double(R.width), W * z) + RW, LV = std::min(double(R.height), H * z) + RW;
    // The old strips are freed first; if either new one is refused nothing is drawn, and the null
    // pointer keeps DrawCursorTicks from copying strips.
    delete horizontal;
    delete vertical;
    horizontal = NewOverlayBitmap((long long)LH, (long long)RW);
    vertical = NewOverlayBitmap((long long)RW, (long long)LV);
    if (!horizontal || !vertical)
        return;
    Graphics top(horizontal), left(vertical);
    // Shifts the drawing so that ruler position P lands at the bitmap's corner; all coordinates
    // below are therefore ruler positions.
    top.TranslateTransform(REAL(-P.x), REAL(-P.y));
    left.TranslateTransform(REAL(-P.x), REAL(-P.y));
    SolidBrush white(Color(0xFFFFFFFFU)), black(Color(0xFF000000U));
    Pen pen(Color(0xFF000000U), 1.0f);
    top.FillRectangle(&white, RectF(REAL(P.x), REAL(P.y), REAL(LH), REAL(RW)));
    top.DrawRectangle(&pen, RectF(REAL(P.x), REAL(P.y), REAL(LH), REAL(RW)));
    left.FillRectangle(&white, RectF(REAL(P.x), REAL(P.y), REAL(RW), REAL(LV)));
    left.DrawRectangle(&pen, RectF(REAL(P.x), REAL(P.y), REAL(RW), REAL(LV)));
    Font font(u"Arial", 8.0f, FontStyleRegular, UnitPoint);
    const double half = int(RW * 0.5), quarter = int(RW * 0.25);

    // Only what falls on the strips is drawn: at a high zoom the rulers run to hundreds of
    // thousands of pixels, of which a strip holds the window's length. A label reaches past its
    // tick by its own length (to the right along the top, downwards along the left).
    labelsDrawn = 0;
    const RulerScale scale = GetRulerScale(W, z);
    // The largest value a label can show, taken from the longer map side; its printed width sets
    // how far before the strip a label may begin and still reach into it.
    const double longest = std::max(W, H) * z / std::max(scale.major, 1.0) * scale.step;
    const std::u16string widest = ToGdiplusString(wxString::Format("%0.0f", longest));
    RectF extent;
    top.MeasureString(widest.c_str(), INT(widest.size()), &font, PointF(0, 0), &extent);
    const double reach = extent.Width + 8.0;
    const RulerTicks across = GetRulerTicks(W, W, z, 0.0, RW, P.x - reach, P.x + LH);
    for (size_t k = 0; k < across.majors.size(); ++k) {
        const REAL x = REAL(across.majors[k]);
        top.DrawLine(&pen, x, REAL(P.y + RW - half), x, REAL(P.y + RW));
        const std::u16string text = ToGdiplusString(across.labels[k]);
        top.DrawString(text.c_str(), INT(text.size()), &font, PointF(x, REAL(P.y)), &black);
        ++labelsDrawn;
    }
    for (double x : across.minors)
        top.DrawLine(&pen, REAL(x), REAL(P.y + RW - quarter), REAL(x), REAL(P.y + RW));

    // The map's width is passed here as well, so both rulers share one step and only the length
    // differs.
    const RulerTicks down = GetRulerTicks(W, H, z, 0.0, RW, P.y - reach, P.y + LV);
    StringFormat upright(StringFormatFlagsDirectionVertical);
    upright.SetAlignment(StringAlignmentFar);
    for (size_t k = 0; k < down.majors.size(); ++k) {
        const REAL y = REAL(down.majors[k]);
        left.DrawLine(&pen, REAL(P.x + RW - half), y, REAL(P.x + RW), y);
        const std::u16string text = ToGdiplusString(down.labels[k]);
        RectF size;
        left.MeasureString(text.c_str(), INT(text.size()), &font, PointF(0, 0), &size);
        std::unique_ptr<Bitmap> label(NewOverlayBitmap((long long)size.Height, (long long)(size.Width + 8)));
        // A label without a bitmap is left out and not counted; its tick is already drawn.
        if (!label)
            continue;
        {
            // The block ends this Graphics before the label's bitmap is drawn from below.
            Graphics g(label.get());
            g.SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            g.DrawString(text.c_str(), INT(text.size()), &font,
                         RectF(0, 0, 2 * (size.Width + 8), 2 * size.Height), &upright, &black);
        }
        // turned half a turn, so that it reads upwards beside the tick
        const REAL bw = REAL(label->GetWidth()), bh = REAL(label->GetHeight());
        const PointF turned[3] = {PointF(REAL(P.x) + bw, y + bh), PointF(REAL(P.x), y + bh), PointF(REAL(P.x) + bw, y)};
        left.DrawImage(label.get(), turned, 3);
        ++labelsDrawn;
    }
    for (double y : down.minors)
        left.DrawLine(&pen, REAL(P.x + RW - quarter), REAL(y), REAL(P.x + RW), REAL(y));

    // The corner is painted last to cover ticks and labels that run under it when the map is
    // scrolled.
    for (Graphics* strip : {&top, &left}) {
        strip->FillRectangle(&white, RectF(REAL(P.x), REAL(P.y), REAL(RW), REAL(RW)));
        strip->DrawRectangle(&pen, RectF(REAL(P.x), REAL(P.y), REAL(RW), REAL(RW)));
    }
    for (Bitmap* strip : {horizontal, vertical}) {
        const INT w = INT(strip->GetWidth()), h = INT(strip->GetHeight());
        target->DrawImage(strip, Rect(P.x, P.y, w, h), 0, 0, w, h, UnitPixel);
    }
    // Stored even without cursor ticks, since DrawCursorTicks reads the member and not the mouse.
    cursor = wxGetMouseState().GetPosition();
    if (cursorTicks)
        DrawCursorTicks(target, mapSize, P, R, O, z, false, c, true);
}

void CRulerOverlay::DrawCursorTicks(Graphics* target, wxSize mapSize, wxPoint P, wxRect R, PointF O, double z,
                                    bool restore, double c, bool remember)
{
    if (!target)
        return;
    const double RW = 20 * c;
    // Copying the kept strips wipes the previous red marks, so they disappear even when the cursor
    // has left the map and the method returns below.
    if (restore && horizontal && vertical) {
        const INT dx = INT(P.x + O.X), dy = INT(P.y + O.Y);
        target->DrawImage(horizontal, Rect(dx, dy, R.width, INT(RW)), P.x, P.y, R.width, INT(RW), UnitPixel);
        target->DrawImage(vertical, Rect(dx, dy, INT(RW), R.height), P.x, P.y, INT(RW), R.height, UnitPixel);
    }
    Pen red(Color(0xFFFF0000U), 1.0f);
    const wxRect map(int(R.x + O.X + RW), int(R.y + O.Y + RW), int(mapSize.GetWidth() * z),
                     int(mapSize.GetHeight() * z));
    if (!map.Contains(cursor))
        return;
    // From the cursor's position to a ruler position: with P.x = 300, R.x = 100, O.X = 0 and the
    // cursor at 450, cx is 650.
    const int cx = int(P.x - R.x + cursor.x - O.X), cy = int(P.y - R.y + cursor.y - O.Y);
    float lines[8] = {float(cx), float(P.y), float(cx), float(P.y + RW - 1),
                      float(P.x), float(cy), float(P.x + RW - 1), float(cy)};
    // Kept before O is added, so the remembered ticks are ruler positions.
    if (remember)
        std::copy(lines, lines + 8, lastTicks);
    if (restore)
        for (int i = 0; i < 8; ++i)
            lines[i] += i % 2 == 0 ? O.X : O.Y;
    target->DrawLine(&red, lines[0], lines[1], lines[2], lines[3]);
    target->DrawLine(&red, lines[4], lines[5], lines[6], lines[7]);
}
