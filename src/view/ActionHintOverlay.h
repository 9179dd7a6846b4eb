#pragma once
// CActionHintOverlay: what the next click or release will do, shown by the view on the window
// over the map: a dot at the snapped point and a translucent bubble with the instruction and the
// name of the item concerned, or the outline of the box under the cursor. Drawing a hint clears
// its point, so a hint that no mouse move renews disappears with the next repaint.
#include <vector>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include "gdiplus/GdiplusTypes.h"
#include "geometry/Utilities.h"

namespace Gdiplus { class Graphics; }

// 0 to 25 select the instruction texts; 26 a refused creation click (nothing drawn); 27 none.
enum ActionHintType : int {
    ACTION_HINT_REFUSED = 26,
    ACTION_HINT_NONE = 27,
};

class CActionHintOverlay : public CUtilities
{
public:
    CActionHintOverlay() = default;

    // A name longer than 14 characters keeps its first 14 and "..."; a non-empty name is stored
    // with one blank in front.
    void SetHighlightPoint(Gdiplus::PointF point, ActionHintType type, const wxString& name);
    void SetHighlightBounds(const std::vector<Gdiplus::PointF>& outline) { highlightOutline = outline; }
    // Point (-1, -1), outline emptied, both rectangles zeroed; the type stays.
    void Invalidate();
    void ClearHint() { hintType = ACTION_HINT_NONE; }
    bool IsValid() const;
    bool IsPreviousRectValid() const { return previousRect.Width != 0 && previousRect.Height != 0; }
    Gdiplus::PointF GetHighlightPoint() const { return highlightPoint; }
    ActionHintType GetHintType() const { return hintType; }
    wxString GetName() const { return name; }
    const std::vector<Gdiplus::PointF>& GetHighlightBounds() const { return highlightOutline; }
    Gdiplus::RectF GetPreviousRect() const { return previousRect; }
    Gdiplus::RectF GetPreviousHighlightRect() const { return previousHighlightRect; }
    void ResetPreviousRect() { previousRect = Gdiplus::RectF(); }
    void ResetPreviousHighlightRect() { previousHighlightRect = Gdiplus::RectF(); }

    // `client` is the area the bubble is kept inside, the part of the map the window shows (the
    // only part a paint of the map reaches), relative to the scroll position: in zoomed map
    // pixels it starts at scroll + its corner.
    // The map area, in map pixels, that DrawActionHint with the same arguments will cover.
    Gdiplus::RectF GetCurrentBounds(double zoom, Gdiplus::PointF scroll, wxRect client, double contentScale);
    // Draws on a graphics translated so that map pixel (x, y) lands at (x zoom, y zoom); records
    // the covered area as the previous rectangle and clears the point.
    void DrawActionHint(Gdiplus::Graphics* graphics, double zoom, Gdiplus::PointF scroll, wxRect client,
                        double contentScale);

    // The instruction of a type (untranslated), empty for 26 and 27 or out of range.
    static wxString GetHintText(ActionHintType type);
    static bool HintTakesName(ActionHintType type);

private:
    // Steps 4 to 7 of the drawing: the text path at its place; the bounds of the path.
    Gdiplus::RectF BuildText(Gdiplus::Graphics* graphics, double zoom, Gdiplus::PointF scroll, wxRect client,
                             double contentScale, Gdiplus::GraphicsPath* path, Gdiplus::RectF* measured,
                             Gdiplus::PointF* origin);
    static Gdiplus::RectF ToMapRect(const Gdiplus::RectF& pathBounds, double zoom);

    Gdiplus::PointF highlightPoint{0.0f, 0.0f};
    std::vector<Gdiplus::PointF> highlightOutline;
    Gdiplus::RectF previousRect;
    Gdiplus::RectF previousHighlightRect;
    ActionHintType hintType = ACTION_HINT_NONE;
    wxString name;
};
