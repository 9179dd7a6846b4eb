/*
 * Runs the landmass bar from one record, m_settings, with a layout that depends on the draw mode.
 * Clicks and pen choices write the record, call UpdateToolBar to show it again and post it. The
 * number fields work the other way round: their text enters the record through NumberTyped while
 * typing and OnKillFocus on leaving, and a refresh does not touch that text. CreateControls has to
 * fill m_controls first; until then a refresh returns at once and a new record is merely stored.
 */
#include "toolbars/overland/LandmassToolbar.h"

#include <memory>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include "controls/ComboSlider.h"
#include "dialogs/common/TypedNumber.h"
#include "frame/SettingsChangeEvent.h"
#include "toolbars/MapPenPanel.h"
#include "toolbars/ToolbarPattern.h"

namespace {

enum : int {
    // The first four ids must stay consecutive and in this order, because OnModeClick subtracts
    // ID_NEW to get the draw mode.
    ID_NEW = 11300, ID_ADD, ID_SUBTRACT, ID_FILL, ID_PEN_DRAW, ID_ELLIPSE_DRAW, ID_PEN_CHOICE, ID_PEN_PANEL,
    ID_MIN_SIZE, ID_DENSITY, ID_FOLLOWING, ID_SNAP_TO_EDGE
};

using L = CLandmassToolbar;
// The order matches kTips, kImageNames and m_images. The first four entries are also draw modes 0
// to 3, so a new button must not be put among them without changing the modes.
const L::Control kButtons[L::kImageCount] = {L::NEW, L::ADD, L::SUBTRACT, L::FILL, L::PEN_DRAW, L::ELLIPSE_DRAW};
const char* const kTips[L::kImageCount] = {"New", "Add", "Subtract", "Fill", "Pen Draw", "Ellipse Draw"};
// What only the Fill layout shows, and what only the other layout shows.
const L::Control kFillOnly[] = {L::PEN_DRAW, L::ELLIPSE_DRAW, L::SEPARATOR_SHAPE, L::SEPARATOR_PEN,
                                L::MIN_SIZE_LABEL, L::MIN_SIZE, L::SEPARATOR_MIN_SIZE, L::DENSITY_LABEL, L::DENSITY};
// Controls in neither list, such as the Shoreline label and the pen choice, stay in both layouts;
// the pen panel follows the pen instead.
const L::Control kOutlineOnly[] = {L::FOLLOWING, L::SNAP_TO_EDGE};

// Equals the place of FILL in kButtons and ID_FILL - ID_NEW; the three have to change together.
constexpr int kFillMode = 3;

// The number a field's text holds, as the bar reads it: the leading decimal number cut to an
// integer; no number (or a non-finite one) is 0, a huge one the nearest end of the int range.
int FieldNumber(const wxString& text)
{
    // "12.9" gives 12. The 0 for text without a number lies below both lower bounds of 10, so
    // callers treat an empty field like any number that is too small.
    return TruncToInt(TypedDouble(text));
}

}  // namespace

const char* const CLandmassToolbar::kImageNames[kImageCount] = {"DrawNewItem", "AddToItem",  "SubFromItem",
                                                                "FillItem",    "FreeShape",  "EllipseShape"};

wxIMPLEMENT_DYNAMIC_CLASS(CLandmassToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CLandmassToolbar, wxPanel)
    EVT_COMMAND(wxID_ANY, UWM_SETTINGS_CHANGE, CLandmassToolbar::OnSettingsChange)
    EVT_TOGGLEBUTTON(ID_NEW, CLandmassToolbar::OnModeClick)
    EVT_TOGGLEBUTTON(ID_ADD, CLandmassToolbar::OnModeClick)
    EVT_TOGGLEBUTTON(ID_SUBTRACT, CLandmassToolbar::OnModeClick)
    EVT_TOGGLEBUTTON(ID_FILL, CLandmassToolbar::OnModeClick)
    EVT_TOGGLEBUTTON(ID_PEN_DRAW, CLandmassToolbar::OnShapeClick)
    EVT_TOGGLEBUTTON(ID_ELLIPSE_DRAW, CLandmassToolbar::OnShapeClick)
    EVT_CHOICE(ID_PEN_CHOICE, CLandmassToolbar::OnPenTypeComboSelected)
    EVT_TEXT(ID_MIN_SIZE, CLandmassToolbar::OnMinSizeValueUpdated)
    EVT_TEXT(ID_DENSITY, CLandmassToolbar::OnDensityValueUpdated)
    EVT_CHECKBOX(ID_FOLLOWING, CLandmassToolbar::OnFollowingCheckClick)
    EVT_CHECKBOX(ID_SNAP_TO_EDGE, CLandmassToolbar::OnSnapedgeClick)
wxEND_EVENT_TABLE()

CLandmassToolbar::CLandmassToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
{
    // The default constructor makes no window; this one hands CreateControls over as a callback.
    // The member initialisers have run by then, so m_settings and the null m_controls are ready
    // for it.
    CreateToolbarPanel(this, parent, id, pos, size, style, [this] { CreateControls(); });
}

CMapPenPanel* CLandmassToolbar::GetPenPanel() const
{
    return static_cast<CMapPenPanel*>(m_controls[PEN_PANEL]);
}

wxComboSlider* CLandmassToolbar::GetField(Control field) const
{
    // The cast is unchecked: only MIN_SIZE and DENSITY hold a wxComboSlider, so no other Control
    // may be passed.
    return static_cast<wxComboSlider*>(m_controls[field]);
}

void CLandmassToolbar::CreateControls()
{
    SetName("Landmass Toolbar");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    // Has to come before the toggle buttons, which copy their pictures from m_images as they are
    // built.
    SetSizedBitmaps();

    auto toggle = [this](int id, int image) {
        auto* button = new wxBitmapToggleButton(this, id, m_images[image], wxDefaultPosition, wxDefaultSize,
                                                wxBU_EXACTFIT, wxDefaultValidator, "check");
        button->SetValue(false);
        return button;
    };
    auto line = [this] { return new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL); };
    auto field = [this](int id) {
        // Fields start empty; their range and first number are set at the end of CreateControls.
        return new wxComboSlider(this, id, wxEmptyString, wxDefaultPosition, wxSize(70, -1), wxTE_PROCESS_ENTER,
                                 wxDefaultValidator, "comboBox");
    };
    auto check = [this](int id, const wxString& text) {
        auto* box = new wxCheckBox(this, id, text);
        box->SetValue(false);
        return box;
    };
    m_controls[NEW] = toggle(ID_NEW, 0);
    m_controls[ADD] = toggle(ID_ADD, 1);
    m_controls[SUBTRACT] = toggle(ID_SUBTRACT, 2);
    m_controls[FILL] = toggle(ID_FILL, 3);
    m_controls[SEPARATOR_A] = line();
    m_controls[PEN_DRAW] = toggle(ID_PEN_DRAW, 4);
    m_controls[ELLIPSE_DRAW] = toggle(ID_ELLIPSE_DRAW, 5);
    m_controls[SEPARATOR_SHAPE] = line();
    m_controls[SHORELINE_LABEL] = new wxStaticText(this, wxID_STATIC, _("Shoreline"));
    m_controls[PEN_CHOICE] = new wxChoice(this, ID_PEN_CHOICE);
    auto* penPanel = new CMapPenPanel();
    penPanel->SetExtraStyle(0);
    penPanel->Create(this, ID_PEN_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    m_controls[PEN_PANEL] = penPanel;
    m_controls[SEPARATOR_PEN] = line();
    m_controls[MIN_SIZE_LABEL] = new wxStaticText(this, wxID_STATIC, _("Min Size"));
    m_controls[MIN_SIZE] = field(ID_MIN_SIZE);
    m_controls[SEPARATOR_MIN_SIZE] = line();
    m_controls[DENSITY_LABEL] = new wxStaticText(this, wxID_STATIC, _("Density"));
    m_controls[DENSITY] = field(ID_DENSITY);
    m_controls[SEPARATOR_CHECKS] = line();
    m_controls[FOLLOWING] = check(ID_FOLLOWING, _("Following"));
    m_controls[SNAP_TO_EDGE] = check(ID_SNAP_TO_EDGE, _("Snap to Edge"));
    for (int c = 0; c < CONTROL_COUNT; ++c) {
        wxWindow* control = m_controls[c];
        // The text labels carry wxID_STATIC as well, so the id alone does not identify a
        // separator; the cast tells lines from labels.
        if (control->GetId() == wxID_STATIC && dynamic_cast<wxStaticLine*>(control) != nullptr)
            sizer->Add(control, 0, wxEXPAND | wxALL, 5);
        else if (c == MIN_SIZE || c == DENSITY)
            sizer->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
        else
            sizer->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    // Focus events do not climb to the parent as command events do, so an entry in the bar's event
    // table would not see them. Each field is bound directly.
    for (Control f : {MIN_SIZE, DENSITY})
        m_controls[f]->Bind(wxEVT_KILL_FOCUS, &CLandmassToolbar::OnKillFocus, this);
    for (int b = 0; b < kImageCount; ++b)
        m_controls[kButtons[b]]->SetToolTip(wxGetTranslation(kTips[b]));
    GetField(MIN_SIZE)->SetRange(kMinSizeLow, kMinSizeHigh);
    GetField(DENSITY)->SetRange(kDensityLow, kDensityHigh);
    // The text written is the stored number, so a text event it raises finds nothing new in
    // NumberTyped and posts nothing.
    GetField(MIN_SIZE)->SetValue(wxString::Format("%d", m_settings.FillMinSize));
    GetField(DENSITY)->SetValue(wxString::Format("%d", m_settings.FillDensity));
    UpdateToolBar();
}

void CLandmassToolbar::SetToolBar(const CLandmassToolSettings& settings)
{
    m_settings = settings;
    UpdateToolBar();
}

void CLandmassToolbar::UpdateToolBar()
{
    if (m_controls[NEW] == nullptr)
        return;
    // 1. the draw-mode group; a mode the bar does not know leaves it
    if (m_settings.DrawMode >= 0 && m_settings.DrawMode <= kFillMode)
        for (int b = 0; b < 4; ++b)
            static_cast<wxBitmapToggleButton*>(m_controls[kButtons[b]])->SetValue(m_settings.DrawMode == b);
    // 2. the layout of the mode and its pens
    auto* choice = static_cast<wxChoice*>(m_controls[PEN_CHOICE]);
    // The two layouts offer different pens, so the list is rebuilt on each refresh. Clearing drops
    // the selection, which is why SelectEntry must run after the entries are back.
    choice->Clear();
    const bool fill = m_settings.DrawMode == kFillMode;
    for (Control c : kFillOnly)
        m_controls[c]->Show(fill);
    for (Control c : kOutlineOnly)
        m_controls[c]->Show(!fill);
    if (fill) {
        // OnPenTypeComboSelected casts the list position to MapPenType, so these two entries must
        // stand at the positions equal to PEN_FRACTAL and PEN_BEZIER.
        choice->Append(_("Fractal"));
        choice->Append(wxGetTranslation(wxString::FromUTF8("B\xc3\xa9zier curve")));
        // Only 1 means ellipse; any other ShapeKind shows as the pen. Both buttons are set, so
        // exactly one is pressed.
        const bool ellipse = m_settings.ShapeKind == 1;
        static_cast<wxBitmapToggleButton*>(m_controls[ELLIPSE_DRAW])->SetValue(ellipse);
        static_cast<wxBitmapToggleButton*>(m_controls[PEN_DRAW])->SetValue(!ellipse);
        // This changes the record, not just the display, and must precede the selection and the
        // panel refresh. With freehand chosen in New, a click on Fill turns PenType into fractal,
        // and OnModeClick then posts it; going back to New does not restore freehand.
        if (m_settings.PenType != PEN_FRACTAL && m_settings.PenType != PEN_BEZIER)
            m_settings.PenType = PEN_FRACTAL;
    } else {
        AppendMapPenEntries(choice);
    }
    // 3.
    SelectEntry(choice, m_settings.PenType);
    // 4. the pen panel, refreshed out of sight
    CMapPenPanel* panel = GetPenPanel();
    // Cannot be true in Fill, where freehand has just been replaced, so the panel is always shown
    // there.
    if (m_settings.PenType == PEN_FREEHAND) {
        panel->Hide();
    } else {
        // Each Freeze needs its Thaw, or the bar stops repainting; keep early returns out of this
        // block.
        Freeze();
        panel->Hide();
        panel->SetToolBar(m_settings);
        panel->Show();
        Thaw();
    }
    // 5.
    static_cast<wxCheckBox*>(m_controls[FOLLOWING])->SetValue(m_settings.Following);
    static_cast<wxCheckBox*>(m_controls[SNAP_TO_EDGE])->SetValue(m_settings.SnapToEdge);
    // 6.
    Layout();
    // Hidden controls take no room in the sizer, so a change of mode or pen changes the width the
    // bar needs.
    Fit();
}

void CLandmassToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kSettingsCode);
}

void CLandmassToolbar::OnModeClick(wxCommandEvent& event)
{
    // Subtract has id 11302, and 11302 - 11300 gives mode 2. The refresh also presses the button
    // again if the click released the current mode.
    m_settings.DrawMode = event.GetId() - ID_NEW;
    UpdateToolBar();
    SendSettingsUpdate();
}

void CLandmassToolbar::OnShapeClick(wxCommandEvent& event)
{
    // The pen is stored as 3, not 0; UpdateToolBar tests only for 1.
    m_settings.ShapeKind = event.GetId() == ID_ELLIPSE_DRAW ? 1 : 3;
    UpdateToolBar();
    SendSettingsUpdate();
}

void CLandmassToolbar::OnPenTypeComboSelected(wxCommandEvent& event)
{
    m_settings.PenType = static_cast<MapPenType>(event.GetSelection());
    UpdateToolBar();
    SendSettingsUpdate();
}

// Returns a reference into m_settings, so assigning to the result changes the record, and fills
// low and high with the field's bounds. Any field other than MIN_SIZE is taken as the density.
int& CLandmassToolbar::Number(Control field, int& low, int& high)
{
    if (field == MIN_SIZE) {
        low = kMinSizeLow;
        high = kMinSizeHigh;
        return m_settings.FillMinSize;
    }
    low = kDensityLow;
    high = kDensityHigh;
    return m_settings.FillDensity;
}

// Typing takes a number at once only when it lies in the range and differs from the stored one.
void CLandmassToolbar::NumberTyped(Control field)
{
    // The slot is assigned only after the field's constructor returns, so a text event sent during
    // construction would find it null.
    if (m_controls[field] == nullptr)
        return;
    int low = 0;
    int high = 0;
    int& number = Number(field, low, high);
    const int typed = FieldNumber(GetField(field)->GetValue());
    // Typing 250 into Min Size passes through 2, which is below 10 and ignored, then 25 and 250,
    // each stored and posted if new. The text is left alone here, since correcting a half-typed
    // number would disturb the typing.
    if (typed < low || typed > high || typed == number)
        return;
    number = typed;
    SendSettingsUpdate();
}

void CLandmassToolbar::OnMinSizeValueUpdated(wxCommandEvent&)
{
    NumberTyped(MIN_SIZE);
}

void CLandmassToolbar::OnDensityValueUpdated(wxCommandEvent&)
{
    NumberTyped(DENSITY);
}

// Leaving a field puts a value out of range (or no number) back into range without a message.
void CLandmassToolbar::OnKillFocus(wxFocusEvent& event)
{
    // CONTROL_COUNT stands for "neither field"; such an event is only passed on.
    Control field = CONTROL_COUNT;
    for (Control f : {MIN_SIZE, DENSITY})
        if (m_controls[f] != nullptr && m_controls[f]->GetId() == event.GetId())
            field = f;
    if (field != CONTROL_COUNT) {
        int low = 0;
        int high = 0;
        int& number = Number(field, low, high);
        const int typed = FieldNumber(GetField(field)->GetValue());
        // The number is already stored, but the text may be written differently, such as "25.9"
        // for 25. Rewriting it tidies the field and posts nothing.
        if (typed == number) {
            GetField(field)->SetValue(wxString::Format("%d", number));
        } else {
            // A density of 75 becomes 50 and an empty field becomes 10, in both the record and the
            // text. A number within range keeps its text.
            const bool rewrite = typed < low || typed > high;
            // stored before the text is rewritten, so the rewrite's own text event finds it equal
            number = typed < low ? low : typed > high ? high : typed;
            if (rewrite)
                GetField(field)->SetValue(wxString::Format("%d", number));
            // Posts the corrected number once, as the rewrite above adds no post of its own.
            SendSettingsUpdate();
        }
    }
    // Skipping lets the field's own focus handling run, which native controls rely on.
    event.Skip();
}

void CLandmassToolbar::OnFollowingCheckClick(wxCommandEvent&)
{
    // Nothing else on the bar depends on this flag, so the record is posted without a refresh.
    m_settings.Following = static_cast<wxCheckBox*>(m_controls[FOLLOWING])->GetValue();
    SendSettingsUpdate();
}

void CLandmassToolbar::OnSnapedgeClick(wxCommandEvent& event)
{
    m_settings.SnapToEdge = event.GetInt() == 1;
    SendSettingsUpdate();
}

void CLandmassToolbar::OnSettingsChange(wxCommandEvent& event)
{
    // The holder is freed on return. The panel's fields are merged into the landmass record, which
    // keeps its other settings; with no holder the unchanged record is still posted.
    const std::unique_ptr<CToolSettingsHolder> holder = TakeSettingsHolder(event);
    if (holder)
        TakePenPanelFields(m_settings, *holder->GetSettings());
    SendSettingsUpdate();
}

void CLandmassToolbar::SetUISize(UISize size)
{
    // The size must be stored before the reload, which reads m_uiSize and m_colorTemp together.
    // Before the controls exist the last step does nothing.
    m_uiSize = size;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CLandmassToolbar::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CLandmassToolbar::SetSizedBitmaps()
{
    LoadToolbarImages(m_uiSize, m_colorTemp, kImageNames, kImageCount, m_images);
}

void CLandmassToolbar::SetBitmapsToButtons()
{
    // Without buttons there is nothing to update; CreateControls gives the current images to the
    // buttons it makes.
    if (m_controls[NEW] == nullptr)
        return;
    wxAnyButton* buttons[kImageCount];
    for (int b = 0; b < kImageCount; ++b)
        buttons[b] = static_cast<wxAnyButton*>(m_controls[kButtons[b]]);
    // Buttons and images are matched by index, so buttons is filled in kButtons order.
    PutImagesOnButtons(this, buttons, m_images, kImageCount);
}

void CLandmassToolbar::SetAppColorTheme(AppColorTheme theme)
{
    // The panel is reached through GetPenPanel, which gives null until CreateControls has run,
    // hence the test.
    ColourToolbar(this, theme, [this, theme] {
        if (GetPenPanel() != nullptr)
            GetPenPanel()->SetAppColorTheme(theme);
    });
}
