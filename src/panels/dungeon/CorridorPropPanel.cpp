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
    auto* opacityRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(opacityRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    wxComboSlider* opacity = core.MakeNumber(this, ID_OPACITY, 65, 10, 100, "%");
    wxColourPickerInvalidCtrl* color = core.MakeColour(this, ID_COLOR);
    L::AddCells(opacityRow, {L::MakeLabel(this, "Opacity", ID_LABEL), opacity, L::MakeLabel(this, "Color"), color});
    opacityRow->AddStretchSpacer(1);
    auto* lightBlock = new wxBitmapToggleButton(this, ID_LIGHT_BLOCK, wxBitmap(), wxDefaultPosition, wxDefaultSize,
                                                wxBU_EXACTFIT);
    opacityRow->Add(lightBlock, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);

    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(sizeRow, 0, wxEXPAND | wxLEFT, 5);
    wxComboSlider* size = core.MakeNumber(this, ID_SIZE, 73, 10, 600, "px");
    L::AddCells(sizeRow, {L::MakeLabel(this, "Size"), size});

    // ---- the record behind the controls: the corridor's own values; the sections its walls'
    CCorridorProperties& r = m_properties;
    const auto integer = [](wxComboSlider* control, int min, int max, const wxString& format, RangeBox box,
                            std::function<double()> value, std::function<void(double)> store,
                            std::function<bool()> flagged) {
        return PanelNumberField{control, double(min), double(max), format, NumberRead::Integer, true, box,
                                std::move(value), std::move(store), std::move(flagged)};
    };
    core.numbers = {
        integer(opacity, 10, 100, "%d%%", RangeBox::Veltrana, [&r] { return double(r.m_opacity); },
                [&r](double v) { r.m_opacity = int(v), r.m_flags |= CCorridorProperties::FLAG_OPACITY; },
                FlagBit(r.m_flags, CCorridorProperties::FLAG_OPACITY)),
        integer(size, 10, 600, "%d px", RangeBox::VeltranaError, [&r] { return double(r.m_size); },
                [&r](double v) { r.m_size = int(v), r.m_flags |= CCorridorProperties::FLAG_SIZE; },
                FlagBit(r.m_flags, CCorridorProperties::FLAG_SIZE)),
    };
    core.colours = {{color, [&r] { return r.m_fill.GetColor(); }, [&r](Gdiplus::Color c) { r.m_fill.SetColor(c); },
                     FlagBit(r.m_fill.m_flags, CPropertySolidFill::FLAG_COLOR)}};

    dungeon::FloorAndWallOptions options;
    options.textureMixedReadsOff = true;
    options.angleNoNumberPutBack = true;
    const dungeon::FloorAndWallSections sections = dungeon::BuildFloorAndWalls(
        core, top, ID_TEXTURE, {r.m_texture, r.m_walls, r.m_innerStroke, r.m_outerStroke}, &m_texturePicker,
        &m_wallTexturePicker, options);

    core.light = {lightBlock, [&r] { return r.IsLightBlocking(); }, [&r](bool v) { r.SetLightBlocking(v); },
                  FlagBit(r.m_flags, CItemProperties::FLAG_LIGHT_BLOCKING)};
    core.topLevel = {opacity, color, size, lightBlock};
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
