/*
 * Keeps one stairs record and mirrors it in a row of child controls. A record comes in through
 * SetToolBar, which copies it and lets UpdateToolBar press the matching toggle and show either the
 * pen group or the size group. User input goes the other way: a handler changes the record,
 * adjusts the controls and posts the record with SendSettingsUpdate. The children are reached
 * through m_controls, which holds null until CreateControls has run, so code that may be called
 * earlier tests it first. The record is always written before a field's text, because setting the
 * text raises the same event as typing.
 */
#include "toolbars/dungeon/StairsToolbar.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include "controls/ComboSlider.h"
#include "controls/previews/PenPreviewStatic.h"
#include "dialogs/common/TypedNumber.h"
#include "frame/SettingsChangeEvent.h"
#include "toolbars/ToolbarPattern.h"

namespace {

// The ids run on from 14700, one above the bar's own window id 14699.
enum : int {
    ID_SEGMENT = 14700, ID_SPIRAL, ID_PLATFORM, ID_PEN_LABEL, ID_PEN_CHOICE, ID_PEN_PREVIEW, ID_PROPORTIONS,
    ID_WIDTH_LABEL, ID_WIDTH, ID_HEIGHT_LABEL, ID_HEIGHT
};

using S = CStairsToolbar;
// The index doubles as the stair type: UpdateToolBar and OnSizedStairsClick compare it with
// StairKind. The order must therefore match StairType, and kTips, kImageNames and toggleIds must
// keep the same order.
const S::Control kToggles[S::kImageCount] = {S::SEGMENT, S::SPIRAL, S::PLATFORM};
const char* const kTips[S::kImageCount] = {"Segment Staircase", "Spiral Staircase", "Platform Staircase"};
const S::Control kPenGroup[] = {S::PEN_LABEL, S::PEN_CHOICE, S::PEN_PREVIEW};
const S::Control kSizeGroup[] = {S::PROPORTIONS, S::WIDTH_LABEL, S::WIDTH, S::HEIGHT_LABEL, S::HEIGHT};
// The pens of the choice's entries, "Line" first.
const MapPenType kEntryPens[2] = {PEN_LINE, PEN_BEZIER};

}  // namespace

const char* const CStairsToolbar::kImageNames[kImageCount] = {"Stairs", "SpiralStairs", "PlatformStairs"};

wxIMPLEMENT_DYNAMIC_CLASS(CStairsToolbar, wxPanel);

// Command events climb from the children to this panel, so the table can catch them here. Focus
// events do not climb, which is why OnKillFocus is bound to the fields themselves.
wxBEGIN_EVENT_TABLE(CStairsToolbar, wxPanel)
    EVT_TOGGLEBUTTON(ID_SEGMENT, CStairsToolbar::OnLinearStairsClick)
    EVT_TOGGLEBUTTON(ID_SPIRAL, CStairsToolbar::OnSpiralStairsClick)
    EVT_TOGGLEBUTTON(ID_PLATFORM, CStairsToolbar::OnPlatformStairsClick)
    EVT_CHOICE(ID_PEN_CHOICE, CStairsToolbar::OnPenTypeComboSelected)
    EVT_CHECKBOX(ID_PROPORTIONS, CStairsToolbar::OnProportionsCheckClick)
    EVT_TEXT(ID_WIDTH, CStairsToolbar::OnWidthUpdated)
    EVT_TEXT(ID_HEIGHT, CStairsToolbar::OnHeightUpdated)
wxEND_EVENT_TABLE()

CStairsToolbar::CStairsToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool CStairsToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The children are built by a callback, so the shared helper decides at which point of the
    // creation CreateControls runs.
    return CreateToolbarPanel(this, parent, id, pos, size, style, [this] { CreateControls(); });
}

wxComboSlider* CStairsToolbar::GetField(Control field) const
{
    // The cast is unchecked: only WIDTH and HEIGHT are combo sliders. The result is null before
    // CreateControls.
    return static_cast<wxComboSlider*>(m_controls[field]);
}

CPenPreviewStatic* CStairsToolbar::GetPenPreview() const
{
    return static_cast<CPenPreviewStatic*>(m_controls[PEN_PREVIEW]);
}

void CStairsToolbar::CreateControls()
{
    SetName("Stairs Toolbar");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    // The images must be loaded before the loop below, which hands them to the toggle
    // constructors.
    SetSizedBitmaps();

    const int toggleIds[kImageCount] = {ID_SEGMENT, ID_SPIRAL, ID_PLATFORM};
    for (int b = 0; b < kImageCount; ++b) {
        auto* toggle = new wxBitmapToggleButton(this, toggleIds[b], m_images[b], wxDefaultPosition, wxDefaultSize,
                                                wxBU_EXACTFIT, wxDefaultValidator, "check");
        toggle->SetValue(false);
        m_controls[kToggles[b]] = toggle;
    }
    m_controls[SEPARATOR] = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    m_controls[PEN_LABEL] = new wxStaticText(this, ID_PEN_LABEL, _("Pen"));
    m_controls[PEN_CHOICE] = new wxChoice(this, ID_PEN_CHOICE);
    m_controls[PEN_PREVIEW] = new CPenPreviewStatic(this, ID_PEN_PREVIEW, wxDefaultPosition, wxSize(55, 20), 0);
    auto* proportions = new wxCheckBox(this, ID_PROPORTIONS, _("Fixed Proportions"), wxDefaultPosition,
                                       wxDefaultSize, wxALIGN_RIGHT);
    proportions->SetValue(false);
    m_controls[PROPORTIONS] = proportions;
    auto field = [this](int id) {
        return new wxComboSlider(this, id, wxEmptyString, wxDefaultPosition, wxSize(70, -1), wxTE_PROCESS_ENTER);
    };
    m_controls[WIDTH_LABEL] = new wxStaticText(this, ID_WIDTH_LABEL, _("Width"));
    m_controls[WIDTH] = field(ID_WIDTH);
    m_controls[HEIGHT_LABEL] = new wxStaticText(this, ID_HEIGHT_LABEL, _("Height"));
    m_controls[HEIGHT] = field(ID_HEIGHT);
    // The sizer takes the children in Control order, so that enum fixes the layout from left to
    // right. Each slot must be filled by now.
    for (int c = 0; c < CONTROL_COUNT; ++c)
        sizer->Add(m_controls[c], 0, c == SEPARATOR ? wxEXPAND | wxALL : wxALL | wxALIGN_CENTER_VERTICAL, 5);

    // Bound on each field because a focus event is not passed on to the parent. OnKillFocus tells
    // the two apart by window id.
    for (Control f : {WIDTH, HEIGHT})
        m_controls[f]->Bind(wxEVT_KILL_FOCUS, &CStairsToolbar::OnKillFocus, this);
    for (int b = 0; b < kImageCount; ++b)
        m_controls[kToggles[b]]->SetToolTip(wxGetTranslation(kTips[b]));
    auto* choice = static_cast<wxChoice*>(m_controls[PEN_CHOICE]);
    // The two entries must stay in the order of kEntryPens, since the selection index is used to
    // look up the pen.
    choice->Append(_("Line"));
    // The accented letter is written as its UTF-8 bytes, so the text does not depend on the
    // encoding the source is compiled with.
    choice->Append(wxGetTranslation(wxString::FromUTF8("B\xc3\xa9zier curve")));
    for (Control f : {WIDTH, HEIGHT}) {
        GetField(f)->SetRange(1, 100);
        GetField(f)->SetUnits(wxEmptyString);
    }
    // Shows the record as it stands, so that only one of the two groups is visible from the start.
    UpdateToolBar();
}

void CStairsToolbar::SetToolBar(const CStairsToolSettings& settings)
{
    // The copy comes before the display: the text events raised while the fields are filled
    // compare against m_settings and would otherwise be taken for typing.
    m_settings = settings;
    UpdateToolBar();
}

// Pen 3 selects "Line", pen 1 "Bézier curve"; other pens leave the choice.
void CStairsToolbar::SelectPenEntry()
{
    for (int entry = 0; entry < 2; ++entry)
        if (kEntryPens[entry] == m_settings.PenType)
            static_cast<wxChoice*>(m_controls[PEN_CHOICE])->SetSelection(entry);
}

void CStairsToolbar::ShowPenGroup()
{
    SelectPenEntry();
    GetPenPreview()->SetPreviewParameters(m_settings);
    for (Control c : kSizeGroup)
        m_controls[c]->Hide();
    for (Control c : kPenGroup)
        m_controls[c]->Show();
}

// The fields show the record's numbers (their text events find them equal and post nothing) and
// can be edited only with fixed proportions.
void CStairsToolbar::ShowSizeGroup()
{
    static_cast<wxCheckBox*>(m_controls[PROPORTIONS])->SetValue(m_settings.FixedProportions);
    for (Control f : {WIDTH, HEIGHT})
        m_controls[f]->Enable(m_settings.FixedProportions);
    GetField(WIDTH)->SetValue(wxString::Format("%d", m_settings.ProportionWidth));
    GetField(HEIGHT)->SetValue(wxString::Format("%d", m_settings.ProportionHeight));
    for (Control c : kPenGroup)
        m_controls[c]->Hide();
    for (Control c : kSizeGroup)
        m_controls[c]->Show();
}

void CStairsToolbar::UpdateToolBar()
{
    // Before the controls exist there is nothing to show; the record is kept and CreateControls
    // displays it later.
    if (m_controls[SEGMENT] == nullptr)
        return;
    const int type = m_settings.StairKind;
    if (type >= STAIR_TYPE_SEGMENT && type <= STAIR_TYPE_PLATFORM) {
        // SetValue on a toggle raises no click event, so pressing and releasing here does not run
        // the click handlers.
        for (int b = 0; b < kImageCount; ++b)
            static_cast<wxBitmapToggleButton*>(m_controls[kToggles[b]])->SetValue(b == type);
        if (type == STAIR_TYPE_SEGMENT)
            ShowPenGroup();
        else
            ShowSizeGroup();
    }
    // Hidden children take no room in the sizer, so the bar is laid out and resized after a group
    // has been swapped.
    Layout();
    Fit();
}

void CStairsToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kSettingsCode);
}

// The clicked toggle keeps the state the click gave it (a pressed one comes up released); the
// other two are released.
void CStairsToolbar::OnLinearStairsClick(wxCommandEvent&)
{
    m_settings.StairKind = STAIR_TYPE_SEGMENT;
    static_cast<wxBitmapToggleButton*>(m_controls[SPIRAL])->SetValue(false);
    static_cast<wxBitmapToggleButton*>(m_controls[PLATFORM])->SetValue(false);
    ShowPenGroup();
    SendSettingsUpdate();
    Layout();
    Fit();
}

void CStairsToolbar::OnSpiralStairsClick(wxCommandEvent&)
{
    OnSizedStairsClick(STAIR_TYPE_SPIRAL);
}

void CStairsToolbar::OnPlatformStairsClick(wxCommandEvent&)
{
    OnSizedStairsClick(STAIR_TYPE_PLATFORM);
}

// The pen stays in the record while spiral or platform stairs are drawn.
void CStairsToolbar::OnSizedStairsClick(StairType type)
{
    m_settings.StairKind = type;
    // Works because a toggle's index equals its stair type; the clicked one is left out.
    for (int b = 0; b < kImageCount; ++b)
        if (b != type)
            static_cast<wxBitmapToggleButton*>(m_controls[kToggles[b]])->SetValue(false);
    ShowSizeGroup();
    SendSettingsUpdate();
    Layout();
    Fit();
}

void CStairsToolbar::OnPenTypeComboSelected(wxCommandEvent&)
{
    // With nothing selected the index is -1 and the record keeps its pen.
    const int entry = static_cast<wxChoice*>(m_controls[PEN_CHOICE])->GetSelection();
    if (entry == 0 || entry == 1)
        m_settings.PenType = kEntryPens[entry];
    // Brings the preview in line with the new pen before the record is posted.
    UpdateToolBar();
    SendSettingsUpdate();
}

void CStairsToolbar::OnProportionsCheckClick(wxCommandEvent&)
{
    // Unticking only disables the fields. The width and height stay in the record and are posted
    // with it, so ticking again brings the same numbers back.
    m_settings.FixedProportions = static_cast<wxCheckBox*>(m_controls[PROPORTIONS])->GetValue();
    for (Control f : {WIDTH, HEIGHT})
        m_controls[f]->Enable(m_settings.FixedProportions);
    SendSettingsUpdate();
}

// While typing, only a positive number that differs from the stored one is taken; anything else
// stays in the field as typed until the field is left.
void CStairsToolbar::NumberTyped(Control field, int& number)
{
    // A text event raised while the field is still being constructed would arrive before its
    // pointer is stored.
    if (m_controls[field] == nullptr)
        return;
    // Each keystroke counts. With 10 stored, replacing the text by 25 posts 2 after the first
    // digit and 25 after the second.
    const int typed = TypedInt(GetField(field)->GetValue());
    if (typed <= 0 || typed == number)
        return;
    number = typed;
    SendSettingsUpdate();
}

void CStairsToolbar::OnWidthUpdated(wxCommandEvent&)
{
    NumberTyped(WIDTH, m_settings.ProportionWidth);
}

void CStairsToolbar::OnHeightUpdated(wxCommandEvent&)
{
    NumberTyped(HEIGHT, m_settings.ProportionHeight);
}

// Leaving a field with a number other than the stored one stores it, at least 1, and writes it
// back. There is no upper bound: the slider's 100 only limits the drop-down.
void CStairsToolbar::OnKillFocus(wxFocusEvent& event)
{
    // CONTROL_COUNT stands for neither field; such an event is only passed on.
    Control field = CONTROL_COUNT;
    if (event.GetId() == ID_WIDTH)
        field = WIDTH;
    else if (event.GetId() == ID_HEIGHT)
        field = HEIGHT;
    if (field != CONTROL_COUNT && m_controls[field] != nullptr) {
        // A reference into the record, so the assignment below changes the stored number itself.
        int& number = field == WIDTH ? m_settings.ProportionWidth : m_settings.ProportionHeight;
        // With 10 stored, a typed 0 was ignored by NumberTyped; here it differs from 10, becomes
        // 1, is written back and posted. A typed 250 was already stored while typing, so it is
        // equal and nothing happens.
        const int typed = TypedInt(GetField(field)->GetValue());
        if (typed != number) {
            // stored before the text is rewritten, so that the rewrite's own text event finds
            // it equal and the change is posted once
            number = typed <= 0 ? 1 : typed;
            GetField(field)->SetValue(wxString::Format("%d", number));
            SendSettingsUpdate();
        }
    }
    // Focus events must be skipped, or the native control misses its own handling of the focus
    // loss.
    event.Skip();
}

void CStairsToolbar::SetUISize(UISize size)
{
    // Stored first, because SetSizedBitmaps picks the images by m_uiSize and m_colorTemp.
    m_uiSize = size;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CStairsToolbar::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CStairsToolbar::SetSizedBitmaps()
{
    LoadToolbarImages(m_uiSize, m_colorTemp, kImageNames, kImageCount, m_images);
}

void CStairsToolbar::SetBitmapsToButtons()
{
    // A size or colour temperature may be set before the controls exist; CreateControls then
    // builds the toggles from images loaded with the stored values.
    if (m_controls[SEGMENT] == nullptr)
        return;
    wxAnyButton* buttons[kImageCount];
    for (int b = 0; b < kImageCount; ++b)
        buttons[b] = static_cast<wxAnyButton*>(m_controls[kToggles[b]]);
    PutImagesOnButtons(this, buttons, m_images, kImageCount);
}

void CStairsToolbar::SetAppColorTheme(AppColorTheme theme)
{
    // The callback is left empty here; the zone bar uses it to pass the theme on to its nested
    // panels.
    ColourToolbar(this, theme, {});
}
