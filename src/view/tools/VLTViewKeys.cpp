// The map view's keyboard: tool letters, the fractal keys of the item being drawn, the space bar
// pan cursor, arrow moves of the selection with one undo step per key release, scrolling, the
// label caret, zoom shortcuts and leaving full screen.
#include <algorithm>
#include <memory>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/core/DirtyRect.h"
#include "items/core/parent/ParentItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

// One row of the letter key table. The key is compared as it stands with the Unicode key of a
// key-down event, which wx reports as a capital letter, so rows hold capitals. The tool and type
// travel to the frame as the int and the extra long of one command.
struct LetterTool {
    int key;
    ToolSubType tool;
    ToolType type;
};

// Searched last in the character branch of OnKeyDown. Space, 0, 1, A, D, S and W are taken before
// it, so a row with one of those keys would not be reached.
const LetterTool kLetterTools[] = {
    {'M', TOOL_BOX_SELECT, TOOL_TYPE_EDIT}, {'V', TOOL_SELECT, TOOL_TYPE_EDIT},
    {'T', TOOL_TRANSFORM, TOOL_TYPE_EDIT},  {'O', TOOL_POINTS_EDIT, TOOL_TYPE_EDIT},
    {'Z', TOOL_ZOOM, TOOL_TYPE_EDIT},       {'H', TOOL_PAN, TOOL_TYPE_EDIT},
    {'E', TOOL_MEASURE, TOOL_TYPE_EDIT},    {'P', TOOL_PARTITION, TOOL_TYPE_EDIT},
    {'N', TOOL_LINE, TOOL_TYPE_CREATE},     {'L', TOOL_LABEL, TOOL_TYPE_CREATE},
    {'K', TOOL_LINK, TOOL_TYPE_CREATE},     {'F', TOOL_FEATURE, TOOL_TYPE_CREATE},
    {'B', TOOL_SHAPE, TOOL_TYPE_CREATE},    {'I', TOOL_LIGHT, TOOL_TYPE_CREATE},
    {'R', TOOL_WINDROSE, TOOL_TYPE_CREATE}, {'G', TOOL_LEGEND, TOOL_TYPE_CREATE},
};

// The tools whose items are drawn with fractal outlines, in the order they are looked for.
const ToolSubType kFractalTools[] = {TOOL_LANDMASS, TOOL_REGION, TOOL_CONTOUR, TOOL_BOUNDARY,
                                     TOOL_LAKE,     TOOL_CAVE,   TOOL_ZONE,    TOOL_RIVER,
                                     TOOL_ROAD,     TOOL_PATH,   TOOL_PARTITION};

// Matches the dedicated arrow keys only. The numeric pad's arrows have key codes of their own and
// are not matched.
bool IsArrow(int code)
{
    return code == WXK_LEFT || code == WXK_UP || code == WXK_RIGHT || code == WXK_DOWN;
}

// An item counts as being drawn once its path has points or its starting point is set. One
// coordinate other than -1 is enough: a start at (-1, 40) counts, (-1, -1) does not.
bool IsBeingDrawn(CItem* item)
{
    if (item == nullptr)
        return false;
    GraphicsPath* path = item->GetItemPath();
    if (path != nullptr && path->GetPointCount() > 0)
        return true;
    const PointF S = item->GetStartingPoint();
    return S.X != -1.0f || S.Y != -1.0f;
}

} // namespace

// ---------------------------------------------------------------- key presses

void CVLTView::OnKeyDown(wxKeyEvent& event)
{
    if (m_pMapWindow == nullptr) {
        event.Skip();
        return;
    }
    CAppData* data = GetAppData();
    CLabelItem* label = m_labelToolItem;
    // The label's area is gathered before the key changes anything. Navigating adds the area again
    // afterwards, so both the old and the new look are repainted.
    if (label != nullptr)
        AddToDirtyRegion(label->GetRotatedBounds());
    const int code = event.GetKeyCode();
    const wxChar ch = event.GetUnicodeKey();
    auto* top = wxDynamicCast(wxGetTopLevelParent(m_pMapWindow), wxTopLevelWindow);
    // True only when top is not null, which is why the Escape branch can use top without another
    // test.
    const bool fullScreen = top != nullptr && top->IsFullScreen();
    const bool labelValid = label != nullptr && label->IsValid();
    const bool labelEditing = label != nullptr && label->IsEditing();
    const bool labelTool = data->m_nToolSubType == TOOL_LABEL;

    if (code == WXK_ESCAPE) {
        // Outside full screen Escape is passed on, so the character event follows and OnChar ends
        // the label or returns to the select tool. In full screen the key is used up here and
        // neither happens.
        if (!fullScreen) {
            event.Skip();
            return;
        }
        top->ShowFullScreen(false, wxFULLSCREEN_ALL);
        if (GetViewHost().restoreLayout)
            GetViewHost().restoreLayout();
        return;
    }

    if (ch != WXK_NONE && ch != 0) {
        // Skipping lets wx go on to the character event. With a valid label the letter must arrive
        // in OnChar as text, and with Ctrl or Shift it stays available as a shortcut.
        if (m_pDoc == nullptr || labelValid || fullScreen || event.ControlDown() || event.ShiftDown()) {
            event.Skip();
            return;
        }
        const int key = int(ch);
        if (key == ' ') {
            // The key event does not tell the state of the mouse buttons, so it is asked for
            // separately. The cursor differs when the left button is already held.
            data->m_nCursorType = CursorType(wxGetMouseState().LeftIsDown() ? 13 : 12);
            m_cursors.SetCursor(data->m_nCursorType, m_pMapWindow);
            TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1.0f, -1.0f));
            return;
        }
        // Used up without effect when pressed alone. With Ctrl they have already been passed on
        // above.
        if (key == '0' || key == '1')
            return;
        if (key == 'A' || key == 'D') {
            IncDecToolFractalization(key == 'D');
            return;
        }
        if (key == 'S' || key == 'W') {
            const CFeatureToolSettings& feature = GetViewHost().tools.feature;
            // In these modes of the feature tool S and W belong to the feature list, even when the
            // list mode is off. They re-roll an outline only in the other cases.
            if (data->m_nToolSubType == TOOL_FEATURE && int(feature.ToolMode) <= 3) {
                if (feature.ListMode != FEATURE_LIST_MODE_OFF) {
                    if (wxEvtHandler* frame = GetViewHost().frame) {
                        wxCommandEvent advance(UWM_ADVANCE_FEATURE_LIST, 0);
                        advance.SetInt(int(feature.ListMode));
                        // ProcessEvent runs the frame's handler before it returns, so the list has
                        // advanced by the time the feature is shown again at the pointer.
                        frame->ProcessEvent(advance);
                    }
                    const wxPoint at = GetPointerPosition();
                    TriggerScreenUpdate(SCREEN_UPDATE_FEATURE, nullptr,
                                        ViewToMapCoordinates(PointF(REAL(at.x), REAL(at.y))));
                }
                return;
            }
            RegenerateTempItemFractal(key == 'S' ? FRACTAL_ROLL_PREVIOUS : FRACTAL_ROLL_NEXT);
            return;
        }
        // The character code of Delete. A valid label has left the function further up, so this is
        // not reached while text is being typed.
        if (key == 127) {
            OnDelete();
            return;
        }
        for (const LetterTool& row : kLetterTools)
            if (row.key == key) {
                // the current tool's key ends the item being drawn, as another tool's key would
                FinishOnToolChosenAgain(row.tool, row.type);
                if (wxEvtHandler* frame = GetViewHost().frame) {
                    // Allocated with new because QueueEvent takes ownership and delivers the event
                    // later, after this handler has returned.
                    auto* select = new wxCommandEvent(UWM_TOOL_SELECTION, 0);
                    select->SetInt(int(row.tool));
                    select->SetExtraLong(long(row.type));
                    frame->QueueEvent(select);
                }
                return;
            }
        event.Skip();
        return;
    }

    if (IsArrow(code)) {
        // The modifiers are kept in the shared data because the release needs them too: OnKeyUp
        // hands this Shift state to FinishDragging.
        data->m_bShiftDown = event.ShiftDown();
        data->m_bCtrlDown = event.ControlDown();
        if (event.ControlDown()) {
            ProcessArrowNavigate(code);
            return;
        }
        // Uses the label without a null test. Its callers check labelEditing or labelValid first,
        // and both are false when there is no label.
        auto navigate = [&]() {
            label->Navigate(code, event.ShiftDown());
            AddToDirtyRegion(label->GetRotatedBounds());
            TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1.0f, -1.0f));
        };
        // With a selection, a label being edited comes first, then the transform tool. With other
        // tools the arrow is used up and moves nothing.
        if (IsItemSelected()) {
            if (labelEditing || (labelValid && labelTool))
                navigate();
            else if (data->m_nToolSubType == TOOL_TRANSFORM && IsSelectionArrowMovable()) {
                ProcessArrowMove(code);
                data->m_bDragging = true;
                // Tells OnKeyUp that there is a move to record. A key held down sets it again at
                // each repeat, so twenty repeats make twenty moves but one undo step on release.
                m_bArrowMoved = true;
            }
            return;
        }
        if (labelValid && labelTool)
            navigate();
        else if (data->m_nToolType == TOOL_TYPE_CREATE)
            ProcessArrowsDrawingTool(code);
        return;
    }

    const ToolSubType tool = data->m_nToolSubType;
    switch (code) {
    case WXK_SHIFT:
    case WXK_CONTROL:
        // The mouse move is replayed so that the modifier takes effect at once, without waiting
        // for the pointer to move.
        if (tool == TOOL_POINTS_EDIT)
            ReplayMouseMove(true, true);
        else
            event.Skip();
        return;
    case WXK_ALT:
        if (tool == TOOL_RIVER || tool == TOOL_ROAD || tool == TOOL_CORRIDOR || tool == TOOL_WALL ||
            tool == TOOL_PATH || tool == TOOL_STREAM || tool == TOOL_POINTS_EDIT || tool == TOOL_FEATURE ||
            tool == TOOL_LIGHT)
            ReplayMouseMove(true, true);
        else
            event.Skip();
        return;
    case WXK_END:
    case WXK_HOME:
    case WXK_DELETE:
        // With a selection, a label in editing takes these keys under whichever tool is current.
        // Without one, the label must be valid and the label tool active.
        if (label != nullptr && (IsItemSelected() ? (labelEditing || (labelValid && labelTool)) : (labelValid && labelTool))) {
            label->Navigate(code, event.ShiftDown());
            AddToDirtyRegion(label->GetRotatedBounds());
            TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, PointF(-1.0f, -1.0f));
        } else {
            event.Skip();
        }
        return;
    // With Num Lock off the same key arrives as WXK_NUMPAD_INSERT, so both codes are listed. The 1
    // key below is paired with End in the same way.
    case WXK_NUMPAD0:
    case WXK_NUMPAD_INSERT:
        if (event.ControlDown()) {
            // An empty event, needed only to call the menu command's handler, so that key and menu
            // run the same code.
            wxCommandEvent fit;
            OnMenuFittoscreenClick(fit);
        }
        return;
    case WXK_NUMPAD1:
    case WXK_NUMPAD_END:
        if (event.ControlDown()) {
            wxCommandEvent actual;
            OnMenuActualpixelsClick(actual);
        }
        return;
    default:
        event.Skip();
        return;
    }
}

// ---------------------------------------------------------------- key releases

void CVLTView::OnKeyUp(wxKeyEvent& event)
{
    if (m_pMapWindow == nullptr) {
        event.Skip();
        return;
    }
    CAppData* data = GetAppData();
    const int code = event.GetKeyCode();
    const ToolSubType tool = data->m_nToolSubType;
    if (code == WXK_SPACE) {
        ReplayMouseMove(true, true);
        event.Skip();
        return;
    }
    if (code == WXK_SHIFT || code == WXK_CONTROL) {
        ReplayMouseMove(true, true);
        event.Skip();
        return;
    }
    if (code == WXK_ALT) {
        if (tool == TOOL_RIVER || tool == TOOL_ROAD || tool == TOOL_CORRIDOR || tool == TOOL_WALL ||
            tool == TOOL_PATH || tool == TOOL_STREAM || tool == TOOL_POINTS_EDIT || tool == TOOL_FEATURE) {
            ReplayMouseMove(true, true);
            return;
        }
        event.Skip();
        return;
    }
    if (!IsArrow(code)) {
        event.Skip();
        return;
    }

    // the end of an arrow move: one undo step for the presses since the last release
    CLabelItem* label = m_labelToolItem;
    // These arrows moved the caret, not an item, so there is no move to finish.
    if (label != nullptr && (label->IsEditing() || (label->IsValid() && tool == TOOL_LABEL)))
        return;
    data->m_bDragging = false;
    // Arrows that scrolled the view or served a drawing tool did not set the flag, and their
    // release ends here.
    if (!m_bArrowMoved || Landmasses() == nullptr)
        return;
    // Cleared at once so the same presses are not recorded twice. With two arrows held, the first
    // release records the move, and the second adds a step only if another press has moved the
    // selection since.
    m_bArrowMoved = false;
    auto& landmasses = *Landmasses();
    ItemType kind = ITEM_NONE;
    bool reparented = false;
    // What waits to be painted, and what the releases drew again when each could tell: the
    // rectangles they return reach to the map's corner from a child that reported nothing
    // changed, which the undo step keeps but the paint need not compose again (the paint is of
    // what waited, what they drew and the run's area). A landmass moved itself (its shoreline
    // shown again) or a child handed to another parent is painted as the rectangles say.
    JoinGatheredDirty();
    // Taken before any FinishDragging call adds its rectangle. Clone allocates a new region, owned
    // here, and may fail, so pointer and status are tested before use.
    const std::unique_ptr<Region> waiting(m_dirtyRegion.Clone());
    RectF drawn(0.0f, 0.0f, 0.0f, 0.0f);
    // One landmass that cannot tell what it drew clears this for the whole run, and the paint then
    // keeps the full rectangles.
    bool drawnKnown = true;
    // The index is tested before it is lowered, so three landmasses are visited as 2, 1, 0 and an
    // empty list is not entered.
    for (size_t i = landmasses.size(); i-- > 0;) {
        CLandmassItem* landmass = landmasses[i];
        if (landmass->IsSelected() && !landmass->IsBaseLandmass())
            drawnKnown = false;
        if (landmass->GetFirstSelectedChild() == nullptr)
            continue;
        kind = landmass->GetSelectedChildType();
        unsigned char action = 0;
        std::vector<CItem*> moved;
        // The presses moved the box: a lake among them releases as a moved lake does, drawing
        // its shore open again where the rivers cross it now (it would otherwise go by the drag
        // kind of its last press, none when it was picked with a click).
        if (tool == TOOL_TRANSFORM)
            for (CItem* child : landmass->selectedChildren)
                if (child->GetItemType() == ITEM_WATER && !child->IsChildSelected())
                    child->moving = 1;
        AddToDirtyRegion(landmass->FinishDragging(tool, &action, &moved, nullptr, int(i), data->m_bShiftDown));
        RectF area;
        // Asked only after FinishDragging, since it reports on the release that has just happened.
        if (landmass->LastReleaseArea(area))
            drawn = UniteDirty(drawn, area);
        else
            drawnKnown = false;
        for (CItem* item : moved)
            AddItemActual(item);
        reparented = reparented || !moved.empty();
    }
    // An item handed to another parent still needs its undo step, even if nothing is left
    // selected.
    if (!IsItemSelected() && !reparented)
        return;
    AddToDirtyRegion(m_rcEditBounds);
    // Read before the region is narrowed below. If a child returned a rectangle from (0, 0) to
    // (260, 260) but drew only a small part, the undo step keeps the whole rectangle while the
    // paint covers just that part, what was waiting and the edit bounds.
    const RectF undo = GetDirtyBounds();
    if (drawnKnown && !reparented && waiting != nullptr && waiting->GetLastStatus() == Ok) {
        m_dirtyRegion.MakeEmpty();
        m_dirtyRegion.Union(waiting.get());
        if (!IsEmptyRect(drawn))
            m_dirtyRegion.Union(drawn);
        m_dirtyRegion.Union(m_rcEditBounds);
    }
    // A single item with a new parent makes the whole step a change of parent, even if the others
    // only moved.
    const UndoRedoAction action = reparented ? UNDO_ACTION_CHANGE_PARENT : UNDO_ACTION_MOVE;
    if (m_pDoc != nullptr) {
        // One item type can describe the step only for a single selection. A multiple one is
        // recorded under a general target, with the ids naming its items.
        if (!IsMultiSelection())
            m_pDoc->DocVarsUpdate(kind, action, undo, GetVectorSelectedIDs());
        else
            m_pDoc->DocVarsUpdate(UNDO_TARGET_SELECTION_16, action, undo, GetVectorSelectedIDs());
    }
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1.0f, -1.0f));
}

// ---------------------------------------------------------------- fractal keys

void CVLTView::IncDecToolFractalization(bool increase)
{
    // Only the first item found being drawn is changed. The search ends there even when its level
    // cannot go further.
    for (ToolSubType tool : kFractalTools) {
        CItem* item = GetToolItemOf(tool);
        if (!IsBeingDrawn(item))
            continue;
        CToolSettings* settings = GetToolSettingsOf(tool);
        if (settings == nullptr)
            return;
        const ItemType kind = item->GetItemType();
        // Rivers, roads and caves stop at 6, other kinds at 8. A river at 6 asked for one more
        // gives 7 and nothing changes, while a landmass at 6 goes to 7.
        const int highest = (kind == ITEM_RIVER || kind == ITEM_ROAD || kind == ITEM_CAVE) ? 6 : 8;
        const int level = settings->FractalFactor + (increase ? 1 : -1);
        if (level < 1 || level > highest)
            return;
        // Written to the tool's settings, not just the item, so RegenerateTempItemFractal later
        // re-rolls with the same level.
        settings->FractalFactor = level;
        const CAppData* data = GetAppData();
        if (GetViewHost().updateToolBarOptions)
            GetViewHost().updateToolBarOptions(data->m_nToolType, data->m_nToolSubType);
        item->ReRollFractalArray(level, FRACTAL_ROLL_NEXT);
        RedrawFractalItem(item, tool, FRACTAL_ROLL_NEXT, false);
        return;
    }
}

void CVLTView::RegenerateTempItemFractal(FractalRollType roll)
{
    for (ToolSubType tool : kFractalTools) {
        CItem* item = GetToolItemOf(tool);
        if (!IsBeingDrawn(item))
            continue;
        CToolSettings* settings = GetToolSettingsOf(tool);
        if (settings == nullptr)
            return;
        // The level stays as it is, and only the roll changes. A river's delta landmass is
        // re-rolled along with it, which the level keys leave out.
        item->ReRollFractalArray(settings->FractalFactor, roll);
        RedrawFractalItem(item, tool, roll, true);
        return;
    }
}

void CVLTView::RedrawFractalItem(CItem* item, ToolSubType tool, FractalRollType roll, bool rerollDelta)
{
    const PointF none(-1.0f, -1.0f);
    if (tool == TOOL_RIVER && GetViewHost().tools.river.m_Delta && Landmasses() != nullptr) {
        // the delta is drawn into the landmass the river starts in: that landmass follows
        auto& landmasses = *Landmasses();
        // Searches from the topmost landmass down and stops before index 0, the base landmass:
        // with three landmasses it tests 2, then 1. A point that lies only on the base gives null.
        auto find = [&](PointF at) -> CLandmassItem* {
            for (size_t i = landmasses.size(); i-- > 1;)
                if (landmasses[i]->ContainsPoint(at, *GetAppData()))
                    return landmasses[i];
            return nullptr;
        };
        CLandmassItem* landmass = find(item->GetStartingPoint());
        // A river may start where no landmass contains the point. The point highlighted by the
        // action hint is then tried instead.
        if (landmass == nullptr && m_actionHint.IsValid())
            landmass = find(m_actionHint.GetHighlightPoint());
        if (landmass != nullptr) {
            // The landmass keeps the level of its own tool's settings, not the river's.
            if (rerollDelta)
                landmass->ReRollFractalArray(GetViewHost().tools.landmass.FractalFactor, roll);
            landmass->PreRenderCombined(false, wxString(), landmass->GetBounds(false), false);
            AddToDirtyRegion(landmass->GetBounds(false));
            TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, landmass, none);
            return;
        }
    }
    // Reached by every other item, and by a river whose landmass was not found: only the item's
    // preview area is painted again.
    AddToDirtyRegion(item->GetPreviewBounds(true));
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, none);
}
