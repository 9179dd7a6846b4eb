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

    wxSizer* top = core.BuildFrame(PanelFrameIds{-1, ID_SAVE, ID_LABEL, ID_NAME});

    // opacity row, the light toggle at its end
    using R = CRoomProperties;
    R& r = m_properties;
    dungeon::AddAreaRow(core, this, top, panel::IntMember(r.m_opacity, r.m_flags, R::FLAG_OPACITY), r.m_fill, r,
                        {.opacity = {ID_OPACITY, ID_LABEL}, .color = ID_COLOR, .light = ID_LIGHT_BLOCK});

    // ---- the sections of the room's walls
    dungeon::FloorAndWallOptions options;
    // differing outline shows leave the outline's colour editable
    options.outlineColorWhenMixed = true;
    const dungeon::FloorAndWallSections sections = dungeon::BuildFloorAndWalls(
        core, top, ID_TEXTURE, {r.m_texture, r.m_walls, r.m_innerStroke, r.m_outerStroke}, &m_texturePicker,
        &m_wallTexturePicker, options);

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
