// The rulers (shown or not, their unit), adding one guideline, deleting them all, the look of
// all guidelines, and the map's automatic item labels.
#include "dialogs/edit/ItemAutoLabelDlg.h"
#include "dialogs/overlays/AddGuidelineDlg.h"
#include "dialogs/overlays/GuidelineOptionsDlg.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/ViewHost.h"
#include "view/overlays/RulerOverlay.h"
#include "view/overlays/RulerSettings.h"

using namespace Gdiplus;

namespace {

constexpr long kDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

// The unit of a ruler units command; -1 for another id.
int RulerUnitOf(int id)
{
    // The unit codes do not follow the order of the ids (8091 gives 3 but 8092 gives 2), so they
    // can't be worked out by subtracting a base id.
    switch (id) {
    case 8089: return 0;  // pixels
    case 8090: return 1;  // inches
    case 8091: return 3;  // millimetres
    case 8092: return 2;  // centimetres
    case 8093: return 4;  // world units
    default: return -1;
    }
}

} // namespace

// The whole map as a rectangle from the origin. The item label command uses it as the area of its
// undo step, since it touches the items of every landmass.
RectF CVLTView::GetMapSizeRect() const
{
    const wxSize size = GetMapSize();
    return RectF(0.0f, 0.0f, REAL(size.GetWidth()), REAL(size.GetHeight()));
}

void CVLTView::OnMenuShowrulersClick(wxCommandEvent&)
{
    const bool shown = !m_rulerOverlay->GetVisible();
    m_rulerOverlay->SetVisible(shown);
    // Visible rulers take up strips that count towards the scrollable size, so the scroll range is
    // recalculated after the visibility has changed and before the redraw.
    ReCalculateScroll();
    TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1.0f, -1.0f));
}

void CVLTView::OnMenuShowrulersUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
    event.Check(m_rulerOverlay->GetVisible());
}

void CVLTView::OnMenuRulerUnitsClick(wxCommandEvent& event)
{
    const int unit = RulerUnitOf(event.GetId());
    // An id without a unit leaves the stored unit alone. The overlay is then simply set again with
    // the current one.
    if (unit >= 0)
        GetViewHost().rulerUnits = unit;
    // Only the units are filled in, so the other settings reach the overlay with the values a new
    // CRulerSettings has.
    CRulerSettings settings;
    settings.units = GetViewHost().rulerUnits;
    m_rulerOverlay->Set(settings);
    TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1.0f, -1.0f));
}

void CVLTView::OnMenuRulerUnitsUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
    const int unit = RulerUnitOf(event.GetId());
    // The test for unit >= 0 keeps an unknown id unchecked whatever rulerUnits holds.
    event.Check(unit >= 0 && unit == GetViewHost().rulerUnits);
}

void CVLTView::OnMenuAddguidelineClick(wxCommandEvent&)
{
    if (m_pDoc == nullptr)
        return;
    CAddGuidelineDlg dialog(GetViewHost().appSettings.appTheme, nullptr, 8999, _("Add Guideline"), wxDefaultPosition,
                            wxSize(400, 300), kDialogStyle);
    dialog.SetMapSize(GetMapSize());
    dialog.SetMapResolution(m_pDocVars->m_mapProperties.m_resolution);
    if (dialog.ShowModal() != wxID_OK)
        return;
    CGuidelineItem guideline;
    guideline.SetPositioningData(dialog.IsLineVertical(), dialog.GetPosition());
    // The new line takes the look held in the document, the same one that the guideline options
    // dialog edits, so it matches the lines already there.
    guideline.SetProperties(&m_pDoc->m_guidelineOptions);
    // The list stores a copy of the local object. Adding to it may reallocate, so pointers to
    // guidelines must not be kept across this call.
    m_pDoc->m_guidelines.push_back(guideline);
    // Guidelines are not in the undo snapshots: a step here would undo nothing, cost a second
    // Undo for the edit before it and drop what could be redone. The map is still changed.
    m_pDoc->Modify(true);
    TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1.0f, -1.0f));
}

void CVLTView::OnMenuAddguidelineUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CVLTView::OnMenuDeleteAllGuidelinesClick(wxCommandEvent&)
{
    // With nothing to delete the handler leaves early, so an unchanged document is not marked as
    // modified.
    if (m_pDoc == nullptr || m_pDoc->m_guidelines.empty())
        return;
    while (!m_pDoc->m_guidelines.empty())
        m_pDoc->m_guidelines.pop_back();
    m_pDoc->Modify(true);   // no undo step
    TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1.0f, -1.0f));
}

void CVLTView::OnMenuDeleteAllGuidelinesUpdate(wxUpdateUIEvent& event)
{
    // The same condition as in the click handler, so the command is enabled exactly when it would
    // delete something.
    event.Enable(m_pDoc != nullptr && !m_pDoc->m_guidelines.empty());
}

void CVLTView::OnMenuGuidelineOptionsClick(wxCommandEvent&)
{
    if (m_pDoc == nullptr)
        return;
    const CAppSettings& settings = GetViewHost().appSettings;
    CGuidelineOptionsDlg dialog(settings.appTheme, settings.appColor, nullptr, 8999, _("Guideline Options"),
                                wxDefaultPosition, wxSize(400, 300), kDialogStyle);
    dialog.SetProperties(m_pDoc->m_guidelineOptions);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Copied before the assignment so that the check below compares two states of the document.
    // Because the assignment depends on flags, comparing with what the dialog returned could give
    // a different answer.
    const CGuidelineProperties before = m_pDoc->m_guidelineOptions;
    // the flag-guarded assignment: the flag word, then the flagged line values and the texture
    m_pDoc->m_guidelineOptions = dialog.GetProperties();
    // Runs after the assignment so that existing lines receive the values the document ended up
    // with, not the dialog's own.
    for (CGuidelineItem& guideline : m_pDoc->m_guidelines)
        guideline.SetProperties(&m_pDoc->m_guidelineOptions);
    // no undo step, as for adding one; a look confirmed as it was leaves the map unchanged
    if (m_pDoc->m_guidelineOptions != before)
        m_pDoc->Modify(true);
    TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1.0f, -1.0f));
}

void CVLTView::OnMenuGuidelineOptionsUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CVLTView::OnMenuAutolabelsClick(wxCommandEvent&)
{
    if (m_pDoc == nullptr || Landmasses() == nullptr)
        return;
    const CAppSettings& settings = GetViewHost().appSettings;
    CItemAutoLabelDlg dialog(settings.appTheme, settings.appColor, nullptr, 8999, _("Item Labels"), wxDefaultPosition,
                             wxSize(400, 300), kDialogStyle);
    dialog.SetListAllItems(*Landmasses());
    dialog.SetAutoLabelOptions(m_pDocVars->m_autoLabelOptions);
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const CAutoLabelOptions options = dialog.GetAutoLabelOptions();
    // Equal options are not enough to leave, because the dialog also reports visibility changes of
    // items separately. If just one item's visibility changed, the labels are still applied again
    // and an undo step is recorded.
    if (options == m_pDocVars->m_autoLabelOptions && !dialog.ItemVisibilityChange())
        return;
    if (m_pMapWindow != nullptr)
        m_pMapWindow->SetCursor(wxCursor(wxCURSOR_WAIT));
    // Stored before the loop, because each landmass is given the document's copy.
    m_pDocVars->m_autoLabelOptions = options;
    auto& landmasses = *Landmasses();
    for (size_t i = landmasses.size(); i-- > 0;)
        landmasses[i]->SetAutoLabelOptions(m_pDocVars->m_autoLabelOptions, true);
    // All landmasses are passed the same vector, so one undo step covers the items of the whole
    // map. It is recorded after the labels have been applied.
    std::vector<int> ids;
    for (CLandmassItem* landmass : landmasses)
        landmass->GetVectorAllIDs(&ids);
    m_pDoc->DocVarsUpdate(UNDO_TARGET_AUTO_LABEL, UNDO_ACTION_CHANGE, GetMapSizeRect(), ids);
    TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1.0f, -1.0f));
}

void CVLTView::OnMenuAutolabelsUpdate(wxUpdateUIEvent& event)
{
    // Skip lets wxWidgets go on looking for another handler. This one sets neither an enabled nor
    // a checked state.
    event.Skip();
}
