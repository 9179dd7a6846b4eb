#pragma once
// The sections the area panels (regions, zones, boundaries, landmasses, contour regions) share:
// Outline, Texture, Solid Fill, Soft Edge and the inner stroke. Each builder creates one section
// on the panel with the ids the panel gives, lays out its controls and registers them with the
// panel's machinery (fields, colour buttons, choices, the header), tied to the sub-record it
// edits. A label id below 0 takes the static id; a control id below 0 leaves that control out.
#include <vector>

class CLineStyleCombo;
class CPropPanelCore;
class CPropertyOutline;
class CPropertyShadow;
class CPropertySoftEdge;
class CPropertySolidFill;
class CPropertyTexture;
class CTexturePickerDlg;
class CTextureSample;
class wxCollapsibleSleak;
class wxColourPickerInvalidCtrl;
class wxComboSlider;
class wxSizer;
class wxWindow;

namespace terrain {

// What every section builder may be told besides its ids.
struct SectionOptions {
    // Sections of the same refusal group (not 0) keep at least one of them on.
    int group = 0;
    // false: the header's show value is not the panel's to edit; the section takes no header
    // handler, its controls follow only the lock, and it collapses with the switched-off ones.
    // The panel hides the header's box once it is built.
    bool showHeader = true;
    // The section's width (-1: its natural width).
    int width = -1;
};

// The controls of a built section, in screen order, labels included.
struct BuiltSection {
    wxCollapsibleSleak* section = nullptr;
    std::vector<wxWindow*> controls;
};

struct OutlineIds {
    int section, colorLabel, color, styleLabel, style, sizeLabel, size, opacityLabel, opacity;
};
struct OutlineSection : BuiltSection {
    wxColourPickerInvalidCtrl* color = nullptr;
    CLineStyleCombo* style = nullptr;   // null where the panel has no style
    wxComboSlider* size = nullptr;
    wxComboSlider* opacity = nullptr;
};
// "Color" and "Style" (the five line styles, no entry selected), "Size" (1 to sizeMax px) and
// "Opacity" (1 to 100 %).
OutlineSection BuildOutline(CPropPanelCore& core, wxSizer* top, CPropertyOutline& outline, const OutlineIds& ids,
                            int sizeMax, const SectionOptions& options = {});

struct TextureIds {
    int section, textureLabel, sample, colorLabel, color, angleLabel, angle, scaleLabel, scale, opacityLabel,
        opacity, blendLabel, blend;
};
struct TextureSection : BuiltSection {
    CTextureSample* sample = nullptr;
    CTexturePickerDlg* picker = nullptr;
    wxColourPickerInvalidCtrl* color = nullptr;
    wxComboSlider* angle = nullptr;
    wxComboSlider* scale = nullptr;
    wxComboSlider* opacity = nullptr;
    wxWindow* blend = nullptr;
};
// "Texture" sample with its hidden picker and "Color"; "Angle" (0 to 360 degrees, decimal) and
// "Scale" (10 to 200 %); "Opacity" (1 to 100 %) and "Blend". With openLabels the "Opacity" and
// "Blend" labels have no gap on their right.
TextureSection BuildTexture(CPropPanelCore& core, wxSizer* top, CPropertyTexture& texture, const TextureIds& ids,
                            bool openLabels, const SectionOptions& options = {});

struct SolidFillIds {
    int section, colorLabel, color, opacityLabel, opacity;
};
struct SolidFillSection : BuiltSection {
    wxColourPickerInvalidCtrl* color = nullptr;
    wxComboSlider* opacity = nullptr;
};
// One row: "Color" and "Opacity" (1 to 100 %).
SolidFillSection BuildSolidFill(CPropPanelCore& core, wxSizer* top, CPropertySolidFill& fill, const SolidFillIds& ids,
                                const SectionOptions& options = {});

struct SoftEdgeIds {
    int section, spreadLabel, spread;
};
struct SoftEdgeSection : BuiltSection {
    wxComboSlider* spread = nullptr;
};
// One row: "Spread" (10 to 300 px).
SoftEdgeSection BuildSoftEdge(CPropPanelCore& core, wxSizer* top, CPropertySoftEdge& softEdge,
                              const SoftEdgeIds& ids, const SectionOptions& options = {});

struct InnerStrokeIds {
    int section, colorLabel, color, spreadLabel, spread, opacityLabel, opacity;
};
struct InnerStrokeSection : BuiltSection {
    wxColourPickerInvalidCtrl* color = nullptr;
    wxComboSlider* spread = nullptr;
    wxComboSlider* opacity = nullptr;
};
// "Inner Stroke": "Color"; "Spread" (10 to spreadMax px) and "Opacity" (1 to 100 %).
InnerStrokeSection BuildInnerStroke(CPropPanelCore& core, wxSizer* top, CPropertyShadow& stroke,
                                    const InnerStrokeIds& ids, int spreadMax, const SectionOptions& options = {});

// Selects the record's style in a style combo (the panels that show it before any record).
void SelectStyle(CLineStyleCombo* combo, int style);

} // namespace terrain
