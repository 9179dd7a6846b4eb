#pragma once
// The rows of the panels of drawn lines (lines, travel routes, railroads): the style combo the
// panel made and "Color" in the name grid, then "Size" and "Opacity" on one row below it, and
// the "Caps" box of the lines with caps. Each builder makes its controls in creation (tab) order
// and registers them with the panel's machinery as fields outside every section.
#include <initializer_list>
#include <vector>

#include "panels/common/PanelSections.h"

class CLineStyleCombo;
class wxChoice;
class wxFlexGridSizer;

namespace panel {

struct LineRowsPlan {
    CLineStyleCombo* style = nullptr;   // made by the panel, labelled "Style" here
    int color = -1;
    // The "Color" label centred in its cell both ways (not only vertically).
    bool colorLabelCentred = false;
    Number size = {};
    Number opacity = {};
    // The width of a gap between "Size" and "Opacity" (0: none).
    int gap = 0;
    RangeBox box = RangeBox::Veltrana;
};
struct LineRecord {
    Field<Gdiplus::Color> color;
    Field<int> size;
    Field<int> opacity;
};
// The colour, size and opacity of a line record (its m_color, m_size and m_opacity with their
// flag bits).
template <class R>
LineRecord LineOf(R& r)
{
    return {Member(r.m_color, r.m_flags, R::FLAG_COLOR), IntMember(r.m_size, r.m_flags, R::FLAG_SIZE),
            IntMember(r.m_opacity, r.m_flags, R::FLAG_OPACITY)};
}
struct LineRows {
    wxColourPickerInvalidCtrl* color = nullptr;
    wxComboSlider* size = nullptr;
    wxComboSlider* opacity = nullptr;
};
LineRows AddLineRows(CPropPanelCore& core, wxFlexGridSizer* nameGrid, wxSizer* top, const LineRecord& line,
                     const LineRowsPlan& plan);

// ---- The "Caps" box: "Size" (1 to 3, a bare number kept as typed when it is the value already
// there), then a choice of the six cap shapes (translated) for each cap.
struct CapChoice {
    int id;
    const char* label;
    Field<int> value;
};
struct CapsPlan {
    Number size = {.min = 1, .max = 3};
    RangeBox box = RangeBox::Veltrana;
};
std::vector<wxChoice*> AddCaps(CPropPanelCore& core, wxSizer* top, const Field<int>& size,
                               std::initializer_list<CapChoice> caps, const CapsPlan& plan);

} // namespace panel
