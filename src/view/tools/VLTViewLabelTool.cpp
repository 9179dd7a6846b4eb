// The label tool: placing point labels, drawing the guide path of path labels, opening a label
// of the map for editing, the cursor over labels, finishing (a new label joins the map, an edited
// copy is written back), and the typed text's copy, cut and paste through the system clipboard.
//
// Everything works on the document's temporary label. An existing label is edited as a copy in
// it, which keeps the label's id and render slot; the slot tells a copy from a new label.
#include <vector>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include "app/VizOdirazaDoc.h"
#include "archive/InterfaceGlobals.h"
#include "frame/MainFrameEvents.h"
#include "frame/MainFrameWx.h"
#include "geometry/Utilities.h"
#include "gdiplus/Gdiplus.h"
#include "items/core/DirtyRect.h"
#include "items/core/ItemPathFigures.h"
#include "items/annotation/LabelItem.h"
#include "items/core/LayersItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewEvents.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

const PointF kNowhere(-1.0f, -1.0f);


// Placed at a point, or a guide path of more than one point.
bool IsStartedLabel(CLabelItem* label)
{
    return !(label->position.X == -1.0f && label->position.Y == -1.0f) || label->GetNumberPoints() > 1;
}

// A label that takes typed text: a placed point label, or a path label whose guide is finished.
bool IsTypedLabel(CLabelItem* label)
{
    return (label->GetLabelType() == LABEL_TYPE_POINT && IsStartedLabel(label)) || label->IsLabelPathFinished();
}

// The guide's last point: the path's last with two or more points, the start point with one.
PointF LastGuidePoint(CLabelItem* label)
{
    const int n = label->GetNumberPoints();
    if (n >= 2)
        return label->GetLastPoint();
    if (n == 1)
        return label->GetStartingPoint();
    return kNowhere;
}

// A label being started names no label of the map (Escape looks its original up by id); it
// takes an id of its own when it is finished.
void ForgetMapLabel(CLabelItem* label)
{
    if (!label->IsValidRenderBitmap())
        label->SetItemID(-1);
}

wxString NameOf(CItem* item)
{
    CItemProperties* properties = item->GetProperties();
    return properties != nullptr ? properties->m_name.GetName() : wxString();
}

} // namespace

// ---------------------------------------------------------------- button down

void CVLTView::ProcessLabelToolLDown(PointF point, bool extend)
{
    CLabelItem* label = m_labelToolItem;
    if (label == nullptr || m_pDoc == nullptr || Landmasses() == nullptr || Landmasses()->empty())
        return;
    CLabelToolSettings& settings = GetViewHost().tools.label;
    const CAppData data = *GetAppData();

    auto finishTyped = [&] {
        FinishLabel();
        TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNowhere);
    };

    if (label->IsValidRenderBitmap() && static_cast<CItem*>(label)->ContainsPoint(point, data)) {
        // inside the label being edited: the caret (and with Shift the selection) moves there
        label->SetEditPoint(point, true, MOUSE_ACTION_DOWN, extend);
    } else if (IsTypedLabel(label)) {
        // any other click ends the label being typed, and starts nothing
        finishTyped();
    } else {
        bool opened = false;
        const bool emptyGuide = label->GetNumberPoints() == 0 && itemfigures::IsUnsetEither(label->GetStartingPoint());
        if (label->GetLabelType() == LABEL_TYPE_POINT || emptyGuide) {
            if (IsItemSelected())
                DeselectAllItems(true, false, nullptr);
            // a label of the map under the click, the topmost landmass first
            CItem* found = nullptr;
            RectF changed;
            auto& landmasses = *Landmasses();
            for (size_t i = landmasses.size(); i-- > 0 && found == nullptr;)
                found = landmasses[i]->ProcessLabelClick(point, &changed);
            if (auto* mapLabel = dynamic_cast<CLabelItem*>(found)) {
                *label = *mapLabel;
                label->SetAppData(*GetAppData());
                if (!label->IsEditing()) {
                    label->SetEditPoint(point, true, MOUSE_ACTION_DOWN, false);
                    label->SetEditing(true);
                }
                AddToDirtyRegion(changed);
                TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, kNowhere);
                PostSelectionChangeEvent(false);
                ShowLabelCaret(true);
                opened = true;
            }
        }
        if (!opened && int(settings.LabelKind) == LABEL_TYPE_PATH) {
            if (!label->IsLabelPathFinished()) {
                ForgetMapLabel(label);
                label->SetToolSettings(&settings);
                label->SetProperties(&m_pDoc->m_defaultRecords.m_label);
                label->SetAppData(*GetAppData());
                const MapPenType pen = settings.PenType;
                bool added = false;
                if (settings.Following) {
                    const PointF last = LastGuidePoint(label);
                    CItem* atLast = itemfigures::IsUnsetEither(last) ? nullptr : PointFollow(last, ITEM_LABEL);
                    CItem* atPoint = PointFollow(point, ITEM_LABEL);
                    if (atLast != nullptr && atLast == atPoint) {
                        // along the followed outline between the guide's last point and the click
                        GraphicsPath segment, clicks;
                        atLast->GetPathSegment(&segment, &clicks, last, point, label->GetItemClickPath(), nullptr);
                        label->AddSegment(&segment, &clicks, pen == PEN_FREEHAND, false);
                        added = true;
                    }
                }
                if (!added)
                    label->AddPoint(point);
                const bool dragged = pen == PEN_BEZIER || pen == PEN_BEZIER_FRACTAL || pen == PEN_FREEHAND;
                if (dragged && m_pMapWindow != nullptr && !m_pMapWindow->HasCapture())
                    m_pMapWindow->CaptureMouse();
            }
        } else if (!opened) {
            if (IsTypedLabel(label)) {
                finishTyped();
            } else {
                ForgetMapLabel(label);
                label->SetProperties(&m_pDoc->m_defaultRecords.m_label);
                // the click is the left end of the text's vertical middle
                label->SetPosition(point, false);
                ShowLabelCaret(true);
            }
        }
    }
    AddToDirtyRegion(label->GetDrawnReach());
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kNowhere);
}

// ---------------------------------------------------------------- finishing

bool CVLTView::FinishLabel()
{
    CLabelItem* label = m_labelToolItem;
    if (label == nullptr)
        return false;
    if (!IsStartedLabel(label) || (label->GetLabelType() == LABEL_TYPE_PATH && !label->IsLabelPathFinished())) {
        HideLabelCaret();
        return false;
    }
    if (label->GetText().empty()) {
        // nothing typed: discarded; a label of the map opened for it keeps its text
        if (label->IsValidRenderBitmap())
            if (auto* mapLabel = dynamic_cast<CLabelItem*>(GetItemFromID(label->GetItemID()));
                mapLabel != nullptr && mapLabel->IsEditing()) {
                AddToDirtyRegion(mapLabel->FinishEditing());
                if (CItem* parent = GetItemParent(mapLabel))
                    for (CItem* up = parent; up != nullptr; up = GetItemParent(up))
                        up->PreRenderCombined(false, wxString(), RectF(), false);
                DeselectAllItems(true, false, nullptr);
            }
        label->Reset();
        HideLabelCaret();
        return false;
    }
    if (m_pDoc == nullptr || Landmasses() == nullptr || Landmasses()->empty()) {
        label->Reset();
        HideLabelCaret();
        return false;
    }
    CViewHost& host = GetViewHost();
    const CAppData data = *GetAppData();
    auto& landmasses = *Landmasses();
    bool finishedNew = false;

    if (!label->IsValidRenderBitmap()) {
        // a new label
        label->CreateLabel(m_pDoc->NewBitmapHolder(), host.appSettings.autoReducePoints);
        label->SetSelected(false, PointF(0.0f, 0.0f), data);
        const PointF S = label->GetStartingPoint();
        CLandmassItem* landmass = nullptr;
        CLandmassItem* base = landmasses.front();
        if (base->ParentContainsPoint(S, data, ITEM_LABEL)) {
            landmass = base;
        } else {
            // 5 screen pixels off a coast still count
            const double zoom = host.frame != nullptr ? data.GetZoom() : 1.0;
            CUtilities utilities;
            for (size_t i = landmasses.size(); i-- > 0 && landmass == nullptr;) {
                CLandmassItem* candidate = landmasses[i];
                GraphicsPath* outline = candidate->GetItemPath();
                const bool holds =
                    candidate->ContainsPoint(S, data) ||
                    (!candidate->IsBaseLandmass() && outline != nullptr && outline->GetPointCount() > 0 &&
                     utilities.PathOutlineContainsPoint(outline, S, 5.0 / (zoom > 0.0 ? zoom : 1.0)));
                if (holds && candidate->GetVisibility())
                    landmass = candidate;
            }
        }
        CItem* added = nullptr;
        if (landmass != nullptr) {
            RectF changed;
            added = landmass->AddLabel(label, data, &changed);
        }
        const RectF bounds = label->GetDrawnReach();
        AddToDirtyRegion(bounds);
        if (added != nullptr) {
            m_pDoc->m_defaultRecords.m_label = label->GetLabelProperties();
            m_pDoc->DocVarsUpdate(UNDO_TARGET_LABEL, UNDO_ACTION_ADD, bounds, GetVectorSelectedIDs());
            CLayersItem entry;
            entry.SetLandmassPosition(LandmassIndexOf(landmass));
            CItem* parent = GetItemParent(added);
            if (parent != nullptr && parent != landmass) {
                entry.SetParentPosition(landmass->GetIndexFromList(parent));
                entry.SetParentItemType(parent->GetItemType());
            } else {
                entry.SetParentPosition(0);
            }
            entry.SetItemType(ITEM_LABEL);
            entry.SetItemPosition(-1);
            entry.SetVisible(label->GetVisibility());
            entry.SetItemName(label->GetText());
            PostLayersEntry(UWM_LAYERS_ADD_ITEM, 0, entry);
        }
        finishedNew = true;
    } else {
        // an edited copy: written back over the label it was taken from
        if (auto* frame = dynamic_cast<CMainFrameWx*>(host.frame))
            frame->UpdateToolBarOptions(data.m_nToolType, data.m_nToolSubType);
        PostToolReannounce();
        CItem* mapLabel = GetItemFromID(label->GetItemID());
        CItem* parent = mapLabel != nullptr ? GetItemParent(mapLabel) : nullptr;
        CLandmassItem* landmass = nullptr;
        CLayersItem entry;
        if (parent != nullptr && parent->GetItemType() == ITEM_LANDMASS) {
            landmass = static_cast<CLandmassItem*>(parent);
            entry.SetParentPosition(0);
            entry.SetItemPosition(landmass->GetIndexFromList(mapLabel));
        } else if (parent != nullptr) {
            landmass = dynamic_cast<CLandmassItem*>(GetItemTopParent(mapLabel));
            if (landmass != nullptr)
                entry.SetParentPosition(landmass->GetIndexFromList(parent));
            entry.SetParentItemType(parent->GetItemType());
            entry.SetItemPosition(parent->GetIndexFromList(mapLabel));
        }
        if (landmass != nullptr) {
            // opened and left as it was (Escape, or nothing typed): written back to end its
            // editing, with no undo step that would take back nothing
            auto* before = dynamic_cast<CLabelItem*>(mapLabel);
            const bool unchanged = before != nullptr && before->GetText() == label->GetText() &&
                                   before->GetLabelProperties() == label->GetLabelProperties();
            entry.SetLandmassPosition(LandmassIndexOf(landmass));
            RectF changed = mapLabel->GetRotatedBounds();
            mapLabel->AddAutoLabelRect(&changed);
            const RectF old = UniteDirty(changed, before != nullptr ? before->GetDrawnReach() : changed);
            AddToDirtyRegion(old);
            landmass->AddLabel(label, data, &changed);
            // The step covers the label's old place and its new one: a room that takes the copy
            // leaves the rectangle as it was, and the longer text would stay on the room's picture
            // after an undo.
            changed = UniteDirty(UniteDirty(old, changed), before != nullptr ? before->GetDrawnReach() : changed);
            AddToDirtyRegion(changed);
            // the write-back ends the label's selection: the layers tree and the panels follow
            PostSelectionChangeEvent(false);
            if (unchanged) {
                label->Reset();
                ForgetMapLabel(label);
                HideLabelCaret();
                return false;
            }
            m_pDoc->DocVarsUpdate(UNDO_TARGET_LABEL, UNDO_ACTION_EDIT_TEXT, changed,
                                  std::vector<int>{label->GetItemID()});
            entry.SetItemType(ITEM_LABEL);
            entry.SetVisible(label->GetVisibility());
            entry.SetItemName(label->GetText());
            PostLayersEntry(UWM_LAYERS_NAMECHANGE, 1, entry);
        }
    }
    label->Reset();
    ForgetMapLabel(label);
    HideLabelCaret();
    return finishedNew;
}

// ---------------------------------------------------------------- moves and the cursor

void CVLTView::ProcessLabelToolMouseMove(PointF snapped, PointF raw)
{
    CLabelItem* label = m_labelToolItem;
    if (label == nullptr)
        return;
    CLabelToolSettings& settings = GetViewHost().tools.label;
    if (int(settings.LabelKind) == LABEL_TYPE_PATH) {
        if (label->IsLabelPathFinished()) {
            ProcessLabelDrawMouseOver(raw);
        } else {
            label->SetPreviewPoint(snapped);
            if (settings.Following) {
                CItem* atPoint = PointFollow(snapped, ITEM_LABEL);
                if (atPoint != nullptr) {
                    m_actionHint.SetHighlightPoint(snapped, ActionHintType(0), NameOf(atPoint));
                    const PointF last = LastGuidePoint(label);
                    if (!itemfigures::IsUnsetEither(last) && PointFollow(last, ITEM_LABEL) == atPoint)
                        atPoint->GetPathSegment(label->GetPreviewSegment(), nullptr, last, snapped,
                                                label->GetItemClickPath(), nullptr);
                }
            }
            if (label->GetNumberPoints() > 0 || !itemfigures::IsUnsetEither(label->GetStartingPoint()))
                GetAppData()->m_nCursorType = CURSOR_CROSS;
            else
                ProcessLabelDrawMouseOver(raw);
            AddToDirtyRegion(label->GetPreviewBounds(true));
        }
    } else {
        ProcessLabelDrawMouseOver(raw);
        AddToDirtyRegion(label->GetDrawnReach());
    }
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kNowhere);
}

void CVLTView::ProcessLabelToolMouseMoveDragging(PointF point)
{
    CLabelItem* label = m_labelToolItem;
    if (label == nullptr || !static_cast<CItem*>(label)->ContainsPoint(point, *GetAppData()))
        return;
    // the selection runs from the anchor to the pointer
    const int before = label->GetSelectionPosition();
    label->SetEditPoint(point, true, MOUSE_ACTION_DRAG, false);
    if (label->GetSelectionPosition() == before)
        return;
    AddToDirtyRegion(label->GetDrawnReach());
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kNowhere);
}

void CVLTView::ProcessLabelDrawMouseOver(PointF point)
{
    CAppData* data = GetAppData();
    const bool pathTool = int(GetViewHost().tools.label.LabelKind) == LABEL_TYPE_PATH;
    const bool drawingGuide = pathTool && m_labelToolItem != nullptr && !m_labelToolItem->IsLabelPathFinished();
    int cursor = pathTool ? CURSOR_CROSS : CURSOR_CHAR;
    if (Landmasses() != nullptr) {
        auto& landmasses = *Landmasses();
        for (size_t i = landmasses.size(); i-- > 0;) {
            if (!landmasses[i]->ContainsPoint(point, *data))
                continue;
            cursor = landmasses[i]->ProcessLabelDrawMouseOver(point);
            if (cursor == CURSOR_CHAR && drawingGuide)
                cursor = CURSOR_CROSS;
            break;
        }
    }
    data->m_nCursorType = CursorType(cursor);
}

// The drag reads these: a label taking typed text, and one opened for editing.
bool CVLTView::IsLabelInTextState()
{
    return m_labelToolItem != nullptr && m_labelToolItem->IsValid();
}

bool CVLTView::IsLabelTakingText()
{
    return m_labelToolItem != nullptr && m_labelToolItem->IsEditing();
}

// ---------------------------------------------------------------- text through the system clipboard

void CVLTView::ProcessTextCopy(bool cut)
{
    CLabelItem* label = m_labelToolItem;
    if (label == nullptr)
        return;
    const wxString text = label->GetSelectedText();
    bool placed = false;
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        placed = wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
    if (!placed || !cut)
        return;
    const RectF before = label->GetDrawnReach();
    // removing the selection is one edit, undone in one step
    label->AddText(wxString());
    ShowLabelCaret(true);
    AddToDirtyRegion(before);
    AddToDirtyRegion(label->GetDrawnReach());
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kNowhere);
}

void CVLTView::ProcessTextPaste()
{
    CLabelItem* label = m_labelToolItem;
    if (label == nullptr)
        return;
    wxString text;
    if (wxTheClipboard->Open()) {
        if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data))
                text = data.GetText();
        }
        wxTheClipboard->Close();
    }
    // lines copied elsewhere may end in CR LF or a lone CR: each is one line break, as Return types
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    const RectF before = label->GetDrawnReach();
    label->AddText(text);
    ShowLabelCaret(true);
    AddToDirtyRegion(before);
    AddToDirtyRegion(label->GetDrawnReach());
    TriggerScreenUpdate(SCREEN_UPDATE_TEMP_ITEM, nullptr, kNowhere);
}
