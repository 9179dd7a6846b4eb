/*
 * Builds the travel route panel from the shared line and cap helpers and ties its controls to the
 * record in m_properties. BuildFrame hands back the grid that the line rows go into, the caps
 * follow below, and core.Finish() ends the build once the style choice is registered.
 */
#include "panels/overland/TravelRoutePropPanel.h"

#include <wx/choice.h>

#include "controls/LineStyleCombo.h"
#include "panels/common/LineRows.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTravelroutePropPanel, wxPanel);

namespace {

enum : int {
    ID_BLOCK = 15500,
    ID_COLOR = 15503,
    ID_SIZE,
    ID_OPACITY,
    ID_CAP_SIZE,
    ID_END_CAP,
    ID_STYLE
};

} // namespace

CTravelroutePropPanel::CTravelroutePropPanel() : TPropPanel(ITEM_TRAVEL_ROUTE) {}

void CTravelroutePropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    core.sendNeedsParent = false;
    core.themeDepth = 2;
    using R = CSearouteProperties;
    R& r = m_properties;

    wxFlexGridSizer* grid = nullptr;
    wxSizer* top = core.BuildFrame(ID_BLOCK, &grid);
    CLineStyleCombo* style = panel::MakeDashCombo(this, ID_STYLE, 90);
    panel::AddLineRows(core, grid, top, panel::LineOf(r),
                       {.style = style, .color = ID_COLOR, .size = {ID_SIZE, 65, 1, 20},
                        .opacity = {ID_OPACITY, 65, 10, 100}, .gap = 5, .box = RangeBox::InvalidValue});
    // IntMember joins a value to its flag word and bit, so the cap fields need no closures written
    // here.
    const std::vector<wxChoice*> caps =
        panel::AddCaps(core, top, panel::IntMember(r.m_capSize, r.m_flags, R::FLAG_CAP_SIZE),
                       {{ID_END_CAP, "Style", panel::IntMember(r.m_endCap, r.m_flags, R::FLAG_END_CAP)}},
                       {.size = {ID_CAP_SIZE, 65, 1, 3}, .box = RangeBox::InvalidValue});
    // a new panel shows the default style and end cap
    style->SetSelection(int(r.m_lineStyle));
    // The list passed to AddCaps names one cap, the end cap, so index 0 is its choice.
    caps[0]->SetSelection(int(r.m_endCap));
    core.choices.push_back(
        panel::ChoiceOf(style, style, panel::IntMember(r.m_lineStyle, r.m_flags, R::FLAG_LINE_STYLE)));
    core.Finish();
}
