#include "panels/dungeon/RoomPropPanel.h"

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
#include "panels/common/PanelBits.h"
#include "panels/dungeon/FloorAndWallSections.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRoomPropPanel, wxPanel);

namespace {

enum : int {
    ID_SAVE = 14100,
    ID_LABEL,   // the "Name" and the room "Opacity" labels
    ID_NAME,
    ID_OPACITY,
    ID_COLOR,
    ID_LIGHT_BLOCK,
    ID_TEXTURE = 14107   // then the floor, wall and stroke sections, one id each (FloorAndWallIds)
};

} // namespace

CRoomPropPanel::CRoomPropPanel() : TPropPanel(ITEM_CLOSED_AREA) {}

void CRoomPropPanel::CreateControls()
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

    // ---- the record behind the controls: the room's own values; the sections its walls'
    CRoomProperties& r = m_properties;
    core.numbers = {PanelNumberField{opacity, 10, 100, "%d%%", NumberRead::Integer, true, RangeBox::Veltrana,
                                     [&r] { return double(r.m_opacity); },
                                     [&r](double v) { r.m_opacity = int(v), r.m_flags |= CRoomProperties::FLAG_OPACITY; },
                                     FlagBit(r.m_flags, CRoomProperties::FLAG_OPACITY)}};
    core.colours = {{color, [&r] { return r.m_fill.GetColor(); }, [&r](Gdiplus::Color c) { r.m_fill.SetColor(c); },
                     FlagBit(r.m_fill.m_flags, CPropertySolidFill::FLAG_COLOR)}};

    dungeon::FloorAndWallOptions options;
    // differing outline shows leave the outline's colour editable
    options.outlineColorWhenMixed = true;
    const dungeon::FloorAndWallSections sections = dungeon::BuildFloorAndWalls(
        core, top, ID_TEXTURE, {r.m_texture, r.m_walls, r.m_innerStroke, r.m_outerStroke}, &m_texturePicker,
        &m_wallTexturePicker, options);

    core.light = {lightBlock, [&r] { return r.IsLightBlocking(); }, [&r](bool v) { r.SetLightBlocking(v); },
                  FlagBit(r.m_flags, CItemProperties::FLAG_LIGHT_BLOCKING)};
    core.topLevel = {opacity, color, lightBlock};
    core.topLevel.insert(core.topLevel.end(), sections.wallControls.begin(), sections.wallControls.end());
    core.Finish();
    sections.wall->ShowCheckbox(false);
}

unsigned long long CRoomPropPanel::KeptFlags(const CRoomProperties& record, bool) const
{
    return record.m_flags;
}

void CRoomPropPanel::UpdateProperties(PropertyChangeSource)
{
    m_core.Display();
}
