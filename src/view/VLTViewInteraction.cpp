// The map view's interaction state and coordinates, its selection queries, the status bar
// readout and the glue to its windows.
#include <algorithm>
#include <cmath>
#include <wx/app.h>
#include <wx/kbdstate.h>
#include <wx/toplevel.h>
#include "app/WxMyApp.h"
#include "frame/MainFrameWx.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"
#include "view/overlays/RulerOverlay.h"

using namespace Gdiplus;

namespace {

// a / b, or 0 when the quotient is not a finite number (a divisor of 0, a value of "inf").
double FiniteQuotient(double a, double b)
{
    // The division comes first and the test after it: 5 / 0 gives infinity and 0 / 0 gives NaN in
    // floating point, and both turn into 0, so callers can print or multiply the result without a
    // check of their own.
    const double q = a / b;
    return std::isfinite(q) ? q : 0.0;
}

} // namespace

// ---------------------------------------------------------------- state and coordinates

PointF CVLTView::GetViewCenteringOffset(wxSize client, wxSize content)
{
    if (!GetViewHost().advancedSettings.centerZoomedOut)
        return PointF(0.0f, 0.0f);
    // Each axis is handled alone. A client of 1000 x 600 around content of 801 x 900 leaves dw =
    // 199 and dh = -300, which gives (99, 0): half the spare width rounded down to a whole pixel,
    // and no shift where the content is larger than the window.
    const int dw = client.GetWidth() - content.GetWidth();
    const int dh = client.GetHeight() - content.GetHeight();
    const float cx = dw > 0 ? std::floor(float(dw * 0.5)) : 0.0f;
    const float cy = dh > 0 ? std::floor(float(dh * 0.5)) : 0.0f;
    return PointF(cx, cy);
}

wxPoint CVLTView::GetScrollPosition() const
{
    // wxWidgets reports the view start in scroll units. CenterLayerItem uses the result as pixels,
    // which agrees as long as one unit is one pixel. Without a map window the answer stays (0, 0).
    wxPoint position(0, 0);
    if (m_pMapWindow != nullptr)
        m_pMapWindow->GetViewStart(&position.x, &position.y);
    return position;
}

void CVLTView::SetScrollPosition(wxPoint position)
{
    if (m_pMapWindow != nullptr)
        m_pMapWindow->DoScroll(position.x, position.y);
}

void CVLTView::UpdateCtrlShiftAlt(const wxMouseEvent& event)
{
    // The keys are copied into the shared application data so that code without a mouse event at
    // hand can read them; they are as old as the last event passed in here.
    CAppData* data = GetAppData();
    data->m_bShiftDown = event.ShiftDown();
    data->m_bCtrlDown = event.ControlDown();
    data->m_bAltDown = event.AltDown();
    // The server's state of the key: a mouse event does not carry it.
    data->m_bSpaceDown = wxGetKeyState(WXK_SPACE);
}

// The inverse of the mapping in MapToViewRectangle: it adds sx, takes off R and xo, and divides by
// z. With z = 2, sx = 100, R = 20 and xo = 0, a view x of 120 becomes 60 + 50 - 10 = 100, and the
// other method turns 100 back into 200 - 100 + 20 = 120. A change to one has to be made in the
// other.
PointF CVLTView::ViewToMapCoordinates(PointF point)
{
    const ScreenGeometry g = GetScreenGeometry();
    const double z = g.z;
    const double x = double(float(point.X / z)) + double(float(g.sx / z)) - (double(g.R) + g.xo) / z;
    const double y = double(float(point.Y / z)) + double(float(g.sy / z)) - (double(g.R) + g.yo) / z;
    return PointF(float(x), float(y));
}

// The box runs from the stored press point to the given one, and taking the smaller and larger
// coordinate keeps its size from going negative in whichever direction the mouse moved. A press at
// (50, 80) and a point at (20, 100) give x 20, y 80, width 30, height 20.
RectF CVLTView::GetBoxSelectRect(PointF point)
{
    const PointF s = GetAppData()->m_ptDown;
    const float x0 = std::min(s.X, point.X), y0 = std::min(s.Y, point.Y);
    return RectF(x0, y0, std::max(s.X, point.X) - x0, std::max(s.Y, point.Y) - y0);
}

wxRect CVLTView::MapToViewRectangle(RectF rect, ScreenUpdateType type)
{
    const ScreenGeometry g = GetScreenGeometry();
    const float cx = float(g.xo), cy = float(g.yo);
    // Each partial sum is stored back into a float and rounded there. Folding the steps into one
    // double expression can move an edge across a whole pixel, which the floor and ceil at the end
    // would turn into a different rectangle.
    float left = float(rect.X * g.z);
    left = left - float(g.sx);
    left = left + cx;
    left = left + g.R;
    float top = float(rect.Y * g.z);
    top = top - float(g.sy);
    top = top + cy;
    top = top + g.R;
    float width = float(rect.Width * g.z);
    float height = float(rect.Height * g.z);
    // These three kinds are clipped to the visible part of the map; for other kinds the rectangle
    // may reach beyond it.
    if (type == SCREEN_UPDATE_TEMP_ITEM || type == SCREEN_UPDATE_FEATURE || type == SCREEN_UPDATE_BOX_SELECT) {
        // The right and bottom edges are worked out before left and top are raised. With left =
        // -30, width = 100, cx = 0, R = 20 and a wide Ws, right is 70, left becomes 20 and the
        // width 50; raising left first would put the right edge at 120.
        const float right = std::min(left + width, float(g.Ws) + cx + g.R);
        const float bottom = std::min(top + height, float(g.Hs) + cy + g.R);
        left = std::max(left, cx + g.R);
        top = std::max(top, cy + g.R);
        width = right - left;
        height = bottom - top;
        // A rectangle wholly outside ends up with a negative size here. The tests are written as a
        // negated "greater than" so that a NaN, which fails every comparison, also gives the empty
        // rectangle.
        if (!(width > 1.1920929e-7f) || !(height > 1.1920929e-7f))
            return wxRect(0, 0, 0, 0);
    }
    // Every window pixel the rectangle touches: an edge on a fraction of a pixel takes that pixel.
    const int x0 = int(std::floor(left)), y0 = int(std::floor(top));
    // A left of 10.3 with a width of 5.2 ends at 15.5, so the pixels run from 10 to 16 and the
    // width is 6. Rounding the width by itself would lose the last one.
    const int x1 = int(std::ceil(left + width)), y1 = int(std::ceil(top + height));
    return wxRect(x0, y0, x1 - x0, y1 - y0);
}

// ---------------------------------------------------------------- selection queries

bool CVLTView::IsMultiSelection()
{
    if (Landmasses() == nullptr)
        return false;
    int count = 0;
    for (CLandmassItem* landmass : *Landmasses()) {
        // A selected landmass counts once and its children are not asked. Otherwise several
        // selected children count as 2, which stands for "more than one" and is enough to end the
        // loop.
        if (landmass->IsSelected())
            ++count;
        else if (landmass->IsChildSelected())
            count += landmass->IsMultiSelection() ? 2 : 1;
        if (count > 1)
            return true;
    }
    return false;
}

bool CVLTView::IsItemSelected()
{
    // The empty list has to be turned away here because the last line reads list[0].
    if (Landmasses() == nullptr || Landmasses()->empty())
        return false;
    const auto& list = *Landmasses();
    // The loop ends at index 1: with three landmasses it visits 2 and then 1. The base landmass at
    // index 0 counts only through its children, so being selected itself does not make this true.
    for (size_t i = list.size(); i-- > 1;)
        if (list[i]->IsSelected() || list[i]->IsChildSelected())
            return true;
    return list[0]->IsChildSelected();
}

// One locked item is enough to make the whole selection count as locked. A selected landmass
// answers with its own lock alone; the lock of its children is asked only when the landmass itself
// is not selected.
bool CVLTView::IsGroupLocked()
{
    if (Landmasses() == nullptr)
        return false;
    const auto& list = *Landmasses();
    for (size_t i = list.size(); i-- > 0;) {
        CLandmassItem* landmass = list[i];
        if (landmass->IsSelected()) {
            if (landmass->GetLockStatus())
                return true;
        } else if (landmass->IsChildSelected() && landmass->GetChildLockStatus()) {
            return true;
        }
    }
    return false;
}

// The ids are gathered landmass by landmass in list order. The undo steps of the layers tree pass
// this list along, so it has to be taken while the selection is still the one to be recorded.
std::vector<int> CVLTView::GetVectorSelectedIDs()
{
    std::vector<int> ids;
    if (Landmasses() != nullptr)
        for (CLandmassItem* landmass : *Landmasses())
            landmass->GetVectorSelectedIDs(&ids);
    return ids;
}

// Returns the direct holder of the item, which can be a landmass, a child or a grandchild, and not
// necessarily the landmass at the top; GetItemTopParent is the one that climbs.
CItem* CVLTView::GetItemParent(CItem* item)
{
    if (Landmasses() == nullptr || item == nullptr)
        return nullptr;
    // A landmass's own list of the item's kind answers without the walk: an item is listed once.
    const ItemType kind = item->GetItemType();
    // Only items held directly by a landmass are found in this pass. A null list means that the
    // landmass keeps none for this kind.
    for (CLandmassItem* landmass : *Landmasses())
        if (std::vector<CItem*>* list = landmass->GetItemArrayForItem(kind))
            if (std::find(list->rbegin(), list->rend(), item) != list->rend())
                return landmass;
    // three levels below each landmass; the lists are filled into the same vectors each time
    std::vector<CItem*> children, grandchildren, greats;
    // The slower walk is for nested items. Items are compared by address, so a copy with equal
    // contents is not found.
    for (CLandmassItem* landmass : *Landmasses()) {
        children.clear();
        landmass->GetAllChildrenVector(&children);
        for (CItem* child : children) {
            if (child == item)
                return landmass;
            grandchildren.clear();
            child->GetAllChildrenVector(&grandchildren);
            for (CItem* grandchild : grandchildren) {
                if (grandchild == item)
                    return child;
                greats.clear();
                grandchild->GetAllChildrenVector(&greats);
                if (std::find(greats.begin(), greats.end(), item) != greats.end())
                    return grandchild;
            }
        }
    }
    return nullptr;
}

CItem* CVLTView::GetItemTopParent(CItem* item)
{
    if (item == nullptr)
        return nullptr;
    // The climb starts at the parent, so the item's own type is not tested. Each step runs the
    // whole search of GetItemParent again, which makes this costly inside a loop over many items.
    for (CItem* parent = GetItemParent(item); parent != nullptr; parent = GetItemParent(parent))
        if (parent->GetItemType() == ITEM_LANDMASS)
            return parent;
    return nullptr;
}

// IsItemSelected goes first because a true answer also proves that the list exists. The walk runs
// from the end, so with landmasses 2 and 5 selected the result is 5.
CLandmassItem* CVLTView::GetSelectionParent()
{
    if (!IsItemSelected())
        return nullptr;
    const auto& list = *Landmasses();
    for (size_t i = list.size(); i-- > 0;)
        if (list[i]->IsSelected() || list[i]->IsChildSelected())
            return list[i];
    return nullptr;
}

// ---------------------------------------------------------------- status bar

void CVLTView::UpdateWindowStatusBar(PointF point, PointF anchor)
{
    CViewHost& host = GetViewHost();
    if (host.frame == nullptr)
        return;
    const wxString separator = wxString(' ', 7) + wxUniChar(0x2502) + wxString(' ', 6);
    wxString line = wxString::Format("x: %.2f  y: %.2f", point.X, point.Y);
    wxString third, fourth;
    // An anchor with -1 in either coordinate means that there is none, and then the line shows the
    // position alone.
    if (IsAddingItems() && anchor.X != -1.0f && anchor.Y != -1.0f) {
        const ToolSubType tool = GetAppData()->m_nToolSubType;
        const CMapProperties map = GetMapProperties();
        const int units = host.rulerUnits;
        // world units per map pixel, and map pixels per ruler unit
        const double W = FiniteQuotient(map.m_worldUnitValue, map.m_mapUnitValue);
        // U stays 1 for a unit without a case, so lengths are then shown in map pixels. With
        // m_resolution = 300, a length of 600 pixels reads 2.00 in case 1 and 600 / 118.11 = 5.08
        // in case 2.
        double U = 1.0;
        switch (units) {
        case 1: U = map.m_resolution; break;
        case 2: U = map.m_resolution * 0.3937007874015748; break;
        case 3: U = map.m_resolution * 0.03937007874015748; break;
        case 4: U = FiniteQuotient(map.m_mapUnitValue, map.m_worldUnitValue); break;
        default: break;
        }
        const wxString abbreviation = m_rulerOverlay->GetRulerUnitsAbb();
        const wxString world = map.m_worldUnit;
        auto measure = [&](const wxString& label, double value) {
            // In unit 4 dividing by U is the same as multiplying by W, so one figure is printed
            // instead of the same one twice. In the other units a value of 300 with U = 150 and W
            // = 0.5 prints 2.00 and, in brackets, 150.00.
            if (units == 4)
                return label + wxString::Format(" %.2f %s", value * W, world);
            return label + wxString::Format(" %.2f %s (%.2f %s)", FiniteQuotient(value, U), abbreviation, value * W,
                                            world);
        };
        // The tools are listed by the number behind ToolSubType. Renumbering that enum changes
        // which tools show a width and height, and the compiler does not notice.
        static const int kBoxTools[] = {30, 12, 13, 31, 20, 25, 22, 23, 29, 27, 28, 32, 34};
        const CToolSettings* settings = GetToolSettingsOf(tool);
        const bool boxTool = std::find(std::begin(kBoxTools), std::end(kBoxTools), int(tool)) != std::end(kBoxTools);
        if (boxTool && settings != nullptr && settings->PenType == PEN_SHAPE) {
            double w = std::fabs(point.X - anchor.X), h = std::fabs(point.Y - anchor.Y);
            if (settings->KeepProportions) {
                // The sides are shrunk to the proportion so that the box fits inside the dragged
                // one. With r = 0.5, a drag of 100 x 80 is narrower than 80 / 0.5 = 160, so the
                // height becomes 50; a drag of 200 x 80 becomes 160 x 80. A proportion that gives
                // r = 0 leaves the drag as it is.
                const double r = FiniteQuotient(settings->ProportionHeight, settings->ProportionWidth);
                if (r != 0.0 && w < h / r)
                    h = r * w;
                else if (r != 0.0)
                    w = h / r;
            }
            // The anchor is the middle of the shape here, so the drag covers only half of each
            // side.
            if (settings->FromCenter) {
                w *= 2.0;
                h *= 2.0;
            }
            third = measure(_("Width:"), w);
            fourth = measure(_("Height:"), h);
        } else {
            // These three cases leave both texts empty, so only the position is shown. The branch
            // also serves box tools whose pen is not PEN_SHAPE and tools without settings.
            const bool stamping = tool == TOOL_FEATURE && int(host.tools.feature.ToolMode) <= 3;
            const bool measureSelect = tool == TOOL_MEASURE && host.tools.measure.SelectMode;
            const bool stairsShaped = tool == TOOL_STAIRS && host.tools.stairs.StairKind != 0;
            if (!stamping && !measureSelect && !stairsShaped) {
                // Map y grows downwards while the angle shown grows anticlockwise, hence 360 minus
                // the result. A drag right and up by equal amounts gives -45, then 315, and shows
                // 45. A drag straight to the right shows 360.
                const double a = std::atan2(point.Y - anchor.Y, point.X - anchor.X) * 57.29577951308232;
                const double shown = 360.0 - (a < 0.0 ? a + 360.0 : a);
                third = _("Angle:") + wxString::Format(" %.2f", shown) + wxUniChar(0x00B0);
                const double dx = point.X - anchor.X, dy = point.Y - anchor.Y;
                fourth = measure(_("Line Length:"), std::sqrt(dx * dx + dy * dy));
            }
        }
    }
    // The two texts are set together or not at all, so testing the third covers the fourth.
    if (!third.empty())
        line += separator + third + separator + fourth;
    m_bStatusShowsMeasure = !third.empty();
    wxCommandEvent event(UWM_UPDATE_POSITION_INFO, 2);
    event.SetString(line);
    // ProcessEvent runs the frame's handlers before it returns, so the text is already delivered
    // when the rulers are redrawn.
    host.frame->ProcessEvent(event);
    if (m_rulerOverlay->GetVisible()) {
        TriggerScreenUpdate(SCREEN_UPDATE_RULER_TOP, nullptr, PointF(-1.0f, -1.0f));
        TriggerScreenUpdate(SCREEN_UPDATE_RULER_LEFT, nullptr, PointF(-1.0f, -1.0f));
    }
}

// Passing (-1, -1) as the anchor makes the update build a line without measures, which also clears
// m_bStatusShowsMeasure. A second call then does nothing, so this can be called as often as
// needed.
void CVLTView::DropEndedMeasure()
{
    if (m_bStatusShowsMeasure && !IsAddingItems())
        UpdateWindowStatusBar(GetAppData()->m_ptMouse, PointF(-1.0f, -1.0f));
}

// ---------------------------------------------------------------- window glue

void CVLTView::OnSize(wxSizeEvent& event)
{
    // The virtual size is left alone while m_bZooming is set, so a size event that arrives in the
    // middle of a zoom does not change it.
    if (m_pDoc != nullptr && !m_bZooming)
        SetMapWindowVirtualSize();
    PostToFrame(UWM_VIEW_SIZE_CHANGE);
    // Without Skip() wxWidgets would take the event as finished and leave out its own processing
    // of the new size.
    event.Skip();
}

// Has to run after the modified state changes as well as after a new name, because the asterisk is
// worked out here from IsModified() and is not stored anywhere.
void CVLTView::OnChangeFilename()
{
    wxWindow* frame = GetFrame();
    if (frame == nullptr || m_pDoc == nullptr)
        return;
    wxString name = m_pDoc->GetUserReadableName();
    if (m_pDoc->IsModified())
        name += "*";
    frame->SetLabel(name);
    if (auto* top = wxDynamicCast(frame, wxTopLevelWindow))
        top->SetTitle(name);
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetLabel(name);
    // The main window is looked up through the application first and through the host's frame
    // second. The cast gives null when that frame is not a top-level window, and the main title is
    // then left alone.
    wxTopLevelWindow* main = nullptr;
    if (CWxMyApp* app = GetVltApp())
        main = app->GetMainFrame();
    if (main == nullptr)
        main = wxDynamicCast(GetViewHost().frame, wxTopLevelWindow);
    if (main != nullptr) {
        main->SetLabel(name + " - Veltrana");
        main->SetTitle(name + " - Veltrana");
    }
}

void CVLTView::SetFocus()
{
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetFocus();
}

// Gives the document manager's current view, which need not be the object this is called on, and
// null while there is no main frame or no manager.
wxView* CVLTView::GetView()
{
    CWxMyApp* app = GetVltApp();
    CMainFrameWx* frame = app != nullptr ? app->GetMainFrame() : nullptr;
    if (frame == nullptr || frame->GetDocumentManager() == nullptr)
        return nullptr;
    return frame->GetDocumentManager()->GetCurrentView();
}

// The result is a copy: changing it does not change the document, and without a document it holds
// default options.
CBorderOptions CVLTView::GetBorderOptions() const
{
    return m_pDocVars != nullptr ? m_pDocVars->m_borderOptions : CBorderOptions();
}
