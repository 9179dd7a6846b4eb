// Tools > Reduce Points: simplifies the outline of the one selected item with a tolerance from
// the reduce points dialog, with one undo step and a report of the point counts.
#include <wx/msgdlg.h>
#include "dialogs/edit/ReducePointsDlg.h"
#include "items/annotation/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"

using namespace Gdiplus;

namespace {

// Null gives false, so the update handler can pass the result of GetFirstSelectedChild without
// checking it first. A label depends on more than its item type: it passes when its label type is
// LABEL_TYPE_PATH, and the cast relies on the case having matched ITEM_LABEL.
bool IsReducible(CItem* item)
{
    if (item == nullptr)
        return false;
    switch (item->GetItemType()) {
    case ITEM_LANDMASS:
    case ITEM_REGION:
    case ITEM_BOUNDARY:
    case ITEM_WATER:
    case ITEM_RIVER:
    case ITEM_ROAD:
    case ITEM_CAVE:
    case ITEM_ZONE:
    case ITEM_CONTOUR_REGION:
        return true;
    case ITEM_LABEL:
        return static_cast<CLabelItem*>(item)->GetLabelType() == LABEL_TYPE_PATH;
    default:
        return false;
    }
}

} // namespace

void CVLTView::OnMenuReduceUpdate(wxUpdateUIEvent& event)
{
    bool enable = IsItemSelected() && !IsMultiSelection();
    if (enable) {
        CLandmassItem* parent = GetSelectionParent();
        // A selected parent is enough by itself, whatever its children are. Otherwise its first
        // selected child must be of a reducible type.
        enable = parent != nullptr && (parent->IsSelected() || IsReducible(parent->GetFirstSelectedChild()));
    }
    event.Enable(enable);
}

void CVLTView::OnMenuReduceClick(wxCommandEvent&)
{
    if (Landmasses() == nullptr || m_pDoc == nullptr)
        return;
    CReducePointsDlg dialog(GetViewHost().appSettings.appTheme, nullptr, 8999, _("Reduce Points"),
                            wxDefaultPosition, wxSize(400, 300),
                            wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const double tolerance = dialog.GetToleranceValue();
    int before = 0, after = 0;
    auto& landmasses = *Landmasses();
    bool reduced = false;
    // The index is tested before it is decremented, so the unsigned value never wraps inside the
    // body: three landmasses are visited as 2, 1, 0. The first selected landmass, or the first
    // with a selected child, settles the outcome, because a failed call breaks out and a
    // successful one sets reduced. SimplifyItemPath therefore runs at most once.
    for (size_t i = landmasses.size(); i-- > 0 && !reduced;) {
        CLandmassItem* landmass = landmasses[i];
        if (landmass->IsSelected()) {
            const double reach = GetShownShorelineReach();
            // The old extent has to be marked before the outline changes, since it can't be read
            // from the landmass afterwards.
            if (!landmass->IsBaseLandmass())
                AddToDirtyRegion(landmass->GetBoundsWithShoreline(reach));
            if (!landmass->SimplifyItemPath(tolerance, before, after, nullptr))
                break;
            // The new extent must be added before the undo step is recorded, because that step
            // takes its area from GetDirtyBounds.
            AddToDirtyRegion(landmass->GetBoundsWithShoreline(reach));
            m_pDoc->DocVarsUpdate(ITEM_LANDMASS, UNDO_ACTION_REDUCE_POINTS, GetDirtyBounds(), GetVectorSelectedIDs());
            reduced = true;
        } else if (landmass->IsChildSelected()) {
            // For a child, SimplifyItemPath hands back the changed area. The undo step gets that
            // rectangle directly and does not depend on the dirty region, which is extended
            // afterwards.
            RectF changed;
            if (!landmass->SimplifyItemPath(tolerance, before, after, &changed))
                break;
            m_pDoc->DocVarsUpdate(landmass->GetSelectedChildType(), UNDO_ACTION_REDUCE_POINTS, changed,
                                  GetVectorSelectedIDs());
            AddToDirtyRegion(changed);
            reduced = true;
        }
    }
    // This is reached when no landmass matched as well as when the simplification returned false.
    // In both cases no undo step has been recorded.
    if (!reduced) {
        wxMessageBox(_("Reduce points operation was not able to simplify shape"), wxMessageBoxCaptionStr,
                     wxOK | wxCENTRE);
        return;
    }
    const wxString report = _("Reduce points successful:") + "\n" + _("  Original Point Count: ") +
                            wxString::Format("%d", before) + "\n" + _("  Final Point Count: ") +
                            wxString::Format("%d", after) + "\n";
    wxMessageBox(report, wxString(), wxOK | wxICON_INFORMATION);
    TriggerScreenUpdate(SCREEN_UPDATE_DIRTY, nullptr, PointF(-1.0f, -1.0f));
}
