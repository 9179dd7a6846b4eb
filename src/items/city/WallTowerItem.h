#pragma once
// CWallTowerItem: a wall tower (item kind 26), a point item standing on a city wall. It is a
// square, a circle or a regular polygon centred on the point of its wall's centre line nearest
// the pointer and turned to the wall's direction there; it is drawn with a fill, a pyramid or
// round roof (TowerRoofDraw.cpp) or a flat texture, and a wall edge (stroke, texture,
// battlements). Its city wall holds it, stores it and places it again after every change of
// its own geometry.
//
// The parent is the city wall whose tower list holds the tower; it is looked up through the
// application's services (the current view) whenever the tower is placed again, and kept as it
// is when there is no main frame (the item previews set it themselves).
//
// Sources: WallTowerItem.cpp (placement, records, storage, bounds, drawing), TowerRoofDraw.cpp.
#include <vector>

#include "items/core/Item.h"
#include "items/toolsettings/WallTowerToolSettings.h"
#include "properties/city/CityWallProperties.h"
#include "properties/city/WallTowerProperties.h"

// The tower's outline kinds (stored as "Type").
enum TowerShapeType : int {
    TOWER_SHAPE_RECTANGLE = 0,
    TOWER_SHAPE_ELLIPSE = 1,
    TOWER_SHAPE_POLYGON = 2
};

class CWallTowerItem : public CItem
{
public:
    CWallTowerItem();
    // A copy has no parent link.
    CWallTowerItem(const CWallTowerItem& source);
    CWallTowerItem& operator=(const CWallTowerItem& source);
    ~CWallTowerItem() override;

    // ---- overrides
    CItem* Clone() override;
    // Stores the position only; the outline stays.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    // The transform tool's drag: a move that slides along the wall, re-rendered once.
    Gdiplus::RectF ProcessTransformTool(Gdiplus::PointF from, Gdiplus::PointF to, bool keepProportions,
                                        bool dragging, bool withItem, CItem* item) override;
    // Items being drawn follow the tower's outline within 5 / zoom.
    CItem* PointFollow(Gdiplus::PointF point, ItemType type, CItem* exclude) override;
    CItem* PointFollowComplex(Gdiplus::PointF point, Gdiplus::PointF second, ItemType type,
                              FollowType* follow) override;
    CItemProperties* GetProperties() override;
    // No handles: 1 when the point lies in the bounds, else 0.
    int ProcessTransformEditMouseOver(Gdiplus::PointF point, bool* overRotate) override;
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    using CItem::Draw;
    // Inside the first figure of the outline.
    bool ContainsPoint(CAppData appData) override;
    using CItem::ContainsPoint;
    // Moves the position; a placed tower slides back onto its wall.
    Gdiplus::RectF Transform(Gdiplus::Matrix* matrix, bool render) override;
    // Goes with its wall moved by the translation: the outline and the position move as the
    // wall's centre line does and the angle stays. (Placed again on the moved line, the tower
    // would be turned by a rounding, and at a corner it could take the other piece's turn.)
    // Returns its bounds before and after.
    Gdiplus::RectF MoveWithWall(Gdiplus::Matrix* matrix, bool render);
    // Moves the position to where the projections take it and goes back onto the wall; a
    // position outside the projection's latitudes and longitudes stays.
    void TransformProjection(CBaseProjection* from, CBaseProjection* to) override;
    using CItem::Transform;
    Gdiplus::PointF GetStartingPoint() override;
    Gdiplus::RectF GetBounds(bool rotated) override;
    // The outline, widened by the wall edge size + 2 when the edge is shown.
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override;
    Gdiplus::GraphicsPath* GetItemPath() override;
    // Object group "WallTower": the common record, "Path", "Path", "Type", "Position", "Angle" and
    // the record.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool undo) override;
    CToolSettings* GetToolSettings() override;
    void SetToolSettings(CToolSettings* settings) override;
    // A wall tower record or a city wall record (its look); both refused while the properties
    // are locked.
    bool SetProperties(CItemProperties* properties) override;

    // ---- placing
    // Adds the outline to out on the parent's centre line nearest p; sets the position and the
    // tower angle. Nothing when the parent has no segment or the shape kind is unknown.
    void AddTowerToPath(Gdiplus::GraphicsPath* out, Gdiplus::GraphicsPath* parent, Gdiplus::PointF p);
    // With a parent link: the outline on the parent's centre line, then the box refreshed.
    void SetFromParent(Gdiplus::GraphicsPath* path, Gdiplus::PointF p);
    // Takes the wall's record, finds the parent, places the tower again and renders it.
    void SetParentProperties(const CCityWallProperties& wall);
    // Finishes a tower placed with the tool at the preview point.
    void Create(CTileImageList* images, Gdiplus::Bitmap** itemSlot);
    bool IsPreview(CToolSettings settings);
    bool IsWithParent() const { return parentItem != nullptr; }
    void SetPreviewParent(CItem* parent) { parentItem = parent; }
    CItem* GetParentItem() const { return parentItem; }
    Gdiplus::PointF GetPosition() const { return position; }
    void SetTowerType(TowerShapeType type) { shapeType = type; }
    TowerShapeType GetTowerType() const { return shapeType; }
    double GetTowerAngle() const { return towerAngle; }
    CWallTowerProperties GetItemProperties() const { return properties; }
    // Makes the document's temporary tower reusable.
    void Reset();
    // The bounds of a path as the tower measures them: grown by the wall edge when shown, whole units.
    Gdiplus::RectF GetBounds(Gdiplus::GraphicsPath* path, bool unused);
    // The roof inside the outline w (already scaled), within r (see TowerRoofDraw.cpp).
    void DrawRoofTextureAndShading(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* w, Gdiplus::RectF r,
                                   bool ownBitmap, bool unused, double scale);

    CWallTowerProperties properties;
    CWallTowerToolSettings toolSettings;
    CCityWallProperties parentWall;  // the wall's record as last handed over; not stored

private:
    // The parent link found again through the current view; left alone without a main frame.
    void FindParent();
    // Parent found, outline rebuilt at the position.
    void Replace();

    Gdiplus::GraphicsPath* itemPath;
    CItem* parentItem = nullptr;  // borrowed: the city wall holding the tower
    Gdiplus::PointF position;
    TowerShapeType shapeType = TOWER_SHAPE_RECTANGLE;
    double towerAngle = 0.0;
};

// The pure geometry of tower roofs and ridges, on the points of a tower outline.
namespace towerroof {

struct Face {
    std::vector<Gdiplus::PointF> corners;  // eave start, eave end, apex
    double theta = 0.0;                    // eave angle of the face, degrees
};

// The apex of a rectangle (the middle of c0-c2) or of a polygon of n = points - 1 corners; false
// when the outline is too short or without extent.
bool Apex(TowerShapeType shape, const std::vector<Gdiplus::PointF>& c, Gdiplus::PointF& apex);
// The faces of a pyramid roof in drawing order (none for an ellipse, a short outline or one
// without extent).
std::vector<Face> Faces(TowerShapeType shape, const std::vector<Gdiplus::PointF>& c);
// The ridge lines as pairs of end points.
std::vector<std::pair<Gdiplus::PointF, Gdiplus::PointF>> Ridges(TowerShapeType shape,
                                                                const std::vector<Gdiplus::PointF>& c);
// Whether a face with eave angle theta is darkened under the shade angle.
bool IsShaded(double theta, int shadeAngle);
// A copy of the texture turned further by theta degrees (its angle flag set).
CPropertyTexture Turned(const CPropertyTexture& texture, double theta);

} // namespace towerroof
