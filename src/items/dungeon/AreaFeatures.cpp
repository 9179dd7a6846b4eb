// Rooms, corridors and caves: adding a feature, placed in the drawing order by the feature tool's
// placement; a combined feature is selected once added.
#include "items/annotation/FeatureItem.h"
#include "items/annotation/FeatureOrder.h"
#include "items/core/DirtyRect.h"
#include "items/dungeon/AreaChildHooks.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/DungeonChildLists.h"
#include "items/dungeon/RoomItem.h"

using namespace Gdiplus;

namespace dungeonarea {

CItem* AddFeatureChild(CParentItem& area, CDungeonChildLists& children, CItem* item, const CAppData& data,
                       RectF* dirty, FeaturePlacement placement)
{
    area.WriteAppData() = data;
    auto* feature = dynamic_cast<CFeatureItem*>(item);
    if (feature == nullptr)
        return nullptr;
    // A working copy decides the place and the area; the argument stays as it was.
    CFeatureItem working(*feature);
    auto* added = new CFeatureItem();
    *added = working;
    PlaceNewFeature(children.features, added, working, placement);
    if (added->GetFeatureType() == FEATURE_TYPE_COMBINED)
        area.AddItemToSelection(added, PointF(0.0f, 0.0f), area.appData, false);
    // (art drawn past its box is composed and redrawn whole)
    RectF rect = UniteDirty(working.GetRotatedBounds(), working.GetDangle());
    if (added->IsLightBlockingCapable())
        area.AddLightSourceUpdate(&rect);
    area.PreRenderCombined(false, wxString(), rect, false);
    if (dirty != nullptr)
        *dirty = rect;
    return added;
}

} // namespace dungeonarea

using dungeonarea::AddFeatureChild;

// The trailing flag has no use in an area: the combined bitmap is always drawn again.
CItem* CRoomItem::AddFeature(CItem* item, CAppData data, RectF* dirty, FeaturePlacement placement, bool)
{
    return AddFeatureChild(*this, children, item, data, dirty, placement);
}
CItem* CCorridorItem::AddFeature(CItem* item, CAppData data, RectF* dirty, FeaturePlacement placement, bool)
{
    return AddFeatureChild(*this, children, item, data, dirty, placement);
}
CItem* CCaveItem::AddFeature(CItem* item, CAppData data, RectF* dirty, FeaturePlacement placement, bool)
{
    return AddFeatureChild(*this, children, item, data, dirty, placement);
}
