#pragma once
// The edge section of city walls and wall towers: "Shape", "Color" and "Size", then the edge's
// "Texture" box (its texture changed as a whole) and its "Outline" box. The two boxes keep their
// state while the edge is off. The ids follow one another from the section's id, in the order of
// WallEdgeIds; what a switched-on edge does with its boxes is the panel's.
#include "panels/common/PanelSections.h"

class CPropertyWallEdge;
class wxChoice;

namespace city {

// Offsets from the edge section's id.
enum WallEdgeIds : int {
    EDGE_SECTION,
    EDGE_SHAPE,
    EDGE_COLOR,
    EDGE_SIZE,
    EDGE_TEXTURE_SHOW,
    EDGE_TEXTURE_SAMPLE,
    EDGE_TEXTURE_COLOR,
    EDGE_TEXTURE_SCALE,
    EDGE_TEXTURE_OPACITY,
    EDGE_TEXTURE_BLEND_LABEL,
    EDGE_TEXTURE_BLEND,
    EDGE_OUTLINE_SHOW,
    EDGE_OUTLINE_COLOR,
    EDGE_ID_COUNT
};

struct WallEdgeSection : panel::Built {
    panel::TextureBox texture;
    panel::ShowBox outline;
    std::vector<wxWindow*> outlineControls;
};

WallEdgeSection AddWallEdge(CPropPanelCore& core, wxSizer* top, CPropertyWallEdge& edge, int firstId,
                            const wxString& title, CTexturePickerDlg** picker);

} // namespace city
