/*
 * Builds the panel that edits a bridge record and ties its controls to the fields behind them.
 * CreateControls makes the windows first, then fills the core's lists of sections, numbers,
 * checks, colours and choices with small read and write functions that work straight on
 * m_properties. The write functions built here store the value and set that field's bit in
 * m_flags. Shared helpers add the two textures, and Finish closes the build once the lists are
 * full. KeptFlags and UpdateProperties deal with the width, which does not show for every record.
 */
#include "panels/city/BridgePropPanel.h"

#include <algorithm>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSections.h"
#include "panels/common/PanelSizes.h"

// wxWidgets can create the panel by class name through its argument-less constructor. Run-time
// class checks see wxPanel as the direct base, not the TPropPanel template in between.
wxIMPLEMENT_DYNAMIC_CLASS(CBridgePropPanel, wxPanel);

namespace {

// The ids run on from ID_WIDTH, 9303, to ID_POSTS_OUTLINE_COLOR, 9332, so an entry put in the
// middle shifts those after it. 9301 and 9302 have no name here.
enum : int {
    ID_BLOCK = 9300,
    ID_WIDTH = 9303,
    ID_COLOR,
    ID_SHADE,
    ID_TEXTURE,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_ANGLE,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND,
    ID_PLANKS,
    ID_PLANKS_COLOR,
    ID_PLANKS_WIDTH,
    ID_PLANKS_AUTO,
    ID_RAILING,
    ID_RAILING_COLOR,
    ID_RAILING_SIZE,
    ID_RAILING_TEXTURE_SHOW,
    ID_RAILING_TEXTURE_SAMPLE,
    ID_RAILING_TEXTURE_COLOR,
    ID_RAILING_TEXTURE_ANGLE,
    ID_RAILING_TEXTURE_SCALE,
    ID_RAILING_TEXTURE_BLEND_LABEL,
    ID_RAILING_TEXTURE_BLEND,
    ID_POSTS,
    ID_POSTS_COLOR,
    ID_POSTS_SHAPE,
    ID_POSTS_SIZE,
    ID_POSTS_OUTLINE_SHOW,
    ID_POSTS_OUTLINE_COLOR
};

// Gives only the two definite states. Callers that may face a field without a single value must
// choose wxCHK_UNDETERMINED themselves, as the railing handler below does.
wxCheckBoxState StateOf(bool value)
{
    return value ? wxCHK_CHECKED : wxCHK_UNCHECKED;
}

} // namespace

CBridgePropPanel::CBridgePropPanel() : TPropPanel(ITEM_BRIDGE) {}

// Meant to run once per panel, as it appends to the core's lists. The functions stored there refer
// to m_properties or this, so they see whatever record is loaded later, and they stay valid only
// as long as the panel lives.
void CBridgePropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxSizer* top = core.BuildFrame(ID_BLOCK);
    // Four columns: two pairs of label and control.
    auto* block = new wxFlexGridSizer(4, 0, 0);
    top->Add(block, 0, wxLEFT | wxRIGHT, 5);
    wxColourPickerInvalidCtrl* color = core.MakeColour(this, ID_COLOR);
    wxComboSlider* width = core.MakeNumber(this, ID_WIDTH, 73, 10, 200, "px");
    L::AddCells(block, {L::MakeLabel(this, "Color"), color, L::MakeLabel(this, "Width"), width});
    auto* shadeRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(shadeRow, 0, wxLEFT | wxRIGHT, 5);
    wxCheckBox* shade = panel::MakeCheck(this, ID_SHADE, "Shade");
    L::AddCells(shadeRow, {shade});

    // ---- the sections, each with the record behind it
    CBridgeProperties& r = m_properties;
    using B = CBridgeProperties;
    using T = CPropertyTexture;
    // Packs reader, writer and flag bit for an int member, in the order that integer unpacks them.
    // The writer cuts the fraction, so 73.9 is stored as 73, and sets the bit to mark the field as
    // having a value.
    const auto main = [&r](auto member, unsigned int bit) {
        return std::make_tuple([&r, member] { return double(r.*member); },
                               [&r, member, bit](double v) {
                                   r.*member = int(v);
                                   r.m_flags |= bit;
                               },
                               FlagBit(r.m_flags, bit));
    };
    const auto integer = [](wxComboSlider* control, int min, int max, const char* format, auto parts) {
        return panel::Integer(control, min, max, format, std::get<0>(parts), std::get<1>(parts), std::get<2>(parts));
    };
    // The same triple for a bool member. Writing false sets the bit too, so a definite "off" stays
    // distinct from a field with no single value.
    const auto flag = [&r](bool B::*member, unsigned int bit) {
        return std::make_tuple([&r, member] { return r.*member; },
                               [&r, member, bit](bool v) {
                                   r.*member = v;
                                   r.m_flags |= bit;
                               },
                               FlagBit(r.m_flags, bit));
    };
    // registers the section; its index among the core's sections
    const auto section = [&core](wxCollapsibleSleak* header, std::vector<wxWindow*> controls, auto parts) {
        core.sections.push_back(
            PanelSection{header, std::move(controls), std::get<0>(parts), std::get<1>(parts), std::get<2>(parts)});
        // With two sections already listed, the new one is the third and 2 is returned. An index
        // is kept rather than a pointer because push_back may move the entries; it holds as long
        // as sections are only appended.
        return int(core.sections.size()) - 1;
    };
    // The last argument is the index of the section the box belongs to, or -1 for a box outside
    // the sections, such as "Shade". The dependents are the controls that follow the box.
    const auto check = [](wxCheckBox* box, std::vector<wxWindow*> dependents, auto parts, int in) {
        return PanelCheckField{box, std::move(dependents), std::get<0>(parts), std::get<1>(parts), std::get<2>(parts),
                               in};
    };
    const auto colour = [&r](wxColourPickerInvalidCtrl* control, Gdiplus::Color B::*member, unsigned int bit) {
        return PanelColourField{control, [&r, member] { return r.*member; },
                                [&r, member, bit](Gdiplus::Color c) {
                                    r.*member = c;
                                    r.m_flags |= bit;
                                },
                                FlagBit(r.m_flags, bit)};
    };
    // the bridge's own colour first, as the item's main colour
    core.colours.push_back(colour(color, &B::m_color, B::FLAG_COLOR));

    // Texture
    panel::AddTexture(core, top, r.m_texture,
                      {.section = ID_TEXTURE, .sample = ID_TEXTURE_SAMPLE, .color = ID_TEXTURE_COLOR,
                       .angle = {ID_TEXTURE_ANGLE, 73, 0, 360}, .scale = {ID_TEXTURE_SCALE, 65, 10, 200},
                       .blend = {ID_TEXTURE_BLEND, ID_TEXTURE_BLEND_LABEL},
                       .cells = {panel::TextureCell::Angle, panel::TextureCell::Scale, panel::TextureCell::Blend},
                       .picker = &m_texturePicker});

    // Planks
    wxCollapsibleSleak* planks = core.MakeSection(top, ID_PLANKS, _("Planks"));
    // Controls take the pane as parent, not the panel, so that they fold away with their section.
    // The variable is reused for Railing and Posts, so the order of these blocks matters.
    wxWindow* pane = planks->GetPane();
    auto* planksGrid = new wxFlexGridSizer(4, 0, 0);
    pane->SetSizer(planksGrid);
    wxWindow* planksColorLabel = L::MakeLabel(pane, "Line Color");
    wxColourPickerInvalidCtrl* planksColor = core.MakeColour(pane, ID_PLANKS_COLOR);
    wxWindow* planksWidthLabel = L::MakeLabel(pane, "Width");
    wxComboSlider* planksWidth = core.MakeNumber(pane, ID_PLANKS_WIDTH, 65, 4, 40, "px");
    wxCheckBox* planksAuto = panel::MakeCheck(pane, ID_PLANKS_AUTO, "Auto");
    // The two nullptr cells fill up the four columns, so that the width label starts the next row.
    L::AddCells(planksGrid, {planksColorLabel, planksColor, nullptr, nullptr});
    L::AddCells(planksGrid, {planksWidthLabel, planksWidth, nullptr, planksAuto});
    pane->Layout();
    // "Auto" is left out of the section's own controls; its check field further down names the
    // section through PLANKS instead.
    const int PLANKS = section(planks, {planksColorLabel, planksColor, planksWidthLabel, planksWidth},
                               flag(&B::m_planksShow, B::FLAG_PLANKS_SHOW));

    // Railing, with its texture box
    wxCollapsibleSleak* railing = core.MakeSection(top, ID_RAILING, _("Railing"));
    pane = railing->GetPane();
    auto* railingBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(railingBox);
    auto* railingRow = new wxBoxSizer(wxHORIZONTAL);
    railingBox->Add(railingRow, 0, wxALL, 0);
    wxWindow* railingColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* railingColor = core.MakeColour(pane, ID_RAILING_COLOR);
    wxWindow* railingSizeLabel = L::MakeLabel(pane, "Size");
    wxComboSlider* railingSize = core.MakeNumber(pane, ID_RAILING_SIZE, 65, 2, 30, "px");
    L::AddCells(railingRow, {railingColorLabel, railingColor, nullptr, railingSizeLabel, railingSize});
    const std::vector<wxWindow*> railingControls{railingColorLabel, railingColor, railingSizeLabel, railingSize};
    // Registered before the texture box is made, because AddTextureBox needs the RAILING index and
    // the same control list.
    const int RAILING = section(railing, railingControls, flag(&B::m_railingShow, B::FLAG_RAILING_SHOW));
    const panel::TextureBox railingTexture = panel::AddTextureBox(
        core, {railing, railingControls, RAILING}, r.m_railingTexture,
        {.box = {.show = ID_RAILING_TEXTURE_SHOW, .showBorder = 5},
         .sample = ID_RAILING_TEXTURE_SAMPLE,
         .color = ID_RAILING_TEXTURE_COLOR,
         .angle = {ID_RAILING_TEXTURE_ANGLE, 73, 0, 360},
         .scale = {ID_RAILING_TEXTURE_SCALE, 65, 10, 200},
         .blend = {ID_RAILING_TEXTURE_BLEND, ID_RAILING_TEXTURE_BLEND_LABEL},
         .cells = {panel::TextureCell::Angle, panel::TextureCell::Scale, panel::TextureCell::Blend},
         .picker = &m_railingTexturePicker});
    // Laid out only now, so that the texture box counts as well.
    pane->Layout();

    // Posts, with their outline box
    wxCollapsibleSleak* posts = core.MakeSection(top, ID_POSTS, _("Posts"));
    pane = posts->GetPane();
    auto* postsBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(postsBox);
    // Five columns: label, control, gap, label, control. The colour row therefore ends in three
    // empty cells.
    auto* postsGrid = new wxFlexGridSizer(5, 0, 0);
    postsBox->Add(postsGrid, 0, wxALL, 0);
    wxWindow* postsColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* postsColor = core.MakeColour(pane, ID_POSTS_COLOR);
    wxWindow* postsShapeLabel = L::MakeLabel(pane, "Shape");
    auto* postsShape = new wxChoice(pane, ID_POSTS_SHAPE, wxDefaultPosition, wxSize(80, -1));
    // The entry order is part of the data: the index is cast straight to BridgePostShape and back,
    // so "Square" must match value 0 and "Circle" value 1.
    postsShape->Append(_("Square"));
    postsShape->Append(_("Circle"));
    // wide enough for its entries on this toolkit
    postsShape->SetMinSize(wxSize(std::max(80, postsShape->GetBestSize().x), -1));
    wxWindow* postsSizeLabel = L::MakeLabel(pane, "Size");
    wxComboSlider* postsSize = core.MakeNumber(pane, ID_POSTS_SIZE, 65, 4, 20, "px");
    L::AddCells(postsGrid, {postsColorLabel, postsColor, nullptr, nullptr, nullptr});
    L::AddCells(postsGrid, {postsShapeLabel, postsShape, nullptr, postsSizeLabel, postsSize});
    // No controls and -1 for the index, since Posts is registered only after its outline controls
    // exist. The outline check is tied to POSTS by hand below.
    const panel::Built postsBuilt{posts, {}, -1};
    const panel::ShowBox outline =
        panel::AddShowBox(postsBuilt, {.show = ID_POSTS_OUTLINE_SHOW, .title = "Outline", .showBorder = 5});
    auto* outlineRow = new wxBoxSizer(wxHORIZONTAL);
    outline.sizer->Add(outlineRow, 0, wxALL, 0);
    // Parented to the outline's box rather than the pane, as its sizer lies inside that box.
    wxWindow* outlineColorLabel = L::MakeLabel(outline.box, "Color");
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(outline.box, ID_POSTS_OUTLINE_COLOR);
    L::AddCells(outlineRow, {outlineColorLabel, outlineColor});
    pane->Layout();
    const int POSTS =
        section(posts, {postsColorLabel, postsColor, postsShapeLabel, postsShape, postsSizeLabel, postsSize},
                flag(&B::m_postsShow, B::FLAG_POSTS_SHOW));

    // Each range repeats the one given to MakeNumber for the same control, such as 10 to 200 for
    // the width, so change both together.
    core.numbers.insert(core.numbers.end(), {
        integer(width, 10, 200, "%d px", main(&B::m_size, B::FLAG_SIZE)),
        integer(planksWidth, 4, 40, "%d px", main(&B::m_planksWidth, B::FLAG_PLANKS_WIDTH)),
        integer(railingSize, 2, 30, "%d px", main(&B::m_railingWidth, B::FLAG_RAILING_WIDTH)),
        integer(postsSize, 4, 20, "%d px", main(&B::m_postsWidth, B::FLAG_POSTS_WIDTH)),
    });
    // Switched on, "Auto" shows the record's value whatever its bit, and the width follows it.
    core.sections[size_t(PLANKS)].clicked = [this, planksAuto, planksWidthLabel, planksWidth](bool on) {
        // Only switching on needs work here; the handler reads m_properties at the click, not when
        // the panel is built.
        if (!on)
            return;
        planksAuto->Set3StateValue(StateOf(m_properties.m_planksAutoWidth));
        // Label and slider are enabled only while the automatic width is off: with
        // m_planksAutoWidth true, both turn grey.
        planksWidthLabel->Enable(!m_properties.m_planksAutoWidth);
        planksWidth->Enable(!m_properties.m_planksAutoWidth);
    };
    // The local TextureBox is gone by the time of a click, so just its "Show" pointer is copied
    // into the handler.
    core.sections[size_t(RAILING)].clicked = [this, railing, railingTextureShow = railingTexture.show](bool on) {
        railing->SetCheckState(StateOf(on));
        railing->Refresh();
        if (!on)
            return;
        const T& t = m_properties.m_railingTexture;
        // If the record allows editing of the show field, the box is checked or unchecked by
        // GetShow; if not, it takes the third state whatever GetShow returns.
        railingTextureShow->Set3StateValue(t.IsEditingAllowed(T::FLAG_SHOW) ? StateOf(t.GetShow())
                                                                            : wxCHK_UNDETERMINED);
    };
    // Switched on, the outline colour follows the box as it stands.
    core.sections[size_t(POSTS)].clicked = [posts, outlineShow = outline.show, outlineColorLabel,
                                            outlineColor](bool on) {
        posts->SetCheckState(StateOf(on));
        posts->Refresh();
        if (!on)
            return;
        // Reads the box, not the record. An undetermined box counts as not shown, so the colour is
        // disabled then too.
        const bool shown = outlineShow->Get3StateValue() == wxCHK_CHECKED;
        outlineColorLabel->Enable(shown);
        outlineColor->Enable(shown);
    };

    PanelCheckField autoWidth = check(planksAuto, {planksWidthLabel, planksWidth},
                                      flag(&B::m_planksAutoWidth, B::FLAG_PLANKS_AUTO_WIDTH), PLANKS);
    // Turned round to agree with the planks handler above: a checked "Auto" disables the width
    // instead of enabling it.
    autoWidth.inverted = true;
    autoWidth.enabledWhenMixed = true;
    core.checks.insert(core.checks.end(), {
        check(shade, {}, flag(&B::m_shadowing, B::FLAG_SHADOWING), -1),
        autoWidth,
        check(outline.show, {outlineColorLabel, outlineColor},
              flag(&B::m_postsShowOutline, B::FLAG_POSTS_SHOW_OUTLINE), POSTS),
    });
    // Appended, not assigned, because the bridge's own colour was pushed earlier and has to stay
    // first.
    core.colours.insert(core.colours.end(), {
        colour(railingColor, &B::m_railingColor, B::FLAG_RAILING_COLOR),
        colour(postsColor, &B::m_postsColor, B::FLAG_POSTS_COLOR),
        colour(planksColor, &B::m_planksColor, B::FLAG_PLANKS_COLOR),
        colour(outlineColor, &B::m_postsOutlineColor, B::FLAG_POSTS_OUTLINE_COLOR),
    });
    core.choices.push_back({postsShape, postsShape, [&r] { return int(r.m_postsShape); },
                            [&r](int v) {
                                r.m_postsShape = BridgePostShape(v);
                                r.m_flags |= B::FLAG_POSTS_SHAPE;
                            },
                            FlagBit(r.m_flags, B::FLAG_POSTS_SHAPE)});
    // Only locking changes these.
    core.topLevel = {width, color, shade};
    // Comes after every list and topLevel are filled, so add new fields above this line.
    core.Finish();
}

// One true condition is enough: tool defaults, m_uniformSize or m_bShowSize. With all three false,
// as for a bridge of several widths outside the tool, FLAG_SIZE is the bit held back.
unsigned long long CBridgePropPanel::KeptFlags(const CBridgeProperties& record, bool toolDefaults) const
{
    return WholeItemSizeFlags(record.m_flags, toolDefaults || record.m_uniformSize || record.m_bShowSize,
                              CBridgeProperties::FLAG_SIZE);
}

// Passes the source on, since whether the width shows depends on what caused the update, a preset
// for instance.
void CBridgePropPanel::UpdateProperties(PropertyChangeSource source)
{
    // The width shows for the tool's defaults, after a preset, for the document's tool record and
    // for a bridge of one width; otherwise it is neither shown nor sent.
    ShowWholeItemSize(*this, source);
}
