#pragma once
// The sections rooms and corridors share: the floor's "Texture", the "Wall" (colour and size, then
// the boxes "Outline", "Texture" and "Columns") and the "Inner Stroke" and "Outer Stroke", composed
// of the shared sections (panels/common/PanelSections) and the wall's own rows. The builder lays
// them out on the panel below what the panel built itself and registers their controls with the
// panel's machinery, tied to the record's texture, walls and strokes. The ids
// follow one another from the floor texture section's id, in the order of FloorAndWallIds.
#include <vector>

#include "panels/common/PanelSections.h"

class CItemProperties;
class CPropertySolidFill;
class CPropPanelCore;
class CPropertyShadow;
class CPropertyTexture;
class CTexturePickerDlg;
class CWallProperties;
class wxCollapsibleSleak;
class wxSizer;
class wxWindow;

namespace dungeon {

// Offsets from the first id (the floor texture section).
enum FloorAndWallIds : int {
    TEXTURE,
    TEXTURE_SAMPLE,
    TEXTURE_COLOR,
    TEXTURE_SCALE,
    TEXTURE_ANGLE,
    TEXTURE_BLEND_LABEL,
    TEXTURE_BLEND,
    WALL,
    WALL_COLOR,
    WALL_SIZE,
    OUTLINE_SHOW,
    OUTLINE_COLOR,
    WALL_TEXTURE_BOX,
    WALL_TEXTURE_SHOW,
    WALL_TEXTURE_SAMPLE,
    WALL_TEXTURE_COLOR,
    WALL_TEXTURE_SCALE,
    WALL_TEXTURE_BLEND_LABEL,
    WALL_TEXTURE_BLEND,
    COLUMNS_BOX,
    COLUMNS_SHOW,
    COLUMN_SIZE,
    COLUMN_POSITION,
    COLUMN_SHAPE,
    INNER,   // then its colour, spread and opacity
    OUTER = INNER + 4,
    FLOOR_AND_WALL_ID_COUNT = OUTER + 4
};

// Where the two kinds differ.
struct FloorAndWallOptions {
    // Differing floor texture shows read as off, so a click that checks the header is a change.
    bool textureMixedReadsOff = false;
    // A texture angle text without a number stores nothing and is put back from the record
    // (otherwise it reads as 0).
    bool angleNoNumberPutBack = false;
    // Differing outline shows leave the outline's colour editable.
    bool outlineColorWhenMixed = false;
};

// The fields and floor record the sections edit.
struct FloorAndWallRecord {
    CPropertyTexture& texture;
    CWallProperties& walls;
    CPropertyShadow& innerStroke;
    CPropertyShadow& outerStroke;
};

struct FloorAndWallSections {
    wxCollapsibleSleak* texture = nullptr;
    wxCollapsibleSleak* wall = nullptr;
    wxCollapsibleSleak* inner = nullptr;
    wxCollapsibleSleak* outer = nullptr;
    // The wall section's controls, which the lock disables with the panel's own top-level ones.
    std::vector<wxWindow*> wallControls;
};

// Builds the sections after the panel's own controls and appends their fields, colours, checks,
// sections and textures to those the panel registered first; the wall section becomes a plain
// section without a header check box once the panel calls Finish.
FloorAndWallSections BuildFloorAndWalls(CPropPanelCore& core, wxSizer* top, int firstId,
                                        const FloorAndWallRecord& record, CTexturePickerDlg** texturePicker,
                                        CTexturePickerDlg** wallTexturePicker, const FloorAndWallOptions& options);

// ---- The top row of a dungeon area: "Opacity" (10 to 100 %) and the floor's fill colour, and the
// light toggle at the row's end where the plan gives its id; registered as fields outside every
// section (the toggle as the panel's light toggle).
struct AreaRowPlan {
    panel::Control opacity = {};
    panel::Control color = {};
    int light = -1;   // below 0: no light toggle
};
struct AreaRow {
    wxComboSlider* opacity = nullptr;
    wxColourPickerInvalidCtrl* color = nullptr;
};
AreaRow AddAreaRow(CPropPanelCore& core, wxWindow* panel, wxSizer* top, const panel::Field<int>& opacity,
                   CPropertySolidFill& fill, CItemProperties& record, const AreaRowPlan& plan);

} // namespace dungeon
