/*
 * Edits map projection settings in m_options and shows accepted changes in the preview. Typed
 * numbers pass up to three gates: the typing handlers store only what is valid at once, the check
 * after a field loses the focus corrects or restores its text, and OnOkClick reads the width and
 * degree fields again and refuses a set that does not fit together. UpdateProjectionOptions writes
 * the record back to the controls and decides which are enabled, so a change of type or of the
 * label switch goes through it. The map size and m_options must be set before OnInitDialog loads
 * from them.
 */
#include "dialogs/overlays/ProjectionDlg.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/FitToEntries.h"
#include "controls/FontChoice.h"
#include "controls/LineStyleCombo.h"
#include "controls/previews/ProjectionPreviewStatic.h"
#include "dialogs/common/DialogColours.h"
#include "dialogs/common/TypedNumber.h"
#include "dialogs/overlays/OverlayDialogShared.h"

namespace {

// Smallest width stored while typing; a smaller number is raised to it when the field is left. The
// slider itself may start lower, at kMinSliderWidth or the map's width.
constexpr int kMinProjWidth = 1000;
constexpr int kMinSliderWidth = 500;

wxString Degrees(long long value)
{
    // The wide literal keeps the degree sign independent of the narrow character set. ReadDegrees
    // stops at that sign, so the text reads back as the same number.
    return wxString::Format(L"%lld\u00B0", value);
}

wxColour Opaque(Gdiplus::Color color)
{
    // Alpha is dropped here and set to 255 in FromPicker: line and label opacity are separate
    // percentages in the record.
    return wxColour(color.GetR(), color.GetG(), color.GetB());
}

Gdiplus::Color FromPicker(const wxColour& colour)
{
    return Gdiplus::Color(255, colour.Red(), colour.Green(), colour.Blue());
}

void ErrorBox(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_ERROR, nullptr);
}

// The corrections of the degree fields when left with a value the record does not hold; the
// opposite bound and the interval as the record holds them.
long long CorrectTop(long long v, const CProjectionOptions& o)
{
    // A top at or below the bottom is placed two intervals above it, the smallest span of which
    // the interval is still at most half. With bottom 10 and interval 15, a typed 5 gives 40. 2LL
    // makes the sum 64-bit, so it cannot overflow int.
    if (v <= o.latBottom)
        return o.latBottom + 2LL * o.latInterval;
    return v >= 91 ? 90 : v;
}

long long CorrectBottom(long long v, const CProjectionOptions& o)
{
    // The range test comes first: -100 gives -90 whatever the top is. With top 40 and interval 10,
    // a typed 50 gives 20.
    if (v <= -91)
        return -90;
    return v >= o.latTop ? o.latTop - 2LL * o.latInterval : v;
}

long long CorrectLatInterval(long long v, const CProjectionOptions& o)
{
    // Widened before subtracting, so extreme bounds cannot overflow. The division drops the
    // remainder: top 50 and bottom 5 give 22, so a typed 30 becomes 22.
    const long long half = (static_cast<long long>(o.latTop) - o.latBottom) / 2;
    if (v <= 0)
        return 1;
    return v > half ? half : v;
}

long long CorrectLeft(long long v, const CProjectionOptions& o)
{
    // Same order as in CorrectBottom, with 180 degrees as the limit: -200 gives -180; with right
    // 60 and interval 20, a typed 70 gives 20.
    if (v <= -181)
        return -180;
    return v >= o.lonRight ? o.lonRight - 2LL * o.lonInterval : v;
}

long long CorrectRight(long long v, const CProjectionOptions& o)
{
    // With left -30 and interval 10, a typed -40 gives -10, while 200 gives 180.
    if (v <= o.lonLeft)
        return o.lonLeft + 2LL * o.lonInterval;
    return v >= 181 ? 180 : v;
}

long long CorrectLongInterval(long long v, const CProjectionOptions& o)
{
    // The full circle from -180 to 180 gives a half of 180, so a typed 270 becomes 180, and 0
    // becomes 1.
    const long long half = (static_cast<long long>(o.lonRight) - o.lonLeft) / 2;
    if (v <= 0)
        return 1;
    return v > half ? half : v;
}

} // namespace

// The font size combo has two entries because it is editable: a picked list entry and a typed text
// arrive as different events. Leaving a field is not listed, since focus events do not propagate
// to the dialog; CreateControls binds them.
wxBEGIN_EVENT_TABLE(CProjectionDlg, wxDialog)
    EVT_INIT_DIALOG(CProjectionDlg::OnInitDialog)
    EVT_CHOICE(ID_TYPE, CProjectionDlg::OnProjectionComboSelected)
    EVT_TEXT(ID_WIDTH, CProjectionDlg::OnProjWidthEditTextUpdated)
    EVT_TEXT(ID_LAT_TOP, CProjectionDlg::OnLatTopTextUpdated)
    EVT_TEXT(ID_LAT_BOTTOM, CProjectionDlg::OnLatBottomTextUpdated)
    EVT_TEXT(ID_LAT_INTERVAL, CProjectionDlg::OnLatIntervalTextUpdated)
    EVT_TEXT(ID_LONG_LEFT, CProjectionDlg::OnLongLeftTextUpdated)
    EVT_TEXT(ID_LONG_RIGHT, CProjectionDlg::OnLongRightTextUpdated)
    EVT_TEXT(ID_LONG_INTERVAL, CProjectionDlg::OnLongIntervalTextUpdated)
    EVT_TEXT(ID_LINE_WIDTH, CProjectionDlg::OnWidthEditTextUpdated)
    EVT_COMBOBOX(ID_LINE_STYLE, CProjectionDlg::OnStyleComboSelected)
    EVT_COLOURPICKER_CHANGED(ID_LINE_COLOUR, CProjectionDlg::OnLineColorButtonColourPickerChanged)
    EVT_TEXT(ID_LINE_OPACITY, CProjectionDlg::OnOpacityEditTextUpdated)
    EVT_CHECKBOX(ID_SHOW_LABELS, CProjectionDlg::OnAngleLabelCheckClick)
    EVT_COMBOBOX(ID_FONT, CProjectionDlg::OnFontComboSelected)
    EVT_COMBOBOX(ID_FONT_SIZE, CProjectionDlg::OnFontSizeComboSelected)
    EVT_TEXT(ID_FONT_SIZE, CProjectionDlg::OnFontSizeComboUpdated)
    EVT_COLOURPICKER_CHANGED(ID_FONT_COLOUR, CProjectionDlg::OnFontColorButtonColourPickerChanged)
    EVT_TEXT(ID_FONT_OPACITY, CProjectionDlg::OnFontopacityEditTextUpdated)
    EVT_BUTTON(ID_OK, CProjectionDlg::OnOkClick)
wxEND_EVENT_TABLE()

CProjectionDlg::CProjectionDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                               const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme), m_temperature(temperature)
{
    Create(parent, id, title, pos, size, style);
}

CProjectionDlg::~CProjectionDlg() = default;

bool CProjectionDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                            const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    // The window must exist before CreateControls gives it children, and the sizer must be filled
    // before it sets the least size.
    wxDialog::Create(parent, id, title, pos, size, style, "dialog");
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CProjectionDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 0, wxALL, 5);
    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxALL, 5);
    auto slider = [](wxWindow* parent, int id) {
        return new wxComboSlider(parent, id, wxEmptyString, wxDefaultPosition, wxSize(110, -1));
    };
    auto label = [](wxWindow* parent, const wxString& text) { return new wxStaticText(parent, wxID_STATIC, text); };
    // label, control, spacer, label, control
    auto fiveCells = [](wxFlexGridSizer* grid, wxWindow* a, wxWindow* b, wxWindow* c, wxWindow* d) {
        grid->Add(a, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(b, 0, wxALIGN_CENTER_VERTICAL);
        grid->AddSpacer(10);
        grid->Add(c, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(d, 0, wxALIGN_CENTER_VERTICAL);
    };

    auto* sizeBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Current Map Size"));
    left->Add(sizeBox, 0, wxEXPAND | wxALL, 5);
    m_mapSizeText = new wxStaticText(sizeBox->GetStaticBox(), ID_MAP_SIZE, _("Static text"));
    sizeBox->Add(m_mapSizeText, 0, wxALL, 5);

    auto* setupBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Projection Setup"));
    left->Add(setupBox, 0, wxEXPAND | wxALL, 5);
    wxWindow* setup = setupBox->GetStaticBox();
    auto* setupGrid = new wxFlexGridSizer(2, 3, 3);
    setupBox->Add(setupGrid, 0, wxALL, 5);
    m_type = new wxChoice(setup, ID_TYPE);
    m_width = slider(setup, ID_WIDTH);
    setupGrid->Add(label(setup, _("Type")), 0, wxALIGN_CENTER_VERTICAL);
    setupGrid->Add(m_type, 0, wxALIGN_CENTER_VERTICAL);
    setupGrid->Add(label(setup, _("Width")), 0, wxALIGN_CENTER_VERTICAL);
    setupGrid->Add(m_width, 0, wxALIGN_CENTER_VERTICAL);
    auto* bounds = new wxBoxSizer(wxHORIZONTAL);
    setupBox->Add(bounds, 0, wxALL, 5);
    // Builds one titled box with a label and a text field per row. rows and fields are walked in
    // step, so both lists need the same length and order; fields holds the addresses of member
    // pointers, and each new control is stored through them.
    auto degreeBox = [&](const wxString& title, std::initializer_list<std::pair<wxString, int>> rows,
                         std::initializer_list<wxTextCtrl**> fields) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, setup, title);
        bounds->Add(box, 0, wxRIGHT, 5);
        auto* grid = new wxFlexGridSizer(2, 3, 3);
        box->Add(grid, 0, wxALL, 5);
        auto field = fields.begin();
        for (const auto& [text, id] : rows) {
            grid->Add(label(box->GetStaticBox(), text), 0, wxALIGN_CENTER_VERTICAL);
            **field = new wxTextCtrl(box->GetStaticBox(), id, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
            grid->Add(**field, 0, wxALIGN_CENTER_VERTICAL);
            ++field;
        }
    };
    degreeBox(_("Latitude"), {{_("Top"), ID_LAT_TOP}, {_("Bottom"), ID_LAT_BOTTOM}, {_("Interval"), ID_LAT_INTERVAL}},
              {&m_latTop, &m_latBottom, &m_latInterval});
    degreeBox(_("Longitude"),
              {{_("Left"), ID_LONG_LEFT}, {_("Right"), ID_LONG_RIGHT}, {_("Interval"), ID_LONG_INTERVAL}},
              {&m_longLeft, &m_longRight, &m_longInterval});

    auto* lineBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Line Setup"));
    left->Add(lineBox, 0, wxEXPAND | wxALL, 5);
    wxWindow* line = lineBox->GetStaticBox();
    auto* lineGrid = new wxFlexGridSizer(5, 3, 3);
    lineBox->Add(lineGrid, 0, wxALL, 5);
    m_lineWidth = slider(line, ID_LINE_WIDTH);
    m_lineStyle = new CLineStyleCombo(line, ID_LINE_STYLE, wxEmptyString, wxDefaultPosition, wxSize(110, -1), 0,
                                      nullptr, wxCB_READONLY);
    fiveCells(lineGrid, label(line, _("Width")), m_lineWidth, label(line, _("Style")), m_lineStyle);
    m_lineColour = new wxColourPickerInvalidCtrl(m_theme, m_temperature, line, ID_LINE_COLOUR, defaultColor);
    m_lineOpacity = slider(line, ID_LINE_OPACITY);
    fiveCells(lineGrid, label(line, _("Color")), m_lineColour, label(line, _("Opacity")), m_lineOpacity);

    auto* labelBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Angle Label"));
    left->Add(labelBox, 0, wxEXPAND | wxALL, 5);
    wxWindow* labels = labelBox->GetStaticBox();
    m_showLabels = new wxCheckBox(labels, ID_SHOW_LABELS, _("Show"));
    labelBox->Add(m_showLabels, 0, wxALL, 5);
    auto* labelGrid = new wxFlexGridSizer(5, 3, 3);
    labelBox->Add(labelGrid, 0, wxALL, 5);
    m_fontLabel = label(labels, _("Font"));
    m_font = new wxFontChoice(labels, ID_FONT, wxEmptyString, wxDefaultPosition, wxSize(150, -1), 0, nullptr,
                              wxCB_READONLY);
    m_sizeLabel = label(labels, _("Size"));
    m_fontSize = new wxComboBox(labels, ID_FONT_SIZE, wxEmptyString, wxDefaultPosition, wxSize(80, -1), 0, nullptr,
                                wxCB_DROPDOWN);
    fiveCells(labelGrid, m_fontLabel, m_font, m_sizeLabel, m_fontSize);
    m_colourLabel = label(labels, _("Color"));
    m_fontColour = new wxColourPickerInvalidCtrl(m_theme, m_temperature, labels, ID_FONT_COLOUR, defaultColor);
    m_opacityLabel = label(labels, _("Opacity"));
    m_fontOpacity = slider(labels, ID_FONT_OPACITY);
    fiveCells(labelGrid, m_colourLabel, m_fontColour, m_opacityLabel, m_fontOpacity);

    // The size is given in dialog units, so the preview scales with the dialog's font.
    m_preview = new CProjectionPreviewStatic(this, ID_PREVIEW, wxDefaultPosition,
                                             ConvertDialogToPixels(wxSize(270, 249)));
    right->Add(m_preview, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    auto* ok = new wxButton(this, ID_OK, _("OK"));
    ok->SetDefault();   // Enter in a field presses OK
    buttons->Add(ok, 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0);

    // Each field that accepts typed text is checked on leaving it; the read-only lists and the
    // colour pickers take no typed text. The loop needs these controls to be built already.
    for (wxWindow* field : std::initializer_list<wxWindow*>{m_width, m_latTop, m_latBottom, m_latInterval, m_longLeft,
                                                            m_longRight, m_longInterval, m_lineWidth, m_lineOpacity,
                                                            m_fontOpacity, m_fontSize})
        field->Bind(wxEVT_KILL_FOCUS, &CProjectionDlg::OnKillFocus, this);
    ApplyDialogColours(this, m_theme);
}

std::optional<long long> CProjectionDlg::ReadDegrees(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const char* start = utf8.data();
    char* end = nullptr;
    // strtoll sets errno only on failure, so an old ERANGE would make a good number look out of
    // range.
    errno = 0;
    // Leading blanks are skipped and reading stops at the first character that is no digit: "45
    // px" gives 45 and "12.7" gives 12.
    const long long value = std::strtoll(start, &end, 10);
    // Nothing read, as in an empty field or a lone minus, and a number beyond long long both count
    // as no number.
    if (end == start || errno == ERANGE)
        return std::nullopt;
    return value;
}

void CProjectionDlg::RefreshPreview()
{
    m_preview->SetPreviewParameters(m_options);
}

// ---------------------------------------------------------------- loading

void CProjectionDlg::OnInitDialog(wxInitDialogEvent& event)
{
    m_mapSizeText->SetLabel(_("Width: ") + wxString::Format("%d px      ", m_mapSize.x) + _("Height: ") +
                            wxString::Format("%d px", m_mapSize.y));
    // The list position is the projection type: OnProjectionComboSelected casts the index, so the
    // order must match the ProjectionType values.
    for (const wxString& type : {_("Equirectangular"), _("Mercator - Cylindrical"), _("Mercator - Transverse"),
                                 _("Robinson"), _("Winkel Tripel"), _("Azimuthal Equidistant - North Pole"),
                                 _("Azimuthal Equidistant - South Pole")})
        m_type->Append(type);
    // the dialog was laid out before the types were in: it grows to show the longest whole
    FitToEntries(m_type);
    if (GetSizer() != nullptr)
        GetSizer()->SetSizeHints(this);
    for (const wxString& style : LineStyleEntries())
        m_lineStyle->Append(style);
    // a map narrower than the slider's usual least width starts the slider at the map's width
    m_width->SetRange(std::min(kMinSliderWidth, m_mapSize.x), m_mapSize.x);
    m_width->SetUnits("px");
    m_lineWidth->SetRange(1, 10);
    m_lineWidth->SetUnits("px");
    for (wxComboSlider* opacity : {m_lineOpacity, m_fontOpacity}) {
        opacity->SetRange(10, 100);
        opacity->SetUnits("%");
    }
    m_font->SetPopupMaxHeight(300);
    m_font->SetTrueTypeOnly(true);
    // The names must be in the list before the record's face can be selected.
    m_font->LoadFontNames();
    m_font->SelectFont(m_options.labelFont.GetFace());
    for (const wxString& size : FontSizeEntries())
        m_fontSize->Append(size);
    m_preview->SetMapSize(m_mapSize);
    UpdateProjectionOptions();
    // Set last: OnKillFocus ignores focus changes until the fields hold the record's values.
    m_initialized = true;
    event.Skip();
}

// Writes the whole record to the controls. The handler of a number field then finds the number
// equal to the stored one and returns, so the preview is refreshed once, at the end.
void CProjectionDlg::UpdateProjectionOptions()
{
    // The writes below pass through the typing handlers, which may read the record: each
    // value is taken before its field is written.
    const CProjectionOptions o = m_options;
    SelectEntry(m_type, o.projectionType);
    m_width->SetValue(wxString::Format("%d px", o.projWidth));
    // An azimuthal type locks all four bounds, the transverse Mercator only left and right; the
    // intervals stay editable for every type. Locked fields still show the record's values, and
    // OnOkClick still checks them.
    const bool latitudes = o.projectionType != PROJECTION_TYPE_AZIMUTHAL_NORTH &&
                           o.projectionType != PROJECTION_TYPE_AZIMUTHAL_SOUTH;
    const bool longitudes = latitudes && o.projectionType != PROJECTION_TYPE_TRANSVERSE_MERCATOR;
    m_latTop->Enable(latitudes);
    m_latBottom->Enable(latitudes);
    m_longLeft->Enable(longitudes);
    m_longRight->Enable(longitudes);
    m_latTop->SetValue(Degrees(o.latTop));
    m_latBottom->SetValue(Degrees(o.latBottom));
    m_longLeft->SetValue(Degrees(o.lonLeft));
    m_longRight->SetValue(Degrees(o.lonRight));
    m_latInterval->SetValue(Degrees(o.latInterval));
    m_longInterval->SetValue(Degrees(o.lonInterval));
    m_lineColour->SetColour(Opaque(o.lineColor));
    SelectEntry(m_lineStyle, o.lineStyle);
    m_lineWidth->SetValue(wxString::Format("%d px", o.lineWidth));
    m_lineOpacity->SetValue(wxString::Format("%d%%", o.lineOpacity));
    m_font->SelectFont(o.labelFont.GetFace());
    ShowFontSize(m_fontSize, o.labelFont.GetSize());
    m_fontOpacity->SetValue(wxString::Format("%d%%", o.labelOpacity));
    m_fontColour->SetColour(Opaque(o.labelFont.GetColor()));
    m_showLabels->SetValue(o.showLabels);
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_font, m_fontSize, m_fontOpacity, m_fontColour,
                                                             m_opacityLabel, m_fontLabel, m_sizeLabel, m_colourLabel})
        window->Enable(o.showLabels);
    RefreshPreview();
}

// ---------------------------------------------------------------- handlers

void CProjectionDlg::OnProjectionComboSelected(wxCommandEvent&)
{
    if (m_type->GetSelection() < 0)
        return;
    m_options.projectionType = ProjectionType(m_type->GetSelection());
    UpdateProjectionOptions();
}

void CProjectionDlg::OnProjWidthEditTextUpdated(wxCommandEvent&)
{
    const int value = TypedInt(m_width->GetValue());
    // Refused text stays in the field, so a number can be typed digit by digit: 2000 passes 2, 20
    // and 200 without touching the record.
    if (value < kMinProjWidth || value == m_options.projWidth || value > m_mapSize.x)
        return;
    m_options.projWidth = value;
    RefreshPreview();
}

// Stores a typed degree value once it is valid. accept sees the full 64-bit number, and each
// caller's test keeps it within int, so the cast after it loses nothing. A lone minus, on the way
// to -45, reads as no number and is ignored; where the bounds allow, -4 is stored and then
// replaced by -45.
template <class Accept>
void CProjectionDlg::TypeDegrees(wxTextCtrl* field, int& stored, Accept accept)
{
    const std::optional<long long> value = ReadDegrees(field->GetValue());
    if (!value || *value == stored || !accept(*value))
        return;
    stored = int(*value);
    RefreshPreview();
}

void CProjectionDlg::OnLatTopTextUpdated(wxCommandEvent&)
{
    // The opposite bound is read when the lambda runs, so the test uses the current record. Equal
    // bounds are refused. The interval is not adjusted when a bound moves; OnOkClick refuses one
    // that has become too large.
    TypeDegrees(m_latTop, m_options.latTop,
                [this](long long v) { return v >= -90 && v <= 90 && v > m_options.latBottom; });
}

void CProjectionDlg::OnLatBottomTextUpdated(wxCommandEvent&)
{
    TypeDegrees(m_latBottom, m_options.latBottom,
                [this](long long v) { return v >= -90 && v <= 90 && v < m_options.latTop; });
}

void CProjectionDlg::OnLatIntervalTextUpdated(wxCommandEvent&)
{
    // At most half the span, so at least two intervals fit: top 80 and bottom 10 allow 1 to 35.
    TypeDegrees(m_latInterval, m_options.latInterval, [this](long long v) {
        return v >= 1 && v <= (static_cast<long long>(m_options.latTop) - m_options.latBottom) / 2;
    });
}

void CProjectionDlg::OnLongLeftTextUpdated(wxCommandEvent&)
{
    TypeDegrees(m_longLeft, m_options.lonLeft,
                [this](long long v) { return v >= -180 && v <= 180 && v < m_options.lonRight; });
}

void CProjectionDlg::OnLongRightTextUpdated(wxCommandEvent&)
{
    TypeDegrees(m_longRight, m_options.lonRight,
                [this](long long v) { return v >= -180 && v <= 180 && v > m_options.lonLeft; });
}

void CProjectionDlg::OnLongIntervalTextUpdated(wxCommandEvent&)
{
    // The same half-span rule: left -10 and right 15 allow up to 12.
    TypeDegrees(m_longInterval, m_options.lonInterval, [this](long long v) {
        return v >= 1 && v <= (static_cast<long long>(m_options.lonRight) - m_options.lonLeft) / 2;
    });
}

// Ignores a number outside the bounds without touching the text. An opacity of 100 typed digit by
// digit: 1 is below 10 and ignored, 10 is stored, then 100.
void CProjectionDlg::TypeWhole(wxComboSlider* field, int& stored, int lower, int upper)
{
    const int value = TypedInt(field->GetValue());
    if (value < lower || value > upper || value == stored)
        return;
    stored = value;
    RefreshPreview();
}

void CProjectionDlg::OnWidthEditTextUpdated(wxCommandEvent&)
{
    TypeWhole(m_lineWidth, m_options.lineWidth, 1, 10);
}

void CProjectionDlg::OnOpacityEditTextUpdated(wxCommandEvent&)
{
    TypeWhole(m_lineOpacity, m_options.lineOpacity, 10, 100);
}

void CProjectionDlg::OnFontopacityEditTextUpdated(wxCommandEvent&)
{
    TypeWhole(m_fontOpacity, m_options.labelOpacity, 10, 100);
}

void CProjectionDlg::OnStyleComboSelected(wxCommandEvent&)
{
    if (m_lineStyle->GetSelection() < 0)
        return;
    m_options.lineStyle = OutlineStyle(m_lineStyle->GetSelection());
    RefreshPreview();
}

void CProjectionDlg::OnLineColorButtonColourPickerChanged(wxColourPickerEvent&)
{
    m_options.lineColor = FromPicker(m_lineColour->GetColour());
    RefreshPreview();
}

void CProjectionDlg::OnAngleLabelCheckClick(wxCommandEvent&)
{
    m_options.showLabels = m_showLabels->GetValue();
    // Reloaded rather than only redrawn, since the switch enables or disables the font, size,
    // colour and opacity controls with their captions.
    UpdateProjectionOptions();
}

void CProjectionDlg::OnFontComboSelected(wxCommandEvent&)
{
    const int face = m_font->GetSelection();
    if (face < 0)
        return;
    m_options.labelFont.SetFace(m_font->GetString(unsigned(face)));
    RefreshPreview();
}

void CProjectionDlg::OnFontSizeComboSelected(wxCommandEvent&)
{
    const int size = m_fontSize->GetSelection();
    if (size == wxNOT_FOUND)
        return;
    // The size is the entry's text, not its index: index 0 stands for 6.
    m_options.labelFont.SetSize(TypedInt(m_fontSize->GetString(unsigned(size))));
    RefreshPreview();
}

void CProjectionDlg::OnFontSizeComboUpdated(wxCommandEvent&)
{
    const int size = TypedInt(m_fontSize->GetValue());
    // Holds back unfinished numbers: 12 passes 1, which is below 6. A size equal to the stored one
    // causes no redraw.
    if (size < 6 || size > 1000 || size == m_options.labelFont.GetSize())
        return;
    m_options.labelFont.SetSize(size);
    RefreshPreview();
}

void CProjectionDlg::OnFontColorButtonColourPickerChanged(wxColourPickerEvent&)
{
    m_options.labelFont.SetColor(FromPicker(m_fontColour->GetColour()));
    RefreshPreview();
}

// ---------------------------------------------------------------- leaving a field

void CProjectionDlg::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (!m_initialized)
        return;
    // Copied out now: the event no longer exists when the delayed check runs.
    const int id = event.GetId();
    CheckAfterFocusLoss(this, [this, id] { CheckField(id); });
}

// Brings text and record back together after a field was left. Where a width, degree or percentage
// changes, it is stored before the field is written, because SetValue passes through the typing
// handler, which then finds no difference and returns.
void CProjectionDlg::CheckField(int id)
{
    switch (id) {
    case ID_WIDTH: {
        const int value = TypedInt(m_width->GetValue());
        // An unchanged number only gets its unit back: 2000 becomes "2000 px".
        if (value == m_options.projWidth) {
            m_width->SetValue(wxString::Format("%d px", value));
            break;
        }
        int corrected = value;
        // Raised without a message, while a width beyond the map is reported: on a 4000 px map,
        // 200 becomes 1000 and 9000 becomes 4000.
        if (value < kMinProjWidth) {
            corrected = kMinProjWidth;
        } else if (value > m_mapSize.x) {
            ErrorBox(_("Projection width cannot be larger than map width."), "Veltrana");
            corrected = m_mapSize.x;
        }
        m_options.projWidth = corrected;
        m_width->SetValue(wxString::Format("%d px", corrected));
        RefreshPreview();
        break;
    }
    case ID_LAT_TOP: CheckDegrees(m_latTop, m_options.latTop, CorrectTop); break;
    case ID_LAT_BOTTOM: CheckDegrees(m_latBottom, m_options.latBottom, CorrectBottom); break;
    case ID_LAT_INTERVAL: CheckDegrees(m_latInterval, m_options.latInterval, CorrectLatInterval); break;
    case ID_LONG_LEFT: CheckDegrees(m_longLeft, m_options.lonLeft, CorrectLeft); break;
    case ID_LONG_RIGHT: CheckDegrees(m_longRight, m_options.lonRight, CorrectRight); break;
    case ID_LONG_INTERVAL: CheckDegrees(m_longInterval, m_options.lonInterval, CorrectLongInterval); break;
    case ID_LINE_WIDTH: CheckWhole(m_lineWidth, m_options.lineWidth, 1, 10, "%d px"); break;
    case ID_LINE_OPACITY: CheckWhole(m_lineOpacity, m_options.lineOpacity, 10, 100, "%d%%"); break;
    case ID_FONT_OPACITY: CheckWhole(m_fontOpacity, m_options.labelOpacity, 10, 100, "%d%%"); break;
    case ID_FONT_SIZE: {
        const double size = m_options.labelFont.GetSize();
        const wxString text = m_fontSize->GetValue();
        // A text found in the list is left alone, which keeps a rounded size as it is: 10.4 is
        // shown as "10", and 10 differs from 10.4 without being an edit. Other text that was not
        // stored, such as 3, is replaced by the record's size.
        if (TypedInt(text) != size && m_fontSize->FindString(text, true) == wxNOT_FOUND)
            ShowFontSize(m_fontSize, size);
        break;
    }
    default: break;
    }
}

// Trace for a top of 90 over a bottom of -90, retyped as 100: the typing handler stores 1, then
// 10, and refuses 100; here 100 differs from the stored 10, CorrectTop gives 90, and record and
// field both return to 90.
void CProjectionDlg::CheckDegrees(wxTextCtrl* field, int& stored,
                                  long long (*correct)(long long, const CProjectionOptions&))
{
    const std::optional<long long> value = ReadDegrees(field->GetValue());
    // a text that reads no number gets the record's value back
    if (!value || *value == stored) {
        field->SetValue(Degrees(stored));
        return;
    }
    // A correction that lands outside the int range cannot be a valid bound either: the
    // nearest int keeps it refused at OK.
    const long long corrected = correct(*value, m_options);
    stored = int(std::clamp<long long>(corrected, INT_MIN, INT_MAX));
    field->SetValue(Degrees(stored));
    RefreshPreview();
}

// format writes the field as well as the bounds in the message, so it must take exactly one int.
void CProjectionDlg::CheckWhole(wxComboSlider* field, int& stored, int lower, int upper, const wxString& format)
{
    const int value = TypedInt(field->GetValue());
    if (value == stored) {
        field->SetValue(wxString::Format(format, stored));
        return;
    }
    // An opacity of 250 becomes 100 after the message names 10% and 100%; a number already in
    // range passes unchanged and without a message.
    const int corrected = std::clamp(value, lower, upper);
    if (corrected != value)
        ErrorBox(RangeMessage(wxString::Format(format, lower), wxString::Format(format, upper)), "Veltrana");
    stored = corrected;
    field->SetValue(wxString::Format(format, stored));
    RefreshPreview();
}

// ---------------------------------------------------------------- OK

void CProjectionDlg::OnOkClick(wxCommandEvent&)
{
    // Read from the fields, not the record: Enter can press OK while a field still holds unchecked
    // text, and a delayed check does nothing once the dialog is no longer modal.
    const int width = TypedInt(m_width->GetValue());
    const std::optional<long long> top = ReadDegrees(m_latTop->GetValue());
    const std::optional<long long> bottom = ReadDegrees(m_latBottom->GetValue());
    const std::optional<long long> latInterval = ReadDegrees(m_latInterval->GetValue());
    const std::optional<long long> left = ReadDegrees(m_longLeft->GetValue());
    const std::optional<long long> right = ReadDegrees(m_longRight->GetValue());
    const std::optional<long long> lonInterval = ReadDegrees(m_longInterval->GetValue());
    // Checked in order, each only once those before it passed; a field that reads no number
    // fails the first check that involves it.
    const std::pair<std::function<bool()>, wxString> checks[] = {
        {[&] { return !top || !bottom || *top <= *bottom; }, _("Latitude Top can not be less than Latitude Bottom.")},
        {[&] { return *top > 90 || *bottom < -90; }, _("Latitude must be in range of 90 to -90.")},
        {[&] { return !left || !right || *right <= *left; },
         _("Longitude Right can not be less than Longitude Left.")},
        {[&] { return *right > 180 || *left < -180; }, _("Longitude must be in range of 180 to -180.")},
        {[&] { return !latInterval || !lonInterval || *latInterval < 1 || *lonInterval < 1; },
         _("Intervals must be greater than 0.")},
        {[&] { return *latInterval > (*top - *bottom) / 2; }, _("Latitude interval too large.")},
        {[&] { return *lonInterval > (*right - *left) / 2; }, _("Longitude interval too large.")},
        {[&] { return width > m_mapSize.x; }, _("Projection width cannot be larger than map width.")},
    };
    // The first failure leaves the dialog open with nothing from these fields written. The order
    // matters beyond the choice of message: the second check dereferences top and bottom, which
    // only the first has proved to hold numbers.
    for (const auto& [fails, message] : checks)
        if (fails()) {
            ErrorBox(message, GetTitle());
            return;
        }
    // Reached only with all checks passed, so the bounds lie within -90 to 90 and -180 to 180 and
    // the casts lose nothing. The line and label settings were already stored by their own
    // handlers.
    m_options.projWidth = width;
    m_options.latBottom = int(*bottom);
    m_options.latTop = int(*top);
    m_options.latInterval = int(*latInterval);
    m_options.lonLeft = int(*left);
    m_options.lonRight = int(*right);
    m_options.lonInterval = int(*lonInterval);
    EndModal(wxID_OK);
}
