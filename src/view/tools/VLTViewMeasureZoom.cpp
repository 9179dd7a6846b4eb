// The zoom tool (steps through the zoom table, zoom to a dragged box), the zoom gesture, and the
// measure tool's press (a clicked polyline, optionally following outlines, or a picked item).
#include <algorithm>
#include <cmath>
#include <wx/event.h>
#include "items/annotation/MeasureToolItem.h"
#include "items/city/BuildingItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

// The zoom and the map point under the fingers when the current gesture began, and the view it
// began in (none between gestures).
double startZoom = 1.0;
PointF startZoomPoint(0.0f, 0.0f);
const CVLTView* zoomGestureView = nullptr;

// The map point the last zoom step kept, the window point it was kept at, and the view it was
// kept in: the next step at the same place keeps the same point, so that the whole-pixel scroll
// of each step never adds up to a drift.
struct KeptZoomPoint {
    const void* view = nullptr;
    PointF point{0.0f, 0.0f};
    PointF at{0.0f, 0.0f};
};
KeptZoomPoint keptZoomPoint;

bool SameLevel(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

} // namespace

const std::vector<double>& CVLTView::ZoomLevels()
{
    static const std::vector<double> levels = [] {
        std::vector<double> table = {0.05, 0.1, 0.15, 0.2, 0.25, 0.33, 0.4, 0.5, 0.67,
                                     0.75, 0.8, 0.9,  1.0, 1.1,  1.25, 1.5, 1.75, 2.0};
        for (int half = 5; half <= 40; ++half)
            table.push_back(half * 0.5);
        return table;
    }();
    return levels;
}

void CVLTView::ProcessZoom(PointF point, bool zoomIn)
{
    m_bZooming = true;
    const std::vector<double>& levels = ZoomLevels();
    double z = m_zoomToolSettings.ZoomFactor;
    bool box = false;
    // the first level equal to or above the zoom
    auto firstAtOrAbove = [&]() {
        return std::find_if(levels.begin(), levels.end(), [&](double level) { return level > z || SameLevel(level, z); });
    };
    if (!zoomIn) {
        m_zoomToolSettings.SetZoomDragging(false);
        auto it = firstAtOrAbove();
        if (it == levels.begin())
            z = levels.front();
        else if (it != levels.end())
            z = *(it - 1);
    } else if (!m_zoomToolSettings.IsZoomDragging()) {
        auto it = firstAtOrAbove();
        if (it != levels.end()) {
            if (SameLevel(*it, z))
                z = it + 1 != levels.end() ? *(it + 1) : *it;
            else
                z = *it;
        }
    } else if (z <= 19.999) {
        const PointF down = GetAppData()->m_ptDown;
        const int left = int(std::min(down.X, point.X)), top = int(std::min(down.Y, point.Y));
        const int width = int(std::fabs(point.X - down.X)), height = int(std::fabs(point.Y - down.Y));
        if (width > 20 || height > 20) {
            wxSize client(0, 0);
            if (m_pMapWindow != nullptr)
                client = m_pMapWindow->GetClientSize();
            z = height < width ? double(client.GetWidth()) / width : double(client.GetHeight()) / height;
            z = std::min(z, 20.0);
            point = PointF(float(left + width / 2), float(top + height / 2));
            box = true;
        } else {
            // a click that moved a little: up to the next multiple of the step
            const double step = z < 1.0 ? 0.25 : 0.5;
            z = (z + step) - std::fmod(z + step, step);
        }
        m_zoomToolSettings.SetZoomDragging(false);
    }
    if (box) {
        keptZoomPoint.view = nullptr;
        ZoomTo(point, z);
        m_bZooming = false;
        return;
    }
    // A step keeps the point where the window shows it: the point under the pointer stays under
    // it (as far as the scroll range allows).
    const ScreenGeometry before = GetScreenGeometry();
    auto shownAt = [](const ScreenGeometry& g, PointF p) {
        return PointF(REAL(double(p.X) * g.z - g.sx + g.R + g.xo), REAL(double(p.Y) * g.z - g.sy + g.R + g.yo));
    };
    PointF at = shownAt(before, point);
    if (keptZoomPoint.view == this) {
        auto near = [](PointF a, PointF b) { return std::fabs(a.X - b.X) <= 1.0f && std::fabs(a.Y - b.Y) <= 1.0f; };
        if (near(at, keptZoomPoint.at) && near(shownAt(before, keptZoomPoint.point), keptZoomPoint.at)) {
            point = keptZoomPoint.point;
            at = keptZoomPoint.at;
        }
    }
    m_zoomToolSettings.ZoomFactor = std::floor(z * 1000.0 + 0.5) / 1000.0;
    SetMapWindowVirtualSize();
    if (m_pMapWindow != nullptr) {
        const ScreenGeometry g = GetScreenGeometry();
        auto scroll = [](double v) { return std::isfinite(v) ? int(std::clamp(v, 0.0, 1.0e9)) : 0; };
        m_pMapWindow->DoScroll(scroll(std::floor(double(point.X) * g.z + g.R + g.xo - at.X + 0.5)),
                               scroll(std::floor(double(point.Y) * g.z + g.R + g.yo - at.Y + 0.5)));
    }
    m_dirtyRegion.MakeInfinite();
    TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1.0f, -1.0f));
    PostToFrame(UWM_UPDATE_ZOOM);
    keptZoomPoint = {this, point, at};
    m_bZooming = false;
}

void CVLTView::OnGestureZoom(wxZoomGestureEvent& event)
{
    // The toolkit also reports a gesture's end (factor 1 at the window's corner) on plain mouse
    // input, a right click among them: only a gesture that began in this view zooms it, and its
    // end changes nothing the last update did not.
    if (event.IsGestureStart()) {
        const wxPoint at = event.GetPosition();
        startZoomPoint = ViewToMapCoordinates(PointF(float(at.x), float(at.y)));
        startZoom = m_zoomToolSettings.ZoomFactor;
        zoomGestureView = this;
    }
    if (zoomGestureView != this)
        return;
    if (event.IsGestureEnd()) {
        zoomGestureView = nullptr;
        return;
    }
    double z = startZoom * event.GetZoomFactor();
    if (z < 0.051)
        z = 0.05;
    else if (z > 19.999)
        z = 20.0;
    ZoomTo(startZoomPoint, z);
    PostToFrame(UWM_UPDATE_ZOOM);
}

int CVLTView::ProcessMeasureToolMouseMove(PointF& point)
{
    auto* measure = dynamic_cast<CMeasureToolItem*>(GetToolItem(ITEM_MEASURE_TOOL));
    CAppData* data = GetAppData();
    if (measure == nullptr)
        return int(data->m_nCursorType);
    CMeasureToolSettings& settings = GetViewHost().tools.measure;
    // only the shared part of the settings is refreshed here
    static_cast<CToolSettings&>(measure->toolSettings) = static_cast<const CToolSettings&>(settings);
    if (settings.SelectMode) {
        data->m_nCursorType = CursorType(0);
        return 0;
    }
    const PointF last = [&] {
        const int count = measure->GetNumberPoints();
        if (count >= 2)
            return measure->GetLastPoint();
        if (count == 1)
            return measure->GetStartingPoint();
        return PointF(-1.0f, -1.0f);
    }();
    if (GetViewHost().appSettings.angleSnap || data->m_bShiftDown)
        point = SnapToAngle(point, last);
    measure->SetPreviewPoint(point);
    if (settings.Following) {
        CItem* atLast = last.X == -1.0f || last.Y == -1.0f ? nullptr : PointFollow(last, ITEM_MEASURE_TOOL);
        CItem* atPoint = PointFollow(point, ITEM_MEASURE_TOOL);
        auto nameOf = [](CItem* item) {
            CItemProperties* properties = item->GetProperties();
            return properties != nullptr ? properties->m_name.GetName() : wxString();
        };
        if (atLast != nullptr && atLast == atPoint) {
            m_actionHint.SetHighlightPoint(point, ActionHintType(1), nameOf(atLast));
            measure->GetPreviewSegment()->Reset();
            atLast->GetPathSegment(measure->GetPreviewSegment(), nullptr, last, point, measure->GetItemClickPath(),
                                   nullptr);
        } else if (atPoint != nullptr) {
            m_actionHint.SetHighlightPoint(point, ActionHintType(0), nameOf(atPoint));
        }
    }
    AddToDirtyRegion(measure->GetPreviewBounds(true));
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1.0f, -1.0f));
    data->m_nCursorType = CursorType(10);
    return 10;
}

void CVLTView::ProcessMeasureToolLDown(PointF point)
{
    auto* measure = dynamic_cast<CMeasureToolItem*>(GetToolItem(ITEM_MEASURE_TOOL));
    if (measure == nullptr || m_pDocVars == nullptr)
        return;
    CMeasureToolSettings& settings = GetViewHost().tools.measure;
    measure->SetMapProperties(m_pDocVars->m_mapProperties);
    measure->SetToolSettings(&settings);

    if (settings.SelectMode) {
        CItem* found = nullptr;
        if (Landmasses() != nullptr) {
            const CAppData data = *GetAppData();
            for (size_t i = Landmasses()->size(); i-- > 0 && found == nullptr;) {
                CItem* hit = (*Landmasses())[i]->GetChildAtPoint(point, data);
                if (hit != nullptr && hit != (*Landmasses())[i])
                    found = hit;
            }
        }
        if (found != nullptr && found->GetItemPath() != nullptr) {
            GraphicsPath outline;
            outline.AddPath(found->GetItemPath(), FALSE);
            auto* building = dynamic_cast<CBuildingItem*>(found);
            if (building != nullptr && int(building->GetBuildingType()) == 8)
                building->AddExtraBuildingPaths(&outline, 1.0, true);
            measure->SetPath(&outline, found->GetPathType(), found->GetItemType(), point);
        } else {
            measure->SetPath(nullptr, measure->GetPathType(), measure->measuredType, point);
        }
        m_dirtyRegion.MakeInfinite();
        TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1.0f, -1.0f));
        return;
    }
    if (!settings.Following) {
        measure->AddPoint(point);
        m_pFollowItem = nullptr;
        return;
    }
    // following: the outline stretch between the clicks when both lie on one item
    const PointF S = measure->GetLastPoint();
    CItem* atStart = PointFollow(S, ITEM_MEASURE_TOOL);
    CItem* atPoint = PointFollow(point, ITEM_MEASURE_TOOL);
    if (atPoint != nullptr && atStart == atPoint) {
        const PointF on = atPoint->GetPerimeterPoint(point);
        GraphicsPath stretch, clicks;
        atPoint->GetPathSegment(&stretch, &clicks, S, on, nullptr, nullptr);
        if (stretch.GetPointCount() > 0)
            measure->AddSegment(&stretch, nullptr, false, false);
        m_pFollowItem = atPoint;
        return;
    }
    PointF p = point;
    if (atPoint != nullptr) {
        m_pFollowItem = atPoint;
        p = atPoint->GetPerimeterPoint(point);
    } else {
        m_pFollowItem = nullptr;
    }
    measure->AddPoint(p);
}
