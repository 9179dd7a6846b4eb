/*
 * Builds the wall's controls and describes to the shared core how each one reads and writes the
 * panel's record. CreateControls works in two passes: first the windows and their layout, then the
 * lists of numbers, choices, sections and colours that bind those windows to m_properties. The
 * texture and stroke helpers do both passes for their own sections, while the fill row, outline
 * and columns are bound by hand. Finish comes last, when the lists are complete, and later loads
 * and displays run through KeptFlags and UpdateProperties.
 */
#include "panels/dungeon/WallPropPanel.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSections.h"
#include "panels/common/PanelSizes.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWallPropPanel, wxPanel);

namespace {

// The ids count up from 15600, so an entry inserted in the middle shifts those after it. The
// blend's label comes before its control here, yet AddTexture is given the control first.
enum : int {
    ID_PREVIEW = 15600,
    ID_SAVE,
    ID_NAME,
    ID_FILL_COLOR,
    ID_SIZE,
    ID_LIGHT_BLOCK,
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND,
    ID_OUTLINE,
    ID_OUTLINE_COLOR,
    ID_OUTLINE_SIZE,
    ID_COLUMNS,
    ID_COLUMNS_SHAPE,
    ID_COLUMNS_SIZE,
    ID_STROKE,
    ID_STROKE_COLOR,
    ID_STROKE_SPREAD,
    ID_STROKE_OPACITY
};

} // namespace

CWallPropPanel::CWallPropPanel() : TPropPanel(ITEM_WALL) {}

void CWallPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxSizer* top = core.BuildFrame(PanelFrameIds{ID_PREVIEW, ID_SAVE, -1, ID_NAME});

    // the fill row: colour and size, the light toggle at its end
    auto* fillRow = new wxBoxSizer(wxHORIZONTAL);
    // wxEXPAND gives the row the panel's full width; without it the stretch spacer below would
    // have no room to take and the light toggle would not reach the right end.
    top->Add(fillRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    wxColourPickerInvalidCtrl* fillColor = core.MakeColour(this, ID_FILL_COLOR);
    // The range of 1 to 300 is written again where the size's number field is made, and the two
    // must be changed together. The same holds for the sizes of the outline and the columns, both
    // 1 to 60.
    wxComboSlider* size = core.MakeNumber(this, ID_SIZE, 73, 1, 300, "px");
    L::AddCells(fillRow, {L::MakeLabel(this, "Color"), fillColor, L::MakeLabel(this, "Size"), size});
    fillRow->AddStretchSpacer(1);
    auto* lightBlock = new wxBitmapToggleButton(this, ID_LIGHT_BLOCK, wxBitmap(), wxDefaultPosition, wxDefaultSize,
                                                wxBU_EXACTFIT);
    fillRow->Add(lightBlock, 0, wxALL, 5);

    // Texture
    CWallProperties& r = m_properties;
    panel::AddTexture(core, top, r.m_texture,
                      {.section = ID_TEXTURE, .sample = ID_TEXTURE_SAMPLE, .color = ID_TEXTURE_COLOR,
                       .scale = {ID_TEXTURE_SCALE, 65, 10, 200}, .blend = {ID_TEXTURE_BLEND, ID_TEXTURE_BLEND_LABEL},
                       .cells = {panel::TextureCell::Scale, panel::TextureCell::Blend}, .picker = &m_texturePicker});

    // Outline
    wxCollapsibleSleak* outline = core.MakeSection(top, ID_OUTLINE, _("Outline"));
    wxWindow* pane = outline->GetPane();
    auto* outlineRow = new wxBoxSizer(wxHORIZONTAL);
    pane->SetSizer(outlineRow);
    wxWindow* outlineColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(pane, ID_OUTLINE_COLOR);
    wxWindow* outlineSizeLabel = L::MakeLabel(pane, "Size");
    wxComboSlider* outlineSize = core.MakeNumber(pane, ID_OUTLINE_SIZE, 65, 1, 60, "px");
    L::AddCells(outlineRow, {outlineColorLabel, outlineColor, nullptr, outlineSizeLabel, outlineSize});
    pane->Layout();

    // Columns
    wxCollapsibleSleak* columns = core.MakeSection(top, ID_COLUMNS, _("Columns"));
    // From here on pane means the columns' pane. A section's controls must be children of its own
    // pane, or they would not fold away with it.
    pane = columns->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(columns, 5);
    wxWindow* shapeLabel = L::MakeLabel(pane, "Shape");
    auto* shape = new wxChoice(pane, ID_COLUMNS_SHAPE);
    // The position in this list is the stored value: the binding below casts the chosen number
    // straight to NotchShape and back. Square is therefore 0 and Circle 1, and a new shape has to
    // take the same place here as in the enum.
    shape->Append(_("Square"));
    shape->Append(_("Circle"));
    shape->SetSelection(0);
    wxWindow* columnsSizeLabel = L::MakeLabel(pane, "Size");
    wxComboSlider* columnsSize = core.MakeNumber(pane, ID_COLUMNS_SIZE, 65, 1, 60, "px");
    // Five entries for the five columns of the grid; the null one counts as a cell.
    L::AddCells(grid, {shapeLabel, shape, nullptr, columnsSizeLabel, columnsSize});
    pane->Layout();

    // Stroke: leaving its fields corrects only a value out of range, under the error icon
    const auto leaveToText = [](PanelNumberField& f) { f.leaveStores = false; };
    panel::AddStroke(core, top, panel::StrokeOf<CPropertyShadow>(r.m_stroke),
                     {.section = ID_STROKE, .title = "Stroke", .color = ID_STROKE_COLOR,
                      .size = {ID_STROKE_SPREAD, 73, 10, 180, -1, leaveToText},
                      .opacity = {ID_STROKE_OPACITY, 65, 1, 100, -1, leaveToText},
                      .behaviour = {.box = RangeBox::VeltranaError}});

    // ---- the record behind the controls
    using F = CPropertySolidFill;
    using O = CPropertyOutline;
    // The wall's own sizes are plain members, so their setters must raise the flag bit themselves:
    // 25.0 is stored as m_size 25 and FLAG_SIZE is added to r.m_flags. The outline has its own
    // flag word and is written through SetSize. The lambdas may keep r after this method returns,
    // as it refers to the member m_properties.
    core.numbers.insert(core.numbers.end(), {
        panel::Integer(size, 1, 300, "%d px", [&r] { return double(r.m_size); },
                       [&r](double v) { r.m_size = int(v), r.m_flags |= CWallProperties::FLAG_SIZE; },
                       FlagBit(r.m_flags, CWallProperties::FLAG_SIZE)),
        panel::Integer(outlineSize, 1, 60, "%d px", [&r] { return double(r.m_outline.GetSize()); },
                       [&r](double v) { r.m_outline.SetSize(int(v)); }, FlagBit(r.m_outline.m_flags, O::FLAG_SIZE)),
        panel::Integer(columnsSize, 1, 60, "%d px", [&r] { return double(r.m_notchSize); },
                       [&r](double v) { r.m_notchSize = int(v), r.m_flags |= CWallProperties::FLAG_NOTCH_SIZE; },
                       FlagBit(r.m_flags, CWallProperties::FLAG_NOTCH_SIZE)),
    });
    core.choices.push_back(
        {shape, shape, [&r] { return int(r.m_notchShape); },
         [&r](int v) { r.m_notchShape = NotchShape(v), r.m_flags |= CWallProperties::FLAG_NOTCH_SHAPE; },
         FlagBit(r.m_flags, CWallProperties::FLAG_NOTCH_SHAPE)});
    // Each entry names the labels as well as the fields, so that the header switches them
    // together. The show state of the columns sits in the wall's main flag word, that of the
    // outline in the outline's own.
    core.sections.insert(core.sections.end(), {
        {outline, {outlineColorLabel, outlineColor, outlineSize, outlineSizeLabel},
         [&r] { return r.m_outline.GetShow(); }, [&r](bool v) { r.m_outline.SetShow(v); },
         FlagBit(r.m_outline.m_flags, O::FLAG_SHOW), 0},
        {columns, {shape, columnsSize, shapeLabel, columnsSizeLabel}, [&r] { return r.m_showNotches; },
         [&r](bool v) { r.m_showNotches = v, r.m_flags |= CWallProperties::FLAG_SHOW_NOTCHES; },
         FlagBit(r.m_flags, CWallProperties::FLAG_SHOW_NOTCHES), 0},
    });
    // the wall's own colour first, as the item's main colour
    core.colours.insert(core.colours.begin(), {
        {fillColor, [&r] { return r.m_fill.GetColor(); }, [&r](Gdiplus::Color c) { r.m_fill.SetColor(c); },
         FlagBit(r.m_fill.m_flags, F::FLAG_COLOR)},
        {outlineColor, [&r] { return r.m_outline.GetColor(); }, [&r](Gdiplus::Color c) { r.m_outline.SetColor(c); },
         FlagBit(r.m_outline.m_flags, O::FLAG_COLOR)},
    });
    // Light blocking goes through the record's accessors, but its bit is one that CItemProperties
    // defines, read from the same m_flags as the wall's own bits.
    core.light = {lightBlock, [&r] { return r.IsLightBlocking(); }, [&r](bool v) { r.SetLightBlocking(v); },
                  FlagBit(r.m_flags, CItemProperties::FLAG_LIGHT_BLOCKING)};
    // These are the controls that stand outside the sections and so have no header to switch them.
    core.topLevel = {fillColor, size, lightBlock};
    core.Finish();
}

unsigned long long CWallPropPanel::KeptFlags(const CWallProperties& record, bool toolDefaults) const
{
    // One of the three conditions is enough. A record with m_uniformSize false still counts as
    // showing its size when m_bShowSize is true; with all three false the second argument is
    // false. FLAG_SIZE is the only bit named as a size here, so the columns' FLAG_NOTCH_SIZE is
    // not part of the rule.
    return WholeItemSizeFlags(record.m_flags, toolDefaults || record.m_uniformSize || record.m_bShowSize,
                              CWallProperties::FLAG_SIZE);
}

void CWallPropPanel::UpdateProperties(PropertyChangeSource source)
{
    // The size shows for the tool's defaults, after a preset and for a wall of one width;
    // otherwise it is neither shown nor sent, so other changes leave the segment widths alone.
    ShowWholeItemSize(*this, source);
}
