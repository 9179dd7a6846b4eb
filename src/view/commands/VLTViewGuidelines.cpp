// Guidelines from the view's side: pulling a new one out of a ruler, picking and dragging one,
// deleting one dropped outside the visible map, and snapping points to them. Guidelines are the
// document's, not items of the map tree: no selection and no undo step.
#include <algorithm>
#include <cmath>
#include "items/annotation/GuidelineItem.h"
#include "items/landmass/LandmassItem.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "view/overlays/RulerOverlay.h"

using namespace Gdiplus;

int CVLTView::GetOverGuideline(PointF point)
{
    if (m_pDoc == nullptr || m_pDoc->m_guidelines.empty())
        return -1;
    const CAppData data = *GetAppData();
    for (size_t i = 0; i < m_pDoc->m_guidelines.size(); ++i)
        if (m_pDoc->m_guidelines[i].ContainsPoint(point, data))
            return int(i);
    return -1;
}

bool CVLTView::ProcessGuidelineSelect(PointF point)
{
    if (m_pDoc == nullptr || m_pDoc->m_guidelines.empty())
        return false;
    const int g = GetOverGuideline(point);
    // a press inside the selection belongs to the selection
    bool inSelection = false;
    if (IsMultiSelection()) {
        inSelection = m_selectionBox.Contains(point, m_dSelectionAngle);
    } else if (CItem* first = GetFirstSelectedItem()) {
        inSelection = first->Contains(point);
    }
    if (inSelection || g == -1) {
        m_nSelectedGuideline = -1;
        return false;
    }
    if (IsItemSelected())
        DeselectAllItems(true, false, nullptr);
    m_nSelectedGuideline = g;
    return true;
}

void CVLTView::ProcessGuidelineAdd(wxPoint point, PointF offset)
{
    if (m_pDoc == nullptr)
        return;
    CGuidelineItem guideline;
    guideline.SetProperties(&m_pDoc->m_guidelineOptions);
    const double scale = m_pMapWindow != nullptr ? m_pMapWindow->GetContentScaleFactor() : 1.0;
    const double ruler = 20.0 * scale;
    const PointF map = ViewToMapCoordinates(PointF(float(point.x), float(point.y)));
    // the corner where both strips meet gives a vertical guideline
    if (point.x - offset.X <= ruler)
        guideline.SetPositioningData(true, map.X);
    else if (point.y - offset.Y <= ruler)
        guideline.SetPositioningData(false, map.Y);
    else
        return;
    m_pDoc->m_guidelines.push_back(guideline);
    m_nSelectedGuideline = int(m_pDoc->m_guidelines.size()) - 1;
}

void CVLTView::ProcessGuidelinetDrag(PointF point)
{
    if (m_pDoc == nullptr || m_nSelectedGuideline < 0 || m_nSelectedGuideline >= int(m_pDoc->m_guidelines.size()))
        return;
    CGuidelineItem& guideline = m_pDoc->m_guidelines[size_t(m_nSelectedGuideline)];
    const double at = guideline.IsLineVertical() ? point.X : point.Y;
    if (at == guideline.GetPosition())
        return;
    guideline.SetPositioningData(guideline.IsLineVertical(), at);
    // guidelines are saved with the map, though no undo step holds them
    m_pDoc->Modify(true);
    TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1.0f, -1.0f));
}

void CVLTView::FinishGuidelineMove(PointF)
{
    if (m_pDoc == nullptr || m_pMapWindow == nullptr)
        return;
    auto& guidelines = m_pDoc->m_guidelines;
    if (guidelines.empty() || m_nSelectedGuideline < 0 || m_nSelectedGuideline >= int(guidelines.size()))
        return;
    const ScreenGeometry g = GetScreenGeometry();
    const double r = g.R;
    const double left = g.xo + r, top = g.yo + r;
    const double right = left + std::min(g.w, g.Ws), bottom = top + std::min(g.h, g.Hs);
    const CGuidelineItem& guideline = guidelines[size_t(m_nSelectedGuideline)];
    double px, py;
    if (guideline.IsLineVertical()) {
        px = g.xo + (guideline.GetPosition() * g.z - g.sx) + r;
        py = top + 1;
    } else {
        px = left + 1;
        py = g.yo + (guideline.GetPosition() * g.z - g.sy) + r;
    }
    if (left <= px && px < right && top <= py && py < bottom)
        return;
    guidelines.erase(guidelines.begin() + m_nSelectedGuideline);
    m_pDoc->Modify(true);
    TriggerScreenUpdate(SCREEN_UPDATE_VIEW, nullptr, PointF(-1.0f, -1.0f));
}

PointF CVLTView::CalculateGuidelineSnap(PointF point)
{
    if (m_pDoc == nullptr)
        return point;
    const double d = 5.0 * m_pDoc->m_guidelineOptions.GetLineProperties().GetSize();
    PointF result = point;
    // each axis on its own; the last guideline in reach wins
    for (const CGuidelineItem& guideline : m_pDoc->m_guidelines) {
        const double at = guideline.GetPosition();
        if (guideline.IsLineVertical()) {
            if (at - d <= point.X && point.X <= at + d)
                result.X = float(at);
        } else if (at - d <= point.Y && point.Y <= at + d) {
            result.Y = float(at);
        }
    }
    return result;
}
