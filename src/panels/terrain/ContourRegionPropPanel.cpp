/*
 * Edits a contour region: outline, texture, contours, solid fill and soft edge. Shared helpers
 * make four of the sections, while BuildContours makes the contours section by hand and registers
 * its fields with m_core. The contour values are spread over the record itself, its m_shoreEdge
 * and the outline inside that edge. One pair of colour buttons serves all levels: m_selectedLevel
 * says which level they show and store, and it must stay in step with the entries of the level
 * choice. After a load or a change of type, EnableByType decides which controls apply.
 */
#include "panels/terrain/ContourRegionPropPanel.h"

#include <algorithm>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/FitToEntries.h"
#include "controls/LineStyleCombo.h"
#include "panels/common/PanelBits.h"

wxIMPLEMENT_DYNAMIC_CLASS(CContourRegionPropPanel, wxPanel);

namespace {

// These ids belong to the frame and the hand-built contours section. The helper sections use plain
// numbers from 16728 on, so this list has no room to grow past 16727.
enum : int {
    ID_SAVE = 16700,
    ID_NAME_LABEL = 16701,
    ID_NAME = 16702,
    ID_CONTOURS = 16703,
    ID_TYPE_LABEL = 16704,
    ID_TYPE = 16705,
    ID_LEVELS_LABEL = 16706,
    ID_LEVELS = 16707,
    ID_SPACING_LABEL = 16708,
    ID_SPACING = 16709,
    ID_OPACITY_LABEL = 16710,
    ID_OPACITY = 16711,
    ID_SOFT_EDGE = 16712,
    ID_COLOR_GROUP = 16713,
    ID_LEVEL_LABEL = 16714,
    ID_LEVEL = 16715,
    ID_SHADE_LABEL = 16716,
    ID_SHADE = 16717,
    ID_LINE_LABEL = 16718,
    ID_LINE = 16719,
    ID_USE_SHADE = 16720,
    ID_LINE_GROUP = 16721,
    ID_STYLE_LABEL = 16722,
    ID_STYLE = 16723,
    ID_SIZE_LABEL = 16724,
    ID_SIZE = 16725,
    ID_PROG_FADE = 16726,
    ID_PROG_DASH = 16727,
};

// Shared by the contours section and, through the behaviour passed to them, the outline, texture
// and fill.
constexpr int kSectionWidth = 240;
// The line styles in OutlineStyle order, shown as they stand (never translated).
const char* const kStyleEntries[] = {"_______", "- - - -", " . . . ", "-.-.-.-", "-..-..-"};

// Drops the alpha so that a button shows the plain colour: alpha 128 with 10, 20, 30 becomes a
// solid 10, 20, 30.
wxColour Opaque(const Gdiplus::Color& c)
{
    return wxColour(c.GetRed(), c.GetGreen(), c.GetBlue(), 255);
}

} // namespace

CContourRegionPropPanel::CContourRegionPropPanel() : TPropPanel(ITEM_CONTOUR_REGION) {}

// The order of the calls is the order of the sections on the panel, which is why BuildContours
// stands between the texture and the fill. Finish runs after all fields are registered, including
// those that BuildContours adds.
void CContourRegionPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    wxSizer* top = core.BuildFrame(PanelFrameIds{-1, ID_SAVE, ID_NAME_LABEL, ID_NAME});
    CContourRegionProperties& r = m_properties;
    const panel::Behaviour wide{.width = kSectionWidth};
    m_outline = panel::AddOutline(core, top, r.m_outline,
                                  {.section = 16728, .color = {16730, 16729}, .style = {16732, 16731},
                                   .size = {16734, 65, 1, 10, 16733}, .opacity = {16736, 65, 1, 100, 16735},
                                   .behaviour = wide});
    m_texture = panel::AddTexture(core, top, r.m_texture,
                                  {.section = 16737, .sample = {16739, 16738}, .color = {16741, 16740},
                                   .angle = {16743, 73, 0, 360, 16742, panel::LoadTwoDecimals},
                                   .scale = {16745, 65, 10, 200, 16744}, .opacity = {16747, 65, 1, 100, 16746},
                                   .blend = {16749, 16748}, .openLabels = true, .behaviour = wide});
    BuildContours(top);
    m_fill = panel::AddSolidFill(core, top, r.m_fill,
                                 {.section = 16750, .color = {16752, 16751}, .opacity = {16754, 65, 1, 100, 16753},
                                  .behaviour = wide});
    m_softEdge = panel::AddSoftEdge(core, top, r.m_softEdge, {.section = 16755, .spread = {16757, 73, 10, 300, 16756}});
    // the colour buttons of the Color group sit inside its titled box
    core.themeDepth = 2;
    core.Finish();
    panel::SelectStyle(m_outline.style, int(r.m_outline.GetStyle()));
    // The contours have no show value in the record, so their header gets no box to tick.
    m_contours->ShowCheckbox(false);
}

// Works in two halves: first the windows, then the fields that connect them to the record. The
// closures keep references into m_properties or the panel itself, both of which last as long as
// the panel.
void CContourRegionPropPanel::BuildContours(wxSizer* top)
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;
    CContourRegionProperties& r = m_properties;
    m_contours = core.MakeSection(top, ID_CONTOURS, _("Contours"));
    m_contours->SetMinSize(wxSize(kSectionWidth, -1));
    // The section is listed as plain, and no entry with a show getter and setter is made for it.
    core.plainSections.push_back(m_contours);
    wxWindow* pane = m_contours->GetPane();
    auto* box = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(box);

    // (a) type, levels, spacing, opacity
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    box->Add(grid, 0, wxALL, 0);
    wxWindow* typeLabel = L::MakeLabel(pane, "Type", ID_TYPE_LABEL);
    auto* type = new wxChoice(pane, ID_TYPE, wxDefaultPosition, wxSize(60, -1));
    for (const char* entry : {"Outline", "Shade", "ShadeLine"})
        type->Append(wxGetTranslation(entry));
    FitToEntries(type);
    wxWindow* levelsLabel = L::MakeLabel(pane, "Levels", ID_LEVELS_LABEL);
    // The user can enter 2 or more levels, while a loaded record may hold any count;
    // SetSectionColorSelectChoice deals with the latter.
    wxComboSlider* levels = core.MakeNumber(pane, ID_LEVELS, 65, 2, kMaxLevels, "");
    wxWindow* spacingLabel = L::MakeLabel(pane, "Spacing", ID_SPACING_LABEL);
    auto* spacing = new wxChoice(pane, ID_SPACING, wxDefaultPosition, wxSize(60, -1));
    for (const char* entry : {"Outer", "Inner", "Equal"})
        spacing->Append(wxGetTranslation(entry));
    FitToEntries(spacing);
    wxWindow* opacityLabel = L::MakeLabel(pane, "Opacity", ID_OPACITY_LABEL);
    wxComboSlider* opacity = core.MakeNumber(pane, ID_OPACITY, 65, 1, 100, "%");
    L::AddCells(grid, {typeLabel, type, nullptr, levelsLabel, levels});
    L::AddCells(grid, {spacingLabel, spacing, nullptr, opacityLabel, opacity});

    // (b) the soft edge between the bands
    m_contourSoftEdge = new wxCheckBox(pane, ID_SOFT_EDGE, _("Soft Edge"), wxDefaultPosition, wxDefaultSize,
                                       wxCHK_3STATE);
    box->Add(m_contourSoftEdge, 0, wxALIGN_LEFT | wxALL, 5);

    // (c) one level's colours
    auto* colorBox = new wxStaticBox(pane, ID_COLOR_GROUP, _("Color"));
    auto* colorGroup = new wxStaticBoxSizer(colorBox, wxVERTICAL);
    box->Add(colorGroup, 0, wxEXPAND | wxALL, 5);
    auto* colorGrid = new wxFlexGridSizer(3, 0, 0);
    colorGroup->Add(colorGrid, 0, wxALL, 0);
    // The group's controls are children of the static box and not of the pane, which puts the
    // colour buttons one window deeper. CreateControls sets themeDepth to 2 for that reason.
    wxWindow* levelLabel = L::MakeLabel(colorBox, "Level", ID_LEVEL_LABEL);
    m_levelChoice = new wxChoice(colorBox, ID_LEVEL, wxDefaultPosition, wxSize(60, -1));
    wxWindow* shadeLabel = L::MakeLabel(colorBox, "Shade", ID_SHADE_LABEL);
    m_shadeColour = core.MakeColour(colorBox, ID_SHADE);
    wxWindow* lineLabel = L::MakeLabel(colorBox, "Line", ID_LINE_LABEL);
    m_lineColour = core.MakeColour(colorBox, ID_LINE);
    L::AddCells(colorGrid, {levelLabel, m_levelChoice, nullptr});
    L::AddCells(colorGrid, {shadeLabel, m_shadeColour, nullptr});
    L::AddCells(colorGrid, {lineLabel, m_lineColour, nullptr});
    // With wxCHK_3STATE alone, code can show the undetermined state but a click cannot produce it.
    m_useShade = new wxCheckBox(colorBox, ID_USE_SHADE, _("Use Shade Color"), wxDefaultPosition, wxDefaultSize,
                                wxCHK_3STATE);
    colorGroup->Add(m_useShade, 0, wxALIGN_LEFT | wxALL, 5);

    // (d) the contour lines
    auto* lineBox = new wxStaticBox(pane, ID_LINE_GROUP, _("Line Options"));
    auto* lineGroup = new wxStaticBoxSizer(lineBox, wxVERTICAL);
    box->Add(lineGroup, 0, wxEXPAND | wxALL, 5);
    auto* lineRow = new wxBoxSizer(wxHORIZONTAL);
    lineGroup->Add(lineRow, 0, wxALL, 0);
    wxWindow* styleLabel = L::MakeLabel(lineBox, "Style", ID_STYLE_LABEL);
    m_lineStyle = new CLineStyleCombo(lineBox, ID_STYLE, wxEmptyString, wxDefaultPosition, wxSize(70, -1), 0,
                                      nullptr, wxCB_READONLY, wxDefaultValidator, "comboBox");
    for (const char* entry : kStyleEntries)
        m_lineStyle->Append(entry);
    m_lineStyle->SetSelection(0);
    wxWindow* sizeLabel = L::MakeLabel(lineBox, "Size", ID_SIZE_LABEL);
    wxComboSlider* size = core.MakeNumber(lineBox, ID_SIZE, 65, 1, 10, "px");
    L::AddCells(lineRow, {styleLabel, m_lineStyle, nullptr, sizeLabel, size});
    m_progFade = new wxCheckBox(lineBox, ID_PROG_FADE, _("Progressive Fade"), wxDefaultPosition, wxDefaultSize,
                                wxCHK_3STATE);
    m_progDash = new wxCheckBox(lineBox, ID_PROG_DASH, _("Progressive Dash"), wxDefaultPosition, wxDefaultSize,
                                wxCHK_3STATE);
    lineGroup->Add(m_progFade, 0, wxALIGN_LEFT | wxALL, 5);
    lineGroup->Add(m_progDash, 0, wxALIGN_LEFT | wxALL, 5);
    // never shown; their handlers stay
    m_progFade->Hide();
    m_progDash->Hide();
    pane->Layout();

    // EnableByType switches these three lists as units. It recognises the labels in them by their
    // class, so labels and value controls can be mixed.
    m_shadeControls = {shadeLabel, m_shadeColour};
    m_lineControls = {lineLabel, m_lineColour};
    // OnProgressive reaches the style label and its combo as entries 0 and 1, so these two must
    // stay in front.
    m_lineOptionControls = {styleLabel, m_lineStyle, sizeLabel, size, m_progFade, m_progDash};
    // the value controls: a lock disables them, its release enables them before the type rules
    core.topLevel.insert(core.topLevel.end(), {type, levels, spacing, opacity, m_contourSoftEdge, m_levelChoice,
                                               m_shadeColour, m_lineColour, m_useShade, m_lineStyle, size,
                                               m_progFade, m_progDash});

    // ---- the record behind the controls
    using C = CContourRegionProperties;
    using E = CPropertyEdge;
    using O = CPropertyOutline;
    // The contour type, level count and line outline live in this edge, each with its bit in the
    // edge's or the outline's own flag word and not in the region's main word.
    CPropertyEdge& edge = r.m_shoreEdge;
    PanelNumberField levelsField{levels,
                                 2,
                                 double(kMaxLevels),
                                 "%d",
                                 NumberRead::Integer,
                                 true,
                                 RangeBox::Veltrana,
                                 [&edge] { return double(edge.GetLevel()); },
                                 [this, &edge](double v) {
                                     // The new count must be stored first, because rebuilding the
                                     // level choice reads it back from the edge. The rebuild can
                                     // move the selection to another level, so the colour buttons
                                     // are refreshed last.
                                     edge.SetLevel(int(v));
                                     SetSectionColorSelectChoice();
                                     ShowLevelColours();
                                 },
                                 FlagBit(edge.m_flags, E::FLAG_LEVEL)};
    // an equal count left in the field keeps its text ("05" stays)
    levelsField.rewriteSame = false;
    // push_back stores a copy, so changes to the field have to be made before this line.
    core.numbers.push_back(levelsField);
    core.numbers.push_back(PanelNumberField{opacity, 1, 100, "%d%%", NumberRead::Integer, true, RangeBox::Veltrana,
                                            [&r] { return double(r.GetContourOpacity()); },
                                            [&r](double v) { r.SetContourOpacity(int(v)); },
                                            FlagBit(r.m_flags, C::FLAG_CONTOUR_OPACITY)});
    // the contour lines live in the edge's outline, changed through a copy
    core.numbers.push_back(PanelNumberField{size, 1, 10, "%d px", NumberRead::Integer, true, RangeBox::Veltrana,
                                            [&edge] { return double(edge.GetOutline().GetSize()); },
                                            [&edge](double v) {
                                                CPropertyOutline line = edge.GetOutline();
                                                line.SetSize(int(v));
                                                edge.SetOutline(line);
                                            },
                                            [&edge] { return edge.GetOutline().IsEditingAllowed(O::FLAG_SIZE); }});
    PanelChoiceField typeField{type, type, [&edge] { return int(edge.GetType()); },
                               [&edge](int v) { edge.SetType(EdgeType(v)); }, FlagBit(edge.m_flags, E::FLAG_TYPE)};
    // A new type changes which controls apply, so the enabling is redone at once and does not wait
    // for the next load.
    typeField.changed = [this] {
        EnableByType();
        Layout();
        Refresh();
    };
    core.choices.push_back(typeField);
    core.choices.push_back({spacing, spacing, [&r] { return int(r.GetContourSpacing()); },
                            [&r](int v) { r.SetContourSpacing(RegionContourSpacing(v)); },
                            FlagBit(r.m_flags, C::FLAG_CONTOUR_SPACING)});
    core.choices.push_back({m_lineStyle, m_lineStyle, [&edge] { return int(edge.GetOutline().GetStyle()); },
                            [&edge](int v) {
                                // Editing a copy of the whole outline and storing it back keeps
                                // the line's size and colour while the style changes.
                                CPropertyOutline line = edge.GetOutline();
                                line.SetStyle(OutlineStyle(v));
                                edge.SetOutline(line);
                            },
                            [&edge] { return edge.GetOutline().IsEditingAllowed(O::FLAG_STYLE); }});
    core.checks.push_back({m_contourSoftEdge, {}, [&r] { return r.GetContourSoftEdge().GetShow(); },
                           [&r](bool v) {
                               // The copy carries the other soft edge values along, so storing it
                               // back changes the show value alone.
                               CPropertySoftEdge soft = r.GetContourSoftEdge();
                               soft.SetShow(v);
                               r.SetContourSoftEdge(soft);
                           },
                           [&r] { return r.GetContourSoftEdge().IsEditingAllowed(CPropertySoftEdge::FLAG_SHOW); }});
    PanelCheckField useShade{m_useShade, {}, [&r] { return r.GetLineIsShadeColor(); },
                             [&r](bool v) { r.SetLineIsShadeColor(v); },
                             FlagBit(r.m_flags, C::FLAG_LINE_IS_SHADE_COLOR)};
    // Ticking the box makes the separate line colour pointless, and clearing it makes that colour
    // editable again.
    useShade.changed = [this] { EnableByType(); };
    core.checks.push_back(useShade);
    // The level is looked up when the getter or setter runs, not when the field is registered.
    // That lets one button stand for whichever level is selected at the time.
    core.colours.push_back({m_shadeColour, [this] { return m_properties.GetSelectedShadeColor(m_selectedLevel); },
                            [this](Gdiplus::Color c) { StoreLevelColour(true, c); },
                            FlagBit(r.m_flags, C::FLAG_SHADE_COLORS)});
    core.colours.push_back({m_lineColour, [this] { return m_properties.GetSelectedLineColor(m_selectedLevel); },
                            [this](Gdiplus::Color c) { StoreLevelColour(false, c); },
                            FlagBit(r.m_flags, C::FLAG_LINE_COLORS)});

    m_levelChoice->Bind(wxEVT_CHOICE, &CContourRegionPropPanel::OnLevelChosen, this);
    m_progFade->Bind(wxEVT_CHECKBOX, &CContourRegionPropPanel::OnProgressive, this);
    m_progDash->Bind(wxEVT_CHECKBOX, &CContourRegionPropPanel::OnProgressive, this);
    // The choice is still empty here and the count is at least 1, so this first call always fills
    // it and selects level 1.
    SetSectionColorSelectChoice();
}

unsigned long long CContourRegionPropPanel::KeptFlags(const CContourRegionProperties& record, bool) const
{
    // the main word holds the contour values' bits: the panel keeps the record's
    return record.m_flags;
}

// Copies the type, the level count and the line-is-shade choice from the record without marking
// them as given. The setters may touch the flag words, so each word is saved before them and put
// back afterwards. EnableByType and the level list can then follow the record's real values while
// the fields' bits stay as they were.
void CContourRegionPropPanel::TakeValuesReadWithoutBits(const CContourRegionProperties& record)
{
    CPropertyEdge& edge = m_properties.m_shoreEdge;
    const unsigned int edgeFlags = edge.m_flags;
    edge.SetType(record.m_shoreEdge.GetType());
    edge.SetLevel(record.m_shoreEdge.GetLevel());
    edge.m_flags = edgeFlags;
    const unsigned long long flags = m_properties.m_flags;
    m_properties.SetLineIsShadeColor(record.GetLineIsShadeColor());
    m_properties.m_flags = flags;
}

// Rebuilds the level choice to match the level count and keeps m_selectedLevel inside it. A stored
// count of 0 is treated as 1, so the choice is never left empty.
void CContourRegionPropPanel::SetSectionColorSelectChoice()
{
    // a count from a file is unchecked: the choice offers what the drawing can show
    const int count = std::clamp(m_properties.m_shoreEdge.GetLevel(), 1, kMaxLevels);
    // With an unchanged count the entries are already right, and leaving early keeps the user's
    // selected level.
    if (int(m_levelChoice->GetCount()) == count)
        return;
    // Read before Clear, which drops the selection along with the entries.
    const int kept = m_levelChoice->GetSelection();
    m_levelChoice->Clear();
    for (int level = 1; level <= count; ++level)
        m_levelChoice->Append(wxString::Format("%d", level));
    // The selection survives if its level still exists. Going from three levels to two, index 1
    // stays selected, but index 2 is no longer below the count and falls back to 0, which is level
    // 1.
    m_selectedLevel = kept >= 0 && kept < count ? kept : 0;
    m_levelChoice->SetSelection(m_selectedLevel);
}

// The order matters: the level list comes first so that the colours are read for a level that
// exists, and the type rules come after Display so that they have the last word on what is
// enabled.
void CContourRegionPropPanel::UpdateProperties()
{
    SetSectionColorSelectChoice();
    m_core.Display();
    EnableByType();
    Layout();
    Refresh();
}

// Applies the type and the lock together. The outline type uses the line colour and line options,
// the shade type uses the shade colour and soft edge, and the type with both uses all of them. A
// lock switches the value controls off in every case.
void CContourRegionPropPanel::EnableByType()
{
    const int type = int(m_properties.m_shoreEdge.GetType());
    const bool shade = type == EDGE_TYPE_SHADE;
    const bool shadeLine = type == EDGE_TYPE_SHADELINE;
    const bool free = !m_bLocked;
    // labels follow the type whatever the lock; value controls only while unlocked
    const auto apply = [free](const std::vector<wxWindow*>& controls, bool on) {
        for (size_t i = 0; i < controls.size(); ++i) {
            const bool label = dynamic_cast<wxStaticText*>(controls[i]) != nullptr;
            controls[i]->Enable(on && (label || free));
        }
    };
    m_contourSoftEdge->Enable((shade || shadeLine) && free);
    m_useShade->Enable(shadeLine && free);
    apply(m_shadeControls, shade || shadeLine);
    // With shade and line together, the line colour is open only while "Use Shade Color" is off.
    // For the outline type that setting is ignored, since its check box is disabled there and
    // could not be cleared.
    apply(m_lineControls, shadeLine ? !m_properties.GetLineIsShadeColor() : !shade);
    apply(m_lineOptionControls, !shade);
}

// Refreshes just the two colour buttons, for when the selected level or the level count changes
// without a full Display.
void CContourRegionPropPanel::ShowLevelColours()
{
    m_shadeColour->SetColour(Opaque(m_properties.GetSelectedShadeColor(m_selectedLevel)));
    m_lineColour->SetColour(Opaque(m_properties.GetSelectedLineColor(m_selectedLevel)));
}

// Stores a colour for the selected level in the shade or the line list, growing the list first if
// it is too short.
void CContourRegionPropPanel::StoreLevelColour(bool shade, Gdiplus::Color colour)
{
    // The index is negative when the choice has no selection, and there is then no level to store
    // for.
    if (m_selectedLevel < 0)
        return;
    // a list from a file may hold fewer colours than levels: the levels between keep the
    // colour they are drawn with now
    std::vector<Gdiplus::Color> list = shade ? m_properties.GetArrayShadeColors() : m_properties.GetArrayLineColors();
    if (m_selectedLevel >= int(list.size())) {
        // With two stored colours and index 4 selected, the list grows to five entries: 2 to 4 get
        // NO_COLOR, and the setter below then replaces entry 4.
        list.resize(size_t(m_selectedLevel) + 1, Gdiplus::Color(CContourRegionProperties::NO_COLOR));
        if (shade)
            m_properties.SetArrayShadeColors(list);
        else
            m_properties.SetArrayLineColors(list);
    }
    if (shade)
        m_properties.SetSelectedShadeColor(m_selectedLevel, colour);
    else
        m_properties.SetSelectedLineColor(m_selectedLevel, colour);
}

// Picking a level changes what the buttons show, not the record, so this handler sends no update.
void CContourRegionPropPanel::OnLevelChosen(wxCommandEvent&)
{
    m_selectedLevel = m_levelChoice->GetSelection();
    ShowLevelColours();
}

// Serves both progressive check boxes and tells them apart by id. They are not among the core's
// check fields, so the handler stores the value and sends the update itself.
void CContourRegionPropPanel::OnProgressive(wxCommandEvent& event)
{
    // The undetermined state counts as off.
    const bool on = static_cast<wxCheckBox*>(event.GetEventObject())->Get3StateValue() == wxCHK_CHECKED;
    CPropertyEdge& edge = m_properties.m_shoreEdge;
    if (event.GetId() == ID_PROG_FADE) {
        edge.SetLineFade(on);
    } else {
        edge.SetProgDash(on);
        // A progressive dash takes over from the fixed line style, so the style label and combo
        // are disabled while it is on.
        m_lineOptionControls[0]->Enable(!on);
        m_lineOptionControls[1]->Enable(!on);
    }
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}
