/*
 * Lays out a stream's controls and ties the two widths to the panel's own record by small
 * functions, one that reads a value and one that stores it and marks its flag bit. The shared core
 * keeps these pairs and works the controls through them, so CreateControls fills the core's lists
 * before it calls Finish. Once that is done, KeptFlags settles which width bits stay with a loaded
 * record, and UpdateProperties shows the result.
 */
#include "panels/dungeon/StreamPropPanel.h"

#include <wx/sizer.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ComboSlider.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSizes.h"
#include "panels/dungeon/PathSections.h"

wxIMPLEMENT_DYNAMIC_CLASS(CStreamPropPanel, wxPanel);

namespace {

// BuildFrame is given ID_BLOCK for the preview, the save button and the name, 14800 to 14802,
// which is why the widths start at 14803. ID_EDGE (14805) is the first id handed to
// BuildPathSections, so an id added after it could clash with those sections.
enum : int {
    ID_BLOCK = 14800,   // the preview, then Save Preset and the name
    ID_START_SIZE = 14803,
    ID_END_SIZE,
    ID_EDGE,
};

} // namespace

CStreamPropPanel::CStreamPropPanel() : TPropPanel(ITEM_STREAM) {}

void CStreamPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;
    using P = CStreamProperties;
    // The lambdas below outlive this call; they may hold r because it refers to the member
    // m_properties and not to a local.
    CStreamProperties& r = m_properties;

    wxFlexGridSizer* nameGrid = nullptr;
    wxSizer* top = core.BuildFrame(ID_BLOCK, &nameGrid);
    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(sizeRow, 0, wxLEFT | wxRIGHT, 5);
    // Each plan serves both the control and its number field, so the range of 20 to 800 is written
    // once for the two.
    const panel::Number startPlan{ID_START_SIZE, 68, 20, 800};
    const panel::Number endPlan{ID_END_SIZE, 68, 20, 800};
    wxComboSlider* startSize = core.MakeNumber(this, startPlan.id, startPlan.width, startPlan.min, startPlan.max, "px");
    wxWindow* endSizeLabel = L::MakeLabel(this, "End Size");
    wxComboSlider* endSize = core.MakeNumber(this, endPlan.id, endPlan.width, endPlan.min, endPlan.max, "px");
    L::AddCells(sizeRow, {L::MakeLabel(this, "Start Size"), startSize, endSizeLabel, endSize});

    const dungeon::PathSections built = dungeon::BuildPathSections(
        core, top, {r.m_outline, r.m_texture, r.m_fill, r.m_softEdge},
        {.firstId = ID_EDGE, .edgeSizeWidth = 68, .fillOpacityMin = 1, .edgeShowBorder = 0,
         .texturePicker = &m_texturePicker, .edgeTexturePicker = &m_edgeTexturePicker});
    // water drawn in a line style has no edge to switch
    core.sections[size_t(built.edge.index)].ignoresClicks = [&r] { return r.m_fill.GetStyle() != OUTLINE_STYLE_SOLID; };

    // Storing also marks the width as set: a value of 120.0 becomes m_size 120 with FLAG_SIZE on.
    core.numbers.push_back(panel::IntegerField(startSize, startPlan, "px", RangeBox::Veltrana,
                                               [&r] { return double(r.m_size); },
                                               [&r](double v) { r.m_size = int(v), r.m_flags |= P::FLAG_SIZE; },
                                               FlagBit(r.m_flags, P::FLAG_SIZE)));
    core.numbers.push_back(panel::IntegerField(endSize, endPlan, "px", RangeBox::Veltrana,
                                               [&r] { return double(r.m_endSize); },
                                               [&r](double v) { r.m_endSize = int(v), r.m_flags |= P::FLAG_END_SIZE; },
                                               FlagBit(r.m_flags, P::FLAG_END_SIZE)));
    core.topLevel = {startSize, endSize};
    core.Finish();
    for (wxCollapsibleSleak* section :
         {built.edge.section, built.texture.section, built.fill.section, built.softEdge.section})
        section->Collapse(true);
}
unsigned long long CStreamPropPanel::KeptFlags(const CStreamProperties& record, bool toolDefaults) const
{
    return WholeItemSizeFlags(record.m_flags, toolDefaults || record.m_uniformSize || record.m_bShowSize,
                              CStreamProperties::FLAG_SIZE | CStreamProperties::FLAG_END_SIZE);
}

void CStreamPropPanel::UpdateProperties(PropertyChangeSource source)
{
    // The widths show for the tool's defaults, the document's drawing record and after a
    // preset; otherwise they are neither shown nor sent, so other changes leave them alone.
    ShowWholeItemSize(*this, source);
}
