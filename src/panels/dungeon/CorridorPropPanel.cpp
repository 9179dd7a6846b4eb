#include "panels/dungeon/CorridorPropPanel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/TextureSample.h"
#include "controls/previews/ItemPreviewStatic.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSizes.h"
#include "panels/dungeon/FloorAndWallSections.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCorridorPropPanel, wxPanel);

namespace {

enum : int {
    ID_SAVE = 10200,
    ID_LABEL,   // the "Name" and the corridor "Opacity" labels
    ID_NAME,
    ID_OPACITY,
    ID_COLOR,
    ID_SIZE,
    ID_LIGHT_BLOCK,
    ID_MERGE_WALLS,   // no control of its own
    ID_TEXTURE   // then the floor, wall and stroke sections, one id each (FloorAndWallIds)
};

} // namespace

CCorridorPropPanel::CCorridorPropPanel() : TPropPanel(ITEM_CORRIDOR) {}

void CCorridorPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxSizer* top = core.BuildFrame(PanelFrameIds{-1, ID_SAVE, ID_LABEL, ID_NAME});

    // opacity row, the light toggle at its end
    using R = CCorridorProperties;
    R& r = m_properties;
    dungeon::AddAreaRow(core, this, top, panel::IntMember(r.m_opacity, r.m_flags, R::FLAG_OPACITY), r.m_fill, r,
                        {.opacity = {ID_OPACITY, ID_LABEL}, .color = ID_COLOR, .light = ID_LIGHT_BLOCK});

    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(sizeRow, 0, wxEXPAND | wxLEFT, 5);
    wxComboSlider* size = core.MakeNumber(this, ID_SIZE, 73, 10, 600, "px");
    L::AddCells(sizeRow, {L::MakeLabel(this, "Size"), size});

    // ---- the corridor's size; the sections its walls'
    core.numbers.push_back(panel::Integer(size, 10, 600, "%d px", panel::IntMember(r.m_size, r.m_flags, R::FLAG_SIZE),
                                          RangeBox::VeltranaError));
    core.topLevel.push_back(size);

    dungeon::FloorAndWallOptions options;
    options.textureMixedReadsOff = true;
    options.angleNoNumberPutBack = true;
    const dungeon::FloorAndWallSections sections = dungeon::BuildFloorAndWalls(
        core, top, ID_TEXTURE, {r.m_texture, r.m_walls, r.m_innerStroke, r.m_outerStroke}, &m_texturePicker,
        &m_wallTexturePicker, options);

    core.topLevel.insert(core.topLevel.end(), sections.wallControls.begin(), sections.wallControls.end());
    core.Finish();
    core.preview->SetBackgroundColor(0xFFFFFF);
    core.preview->SetPreviewParameters(&m_properties, wxEmptyString, false);
    sections.wall->ShowCheckbox(false);
    for (wxCollapsibleSleak* section : {sections.texture, sections.wall, sections.inner, sections.outer})
        section->Collapse(true);
}

void CCorridorPropPanel::OnMergeCheckboxClick(wxCommandEvent& event)
{
    m_properties.m_mergeWalls = event.IsChecked();
    m_properties.m_flags |= CCorridorProperties::FLAG_MERGE_WALLS;
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

unsigned long long CCorridorPropPanel::KeptFlags(const CCorridorProperties& record, bool toolDefaults) const
{
    return WholeItemSizeFlags(record.m_flags, toolDefaults || record.m_uniformSize || record.m_bShowSize,
                              CCorridorProperties::FLAG_SIZE);
}

void CCorridorPropPanel::UpdateProperties(PropertyChangeSource source)
{
    // The width shows for the tool's defaults, the document's drawing record and after a preset;
    // otherwise it is neither shown nor sent, so other changes leave the segment widths alone.
    ShowWholeItemSize(*this, source);
}
