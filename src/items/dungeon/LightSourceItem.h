#pragma once
// CLightSourceItem: a light (item kind 28, point item) inside a dungeon area or on a landmass. It
// renders only its glow (a full disc, or a cone whose sides fade out) into its cached bitmap; the
// area holding it clips that bitmap to what the light can see.
#include "items/core/Item.h"
#include "items/toolsettings/LightSourceToolSettings.h"
#include "properties/dungeon/LightSourceProperties.h"

class CLightSourceItem : public CItem
{
public:
    CLightSourceItem();
    CLightSourceItem(const CLightSourceItem& source);
    CLightSourceItem& operator=(const CLightSourceItem& source);
    ~CLightSourceItem() override;

    CItem* Clone() override;
    // Moves the light so that its outline's centroid lands on the point; no re-render.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    Gdiplus::RectF Rotate(Gdiplus::PointF from, Gdiplus::PointF to, bool dragging) override;
    Gdiplus::RectF Rotate(double degrees, Gdiplus::PointF pivot, bool dragging, bool aroundPivot) override;
    // A corner handle drag; the spread never falls below 10.
    Gdiplus::RectF Scale(Gdiplus::PointF from, Gdiplus::PointF to, bool keepProportions, bool dragging,
                         bool withChildren) override;
    CItemProperties* GetProperties() override;
    // Stores the press point; nothing more.
    void AddPoint(Gdiplus::PointF point) override;
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    bool ContainsPoint(CAppData appData) override;
    bool ContainsPoint(Gdiplus::PointF point, CAppData appData) override;
    // Moves, mirrors (turning the rotation), rotates and scales the circle.
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    void DrawSelectionBox(Gdiplus::Graphics* graphics, PointEditPointType kind, double scale) override;
    // A light has no editable points.
    Gdiplus::RectF DrawItemPoints(Gdiplus::Graphics* graphics, PointEditPointType kind, double scale) override;
    // The padded bounds of the light outline.
    Gdiplus::RectF GetBounds(bool rotated) override;
    Gdiplus::GraphicsPath* GetItemPath() override;
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool undo) override;
    CToolSettings* GetToolSettings() override;
    void SetToolSettings(CToolSettings* settings) override;
    bool SetProperties(CItemProperties* properties) override;

    // The padded bounds of any path: widened by 2, truncated outwards by one unit.
    Gdiplus::RectF GetBounds(Gdiplus::GraphicsPath* path, bool rotated);
    // Finishes a placed light at the preview point.
    void Create(Gdiplus::Bitmap** slot);
    // Makes the document's temporary light ready to be placed again.
    void Reset();
    Gdiplus::PointF GetPosition() const { return position; }
    CLightSourceProperties GetItemProperties() const { return properties; }
    // The hit test on the core: 0.2 x spread around the position (its pie for a cone).
    bool CoreContainsPoint(CAppData appData);

    // Number of mask rays and ramp length the last cone drawing used (for checks of the ramp).
    int lastRayCount = 0;
    int lastRampLength = 0;

private:
    void RebuildCircle();
    void UpdateBox();
    void ReRender();
    // Hit test of a circle of the radius (or its pie below 360 degrees) at the point.
    bool ShapeContainsPoint(double radius, Gdiplus::PointF point);
    void DrawCone(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* circle, Gdiplus::PointF centre,
                  double scale);

    Gdiplus::GraphicsPath* lightOutline;
    CLightSourceProperties properties;
    CLightSourceToolSettings toolSettings;
    Gdiplus::PointF position;
};

// The alpha of the glow at its centre: intensity x 255 / 100 truncated, kept within 0-255.
int LightCentreAlpha(int intensity);
// The cone's ramp of faded rays on each side for n rays: trunc(n x (100 - beam) / 205), kept
// within 0 and n / 2.
int LightRampLength(int rays, int beamWidth);
