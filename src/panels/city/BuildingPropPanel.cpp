/*
 * Builds the panel that edits a building record and adapts it to the kind of building and the roof
 * chosen. CreateControls makes the controls, binds them to m_properties and its roof, outline,
 * texture and fill parts through the core's lists, and ends in the state for a rectangle.
 * SetBuildingType then refills the roof list and shows or hides "Wrap" and "Size". The roof type
 * in the record decides whether the inner texture box shows, so code that changes or loads the
 * roof calls ShowInner afterwards. Presets and locking go through the shared code, with a
 * correction for the roof and the inner box.
 */
#include "panels/city/BuildingPropPanel.h"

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
#include "panels/city/RoofStyles.h"
#include "panels/city/RoofSection.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSections.h"

wxIMPLEMENT_DYNAMIC_CLASS(CBuildingPropPanel, wxPanel);

namespace {

// The values run from 9500 to 9534, clear of the bridge panel's 9300 to 9332. They follow on from
// ID_LIGHT, so a new entry in the middle shifts the later ones.
enum : int {
    ID_BLOCK = 9500,
    ID_LIGHT = 9503,
    ID_SIZE,
    ID_ROOF,
    ID_ROOF_STYLE,
    ID_ROOF_COLOR,
    ID_ROOF_SIZE,
    ID_ROOF_SHADE,
    ID_ROOF_LIGHT_SOURCE,
    ID_OUTLINE,
    ID_OUTLINE_COLOR,
    ID_OUTLINE_SIZE,
    ID_OUTLINE_OPACITY,
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_ANGLE,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_OPACITY,
    ID_TEXTURE_WRAP,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND,
    ID_INNER_SHOW,
    ID_INNER_SAMPLE,
    ID_INNER_COLOR,
    ID_INNER_ANGLE,
    ID_INNER_SCALE,
    ID_INNER_OPACITY,
    ID_INNER_BLEND_LABEL,
    ID_INNER_BLEND,
    ID_FILL,
    ID_FILL_COLOR,
    ID_FILL_OPACITY
};

// The one test behind the inner texture box, used when the roof changes, a record is displayed or
// the panel is locked.
bool Mansard(const CBuildingProperties& record)
{
    return record.m_roof.GetType() == ROOF_TYPE_MANSARD;
}

} // namespace

CBuildingPropPanel::CBuildingPropPanel() : TPropPanel(ITEM_BUILDING) {}

// Appends to the core's lists, so it is meant to run once per panel. The roof style list is still
// empty when it ends; SetBuildingType fills it.
void CBuildingPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;
    // Converted explicitly from UTF-8, because a plain narrow string would be read in the current
    // locale's encoding and could garble the sign.
    const wxString degrees = wxString::FromUTF8("°");

    wxSizer* top = core.BuildFrame(ID_BLOCK);
    m_lightToggle = new wxBitmapToggleButton(this, ID_LIGHT, wxBitmap(), wxDefaultPosition, wxDefaultSize,
                                             wxBU_EXACTFIT);
    // The toggle goes beside the name field, in the same sizer. BuildFrame must have run first,
    // since it supplies the field and its place in that sizer.
    core.nameField->GetContainingSizer()->Add(m_lightToggle, 0, wxALIGN_TOP | wxALL, 5);
    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(sizeRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    // Label and slider are kept as members because SetBuildingType shows them only for courtyards.
    m_sizeLabel = L::MakeLabel(this, "Size");
    auto* size = core.MakeNumber(this, ID_SIZE, 73, 20, 200, "px");
    m_size = size;
    L::AddCells(sizeRow, {m_sizeLabel, size});

    // Roof: style, line and shade; the roof line's colour is the item's main colour, the first
    const city::RoofSection roof = city::AddRoof(core, top, m_properties.m_roof,
                                                 {.section = ID_ROOF, .style = ID_ROOF_STYLE, .lineColor = ID_ROOF_COLOR,
                                                  .lineSize = ID_ROOF_SIZE, .shade = ID_ROOF_SHADE,
                                                  .lightSource = ID_ROOF_LIGHT_SOURCE, .group = 1});
    m_roofStyle = roof.style;

    // Roof, Outline, Texture and the solid fill all carry group 1, the group that keeps at least
    // one of its sections on. Texture gets its 1 at the end of its section entry below.
    const panel::Behaviour shown{.group = 1};
    panel::AddStroke(core, top, panel::StrokeOf<CPropertyOutline>(m_properties.m_outline),
                     {.section = ID_OUTLINE, .title = "Outline", .color = ID_OUTLINE_COLOR, .sizeText = "Size",
                      .size = {ID_OUTLINE_SIZE, 65, 1, 30}, .opacity = {ID_OUTLINE_OPACITY, 65, 1, 100},
                      .behaviour = shown});

    // Texture: the outer texture and, under a "Mansard" roof, the inner one
    m_texture = core.MakeSection(top, ID_TEXTURE, _("Texture"));
    wxWindow* pane = m_texture->GetPane();
    auto* textureBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(textureBox);
    auto* outerSizer = new wxStaticBoxSizer(wxVERTICAL, pane, _("Outer"));
    textureBox->Add(outerSizer, 0, wxEXPAND | wxALL, 5);
    // Controls inside a static box take that box as parent. The variable points to the outer box
    // first and is switched to the inner one further down, as is grid.
    wxWindow* box = outerSizer->GetStaticBox();
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    outerSizer->Add(grid, 0, wxALL, 0);
    wxWindow* outerLabel = L::MakeLabel(box, "Texture");
    CTextureSample* outerSample = core.MakeTexture(box, ID_TEXTURE_SAMPLE, &m_outerTexturePicker);
    wxWindow* outerColorLabel = L::MakeLabel(box, "Color");
    wxColourPickerInvalidCtrl* outerColor = core.MakeColour(box, ID_TEXTURE_COLOR);
    wxWindow* outerAngleLabel = L::MakeLabel(box, "Angle");
    wxComboSlider* outerAngle = core.MakeNumber(box, ID_TEXTURE_ANGLE, 73, 0, 360, degrees);
    wxWindow* outerScaleLabel = L::MakeLabel(box, "Scale");
    wxComboSlider* outerScale = core.MakeNumber(box, ID_TEXTURE_SCALE, 65, 10, 200, "%");
    wxWindow* outerOpacityLabel = L::MakeLabel(box, "Opacity");
    wxComboSlider* outerOpacity = core.MakeNumber(box, ID_TEXTURE_OPACITY, 65, 1, 100, "%");
    wxWindow* outerBlendLabel = L::MakeLabel(box, "Blend", ID_TEXTURE_BLEND_LABEL);
    wxWindow* outerBlend = core.MakeBlendChoice(box, ID_TEXTURE_BLEND);
    wxCheckBox* wrap = panel::MakeCheck(box, ID_TEXTURE_WRAP, "Wrap");
    m_wrap = wrap;
    L::AddCells(grid, {outerLabel, outerSample, nullptr, outerColorLabel, outerColor});
    L::AddCells(grid, {outerAngleLabel, outerAngle, nullptr, outerScaleLabel, outerScale});
    L::AddCells(grid, {outerOpacityLabel, outerOpacity, nullptr, outerBlendLabel, outerBlend});
    // This short row must stay last: the grid fills its five columns in order, so cells added
    // after it would land beside "Wrap".
    L::AddCells(grid, {nullptr, wrap});
    auto* innerSizer = new wxStaticBoxSizer(wxVERTICAL, pane, _("Inner"));
    // The sizer and its box are both kept, as ShowInner has to switch each of them.
    m_innerSizer = innerSizer;
    textureBox->Add(innerSizer, 0, wxEXPAND | wxALL, 5);
    m_innerBox = innerSizer->GetStaticBox();
    box = m_innerBox;
    wxCheckBox* innerShow = panel::MakeCheck(box, ID_INNER_SHOW, "Show");
    innerSizer->Add(innerShow, 0, wxALL, 0);
    grid = new wxFlexGridSizer(5, 0, 0);
    innerSizer->Add(grid, 0, wxALL, 0);
    wxWindow* innerLabel = L::MakeLabel(box, "Texture");
    CTextureSample* innerSample = core.MakeTexture(box, ID_INNER_SAMPLE, &m_innerTexturePicker);
    wxWindow* innerColorLabel = L::MakeLabel(box, "Color");
    wxColourPickerInvalidCtrl* innerColor = core.MakeColour(box, ID_INNER_COLOR);
    wxWindow* innerAngleLabel = L::MakeLabel(box, "Angle");
    wxComboSlider* innerAngle = core.MakeNumber(box, ID_INNER_ANGLE, 73, 0, 360, degrees);
    wxWindow* innerScaleLabel = L::MakeLabel(box, "Scale");
    wxComboSlider* innerScale = core.MakeNumber(box, ID_INNER_SCALE, 65, 10, 200, "%");
    wxWindow* innerOpacityLabel = L::MakeLabel(box, "Opacity");
    wxComboSlider* innerOpacity = core.MakeNumber(box, ID_INNER_OPACITY, 65, 1, 100, "%");
    wxWindow* innerBlendLabel = L::MakeLabel(box, "Blend", ID_INNER_BLEND_LABEL);
    wxWindow* innerBlend = core.MakeBlendChoice(box, ID_INNER_BLEND);
    L::AddCells(grid, {innerLabel, innerSample, nullptr, innerColorLabel, innerColor});
    L::AddCells(grid, {innerAngleLabel, innerAngle, nullptr, innerScaleLabel, innerScale});
    L::AddCells(grid, {innerOpacityLabel, innerOpacity, nullptr, innerBlendLabel, innerBlend});
    pane->Layout();

    panel::AddSolidFill(core, top, m_properties.m_fill,
                        {.section = ID_FILL, .color = ID_FILL_COLOR, .opacity = {ID_FILL_OPACITY, 65, 1, 100},
                         .behaviour = shown});

    // ---- the record behind the controls
    CBuildingProperties& r = m_properties;
    using T = CPropertyTexture;
    using R = CPropertyRoof;
    // Makes the opacity, scale and angle fields for one texture, so outer and inner behave alike.
    // The functions refer to the texture passed in, which must be part of m_properties and not a
    // temporary. The flag bits belong to the texture's own flag word, not to the building's.
    const auto textureFields = [](T& t, wxComboSlider* opacity, wxComboSlider* scale, wxComboSlider* angle) {
        // Opacity and scale are cut to whole numbers, and "%d%%" shows 50 as "50%". The angle
        // keeps its fraction: 22.5 is stored as it is and "%0.2f°" shows it as 22.50°.
        return std::vector<PanelNumberField>{
            panel::Integer(opacity, 1, 100, "%d%%", [&t] { return double(t.GetOpacity()); },
                           [&t](double v) { t.SetOpacity(int(v)); }, FlagBit(t.m_flags, T::FLAG_OPACITY)),
            panel::Integer(scale, 10, 200, "%d%%", [&t] { return double(t.GetScale()); },
                           [&t](double v) { t.SetScale(int(v)); }, FlagBit(t.m_flags, T::FLAG_SCALE)),
            PanelNumberField{angle, 0, 360, wxString::FromUTF8("%0.2f°"), NumberRead::Decimal, true,
                             RangeBox::Veltrana, [&t] { return t.GetAngle(); }, [&t](double v) { t.SetAngle(v); },
                             FlagBit(t.m_flags, T::FLAG_ANGLE), wxString::FromUTF8("%d°"), "%0.2f"},
        };
    };
    const std::vector<PanelNumberField> numbers{
        panel::Integer(size, 20, 200, "%d px", [&r] { return double(r.m_size); },
                       [&r](double v) {
                           // m_size is a plain member of the record, so its bit is set by hand on
                           // the next line.
                           r.m_size = int(v);
                           r.m_flags |= CBuildingProperties::FLAG_SIZE;
                       },
                       FlagBit(r.m_flags, CBuildingProperties::FLAG_SIZE)),
    };
    // Copies both textures' fields into the core, outer before inner; the size follows after the
    // loop.
    for (const auto& fields : {textureFields(r.m_outerTexture, outerOpacity, outerScale, outerAngle),
                               textureFields(r.m_innerTexture, innerOpacity, innerScale, innerAngle)})
        core.numbers.insert(core.numbers.end(), fields.begin(), fields.end());
    core.numbers.insert(core.numbers.end(), numbers.begin(), numbers.end());

    const std::vector<wxWindow*> innerDependents{innerLabel,      innerSample,      innerColorLabel, innerColor,
                                                 innerAngleLabel, innerAngle,       innerScaleLabel, innerScale,
                                                 innerOpacityLabel, innerOpacity,   innerBlendLabel, innerBlend};
    // The twelve dependents are copied before "Show" is added. So "Show" does not depend on
    // itself, yet LockProperties covers all thirteen controls.
    m_innerControls = innerDependents;
    m_innerControls.push_back(innerShow);
    // Taken before the insert, so it is the index the Texture entry is about to get: with three
    // sections listed it is 3, and the entry lands at 3.
    const int TEXTURE = int(core.sections.size());
    core.sections.insert(core.sections.end(), {
        {m_texture,
         {outerLabel, outerSample, outerColorLabel, outerColor, outerAngleLabel, outerAngle, outerScaleLabel, outerScale,
          outerOpacityLabel, outerOpacity, outerBlendLabel, outerBlend},
         [&r] { return r.m_outerTexture.GetShow(); }, [&r](bool v) { r.m_outerTexture.SetShow(v); },
         FlagBit(r.m_outerTexture.m_flags, T::FLAG_SHOW), 1},
    });
    // The last value of each entry is its section: the shade belongs to the roof's index, "Wrap"
    // and the inner "Show" to TEXTURE.
    core.checks = {
        {roof.shade, {roof.lightLabel, roof.lightSource}, [&r] { return r.m_roof.GetShade(); },
         [&r](bool v) { r.m_roof.SetShade(v); }, FlagBit(r.m_roof.m_flags, R::FLAG_SHADE), roof.index},
        {wrap, {}, [&r] { return r.m_outerTexture.GetWrap(); }, [&r](bool v) { r.m_outerTexture.SetWrap(v); },
         FlagBit(r.m_outerTexture.m_flags, T::FLAG_WRAP), TEXTURE},
        {innerShow, innerDependents, [&r] { return r.m_innerTexture.GetShow(); },
         [&r](bool v) { r.m_innerTexture.SetShow(v); }, FlagBit(r.m_innerTexture.m_flags, T::FLAG_SHOW), TEXTURE},
    };

    // MakeBlendChoice's result is held as a wxWindow, so it is cast back here. The cast is not
    // checked at run time, so pass only windows made by that call. The entry index is used
    // directly as the BlendMode value.
    const auto blendOf = [](wxWindow* window, T& t) {
        return PanelChoiceField{static_cast<wxChoice*>(window), window, [&t] { return int(t.GetBlendMode()); },
                                [&t](int v) { t.SetBlendMode(BlendMode(v)); }, FlagBit(t.m_flags, T::FLAG_BLEND_MODE)};
    };
    core.choices.insert(core.choices.end(), {
        {m_roofStyle, m_roofStyle,
         [this] {
             // none before the first kind fills the list
             const int entry = RoofEntryShown(m_buildingType, m_properties.m_roof.GetType());
             // Before SetBuildingType has run the list holds 0 entries, so entry 0 fails the test
             // and wxNOT_FOUND is given instead of an index the list does not have.
             return entry < int(m_roofStyle->GetCount()) ? entry : int(wxNOT_FOUND);
         },
         [this](int index) { m_properties.m_roof.SetType(RoofTypeOfEntry(m_buildingType, index)); },
         FlagBit(r.m_roof.m_flags, R::FLAG_TYPE), [this] {
             // ShowInner goes first, because RelayoutTexture measures the section with whatever is
             // visible at that moment.
             ShowInner(Mansard(m_properties));
             RelayoutTexture();
         }},
        blendOf(outerBlend, r.m_outerTexture),
        blendOf(innerBlend, r.m_innerTexture),
    });

    // Works for any part of the record that has GetColor, SetColor and its own m_flags; here, the
    // two textures.
    const auto colour = [](wxColourPickerInvalidCtrl* control, auto& sub, unsigned int bit) {
        return PanelColourField{control, [&sub] { return sub.GetColor(); },
                                [&sub](Gdiplus::Color c) { sub.SetColor(c); }, FlagBit(sub.m_flags, bit)};
    };
    // Added at the end so that the roof line's colour keeps its place as the first, main one.
    core.colours.insert(core.colours.end(), {colour(outerColor, r.m_outerTexture, T::FLAG_COLOR),
                                             colour(innerColor, r.m_innerTexture, T::FLAG_COLOR)});
    // The picker pointers are read here, so the MakeTexture calls that were given their addresses
    // have to come earlier. Reading returns a copy of the texture; writing replaces the whole
    // texture, its flags included.
    core.textures = {
        {outerSample, m_outerTexturePicker, [&r] { return r.m_outerTexture; },
         [&r](const T& t) { r.m_outerTexture = t; }},
        {innerSample, m_innerTexturePicker, [&r] { return r.m_innerTexture; },
         [&r](const T& t) { r.m_innerTexture = t; }},
    };
    core.topLevel = {m_sizeLabel, size, m_lightToggle};
    core.light = {m_lightToggle, [&r] { return r.IsLightBlocking(); }, [&r](bool v) { r.SetLightBlocking(v); },
                  FlagBit(r.m_flags, CItemProperties::FLAG_LIGHT_BLOCKING)};
    // Follows the filling of the lists, topLevel and light; the hiding for a rectangle comes after
    // it.
    core.Finish();

    // a rectangle until told otherwise: neither "Wrap" nor "Size", no inner box
    m_wrap->Hide();
    m_sizeLabel->Hide();
    m_size->Hide();
    ShowInner(false);
}

// Hides or shows the box's contents, the box itself and its slot in the pane's sizer, so that a
// hidden box takes no room. It does no layout; RelayoutTexture does that where the height must
// follow.
void CBuildingPropPanel::ShowInner(bool show)
{
    m_innerSizer->ShowItems(show);
    m_innerBox->Show(show);
    m_texture->GetPane()->GetSizer()->Show(m_innerSizer, show);
}

// An open section is closed and reopened so that it takes its new height, with Freeze and Thaw
// hiding the flicker. A collapsed one shows no pane, so dropping the cached size and laying out
// the pane is enough.
void CBuildingPropPanel::RelayoutTexture()
{
    m_texture->InvalidateBestSize();
    m_texture->GetPane()->Layout();
    if (!m_texture->IsCollapsed()) {
        Freeze();
        m_texture->Collapse(true);
        m_texture->Collapse(false);
        Thaw();
    }
}

// The source is ignored, as "Size" depends on the kind of building and not on what caused the
// update. The inner box is set again because the record displayed may bring another roof.
void CBuildingPropPanel::UpdateProperties(PropertyChangeSource)
{
    m_core.Display();
    ShowInner(Mansard(m_properties));
}

void CBuildingPropPanel::LockProperties(bool locked)
{
    // The inner box, hidden under other roofs, is left as it stands by a lock.
    std::vector<bool> before;
    // Must be read before Lock, which may change these states. Entry i in before belongs to entry
    // i in m_innerControls.
    for (wxWindow* control : m_innerControls)
        before.push_back(control->IsEnabled());
    m_core.Lock(locked);
    // Applies only to locking without a "Mansard" roof: an angle slider that was disabled stays
    // disabled and an enabled "Show" stays enabled. When unlocking, or under "Mansard", the result
    // of Lock stands.
    if (locked && !Mansard(m_properties))
        for (size_t i = 0; i < m_innerControls.size(); ++i)
            m_innerControls[i]->Enable(before[i]);
}

void CBuildingPropPanel::SetFromPreset(CBuildingProperties* preset, bool severalSelected)
{
    ApplyPanelPreset(*this, preset, severalSelected, [this](CBuildingProperties& record) {
        // Judged by the kind last given to SetBuildingType, so set the kind before applying a
        // preset. The replacement is a fixed "Gable", whereas SetBuildingType converts through the
        // list entry.
        if (!RoofTypeAllowed(m_buildingType, record.m_roof.GetType()))
            record.m_roof.SetType(ROOF_TYPE_GABLE);
    });
}

void CBuildingPropPanel::SetBuildingType(BuildingType kind, bool apply)
{
    m_buildingType = kind;
    // Read before Clear, which drops the selection; afterwards it would give wxNOT_FOUND.
    const int remembered = m_roofStyle->GetSelection();
    m_wrap->Show(kind == BUILDING_TYPE_ELLIPSE);
    m_sizeLabel->Show(kind == BUILDING_TYPE_COURTYARD);
    m_size->Show(kind == BUILDING_TYPE_COURTYARD);
    m_roofStyle->Clear();
    // The names must come in the order RoofTypeOfEntry expects, since only the entry index links a
    // name to its type. They are translated here, as they are added.
    for (const char* name : RoofStyleNames(kind))
        m_roofStyle->Append(wxGetTranslation(name));
    CPropertyRoof& roof = m_properties.m_roof;
    const int index = RoofEntryForType(kind, roof.GetType());
    // If the record does not allow editing of the roof type, nothing is selected and the refilled
    // list stays blank.
    if (roof.IsEditingAllowed(CPropertyRoof::FLAG_TYPE))
        m_roofStyle->SetSelection(index);
    // Type to entry and back again: a result that differs from the stored type means this kind
    // does not offer that roof.
    const RoofType converted = RoofTypeOfEntry(kind, index);
    if (apply) {
        // The tool's record takes the roof its list shows, whatever was selected before.
        if (converted != roof.GetType()) {
            // The record is changed first, since ShowInner reads the new type from it, and the
            // update is sent once both agree.
            roof.SetType(converted);
            ShowInner(Mansard(m_properties));
            SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
        }
        // Needed even without a conversion, as "Wrap" and "Size" may have been shown or hidden
        // above.
        Layout();
    } else if (index != remembered && converted != roof.GetType()) {
        // The conversion is made on a copy, so m_properties keeps its stored roof and nothing is
        // sent. This is skipped if the entry has not moved: with 2 selected before and 2 again
        // now, the preview is left alone.
        CBuildingProperties shown = m_properties;
        shown.m_roof.SetType(converted);
        m_core.preview->SetPreviewParameters(&shown, wxEmptyString, m_bLocked);
    }
}
