/*
 * Turns what the user types, picks or clicks into a zoom factor for the main frame. The factor in
 * m_settings is a plain ratio (1.0 is 100 %) while the field shows a percentage, so the handlers
 * divide by 100 on the way in and UpdateToolBar multiplies by 100 on the way out. Enter, a list
 * choice and "Actual Pixels" store the factor first and then post the record; "Fit To Screen"
 * posts a request of its own and leaves the record alone. CreateControls has to run before the
 * methods that show or read the zoom, as they rely on m_zoomCombo being set.
 */
#include "toolbars/ZoomToolbar.h"

#include <cmath>
#include <cwchar>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include "app/AppMessages.h"
#include "archive/settings/AppTheme.h"
#include "dialogs/common/DecimalPoint.h"
#include "frame/SettingsChangeEvent.h"
#include "toolbars/ToolbarPattern.h"

wxDEFINE_EVENT(UWM_ZOOMTOOLBAR_KILL, wxCommandEvent);

namespace {
constexpr int ID_ZOOM_LABEL = 9000;
constexpr int ID_ZOOM_COMBO = 9001;
constexpr int ID_ACTUAL_PIXELS = 9002;
constexpr int ID_FIT_SCREEN = 9003;

// The entries lie within kMinimumPercent to kMaximumPercent (5 to 2000), which is why
// OnZoomComboSelected stores them without a range check. A new entry has to keep to that range.
const char* const kEntries[] = {"25.00 %",  "33.00 %",  "50.00 %",   "67.00 %",   "100.00 %",
                                "125.00 %", "150.00 %", "200.00 %",  "250.00 %",  "500.00 %",
                                "1000.00 %", "1500.00 %", "2000.00 %"};
// Index of "100.00 %" in kEntries, counted from 0; an entry inserted before it shifts this number.
constexpr int kActualPixelsEntry = 4;

// Rounds to two decimals: 33.337 gives "33.34 %", so the shown text can differ slightly from the
// stored factor.
wxString PercentText(double percent)
{
    return wxString::Format("%.2f %%", percent);
}
}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CZoomToolbar, wxPanel);

wxBEGIN_EVENT_TABLE(CZoomToolbar, wxPanel)
    EVT_COMMAND(wxID_ANY, UWM_ZOOMTOOLBAR_KILL, CZoomToolbar::OnZoomToolbarKill)
    EVT_COMBOBOX(ID_ZOOM_COMBO, CZoomToolbar::OnZoomComboSelected)
    EVT_TEXT(ID_ZOOM_COMBO, CZoomToolbar::OnZoomComboUpdated)
    EVT_TEXT_ENTER(ID_ZOOM_COMBO, CZoomToolbar::OnZoomComboEnter)
    EVT_BUTTON(ID_ACTUAL_PIXELS, CZoomToolbar::OnActualPxButtonClick)
    EVT_BUTTON(ID_FIT_SCREEN, CZoomToolbar::OnFitScreenButtonClick)
wxEND_EVENT_TABLE()

CZoomToolbar::CZoomToolbar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool CZoomToolbar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreateToolbarPanel(this, parent, id, pos, size, style, [this] { CreateControls(); });
}

void CZoomToolbar::CreateControls()
{
    SetName("Zoom Toolbar");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    sizer->Add(new wxStaticText(this, ID_ZOOM_LABEL, _("Zoom")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_zoomCombo = new wxComboBox(this, ID_ZOOM_COMBO, wxString(), wxDefaultPosition, wxSize(80, -1), 0, nullptr,
                                 wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    // 80 pixels leave no room for the text beside GTK's drop-down arrow: widen to the longest
    // entry plus the arrow.
    const int fit = m_zoomCombo->GetTextExtent("2000.00 %").x + m_zoomCombo->GetSizeFromTextSize(0).x;
    if (fit > 80)
        m_zoomCombo->SetMinSize(wxSize(fit, -1));
    sizer->Add(m_zoomCombo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizer->Add(new wxButton(this, ID_ACTUAL_PIXELS, _("Actual Pixels"), wxDefaultPosition, wxDefaultSize,
                            wxBU_EXACTFIT),
               0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizer->Add(new wxButton(this, ID_FIT_SCREEN, _("Fit To Screen"), wxDefaultPosition, wxDefaultSize,
                            wxBU_EXACTFIT),
               0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Focus events do not travel up to the parent window, so the bar's event table would not
    // receive this one; it is bound on the list itself.
    m_zoomCombo->Bind(wxEVT_KILL_FOCUS, &CZoomToolbar::OnKillFocus, this);
    for (const char* entry : kEntries)
        m_zoomCombo->Append(entry);
    UpdateToolBar();
}

void CZoomToolbar::SetToolBar(const CZoomToolSettings& settings)
{
    m_settings = settings;
    UpdateToolBar();
}

void CZoomToolbar::UpdateToolBar()
{
    // ChangeValue raises no text event, unlike SetValue, so showing a stored zoom does not look
    // like typing. A factor of 0.5 shows as 50 percent.
    m_zoomCombo->ChangeValue(PercentText(m_settings.ZoomFactor * 100.0));
}

void CZoomToolbar::SendSettingsUpdate()
{
    SendToolSettings(m_settings, kZoomSettingsCode);
}

void CZoomToolbar::SetAppColorTheme(AppColorTheme theme)
{
    const bool dark = theme == APP_THEME_DARK;
    SetBackgroundColour(dark ? g_darkFrameBackgroundColor : g_unsetColor);
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(dark ? g_darkFrameBackgroundColor : g_unsetColor);
        child->SetForegroundColour(dark ? g_darkWindowForegroundColor : g_unsetColor);
    }
    Refresh();
}

double CZoomToolbar::ReadPercent(const wxString& text)
{
    // the list's entries are written with '.', the shown zoom with the language's decimal point
    const std::wstring wide = WithLocalePoint(text).ToStdWstring();
    // Conversion stops at the first character that cannot belong to the number, so the trailing "
    // %" needs no stripping.
    return std::wcstod(wide.c_str(), nullptr);
}

void CZoomToolbar::OnZoomComboEnter(wxCommandEvent&)
{
    // Typing 150 stores 1.5. Typing 3 is below 5, so the message appears and 0.05 is stored and
    // posted instead. Text without a number reads as 0 and takes the same path.
    const double percent = ReadPercent(m_zoomCombo->GetValue());
    double zoom = percent / 100.0;
    // A number that is not finite ("nan", "inf") is refused like one below the range.
    const bool below = !std::isfinite(percent) || percent < kMinimumPercent;
    if (below || percent > kMaximumPercent) {
        const wxString message = wxGetTranslation("A value between ") + PercentText(kMinimumPercent) +
                                 wxGetTranslation(" and ") + PercentText(kMaximumPercent) +
                                 wxGetTranslation(" is required. Replaced with closest value.");
        ShowAppMessage(message, wxOK | wxICON_EXCLAMATION);
        // Infinity counts as below, so "inf" ends at 5 percent, whereas 5000 ends at 2000 percent.
        const double bound = below ? kMinimumPercent : kMaximumPercent;
        m_zoomCombo->ChangeValue(PercentText(bound));
        zoom = bound / 100.0;
    }
    m_settings.ZoomFactor = zoom;
    SendSettingsUpdate();
    // Rewrites the typed text in the uniform form, so a bare 150 gains its decimals and percent
    // sign.
    UpdateToolBar();
}

void CZoomToolbar::OnZoomComboSelected(wxCommandEvent& event)
{
    const int selection = event.GetSelection();
    // An event without a selection carries -1; it leaves the record as it is and posts nothing.
    if (selection < 0 || selection >= static_cast<int>(m_zoomCombo->GetCount()))
        return;
    m_settings.ZoomFactor = ReadPercent(m_zoomCombo->GetString(selection)) / 100.0;
    SendSettingsUpdate();
}

void CZoomToolbar::OnZoomComboUpdated(wxCommandEvent& event)
{
    event.Skip();
}

void CZoomToolbar::OnActualPxButtonClick(wxCommandEvent&)
{
    m_settings.ZoomFactor = 1.0;
    // Selecting from code raises no combo box event, so OnZoomComboSelected does not run and the
    // record is posted once, by the call below.
    m_zoomCombo->SetSelection(kActualPixelsEntry);
    SendSettingsUpdate();
}

void CZoomToolbar::OnFitScreenButtonClick(wxCommandEvent&)
{
    // No factor is worked out here: m_settings and the field keep the old zoom until SetToolBar
    // brings another.
    wxCommandEvent event(UWM_FITSCREEN_ZOOM, 0);
    event.SetInt(0);
    PostToMainFrame(event);
}

void CZoomToolbar::OnKillFocus(wxFocusEvent& event)
{
    // Queued rather than handled at once, so the field is rewritten only after the focus change
    // has been processed. QueueEvent takes ownership of the new event.
    QueueEvent(new wxCommandEvent(UWM_ZOOMTOOLBAR_KILL, 0));
    // Lets the native control finish its own focus handling.
    event.Skip();
}

void CZoomToolbar::OnZoomToolbarKill(wxCommandEvent&)
{
    // Puts back the stored zoom: with 1.0 in the record, an unconfirmed 80 turns into 100 percent
    // again.
    UpdateToolBar();
}
