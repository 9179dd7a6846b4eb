#pragma once
// The "Roof" section of buildings, city walls and wall towers: the buildings' "Style" row where
// the panel has one, the "Line" box (colour and size) and the "Shade" box ("Show" and the light
// source). The builder registers the header, the line's fields and the light source; the shade's
// "Show" is the panel's to register (a city wall keeps it disabled).
#include "panels/common/PanelSections.h"

class CPropertyRoof;
class wxChoice;

namespace city {

struct RoofPlan {
    int section = -1;
    int style = -1;   // below 0: no style row
    int lineColor = -1;
    int lineSize = -1;
    int shade = -1;
    int lightSource = -1;
    int group = 0;
};

struct RoofSection : panel::Built {
    wxChoice* style = nullptr;
    wxCheckBox* shade = nullptr;
    wxWindow* lightLabel = nullptr;
    wxChoice* lightSource = nullptr;
};

RoofSection AddRoof(CPropPanelCore& core, wxSizer* top, CPropertyRoof& roof, const RoofPlan& plan);

} // namespace city
