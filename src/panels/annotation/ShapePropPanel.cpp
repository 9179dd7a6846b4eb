/*
 * Assembles the shape panel from shared pieces: the frame yields the sizer, AddLayers hangs the
 * three sections on it, and Finish closes the build, so the calls keep this order.
 */
#include "panels/annotation/ShapePropPanel.h"

#include "panels/common/PanelSections.h"

wxIMPLEMENT_DYNAMIC_CLASS(CShapePropPanel, wxPanel);

namespace {

enum : int {
    ID_PREVIEW = 14400,
    ID_SAVE,
    ID_NAME_LABEL,
    ID_NAME,
    // Stays last, since an id added after it would collide with those counted up from here.
    ID_OUTLINE   // then the layers' ids
};

} // namespace

CShapePropPanel::CShapePropPanel() : TPropPanel(ITEM_SHAPE) {}

void CShapePropPanel::CreateControls()
{
    wxSizer* top = m_core.BuildFrame(PanelFrameIds{ID_PREVIEW, ID_SAVE, ID_NAME_LABEL, ID_NAME});
    // differing show values read as off
    panel::AddLayers(m_core, top, m_properties.m_outline, m_properties.m_texture, m_properties.m_fill,
                     {.firstId = ID_OUTLINE, .angleWidth = 73, .picker = &m_texturePicker,
                      .behaviour = {.group = 1, .box = RangeBox::InvalidValue, .mixed = PanelSection::Mixed::Unchecked}});
    m_core.Finish();
}
