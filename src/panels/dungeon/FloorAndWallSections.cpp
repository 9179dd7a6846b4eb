#include "panels/dungeon/FloorAndWallSections.h"

#include <functional>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/TextureSample.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PropPanelCore.h"
#include "properties/dungeon/WallProperties.h"

namespace dungeon {

namespace {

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

PanelNumberField Integer(wxComboSlider* control, int min, int max, const wxString& format,
                         std::function<double()> value, std::function<void(double)> store,
                         std::function<bool()> flagged)
{
    return PanelNumberField{control, double(min), double(max), format, NumberRead::Integer, true,
                            RangeBox::VeltranaError, std::move(value), std::move(store), std::move(flagged)};
}

} // namespace

FloorAndWallSections BuildFloorAndWalls(CPropPanelCore& core, wxSizer* top, int firstId,
                                        const FloorAndWallRecord& record, CTexturePickerDlg** texturePicker,
                                        CTexturePickerDlg** wallTexturePicker, const FloorAndWallOptions& options)
{
    using L = CPropPanelCore;
    const auto id = [firstId](int offset) { return firstId + offset; };
    FloorAndWallSections built;

    // Texture
    wxCollapsibleSleak* texture = core.MakeSection(top, id(TEXTURE), _("Texture"));
    wxWindow* pane = texture->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(texture, 5);
    wxWindow* textureLabel = L::MakeLabel(pane, "Texture");
    CTextureSample* sample = core.MakeTexture(pane, id(TEXTURE_SAMPLE), texturePicker);
    wxWindow* textureColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* textureColor = core.MakeColour(pane, id(TEXTURE_COLOR));
    wxWindow* scaleLabel = L::MakeLabel(pane, "Scale");
    wxComboSlider* scale = core.MakeNumber(pane, id(TEXTURE_SCALE), 65, 10, 200, "%");
    wxWindow* angleLabel = L::MakeLabel(pane, "Angle");
    wxComboSlider* angle = core.MakeNumber(pane, id(TEXTURE_ANGLE), 73, 0, 360, kDegree);
    angle->FitToText("360.00" + kDegree);   // the shown value has two decimals
    wxWindow* blendLabel = L::MakeLabel(pane, "Blend", id(TEXTURE_BLEND_LABEL));
    wxWindow* blend = core.MakeBlendChoice(pane, id(TEXTURE_BLEND));
    L::AddCells(grid, {textureLabel, sample, nullptr, textureColorLabel, textureColor});
    L::AddCells(grid, {scaleLabel, scale, nullptr, angleLabel, angle});
    L::AddCells(grid, {blendLabel, blend});
    pane->Layout();

    // Wall: a row, then the boxes "Outline", "Texture" and "Columns"
    wxCollapsibleSleak* wall = core.MakeSection(top, id(WALL), _("Wall"));
    pane = wall->GetPane();
    auto* wallSizer = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(wallSizer);
    auto* wallRow = new wxBoxSizer(wxHORIZONTAL);
    wallSizer->Add(wallRow, 0, wxALL, 0);
    wxColourPickerInvalidCtrl* wallColor = core.MakeColour(pane, id(WALL_COLOR));
    wxComboSlider* wallSize = core.MakeNumber(pane, id(WALL_SIZE), 73, 1, 300, "px");
    L::AddCells(wallRow, {L::MakeLabel(pane, "Color"), wallColor, nullptr, L::MakeLabel(pane, "Size"), wallSize});

    ShowBox outline = MakeShowBox(pane, wallSizer, wxID_ANY, id(OUTLINE_SHOW), _("Outline"));
    auto* outlineRow = new wxBoxSizer(wxHORIZONTAL);
    outline.sizer->Add(outlineRow, 0, wxALL, 0);
    wxWindow* outlineColorLabel = L::MakeLabel(outline.box, "Color");
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(outline.box, id(OUTLINE_COLOR));
    L::AddCells(outlineRow, {outlineColorLabel, outlineColor});

    ShowBox wallTexture = MakeShowBox(pane, wallSizer, id(WALL_TEXTURE_BOX), id(WALL_TEXTURE_SHOW), _("Texture"));
    auto* wallTextureGrid = new wxFlexGridSizer(5, 0, 0);
    wallTexture.sizer->Add(wallTextureGrid, 0, wxALL, 0);
    wxWindow* box = wallTexture.box;
    wxWindow* wallTextureLabel = L::MakeLabel(box, "Texture");
    CTextureSample* wallSample = core.MakeTexture(box, id(WALL_TEXTURE_SAMPLE), wallTexturePicker);
    wxWindow* wallTextureColorLabel = L::MakeLabel(box, "Color");
    wxColourPickerInvalidCtrl* wallTextureColor = core.MakeColour(box, id(WALL_TEXTURE_COLOR));
    wxWindow* wallScaleLabel = L::MakeLabel(box, "Scale");
    wxComboSlider* wallScale = core.MakeNumber(box, id(WALL_TEXTURE_SCALE), 65, 10, 200, "%");
    wxWindow* wallBlendLabel = L::MakeLabel(box, "Blend", id(WALL_TEXTURE_BLEND_LABEL));
    wxWindow* wallBlend = core.MakeBlendChoice(box, id(WALL_TEXTURE_BLEND));
    L::AddCells(wallTextureGrid, {wallTextureLabel, wallSample, nullptr, wallTextureColorLabel, wallTextureColor});
    L::AddCells(wallTextureGrid, {wallScaleLabel, wallScale, nullptr, wallBlendLabel, wallBlend});

    ShowBox columns = MakeShowBox(pane, wallSizer, id(COLUMNS_BOX), id(COLUMNS_SHOW), _("Columns"));
    auto* columnsGrid = new wxFlexGridSizer(2, 0, 0);
    columns.sizer->Add(columnsGrid, 0, wxALL, 0);
    box = columns.box;
    wxWindow* columnSizeLabel = L::MakeLabel(box, "Size");
    wxComboSlider* columnSize = core.MakeNumber(box, id(COLUMN_SIZE), 65, 1, 60, "px");
    wxWindow* positionLabel = L::MakeLabel(box, "Position");
    auto* position = new wxChoice(box, id(COLUMN_POSITION), wxDefaultPosition, wxSize(100, -1));
    for (const char* item : {"Center", "Inside", "Outside"})
        position->Append(wxGetTranslation(item));
    position->SetSelection(0);
    wxWindow* shapeLabel = L::MakeLabel(box, "Shape");
    auto* shape = new wxChoice(box, id(COLUMN_SHAPE), wxDefaultPosition, wxSize(100, -1));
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
    const auto makeStroke = [&](int strokeId, const wxString& label) {
        Stroke s{};
        s.section = core.MakeSection(top, strokeId, label);
        wxWindow* strokePane = s.section->GetPane();
        wxFlexGridSizer* strokeGrid = L::PaneGrid(s.section, 5);
        s.colorLabel = L::MakeLabel(strokePane, "Color");
        s.color = core.MakeColour(strokePane, strokeId + 1);
        s.spreadLabel = L::MakeLabel(strokePane, "Spread");
        s.spread = core.MakeNumber(strokePane, strokeId + 2, 73, 10, 180, "px");
        s.opacityLabel = L::MakeLabel(strokePane, "Opacity");
        s.opacity = core.MakeNumber(strokePane, strokeId + 3, 65, 1, 100, "%");
        L::AddCells(strokeGrid, {s.colorLabel, s.color, nullptr, nullptr, nullptr});
        L::AddCells(strokeGrid, {s.spreadLabel, s.spread, nullptr, s.opacityLabel, s.opacity});
        strokePane->Layout();
        return s;
    };
    const Stroke inner = makeStroke(id(INNER), _("Inner Stroke"));
    const Stroke outer = makeStroke(id(OUTER), _("Outer Stroke"));

    // ---- the record behind the controls: the floor texture, the walls and the strokes
    CPropertyTexture& t = record.texture;
    CWallProperties& w = record.walls;
    using T = CPropertyTexture;
    using F = CPropertySolidFill;
    using O = CPropertyOutline;
    using S = CPropertyShadow;
    using W = CWallProperties;
    const auto strokeFields = [&](const Stroke& s, CPropertyShadow& stroke) {
        core.numbers.push_back(Integer(s.spread, 10, 180, "%d px", [&stroke] { return double(stroke.GetSize()); },
                                       [&stroke](double v) { stroke.SetSize(int(v)); },
                                       FlagBit(stroke.m_flags, S::FLAG_SIZE)));
        core.numbers.push_back(Integer(s.opacity, 1, 100, "%d%%", [&stroke] { return double(stroke.GetOpacity()); },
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

    // a decimal angle: a typed fraction is kept as typed
    PanelNumberField angleField{angle, 0, 360, "%0.2f" + kDegree, NumberRead::Decimal, true,
                                RangeBox::VeltranaError, [&t] { return t.GetAngle(); },
                                [&t](double v) { t.SetAngle(v); }, FlagBit(t.m_flags, T::FLAG_ANGLE),
                                "%d" + kDegree};
    angleField.noNumberRewrites = options.angleNoNumberPutBack;
    for (PanelNumberField& field : std::vector<PanelNumberField>{
             Integer(wallSize, 1, 300, "%d px", [&w] { return double(w.m_size); },
                     [&w](double v) { w.m_size = int(v), w.m_flags |= W::FLAG_SIZE; },
                     FlagBit(w.m_flags, W::FLAG_SIZE)),
             Integer(scale, 10, 200, "%d%%", [&t] { return double(t.GetScale()); },
                     [&t](double v) { t.SetScale(int(v)); }, FlagBit(t.m_flags, T::FLAG_SCALE)),
             Integer(wallScale, 10, 200, "%d%%", [&w] { return double(w.m_texture.GetScale()); },
                     [&w](double v) { w.m_texture.SetScale(int(v)); },
                     FlagBit(w.m_texture.m_flags, T::FLAG_SCALE)),
             Integer(columnSize, 1, 60, "%d px", [&w] { return double(w.m_notchSize); },
                     [&w](double v) { w.m_notchSize = int(v), w.m_flags |= W::FLAG_NOTCH_SIZE; },
                     FlagBit(w.m_flags, W::FLAG_NOTCH_SIZE)),
             angleField})
        core.numbers.push_back(field);

    auto* blendChoice = static_cast<wxChoice*>(blend);
    auto* wallBlendChoice = static_cast<wxChoice*>(wallBlend);
    for (PanelChoiceField& field : std::vector<PanelChoiceField>{
             {blendChoice, blend, [&t] { return int(t.GetBlendMode()); },
              [&t](int v) { t.SetBlendMode(BlendMode(v)); }, FlagBit(t.m_flags, T::FLAG_BLEND_MODE)},
             {wallBlendChoice, wallBlend, [&w] { return int(w.m_texture.GetBlendMode()); },
              [&w](int v) { w.m_texture.SetBlendMode(BlendMode(v)); },
              FlagBit(w.m_texture.m_flags, T::FLAG_BLEND_MODE)},
             {position, position, [&w] { return int(w.m_notchPosition); },
              [&w](int v) { w.m_notchPosition = NotchPosition(v), w.m_flags |= W::FLAG_NOTCH_POSITION; },
              FlagBit(w.m_flags, W::FLAG_NOTCH_POSITION)},
             {shape, shape, [&w] { return int(w.m_notchShape); },
              [&w](int v) { w.m_notchShape = NotchShape(v), w.m_flags |= W::FLAG_NOTCH_SHAPE; },
              FlagBit(w.m_flags, W::FLAG_NOTCH_SHAPE)}})
        core.choices.push_back(field);

    const std::vector<wxWindow*> wallTextureControls{wallTextureLabel, wallSample,     wallTextureColorLabel,
                                                     wallTextureColor, wallScaleLabel, wallScale,
                                                     wallBlendLabel,   wallBlend};
    const std::vector<wxWindow*> columnControls{columnSizeLabel, columnSize, positionLabel,
                                                position,        shapeLabel, shape};
    for (PanelCheckField& field : std::vector<PanelCheckField>{
             {outline.show, {outlineColorLabel, outlineColor}, [&w] { return w.m_outline.GetShow(); },
              [&w](bool v) { w.m_outline.SetShow(v); }, FlagBit(w.m_outline.m_flags, O::FLAG_SHOW), -1,
              options.outlineColorWhenMixed},
             {wallTexture.show, wallTextureControls, [&w] { return w.m_texture.GetShow(); },
              [&w](bool v) { w.m_texture.SetShow(v); }, FlagBit(w.m_texture.m_flags, T::FLAG_SHOW), -1},
             {columns.show, columnControls, [&w] { return w.m_showNotches; },
              [&w](bool v) { w.m_showNotches = v, w.m_flags |= W::FLAG_SHOW_NOTCHES; },
              FlagBit(w.m_flags, W::FLAG_SHOW_NOTCHES), -1}})
        core.checks.push_back(field);

    PanelSection textureSection{texture,
                                {textureLabel, sample, textureColorLabel, textureColor, scaleLabel, scale, angleLabel,
                                 angle, blendLabel, blend},
                                [&t] { return t.GetShow(); },
                                [&t](bool v) { t.SetShow(v); },
                                FlagBit(t.m_flags, T::FLAG_SHOW),
                                0};
    // a click on the header is sent even when it leaves the show value as it was
    textureSection.sendUnchanged = true;
    if (options.textureMixedReadsOff)
        textureSection.mixed = PanelSection::Mixed::Unchecked;
    core.sections.push_back(textureSection);

    for (PanelColourField& field : std::vector<PanelColourField>{
             {wallColor, [&w] { return w.m_fill.GetColor(); }, [&w](Gdiplus::Color c) { w.m_fill.SetColor(c); },
              FlagBit(w.m_fill.m_flags, F::FLAG_COLOR)},
             {textureColor, [&t] { return t.GetColor(); }, [&t](Gdiplus::Color c) { t.SetColor(c); },
              FlagBit(t.m_flags, T::FLAG_COLOR)},
             {wallTextureColor, [&w] { return w.m_texture.GetColor(); },
              [&w](Gdiplus::Color c) { w.m_texture.SetColor(c); }, FlagBit(w.m_texture.m_flags, T::FLAG_COLOR)},
             {outlineColor, [&w] { return w.m_outline.GetColor(); },
              [&w](Gdiplus::Color c) { w.m_outline.SetColor(c); }, FlagBit(w.m_outline.m_flags, O::FLAG_COLOR)}})
        core.colours.push_back(field);
    strokeFields(inner, record.innerStroke);
    strokeFields(outer, record.outerStroke);

    core.textures.push_back({sample, *texturePicker, [&t] { return t; }, [&t](const T& v) { t = v; }});
    core.textures.push_back({wallSample, *wallTexturePicker, [&w] { return w.m_texture; },
                             [&w](const T& v) { w.m_texture = v; }});

    // outside the three switched sections: the lock disables them all, its release enables them
    // and the reload sets the boxes' controls by their values
    built.wallControls = {wallColor, wallSize, outline.show, outlineColorLabel, outlineColor, wallTexture.show};
    built.wallControls.insert(built.wallControls.end(), wallTextureControls.begin(), wallTextureControls.end());
    built.wallControls.push_back(columns.show);
    built.wallControls.insert(built.wallControls.end(), columnControls.begin(), columnControls.end());
    core.plainSections.push_back(wall);

    built.texture = texture;
    built.wall = wall;
    built.inner = inner.section;
    built.outer = outer.section;
    return built;
}

} // namespace dungeon
