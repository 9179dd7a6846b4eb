/*
 * Edits a wall tower's outline (rectangle, ellipse or polygon) and, for the polygon, its number of
 * sides. Outline numbers 0, 1 and 2 serve as ShapeKind, as button index and as offset from
 * ID_RECTANGLE. SetToolBar and UpdateToolBar only display the record, while outline clicks and
 * accepted side counts store a value and post it. Writing the sides field raises a text event that
 * comes back to OnSidesEditTextUpdated, so the handlers store the number before they write it and
 * the echo is dropped as unchanged.
 */
#include "toolbars/city/WallTowerToolbar.h"

#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include "controls/ComboSlider.h"
#include "dialogs/common/TypedNumber.h"
#include "frame/SettingsChangeEvent.h"
#include "toolbars/ToolbarPattern.h"

namespace {

// The first three ids have to stay consecutive and in this order, because OnOutlineClick gets the
// outline by subtracting ID_RECTANGLE.
enum : int { ID_RECTANGLE = 15900, ID_ELLIPSE, ID_POLYGON, ID_SIDES_LABEL, ID_SIDES };

using W = CWallTowerToolbar;
// Maps an image index to its slot in m_controls, so the loops do not depend on where the Control
// enum places the buttons.
const W::Control kButtons[W::kImageCount] = {W::RECTANGLE, W::ELLIPSE, W::POLYGON};
const char* const kTips[W::kImageCount] = {"Rectangle Draw", "Ellipse Draw", "Polygon Draw"};

}  // namespace

const char* const CWallTowerToolbar::kImageNames[kImageCount] = {"RectangleShape", "EllipseShape", "PolygonShape"};

wxIMPLEMENT_DYNAMIC_CLASS(CWallTowerToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CWallTowerToolbar, wxPanel)
    EVT_TOGGLEBUTTON(ID_RECTANGLE, CWallTowerToolbar::OnOutlineClick)
    EVT_TOGGLEBUTTON(ID_ELLIPSE, CWallTowerToolbar::OnOutlineClick)
    EVT_TOGGLEBUTTON(ID_POLYGON, CWallTowerToolbar::OnOutlineClick)
    EVT_TEXT(ID_SIDES, CWallTowerToolbar::OnSidesEditTextUpdated)
wxEND_EVENT_TABLE()

CWallTowerToolbar::CWallTowerToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Create(parent, id, pos, size, style);
}

bool CWallTowerToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreateToolbarPanel(this, parent, id, pos, size, style, [this] { CreateControls(); });
}

wxComboSlider* CWallTowerToolbar::GetSidesField() const
{
    // Null before CreateControls has stored the field.
    return static_cast<wxComboSlider*>(m_controls[SIDES]);
}

void CWallTowerToolbar::CreateControls()
{
    SetName("Wall Tower Toolbar");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    // Loaded before the loop, which gives each toggle its image from m_images.
    SetSizedBitmaps();

    const int ids[kImageCount] = {ID_RECTANGLE, ID_ELLIPSE, ID_POLYGON};
    for (int b = 0; b < kImageCount; ++b) {
        auto* toggle = new wxBitmapToggleButton(this, ids[b], m_images[b], wxDefaultPosition, wxDefaultSize,
                                                wxBU_EXACTFIT, wxDefaultValidator, "check");
        toggle->SetValue(false);
        m_controls[kButtons[b]] = toggle;
        sizer->Add(toggle, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    m_controls[SEPARATOR] = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    sizer->Add(m_controls[SEPARATOR], 0, wxEXPAND | wxALL, 5);
    m_controls[SIDES_LABEL] = new wxStaticText(this, ID_SIDES_LABEL, _("Sides:"));
    sizer->Add(m_controls[SIDES_LABEL], 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* sides = new wxComboSlider(this, ID_SIDES, wxEmptyString, wxDefaultPosition, wxSize(50, -1),
                                    wxTE_PROCESS_ENTER, wxDefaultValidator, "comboBox");
    m_controls[SIDES] = sides;
    sizer->Add(sides, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    for (int b = 0; b < kImageCount; ++b)
        m_controls[kButtons[b]]->SetToolTip(wxGetTranslation(kTips[b]));
    // The range is set before UpdateToolBar at the end writes the first number into the field.
    sides->SetRange(kSidesLow, kSidesHigh);
    sides->SetUnits(wxEmptyString);
    // Focus events do not reach the parent window, so the handler is bound on the field itself
    // rather than listed in the event table.
    sides->Bind(wxEVT_KILL_FOCUS, &CWallTowerToolbar::OnKillFocus, this);
    UpdateToolBar();
}

void CWallTowerToolbar::SetToolBar(const CWallTowerToolSettings& settings)
{
    m_settings = settings;
    UpdateToolBar();
}

// The polygon shows its sides (written into the field, whose own text event then finds them
// unchanged); the other outlines hide them and keep the number.
void CWallTowerToolbar::ShowSides(bool show)
{
    // The separator goes with the sides: for a rectangle or ellipse the three buttons stand alone.
    m_controls[SEPARATOR]->Show(show);
    if (show)
        GetSidesField()->SetValue(wxString::Format("%d", m_settings.PolygonSides));
    m_controls[SIDES_LABEL]->Show(show);
    m_controls[SIDES]->Show(show);
}

void CWallTowerToolbar::UpdateToolBar()
{
    // Before the controls exist the record is only kept; CreateControls shows it at its end.
    if (m_controls[RECTANGLE] == nullptr)
        return;
    const int outline = m_settings.ShapeKind;
    // An outline outside 0 to 2 leaves the buttons, the sides and the pen type as they were.
    if (outline >= 0 && outline <= 2) {
        // Showing a record with a valid outline also changes the bar's own copy: its pen type
        // becomes PEN_SHAPE. Nothing is posted, so the change travels with the next update.
        m_settings.PenType = PEN_SHAPE;
        for (int b = 0; b < kImageCount; ++b)
            static_cast<wxBitmapToggleButton*>(m_controls[kButtons[b]])->SetValue(b == outline);
        ShowSides(outline == 2);
    }
    // The sides controls may have appeared or gone, so the row is arranged again and the bar
    // resized to fit.
    Layout();
    Fit();
}

void CWallTowerToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kSettingsCode);
}

// The clicked toggle keeps the state the click gave it (a pressed one is released and still
// posts its outline); the next UpdateToolBar presses it again.
void CWallTowerToolbar::OnOutlineClick(wxCommandEvent& event)
{
    // The polygon button's id is 15902, which gives 2.
    const int outline = event.GetId() - ID_RECTANGLE;
    m_settings.ShapeKind = outline;
    m_settings.PenType = PEN_SHAPE;
    for (int b = 0; b < kImageCount; ++b)
        if (b != outline)
            static_cast<wxBitmapToggleButton*>(m_controls[kButtons[b]])->SetValue(false);
    // Choosing the polygon rewrites the field from the record, so a text that had not been
    // accepted is replaced by the stored number.
    ShowSides(outline == 2);
    SendSettingsUpdate();
    Layout();
    Fit();
}

// Typing (and the slider, which writes its position) takes a number at once only when it lies in
// range and differs from the stored one; anything else waits in the field.
void CWallTowerToolbar::OnSidesEditTextUpdated(wxCommandEvent&)
{
    // Covers a text event that arrives before CreateControls has stored the field, when there is
    // nothing to read from.
    if (m_controls[SIDES] == nullptr)
        return;
    const int typed = TypedInt(GetSidesField()->GetValue());
    // A number is judged at each keystroke: in a two-digit entry the first digit alone is ignored
    // if it lies below kSidesLow, and the full number is taken once it is in range.
    if (typed < kSidesLow || typed > kSidesHigh || typed == m_settings.PolygonSides)
        return;
    m_settings.PolygonSides = typed;
    SendSettingsUpdate();
}

// Leaving the field puts a number out of range, or a text without one, to the nearer bound.
void CWallTowerToolbar::OnKillFocus(wxFocusEvent& event)
{
    // A number already accepted while typing equals the stored one, so leaving the field then
    // posts nothing.
    const int typed = TypedInt(GetSidesField()->GetValue());
    if (typed != m_settings.PolygonSides) {
        // stored before the text is rewritten, so the rewrite's own text event finds it equal
        m_settings.PolygonSides = typed > kSidesHigh ? kSidesHigh : typed < kSidesLow ? kSidesLow : typed;
        GetSidesField()->SetValue(wxString::Format("%d", m_settings.PolygonSides));
        // Posted even when the bound equals the old value: with kSidesHigh stored, typing one more
        // rewrites the text to kSidesHigh and sends the record again.
        SendSettingsUpdate();
    }
    // Passes the event on so the field completes its own focus handling.
    event.Skip();
}

void CWallTowerToolbar::SetUISize(UISize size)
{
    // SetSizedBitmaps reads the stored size and colour temperature, so the member is set first and
    // the buttons are updated last.
    m_uiSize = size;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CWallTowerToolbar::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CWallTowerToolbar::SetSizedBitmaps()
{
    LoadToolbarImages(m_uiSize, m_colorTemp, kImageNames, kImageCount, m_images);
}

void CWallTowerToolbar::SetBitmapsToButtons()
{
    // With no buttons yet the images stay in m_images.
    if (m_controls[RECTANGLE] == nullptr)
        return;
    wxAnyButton* buttons[kImageCount];
    // Button b takes image b, the same pairing CreateControls uses.
    for (int b = 0; b < kImageCount; ++b)
        buttons[b] = static_cast<wxAnyButton*>(m_controls[kButtons[b]]);
    PutImagesOnButtons(this, buttons, m_images, kImageCount);
}

void CWallTowerToolbar::SetAppColorTheme(AppColorTheme theme)
{
    // The empty callback means there is no nested panel to colour as well.
    ColourToolbar(this, theme, {});
}
