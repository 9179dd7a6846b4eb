/*
 * Builds the controls that edit a path record and ties each one to its field in m_properties.
 * CreateControls lays out the size row, leaves the remaining sections to the builder shared with
 * streams, and closes with Finish once the size field is registered. KeptFlags and
 * UpdateProperties both turn on whether one size holds for the whole item.
 */
#include "panels/dungeon/PathPropPanel.h"

#include <wx/sizer.h>

#include "controls/ComboSlider.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSizes.h"
#include "panels/dungeon/PathSections.h"

wxIMPLEMENT_DYNAMIC_CLASS(CPathPropPanel, wxPanel);

namespace {

enum : int { ID_BLOCK = 12400, ID_SIZE = 12403, ID_EDGE = 12404 };

} // namespace

CPathPropPanel::CPathPropPanel() : TPropPanel(ITEM_PATH) {}

void CPathPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;
    using P = CPathProperties;
    CPathProperties& r = m_properties;

    wxSizer* top = core.BuildFrame(ID_BLOCK);
    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(sizeRow, 0, wxLEFT | wxRIGHT, 5);
    const panel::Number sizePlan{ID_SIZE, 73, 20, 800};
    wxComboSlider* size = core.MakeNumber(this, sizePlan.id, sizePlan.width, sizePlan.min, sizePlan.max, "px");
    L::AddCells(sizeRow, {L::MakeLabel(this, "Size"), size});

    // Ids run on from 12404 by the shared offsets, so the soft edge's spread, offset 21, becomes
    // 12425.
    dungeon::BuildPathSections(core, top, {r.m_outline, r.m_texture, r.m_fill, r.m_softEdge},
                               {.firstId = ID_EDGE, .edgeSizeWidth = 73, .fillOpacityMin = 10, .edgeShowBorder = 5,
                                .texturePicker = &m_texturePicker, .edgeTexturePicker = &m_edgeTexturePicker});

    // The lambdas refer to m_properties itself, so edits land there directly; storing drops any
    // fraction and raises the size bit.
    core.numbers.push_back(panel::IntegerField(size, sizePlan, "px", RangeBox::Veltrana,
                                               [&r] { return double(r.m_size); },
                                               [&r](double v) { r.m_size = int(v), r.m_flags |= P::FLAG_SIZE; },
                                               FlagBit(r.m_flags, P::FLAG_SIZE)));
    core.topLevel = {size};
    core.Finish();
}
unsigned long long CPathPropPanel::KeptFlags(const CPathProperties& record, bool toolDefaults) const
{
    // For the tool's defaults the second argument is true whatever m_uniformSize holds.
    return WholeItemSizeFlags(record.m_flags, toolDefaults || record.m_uniformSize, CPathProperties::FLAG_SIZE);
}

void CPathPropPanel::UpdateProperties(PropertyChangeSource source)
{
    // The size shows for the tool's defaults and after a preset; otherwise it is neither shown
    // nor sent.
    ShowWholeItemSize(*this, source);
}

