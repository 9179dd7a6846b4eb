/*
 * Builds the property panel for doors and windows and ties each control to the panel's single
 * record, m_properties. CreateControls lays out the widgets and registers getters, setters and
 * flag tests with the shared core, which then moves values between controls and record. The
 * outline check box is handled outside the core: OnOutlineGroupClick stores its clicks and
 * UpdatePropertiesPanel loads it. Two rules sit on top: a table enables or disables controls by
 * style, and the styles with a body may not lose their last visible part. UpdatePropertiesPanel
 * has to let the core display the record first and apply the style's enabling afterwards.
 */
#include "panels/dungeon/DoorWinPropPanel.h"

#include <iterator>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSections.h"

// The macro gives wxWidgets the run-time class information that lets the panel be created by name,
// which needs the default constructor below. The base named to it is wxPanel, not the template the
// class derives from.
wxIMPLEMENT_DYNAMIC_CLASS(CDoorWinPropPanel, wxPanel);

namespace {

// The ids run on without gaps from ID_PREVIEW, so ID_SAVE is 10401 and ID_STYLE is 10405.
// Inserting an entry shifts every id after it.
enum : int {
    ID_PREVIEW = 10400,
    ID_SAVE,
    ID_NAME_LABEL,
    ID_NAME,
    ID_STYLE_LABEL,
    ID_STYLE,
    ID_WIDTH_LABEL,
    ID_WIDTH,
    ID_THICKNESS_LABEL,
    ID_THICKNESS,
    ID_FOLLOW,
    ID_OPEN,
    ID_LIGHT_BLOCK,
    ID_FLIP_HINGE,
    ID_FLIP_OPEN,
    ID_OUTLINE,
    ID_OUTLINE_COLOR_LABEL,
    ID_OUTLINE_COLOR,
    ID_FILL,
    ID_FILL_COLOR_LABEL,
    ID_FILL_COLOR,
    ID_TEXTURE,
    ID_TEXTURE_LABEL,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR_LABEL,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_SCALE_LABEL,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_OPACITY_LABEL,
    ID_TEXTURE_OPACITY,
    ID_TEXTURE_BLEND_LABEL,
    ID_TEXTURE_BLEND
};

// What a style does to the controls that depend on it: the columns, then one row per style.
enum Switch : signed char { OFF = 0, ON = 1, KEEP = -1 };
// Each entry holds the one or two controls that share a column of kStyleEnabling; 0 means there is
// no second control. Entry n here belongs to column n there, so a column has to be added to or
// moved in both tables together.
constexpr int kStyleColumns[][2] = {
    {ID_THICKNESS, 0},   {ID_OPEN, 0},    {ID_FLIP_HINGE, ID_FLIP_OPEN}, {ID_FOLLOW, 0},
    {ID_OUTLINE_COLOR_LABEL, ID_OUTLINE_COLOR}, {ID_OUTLINE, 0}, {ID_FILL, 0}, {ID_TEXTURE, 0},
};
// The row is picked by the style's number, so the rows must keep the order of DoorWinStyle and of
// the names filled into the "Style" choice. Example: style 3, "Line", disables thickness, open,
// both flips, the outline switch, fill and texture, but leaves the outline's colour usable. KEEP
// stands in the flips' column because the "Open" box decides about them.
constexpr Switch kStyleEnabling[][8] = {
    {ON, ON, KEEP, ON, ON, ON, ON, ON},           // "Plain"
    {ON, ON, KEEP, ON, ON, ON, ON, ON},           // "Horizontal Split"
    {ON, ON, KEEP, ON, ON, ON, ON, ON},           // "Vertical Split"
    {OFF, OFF, OFF, ON, ON, OFF, OFF, OFF},       // "Line"
    {ON, ON, KEEP, ON, ON, ON, ON, ON},           // "Bar"
    {OFF, OFF, OFF, OFF, OFF, OFF, OFF, OFF},     // "Gap"
};

// The styles drawn with a body, which must keep one visible part.
bool NeedsBody(int style)
{
    // "Horizontal Split" and "Bar" are not in this test, so for them outline, fill and texture may
    // all be switched off.
    return style == DOOR_WIN_STYLE_PLAIN || style == DOOR_WIN_STYLE_VERTICAL_SPLIT;
}

} // namespace

// Only the item kind is set here. The control pointers stay null until CreateControls has run, so
// nothing that reads them may be called before that.
CDoorWinPropPanel::CDoorWinPropPanel() : TPropPanel(ITEM_DOOR_WINDOW) {}

void CDoorWinPropPanel::CreateControls()
{
    // The closures registered below hold references into m_properties or the panel's this pointer.
    // They therefore always work on the record's present contents, and the record may be
    // overwritten but never replaced by another object.
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxFlexGridSizer* grid = nullptr;
    wxSizer* top = core.BuildFrame(PanelFrameIds{ID_PREVIEW, ID_SAVE, ID_NAME_LABEL, ID_NAME}, &grid);
    // the grid of name, width, style and thickness, the light toggle to its right
    top->Detach(grid);
    // Detach takes the grid out of the top sizer without deleting it, so it can be added again
    // inside this row. Without the detach two sizers would hold the same grid.
    auto* gridRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(gridRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    gridRow->Add(grid, 1, wxEXPAND, 0);
    wxComboSlider* width = core.MakeNumber(this, ID_WIDTH, 73, 1, 1000, "px");
    auto* style = new wxChoice(this, ID_STYLE);
    // The position in this list is the stored value: picking "Line" gives index 3, which is cast
    // to DoorWinStyle. The order is thus part of the data, as it is for the thickness names and
    // DoorWinDepth below.
    for (const char* name : {"Plain", "Horizontal Split", "Vertical Split", "Line", "Bar", "Gap"})
        style->Append(wxGetTranslation(name));
    auto* thickness = new wxChoice(this, ID_THICKNESS);
    for (const char* name : {"Same as Wall", "Wide", "Narrow", "Narrow w/ Gap"})
        thickness->Append(wxGetTranslation(name));
    L::AddCells(grid, {L::MakeLabel(this, "Width", ID_WIDTH_LABEL), width});
    L::AddCells(grid, {L::MakeLabel(this, "Style", ID_STYLE_LABEL), style});
    L::AddCells(grid, {L::MakeLabel(this, "Thickness", ID_THICKNESS_LABEL), thickness});
    auto* lightBlock = new wxBitmapToggleButton(this, ID_LIGHT_BLOCK, wxBitmap(), wxDefaultPosition, wxDefaultSize,
                                                wxBU_EXACTFIT);
    gridRow->Add(lightBlock, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // open and its flips, then the hidden "Follow Curve"
    wxCheckBox* open = panel::MakeCheck(this, ID_OPEN, "Open");
    wxCheckBox* flipHinge = panel::MakeCheck(this, ID_FLIP_HINGE, "Flip Hinge");
    wxCheckBox* flipOpen = panel::MakeCheck(this, ID_FLIP_OPEN, "Flip Open");
    wxCheckBox* follow = panel::MakeCheck(this, ID_FOLLOW, "Follow Curve");
    // The box is hidden but must exist: it is registered among the core's checks, and
    // ApplyStyleEnabling looks it up by ID_FOLLOW.
    follow->Hide();
    for (std::initializer_list<wxWindow*> cells : {std::initializer_list<wxWindow*>{open},
                                                    std::initializer_list<wxWindow*>{flipHinge, flipOpen},
                                                    std::initializer_list<wxWindow*>{follow}}) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        top->Add(row, 0, wxLEFT | wxRIGHT, 5);
        L::AddCells(row, cells);
    }

    // the outline row: its colour and its switch
    auto* outlineRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(outlineRow, 0, wxLEFT | wxRIGHT, 5);
    wxWindow* outlineColorLabel = L::MakeLabel(this, "Color", ID_OUTLINE_COLOR_LABEL);
    wxColourPickerInvalidCtrl* outlineColor = core.MakeColour(this, ID_OUTLINE_COLOR);
    m_outlineBox = new wxCheckBox(this, ID_OUTLINE, _("Outline"));
    L::AddCells(outlineRow, {outlineColorLabel, outlineColor, m_outlineBox});

    // Solid Fill
    m_fill = core.MakeSection(top, ID_FILL, _("Solid Fill"));
    wxWindow* pane = m_fill->GetPane();
    auto* fillRow = new wxBoxSizer(wxHORIZONTAL);
    pane->SetSizer(fillRow);
    wxWindow* fillColorLabel = L::MakeLabel(pane, "Color", ID_FILL_COLOR_LABEL);
    wxColourPickerInvalidCtrl* fillColor = core.MakeColour(pane, ID_FILL_COLOR);
    L::AddCells(fillRow, {fillColorLabel, fillColor});
    pane->Layout();

    // The reference names the member itself, so capturing it stays valid after this method
    // returns.
    CDoorWinProperties& r = m_properties;
    using F = CPropertySolidFill;
    core.sections.push_back({m_fill, {fillColorLabel, fillColor}, [&r] { return r.m_fill.GetShow(); },
                             [&r](bool v) { r.m_fill.SetShow(v); }, FlagBit(r.m_fill.m_flags, F::FLAG_SHOW)});
    // back() is the fill section pushed just above, so nothing may be registered in between.
    // m_texture is still null here; that does no harm because the closure captures this and reads
    // the pointer only when it is called.
    core.sections.back().keepOn = [this] { return IsLastVisiblePart(m_outlineBox->IsChecked(), m_texture); };
    core.colours.push_back({fillColor, [&r] { return r.m_fill.GetColor(); },
                            [&r](Gdiplus::Color c) { r.m_fill.SetColor(c); }, FlagBit(r.m_fill.m_flags, F::FLAG_COLOR)});

    // Texture
    const panel::TextureSection texture = panel::AddTexture(
        core, top, r.m_texture,
        {.section = ID_TEXTURE, .sample = {ID_TEXTURE_SAMPLE, ID_TEXTURE_LABEL},
         .color = {ID_TEXTURE_COLOR, ID_TEXTURE_COLOR_LABEL}, .scale = {ID_TEXTURE_SCALE, 65, 10, 200, ID_TEXTURE_SCALE_LABEL},
         .opacity = {ID_TEXTURE_OPACITY, 65, 1, 100, ID_TEXTURE_OPACITY_LABEL},
         .blend = {ID_TEXTURE_BLEND, ID_TEXTURE_BLEND_LABEL},
         .cells = {panel::TextureCell::Scale, panel::TextureCell::Opacity, panel::TextureCell::Blend},
         .picker = &m_texturePicker});
    m_texture = texture.section;
    // The mirror of the fill's rule: here the fill is the other part that could still be showing.
    // The index returned by AddTexture finds the section among those registered so far.
    core.sections[size_t(texture.index)].keepOn = [this] {
        return IsLastVisiblePart(m_outlineBox->IsChecked(), m_fill);
    };

    // ---- the record behind the controls
    using D = CDoorWinProperties;
    using O = CPropertyOutline;
    // Inserted at the front because the texture section has already been built; the width so comes
    // before any number field registered until now. The setter raises FLAG_SIZE together with the
    // value, marking the width as set in the record.
    core.numbers.insert(core.numbers.begin(),
                        panel::Integer(width, 1, 1000, "%d px", [&r] { return double(r.m_size); },
                                       [&r](double v) { r.m_size = int(v), r.m_flags |= D::FLAG_SIZE; },
                                       FlagBit(r.m_flags, D::FLAG_SIZE)));
    core.choices.insert(core.choices.begin(), {
        {style, style, [&r] { return int(r.m_doorStyle); },
         [this](int index) {
             // a body that would show nothing gets its outline back, before the style changes
             if (NeedsBody(index) && !m_outlineBox->IsChecked() && m_fill->GetCheckState() == wxCHK_UNCHECKED &&
                 m_texture->GetCheckState() == wxCHK_UNCHECKED)
                 m_properties.m_outline.SetShow(true);
             // The style is stored only after the test above. Example: going from "Line" to
             // "Plain" with outline, fill and texture all unchecked first turns the outline on in
             // the record; the UpdatePropertiesPanel call given as the last member then shows the
             // box ticked and applies the new style's enabling.
             m_properties.m_doorStyle = DoorWinStyle(index);
             m_properties.m_flags |= D::FLAG_DOOR_STYLE;
         },
         FlagBit(r.m_flags, D::FLAG_DOOR_STYLE), [this] { UpdatePropertiesPanel(); }},
        {thickness, thickness, [&r] { return int(r.m_doorDepth); },
         [&r](int v) { r.m_doorDepth = DoorWinDepth(v), r.m_flags |= D::FLAG_DOOR_DEPTH; },
         FlagBit(r.m_flags, D::FLAG_DOOR_DEPTH)},
    });
    // Makes a check field whose setter writes the value and raises its flag bit in one go. Field
    // and flags are captured by reference, so both must be members of the record, not locals.
    const auto check = [](wxCheckBox* box, bool& field, unsigned int bit, auto& flags) {
        return PanelCheckField{box, {}, [&field] { return field; },
                               [&field, &flags, bit](bool v) { field = v, flags |= bit; }, FlagBit(flags, bit)};
    };
    // The order matters: "Open" has to stay at index 1, since the lines below reach it by that
    // position.
    core.checks = {
        check(follow, r.m_doorFollow, D::FLAG_DOOR_FOLLOW, r.m_flags),
        check(open, r.m_doorOpen, D::FLAG_DOOR_OPEN, r.m_flags),
        check(flipHinge, r.m_doorFlipHinge, D::FLAG_DOOR_FLIP_HINGE, r.m_flags),
        check(flipOpen, r.m_doorFlipOpen, D::FLAG_DOOR_FLIP_OPEN, r.m_flags),
    };
    // the flips are offered only while the opening is open
    core.checks[1].dependents = {flipHinge, flipOpen};
    // A full reload, not just a switch of the two flips, so the style's enabling is applied again
    // after the core has displayed the new state.
    core.checks[1].changed = [this] { UpdatePropertiesPanel(); };
    core.colours.push_back({outlineColor, [&r] { return r.m_outline.GetColor(); },
                            [&r](Gdiplus::Color c) { r.m_outline.SetColor(c); },
                            FlagBit(r.m_outline.m_flags, O::FLAG_COLOR)});
    core.light = {lightBlock, [&r] { return r.IsLightBlocking(); }, [&r](bool v) { r.SetLightBlocking(v); },
                  FlagBit(r.m_flags, CItemProperties::FLAG_LIGHT_BLOCKING)};
    // The controls that lie outside every section. The outline box is listed too, although it is
    // not among the core's checks.
    core.topLevel = {style,     width,    thickness,    follow,        open,        flipHinge,
                     flipOpen,  lightBlock, m_outlineBox, outlineColorLabel, outlineColor};
    // Comes after all registrations, so that the core has the complete lists when it finishes the
    // panel.
    core.Finish();
    // The outline box is in none of the core's lists of checks, so its click is bound by hand, and
    // UpdatePropertiesPanel has to load it by hand as well.
    Bind(wxEVT_CHECKBOX, &CDoorWinPropPanel::OnOutlineGroupClick, this, ID_OUTLINE);
}

// The caller passes what the other two parts show; the part being switched off is not looked at. A
// header in the undetermined state does not count as unchecked: with the outline off and the fill
// undetermined, the texture may still be switched off.
bool CDoorWinPropPanel::IsLastVisiblePart(bool outlineOn, wxCollapsibleSleak* other) const
{
    return NeedsBody(m_properties.m_doorStyle) && !outlineOn && other->GetCheckState() == wxCHK_UNCHECKED;
}

void CDoorWinPropPanel::OnOutlineGroupClick(wxCommandEvent& event)
{
    // The box is two-state: its event carries the new value, so only an unchecking that matches
    // the record is nothing to do; checking a box that stood unchecked for differing doors
    // switches the outline on for all of them.
    const bool on = event.GetInt() != 0;
    CPropertyOutline& outline = m_properties.m_outline;
    // Example: the record says shown but its flag is clear because the doors differ, so the box
    // stands unchecked. A click sends 1, which equals the record's value, yet the method goes on
    // and stores it.
    if (on == outline.GetShow() && event.GetInt() == 0)
        return;
    // Both headers are tested for plainly unchecked, the same measure as in IsLastVisiblePart; one
    // undetermined header is enough to let the outline go off.
    if (!on && NeedsBody(m_properties.m_doorStyle) && m_fill->GetCheckState() == wxCHK_UNCHECKED &&
        m_texture->GetCheckState() == wxCHK_UNCHECKED) {
        // Puts the tick back without a new click event, since SetValue sends none. The outline in
        // the record stays as it was.
        m_outlineBox->SetValue(true);
        SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
        return;
    }
    outline.SetShow(on);
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

void CDoorWinPropPanel::ApplyStyleEnabling(int style)
{
    // A number outside the table, such as -1 or 6, changes nothing.
    if (style < 0 || style >= int(std::size(kStyleEnabling)))
        return;
    for (size_t column = 0; column < std::size(kStyleColumns); ++column) {
        const Switch state = kStyleEnabling[style][column];
        if (state == KEEP)
            continue;
        // The lookup result is used directly, so each nonzero id in kStyleColumns has to belong to
        // a control that CreateControls makes.
        for (int id : kStyleColumns[column])
            if (id != 0)
                FindWindow(id)->Enable(state == ON);
    }
}

void CDoorWinPropPanel::UpdatePropertiesPanel()
{
    // Display goes first so that the style's enabling, applied at the end, has the last word. When
    // the selected doors differ in style the flag is clear, and the controls stay as Display left
    // them.
    m_core.Display();
    const CPropertyOutline& outline = m_properties.m_outline;
    // no third state: differing outline switches show unchecked
    m_outlineBox->SetValue(outline.IsEditingAllowed(CPropertyOutline::FLAG_SHOW) && outline.GetShow());
    if (m_properties.m_flags & CDoorWinProperties::FLAG_DOOR_STYLE)
        ApplyStyleEnabling(m_properties.m_doorStyle);
}
