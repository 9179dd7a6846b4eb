#pragma once
// CWindroseItem: straight lines radiating from a centre in up to four families, with an optional
// inner and outer circle, all limited to a sector that turns with the item. The lines run to
// the map's edge, to the inner edge of the map border, or to a custom length. The view copies
// the map's size and border into every wind rose of the base landmass.
#include <vector>

#include "items/core/Item.h"
#include "properties/map/BorderOptions.h"
#include "properties/map/MapProperties.h"
#include "properties/annotation/WindroseProperties.h"

class CWindroseItem : public CItem
{
public:
    CWindroseItem();
    CWindroseItem(const CWindroseItem& source);
    CWindroseItem& operator=(const CWindroseItem& source);
    ~CWindroseItem() override;

    CItem* Clone() override;
    // Moves the centre onto the point.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    // Corner-handle scaling of the custom line length; the rectangle to redraw.
    Gdiplus::RectF Scale(Gdiplus::PointF from, Gdiplus::PointF to, bool keepProportions, bool dragging,
                         bool withChildren) override;
    CItemProperties* GetProperties() override;
    void AddPoint(Gdiplus::PointF point) override;
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    bool ContainsPoint(CAppData appData) override;
    bool ContainsPoint(Gdiplus::PointF point, CAppData appData) override;
    // Flips turn the angle; scales keep the centre and scale the custom line length.
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    // Moves the rose, its circles and rays unchanged, to where the projections take its centre; a
    // centre outside the projection's latitudes and longitudes leaves it where it is.
    void TransformProjection(CBaseProjection* from, CBaseProjection* to) override;
    Gdiplus::RectF GetBounds(bool rotated) override;
    // The largest outline size among both circles and the drawn line families.
    double GetPenWidth() override;
    Gdiplus::GraphicsPath* GetItemPath() override { return rosePath; }
    // The centre of the flattened path's bounds; (-1, -1) without a path.
    Gdiplus::PointF FindCentroid(Gdiplus::GraphicsPath* path) override;
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;
    bool SetProperties(CItemProperties* record) override;

    // Places the rose at its preview point.
    void Create();
    // The greatest reach: the line length, or the outer circle's radius when larger and shown.
    double GetMaxSpread() const;
    // Empties the temporary rose.
    void Reset();
    // Whether a lies within [lo, hi] (all radians), wrapping past +-pi, with a 0.001 tolerance;
    // an empty range is the full circle.
    static bool IsAngleInRange(double a, double lo, double hi);
    void SetBorderOptions(const CBorderOptions& options, bool shown)
    {
        borderOptions = options;
        borderShown = shown;
    }
    // The map the rose is drawn on; the rose's circle, which bounds it, follows the reach of its
    // lines (the map's size for lines to the edge or the border).
    void SetMapProperties(const CMapProperties& map);
    bool IsPreview(CToolSettings settings);
    // Bounds of a path widened by the pen width, optionally turned back by the angle, grown by
    // one pixel and rounded out to whole numbers.
    Gdiplus::RectF GetBounds(Gdiplus::GraphicsPath* path, bool rotated);
    CWindroseProperties GetItemProperties() const { return properties; }

    // The line segments of the drawn families around the centre, in map pixels: as drawn
    // (inner circle's half pen kept clear, Border reach cut at the border and starting inside
    // it) or as hit (from the inner radius, cut only when the border is shown).
    struct RoseLine {
        Gdiplus::PointF start;
        Gdiplus::PointF end;
        int family;
    };
    std::vector<RoseLine> GetRoseLines(Gdiplus::PointF centre, bool forHit) const;
    // The border rectangle the Border reach stops at (the whole map without a shown margin).
    Gdiplus::RectF GetBorderRect() const;

    Gdiplus::GraphicsPath* rosePath;
    CWindroseProperties properties;
    CBorderOptions borderOptions;
    CMapProperties mapProperties;
    bool borderShown = false;

private:
    // The circle as the file held it, kept while the map's spread alone has built `rosePath`
    // again (`builtPath`, as built): a map opened and saved unchanged writes what it read.
    Gdiplus::GraphicsPath* readPath = nullptr;
    Gdiplus::GraphicsPath* builtPath = nullptr;
    // The path a store writes: the circle as read while the rose is otherwise unchanged.
    Gdiplus::GraphicsPath* StoredPath() const;
    void ForgetReadPath();
    // Builds the circle again for the current spread unless it already is that circle.
    void FitToSpread();
    void InitKind();
    // The line length: the map diagonal, or the custom length.
    double GetLineLength() const;
    void RebuildRosePath(Gdiplus::PointF centre);
    void RefreshBox();
    // The circle arc of the sector, unscaled around the centre.
    void AddSectorArc(Gdiplus::GraphicsPath* path, Gdiplus::PointF centre, double radius);
};
