#pragma once
// CClosedAreaItem: what the closed overland areas (regions, boundaries, contour regions and,
// later, water) share: a plain item with its creation tool's settings record, its property
// record and one closed outline of its own; the point-adding rules of every pen while the user
// draws, the finishing step that closes the outline, storage (object group of the kind: common
// record, outline, click path, property group), positioning by the centroid, bounds, and the
// transfer of an area look from other kinds' records.
#include <functional>
#include <memory>
#include <vector>
#include "geometry/LayerPieces.h"
#include "items/core/Item.h"

class CPropertyOutline;
class CPropertySoftEdge;
class CPropertySolidFill;
class CPropertyTexture;

struct PreparedSoftArea;

class CClosedAreaItem : public CItem
{
public:
    ~CClosedAreaItem() override;

    // Whether a soft edge's layer pieces may be made ahead of the drawing (PrepareSoftArea; on by
    // default). The pixels are the same either way.
    static void PrepareSoftAreas(bool on);
    // Lets go of the pieces made ahead that the drawing did not take.
    void DropPreparedSoftArea();

    // Moves the item so that its centroid lands on the point (the flag is not used).
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    CItemProperties* GetProperties() override { return &Record(); }
    // One point while drawing, by the pen of the tool settings.
    void AddPoint(Gdiplus::PointF point) override;
    // The flattened outline (optionally unturned about the centroid) widened by the kind's margin,
    // x and y truncated, width and height rounded up.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The outline size.
    double GetPenWidth() override;
    Gdiplus::GraphicsPath* GetItemPath() override { return outlinePath; }
    // Object group of the kind: common record, outline, click path, then the property group.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    // A new pen clears the Bezier and freehand state (freehand starts at the last point); then
    // the whole record is copied in.
    void SetToolSettings(CToolSettings* settings) override;

    // Empties the item for a new drawing.
    virtual void Reset();
    // The outline and click path as one closed polygon, the shape marked changed and the box
    // refreshed (legend samples, previews and tests).
    void SetPolygon(const std::vector<Gdiplus::PointF>& points);
    // The same with a rectangle.
    void SetRect(Gdiplus::RectF rect);

protected:
    CClosedAreaItem(ItemType type, const CToolSettings& defaults);
    CClosedAreaItem(const CClosedAreaItem& source);
    // The area part of an assignment: the common part, the selected flag, start point, tool
    // settings, texture list and a copy of the outline (the record is the kind's).
    void AssignArea(const CClosedAreaItem& source);

    // The finishing step of every kind: textures and slot kept, a new id, the closing stretch
    // by pen, the figure closed, optional simplification, the box refreshed and the bitmap
    // rendered.
    void FinishArea(CTileImageList* textures, Gdiplus::Bitmap** slot, bool simplify, double tolerance,
                    bool follow);
    // The cached render rectangle cleared and the rotated box computed again.
    void RefreshBounds();
    // Selected under the transform tool or the shape-points edit with the outline hidden: the
    // outline in a faint pen, then the base box and handles.
    void DrawOutlineSelectionBox(Gdiplus::Graphics* graphics, PointEditPointType kind, double scale);
    // The outline scaled by the zoom, moved by minus the bounds' origin when drawing into the
    // item's own bitmap.
    Gdiplus::GraphicsPath* DrawingPath(double zoom, bool ownBitmap, Gdiplus::RectF bounds);
    // The plain look of an area: the solid fill (when shown), then the texture (when shown and a
    // texture list is set) over path, whose bounds w are scaled by the zoom for the extent.
    void DrawFillAndTexture(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, const Gdiplus::RectF& w,
                            double zoom, const CPropertySolidFill& fill, const CPropertyTexture& texture);
    // The soft-edged look of an area: the fill and texture made in layer pieces only where the
    // target shows them (each grown by the blur's reach), masked by the outline path (already
    // scaled, bounds w) softened by the spread times the zoom. b is the item's bounds.
    void DrawSoftArea(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, const Gdiplus::RectF& w,
                      const Gdiplus::RectF& b, double zoom, bool intoBitmap, const CPropertySolidFill& fill,
                      const CPropertyTexture& texture, const CPropertySoftEdge& softEdge);
    // The layer pieces DrawSoftArea would make on the target, drawn there untextured and not into
    // the item's own bitmap: jobs that make them (each touches only its own piece and the memo
    // of the mask's area) are added, with the pieces' bytes; taken by the next DrawSoftArea with
    // the same pieces. Nothing when the area is textured or shows nothing.
    void PrepareSoftArea(Gdiplus::Graphics* target, Gdiplus::GraphicsPath* path, const Gdiplus::RectF& b, double zoom,
                         const CPropertySolidFill& fill, const CPropertyTexture& texture,
                         const CPropertySoftEdge& softEdge, std::vector<std::function<void()>>* jobs,
                         size_t* bytes);
    // The aids of an outline being drawn: the preview path or the next segment's preview, the
    // drawing bounds and the start point symbol.
    void DrawDrawingAids(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* path, double zoom);
    // The frame of a layer drawn in pieces (only the part the target shows is ever made): the
    // size of the bounds times the zoom (truncated) and its place on the target (the origin for
    // the item's own bitmap), of any size; only an empty layer or one placed beyond integer reach
    // is refused.
    static bool LayerSpan(const Gdiplus::RectF& bounds, double zoom, bool intoBitmap, double& width, double& height,
                          Gdiplus::PointF& origin);
    // The outline's pen for vector export: its colour with its opacity, width the outline size
    // (not scaled), its dash style, round caps and join.
    static void SetExportPen(Gdiplus::Pen& pen, const CPropertyOutline& outline);
    // The outline scaled by the export scale.
    Gdiplus::GraphicsPath* ExportPath(double scale);
    // Whether a drawing shows only the wire: during a live drag or while the selected item is
    // point-edited.
    bool IsWireframe() const;

    // An area look taken from another kind's record, each value only where the source's flag
    // bit is set: Canvas fill and texture; Landmass, Cave fill, outline, texture; Corridor and
    // Closed Area fill, their walls' outline, texture; Zone also the soft edge (when softEdge is
    // given). False for any other kind.
    static bool TakeAreaLook(const CItemProperties* source, CPropertySolidFill& fill, CPropertyOutline& outline,
                             CPropertySoftEdge* softEdge, CPropertyTexture& texture);

    virtual CItemProperties& Record() = 0;
    virtual const CPropertyOutline& OutlineRecord() = 0;
    // How far the bounds grow on every side.
    virtual double BoundsMargin() = 0;

    CToolSettings toolSettings;
    Gdiplus::GraphicsPath* outlinePath;  // owned
    SoftEdgeAreaMemo softEdgeArea;  // the area the last soft edge's mask filled
    std::shared_ptr<PreparedSoftArea> preparedSoft;  // pieces made ahead for the next drawing

};
