// The feature tool's press: a click stamps one copy of the temporary feature centred on the
// pointer (after the random jitter of scale, angle and flips), or adds a point to a path or
// region outline. AddFeature puts one feature into the map for the click, the drag stamping and
// the colligate command.
#include <algorithm>
#include <limits>
#include <vector>
#include "app/VizOdirazaDoc.h"
#include "items/annotation/FeatureItem.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "items/core/LayersItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

bool ItemHolds(CItem* item, PointF point, const CAppData& data)
{
    return item->ContainsPoint(point, data);
}

// The parent of a feature the landmass has just taken, and the feature's place in its list,
// looked for where the add puts it without walking the map: at the end or the start of the
// feature list of the landmass or of one of its areas (a legend's samples are left to the
// walk), then anywhere in the landmass's own list (the
// automatic stacking places between). An item is listed once, so a list holding it is its
// parent's. None when not found there.
CItem* NewFeatureParent(CLandmassItem* landmass, CItem* added, int* position)
{
    auto atAnEnd = [added](std::vector<CItem*>* list) {
        if (list == nullptr || list->empty())
            return -1;
        if (list->back() == added)
            return int(list->size()) - 1;
        return list->front() == added ? 0 : -1;
    };
    std::vector<CItem*>* own = landmass->GetItemArrayForItem(ITEM_FEATURE);
    if ((*position = atAnEnd(own)) >= 0)
        return landmass;
    std::vector<CParentItem*> areas;
    landmass->GetAllParentsVector(&areas);
    for (CParentItem* area : areas)
        if (area->GetItemType() != ITEM_LEGEND && (*position = atAnEnd(area->GetItemArrayForItem(ITEM_FEATURE))) >= 0)
            return area;
    if (own != nullptr) {
        const auto it = std::find(own->rbegin(), own->rend(), added);
        if (it != own->rend()) {
            *position = int(own->rend() - it) - 1;
            return landmass;
        }
    }
    *position = -1;
    return nullptr;
}

} // namespace

void CVLTView::ProcessFeatureToolLDown(PointF point, CFeatureItem* item, CFeatureToolSettings* settings)
{
    if (item == nullptr || settings == nullptr || m_pDoc == nullptr)
        return;
    const CFeatureListEntry art = m_pDoc->m_defaultFeature.m_image;
    if (art.fileName.IsEmpty() && art.category.IsEmpty() && art.artSet.IsEmpty())
        return;
    // the panel's artwork on the temporary feature; a missing one stamps the stand-in square
    CTileImage* image = nullptr;
    if (m_pFeatureImages == nullptr || !m_pFeatureImages->LoadTileImage(art.fileName, art.category, art.artSet, &image))
        image = nullptr;
    if (item->properties.m_image != art) {
        CFeatureProperties withArt = item->GetFeatureProperties();
        withArt.m_image = art;
        withArt.m_flags |= CFeatureProperties::FLAG_IMAGE;
        item->SetProperties(&withArt);
    }

    const double keptAngle = item->rotationAngle;
    ApplyJitterTempFeature();

    const PointF size = CFeatureItem::ArtworkSize(image);
    const float W = size.X, H = size.Y;
    item->SetSize(size);
    CFeatureProperties own = item->GetFeatureProperties();
    item->SetProperties(&own);

    const int mode = int(settings->ToolMode);
    auto captureForCurve = [&]() {
        if (settings->PenType == PEN_BEZIER && m_pMapWindow != nullptr && !m_pMapWindow->HasCapture())
            m_pMapWindow->CaptureMouse();
    };
    if (mode >= 0 && mode <= 3) {
        // centred on the click at the panel's scale (the scale before the jitter)
        const double s = m_pDoc->m_defaultFeature.m_scale;
        item->SetPosition(PointF(REAL(point.X - W * s * 0.5), REAL(point.Y - H * s * 0.5)), false);
        m_vPlacedFeatureRects.push_back(item->GetBounds(false));
        Bitmap** slot = m_pDoc->NewBitmapHolder();
        item->SetAppData(*GetAppData());
        item->CreateFeature(slot);
        AddFeature(item, true, false, true);
    } else if (mode == 5) {
        item->SetToolSettings(settings);
        item->SetAppData(*GetAppData());
        if (item->GetFeatureType() != FEATURE_TYPE_FILL) {
            item->SetFeatureType(FEATURE_TYPE_FILL);
            item->boundingBox.SetValid(false);
        }
        const bool curve = settings->PenType == PEN_BEZIER;
        if (!item->IsOverStartPoint(point) || curve) {
            item->AddPoint(point);
            if (item->GetNumberPoints() > 2 && settings->DrawMode == 1 && !curve &&
                IsFeatureOutlineBackInStart(item, point))
                FinishToolFromRelease(true);
        } else {
            FinishToolFromRelease(true);
        }
        captureForCurve();
    } else if (mode == 4) {
        if (item->GetFeatureType() != FEATURE_TYPE_PATH) {
            item->SetFeatureType(FEATURE_TYPE_PATH);
            item->boundingBox.SetValid(false);
        }
        // a path stays inside the landmass that holds its start
        const PointF start = item->GetStartingPoint();
        const CAppData data = *GetAppData();
        CLandmassItem* holder = nullptr;
        if (Landmasses() != nullptr)
            for (size_t i = Landmasses()->size(); i-- > 0 && holder == nullptr;)
                if ((*Landmasses())[i]->ContainsPoint(start, data))
                    holder = (*Landmasses())[i];
        if (holder != nullptr && holder->ContainsPoint(point, data)) {
            item->SetToolSettings(settings);
            item->SetAppData(*GetAppData());
            item->AddPoint(point);
            captureForCurve();
        }
    }

    // the jitter never accumulates on the temporary feature
    SetFeatureAngle(item, keptAngle);
}

bool CVLTView::IsFeatureOutlineBackInStart(CFeatureItem* item, PointF point)
{
    if (item == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return false;
    std::vector<CLandmassItem*>& landmasses = *Landmasses();
    const PointF start = item->GetStartingPoint();
    const CAppData data = *GetAppData();
    CLandmassItem* landmass = nullptr;
    if (landmasses.front()->ChildContainsPoint(start, data, nullptr, false)) {
        landmass = landmasses.front();
    } else {
        for (size_t i = landmasses.size(); i-- > 1 && landmass == nullptr;)
            if (landmasses[i]->GetVisibility() && landmasses[i]->ContainsPoint(start, data))
                landmass = landmasses[i];
    }
    if (landmass == nullptr)
        return false;
    // only the topmost visible child under the start is examined
    std::vector<CItem*> children;
    landmass->GetAllChildrenVector(&children);
    CItem* child = nullptr;
    for (auto it = children.rbegin(); it != children.rend() && child == nullptr; ++it)
        if ((*it)->GetVisibility() && ItemHolds(*it, start, data))
            child = *it;
    if (child == nullptr || !ItemHolds(child, point, data))
        return false;
    if (child->GetItemType() == ITEM_FEATURE)
        return true;
    std::vector<CItem*> inner;
    child->GetAllChildrenVector(&inner);
    for (auto it = inner.rbegin(); it != inner.rend(); ++it)
        if ((*it)->GetItemType() == ITEM_FEATURE && ItemHolds(*it, start, data) && (*it)->GetVisibility() &&
            ItemHolds(*it, point, data))
            return true;
    return false;
}

CItem* CVLTView::AddFeature(CFeatureItem* feature, bool chooseLandmass, bool recordUndo, bool advanceList)
{
    if (feature == nullptr || m_pDoc == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return nullptr;
    CViewHost& host = GetViewHost();
    std::vector<CLandmassItem*>& landmasses = *Landmasses();
    const PointF C = feature->FindCentroid(nullptr);
    const CAppData data = *GetAppData();

    // the landmass: the base one when a room, corridor or cave on it holds the point, else the
    // topmost visible landmass under it; a drag stays in the landmass its press chose
    int target = -1;
    if (landmasses.front()->ParentContainsPoint(C, data, ITEM_FEATURE)) {
        if (chooseLandmass)
            m_lastFeatureLandmass = 0;
        if (m_lastFeatureLandmass == 0)
            target = 0;
    } else {
        int under = -1;
        for (size_t i = landmasses.size(); i-- > 0 && under < 0;)
            if (landmasses[i]->GetVisibility() && landmasses[i]->ContainsPoint(C, data))
                under = int(i);
        if (under >= 0 && chooseLandmass)
            m_lastFeatureLandmass = under;
        if (under >= 0 && under == m_lastFeatureLandmass)
            target = under;
    }

    CItem* added = nullptr;
    if (target >= 0) {
        CLandmassItem* landmass = landmasses[size_t(target)];
        const bool combined = feature->GetFeatureType() == FEATURE_TYPE_COMBINED;
        RectF rect;
        added = landmass->AddFeature(feature, data, &rect, host.tools.feature.Placement, true);
        if (added != nullptr) {
            if (combined) {
                ++m_nCombinedFeatureCount;
            } else {
                ++m_nFeatureCount;
                // the next default name ("Feature %d") numbers on from this one
                if (m_itemCounters[ITEM_FEATURE] < std::numeric_limits<int>::max())
                    ++m_itemCounters[ITEM_FEATURE];
            }
            CLayersItem* entry = new CLayersItem();
            entry->SetLandmassPosition(target);
            entry->SetSecondParentPosition(-1);
            int position = -1;
            CItem* parent = NewFeatureParent(landmass, added, &position);
            if (parent == nullptr)
                parent = GetItemParent(added);
            if (parent == nullptr || parent->GetItemType() == ITEM_LANDMASS) {
                entry->SetParentPosition(-1);
                entry->SetParentItemType(ITEM_NONE);
                entry->SetItemPosition(position >= 0 ? position : landmass->GetIndexFromList(added));
            } else {
                entry->SetParentPosition(landmass->GetIndexFromList(parent));
                entry->SetParentItemType(parent->GetItemType());
                entry->SetItemPosition(position >= 0 ? position : parent->GetIndexFromList(added));
            }
            entry->SetItemType(ITEM_FEATURE);
            entry->SetRootType(LAYER_ROOT_NONE);
            entry->SetVisible(feature->GetVisibility());
            entry->SetItemName(feature->properties.m_name.GetName());
            if (rect.Width == 0.0f) {
                rect = feature->GetRotatedBounds();
                feature->AddAutoLabelRect(&rect);
            }
            if (recordUndo)
                m_pDoc->DocVarsUpdate(UNDO_TARGET_FEATURE, combined ? UNDO_ACTION_COLLIGATE : UNDO_ACTION_ADD, rect,
                                      GetVectorSelectedIDs());
            if (wxEvtHandler* frame = host.frame) {
                // the frame re-selects the tool at once: its panes follow the new item
                wxCommandEvent select(UWM_TOOL_SELECTION, 0);
                select.SetInt(int(data.m_nToolSubType));
                select.SetExtraLong(long(data.m_nToolType));
                frame->ProcessEvent(select);
            }
            AddToDirtyRegion(rect);
            if (wxEvtHandler* frame = host.frame) {
                auto* event = new wxCommandEvent(recordUndo ? UWM_LAYERS_ADD_ITEM : UWM_LAYERS_ADD_ITEM_NO_UPDATE, 0);
                event->SetClientData(entry);  // the frame frees the entry
                frame->QueueEvent(event);
            } else {
                delete entry;
            }
        }
        // during a stamping its stamps are shown together by the next paint
        DeferDirtyPaint(!m_vPlacedFeatureRects.empty());
        TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1.0f, -1.0f));
        DeferDirtyPaint(false);
        if (!combined)
            feature->Reset(host.advancedSettings.saveFeatureToolRotation);
    }

    // the panel's list moves on before the next stamp, inserted or not
    const CFeatureToolSettings& settings = host.tools.feature;
    if (advanceList && settings.ListMode != FEATURE_LIST_MODE_OFF && host.frame != nullptr) {
        wxCommandEvent advance(UWM_ADVANCE_FEATURE_LIST, 0);
        advance.SetInt(int(settings.ListMode));
        host.frame->ProcessEvent(advance);
    }
    return added;
}
