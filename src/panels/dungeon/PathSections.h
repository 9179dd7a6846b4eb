#pragma once
// The sections paths and streams share: "Edge" (an outline, with its own "Texture" box), the
// "Texture" fill, "Solid Fill" and "Soft Edge". "Edge", "Texture" and "Solid Fill" keep at least
// one of them on. The ids follow one another from the edge section's id, in the order of
// PathSectionIds; the plan holds what the two kinds set apart.
#include "panels/common/PanelSections.h"

class CPropertyOutline;
class CPropertySoftEdge;
class CPropertySolidFill;
class CPropertyTexture;
class CTexturePickerDlg;

namespace dungeon {

// Offsets from the first id (the edge section).
enum PathSectionIds : int {
    EDGE,
    EDGE_COLOR,
    EDGE_SIZE,
    EDGE_OPACITY,
    EDGE_TEXTURE_SHOW,
    EDGE_TEXTURE_SAMPLE,
    EDGE_TEXTURE_COLOR,
    EDGE_TEXTURE_SCALE,
    EDGE_TEXTURE_BLEND_LABEL,
    EDGE_TEXTURE_BLEND,
    TEXTURE,
    TEXTURE_SAMPLE,
    TEXTURE_COLOR,
    TEXTURE_SCALE,
    TEXTURE_OPACITY,
    TEXTURE_BLEND_LABEL,
    TEXTURE_BLEND,
    FILL,
    FILL_COLOR,
    FILL_OPACITY,
    SOFT_EDGE,
    SPREAD
};

struct PathRecord {
    CPropertyOutline& edge;
    CPropertyTexture& texture;
    CPropertySolidFill& fill;
    CPropertySoftEdge& softEdge;
};

struct PathPlan {
    int firstId = 0;
    int edgeSizeWidth = 73;
    int fillOpacityMin = 1;
    // The border around the edge texture box's "Show".
    int edgeShowBorder = 0;
    CTexturePickerDlg** texturePicker = nullptr;
    CTexturePickerDlg** edgeTexturePicker = nullptr;
};

struct PathSections {
    panel::StrokeSection edge;
    panel::TextureBox edgeTexture;
    panel::TextureSection texture;
    panel::SolidFillSection fill;
    panel::SoftEdgeSection softEdge;
};

PathSections BuildPathSections(CPropPanelCore& core, wxSizer* top, const PathRecord& record, const PathPlan& plan);

} // namespace dungeon
