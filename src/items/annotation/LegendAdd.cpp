// CLegendItem: how samples enter a legend. Each hook stores its own copy of the drawn item (the
// caller keeps the one it passed) where and as large as it was drawn, or joins it to a route
// sample it touches, and re-renders the legend inside the sample's area and text box.
#include <algorithm>

#include "archive/AppServices.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LabelText.h"
#include "items/annotation/LegendItem.h"
#include "items/annotation/LineItem.h"
#include "items/annotation/ShapeItem.h"
#include "items/core/DirtyRect.h"
#include "items/core/LayersItem.h"
#include "items/overland/BoundaryItem.h"
#include "items/overland/ContourRegionItem.h"
#include "items/overland/LakeItem.h"
#include "items/overland/RailroadItem.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RiverItem.h"
#include "items/overland/RoadItem.h"
#include "items/overland/SearouteItem.h"

using namespace Gdiplus;

namespace {

const RectF kEmpty(0.0f, 0.0f, 0.0f, 0.0f);

// A default item of the class T assigned the given one; null when the item is not a T.
template <class T>
CItem* CopyAs(CItem* item)
{
    // The cast tests the object's real class, so an item whose type tag and class disagree yields
    // null here, and StoreCopy then stores nothing.
    auto* source = dynamic_cast<T*>(item);
    if (source == nullptr)
        return nullptr;
    // T must be default constructible and assignable. The new object belongs to whoever receives
    // the pointer; StoreCopy puts it straight into a sample list.
    auto* copy = new T();
    *copy = *source;
    return copy;
}

// The kind's own join of the drawn route into a sample: Merge for a tool shape (roads,
// railroads, rivers), else the kind's end-to-end Add.
void JoinRoute(CItem* sample, CItem* drawn)
{
    // An item without tool settings counts as not drawn with the shape tool and takes the
    // end-to-end join below.
    CToolSettings* settings = drawn->GetToolSettings();
    const bool shape = settings != nullptr && settings->PenType == PEN_SHAPE;
    // Only these three kinds can merge as areas. A travel route or a line goes to its own Add even
    // when it was drawn with the shape tool.
    switch (drawn->GetItemType()) {
    case ITEM_ROAD:
    case ITEM_RAILROAD:
    case ITEM_RIVER:
        if (shape) {
            sample->Merge(drawn, BooleanPathUnion, nullptr);
            return;
        }
        break;
    default:
        break;
    }
    // Both sides are tested, the sample by its class and the drawn item by its type tag. The
    // static_casts of the drawn item rely on IsKind having matched tag and class before AddRoute
    // was entered. When no pair fits, the sample stays as it was and nothing is reported.
    if (auto* road = dynamic_cast<CRoadItem*>(sample); road != nullptr && drawn->GetItemType() == ITEM_ROAD)
        road->AddRoad(*static_cast<CRoadItem*>(drawn));
    else if (auto* rail = dynamic_cast<CRailroadItem*>(sample); rail != nullptr && drawn->GetItemType() == ITEM_RAILROAD)
        rail->AddRailroad(*static_cast<CRailroadItem*>(drawn));
    else if (auto* river = dynamic_cast<CRiverItem*>(sample); river != nullptr && drawn->GetItemType() == ITEM_RIVER)
        river->AddRiver(*static_cast<CRiverItem*>(drawn));
    else if (auto* route = dynamic_cast<CSearouteItem*>(sample);
             route != nullptr && drawn->GetItemType() == ITEM_TRAVEL_ROUTE)
        route->AddSearoute(*static_cast<CSearouteItem*>(drawn));
    else if (auto* line = dynamic_cast<CLineItem*>(sample); line != nullptr && drawn->GetItemType() == ITEM_LINE)
        line->AddLine(*static_cast<CLineItem*>(drawn));
}

} // namespace

// The automatic text starts 5 units right of the sample and is centred on it by the font size, not
// by the height of the 200 by 200 box. For bounds (10, 20, 40, 30) and size 12 the box starts at X
// = 10 + 40 + 5 = 55 and Y = 35 - 6 = 29. DrawAutoLegendLabels computes the same place at scale 1,
// so the two must change together.
RectF CLegendItem::LabelBox(const RectF& b) const
{
    const REAL centre = b.Y + b.Height / 2.0f;
    const double size = properties.GetFontProperties().GetSize();
    return RectF(b.X + b.Width + 5.0f, static_cast<REAL>(centre - size / 2.0), 200.0f, 200.0f);
}

// Widens an area to be redrawn by the text box of a sample. With texts switched off the area comes
// back unchanged; an area with no width or no height is replaced by the box, so its corner does
// not stretch the result.
RectF CLegendItem::GetItemLabelBounds(RectF sampleBounds, RectF area)
{
    if (!properties.GetLabelShow())
        return area;
    const RectF box = LabelBox(sampleBounds);
    if (area.Width == 0.0f || area.Height == 0.0f)
        return box;
    return JoinRects(area, box);
}

// Measures the text really drawn beside the sample, where the other overload takes the full 200 by
// 200 box. A null sample, one without a record, or a font that can't be made gives an empty
// rectangle. The label-show setting is not looked at here.
RectF CLegendItem::GetItemLabelBounds(CItem* sample)
{
    RectF measured = kEmpty;
    if (sample == nullptr)
        return measured;
    CItemProperties* record = sample->GetProperties();
    if (record == nullptr)
        return measured;
    FontFamily family(labeltext::Utf16(properties.GetFontProperties().GetFace()).c_str());
    if (!family.IsAvailable())
        return measured;
    Font font(&family, static_cast<REAL>(properties.GetFontProperties().GetSize()), GetFontStyle(), UnitPixel);
    if (!font.IsAvailable())
        return measured;
    StringFormat format;
    // The alignment moves the text within the 200 wide box, so it has to be set for the measured
    // rectangle to lie where the text is drawn. A value outside 0 to 2 keeps the format's default.
    switch (properties.GetFontAlignment()) {
    case 0: format.SetAlignment(StringAlignmentNear); break;
    case 1: format.SetAlignment(StringAlignmentCenter); break;
    case 2: format.SetAlignment(StringAlignmentFar); break;
    default: break;
    }
    // Nothing is drawn on this bitmap; it only provides a Graphics to measure with.
    Bitmap scratch(200, 200, PixelFormat32bppPARGB);
    Graphics graphics(&scratch);
    const std::u16string text = labeltext::Utf16(record->m_name.GetName());
    RectF box;
    // The length is passed explicitly, and a failed measurement leaves the empty rectangle in
    // place.
    if (graphics.MeasureString(text.c_str(), static_cast<INT>(text.size()), &font, LabelBox(sample->GetBounds(false)),
                               &format, &box) == Ok)
        measured = box;
    return measured;
}

// The legend's one way of taking over a copy, used by all the hooks except AddFeature, which has
// to choose the position itself. The item must not be null. A kind without a case, or a class that
// does not fit its kind, returns null and leaves the lists unchanged.
CItem* CLegendItem::StoreCopy(CItem* item)
{
    CItem* copy = nullptr;
    switch (item->GetItemType()) {
    case ITEM_REGION: copy = CopyAs<CRegionItem>(item); break;
    case ITEM_CONTOUR_REGION: copy = CopyAs<CContourRegionItem>(item); break;
    case ITEM_WATER: copy = CopyAs<CLakeItem>(item); break;
    case ITEM_RIVER: copy = CopyAs<CRiverItem>(item); break;
    case ITEM_ROAD: copy = CopyAs<CRoadItem>(item); break;
    case ITEM_TRAVEL_ROUTE: copy = CopyAs<CSearouteItem>(item); break;
    case ITEM_RAILROAD: copy = CopyAs<CRailroadItem>(item); break;
    case ITEM_BOUNDARY: copy = CopyAs<CBoundaryItem>(item); break;
    case ITEM_SHAPE: copy = CopyAs<CShapeItem>(item); break;
    case ITEM_LINE: copy = CopyAs<CLineItem>(item); break;
    case ITEM_FEATURE: copy = CopyAs<CFeatureItem>(item); break;
    case ITEM_LABEL: copy = CopyAs<CLabelItem>(item); break;
    default: break;
    }
    // The copy goes to the end of its kind's list, and lists are drawn from front to back, so it
    // lies over the earlier samples of that kind.
    if (copy != nullptr)
        GetItemArrayForItem(copy->GetItemType())->push_back(copy);
    return copy;
}

// Sends an item to the hook of its kind. A null result does not always mean failure: a route
// joined to an existing sample and a label that replaced the selected one also return null,
// because no new sample was made.
CItem* CLegendItem::AddItem(CItem* item, CAppData data, RectF* dirty, int landmass)
{
    if (item == nullptr)
        return nullptr;
    switch (item->GetItemType()) {
    case ITEM_REGION: return AddRegion(item, data, dirty);
    case ITEM_BOUNDARY: return AddBoundary(item, data, dirty);
    case ITEM_WATER: return AddLake(item, data, dirty);
    case ITEM_RIVER: return AddRiver(item, data, dirty, landmass);
    case ITEM_ROAD: return AddRoad(item, data, dirty, landmass);
    case ITEM_TRAVEL_ROUTE: return AddTravelroute(item, data, dirty, landmass);
    case ITEM_SHAPE: return AddShape(item, data, dirty);
    case ITEM_RAILROAD: return AddRailroad(item, data, dirty, landmass);
    case ITEM_LINE: return AddLine(item, data, dirty, landmass);
    case ITEM_CONTOUR_REGION: return AddContourRegion(item, data, dirty);
    case ITEM_LABEL: return AddLabel(item, data, dirty);
    // Through this entry a feature is placed on top, at the end of the feature list; other
    // placements need a direct call of AddFeature.
    case ITEM_FEATURE: return AddFeature(item, data, dirty, FEATURE_PLACEMENT_TOP, true);
    default: return nullptr;
    }
}

// ---------------------------------------------------------------- closed areas

namespace {

// Checks the type tag and the class together, and accepts null as a plain no. The hooks call it
// first, and their later static_casts depend on it.
template <class T>
bool IsKind(CItem* item, ItemType kind)
{
    return item != nullptr && item->GetItemType() == kind && dynamic_cast<T*>(item) != nullptr;
}

} // namespace

// The shared body of the hooks for closed kinds. A water sample is rendered before its bounds are
// read. The redraw covers those bounds and the text box beside them. The rectangle argument has no
// name and is not filled in, so callers get no changed area from these hooks.
#define LEGEND_CLOSED_HOOK(Name, Class, Kind)                                                                  \
    CItem* CLegendItem::Name(CItem* item, CAppData, RectF*)                                                   \
    {                                                                                                          \
        if (!IsKind<Class>(item, Kind))                                                                        \
            return nullptr;                                                                                    \
        CItem* sample = StoreCopy(item);                                                                       \
        if (Kind == ITEM_WATER)                                                                                \
            sample->PreRenderItem(false, wxString(), kEmpty);                                                  \
        const RectF b = sample->GetBounds(false);                                                              \
        PreRenderCombined(false, wxString(), GetItemLabelBounds(b, b), false);                                 \
        return sample;                                                                                         \
    }

// Each class and kind pair must agree with the matching case in StoreCopy: the macro uses the
// returned sample without a null test.
LEGEND_CLOSED_HOOK(AddRegion, CRegionItem, ITEM_REGION)
LEGEND_CLOSED_HOOK(AddContourRegion, CContourRegionItem, ITEM_CONTOUR_REGION)
LEGEND_CLOSED_HOOK(AddLake, CLakeItem, ITEM_WATER)
LEGEND_CLOSED_HOOK(AddBoundary, CBoundaryItem, ITEM_BOUNDARY)
LEGEND_CLOSED_HOOK(AddShape, CShapeItem, ITEM_SHAPE)

#undef LEGEND_CLOSED_HOOK

// ---------------------------------------------------------------- routes

CItem* CLegendItem::AddRoute(CItem* item, RectF* dirty, int landmass)
{
    // Either joins the drawn route to the one or two samples its ends touch and returns null, or
    // stores a copy and returns that. The item must already have passed IsKind, since it is used
    // here without a test.
    const ItemType kind = item->GetItemType();
    // A reference, so that the erase below shortens the legend's own list.
    std::vector<CItem*>& samples = *GetItemArrayForItem(kind);
    CToolSettings* settings = item->GetToolSettings();
    RectF b = kEmpty;
    CItem* result = nullptr;
    bool joined = false;
    // Where the texts of the samples a join touches stood and stand now: each text stands beside
    // its sample's bounds, which the join changes (a text taller than its road reaches past them).
    RectF texts = kEmpty;
    const auto takeText = [&](CItem* sample) {
        if (properties.GetLabelShow())
            texts = UniteDirty(texts, LabelBox(sample->GetBounds(false)));
    };
    // Joining happens only when the item's tool settings ask for it; otherwise touching routes
    // stay separate samples.
    if (settings != nullptr && settings->Merge && !samples.empty()) {
        // The ends are read before any join and only these two points decide what is touched. A
        // route that merely crosses a sample in its middle is not joined to it.
        const PointF start = item->GetStartingPoint();
        const PointF last = item->GetLastPoint();
        CItem* first = nullptr;
        size_t firstIndex = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            CItem* sample = samples[i];
            if (!sample->ContainsPoint(start, appData) && !sample->ContainsPoint(last, appData))
                continue;
            // The first touched sample takes in the route, and the search goes on for one more.
            // With three samples and a route from sample 0 to sample 2, sample 0 is extended, 1 is
            // passed over, and 2 absorbs 0; the layers entry carries position 0 and the old
            // samples 1 and 2 remain.
            if (first == nullptr) {
                first = sample;
                firstIndex = i;
                takeText(first);
                JoinRoute(first, item);
                // Kept by value, so the area stays usable after the first sample is destroyed
                // further down.
                b = first->GetBounds(false);
                takeText(first);
                continue;
            }
            // The second touched sample absorbs the first, which goes; the layers tree is told
            // once, with the removed sample's full address taken while it still exists.
            takeText(sample);
            // The first sample is removed only when the merge reports success. Otherwise both
            // stay, the first one already holding the drawn route.
            if (sample->Merge(first, BooleanPathUnion, nullptr)) {
                takeText(sample);
                auto* entry = new CLayersItem();
                entry->SetLandmassPosition(landmass);
                // The index from before the erase, which is the place the sample had when it was
                // found.
                entry->SetItemPosition(static_cast<int>(firstIndex));
                entry->SetItemType(kind);
                AppServices().GetChildParentage(first, entry);
                // The pointer leaves the list before the object is destroyed, so the list holds no
                // dangling entry while DestroySample runs.
                samples.erase(samples.begin() + static_cast<std::ptrdiff_t>(firstIndex));
                DestroySample(first);
                AppServices().PostLayersDeleteItem(entry);
            }
            // Leaves the loop whether or not the merge succeeded. At most two samples are joined
            // by one route, and the index is not used again after the erase has shifted the list.
            break;
        }
        joined = first != nullptr;
    }
    // Reached with merging off, with no samples yet, or with neither end on a sample.
    if (!joined) {
        result = StoreCopy(item);
        if (result == nullptr)
            return nullptr;
        b = result->GetBounds(false);
        // A new river needs its path built before it is rendered, and rendered before the combined
        // bitmap draws it.
        if (kind == ITEM_RIVER) {
            static_cast<CRiverItem*>(result)->BuildRiverPath();
            result->PreRenderItem(false, wxString(), kEmpty);
            b = item->GetBounds(false);
            PreRenderItem(false, wxString(), kEmpty);
        }
    }
    // Done for joined and new rivers alike. The water samples, and the box where the river's area
    // meets it, are rendered anew first, because the combined bitmap is put together from these
    // finished pictures.
    if (kind == ITEM_RIVER) {
        for (CItem* water : waterSamples)
            water->PreRenderItem(false, wxString(), kEmpty);
        if (RectsIntersect(b, GetBounds(false)))
            PreRenderItem(false, wxString(), kEmpty);
    }
    // Covers the drawn item's text box, the sample's area and the texts gathered during a join.
    // Without a join the gathered part is empty.
    const RectF r = UniteDirty(GetItemLabelBounds(item->GetBounds(false), b), texts);
    PreRenderCombined(false, wxString(), r, false);
    if (dirty != nullptr)
        *dirty = r;
    return result;
}

// The five route hooks only check the kind and pass on to AddRoute. The application data they are
// given is not used; AddRoute tests points with the legend's own.
CItem* CLegendItem::AddRiver(CItem* item, CAppData, RectF* dirty, int landmass)
{
    return IsKind<CRiverItem>(item, ITEM_RIVER) ? AddRoute(item, dirty, landmass) : nullptr;
}

CItem* CLegendItem::AddRoad(CItem* item, CAppData, RectF* dirty, int landmass)
{
    return IsKind<CRoadItem>(item, ITEM_ROAD) ? AddRoute(item, dirty, landmass) : nullptr;
}

CItem* CLegendItem::AddRailroad(CItem* item, CAppData, RectF* dirty, int landmass)
{
    return IsKind<CRailroadItem>(item, ITEM_RAILROAD) ? AddRoute(item, dirty, landmass) : nullptr;
}

CItem* CLegendItem::AddTravelroute(CItem* item, CAppData, RectF* dirty, int landmass)
{
    return IsKind<CSearouteItem>(item, ITEM_TRAVEL_ROUTE) ? AddRoute(item, dirty, landmass) : nullptr;
}

CItem* CLegendItem::AddLine(CItem* item, CAppData, RectF* dirty, int landmass)
{
    return IsKind<CLineItem>(item, ITEM_LINE) ? AddRoute(item, dirty, landmass) : nullptr;
}

// ---------------------------------------------------------------- labels and features

CItem* CLegendItem::AddLabel(CItem* item, CAppData data, RectF*)
{
    if (!IsKind<CLabelItem>(item, ITEM_LABEL))
        return nullptr;
    // The legend takes over the given application data before anything is rendered, unlike the
    // route hooks.
    WriteAppData() = data;
    const auto& given = *static_cast<CLabelItem*>(item);
    // What a label's picture covers: its turned box, and the glyphs' overhang past it (a "j"
    // hangs left of its box, descenders below it).
    const auto covered = [](CItem* label) {
        return UniteDirty(label->GetRotatedBounds(), label->GetBoundsWithDangle());
    };
    RectF r = kEmpty;
    CItem* result = nullptr;
    // A selected label is overwritten in place and keeps its position in the list; only the first
    // selected one is considered. Without a selection the item is stored as a new sample.
    auto chosen = std::find_if(labelSamples.begin(), labelSamples.end(), [](CItem* l) { return l->IsSelected(); });
    if (chosen != labelSamples.end()) {
        auto* label = static_cast<CLabelItem*>(*chosen);
        // Taken before the assignment, because afterwards the old extent is gone and its picture
        // could not be cleared.
        const RectF was = covered(label);
        *label = given;
        label->FinishEditing();
        RemoveFromSelection(label);
        // Old and new extent together, so that a shorter text leaves nothing of the longer one
        // behind.
        r = JoinRects(was, covered(label));
    } else {
        result = StoreCopy(item);
        r = covered(result);
    }
    PreRenderCombined(false, wxString(), r, false);
    return result;
}

CItem* CLegendItem::AddFeature(CItem* item, CAppData data, RectF* dirty, FeaturePlacement placement, bool)
{
    if (!IsKind<CFeatureItem>(item, ITEM_FEATURE))
        return nullptr;
    // The local copy stands in for the new feature in the ordering below, and its address tells it
    // from the samples. The heap object is what enters the list.
    CFeatureItem f(*static_cast<CFeatureItem*>(item));
    WriteAppData() = data;
    auto* stored = new CFeatureItem();
    *stored = f;
    const bool single = f.GetFeatureType() == FEATURE_TYPE_SINGLE;
    // A feature that is not single ignores the requested placement and goes to the end of the
    // list, which is drawn last.
    if (placement == FEATURE_PLACEMENT_TOP || !single) {
        featureSamples.push_back(stored);
        // A combined feature is selected once it is in the list.
        if (stored->GetFeatureType() == FEATURE_TYPE_COMBINED)
            AddItemToSelection(stored, PointF(0.0f, 0.0f), appData, false);
    } else if (placement == FEATURE_PLACEMENT_BOTTOM) {
        // The front of the list is drawn first, so this sample lies beneath the other features.
        featureSamples.insert(featureSamples.begin(), stored);
    } else {
        // Any other placement sorts the feature in among the samples whose bounds overlap its own;
        // those elsewhere have no say.
        const RectF n = f.GetBounds(false);
        std::vector<CItem*> order;
        for (CItem* sample : featureSamples)
            if (RectsIntersect(sample->GetBounds(false), n))
                order.push_back(sample);
        if (order.empty()) {
            featureSamples.push_back(stored);
        } else {
            order.push_back(&f);
            // Only the new feature moves: first by its left edge, then by its bottom edge.
            const auto sweep = [&](auto key) {
                // Bubble passes that swap only pairs containing the new feature, so the samples
                // keep their order among themselves. Equal keys are not swapped.
                for (size_t k = 1; k < order.size(); ++k) {
                    bool swapped = false;
                    for (size_t j = 0; j + k < order.size(); ++j) {
                        if ((order[j] == &f || order[j + 1] == &f) && key(order[j]) > key(order[j + 1])) {
                            std::swap(order[j], order[j + 1]);
                            swapped = true;
                        }
                    }
                    if (!swapped)
                        break;
                }
            };
            // Take A (left 0, bottom 50), B (left 10, bottom 80) and a new feature (left 5, bottom
            // 60). The order starts as A, B, new; the left edges move it to A, new, B, and the
            // bottom edges leave that alone. It is inserted before B, so it is drawn over A and
            // under B.
            sweep([](CItem* i) { return i->GetBounds(false).X; });
            sweep([](CItem* i) {
                const RectF r = i->GetBounds(false);
                return r.Y + r.Height;
            });
            // The sorted order is turned back into a place in the full list: straight before the
            // sample that follows, or at the very end when none does.
            const auto at = std::find(order.begin(), order.end(), &f);
            if (at + 1 == order.end())
                featureSamples.push_back(stored);
            else
                featureSamples.insert(std::find(featureSamples.begin(), featureSamples.end(), *(at + 1)), stored);
        }
    }
    const RectF r = GetItemLabelBounds(f.GetBounds(false), f.GetRotatedBounds());
    PreRenderCombined(false, wxString(), r, false);
    if (dirty != nullptr)
        *dirty = r;
    return stored;
}
