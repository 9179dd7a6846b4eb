/*
 * Builds the line panel by describing its rows to the shared panel core instead of handling events
 * itself. The windowed constructor runs CreatePanel, which calls CreateControls; the helpers there
 * tie each control to a member of the panel's own record and to that member's flag bit. Later
 * loads go through the core's Display.
 */
#include "panels/annotation/LinePropPanel.h"

#include "controls/LineStyleCombo.h"
#include "panels/common/LineRows.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLinePropPanel, wxPanel);

namespace {

enum : int {
    ID_BLOCK = 11400,
    ID_COLOR = 11403,
    ID_STYLE,
    ID_SIZE,
    ID_OPACITY,
    ID_CAP_SIZE,
    ID_START_CAP,
    ID_END_CAP
};

} // namespace

CLinePropPanel::CLinePropPanel() : TPropPanel(ITEM_LINE) {}

CLinePropPanel::CLinePropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : TPropPanel(ITEM_LINE)
{
    CreatePanel(parent, id, pos, size, style);
}

void CLinePropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    core.sendNeedsParent = false;
    core.themeDepth = 2;
    using R = CLineProperties;
    // A reference, not a copy: the accessors built below must reach the record the panel holds.
    R& r = m_properties;
    // leaving a field leaves the value to the text handler
    const auto typedOnly = [](PanelNumberField& field) { field.leaveStores = false; };

    wxFlexGridSizer* grid = nullptr;
    wxSizer* top = core.BuildFrame(ID_BLOCK, &grid);
    CLineStyleCombo* style = panel::MakeDashCombo(this, ID_STYLE, 90);
    panel::AddLineRows(core, grid, top, panel::LineOf(r),
                       {.style = style, .color = ID_COLOR, .size = {ID_SIZE, 65, 1, 20, -1, typedOnly},
                        .opacity = {ID_OPACITY, 65, 10, 100, -1, typedOnly}, .box = RangeBox::InvalidValue});
    panel::AddCaps(core, top, panel::IntMember(r.m_capSize, r.m_flags, R::FLAG_CAP_SIZE),
                   {{ID_START_CAP, "Start", panel::IntMember(r.m_startCap, r.m_flags, R::FLAG_START_CAP)},
                    {ID_END_CAP, "End", panel::IntMember(r.m_endCap, r.m_flags, R::FLAG_END_CAP)}},
                   {.size = {ID_CAP_SIZE, 65, 1, 3, -1, typedOnly}, .box = RangeBox::InvalidValue});
    // Appended rather than assigned, so choices that the helpers may have registered are kept.
    core.choices.push_back(panel::ChoiceOf(style, style, panel::IntMember(r.m_style, r.m_flags, R::FLAG_STYLE)));
    // Comes last, once the rows and choices are registered.
    core.Finish();
}
