#include "panels/dungeon/CorridorPropPanel.h"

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
#include "controls/previews/ItemPreviewStatic.h"
#include "panels/common/PanelBits.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCorridorPropPanel, wxPanel);

namespace {

enum : int {
    ID_SAVE = 10200,
    ID_LABEL,   // the "Name" and the corridor "Opacity" labels
    ID_NAME,
    ID_OPACITY,
    ID_COLOR,
    ID_SIZE,
    ID_LIGHT_BLOCK,
    ID_MERGE_WALLS,   // no control of its own
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_ANGLE,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND,
    ID_WALL,
    ID_WALL_COLOR,
    ID_WALL_SIZE,
    ID_OUTLINE_SHOW,
    ID_OUTLINE_COLOR,
    ID_WALL_TEXTURE_BOX,
    ID_WALL_TEXTURE_SHOW,
    ID_WALL_TEXTURE_SAMPLE,
    ID_WALL_TEXTURE_COLOR,
    ID_WALL_TEXTURE_SCALE,
    ID_WALL_TEXTURE_BLEND_LABEL,
    ID_WALL_TEXTURE_BLEND,
    ID_COLUMNS_BOX,
    ID_COLUMNS_SHOW,
    ID_COLUMN_SIZE,
    ID_COLUMN_POSITION,
    ID_COLUMN_SHAPE,
    ID_INNER,
    ID_INNER_COLOR,
    ID_INNER_SPREAD,
    ID_INNER_OPACITY,
    ID_OUTER,
    ID_OUTER_COLOR,
    ID_OUTER_SPREAD,
    ID_OUTER_OPACITY
};

const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

// A static box with its "Show" check box (3-state, unchecked) at its head.
struct ShowBox {
    wxStaticBoxSizer* sizer;
    wxWindow* box;
    wxCheckBox* show;
};

ShowBox MakeShowBox(wxWindow* pane, wxSizer* paneSizer, int boxId, int showId, const wxString& title)
{
    auto* sizer = new wxStaticBoxSizer(new wxStaticBox(pane, boxId, title), wxVERTICAL);
    paneSizer->Add(sizer, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = sizer->GetStaticBox();
    auto* show = new wxCheckBox(box, showId, _("Show"), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    show->Set3StateValue(wxCHK_UNCHECKED);
    sizer->Add(show, 0, wxALL, 0);
    return {sizer, box, show};
}

} // namespace

CCorridorPropPanel::CCorridorPropPanel() : TPropPanel(ITEM_CORRIDOR) {}

bool CCorridorPropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CCorridorPropPanel::CreateControls()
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

    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(sizeRow, 0, wxEXPAND | wxLEFT, 5);
    wxComboSlider* size = core.MakeNumber(this, ID_SIZE, 73, 10, 600, "px");
    L::AddCells(sizeRow, {L::MakeLabel(this, "Size"), size});

    // Texture
    wxCollapsibleSleak* texture = core.MakeSection(top, ID_TEXTURE, _("Texture"));
    wxWindow* pane = texture->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(texture, 5);
    wxWindow* textureLabel = L::MakeLabel(pane, "Texture");
    CTextureSample* sample = core.MakeTexture(pane, ID_TEXTURE_SAMPLE, &m_texturePicker);
    wxWindow* textureColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* textureColor = core.MakeColour(pane, ID_TEXTURE_COLOR);
    wxWindow* scaleLabel = L::MakeLabel(pane, "Scale");
    wxComboSlider* scale = core.MakeNumber(pane, ID_TEXTURE_SCALE, 65, 10, 200, "%");
    wxWindow* angleLabel = L::MakeLabel(pane, "Angle");
    wxComboSlider* angle = core.MakeNumber(pane, ID_TEXTURE_ANGLE, 73, 0, 360, kDegree);
    angle->FitToText("360.00" + kDegree);   // the shown value has two decimals
    wxWindow* blendLabel = L::MakeLabel(pane, "Blend", ID_TEXTURE_BLEND_LABEL);
    wxWindow* blend = core.MakeBlendChoice(pane, ID_TEXTURE_BLEND);
    L::AddCells(grid, {textureLabel, sample, nullptr, textureColorLabel, textureColor});
    L::AddCells(grid, {scaleLabel, scale, nullptr, angleLabel, angle});
    L::AddCells(grid, {blendLabel, blend});
    pane->Layout();

    // Wall: a row, then the boxes "Outline", "Texture" and "Columns"
    wxCollapsibleSleak* wall = core.MakeSection(top, ID_WALL, _("Wall"));
    pane = wall->GetPane();
    auto* wallSizer = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(wallSizer);
    auto* wallRow = new wxBoxSizer(wxHORIZONTAL);
    wallSizer->Add(wallRow, 0, wxALL, 0);
    wxColourPickerInvalidCtrl* wallColor = core.MakeColour(pane, ID_WALL_COLOR);
    wxComboSlider* wallSize = core.MakeNumber(pane, ID_WALL_SIZE, 73, 1, 300, "px");
    L::AddCells(wallRow, {L::MakeLabel(pane, "Color"), wallColor, nullptr, L::MakeLabel(pane, "Size"), wallSize});

    ShowBox outline = MakeShowBox(pane, wallSizer, wxID_ANY, ID_OUTLINE_SHOW, _("Outline"));
    auto* outlineRow = new wxBoxSizer(wxHORIZONTAL);
    outline.sizer->Add(outlineRow, 0, wxALL, 0);
    wxWindow* outlineColorLabel = L::MakeLabel(outline.box, "Color");
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(outline.box, ID_OUTLINE_COLOR);
    L::AddCells(outlineRow, {outlineColorLabel, outlineColor});

    ShowBox wallTexture = MakeShowBox(pane, wallSizer, ID_WALL_TEXTURE_BOX, ID_WALL_TEXTURE_SHOW, _("Texture"));
    auto* wallTextureGrid = new wxFlexGridSizer(5, 0, 0);
    wallTexture.sizer->Add(wallTextureGrid, 0, wxALL, 0);
    wxWindow* box = wallTexture.box;
    wxWindow* wallTextureLabel = L::MakeLabel(box, "Texture");
    CTextureSample* wallSample = core.MakeTexture(box, ID_WALL_TEXTURE_SAMPLE, &m_wallTexturePicker);
    wxWindow* wallTextureColorLabel = L::MakeLabel(box, "Color");
    wxColourPickerInvalidCtrl* wallTextureColor = core.MakeColour(box, ID_WALL_TEXTURE_COLOR);
    wxWindow* wallScaleLabel = L::MakeLabel(box, "Scale");
    wxComboSlider* wallScale = core.MakeNumber(box, ID_WALL_TEXTURE_SCALE, 65, 10, 200, "%");
    wxWindow* wallBlendLabel = L::MakeLabel(box, "Blend", ID_WALL_TEXTURE_BLEND_LABEL);
    wxWindow* wallBlend = core.MakeBlendChoice(box, ID_WALL_TEXTURE_BLEND);
    L::AddCells(wallTextureGrid, {wallTextureLabel, wallSample, nullptr, wallTextureColorLabel, wallTextureColor});
    L::AddCells(wallTextureGrid, {wallScaleLabel, wallScale, nullptr, wallBlendLabel, wallBlend});

    ShowBox columns = MakeShowBox(pane, wallSizer, ID_COLUMNS_BOX, ID_COLUMNS_SHOW, _("Columns"));
    auto* columnsGrid = new wxFlexGridSizer(2, 0, 0);
    columns.sizer->Add(columnsGrid, 0, wxALL, 0);
    box = columns.box;
    wxWindow* columnSizeLabel = L::MakeLabel(box, "Size");
    wxComboSlider* columnSize = core.MakeNumber(box, ID_COLUMN_SIZE, 65, 1, 60, "px");
    wxWindow* positionLabel = L::MakeLabel(box, "Position");
    auto* position = new wxChoice(box, ID_COLUMN_POSITION, wxDefaultPosition, wxSize(100, -1));
    for (const char* item : {"Center", "Inside", "Outside"})
        position->Append(wxGetTranslation(item));
    position->SetSelection(0);
    wxWindow* shapeLabel = L::MakeLabel(box, "Shape");
    auto* shape = new wxChoice(box, ID_COLUMN_SHAPE, wxDefaultPosition, wxSize(100, -1));
    for (const char* item : {"Square", "Circle"})
        shape->Append(wxGetTranslation(item));
    shape->SetSelection(0);
    L::AddCells(columnsGrid, {columnSizeLabel, columnSize, positionLabel, position, shapeLabel, shape});
    pane->Layout();

    // Inner and Outer Stroke
    struct Stroke {
        wxCollapsibleSleak* section;
        wxWindow* colorLabel;
        wxColourPickerInvalidCtrl* color;
        wxWindow* spreadLabel;
        wxComboSlider* spread;
        wxWindow* opacityLabel;
        wxComboSlider* opacity;
    };
    const auto makeStroke = [&](int id, const wxString& label) {
        Stroke s{};
        s.section = core.MakeSection(top, id, label);
        wxWindow* strokePane = s.section->GetPane();
        wxFlexGridSizer* strokeGrid = L::PaneGrid(s.section, 5);
        s.colorLabel = L::MakeLabel(strokePane, "Color");
        s.color = core.MakeColour(strokePane, id + 1);
        s.spreadLabel = L::MakeLabel(strokePane, "Spread");
        s.spread = core.MakeNumber(strokePane, id + 2, 73, 10, 180, "px");
        s.opacityLabel = L::MakeLabel(strokePane, "Opacity");
        s.opacity = core.MakeNumber(strokePane, id + 3, 65, 1, 100, "%");
        L::AddCells(strokeGrid, {s.colorLabel, s.color, nullptr, nullptr, nullptr});
        L::AddCells(strokeGrid, {s.spreadLabel, s.spread, nullptr, s.opacityLabel, s.opacity});
        strokePane->Layout();
        return s;
    };
    const Stroke inner = makeStroke(ID_INNER, _("Inner Stroke"));
    const Stroke outer = makeStroke(ID_OUTER, _("Outer Stroke"));

    // ---- the record behind the controls: the corridor's own values and its walls'
    CCorridorProperties& r = m_properties;
    CWallProperties& w = r.m_walls;
    using T = CPropertyTexture;
    using F = CPropertySolidFill;
    using O = CPropertyOutline;
    using S = CPropertyShadow;
    using W = CWallProperties;
    const auto integer = [](wxComboSlider* control, int min, int max, const wxString& format, RangeBox box,
                            std::function<double()> value, std::function<void(double)> store,
                            std::function<bool()> flagged) {
        return PanelNumberField{control, double(min), double(max), format, NumberRead::Integer, true, box,
                                std::move(value), std::move(store), std::move(flagged)};
    };
    const RangeBox error = RangeBox::VeltranaError;
    const auto strokeFields = [&](const Stroke& s, CPropertyShadow& stroke) {
        core.numbers.push_back(integer(s.spread, 10, 180, "%d px", error, [&stroke] { return double(stroke.GetSize()); },
                                       [&stroke](double v) { stroke.SetSize(int(v)); },
                                       FlagBit(stroke.m_flags, S::FLAG_SIZE)));
        core.numbers.push_back(integer(s.opacity, 1, 100, "%d%%", error,
                                       [&stroke] { return double(stroke.GetOpacity()); },
                                       [&stroke](double v) { stroke.SetOpacity(int(v)); },
                                       FlagBit(stroke.m_flags, S::FLAG_OPACITY)));
        core.colours.push_back({s.color, [&stroke] { return stroke.GetColor(); },
                                [&stroke](Gdiplus::Color c) { stroke.SetColor(c); },
                                FlagBit(stroke.m_flags, S::FLAG_COLOR)});
        core.sections.push_back({s.section,
                                 {s.spreadLabel, s.spread, s.opacityLabel, s.opacity, s.colorLabel, s.color},
                                 [&stroke] { return stroke.GetShow(); }, [&stroke](bool v) { stroke.SetShow(v); },
                                 FlagBit(stroke.m_flags, S::FLAG_SHOW), 0});
    };

    // a decimal angle: a typed fraction is kept as typed; a text without a number is put back
    PanelNumberField angleField{angle, 0, 360, "%0.2f" + kDegree, NumberRead::Decimal, true, error,
                                [&r] { return r.m_texture.GetAngle(); }, [&r](double v) { r.m_texture.SetAngle(v); },
                                FlagBit(r.m_texture.m_flags, T::FLAG_ANGLE), "%d" + kDegree};
    angleField.noNumberRewrites = true;
    core.numbers = {
        integer(opacity, 10, 100, "%d%%", RangeBox::Veltrana, [&r] { return double(r.m_opacity); },
                [&r](double v) { r.m_opacity = int(v), r.m_flags |= CCorridorProperties::FLAG_OPACITY; },
                FlagBit(r.m_flags, CCorridorProperties::FLAG_OPACITY)),
        integer(size, 10, 600, "%d px", error, [&r] { return double(r.m_size); },
                [&r](double v) { r.m_size = int(v), r.m_flags |= CCorridorProperties::FLAG_SIZE; },
                FlagBit(r.m_flags, CCorridorProperties::FLAG_SIZE)),
        integer(wallSize, 1, 300, "%d px", error, [&w] { return double(w.m_size); },
                [&w](double v) { w.m_size = int(v), w.m_flags |= W::FLAG_SIZE; }, FlagBit(w.m_flags, W::FLAG_SIZE)),
        integer(scale, 10, 200, "%d%%", error, [&r] { return double(r.m_texture.GetScale()); },
                [&r](double v) { r.m_texture.SetScale(int(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_SCALE)),
        integer(wallScale, 10, 200, "%d%%", error, [&w] { return double(w.m_texture.GetScale()); },
                [&w](double v) { w.m_texture.SetScale(int(v)); }, FlagBit(w.m_texture.m_flags, T::FLAG_SCALE)),
        integer(columnSize, 1, 60, "%d px", error, [&w] { return double(w.m_notchSize); },
                [&w](double v) { w.m_notchSize = int(v), w.m_flags |= W::FLAG_NOTCH_SIZE; },
                FlagBit(w.m_flags, W::FLAG_NOTCH_SIZE)),
        angleField,
    };
    auto* blendChoice = static_cast<wxChoice*>(blend);
    auto* wallBlendChoice = static_cast<wxChoice*>(wallBlend);
    core.choices = {
        {blendChoice, blend, [&r] { return int(r.m_texture.GetBlendMode()); },
         [&r](int v) { r.m_texture.SetBlendMode(BlendMode(v)); }, FlagBit(r.m_texture.m_flags, T::FLAG_BLEND_MODE)},
        {wallBlendChoice, wallBlend, [&w] { return int(w.m_texture.GetBlendMode()); },
         [&w](int v) { w.m_texture.SetBlendMode(BlendMode(v)); }, FlagBit(w.m_texture.m_flags, T::FLAG_BLEND_MODE)},
        {position, position, [&w] { return int(w.m_notchPosition); },
         [&w](int v) { w.m_notchPosition = NotchPosition(v), w.m_flags |= W::FLAG_NOTCH_POSITION; },
         FlagBit(w.m_flags, W::FLAG_NOTCH_POSITION)},
        {shape, shape, [&w] { return int(w.m_notchShape); },
         [&w](int v) { w.m_notchShape = NotchShape(v), w.m_flags |= W::FLAG_NOTCH_SHAPE; },
         FlagBit(w.m_flags, W::FLAG_NOTCH_SHAPE)},
    };
    const std::vector<wxWindow*> wallTextureControls{wallTextureLabel, wallSample,     wallTextureColorLabel,
                                                     wallTextureColor, wallScaleLabel, wallScale,
                                                     wallBlendLabel,   wallBlend};
    const std::vector<wxWindow*> columnControls{columnSizeLabel, columnSize, positionLabel,
                                                position,        shapeLabel, shape};
    core.checks = {
        {outline.show, {outlineColorLabel, outlineColor}, [&w] { return w.m_outline.GetShow(); },
         [&w](bool v) { w.m_outline.SetShow(v); }, FlagBit(w.m_outline.m_flags, O::FLAG_SHOW), -1},
        {wallTexture.show, wallTextureControls, [&w] { return w.m_texture.GetShow(); },
         [&w](bool v) { w.m_texture.SetShow(v); }, FlagBit(w.m_texture.m_flags, T::FLAG_SHOW), -1},
        {columns.show, columnControls, [&w] { return w.m_showNotches; },
         [&w](bool v) { w.m_showNotches = v, w.m_flags |= W::FLAG_SHOW_NOTCHES; },
         FlagBit(w.m_flags, W::FLAG_SHOW_NOTCHES), -1},
    };
    PanelSection textureSection{texture,
                                {textureLabel, sample, textureColorLabel, textureColor, scaleLabel, scale, angleLabel,
                                 angle, blendLabel, blend},
                                [&r] { return r.m_texture.GetShow(); },
                                [&r](bool v) { r.m_texture.SetShow(v); },
                                FlagBit(r.m_texture.m_flags, T::FLAG_SHOW),
                                0};
    // sent whenever clicked; differing shows read as off, so a click that checks it is a change
    textureSection.sendUnchanged = true;
    textureSection.mixed = PanelSection::Mixed::Unchecked;
    core.sections = {textureSection};
    core.colours = {
        {color, [&r] { return r.m_fill.GetColor(); }, [&r](Gdiplus::Color c) { r.m_fill.SetColor(c); },
         FlagBit(r.m_fill.m_flags, F::FLAG_COLOR)},
        {wallColor, [&w] { return w.m_fill.GetColor(); }, [&w](Gdiplus::Color c) { w.m_fill.SetColor(c); },
         FlagBit(w.m_fill.m_flags, F::FLAG_COLOR)},
        {textureColor, [&r] { return r.m_texture.GetColor(); }, [&r](Gdiplus::Color c) { r.m_texture.SetColor(c); },
         FlagBit(r.m_texture.m_flags, T::FLAG_COLOR)},
        {wallTextureColor, [&w] { return w.m_texture.GetColor(); },
         [&w](Gdiplus::Color c) { w.m_texture.SetColor(c); }, FlagBit(w.m_texture.m_flags, T::FLAG_COLOR)},
        {outlineColor, [&w] { return w.m_outline.GetColor(); }, [&w](Gdiplus::Color c) { w.m_outline.SetColor(c); },
         FlagBit(w.m_outline.m_flags, O::FLAG_COLOR)},
    };
    strokeFields(inner, r.m_innerStroke);
    strokeFields(outer, r.m_outerStroke);
    core.textures = {
        {sample, m_texturePicker, [&r] { return r.m_texture; }, [&r](const T& t) { r.m_texture = t; }},
        {wallSample, m_wallTexturePicker, [&w] { return w.m_texture; }, [&w](const T& t) { w.m_texture = t; }},
    };
    core.light = {lightBlock, [&r] { return r.IsLightBlocking(); }, [&r](bool v) { r.SetLightBlocking(v); },
                  FlagBit(r.m_flags, CItemProperties::FLAG_LIGHT_BLOCKING)};
    // outside the three switched sections: the lock disables them all, its release enables them
    // and the reload sets the boxes' controls by their values
    core.topLevel = {opacity, color, size, lightBlock, wallColor, wallSize, outline.show, outlineColorLabel, outlineColor,
                     wallTexture.show};
    core.topLevel.insert(core.topLevel.end(), wallTextureControls.begin(), wallTextureControls.end());
    core.topLevel.push_back(columns.show);
    core.topLevel.insert(core.topLevel.end(), columnControls.begin(), columnControls.end());
    core.plainSections = {wall};
    core.Finish();
    core.preview->SetBackgroundColor(0xFFFFFF);
    core.preview->SetPreviewParameters(&m_properties, wxEmptyString, false);
    wall->ShowCheckbox(false);
    for (wxCollapsibleSleak* section : {texture, wall, inner.section, outer.section})
        section->Collapse(true);
}

void CCorridorPropPanel::OnMergeCheckboxClick(wxCommandEvent& event)
{
    m_properties.m_mergeWalls = event.IsChecked();
    m_properties.m_flags |= CCorridorProperties::FLAG_MERGE_WALLS;
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

unsigned long long CCorridorPropPanel::KeptFlags(const CCorridorProperties& record, bool toolDefaults) const
{
    const bool shown = toolDefaults || record.m_uniformSize || record.m_bShowSize;
    return shown ? record.m_flags : record.m_flags & ~(unsigned long long)CCorridorProperties::FLAG_SIZE;
}

void CCorridorPropPanel::UpdateProperties(PropertyChangeSource source)
{
    if (source == PROPERTY_CHANGE_PRESET)
        m_properties.m_uniformSize = true;
    // The width shows for the tool's defaults, the document's drawing record and after a preset;
    // otherwise it is neither shown nor sent, so other changes leave the segment widths alone.
    m_properties.m_flags = KeptFlags(m_properties, m_bToolDefaults);
    m_core.Display();
}
