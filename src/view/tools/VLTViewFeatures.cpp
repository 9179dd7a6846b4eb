// The feature tool's stamping: a press places a first feature, every move with the left button
// held may stamp further copies of the template on the single, tiling, brick or scatter grid,
// and the release closes the stamping with one undo step and one layers refresh.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <wx/intl.h>
#include "items/annotation/FeatureItem.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "items/core/DirtyRect.h"
#include "items/core/LayersItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

// The scatter and jitter draws divide by this constant; it is the C library's own range here.
static_assert(RAND_MAX == 2147483647, "the stamping's random draws assume a 31-bit rand()");


namespace {

double Draw()
{
    return std::rand() / 2147483647.0;
}

// The grid coordinate of one axis: the candidate snapped onto the column (row) nearest to it.
double SnapAxis(double p, double size, double factor, int cell, float origin)
{
    const int o = int(std::trunc(origin)) % cell;
    const int m = int(std::trunc(p)) % cell;
    if (std::fabs(double(m - o)) < size / 2.0)
        return p - m + o;
    if (m < o)
        return p - m + o - size * factor;
    return p - m + o + size * factor;
}

// The feature panel's scale range: a jittered scale stays inside it (a negative scale would
// mirror the artwork, a zero one hide it).
constexpr double kMinFeatureScale = 0.05;
constexpr double kMaxFeatureScale = 8.0;

} // namespace

void CVLTView::ApplyJitterTempFeature()
{
    CFeatureItem* feature = m_featureToolItem;
    if (feature == nullptr || m_pDoc == nullptr)
        return;
    const CFeatureToolSettings& settings = GetViewHost().tools.feature;
    // the draws in their order: scale, rotation, horizontal flip, vertical flip
    const double a = settings.JitterSize / 100.0;
    double scale = m_pDoc->m_defaultFeature.m_scale + a * Draw() - a / 2.0;
    scale = std::clamp(scale, kMinFeatureScale, kMaxFeatureScale);
    const double u = Draw();
    const bool flipH = settings.JitterFlipX ? (std::rand() & 1) != 0 : feature->properties.m_flipH;
    const bool flipV = settings.JitterFlipY ? (std::rand() & 1) != 0 : feature->properties.m_flipV;

    CFeatureProperties record = feature->GetFeatureProperties();
    record.m_scale = scale;
    record.m_flipH = flipH;
    record.m_flipV = flipV;
    record.m_flags |= CFeatureProperties::FLAG_SCALE | CFeatureProperties::FLAG_FLIP_H | CFeatureProperties::FLAG_FLIP_V;
    feature->SetProperties(&record);

    const double r = settings.JitterRotation / 100.0;
    SetFeatureAngle(feature, feature->rotationAngle + 360.0 * r * u - 180.0 * r);
}

void CVLTView::SetFeatureAngle(CFeatureItem* feature, double degrees)
{
    while (degrees < 0.0)
        degrees += 360.0;
    while (degrees >= 360.0)
        degrees -= 360.0;
    feature->rotationAngle = degrees;
    feature->boundingBox.Set(feature->GetBounds(true), feature->GetTightBounds(true), feature->rotationAngle,
                             feature->FindCentroid(nullptr), feature->GetPenWidth());
}

bool CVLTView::StampFeatureAttempt(PointF P, int placement, bool rename)
{
    CFeatureItem* feature = m_featureToolItem;
    if (feature == nullptr || m_pDoc == nullptr || m_vPlacedFeatureRects.empty())
        return false;
    const CFeatureToolSettings& settings = GetViewHost().tools.feature;
    const double fx = settings.HorzSpacing / 100.0;
    const double fy = settings.VertSpacing / 100.0;

    // the list may have advanced: the artwork is looked up for every attempt
    CTileImage* image = nullptr;
    const CFeatureListEntry& art = m_pDoc->m_defaultFeature.m_image;
    if (m_pFeatureImages != nullptr &&
        !m_pFeatureImages->LoadTileImage(art.fileName, art.category, art.artSet, &image))
        image = nullptr;

    const double keptAngle = feature->rotationAngle;
    ApplyJitterTempFeature();
    const double W = image != nullptr ? image->GetWidth() : 0.0;
    const double H = image != nullptr ? image->GetHeight() : 0.0;
    const double scale = feature->properties.m_scale;
    const double sW = W * scale, sH = H * scale;
    const double px = P.X - sW / 2.0, py = P.Y - sH / 2.0;

    const RectF R0 = m_vPlacedFeatureRects.front();
    const int cW = int(R0.Width * fx);
    const int cH = int(R0.Height * fy);
    double X = px, Y = py;
    double u1 = 0.0, u2 = 0.0;
    if (placement == 3) {
        u1 = Draw();
        u2 = Draw();
    }
    // Artwork that cannot be loaded, and a grid cell under a pixel, place nothing.
    bool valid = sW > 0.0 && sH > 0.0 && (placement == 0 || (cW > 0 && cH > 0));
    if (valid && placement != 0) {
        X = SnapAxis(px, sW, fx, cW, R0.X);
        Y = SnapAxis(py, sH, fy, cH, R0.Y);
        if (placement == 2) {
            const double q = (Y - R0.Y) / (R0.Height * fy);
            const int row = int(q >= 0.0 ? q + 0.5 : q - 0.5);
            if (row % 2 != 0) {
                const double h = (R0.Width * fx) / 2.0;
                X = SnapAxis(px + h, sW, fx, cW, R0.X) - h;
            }
        } else if (placement == 3) {
            X = (X - R0.Width) + 2.0 * R0.Width * u1;
            Y = (Y - R0.Height) + 2.0 * R0.Height * u2;
        }
    }

    bool placed = false;
    if (valid) {
        feature->SetPosition(PointF(REAL(X), REAL(Y)), false);
        feature->SetSize(PointF(REAL(W), REAL(H)));
        const RectF N = feature->GetRotatedBounds();
        const bool overlap = PlacedFeatureOverlaps(N, placement);
        if (!overlap) {
            m_vPlacedFeatureRects.push_back(N);
            Bitmap** holder = m_pDoc->NewBitmapHolder();
            if (rename) {
                CFeatureProperties record = feature->GetFeatureProperties();
                record.m_name.SetName(wxString::Format(_("Feature %d"), m_nFeatureCount));
                feature->SetProperties(&record);
            }
            feature->SetAppData(*GetAppData());
            feature->CreateFeature(holder);
            AddFeature(feature, false, false, true);
            placed = true;
        }
    }

    SetFeatureAngle(feature, keptAngle);
    return placed;
}

void CVLTView::SyncPlacedFeatureIndex()
{
    const std::vector<RectF>& rects = m_vPlacedFeatureRects;
    CBoxIndex& index = m_placedFeatureIndex;
    auto same = [](const RectF& a, const RectF& b) { return std::memcmp(&a, &b, sizeof(RectF)) == 0; };
    if (size_t(index.Size()) > rects.size() || (index.Size() > 0 && !same(index.Box(0), rects.front()))) {
        index.Clear();
        m_placedMaxW = m_placedMaxH = 0.0;
        m_placedNegativeSize = false;
    }
    for (size_t i = size_t(index.Size()); i < rects.size(); ++i) {
        const RectF& R = rects[i];
        index.Add(R);
        // a NaN size overlaps nothing; an infinite one makes the index's reach infinite
        if (!std::isnan(R.Width))
            m_placedMaxW = std::max(m_placedMaxW, double(R.Width));
        if (!std::isnan(R.Height))
            m_placedMaxH = std::max(m_placedMaxH, double(R.Height));
        m_placedNegativeSize = m_placedNegativeSize || R.Width < 0.0f || R.Height < 0.0f;
    }
}

bool CVLTView::PlacedFeatureOverlaps(const RectF& N, int placement, bool scanAll)
{
    const CFeatureToolSettings& settings = GetViewHost().tools.feature;
    const double fx = settings.HorzSpacing / 100.0;
    const double fy = settings.VertSpacing / 100.0;
    // single and scatter: the spacing widens or narrows both rectangles
    const bool spaced = placement == 0 || placement == 3;
    const double a = fx, b = placement == 0 ? fx : fy;
    // tiling and bricking: the stored rectangle is shrunk or moved by twice the candidate's
    // fraction of a pixel
    const float nW = float(N.Width * fx), nH = float(N.Height * fy);
    const float eX = nW - std::trunc(nW), eY = nH - std::trunc(nH);
    auto overlaps = [&](const RectF& R) {
        if (spaced)
            return N.X + a * N.Width > R.X && R.Y + b * R.Height > N.Y && N.Y + b * N.Height > R.Y &&
                   R.X + a * R.Width > N.X;
        float rW = float(R.Width * fx), rH = float(R.Height * fy), rL = R.X, rT = R.Y;
        if (N.X > R.X)
            rW -= 2.0f * eX;
        else
            rL += 2.0f * eX;
        if (N.Y > R.Y)
            rH -= 2.0f * eY;
        else
            rT += 2.0f * eY;
        return N.X + nW > rL && rL + rW > N.X && N.Y + nH > rT && rT + rH > N.Y;
    };

    // Every rectangle that can pass the test strictly overlaps the query box: it reaches at most
    // the candidate's spaced size to the right and below, and at most the largest stored size
    // times the spacing above one (plus the two pixels of the tolerance) to the left and above.
    // The margin covers the rounding of the float sums.
    constexpr size_t kIndexFrom = 64;
    const double gx = spaced ? a : fx, gy = spaced ? b : fy;
    if (!scanAll && m_vPlacedFeatureRects.size() >= kIndexFrom && gx > 0.0 && gy > 0.0 && std::isfinite(gx) &&
        std::isfinite(gy) && N.Width >= 0.0f && N.Height >= 0.0f) {
        SyncPlacedFeatureIndex();
        const double reachW = spaced ? a * N.Width : double(nW), reachH = spaced ? b * N.Height : double(nH);
        const double backW = m_placedMaxW * std::max(gx - 1.0, 0.0) + (spaced ? 0.0 : 2.0);
        const double backH = m_placedMaxH * std::max(gy - 1.0, 0.0) + (spaced ? 0.0 : 2.0);
        const double margin = 8.0 + 1e-4 * (std::fabs(double(N.X)) + std::fabs(double(N.Y)) + reachW + reachH + backW +
                                            backH);
        const double left = N.X - backW - margin, top = N.Y - backH - margin;
        const double right = N.X + reachW + margin, bottom = N.Y + reachH + margin;
        const RectF query(float(left), float(top), float(right - left), float(bottom - top));
        const bool finite = std::isfinite(left) && std::isfinite(top) && std::isfinite(right) &&
                            std::isfinite(bottom) && std::isfinite(query.X + query.Width) &&
                            std::isfinite(query.Y + query.Height) && std::fabs(left) < 1e30 &&
                            std::fabs(right) < 1e30 && std::fabs(top) < 1e30 && std::fabs(bottom) < 1e30;
        if (finite && !m_placedNegativeSize) {
            m_placedFeatureIndex.Query(query, m_placedCandidates);
            for (int id : m_placedCandidates)
                if (overlaps(m_vPlacedFeatureRects[size_t(id)]))
                    return true;
            return false;
        }
    }
    for (const RectF& R : m_vPlacedFeatureRects)
        if (overlaps(R))
            return true;
    return false;
}

void CVLTView::AddFeatureSingleDrag(PointF point)
{
    StampFeatureAttempt(point, 0, false);
}

void CVLTView::AddFeatureTilingDrag(PointF point)
{
    StampFeatureAttempt(point, 1, false);
}

void CVLTView::AddFeatureBrickingDrag(PointF point)
{
    StampFeatureAttempt(point, 2, false);
}

void CVLTView::AddFeatureRandomDrag(PointF point)
{
    if (m_vPlacedFeatureRects.empty())
        return;
    // the count is read again after every attempt (the frame may change it)
    for (int i = 0; i < std::max(1, GetViewHost().tools.feature.Count); ++i)
        StampFeatureAttempt(point, 3, i > 0);
}

void CVLTView::ProcessFeatureToolLUp(PointF point, CFeatureItem* item, CFeatureToolSettings* settings)
{
    if (settings == nullptr || m_pDoc == nullptr)
        return;
    const int placement = int(settings->ToolMode);
    if (placement <= 3) {
        // the stamps not painted yet show before the step is recorded
        ShowDeferredPaint();
        RectF U;
        for (size_t i = 0; i < m_vPlacedFeatureRects.size(); ++i) {
            if (i == 0)
                U = m_vPlacedFeatureRects[i];
            else
                RectF::Union(U, U, m_vPlacedFeatureRects[i]);
        }
        m_pDoc->DocVarsUpdate(UNDO_TARGET_FEATURE, UNDO_ACTION_ADD, U, GetVectorSelectedIDs());
        m_vPlacedFeatureRects.clear();
        m_placedFeatureIndex.Clear();
        PostToFrame(UWM_LAYERS_ADD_ITEM_NO_UPDATE_FINISHED);
        return;
    }
    if (item == nullptr || settings->PenType != PEN_BEZIER)
        return;
    if (placement == 4) {
        item->FinishBezier(point);
        return;
    }
    const PointF E = item->FinishBezier(point);
    if (item->IsOverStartPoint(E)) {
        FinishToolFromRelease(false);
        return;
    }
    // add mode: the outline finishes once it comes back into the feature it started in
    if (item->GetNumberPoints() > 2 && settings->DrawMode == 1 && IsFeatureOutlineBackInStart(item, E))
        FinishToolFromRelease(true);
}

void CVLTView::ProcessFeatureToolRUp(PointF)
{
    FinishToolFromRelease(true);
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1.0f, -1.0f));
}

void CVLTView::AddMultipleFeature(std::vector<CFeatureItem> features, CParentItem* parent, int landmass)
{
    if (parent == nullptr || Landmasses() == nullptr)
        return;
    auto* records = new std::vector<CLayersItem>();
    RectF U;
    bool first = true;
    for (CFeatureItem& F : features) {
        RectF rect;
        CItem* added = parent->AddItem(&F, *GetAppData(), &rect, landmass);
        if (first)
            U = rect;
        else
            RectF::Union(U, U, rect);
        first = false;
        if (added == nullptr)
            continue;
        ++m_nFeatureCount;
        CLayersItem entry;
        entry.SetLandmassPosition(landmass);
        if (parent->GetItemType() == ITEM_LANDMASS || landmass < 0 || size_t(landmass) >= Landmasses()->size()) {
            entry.SetParentPosition(-1);
            entry.SetParentItemType(ITEM_NONE);
        } else {
            entry.SetParentPosition((*Landmasses())[size_t(landmass)]->GetIndexFromList(parent));
            entry.SetParentItemType(parent->GetItemType());
        }
        entry.SetSecondParentPosition(-1);
        entry.SetItemPosition(parent->GetIndexFromList(added));
        entry.SetItemType(ITEM_FEATURE);
        entry.SetRootType(LAYER_ROOT_NONE);
        entry.SetVisible(F.GetVisibility());
        entry.SetItemName(F.properties.m_name.GetName());
        records->push_back(entry);
        // with what the parent redraws for it (its art past its box, a legend sample's name)
        AddToDirtyRegion(UniteDirty(F.GetRotatedBounds(), rect));
    }
    parent->PreRenderCombined(false, wxString(), U, false);
    // a nested parent's new picture is composed into its landmass's
    if (parent->GetItemType() != ITEM_LANDMASS && landmass >= 0 && size_t(landmass) < Landmasses()->size())
        (*Landmasses())[size_t(landmass)]->PreRenderCombined(false, wxString(), U, false);
    if (wxEvtHandler* frame = GetViewHost().frame) {
        auto* event = new wxCommandEvent(UWM_LAYERS_ADD_MULTIPLEITEMS, 0);
        event->SetClientData(records);  // the frame frees the list
        frame->QueueEvent(event);
    } else {
        delete records;
    }
}
