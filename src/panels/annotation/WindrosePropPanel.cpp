/*
 * Builds the wind rose panel and keeps its controls in step with m_properties. CreateControls
 * makes the controls and registers most of them with m_core as fields, each with a getter, a
 * setter and a flag test, so loading and editing them is left to that machinery. The line reach
 * and the "Level" choice are handled here by hand, because one changes the layout and the other
 * picks which line is edited. m_lineLevel is the state they share: the "Lines" fields read and
 * write through it, so whatever changes it must also refresh those fields.
 */
#include "panels/annotation/WindrosePropPanel.h"

#include <functional>
#include <wx/choice.h>
#include <wx/sizer.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/LineStyleCombo.h"
#include "controls/previews/ItemPreviewStatic.h"
#include "dialogs/common/TypedNumber.h"
#include "panels/common/PanelSections.h"
#include "panels/common/PanelBits.h"

namespace {

enum : int {
    ID_PREVIEW = 17100,
    ID_SAVE,
    ID_NAME_LABEL,
    ID_NAME,
    ID_OPTIONS,
    ID_LINE_REACH,
    ID_LINE_LENGTH,
    ID_CARDINAL_LEVELS,
    ID_SWEEP_ANGLE,
    ID_LINES,
    ID_LINE_LEVEL,
    ID_LINES_COLOR,
    ID_LINES_STYLE,
    ID_LINES_SIZE,
    ID_LINES_OPACITY,
    ID_INNER_CIRCLE,
    ID_OUTER_CIRCLE = ID_INNER_CIRCLE + 6
};

// Offsets of a circle section's controls from the section's id.
enum : int { CIRCLE_RADIUS = 1, CIRCLE_COLOR, CIRCLE_STYLE, CIRCLE_SIZE, CIRCLE_OPACITY };

// An entry's position is cast straight to WindroseLineReach and back, so the order must follow
// that enum.
const char* const kLineReachNames[] = {"Map Edge", "Border", "Custom"};

// The colour, style, size and opacity of one line: a five-column grid of two rows, its fields
// sent after the debounce. The line is edited on a copy written back through the record's guarded
// setter, so only the edited field and its bit change.
struct LineControls {
    // Labels are kept beside their fields because both are handed on together, to a circle's
    // section or to the core's topLevel list.
    wxWindow* colorLabel = nullptr;
    wxColourPickerInvalidCtrl* color = nullptr;
    wxWindow* styleLabel = nullptr;
    CLineStyleCombo* style = nullptr;
    wxWindow* sizeLabel = nullptr;
    wxComboSlider* size = nullptr;
    wxWindow* opacityLabel = nullptr;
    wxComboSlider* opacity = nullptr;
};

// Creates the four controls under consecutive ids starting at colorId, and registers each with the
// core. The caller gets the pointers back to list them in its own section.
LineControls MakeLineGrid(CPropPanelCore& core, wxWindow* pane, wxSizer* box, int colorId,
                          const panel::SubRecord<CPropertyOutline>& line)
{
    using L = CPropPanelCore;
    using O = CPropertyOutline;
    LineControls l;
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    box->Add(grid, 0, wxEXPAND, 0);
    l.colorLabel = L::MakeLabel(pane, "Color");
    l.color = core.MakeColour(pane, colorId);
    l.styleLabel = L::MakeLabel(pane, "Style");
    l.style = panel::MakeDashCombo(pane, colorId + 1, 90);
    l.sizeLabel = L::MakeLabel(pane, "Size");
    l.size = core.MakeNumber(pane, colorId + 2, 65, 1, 30, "px");
    l.opacityLabel = L::MakeLabel(pane, "Opacity");
    l.opacity = core.MakeNumber(pane, colorId + 3, 65, 1, 100, "%");
    L::AddCells(grid, {l.colorLabel, l.color});
    // The third cell of the row, a gap between the two label and field pairs; the second spacer
    // does the same below. Without them the five columns would fill in the wrong order.
    grid->Add(5, 5, 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 5);
    L::AddCells(grid, {l.styleLabel, l.style, l.sizeLabel, l.size});
    grid->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    L::AddCells(grid, {l.opacityLabel, l.opacity});

    // Each lambda copies line, because the fields stay in the core long after the caller's
    // temporary SubRecord is gone.
    core.numbers.push_back(panel::Integer(l.size, 1, 30, "%d px", [line] { return double(line.Read().GetSize()); },
                                          [line](double v) { line.Edit([v](O& o) { o.SetSize(int(v)); }); },
                                          line.Flag(O::FLAG_SIZE), RangeBox::InvalidValue));
    core.numbers.push_back(panel::Integer(l.opacity, 1, 100, "%d%%", [line] { return double(line.Read().GetOpacity()); },
                                          [line](double v) { line.Edit([v](O& o) { o.SetOpacity(int(v)); }); },
                                          line.Flag(O::FLAG_OPACITY), RangeBox::InvalidValue));
    PanelColourField colour{l.color, [line] { return line.Read().GetColor(); },
                            [line](Gdiplus::Color c) { line.Edit([c](O& o) { o.SetColor(c); }); },
                            line.Flag(O::FLAG_COLOR)};
    colour.delayed = true;
    core.colours.push_back(std::move(colour));
    PanelChoiceField style{l.style, l.style, [line] { return int(line.Read().GetStyle()); },
                           [line](int v) { line.Edit([v](O& o) { o.SetStyle(OutlineStyle(v)); }); },
                           line.Flag(O::FLAG_STYLE)};
    style.delayed = true;
    core.choices.push_back(std::move(style));
    return l;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CWindrosePropPanel, wxPanel);

// Only the two choices that are not registered as core fields have handlers here.
wxBEGIN_EVENT_TABLE(CWindrosePropPanel, wxPanel)
    EVT_CHOICE(ID_LINE_REACH, CWindrosePropPanel::OnLinereachChoiceSelected)
    EVT_CHOICE(ID_LINE_LEVEL, CWindrosePropPanel::OnLinelevelChoiceSelected)
wxEND_EVENT_TABLE()

CWindrosePropPanel::CWindrosePropPanel() : TPropPanel(AnnotationPanel("CWindrosePropPanel").kind) {}

CWindrosePropPanel::CWindrosePropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : TPropPanel(AnnotationPanel("CWindrosePropPanel").kind)
{
    // Runs in the constructor's body, when the members already have their defaults; the pointers
    // CreateControls sets are therefore not reset to null afterwards.
    CreatePanel(parent, id, pos, size, style);
}

void CWindrosePropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxSizer* top = core.BuildFrame(PanelFrameIds{ID_PREVIEW, ID_SAVE, ID_NAME_LABEL, ID_NAME});
    using R = CWindroseProperties;
    using O = CPropertyOutline;
    // The lambdas stored below capture r by reference and outlive this method. That holds because
    // r names the panel's own member and not a local copy.
    R& r = m_properties;

    // Options: no header check box
    m_options = core.MakeSection(top, ID_OPTIONS, _("Options"));
    m_options->ShowCheckbox(false);
    wxWindow* pane = m_options->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(m_options, 2);
    wxWindow* lineReachLabel = L::MakeLabel(pane, "Line Reach");
    // Controls that later methods show, hide, read or rewrite are kept as members; the others are
    // reached through the core alone.
    m_lineReach = new wxChoice(pane, ID_LINE_REACH);
    m_lineLengthLabel = L::MakeLabel(pane, "Line Length");
    m_lineLength = core.MakeNumber(pane, ID_LINE_LENGTH, 93, 100, 20000, "px");
    wxWindow* levelsLabel = L::MakeLabel(pane, "Cardinal Levels");
    auto* levels = new wxChoice(pane, ID_CARDINAL_LEVELS);
    wxWindow* sweepLabel = L::MakeLabel(pane, "Sweep Angle");
    wxComboSlider* sweep = core.MakeNumber(pane, ID_SWEEP_ANGLE, 65, 30, 360, panel::kDegree);
    L::AddCells(grid, {lineReachLabel, m_lineReach, m_lineLengthLabel, m_lineLength, levelsLabel, levels, sweepLabel,
                       sweep});
    pane->Layout();

    // Lines: the line of the level chosen under "Level"
    wxCollapsibleSleak* linesSection = core.MakeSection(top, ID_LINES, _("Lines"));
    linesSection->ShowCheckbox(false);
    pane = linesSection->GetPane();
    auto* linesBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(linesBox);
    auto* levelRow = new wxBoxSizer(wxHORIZONTAL);
    linesBox->Add(levelRow, 0, wxEXPAND, 0);
    wxWindow* levelLabel = L::MakeLabel(pane, "Level");
    m_lineLevelChoice = new wxChoice(pane, ID_LINE_LEVEL);
    L::AddCells(levelRow, {levelLabel, m_lineLevelChoice});
    // Getter and setter look up m_lineLevel when they run, not now, so one grid serves every
    // level. With m_lineLevel at 2, a new size is read from, changed in and written back to the
    // line of "Secondary".
    const LineControls lines =
        MakeLineGrid(core, pane, linesBox, ID_LINES_COLOR,
                     {[this] { return m_properties.GetCardinalLineProperties(m_lineLevel); },
                      [this](const O& o) { m_properties.SetCardinalLineProperties(m_lineLevel, o); }});
    m_linesColor = lines.color;
    m_linesStyle = lines.style;
    m_linesSize = lines.size;
    m_linesOpacity = lines.opacity;
    pane->Layout();

    // the two circles: a radius row above their line
    struct Circle {
        wxCollapsibleSleak* section;
        wxWindow* radiusLabel;
        wxComboSlider* radius;
        LineControls line;
    };
    // Makes one circle's section, with its line and header switch registered. The radius is only
    // created here; its field follows further down, since each circle has its own radius getter,
    // setter and flag.
    const auto circle = [&](int id, const char* caption, int minRadius, int maxRadius,
                            const panel::SubRecord<O>& line) {
        Circle c{};
        c.section = core.MakeSection(top, id, wxGetTranslation(caption));
        wxWindow* p = c.section->GetPane();
        auto* box = new wxBoxSizer(wxVERTICAL);
        p->SetSizer(box);
        auto* radiusRow = new wxBoxSizer(wxHORIZONTAL);
        box->Add(radiusRow, 0, wxEXPAND | wxALL, 5);
        c.radiusLabel = L::MakeLabel(p, "Radius");
        // The limits are given again where the radius field is registered (10 to 500 inside, 100
        // to 5000 outside), so change both places together.
        c.radius = core.MakeNumber(p, id + CIRCLE_RADIUS, 93, minRadius, maxRadius, "px");
        L::AddCells(radiusRow, {c.radiusLabel, c.radius});
        c.line = MakeLineGrid(core, p, box, id + CIRCLE_COLOR, line);
        p->Layout();
        PanelSection section;
        section.section = c.section;
        section.controls = {c.radiusLabel,      c.radius,      c.line.colorLabel,   c.line.color,
                            c.line.styleLabel,  c.line.style,  c.line.sizeLabel,    c.line.size,
                            c.line.opacityLabel, c.line.opacity};
        // The header's check box is the show value of the circle's own line, not a separate
        // setting of the record.
        section.value = [line] { return line.Read().GetShow(); };
        section.store = [line](bool v) { line.Edit([v](O& o) { o.SetShow(v); }); };
        section.flagged = line.Flag(O::FLAG_SHOW);
        section.delayed = true;
        core.sections.push_back(std::move(section));
        return c;
    };
    const Circle inner = circle(ID_INNER_CIRCLE, "Inner Circle", 10, 500,
                                {[&r] { return r.GetInnerCircleLineProperties(); },
                                 [&r](const O& o) { r.SetInnerCircleLineProperties(o); }});
    const Circle outer = circle(ID_OUTER_CIRCLE, "Outer Circle", 100, 5000,
                                {[&r] { return r.GetOuterCircleLineProperties(); },
                                 [&r](const O& o) { r.SetOuterCircleLineProperties(o); }});

    for (const char* name : kLineReachNames)
        m_lineReach->Append(wxGetTranslation(name));
    // The record holds the position, one less than the number shown: "1" is stored as 0 and "4" as
    // 3.
    for (const char* count : {"1", "2", "3", "4"})
        levels->Append(wxGetTranslation(count));
    // Starts with all the levels; UpdateLinesLevelOptions later cuts the list to those the record
    // has.
    for (const char* name : kLevelNames)
        m_lineLevelChoice->Append(wxGetTranslation(name));

    // ---- the record behind the options
    const auto decimal = [](wxComboSlider* control, double min, double max, std::function<double()> value,
                            std::function<void(double)> store, std::function<bool()> flagged) {
        // Pixel values keep two decimals, so 150.5 reads "150.50 px", while boundsFormat gives the
        // limits as whole pixels.
        PanelNumberField f{control, min, max, "%.2f px", NumberRead::Decimal, true, RangeBox::InvalidValue,
                           std::move(value), std::move(store), std::move(flagged)};
        f.boundsFormat = "%d px";
        return f;
    };
    // The sweep is read as a decimal but stored as a whole number of degrees: 45.9 becomes 45.
    PanelNumberField sweepField{sweep,
                                30,
                                360,
                                "%d" + panel::kDegree,
                                NumberRead::Decimal,
                                true,
                                RangeBox::InvalidValue,
                                [&r] { return double(r.GetSweepAngle()); },
                                [&r](double v) { r.SetSweepAngle(TruncToInt(v)); },
                                FlagBit(r.m_flags, R::FLAG_SWEEP_ANGLE)};
    sweepField.loadFormat = "%d " + panel::kDegree;
    sweepField.leaveReadsInteger = true;
    // The elements of a braced list are const, so each is copied into field first and only that
    // copy is moved into the core.
    for (PanelNumberField field :
         {decimal(m_lineLength, 100, 20000, [&r] { return r.GetCustomLineLength(); },
                  [&r](double v) { r.SetCustomLineLength(v); }, FlagBit(r.m_flags, R::FLAG_CUSTOM_LINE_LENGTH)),
          sweepField,
          decimal(inner.radius, 10, 500, [&r] { return r.GetInnerRadius(); }, [&r](double v) { r.SetInnerRadius(v); },
                  FlagBit(r.m_flags, R::FLAG_INNER_RADIUS)),
          decimal(outer.radius, 100, 5000, [&r] { return r.GetOuterRadius(); },
                  [&r](double v) { r.SetOuterRadius(v); }, FlagBit(r.m_flags, R::FLAG_OUTER_RADIUS))})
        core.numbers.push_back(std::move(field));
    PanelChoiceField levelsField{levels, levels,
                                 [&r] {
                                     const int n = r.GetCardinalLevels();
                                     return n >= 0 && n < R::LEVEL_COUNT ? n : int(wxNOT_FOUND);
                                 },
                                 [&r](int v) { r.SetCardinalLevels(v); },
                                 FlagBit(r.m_flags, R::FLAG_CARDINAL_LEVELS), [this] {
                                     // a dropped level falls back to an earlier one, whose line
                                     // "Lines" then shows
                                     const int before = m_lineLevel;
                                     UpdateLinesLevelOptions();
                                     // Without this the fields would go on showing the old level's
                                     // line while edits already went to the new one.
                                     if (m_lineLevel != before)
                                         ShowChosenLevelLine();
                                 }};
    levelsField.delayed = true;
    core.choices.push_back(levelsField);

    // These two have no header switch and so no PanelSection entry, unlike the circles.
    core.plainSections = {m_options, linesSection};
    // Every label and field inside the two plain sections is listed here; the circles' controls
    // are listed in their own sections instead. A control added to "Options" or "Lines" belongs in
    // this list too.
    core.topLevel = {lineReachLabel,     m_lineReach,      m_lineLengthLabel,   m_lineLength,
                     levelsLabel,        levels,           sweepLabel,          sweep,
                     levelLabel,         m_lineLevelChoice, lines.colorLabel,   lines.color,
                     lines.styleLabel,   lines.style,      lines.sizeLabel,     lines.size,
                     lines.opacityLabel, lines.opacity};
    core.Finish();

    // a new section starts folded
    for (wxCollapsibleSleak* section : {m_options, linesSection, inner.section, outer.section})
        section->Collapse(true);
    // The preview gets the address of the panel's record, so it is tied to m_properties itself.
    core.preview->SetPreviewParameters(&m_properties, wxEmptyString, false);
}

// ---------------------------------------------------------------- loading

void CWindrosePropPanel::UpdatePanel()
{
    const CWindroseProperties& r = m_properties;
    const bool custom = r.GetLineReach() == WINDROSE_LINE_REACH_CUSTOM;
    // Compares with the entry still selected from before, so it has to be worked out before
    // SetSelection below replaces it.
    const bool customChanged = custom != (m_lineReach->GetSelection() == WINDROSE_LINE_REACH_CUSTOM);
    // the level first: the "Lines" fields show the chosen level's line
    UpdateLinesLevelOptions();
    m_core.Display();
    const int reach = int(r.GetLineReach());
    // The core doesn't load this choice. A differing reach (bit clear) or a value beyond the list
    // shows no selection.
    const bool known = reach >= 0 && reach < int(m_lineReach->GetCount());
    m_lineReach->SetSelection((r.m_flags & CWindroseProperties::FLAG_LINE_REACH) != 0 && known ? reach
                                                                                                : wxNOT_FOUND);
    // Goes by the stored reach even when its bit is clear and the choice shows nothing.
    ShowLineLength(custom);
    if (customChanged)
        RefitOptions();
}

void CWindrosePropPanel::UpdateLinesLevelOptions()
{
    const int n = m_properties.GetCardinalLevels();
    // The list is always a leading part of kLevelNames, so an equal count means equal entries and
    // no refill is needed.
    if (int(m_lineLevelChoice->GetCount()) != n + 1) {
        m_lineLevelChoice->Clear();
        if (n >= 0 && n < CWindroseProperties::LEVEL_COUNT)
            for (int i = 0; i <= n; ++i)
                m_lineLevelChoice->Append(wxGetTranslation(kLevelNames[i]));
        // Going from "4" to "3" makes n 2 and leaves three entries; a chosen level 3 is gone and
        // becomes 1, "Ordinal". A chosen level that still exists is kept.
        if (m_lineLevel >= int(m_lineLevelChoice->GetCount()))
            m_lineLevel = n >= 1 ? n - 1 : 0;
    }
    // SetSelection sends no choice event, so OnLinelevelChoiceSelected doesn't run from here.
    m_lineLevelChoice->SetSelection(m_lineLevel < int(m_lineLevelChoice->GetCount()) ? m_lineLevel : wxNOT_FOUND);
}

bool CWindrosePropPanel::SetProperties(CWindroseProperties record, std::vector<int>* indices, bool locked)
{
    LoadPanelRecord(*this, record, nullptr, indices, locked);
    return true;
}

void CWindrosePropPanel::ShowLineLength(bool shown)
{
    // Changes visibility only; the section keeps its height until RefitOptions runs.
    m_lineLengthLabel->Show(shown);
    m_lineLength->Show(shown);
}

void CWindrosePropPanel::RefitOptions()
{
    m_options->InvalidateBestSize();
    m_options->Layout();
    // A folded section has no open height to correct. Returning before Freeze also keeps Freeze
    // and Thaw paired.
    if (m_options->IsCollapsed())
        return;
    Freeze();
    // Folding and unfolding makes the section work out its height anew; the freeze around it hides
    // the flicker.
    m_options->Collapse(true);
    m_options->Collapse(false);
    Thaw();
}

// ---------------------------------------------------------------- editing

void CWindrosePropPanel::OnLinereachChoiceSelected(wxCommandEvent&)
{
    CWindroseProperties& r = m_properties;
    const int entry = m_lineReach->GetSelection();
    if (entry == wxNOT_FOUND)
        return;
    // the stored reach again is no change, unless the selection differs on it
    if ((r.m_flags & CWindroseProperties::FLAG_LINE_REACH) != 0 && entry == int(r.GetLineReach()))
        return;
    r.SetLineReach(WindroseLineReach(entry));
    const bool custom = entry == WINDROSE_LINE_REACH_CUSTOM;
    // Writes the stored length before the field appears, whatever its flag bit says: 1500 shows as
    // "1500.00 px".
    if (custom)
        m_core.WriteNumber(m_lineLength, wxString::Format("%.2f px", r.GetCustomLineLength()));
    ShowLineLength(custom);
    RefitOptions();
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

void CWindrosePropPanel::OnLinelevelChoiceSelected(wxCommandEvent&)
{
    const int entry = m_lineLevelChoice->GetSelection();
    if (entry == wxNOT_FOUND)
        return;
    // Must be set before the fields are refreshed, as they show the line at m_lineLevel; later
    // edits go to this level too.
    m_lineLevel = entry;
    // nothing is stored or sent
    ShowChosenLevelLine();
}

void CWindrosePropPanel::ShowChosenLevelLine()
{
    const CPropertyOutline line = m_properties.GetCardinalLineProperties(m_lineLevel);
    const Gdiplus::Color c = line.GetColor();
    // The picker always gets a solid colour, as opacity has its own field.
    m_linesColor->SetColour(wxColour(c.GetRed(), c.GetGreen(), c.GetBlue(), 255));
    m_linesStyle->SetSelection(int(line.GetStyle()));
    // Both formats match those the fields were registered with in MakeLineGrid, so a size of 3
    // reads "3 px" and an opacity of 80 reads "80%" however the line came to be shown.
    m_core.WriteNumber(m_linesSize, wxString::Format("%d px", line.GetSize()));
    m_core.WriteNumber(m_linesOpacity, wxString::Format("%d%%", line.GetOpacity()));
}
