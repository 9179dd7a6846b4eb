/*
 * Builds and runs a one-row settings bar from a table: kRows describes each child, and
 * CreateControls turns the rows into windows kept in m_controls under the same index. One record,
 * m_settings, stands behind the bar. User events change a part of it and pass it on through
 * SendSettingsUpdate, while SetToolBar replaces it and UpdateToolBar writes it into the controls.
 * Those writes can come back as text events, so a number is stored before it is shown and
 * NumberTyped ignores a value the record already holds. Create must have run before the controls
 * can be used, and the methods that may come earlier test for an empty slot.
 */
#include "toolbars/FeatureToolbar.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <algorithm>
#include "controls/ComboSlider.h"
#include "frame/SettingsChangeEvent.h"
#include "toolbars/ToolbarPattern.h"

namespace {

// The kind decides which window class CreateControls makes, and so which static_cast on the slot
// in m_controls is valid later.
enum class Kind { Toggle, Separator, Label, Field, Check, Choice, Radio };

// Placement kinds as bits: bit k is ToolMode k.
constexpr unsigned kAll = 0x3F;
constexpr unsigned kAreas = 0x0F;       // single, tile, brick, scatter
constexpr unsigned kGrids = 0x0E;       // tile, brick, scatter
constexpr unsigned kScatter = 0x08;
constexpr unsigned kFill = 0x20;
constexpr unsigned kPaths = 0x30;       // along path, fill path

// One child of the bar. The text is kept untranslated and looked up when the control is made or
// gets its tool tip; it is null for separators, number fields and the pen choice, which never read
// it.
struct Row {
    Kind kind;
    int id;
    const char* text;     // label, tool tip or check box text
    unsigned kinds;
    int image;            // image index of a bitmap button, else -1
    int width;            // width of a number field
};

// Row c describes Control c, so the rows must stand in the order of the enum: m_controls,
// ShownInKind and the casts index both with the same number. A row too few would still compile and
// leave a zeroed Toggle row at the end.
const Row kRows[CFeatureToolbar::CONTROL_COUNT] = {
    {Kind::Toggle, CFeatureToolbar::ID_SINGLE, "Single", kAll, 0, 0},
    {Kind::Toggle, CFeatureToolbar::ID_TILE, "Tile", kAll, 1, 0},
    {Kind::Toggle, CFeatureToolbar::ID_BRICK, "Brick", kAll, 2, 0},
    {Kind::Toggle, CFeatureToolbar::ID_SCATTER, "Scatter", kAll, 3, 0},
    {Kind::Toggle, CFeatureToolbar::ID_ALONG_PATH, "Along Path", kAll, 4, 0},
    {Kind::Toggle, CFeatureToolbar::ID_FILL_PATH, "Fill Path", kAll, 5, 0},
    {Kind::Separator, wxID_STATIC, nullptr, kAll, -1, 0},
    {Kind::Toggle, CFeatureToolbar::ID_NEW_ON_TOP, "New on Top", kAreas, 6, 0},
    {Kind::Toggle, CFeatureToolbar::ID_NEW_ON_BOTTOM, "New on Bottom", kAreas, 7, 0},
    {Kind::Toggle, CFeatureToolbar::ID_AUTO_ORDER, "Auto Order", kAreas, 8, 0},
    {Kind::Label, CFeatureToolbar::ID_SPACING_LABEL, "Spacing: Horz", kAreas, -1, 0},
    {Kind::Field, CFeatureToolbar::ID_HORZ_SPACING, nullptr, kAreas, -1, 65},
    {Kind::Label, CFeatureToolbar::ID_VERT_LABEL, "Vert", kGrids, -1, 0},
    {Kind::Field, CFeatureToolbar::ID_VERT_SPACING, nullptr, kGrids, -1, 65},
    {Kind::Label, CFeatureToolbar::ID_COUNT_LABEL, "Count", kScatter, -1, 0},
    {Kind::Field, CFeatureToolbar::ID_COUNT, nullptr, kScatter, -1, 50},
    {Kind::Separator, wxID_STATIC, nullptr, kAreas, -1, 0},
    {Kind::Label, CFeatureToolbar::ID_JITTER_SIZE_LABEL, "Jitter: Size", kAreas, -1, 0},
    {Kind::Field, CFeatureToolbar::ID_JITTER_SIZE, nullptr, kAreas, -1, 65},
    {Kind::Label, CFeatureToolbar::ID_ROTATION_LABEL, "Rotation", kAreas, -1, 0},
    {Kind::Field, CFeatureToolbar::ID_JITTER_ROTATION, nullptr, kAreas, -1, 65},
    {Kind::Check, CFeatureToolbar::ID_FLIP_X, "Flip X", kAreas, -1, 0},
    {Kind::Check, CFeatureToolbar::ID_FLIP_Y, "Flip Y", kAreas, -1, 0},
    {Kind::Toggle, CFeatureToolbar::ID_NEW, "New", kFill, 9, 0},
    {Kind::Toggle, CFeatureToolbar::ID_ADD, "Add", kFill, 10, 0},
    {Kind::Toggle, CFeatureToolbar::ID_SUBTRACT, "Subtract", kFill, 11, 0},
    {Kind::Separator, wxID_STATIC, nullptr, kFill, -1, 0},
    {Kind::Label, CFeatureToolbar::ID_PEN_LABEL, "Pen", kPaths, -1, 0},
    {Kind::Choice, CFeatureToolbar::ID_PEN, nullptr, kPaths, -1, 0},
    {Kind::Separator, wxID_STATIC, nullptr, kAreas, -1, 0},
    {Kind::Check, CFeatureToolbar::ID_CYCLE_LIST, "Cycle List", kAreas, -1, 0},
    {Kind::Radio, CFeatureToolbar::ID_RANDOM, "Random", kAreas, -1, 0},
    {Kind::Radio, CFeatureToolbar::ID_IN_ORDER, "In Order", kAreas, -1, 0},
};

// The position in this array is the ToolMode value: ShowKind presses entry k when k equals the
// mode.
const CFeatureToolbar::Control kPlacementButtons[6] = {
    CFeatureToolbar::SINGLE, CFeatureToolbar::TILE, CFeatureToolbar::BRICK,
    CFeatureToolbar::SCATTER, CFeatureToolbar::ALONG_PATH, CFeatureToolbar::FILL_PATH};
// Indexed by the record's Placement value, 0 to 2.
const CFeatureToolbar::Control kOrderButtons[3] = {
    CFeatureToolbar::NEW_ON_TOP, CFeatureToolbar::NEW_ON_BOTTOM, CFeatureToolbar::AUTO_ORDER};
// Indexed by the record's DrawMode, with the numbers the click handlers pass: 0 New, 1 Add, 2
// Subtract.
const CFeatureToolbar::Control kDrawModeButtons[3] = {
    CFeatureToolbar::NEW, CFeatureToolbar::ADD, CFeatureToolbar::SUBTRACT};
// The number fields. One listed here gets its focus handler, range and unit in CreateControls, and
// each needs its own case in Number, whose default is the horizontal spacing.
const CFeatureToolbar::Control kFields[5] = {
    CFeatureToolbar::HORZ_SPACING, CFeatureToolbar::VERT_SPACING, CFeatureToolbar::COUNT,
    CFeatureToolbar::JITTER_SIZE, CFeatureToolbar::JITTER_ROTATION};

// Positions in the pen choice, which follow the order of the Append calls in CreateControls. They
// are translated to and from the PEN_ values and not used in their place.
enum : int { ENTRY_LINE = 0, ENTRY_BEZIER = 1 };

// The doubled percent sign prints one, so 75 gives "75%".
wxString Percent(int value)
{
    return wxString::Format("%d%%", value);
}

}  // namespace

// The order must match the image column of kRows: 0 to 5 are the placement kinds, 6 to 8 the order
// buttons, 9 to 11 the draw modes.
const char* const CFeatureToolbar::kImageNames[kImageCount] = {
    "SingleFeature", "TileFeature", "BrickFeature", "ScatterFeature", "PathFeature", "FillFeature",
    "FeatureNewOnTop", "FeatureNewOnBottom", "FeatureAutoOrder", "DrawNewItem", "AddToItem", "SubFromItem"};

// Creation by class name uses the default constructor, which makes no window and no children;
// Create has to follow.
wxIMPLEMENT_DYNAMIC_CLASS(CFeatureToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CFeatureToolbar, wxPanel)
    EVT_TOGGLEBUTTON(CFeatureToolbar::ID_SINGLE, CFeatureToolbar::OnNodragClick)
    EVT_TOGGLEBUTTON(CFeatureToolbar::ID_TILE, CFeatureToolbar::OnTileClick)
    EVT_TOGGLEBUTTON(CFeatureToolbar::ID_BRICK, CFeatureToolbar::OnBrickClick)
    EVT_TOGGLEBUTTON(CFeatureToolbar::ID_SCATTER, CFeatureToolbar::OnScatterClick)
    EVT_TOGGLEBUTTON(CFeatureToolbar::ID_ALONG_PATH, CFeatureToolbar::OnPathClick)
    EVT_TOGGLEBUTTON(CFeatureToolbar::ID_FILL_PATH, CFeatureToolbar::OnRegionClick)
    EVT_TOGGLEBUTTON(CFeatureToolbar::ID_NEW_ON_TOP, CFeatureToolbar::OnNewOnTopClick)
    EVT_TOGGLEBUTTON(CFeatureToolbar::ID_NEW_ON_BOTTOM, CFeatureToolbar::OnNewOnBottomClick)
    EVT_TOGGLEBUTTON(CFeatureToolbar::ID_AUTO_ORDER, CFeatureToolbar::OnAutoOrderClick)
    EVT_TEXT(CFeatureToolbar::ID_HORZ_SPACING, CFeatureToolbar::OnHorzSpaceEditUpdated)
    EVT_TEXT(CFeatureToolbar::ID_VERT_SPACING, CFeatureToolbar::OnVertSpaceEditUpdated)
    EVT_TEXT(CFeatureToolbar::ID_COUNT, CFeatureToolbar::OnCountEditTextUpdated)
    EVT_TEXT(CFeatureToolbar::ID_JITTER_SIZE, CFeatureToolbar::OnJittersizeComboTextUpdated)
    EVT_TEXT(CFeatureToolbar::ID_JITTER_ROTATION, CFeatureToolbar::OnJitterrotComboTextUpdated)
    EVT_CHECKBOX(CFeatureToolbar::ID_FLIP_X, CFeatureToolbar::OnJitterflipxCheckboxClick)
    EVT_CHECKBOX(CFeatureToolbar::ID_FLIP_Y, CFeatureToolbar::OnJitterflipyCheckboxClick)
    EVT_TOGGLEBUTTON(CFeatureToolbar::ID_NEW, CFeatureToolbar::OnNewClick)
    EVT_TOGGLEBUTTON(CFeatureToolbar::ID_ADD, CFeatureToolbar::OnAddClick)
    EVT_TOGGLEBUTTON(CFeatureToolbar::ID_SUBTRACT, CFeatureToolbar::OnSubtractClick)
    EVT_CHOICE(CFeatureToolbar::ID_PEN, CFeatureToolbar::OnPenTypeComboSelected)
    EVT_CHECKBOX(CFeatureToolbar::ID_CYCLE_LIST, CFeatureToolbar::OnMultiCheckClick)
    EVT_RADIOBUTTON(CFeatureToolbar::ID_RANDOM, CFeatureToolbar::OnRandomRadioSelected)
    EVT_RADIOBUTTON(CFeatureToolbar::ID_IN_ORDER, CFeatureToolbar::OnOrderRadioSelected)
wxEND_EVENT_TABLE()

CFeatureToolbar::CFeatureToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
{
    Create(parent, id, pos, size, style);
}

// Returns false without making any child if the panel itself can't be made. Otherwise the children
// are built first, since Fit sizes the panel from the sizer they were added to.
bool CFeatureToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(0);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

// Tests bit toolMode of the row's mask. COUNT has mask 0x08: for mode 3 the tested bit is 1 << 3 =
// 8, so it shows; for mode 1 the bit is 2 and it stays hidden. The range check comes first because
// a shift by a negative number is undefined; a mode outside 0 to 5 shows nothing.
bool CFeatureToolbar::ShownInKind(Control control, int toolMode)
{
    return toolMode >= 0 && toolMode <= 5 && (kRows[control].kinds & (1u << toolMode)) != 0;
}

void CFeatureToolbar::CreateControls()
{
    SetName("Feature Toolbar");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    // The toggle buttons below take their bitmaps from m_images, so the images have to be loaded
    // before the loop.
    SetSizedBitmaps();

    // Only the first radio button carries wxRB_GROUP. The next one joins its group, which is what
    // makes Random and In Order exclude each other.
    bool firstRadio = true;
    for (int c = 0; c < CONTROL_COUNT; ++c) {
        const Row& row = kRows[c];
        wxWindow* control = nullptr;
        switch (row.kind) {
        case Kind::Toggle:
        {
            auto* toggle = new wxBitmapToggleButton(this, row.id, m_images[row.image], wxDefaultPosition,
                                                    wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator, "check");
            toggle->SetValue(false);
            control = toggle;
            break;
        }
        case Kind::Separator:
            control = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
            break;
        case Kind::Label:
            control = new wxStaticText(this, row.id, wxGetTranslation(row.text));
            break;
        case Kind::Field:
            control = new wxComboSlider(this, row.id, wxEmptyString, wxDefaultPosition, wxSize(row.width, -1),
                                        wxTE_PROCESS_ENTER);
            break;
        case Kind::Check:
        {
            auto* check = new wxCheckBox(this, row.id, wxGetTranslation(row.text));
            check->SetValue(false);
            control = check;
            break;
        }
        case Kind::Choice:
            control = new wxChoice(this, row.id);
            break;
        case Kind::Radio:
            control = new wxRadioButton(this, row.id, wxGetTranslation(row.text), wxDefaultPosition,
                                        wxDefaultSize, firstRadio ? wxRB_GROUP : 0);
            firstRadio = false;
            break;
        }
        m_controls[c] = control;
        if (row.kind == Kind::Separator)
            sizer->Add(control, 0, wxEXPAND | wxALL, 5);
        else
            sizer->Add(control, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    }

    // Focus events don't travel up to the parent window as command events do, so an entry in the
    // bar's event table would not see them. The handler is bound to each field instead.
    for (Control field : kFields)
        m_controls[field]->Bind(wxEVT_KILL_FOCUS, &CFeatureToolbar::OnKillFocus, this);
    for (int c = 0; c < CONTROL_COUNT; ++c)
        if (kRows[c].kind == Kind::Toggle)
            m_controls[c]->SetToolTip(wxGetTranslation(kRows[c].text));
    // Number is called here for the limits alone; the reference it returns is not used. The count
    // is a plain number and gets no unit.
    for (Control field : kFields) {
        int min = 0;
        int max = 0;
        Number(field, min, max);
        Field(field)->SetRange(min, max);
        Field(field)->SetUnits(field == COUNT ? wxString() : wxString("%"));
    }
    auto* pen = static_cast<wxChoice*>(m_controls[PEN_CHOICE]);
    pen->Append(_("Line"));
    pen->Append(_("Bezier"));
    // Comes last because it writes to every group of controls and selects a pen entry, which must
    // have been appended by then.
    UpdateToolBar();
}

// The cast is unchecked, so only the controls listed in kFields may be passed.
wxComboSlider* CFeatureToolbar::Field(Control control) const
{
    return static_cast<wxComboSlider*>(m_controls[control]);
}

// Returns a reference into m_settings, so assigning to the result changes the record. Callers get
// the limits through min and max, and typing, leaving a field and the slider range all use these
// same limits. Any control without a case is treated as the horizontal spacing.
int& CFeatureToolbar::Number(Control control, int& min, int& max)
{
    switch (control) {
    case VERT_SPACING: min = 50; max = 200; return m_settings.VertSpacing;
    case COUNT: min = 1; max = 10; return m_settings.Count;
    case JITTER_SIZE: min = 0; max = 100; return m_settings.JitterSize;
    case JITTER_ROTATION: min = 0; max = 100; return m_settings.JitterRotation;
    default: min = 50; max = 200; return m_settings.HorzSpacing;
    }
}

// Valid for Toggle rows only, as the cast is unchecked. Setting the value from code sends no
// toggle event, so the click handlers don't run again.
void CFeatureToolbar::Press(Control control, bool pressed)
{
    static_cast<wxBitmapToggleButton*>(m_controls[control])->SetValue(pressed);
}

void CFeatureToolbar::SetToolBar(CFeatureToolSettings settings)
{
    m_settings = settings;
    UpdateToolBar();
}

// Sets visibility but doesn't lay out the bar: callers follow it with Layout and Fit, or the
// hidden controls would leave their gaps.
void CFeatureToolbar::ShowKind(int toolMode)
{
    for (int k = 0; k < 6; ++k)
        Press(kPlacementButtons[k], k == toolMode);
    m_controls[SPACING_LABEL]->SetLabel(toolMode == FEATURE_TOOL_SINGLE ? _("Spacing:") : _("Spacing: Horz"));
    // Starts after the placement buttons and the first separator, which therefore stay visible for
    // every kind.
    for (int c = NEW_ON_TOP; c < CONTROL_COUNT; ++c)
        m_controls[c]->Show(ShownInKind(static_cast<Control>(c), toolMode));
}

void CFeatureToolbar::UpdateToolBar()
{
    // A record may be set before Create has run. It is kept in m_settings, and CreateControls
    // shows it at its end.
    if (m_controls[SINGLE] == nullptr)
        return;
    // 1. and 2. order and draw-mode buttons; a value outside the three leaves them
    if (m_settings.Placement >= 0 && m_settings.Placement <= 2)
        for (int k = 0; k < 3; ++k)
            Press(kOrderButtons[k], k == m_settings.Placement);
    if (m_settings.DrawMode >= 0 && m_settings.DrawMode <= 2)
        for (int k = 0; k < 3; ++k)
            Press(kDrawModeButtons[k], k == m_settings.DrawMode);
    // 3. the pen
    auto* pen = static_cast<wxChoice*>(m_controls[PEN_CHOICE]);
    // Any other pen value leaves the selection as it was.
    if (m_settings.PenType == PEN_BEZIER)
        pen->SetSelection(ENTRY_BEZIER);
    else if (m_settings.PenType == PEN_LINE)
        pen->SetSelection(ENTRY_LINE);
    // 4. the numbers; each write comes back as a text event that finds the record's value
    Field(HORZ_SPACING)->SetValue(Percent(m_settings.HorzSpacing));
    Field(VERT_SPACING)->SetValue(Percent(m_settings.VertSpacing));
    Field(COUNT)->SetValue(wxString::Format("%d", m_settings.Count));
    Field(JITTER_SIZE)->SetValue(Percent(m_settings.JitterSize));
    Field(JITTER_ROTATION)->SetValue(Percent(m_settings.JitterRotation));
    // 5. the flips
    static_cast<wxCheckBox*>(m_controls[FLIP_X])->SetValue(m_settings.JitterFlipX);
    static_cast<wxCheckBox*>(m_controls[FLIP_Y])->SetValue(m_settings.JitterFlipY);
    // 6. the feature list; the radio buttons keep their choice while cycling is off
    const bool cycling = m_settings.ListMode != FEATURE_LIST_MODE_OFF;
    static_cast<wxCheckBox*>(m_controls[CYCLE_LIST])->SetValue(cycling);
    m_controls[RANDOM]->Enable(cycling);
    m_controls[IN_ORDER]->Enable(cycling);
    // Any mode other than off and random selects In Order.
    if (cycling) {
        if (m_settings.ListMode == FEATURE_LIST_MODE_RANDOM)
            static_cast<wxRadioButton*>(m_controls[RANDOM])->SetValue(true);
        else
            static_cast<wxRadioButton*>(m_controls[IN_ORDER])->SetValue(true);
    }
    // 7. the placement kind; an unknown kind presses Single and changes nothing else
    if (m_settings.ToolMode >= 0 && m_settings.ToolMode <= 5) {
        ShowKind(m_settings.ToolMode);
    } else {
        for (int k = 0; k < 6; ++k)
            Press(kPlacementButtons[k], k == 0);
    }
    // 8.
    Layout();
    // Fit follows Layout so that the panel shrinks or grows to the controls now shown.
    Fit();
}

void CFeatureToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kSettingsCode);
}

// ShowKind sets all six buttons from the mode. A click on the button that is already down would
// release it, and this presses it again.
void CFeatureToolbar::PlacementKindClicked(FeatureToolMode mode)
{
    m_settings.ToolMode = mode;
    ShowKind(mode);
    SendSettingsUpdate();
    Layout();
    Fit();
}

void CFeatureToolbar::OrderClicked(FeaturePlacement placement)
{
    m_settings.Placement = placement;
    // the clicked button keeps the state its click gave it
    for (int k = 0; k < 3; ++k)
        if (k != placement)
            Press(kOrderButtons[k], false);
    SendSettingsUpdate();
}

// UpdateToolBar sets the three buttons from the stored mode, so the mode has to be stored first.
// It also presses the current button again when a click has released it.
void CFeatureToolbar::DrawModeClicked(int mode)
{
    m_settings.DrawMode = mode;
    UpdateToolBar();
    SendSettingsUpdate();
}

// Runs on each text change and accepts only a finished, new value. Typing 75 over a spacing of 100
// passes through "7", which is below 50 and is ignored, and then "75", which is stored and posted.
// The text itself is not touched, so the user can go on typing; OnKillFocus tidies it.
void CFeatureToolbar::NumberTyped(Control field)
{
    // A text event may arrive before CreateControls has filled this slot.
    if (m_controls[field] == nullptr)
        return;
    int min = 0;
    int max = 0;
    int& number = Number(field, min, max);
    const int typed = wxComboSlider::ParseLeadingInteger(Field(field)->GetValue());
    if (typed < min || typed > max || typed == number)
        return;
    number = typed;
    SendSettingsUpdate();
}

// Settles a field when the user leaves it: what NumberTyped refused is now forced into the range.
// A spacing left at 7 becomes 50 and one left at 300 becomes 200, each shown with its percent sign
// and posted.
void CFeatureToolbar::OnKillFocus(wxFocusEvent& event)
{
    // CONTROL_COUNT stands for no match, as it is no valid control.
    Control field = CONTROL_COUNT;
    for (Control f : kFields)
        if (m_controls[f] != nullptr && m_controls[f]->GetId() == event.GetId())
            field = f;
    if (field != CONTROL_COUNT) {
        int min = 0;
        int max = 0;
        int& number = Number(field, min, max);
        const int typed = wxComboSlider::ParseLeadingInteger(Field(field)->GetValue());
        const bool count = field == COUNT;
        // The number is already stored, so nothing is posted. The rewrite only restores the
        // percent sign, turning "75" into "75%"; a count has none.
        if (typed == number) {
            if (!count)
                Field(field)->SetValue(Percent(number));
        } else {
            // Stored before the text is written, so the text event of SetValue finds an equal
            // number and NumberTyped doesn't post a second time.
            number = std::clamp(typed, min, max);
            Field(field)->SetValue(count ? wxString::Format("%d", number) : Percent(number));
            SendSettingsUpdate();
        }
    }
    // Lets the control's own focus handling run as well, which it needs to lose the focus
    // properly.
    event.Skip();
}

void CFeatureToolbar::OnJitterflipxCheckboxClick(wxCommandEvent& event)
{
    m_settings.JitterFlipX = event.IsChecked();
    SendSettingsUpdate();
}

void CFeatureToolbar::OnJitterflipyCheckboxClick(wxCommandEvent& event)
{
    m_settings.JitterFlipY = event.IsChecked();
    SendSettingsUpdate();
}

// The choice holds two entries, so whatever is not the line entry is taken as Bezier.
void CFeatureToolbar::OnPenTypeComboSelected(wxCommandEvent&)
{
    m_settings.PenType = static_cast<wxChoice*>(m_controls[PEN_CHOICE])->GetSelection() == ENTRY_LINE ? PEN_LINE
                                                                                                      : PEN_BEZIER;
    SendSettingsUpdate();
}

// Switching the cycling on always starts with Random, even if In Order was chosen before it was
// switched off. UpdateToolBar then enables or disables the two radio buttons.
void CFeatureToolbar::OnMultiCheckClick(wxCommandEvent& event)
{
    if (event.IsChecked()) {
        m_settings.ListMode = FEATURE_LIST_MODE_RANDOM;
        static_cast<wxRadioButton*>(m_controls[RANDOM])->SetValue(true);
    } else {
        m_settings.ListMode = FEATURE_LIST_MODE_OFF;
    }
    UpdateToolBar();
    SendSettingsUpdate();
}

void CFeatureToolbar::OnRandomRadioSelected(wxCommandEvent&)
{
    m_settings.ListMode = FEATURE_LIST_MODE_RANDOM;
    UpdateToolBar();
    SendSettingsUpdate();
}

void CFeatureToolbar::OnOrderRadioSelected(wxCommandEvent&)
{
    m_settings.ListMode = FEATURE_LIST_MODE_IN_ORDER;
    UpdateToolBar();
    SendSettingsUpdate();
}

// The size must be stored first because SetSizedBitmaps reads it from the member, together with
// the colour temperature. Before Create only the images are loaded and no button is touched.
void CFeatureToolbar::SetUISize(UISize size)
{
    m_uiSize = size;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CFeatureToolbar::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CFeatureToolbar::SetSizedBitmaps()
{
    LoadToolbarImages(m_uiSize, m_colorTemp, kImageNames, kImageCount, m_images);
}

// Collects the buttons by image index rather than by control index, so that buttons[i] belongs to
// m_images[i]. The two differ after the placement buttons: New on Top is control 7 but image 6.
void CFeatureToolbar::SetBitmapsToButtons()
{
    if (m_controls[SINGLE] == nullptr)
        return;
    wxAnyButton* buttons[kImageCount] = {};
    for (int c = 0; c < CONTROL_COUNT; ++c)
        if (kRows[c].image >= 0)
            buttons[kRows[c].image] = static_cast<wxAnyButton*>(m_controls[c]);
    PutImagesOnButtons(this, buttons, m_images, kImageCount);
}
