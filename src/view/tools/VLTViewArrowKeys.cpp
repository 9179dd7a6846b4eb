// The arrow keys: with a creation tool they step the width of the items it will draw, with the
// transform tool they move the selection by the advanced settings' step, and they scroll the map;
// the selection handles' margin and the end of a pan drag.
#include <algorithm>
#include <cmath>
#include <wx/event.h>
#include "app/VizOdirazaDoc.h"
#include "frame/EventRecord.h"
#include "gdiplus/Gdiplus.h"
#include "items/core/DirtyRect.h"
#include "items/core/parent/ParentItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

// The width a creation tool's arrows step, in the document's record of the tool's kind. A tool
// with two values steps its size with left and right and its end size with up and down.
struct WidthStep {
    ToolSubType tool;
    int lowest;
    int highest;
    bool twoValues;
};

const WidthStep kWidthSteps[] = {
    {TOOL_RIVER, 1, 40, true},       {TOOL_ROAD, 1, 200, false},     {TOOL_SEA_ROUTE, 1, 20, false},
    {TOOL_LINE, 1, 20, false},       {TOOL_CORRIDOR, 10, 600, false}, {TOOL_WALL, 1, 300, false},
    {TOOL_STAIRS, 10, 600, false},   {TOOL_PATH, 20, 800, false},    {TOOL_STREAM, 20, 800, true},
    {TOOL_RAILROAD, 6, 40, false},   {TOOL_CITY_WALL, 20, 200, false}, {TOOL_BRIDGE, 10, 200, false},
};

// Calls f with the document's record of the tool's kind; false for a tool without a width.
template <class F>
bool VisitWidthRecord(CKindRecords& records, ToolSubType tool, F&& f)
{
    switch (tool) {
    case TOOL_RIVER: f(records.m_river); return true;
    case TOOL_ROAD: f(records.m_road); return true;
    case TOOL_SEA_ROUTE: f(records.m_searoute); return true;
    case TOOL_LINE: f(records.m_line); return true;
    case TOOL_CORRIDOR: f(records.m_corridor); return true;
    case TOOL_WALL: f(records.m_wall); return true;
    case TOOL_STAIRS: f(records.m_stairs); return true;
    case TOOL_PATH: f(records.m_path); return true;
    case TOOL_STREAM: f(records.m_stream); return true;
    case TOOL_RAILROAD: f(records.m_railroad); return true;
    case TOOL_CITY_WALL: f(records.m_cityWall); return true;
    case TOOL_BRIDGE: f(records.m_bridge); return true;
    default: return false;
    }
}

// The arrow's direction as a unit step on the screen (y down); other keys give none.
PointF ArrowDirection(int keyCode)
{
    switch (keyCode) {
    case WXK_LEFT: return PointF(-1.0f, 0.0f);
    case WXK_UP: return PointF(0.0f, -1.0f);
    case WXK_RIGHT: return PointF(1.0f, 0.0f);
    case WXK_DOWN: return PointF(0.0f, 1.0f);
    default: return PointF(0.0f, 0.0f);
    }
}

int Clamped(int value, int lowest, int highest)
{
    return std::clamp(value, lowest, highest);
}

} // namespace

// ---------------------------------------------------------------- widths of the tool about to draw

void CVLTView::ProcessArrowsDrawingTool(int keyCode)
{
    if (m_pDoc == nullptr)
        return;
    const int h = keyCode == WXK_LEFT ? -1 : keyCode == WXK_RIGHT ? 1 : 0;
    const int v = keyCode == WXK_UP ? 1 : keyCode == WXK_DOWN ? -1 : 0;
    const ToolSubType tool = GetAppData()->m_nToolSubType;
    const WidthStep* row = nullptr;
    for (const WidthStep& step : kWidthSteps)
        if (step.tool == tool)
            row = &step;
    if (row == nullptr)
        return;
    // a one-value tool counts only left and right; a two-value tool any arrow
    const bool stepped = row->twoValues ? (h != 0 || v != 0) : h != 0;
    VisitWidthRecord(m_pDoc->m_defaultRecords, tool, [&](auto& record) {
        record.m_size = Clamped(record.m_size + h, row->lowest, row->highest);
        if constexpr (requires { record.m_endSize; })
            record.m_endSize = Clamped(record.m_endSize + v, row->lowest, row->highest);
        if (!stepped || GetViewHost().frame == nullptr)
            return;
        // an owned copy: the receiver frees it, the document's record stays the document's
        using Record = std::decay_t<decltype(record)>;
        PostToFrame(UWM_PROPERTIES_CHANGE, int(record.GetItemType()), new TEventRecord<Record>(record));
        auto* select = new wxCommandEvent(UWM_TOOL_SELECTION, 0);
        select->SetInt(int(tool));
        select->SetExtraLong(1);
        GetViewHost().frame->QueueEvent(select);
    });
}

// ---------------------------------------------------------------- moving the selection

bool CVLTView::IsSelectionArrowMovable()
{
    if (Landmasses() == nullptr || !IsItemSelected())
        return false;
    // a selection locked in place does not move, one item or several: the presses would make
    // a Move step that moves nothing
    if (IsGroupLocked())
        return false;
    auto& landmasses = *Landmasses();
    if (IsMultiSelection()) {
        bool kinds[64] = {};
        for (CLandmassItem* landmass : landmasses)
            if (landmass->GetFirstSelectedChild() != nullptr)
                landmass->GetMultiSelectionTypes(kinds);
        if (kinds[ITEM_DOOR_WINDOW] || kinds[ITEM_WALL_TOWER])
            return false;
    }
    // the kind of the selection, topmost landmass first; two kinds make it mixed
    ItemType kind = ITEM_NONE;
    for (size_t i = landmasses.size(); i-- > 0;) {
        CLandmassItem* landmass = landmasses[i];
        ItemType here = ITEM_NONE;
        if (landmass->IsSelected() && !landmass->IsBaseLandmass())
            here = ITEM_LANDMASS;
        else if (landmass->GetFirstSelectedChild() != nullptr)
            here = landmass->GetSelectedChildType();
        if (here == ITEM_NONE)
            continue;
        if (kind != ITEM_NONE && kind != here)
            return true;
        kind = here;
    }
    // doors, windows and wall towers stay on their walls
    return kind != ITEM_DOOR_WINDOW && kind != ITEM_WALL_TOWER;
}

void CVLTView::ProcessArrowMove(int keyCode)
{
    if (Landmasses() == nullptr)
        return;
    CAppData* data = GetAppData();
    EmptyDirtyRegion();
    int step = std::max(1, GetAdvAppSettings().arrowMoveSpeed);
    if (data->m_bCtrlDown)
        step = step < 10 ? step + 10 : step * 2;
    const PointF direction = ArrowDirection(keyCode);
    Matrix move;
    move.Translate(direction.X * REAL(step), direction.Y * REAL(step));
    RectF moved;

    const double reach = GetShownShorelineReach();
    bool landmassMoved = false;
    auto& landmasses = *Landmasses();
    for (size_t i = landmasses.size(); i-- > 0;) {
        CLandmassItem* landmass = landmasses[i];
        // the base landmass is the map itself: only its selected children move
        if (landmass->IsSelected() && !landmass->GetLockStatus() && !landmass->IsBaseLandmass()) {
            AddToDirtyRegion(landmass->GetBoundsWithShoreline(reach));
            landmass->Transform(&move, true, false, false);
            AddDirtyRect(moved, landmass->GetBoundsWithShoreline(reach));
            landmassMoved = true;
        } else if (landmass->GetFirstSelectedChild() != nullptr) {
            AddDirtyRect(moved, landmass->Transform(&move, true, false, false));
        } else {
            continue;
        }
        AddToDirtyRegion(moved);
    }

    if (data->m_nToolSubType == TOOL_TRANSFORM) {
        RectF handles = moved;
        AddSelectionHandleToRect(&handles);
        AddToDirtyRegion(handles);
        m_selectionBox.Transform(&move);
    }
    if (landmassMoved && (step < 2 || step == 10))
        ReCalculateShoreline(moved);
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1.0f, -1.0f));
    // the run's area: started by its first press, widened by the following ones
    if (!m_bArrowMoved)
        m_rcEditBounds = moved;
    else
        AddDirtyRect(m_rcEditBounds, moved);
}

// ---------------------------------------------------------------- scrolling, handles, pan

void CVLTView::ProcessArrowNavigate(int keyCode)
{
    const PointF direction = ArrowDirection(keyCode);
    ScrollMapBy(wxSize(int(direction.X) * 100, int(direction.Y) * 100));
}

void CVLTView::AddSelectionHandleToRect(RectF* rect)
{
    if (rect == nullptr)
        return;
    const float m = GetDirtyPad();
    rect->X -= m;
    rect->Y -= m;
    rect->Width += 2.0f * m;
    rect->Height += 2.0f * m;
}

void CVLTView::ProcessPanToolLUp(PointF)
{
    CAppData* data = GetAppData();
    data->m_nCursorType = CursorType(12);
    if (m_pMapWindow != nullptr)
        m_cursors.SetCursor(data->m_nCursorType, m_pMapWindow);
}
