#pragma once
// CBridgeItem: a bridge (item kind 27) on a city or overland map: an open centre line of one or
// more segments, each with its own deck width. The deck is a band around each segment, covered
// with planks, bordered by railings and set with posts (BridgeDraw.cpp). The segment editing is
// the shared one of CSegmentedPathItem; bridges have no children and keep no perimeter caches.
#include <vector>

#include "items/toolsettings/BridgeToolSettings.h"
#include "items/dungeon/SegmentedPathItem.h"
#include "properties/city/BridgeProperties.h"

class CBridgeItem : public CSegmentedPathItem<CItem>
{
public:
    CBridgeItem();
    CBridgeItem(const CBridgeItem& source);
    CBridgeItem& operator=(const CBridgeItem& source);
    ~CBridgeItem() override;

    CItem* Clone() override;
    // Points of other items never follow a bridge.
    CItem* PointFollow(Gdiplus::PointF, ItemType, CItem*) override { return nullptr; }
    CItem* PointFollowComplex(Gdiplus::PointF, Gdiplus::PointF, ItemType, FollowType*) override { return nullptr; }
    // The record with its size-common flag and, for a selected segment, that segment's width.
    CItemProperties* GetProperties() override;
    // The deck, planks, deck texture, shading, railings and posts (BridgeDraw.cpp).
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // One deck stroke for the whole bridge at the record's width: no planks, railings or posts.
    void Draw(SvgGraphics* graphics, double scale) override;
    // Points edit: near the centre line or on a handle; transform: the selection box; otherwise
    // inside the deck band.
    bool ContainsPoint(CAppData appData) override;
    bool ContainsPoint(Gdiplus::PointF point, CAppData appData) override;
    // The centre line widened by the widest segment (and both railings), grown by the posts'
    // diagonal when they are shown; snapped outwards to whole pixels.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The widest segment plus the railing width, shown or not.
    double GetPenWidth() override;
    // The centre line widened by the record's deck width; the kind is not consulted.
    void GetPerimeterPath(Gdiplus::GraphicsPath* out, PerimeterPath kind) override;
    // Object group "Bridge": the common record, the item path, the click path, "SW" (versions
    // from 0.26 on), the record. Older files give every point the stored deck width; a segment
    // without a stored width takes the last one, or the deck width.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool undo) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    // A bridge record; answers whether it was applied.
    bool SetProperties(CItemProperties* properties) override;

    // Finishes a drawn bridge: a new id, the box, one surplus width dropped, the cached bitmap.
    void CreateBridge(CTileImageList* textures, Gdiplus::Bitmap** slot);
    // Joins a second bridge into this one; a touching piece continues the touched segment.
    // False, this bridge unchanged, when nothing of it takes the other.
    bool AddBridge(CBridgeItem bridge);
    // Empties the bridge for the next drawing.
    void Reset();
    // A copy of the record with the size-common flag and, for a single segment, its width.
    CBridgeProperties GetItemProperties();

    CBridgeProperties properties;
    CBridgeToolSettings toolSettings;

protected:
    int SegmentSize() override { return properties.m_size; }
    void MarkSegmentSizesEdited() override { properties.m_flags |= CBridgeProperties::FLAG_SIZE; }
};
