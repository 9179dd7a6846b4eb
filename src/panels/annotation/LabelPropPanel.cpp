/*
 * Builds the editing panel for a label record and keeps its controls in step with m_properties.
 * CreateControls makes the widgets and hands most of them to m_core as lists of getters, setters
 * and flag tests, while the font, font size and toggles are served by the event handlers here. An
 * edit is written to m_properties and then sent with SendPropertiesUpdate; UpdatePanel goes the
 * other way and fills the controls from the record. A cleared flag bit means the value has no
 * common setting, so its control is shown empty, released or undetermined. CreateControls has to
 * run before the methods that use its widgets.
 */
#include "panels/annotation/LabelPropPanel.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/tglbtn.h>

#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/FontChoice.h"
#include "controls/ResourceImages.h"
#include "controls/previews/ItemPreviewStatic.h"
#include "dialogs/common/DecimalPoint.h"
#include "dialogs/common/TypedNumber.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSections.h"

namespace {

// The three style ids, the three alignment ids and the three path ids must each stay consecutive,
// because CreateControls numbers a row of toggles as firstId + i: ID_ALIGN_LEFT + 2 has to be
// ID_ALIGN_RIGHT. Otherwise a click would reach the wrong handler.
enum : int {
    ID_PREVIEW = 10800,
    ID_SAVE,
    ID_OPACITY,
    ID_FORMAT,
    ID_FONT,
    ID_FONT_SIZE,
    ID_BOLD,
    ID_ITALIC,
    ID_UNDERLINE,
    ID_ALIGN_LEFT,
    ID_ALIGN_CENTER,
    ID_ALIGN_RIGHT,
    ID_ABOVE_PATH,
    ID_ON_PATH,
    ID_BELOW_PATH,
    ID_FONT_FILL,
    ID_FONT_COLOR,
    ID_OUTLINE,
    ID_OUTLINE_COLOR,
    ID_OUTLINE_SIZE,
    ID_OUTLINE_OPACITY,
    ID_STROKE,
    ID_STROKE_COLOR,
    ID_STROKE_SPREAD,
    ID_STROKE_OPACITY,
    ID_BACKGROUND,
    ID_BACKGROUND_SHAPE,
    ID_BACKGROUND_COLOR,
    ID_BACKGROUND_OPACITY,
    ID_BACKGROUND_OUTLINE_SHOW,
    ID_BACKGROUND_OUTLINE_COLOR,
    ID_BACKGROUND_OUTLINE_SIZE
};

// "Font Fill", "Outline" and "Stroke" draw the letters: one of them stays on.
constexpr int kLetterParts = 1;

// Same order as kToggleImages: 0-2 style, 3-5 alignment, 6-8 position. The texts are untranslated
// keys, passed through wxGetTranslation when the tips are set.
constexpr const char* kToggleTips[9] = {"Bold",       "Italic",      "Underline",        "Align Left", "Align Center",
                                        "Align Right", "Above Path", "Centered On Path", "Below Path"};

// The size as "%0.2f" without its trailing zeros, and without the point when nothing follows it.
wxString SizeText(double size)
{
    // 12.0 becomes "12" and 12.5 becomes "12.5". UpdatePanel relies on the short form, since the
    // size list holds "12" and a search for "12.00" would miss it.
    return TrimmedFixed(size, 2);
}

// Gives a spacer cell of a five-column grid its 1 x 5 size.
void Spacer(wxSizer* grid)
{
    // Takes the third cell of a row, so that the second caption and control land in columns four
    // and five.
    grid->Add(1, 5, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CLabelPropPanel, wxPanel);

// Only the font, size and toggle controls are routed here; the numbers, colours, lists and section
// headers go through the records given to m_core. ID_FONT_SIZE has two entries because a size can
// be picked from the list or typed.
wxBEGIN_EVENT_TABLE(CLabelPropPanel, wxPanel)
    EVT_INIT_DIALOG(CLabelPropPanel::OnInitDialog)
    EVT_COMBOBOX(ID_FONT, CLabelPropPanel::OnFontChoiceSelected)
    EVT_COMBOBOX(ID_FONT_SIZE, CLabelPropPanel::OnFontSizeChoiceSelected)
    EVT_TEXT(ID_FONT_SIZE, CLabelPropPanel::OnFontSizeChoiceUpdated)
    EVT_TOGGLEBUTTON(ID_BOLD, CLabelPropPanel::OnLabelboldButtonClick)
    EVT_TOGGLEBUTTON(ID_ITALIC, CLabelPropPanel::OnLabelitalicButtonClick)
    EVT_TOGGLEBUTTON(ID_UNDERLINE, CLabelPropPanel::OnLabelundrlineButtonClick)
    EVT_TOGGLEBUTTON(ID_ALIGN_LEFT, CLabelPropPanel::OnLabelaleftButtonClick)
    EVT_TOGGLEBUTTON(ID_ALIGN_CENTER, CLabelPropPanel::OnLabelacenterButtonClick)
    EVT_TOGGLEBUTTON(ID_ALIGN_RIGHT, CLabelPropPanel::OnLabelarightButtonClick)
    EVT_TOGGLEBUTTON(ID_ABOVE_PATH, CLabelPropPanel::OnLabelpaboveButtonClick)
    EVT_TOGGLEBUTTON(ID_ON_PATH, CLabelPropPanel::OnLabelpcenterButtonClick)
    EVT_TOGGLEBUTTON(ID_BELOW_PATH, CLabelPropPanel::OnLabelpbelowButtonClick)
wxEND_EVENT_TABLE()

CLabelPropPanel::CLabelPropPanel() : TPropPanel(AnnotationPanel("CLabelPropPanel").kind)
{
    // Set in the constructor, so it is in place before Create builds anything. OnInitDialog below
    // puts the Save image on its button itself.
    m_core.ownInitDialog = true;
}

// Second half of two-step creation: the default constructor, needed for dynamic creation, leaves
// the control pointers null, and CreatePanel then calls CreateControls. The result is true in
// every case, so it tells the caller nothing about failure.
bool CLabelPropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    CreatePanel(parent, id, pos, size, style);
    return true;
}

// Lays out the widgets from top to bottom, then fills the core's lists of numbers, colours,
// choices, sections and checks, and calls Finish last. The lists carry lambdas that read and write
// m_properties, so most controls need no handler in this class.
void CLabelPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    PanelFrameIds ids{ID_PREVIEW, ID_SAVE};
    // Labels are edited without a name row, so only the preview and Save ids are given.
    ids.nameRow = false;
    wxSizer* top = core.BuildFrame(ids);
    core.preview->SetMinSize(wxSize(230, 80));
    core.preview->SetSize(wxSize(230, 80));

    // The lambdas below capture r by reference and outlive this method. They refer to m_properties
    // itself, which is why a preset is assigned into that member rather than put in its place.
    CLabelProperties& r = m_properties;
    using O = CPropertyOutline;
    using F = CPropertySolidFill;
    using K = CLabelProperties;

    auto* opacityRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(opacityRow, 0, wxLEFT | wxRIGHT, 5);
    wxComboSlider* opacity = core.MakeNumber(this, ID_OPACITY, 65, 10, 100, "%");
    L::AddCells(opacityRow, {L::MakeLabel(this, "Opacity"), opacity});
    // The value is truncated when stored, so 55.9 becomes 55. The flag test looks at the label's
    // own m_flags, not at those of a sub-record.
    PanelNumberField labelOpacity{opacity, 10, 100, "%d%%", NumberRead::Decimal, true, RangeBox::InvalidValue,
                                  [&r] { return double(r.GetOpacity()); },
                                  [&r](double v) { r.SetOpacity(TruncToInt(v)); },
                                  FlagBit(r.m_flags, K::FLAG_OPACITY)};
    labelOpacity.leaveReadsInteger = true;
    core.numbers.push_back(std::move(labelOpacity));

    // Format: no header check box, so it cannot be switched off
    wxCollapsibleSleak* format = core.MakeSection(top, ID_FORMAT, _("Format"));
    format->ShowCheckbox(false);
    wxWindow* pane = format->GetPane();
    auto* formatBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(formatBox);
    auto* fontRow = new wxBoxSizer(wxHORIZONTAL);
    formatBox->Add(fontRow, 0, wxLEFT | wxRIGHT, 5);
    // Read-only, so a face can only be chosen from the list and no text event needs handling for
    // it.
    m_font = new wxFontChoice(pane, ID_FONT, wxEmptyString, wxDefaultPosition, wxSize(180, -1), 0, nullptr,
                              wxCB_READONLY);
    L::AddCells(fontRow, {L::MakeLabel(pane, "Font"), m_font});
    auto* sizeGrid = new wxFlexGridSizer(2, 0, 0);
    formatBox->Add(sizeGrid, 0, wxLEFT | wxRIGHT, 5);
    // The drop-down style leaves the text editable, so sizes missing from the list can be typed;
    // OnFontSizeChoiceUpdated receives those.
    m_fontSize = new wxComboBox(pane, ID_FONT_SIZE, wxEmptyString, wxDefaultPosition, wxSize(65, -1), 0, nullptr,
                                wxCB_DROPDOWN);
    L::AddCells(sizeGrid, {L::MakeLabel(pane, "Font Size"), m_fontSize});
    auto* toggleGrid = new wxFlexGridSizer(4, 0, 0);
    formatBox->Add(toggleGrid, 0, wxLEFT | wxRIGHT, 5);
    // Makes one row of the four-column grid: a caption and three toggles with consecutive ids,
    // stored in the given member array. The array is taken by reference to exactly three elements,
    // so a wrong length does not compile. The bitmaps start empty and are filled in by
    // OnInitDialog or SetBitmapsToButtons.
    const auto toggles = [&](const char* caption, int firstId, wxBitmapToggleButton* (&row)[3]) {
        wxWindow* label = L::MakeLabel(pane, caption);
        for (int i = 0; i < 3; ++i)
            row[i] = new wxBitmapToggleButton(pane, firstId + i, wxBitmap(), wxDefaultPosition, wxDefaultSize,
                                              wxBU_EXACTFIT);
        L::AddCells(toggleGrid, {label, row[0], row[1], row[2]});
        return label;
    };
    toggles("Style", ID_BOLD, m_style);
    toggles("Alignment", ID_ALIGN_LEFT, m_alignment);
    // This caption alone is kept, because UpdatePanel greys it together with its toggles when the
    // label does not follow a path.
    m_positionLabel = toggles("Position", ID_ABOVE_PATH, m_position);
    pane->Layout();

    // Font Fill
    wxCollapsibleSleak* fontFill = core.MakeSection(top, ID_FONT_FILL, _("Font Fill"));
    pane = fontFill->GetPane();
    wxFlexGridSizer* grid = L::PaneGrid(fontFill, 2);
    wxWindow* fontColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* fontColor = core.MakeColour(pane, ID_FONT_COLOR);
    L::AddCells(grid, {fontColorLabel, fontColor});
    pane->Layout();

    // The last value puts Font Fill in the same group as Outline and Stroke, which get it through
    // the letters behaviour below.
    core.sections.push_back({fontFill, {fontColorLabel, fontColor}, [&r] { return r.GetFontColorShow(); },
                             [&r](bool v) { r.SetFontColorShow(v); }, FlagBit(r.m_flags, K::FLAG_FONT_COLOR_SHOW),
                             kLetterParts});
    // Font colour has its flag in the font's own m_flags, so the test must not use the label's
    // flags. The setter works on r.m_font directly, without a copy.
    core.colours.push_back({fontColor, [&r] { return r.m_font.GetColor(); },
                            [&r](Gdiplus::Color c) { r.m_font.SetColor(c); },
                            FlagBit(r.m_font.m_flags, CPropertyFont::FLAG_COLOR)});

    // Outline and Stroke: colour on the first row, size and opacity on the second
    const panel::Behaviour letters{.group = kLetterParts, .box = RangeBox::InvalidValue};
    // Works on the text outline of the record, with a size of 1 to 10 and an opacity of 1 to 100.
    // The returned section is needed below to fold it.
    const panel::StrokeSection outline = panel::AddStroke(
        core, top, panel::StrokeOf<O>(r.m_textOutline),
        {.section = ID_OUTLINE, .title = "Outline", .color = ID_OUTLINE_COLOR, .sizeText = "Size",
         .size = {ID_OUTLINE_SIZE, 65, 1, 10}, .opacity = {ID_OUTLINE_OPACITY, 65, 1, 100}, .tallGaps = true,
         .behaviour = letters});
    // The stroke is held as a CPropertyShadow, and its size field runs from 2 to 100 rather than 1
    // to 10. The title and size caption are left out, so the option struct's own defaults apply.
    const panel::StrokeSection stroke = panel::AddStroke(
        core, top, panel::StrokeOf<CPropertyShadow>(r.m_stroke),
        {.section = ID_STROKE, .color = ID_STROKE_COLOR, .size = {ID_STROKE_SPREAD, 65, 2, 100},
         .opacity = {ID_STROKE_OPACITY, 65, 1, 100}, .tallGaps = true, .behaviour = letters});

    // Background, with its own outline in a titled box
    m_background = core.MakeSection(top, ID_BACKGROUND, _("Background"));
    pane = m_background->GetPane();
    auto* backgroundBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(backgroundBox);
    auto* shapeRow = new wxBoxSizer(wxHORIZONTAL);
    backgroundBox->Add(shapeRow, 0, wxLEFT | wxRIGHT, 5);
    wxWindow* shapeLabel = L::MakeLabel(pane, "Shape");
    auto* shape = new wxChoice(pane, ID_BACKGROUND_SHAPE);
    L::AddCells(shapeRow, {shapeLabel, shape});
    // Five columns: caption, control, spacer, caption, control. Each call to AddCells or Spacer
    // continues in the next free cell, so the order of the calls is the layout.
    grid = new wxFlexGridSizer(5, 0, 0);
    backgroundBox->Add(grid, 0, wxLEFT | wxRIGHT, 0);
    wxWindow* backgroundColorLabel = L::MakeLabel(pane, "Color");
    wxColourPickerInvalidCtrl* backgroundColor = core.MakeColour(pane, ID_BACKGROUND_COLOR);
    wxWindow* backgroundOpacityLabel = L::MakeLabel(pane, "Opacity");
    wxComboSlider* backgroundOpacity = core.MakeNumber(pane, ID_BACKGROUND_OPACITY, 65, 1, 100, "%");
    L::AddCells(grid, {backgroundColorLabel, backgroundColor});
    Spacer(grid);
    L::AddCells(grid, {backgroundOpacityLabel, backgroundOpacity});
    // Carries just the section, which is enough for AddShowBox to place the titled box in a
    // section built by hand here.
    panel::Built host;
    host.section = m_background;
    const panel::ShowBox outlineShow =
        panel::AddShowBox(host, {.show = ID_BACKGROUND_OUTLINE_SHOW, .title = "Outline"});
    wxWindow* outlineBox = outlineShow.box;
    wxSizer* outlineSizer = outlineShow.sizer;
    // Kept as a member since UpdatePanel and ShowBackgroundOutlineBox set its state outside the
    // core's display.
    m_backgroundOutlineShow = outlineShow.show;
    auto* outlineGrid = new wxFlexGridSizer(5, 0, 0);
    outlineSizer->Add(outlineGrid, 0, wxEXPAND, 5);
    wxWindow* bgOutlineColorLabel = L::MakeLabel(outlineBox, "Color");
    wxColourPickerInvalidCtrl* bgOutlineColor = core.MakeColour(outlineBox, ID_BACKGROUND_OUTLINE_COLOR);
    wxWindow* bgOutlineSizeLabel = L::MakeLabel(outlineBox, "Size");
    wxComboSlider* bgOutlineSize = core.MakeNumber(outlineBox, ID_BACKGROUND_OUTLINE_SIZE, 65, 1, 10, "px");
    L::AddCells(outlineGrid, {bgOutlineColorLabel, bgOutlineColor});
    // Fills the third of the five cells, so the size caption starts in the fourth column.
    outlineGrid->Add(5, 5, 0, wxALIGN_CENTER | wxTOP | wxBOTTOM, 5);
    L::AddCells(outlineGrid, {bgOutlineSizeLabel, bgOutlineSize});
    pane->Layout();

    for (int i = 0; i < 9; ++i) {
        // Maps one running index to the three rows: 1 is m_style[1], 5 is m_alignment[2] and 7 is
        // m_position[1].
        wxBitmapToggleButton* toggle = i < 3 ? m_style[i] : i < 6 ? m_alignment[i - 3] : m_position[i - 6];
        toggle->SetToolTip(wxGetTranslation(kToggleTips[i]));
    }
    // The position in this list is the stored value: the choice record casts it straight to
    // BackgroundShape, so "Rounded" is stored as 2. Reordering the names would change what
    // existing records show.
    for (const char* name : {"Circle", "Rectangle", "Rounded", "Octagon"})
        shape->Append(wxGetTranslation(name));
    // 13 sizes from 6 to 18, then 15 even sizes from 20 to 48, then 10 larger ones: 38 entries.
    // They are only suggestions, as any size from 6 to 1000 can be typed.
    for (int size = 6; size <= 18; ++size)
        m_fontSize->Append(wxString::Format("%d", size));
    for (int size = 20; size <= 48; size += 2)
        m_fontSize->Append(wxString::Format("%d", size));
    for (int size : {50, 56, 60, 66, 70, 76, 80, 86, 90, 96})
        m_fontSize->Append(wxString::Format("%d", size));
    CPropPanelCore::FitNumberList(m_fontSize);
    m_font->SetPopupMaxHeight(300);
    m_font->SetTrueTypeOnly(true);
    m_font->LoadFontNames();

    // ---- the record behind the background's controls
    // the background parts are read and written back whole
    const auto fill = [&r](auto change) {
        CPropertySolidFill f = r.GetBackgroundFill();
        change(f);
        r.SetBackgroundFill(f);
    };
    // The same read, change and write-back for the background's outline. Background colour and
    // outline colour therefore go through different sub-records, although both sit in the
    // Background section.
    const auto bgOutline = [&r](auto change) {
        CPropertyOutline o = r.GetBackgroundOutline();
        change(o);
        r.SetBackgroundOutline(o);
    };
    // Fixes the last argument to RangeBox::InvalidValue, so both background numbers treat a value
    // out of range alike.
    const auto integer = [](wxComboSlider* control, int min, int max, const wxString& format,
                            std::function<double()> value, std::function<void(double)> store,
                            std::function<bool()> flagged) {
        return panel::Integer(control, min, max, format, std::move(value), std::move(store), std::move(flagged),
                              RangeBox::InvalidValue);
    };
    // The elements of a braced list are const, so each is first copied into the loop variable;
    // that copy can then be moved into the core's list.
    for (PanelNumberField field : {
            integer(backgroundOpacity, 1, 100, "%d%%", [&r] { return double(r.GetBackgroundFill().GetOpacity()); },
                    [fill](double v) { fill([v](F& f) { f.SetOpacity(int(v)); }); },
                    [&r] { return (r.GetBackgroundFill().m_flags & F::FLAG_OPACITY) != 0; }),
            integer(bgOutlineSize, 1, 10, "%d px", [&r] { return double(r.GetBackgroundOutline().GetSize()); },
                    [bgOutline](double v) { bgOutline([v](O& o) { o.SetSize(int(v)); }); },
                    [&r] { return (r.GetBackgroundOutline().m_flags & O::FLAG_SIZE) != 0; })})
        core.numbers.push_back(std::move(field));
    for (PanelColourField colour : {
            // The type has to be spelled out on the first element: it lets the compiler deduce the
            // list's type, and the second element can then be a plain braced list.
            PanelColourField{backgroundColor, [&r] { return r.GetBackgroundFill().GetColor(); },
             [fill](Gdiplus::Color c) { fill([c](F& f) { f.SetColor(c); }); },
             [&r] { return (r.GetBackgroundFill().m_flags & F::FLAG_COLOR) != 0; }},
            {bgOutlineColor, [&r] { return r.GetBackgroundOutline().GetColor(); },
             [bgOutline](Gdiplus::Color c) { bgOutline([c](O& o) { o.SetColor(c); }); },
             [&r] { return (r.GetBackgroundOutline().m_flags & O::FLAG_COLOR) != 0; }}})
        core.colours.push_back(std::move(colour));
    // Assigns the whole list instead of appending, so a choice put in core.choices before this
    // point would be lost.
    core.choices = {
        {shape, shape, [&r] { return int(r.GetBackgroundShape()); },
         [&r](int v) { r.SetBackgroundShape(BackgroundShape(v)); }, FlagBit(r.m_flags, K::FLAG_BACKGROUND_SHAPE)},
    };
    // Taken before the push, so it is the index the Background section is about to get. The
    // outline check below uses it to name its section; with three sections present it would be 3.
    const int background = int(core.sections.size());
    core.sections.push_back(
        // may always go off; switched on, the outline box shows the outline's own show again
        {m_background,
         {shapeLabel, shape, backgroundColorLabel, backgroundColor, backgroundOpacityLabel, backgroundOpacity},
         [&r] { return r.GetBackgroundFill().GetShow(); },
         [fill](bool v) { fill([v](F& f) { f.SetShow(v); }); },
         [&r] { return (r.GetBackgroundFill().m_flags & F::FLAG_SHOW) != 0; }, 0, false,
         [this](bool on) {
             // Only switching on refreshes the box from the record. Switching off leaves its state
             // alone, in line with UpdatePanel, which also preserves it while the background is
             // off.
             if (on)
                 ShowBackgroundOutlineBox();
         }});
    // The last value ties the check to the Background section by its index, so sections must not
    // be inserted in front of it afterwards.
    core.checks = {
        {m_backgroundOutlineShow,
         {bgOutlineColorLabel, bgOutlineColor, bgOutlineSizeLabel, bgOutlineSize},
         [&r] { return r.GetBackgroundOutline().GetShow(); },
         [bgOutline](bool v) { bgOutline([v](O& o) { o.SetShow(v); }); },
         [&r] { return (r.GetBackgroundOutline().m_flags & O::FLAG_SHOW) != 0; }, background},
    };
    // Format has no show value to read or write, so it is listed here and not among the sections.
    core.plainSections = {format};
    // These controls belong to none of the section or check records filled in here, so they have
    // to be named separately.
    core.topLevel = {opacity,      m_font,       m_fontSize,   m_style[0],    m_style[1],    m_style[2],
                     m_alignment[0], m_alignment[1], m_alignment[2], m_position[0], m_position[1], m_position[2]};
    // Called once the numbers, colours, choices, sections and checks are complete.
    core.Finish();

    // a new section starts folded
    for (wxCollapsibleSleak* section : {format, fontFill, outline.section, stroke.section, m_background})
        section->Collapse(true);
    core.preview->SetPreviewParameters(&m_properties, wxEmptyString, false);
}

// ---------------------------------------------------------------- loading

void CLabelPropPanel::ShowBackgroundOutlineBox()
{
    const CPropertyOutline outline = m_properties.GetBackgroundOutline();
    const bool flagged = (outline.m_flags & CPropertyOutline::FLAG_SHOW) != 0;
    // The missing flag is tested first: a stored true or false is not shown while the flag says
    // there is no common value. Setting the box from code raises no click event, so nothing is
    // sent.
    m_backgroundOutlineShow->Set3StateValue(!flagged ? wxCHK_UNDETERMINED
                                                     : outline.GetShow() ? wxCHK_CHECKED : wxCHK_UNCHECKED);
}

// Fills the controls from m_properties without sending anything. The core's lists come first, then
// the parts the core does not know: font, size, toggles, and what the label type enables or shows.
void CLabelPropPanel::UpdatePanel()
{
    CLabelProperties& r = m_properties;
    // the outline box keeps its state while the background is off or differs
    const wxCheckBoxState outlineBox = m_backgroundOutlineShow->Get3StateValue();
    m_core.Display();
    const CPropertySolidFill fill = r.GetBackgroundFill();
    // Puts the earlier state back unless the background is known to be on. With the show flag
    // cleared, the box is restored even if the stored show value is true.
    if ((fill.m_flags & CPropertySolidFill::FLAG_SHOW) == 0 || !fill.GetShow())
        m_backgroundOutlineShow->Set3StateValue(outlineBox);

    // font face and size
    const CPropertyFont& font = r.m_font;
    // No common face leaves the list without a selection, and OnFontChoiceSelected ignores that
    // state.
    if ((font.m_flags & CPropertyFont::FLAG_FACE) != 0)
        m_font->SelectFont(font.GetFace());
    else
        m_font->SetSelection(wxNOT_FOUND);
    {
        // While this is set, both size handlers return at once, so text written here is not taken
        // for an edit and sent out. No path may leave the block before it is cleared again.
        m_writingSize = true;
        if ((font.m_flags & CPropertyFont::FLAG_SIZE) != 0) {
            const wxString text = SizeText(font.GetSize());
            // A size of 12 finds its entry and selects it; 12.5 or 19 is not in the list and is
            // written as plain text.
            const int entry = m_fontSize->FindString(text, false);
            if (entry != wxNOT_FOUND) {
                m_fontSize->SetSelection(entry);
            } else {
                // The old entry is deselected before the text is written, or the list could still
                // point to a size that no longer applies.
                m_fontSize->SetSelection(wxNOT_FOUND);
                m_fontSize->ChangeValue(text);
            }
        } else {
            m_fontSize->SetSelection(wxNOT_FOUND);
            m_fontSize->ChangeValue(wxEmptyString);
        }
        m_writingSize = false;
    }

    // style toggles: pressed only for a common true
    const unsigned int styleBits[3] = {CPropertyFont::FLAG_BOLD, CPropertyFont::FLAG_ITALIC,
                                       CPropertyFont::FLAG_UNDERLINED};
    // styleBits, styleValues and m_style share one order: bold, italic, underline.
    const bool styleValues[3] = {font.GetBold(), font.GetItalic(), font.GetUnderlined()};
    for (int i = 0; i < 3; ++i)
        m_style[i]->SetValue((font.m_flags & styleBits[i]) != 0 && styleValues[i]);

    // alignment: a value outside the three releases all
    const bool aligned = (r.m_flags & CLabelProperties::FLAG_ALIGNMENT) != 0;
    // The toggle index is compared with the stored value, so 1 presses only the middle one. With
    // the flag cleared nothing is pressed.
    for (int i = 0; i < 3; ++i)
        m_alignment[i]->SetValue(aligned && int(r.GetAlignment()) == i);

    // position along the path, for path labels only
    const bool path = m_labelType == LABEL_TYPE_PATH;
    m_positionLabel->Enable(path);
    for (wxBitmapToggleButton* toggle : m_position)
        toggle->Enable(path);
    if (path) {
        // No common position releases all three. A common value outside 0 to 2 reaches neither
        // branch and leaves the toggles as they are.
        if ((r.m_flags & CLabelProperties::FLAG_PATH_POSITION) == 0) {
            for (wxBitmapToggleButton* toggle : m_position)
                toggle->SetValue(false);
        } else if (const int position = int(r.GetPathPosition()); position >= 0 && position <= 2) {
            for (int i = 0; i < 3; ++i)
                m_position[i]->SetValue(i == position);
        }
    }

    // the background belongs to point labels
    const bool point = m_labelType == LABEL_TYPE_POINT;
    // The layout is redone only when the visibility changes. IsShown reports the section's own
    // setting, so the test also works while the panel itself is hidden.
    if (m_background->IsShown() != point) {
        m_background->Show(point);
        Layout();
    }
}

void CLabelPropPanel::SetLabelType(LabelType type)
{
    // Stored even while the panel is locked, so the next UpdatePanel uses the new type.
    m_labelType = type;
    if (!m_bLocked)
        UpdatePanel();
}

void CLabelPropPanel::SetFromPreset(CItemProperties* preset)
{
    // The cast gives null for a null preset and for one of another kind, so both are ignored here
    // without a message.
    auto* label = dynamic_cast<CLabelProperties*>(preset);
    if (label == nullptr || m_bLocked)
        return;
    // Assigned into the existing member, because the lambdas made in CreateControls keep referring
    // to it.
    m_properties = *label;
    SendPropertiesUpdate(PROPERTY_CHANGE_PRESET, false);
    UpdatePanel();
}

// ---------------------------------------------------------------- editing

void CLabelPropPanel::OnFontChoiceSelected(wxCommandEvent&)
{
    const int entry = m_font->GetSelection();
    if (entry == wxNOT_FOUND)
        return;
    m_properties.m_font.SetFace(m_font->GetString(entry));
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

void CLabelPropPanel::OnFontSizeChoiceSelected(wxCommandEvent&)
{
    // Reads the chosen entry, not the text field. If a text event follows for the same size,
    // OnFontSizeChoiceUpdated finds it already stored under a set flag and sends nothing more.
    const int entry = m_fontSize->GetSelection();
    if (m_writingSize || entry == wxNOT_FOUND)
        return;
    m_properties.m_font.SetSize(TypedDoubleEitherPoint(m_fontSize->GetString(entry)));
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

void CLabelPropPanel::OnFontSizeChoiceUpdated(wxCommandEvent&)
{
    if (m_writingSize)
        return;
    const double size = TypedDoubleEitherPoint(m_fontSize->GetValue());
    const bool flagged = (m_properties.m_font.m_flags & CPropertyFont::FLAG_SIZE) != 0;
    // Runs on every keystroke. Typing 12 passes through 1, which is below 6 and ignored, and then
    // stores 12. An unchanged size is dropped only if the flag is set; when labels differ, even
    // the same number is a real edit.
    if (size < 6 || size > 1000 || (flagged && size == m_properties.m_font.GetSize()))
        return;
    m_properties.m_font.SetSize(size);
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

void CLabelPropPanel::OnLabelboldButtonClick(wxCommandEvent&)
{
    // The toggle has already changed when the event arrives, so its value is the new state.
    m_properties.m_font.SetBold(m_style[0]->GetValue());
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

void CLabelPropPanel::OnLabelitalicButtonClick(wxCommandEvent&)
{
    m_properties.m_font.SetItalic(m_style[1]->GetValue());
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

void CLabelPropPanel::OnLabelundrlineButtonClick(wxCommandEvent&)
{
    m_properties.m_font.SetUnderlined(m_style[2]->GetValue());
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

// With Align Left pressed, a click on Align Right arrives with index 2 pressed: 2 is stored and
// toggles 0 and 1 are released. SetValue raises no toggle event, so the corrections do not call
// the handlers again. The index must be 0 to 2, and the store function decides which field is
// written.
void CLabelPropPanel::ExclusiveToggle(wxBitmapToggleButton* const (&group)[3], int index,
                                      void (*store)(CLabelProperties&, int))
{
    if (group[index]->GetValue()) {
        store(m_properties, index);
        for (int i = 0; i < 3; ++i)
            if (i != index)
                group[i]->SetValue(false);
    } else {
        group[index]->SetValue(true);
    }
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

namespace {
// The toggle index is the enum value, so left, center and right must stay 0, 1 and 2 in AlignH;
// UpdatePanel compares against the same numbers.
void StoreAlignment(CLabelProperties& r, int value)
{
    r.SetAlignment(AlignH(value));
}
// Index 0 is above, 1 on and 2 below the path, stored as an AlignV. UpdatePanel reads it back with
// the same numbering.
void StorePosition(CLabelProperties& r, int value)
{
    r.SetPathPosition(AlignV(value));
}
} // namespace

void CLabelPropPanel::OnLabelaleftButtonClick(wxCommandEvent&)
{
    ExclusiveToggle(m_alignment, 0, StoreAlignment);
}

void CLabelPropPanel::OnLabelacenterButtonClick(wxCommandEvent&)
{
    ExclusiveToggle(m_alignment, 1, StoreAlignment);
}

void CLabelPropPanel::OnLabelarightButtonClick(wxCommandEvent&)
{
    ExclusiveToggle(m_alignment, 2, StoreAlignment);
}

void CLabelPropPanel::OnLabelpaboveButtonClick(wxCommandEvent&)
{
    ExclusiveToggle(m_position, 0, StorePosition);
}

void CLabelPropPanel::OnLabelpcenterButtonClick(wxCommandEvent&)
{
    ExclusiveToggle(m_position, 1, StorePosition);
}

void CLabelPropPanel::OnLabelpbelowButtonClick(wxCommandEvent&)
{
    ExclusiveToggle(m_position, 2, StorePosition);
}

// ---------------------------------------------------------------- look

void CLabelPropPanel::SetUISize(UISize size)
{
    m_uiSize = size;
    // The images must be loaded before they are put on the buttons, or the buttons would get those
    // of the previous setting.
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CLabelPropPanel::SetAppColorTemp(AppColorTemp temperature)
{
    m_appColorTemp = temperature;
    for (PanelColourField& colour : m_core.colours)
        colour.control->SetAppColorTemp(temperature);
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CLabelPropPanel::SetSizedBitmaps()
{
    // Any temperature other than APP_COLOR_COOL takes the orange images.
    const wxString folder = m_appColorTemp == APP_COLOR_COOL ? "Blue" : "Orange";
    // Follows the order of kToggleImages, which the other index mappings depend on.
    for (int i = 0; i < 9; ++i)
        m_toggleBitmaps[i] = LoadResourceImage("/Dialog Buttons/" + folder + "/" + kToggleImages[i]);
    m_core.SetSizedBitmaps();
}

// The offsets into m_toggleBitmaps are 0 for style, 3 for alignment and 6 for position, whatever
// order the rows are visited in. The template can be defined here because it is private and used
// only in this source file.
template <class F>
void CLabelPropPanel::ForEachToggleImage(F f)
{
    // alignment, position, then style, each with its image member
    for (int i = 0; i < 3; ++i)
        f(m_alignment[i], m_toggleBitmaps[3 + i]);
    for (int i = 0; i < 3; ++i)
        f(m_position[i], m_toggleBitmaps[6 + i]);
    for (int i = 0; i < 3; ++i)
        f(m_style[i], m_toggleBitmaps[i]);
}

void CLabelPropPanel::SetBitmapsToButtons()
{
    SetButtonImages({{m_core.saveButton, &m_core.saveBitmap}}, true);
    // An image that failed to load is skipped, so that toggle keeps the one it had.
    ForEachToggleImage([](wxBitmapToggleButton* toggle, const wxBitmap& image) {
        if (image.IsOk()) {
            toggle->SetBitmapLabel(image);
            toggle->SetBitmapPosition(wxLEFT);
        }
    });
    // A second pass derives the greyed image from the normal one. The check matters here too, as
    // an invalid bitmap cannot be converted.
    ForEachToggleImage([](wxBitmapToggleButton* toggle, const wxBitmap& image) {
        if (image.IsOk())
            toggle->SetBitmapDisabled(image.ConvertToDisabled(255));
    });
    // There is no sizer until the controls exist. Fitting follows the images because they change
    // the size the buttons need.
    if (wxSizer* sizer = GetSizer())
        sizer->Fit(this);
    Refresh();
}

void CLabelPropPanel::OnInitDialog(wxInitDialogEvent&)
{
    // The event is not skipped, so handlers further down the chain do not see it; that is why the
    // Save image is also set here.
    SetSizedBitmaps();
    if (m_core.saveBitmap.IsOk()) {
        m_core.saveButton->SetBitmapLabel(m_core.saveBitmap);
        m_core.saveButton->SetBitmapPosition(wxLEFT);
    }
    for (int i = 0; i < 9; ++i) {
        // The same mapping as for the tips: index 4 is m_alignment[1], matching
        // m_toggleBitmaps[4]. The greyed images are not set at this stage.
        wxBitmapToggleButton* toggle = i < 3 ? m_style[i] : i < 6 ? m_alignment[i - 3] : m_position[i - 6];
        if (m_toggleBitmaps[i].IsOk()) {
            toggle->SetBitmapLabel(m_toggleBitmaps[i]);
            toggle->SetBitmapPosition(wxLEFT);
        }
    }
}
