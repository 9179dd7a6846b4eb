/*
 * Lets the user choose the rectangle of a map to export, by number or by dragging a frame in a
 * preview, and derives the output size from it. m_settings is the state that both ways share:
 * accepted typing goes into it and on to the preview, and a dragged frame comes back from the
 * preview and is written to the fields. Typed changes keep the rectangle inside the map, with the
 * side giving way to the offset. Fields are rewritten with ChangeValue, which sends no text event,
 * so the handlers do not set each other off.
 */
#include "dialogs/io/ExportAreaDlg.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "controls/previews/MapAreaPreviewStatic.h"
#include "dialogs/common/TypedNumber.h"

namespace {

enum {
    ID_PREVIEW = 9000,
    ID_X_OFFSET = 9001,
    ID_Y_OFFSET = 9002,
    ID_WIDTH = 9003,
    ID_HEIGHT = 9004,
    ID_OK = 9005
};

// The output side when the rectangle was cut to fit: within 500 to 20000 pixels.
constexpr int kMinOutput = 500;
constexpr int kMaxOutput = 20000;

// Formats a number for the fields in plain digits, without grouping.
wxString Whole(int value)
{
    return wxString::Format("%d", value);
}

// Whether the text starts with a whole number; text that is no number is ignored, also where 0
// would be a valid offset.
bool HoldsNumber(const wxString& text)
{
    // Leading blanks and one sign are passed over, so " 12" and "-5" count as numbers, while ""
    // and a lone "-" do not. The range is left to the caller, which refuses -5 as an offset.
    wxString s = text;
    s.Trim(false);
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        s = s.Mid(1);
    return !s.empty() && s[0] >= '0' && s[0] <= '9';
}

} // namespace

wxBEGIN_EVENT_TABLE(CExportAreaDlg, wxDialog)
    EVT_INIT_DIALOG(CExportAreaDlg::OnInitDialog)
    EVT_BUTTON(ID_PREVIEW, CExportAreaDlg::OnMapPreviewClick)
    EVT_TEXT(ID_X_OFFSET, CExportAreaDlg::OnSelareaXoffsetTextUpdated)
    EVT_TEXT(ID_Y_OFFSET, CExportAreaDlg::OnSelareaYoffsetTextUpdated)
    EVT_TEXT(ID_WIDTH, CExportAreaDlg::OnSelareaWidthTextUpdated)
    EVT_TEXT(ID_HEIGHT, CExportAreaDlg::OnSelareaHeightTextUpdated)
    EVT_BUTTON(ID_OK, CExportAreaDlg::OnOkButtonClick)
wxEND_EVENT_TABLE()

CExportAreaDlg::CExportAreaDlg(wxWindow* parent, const CNewAreaMapSettings& settings, Gdiplus::Bitmap* mapBitmap,
                               wxSize mapSize, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
    : m_settings(settings), m_mapBitmap(mapBitmap), m_sourceSize(mapSize)
{
    // Keeps the command events of these controls from reaching the parent window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    // The text handlers must not run yet, hence ChangeValue. The bitmap is not used here either:
    // OnInitDialog passes the pointer on when the dialog is shown, so the bitmap has to live at
    // least until then.
    m_xOffsetText->ChangeValue(Whole(m_settings.GetXOffset()));
    m_yOffsetText->ChangeValue(Whole(m_settings.GetYOffset()));
    m_widthText->ChangeValue(Whole(m_settings.GetSelWidth()));
    m_heightText->ChangeValue(Whole(m_settings.GetSelHeight()));
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

CExportAreaDlg::~CExportAreaDlg() = default;

void CExportAreaDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    m_preview = new CMapAreaPreviewStatic(this, ID_PREVIEW, wxDefaultPosition, wxSize(450, 300));
    top->Add(m_preview, 1, wxEXPAND | wxALL, 5);
    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxEXPAND | wxALL, 5);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Selection Area"));
    right->Add(box, 0, wxEXPAND | wxALL, 5);
    auto* grid = new wxFlexGridSizer(3, 5, 5);
    box->Add(grid, 0, wxALL, 5);
    // Adds one grid row of label, field and unit, and returns the field. The static box is the
    // parent of all three; text events are command events, so they still climb through the box to
    // the dialog's event table.
    auto row = [&](const wxString& label, int id) {
        grid->Add(new wxStaticText(box->GetStaticBox(), wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL);
        auto* text = new wxTextCtrl(box->GetStaticBox(), id, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
        grid->Add(text, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxStaticText(box->GetStaticBox(), wxID_STATIC, _("Pixels")), 0, wxALIGN_CENTER_VERTICAL);
        return text;
    };
    m_xOffsetText = row(_("X Offset:"), ID_X_OFFSET);
    m_yOffsetText = row(_("Y Offset:"), ID_Y_OFFSET);
    m_widthText = row(_("Width:"), ID_WIDTH);
    m_heightText = row(_("Height:"), ID_HEIGHT);
    right->AddStretchSpacer();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    // Since this id is not wxID_OK, the dialog closes through OnOkButtonClick; wxDialog itself
    // handles wxID_CANCEL.
    auto* ok = new wxButton(this, ID_OK, _("OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
}

void CExportAreaDlg::UpdatePreview()
{
    m_preview->SetSettings(m_settings);
}

// Scales the selected rectangle by the percentage in the settings and stores the result as output
// size. At scale 50 a selection of 1500 x 800 gives 750 x 400; with limited set, each side is
// bounded on its own, so the height is raised to 500 and the result is 750 x 500.
void CExportAreaDlg::OutputFromArea(bool limited)
{
    const float factor = m_settings.GetScale() / 100.0f;
    int w = TruncToInt(m_settings.GetSelWidth() * factor);
    int h = TruncToInt(m_settings.GetSelHeight() * factor);
    if (limited) {
        w = std::max(std::min(w, kMaxOutput), kMinOutput);
        h = std::max(std::min(h, kMaxOutput), kMinOutput);
    }
    m_settings.SetMapWidth(w);
    m_settings.SetMapHeight(h);
}

void CExportAreaDlg::OnInitDialog(wxInitDialogEvent&)
{
    // SetValue does send text events, but the handlers find the number already stored and return,
    // so opening the dialog leaves the stored output size as it was.
    m_xOffsetText->SetValue(Whole(m_settings.GetXOffset()));
    m_yOffsetText->SetValue(Whole(m_settings.GetYOffset()));
    m_widthText->SetValue(Whole(m_settings.GetSelWidth()));
    m_heightText->SetValue(Whole(m_settings.GetSelHeight()));
    m_preview->SetMapBitmap(m_mapBitmap, m_sourceSize);
    UpdatePreview();
}

// Cuts the selection where it runs past the right or bottom edge of the map and tells whether it
// did. On a map 1000 wide, offset 700 with width 500 ends at 1200, so the width becomes 300. The
// offset has to be below the map's side already, as OffsetTyped ensures for typed ones, or the
// remaining side would not be positive.
bool CExportAreaDlg::UpdateSelArea()
{
    bool changed = false;
    // Summed in long long because two large int values could overflow.
    if (static_cast<long long>(m_settings.GetXOffset()) + m_settings.GetSelWidth() > m_sourceSize.GetWidth()) {
        m_settings.SetSelWidth(m_sourceSize.GetWidth() - m_settings.GetXOffset());
        m_widthText->ChangeValue(Whole(m_settings.GetSelWidth()));
        changed = true;
    }
    if (static_cast<long long>(m_settings.GetYOffset()) + m_settings.GetSelHeight() > m_sourceSize.GetHeight()) {
        m_settings.SetSelHeight(m_sourceSize.GetHeight() - m_settings.GetYOffset());
        m_heightText->ChangeValue(Whole(m_settings.GetSelHeight()));
        changed = true;
    }
    // A cut side changes the output too, so it is worked out here and a caller that gets true need
    // not do it again.
    if (changed)
        OutputFromArea(true);
    return changed;
}

// Runs on each change of an offset field. Text without a number, a value outside 0 to the map's
// side minus 1 and the value already stored all leave the settings alone.
void CExportAreaDlg::OffsetTyped(bool x)
{
    const wxString text = (x ? m_xOffsetText : m_yOffsetText)->GetValue();
    if (!HoldsNumber(text))
        return;
    const int v = TypedInt(text);
    const int limit = x ? m_sourceSize.GetWidth() : m_sourceSize.GetHeight();
    const int current = x ? m_settings.GetXOffset() : m_settings.GetYOffset();
    if (v < 0 || v >= limit || v == current)
        return;
    if (x)
        m_settings.SetXOffset(v);
    else
        m_settings.SetYOffset(v);
    // The result is not needed: an offset that cuts nothing leaves the selection's size, and with
    // it the output size, unchanged.
    UpdateSelArea();
    UpdatePreview();
}

// The counterpart for width and height, which accepts 1 up to the full side of the map. Zero is
// refused here, so no HoldsNumber test comes first.
void CExportAreaDlg::SideTyped(bool width)
{
    const int v = TypedInt((width ? m_widthText : m_heightText)->GetValue());
    const int limit = width ? m_sourceSize.GetWidth() : m_sourceSize.GetHeight();
    const int current = width ? m_settings.GetSelWidth() : m_settings.GetSelHeight();
    if (v <= 0 || v > limit || v == current)
        return;
    if (width)
        m_settings.SetSelWidth(v);
    else
        m_settings.SetSelHeight(v);
    // Without a cut the output still has to follow the new side; with one, UpdateSelArea has
    // already done it.
    if (!UpdateSelArea())
        OutputFromArea(true);
    UpdatePreview();
}

void CExportAreaDlg::OnSelareaXoffsetTextUpdated(wxCommandEvent&)
{
    OffsetTyped(true);
}

void CExportAreaDlg::OnSelareaYoffsetTextUpdated(wxCommandEvent&)
{
    OffsetTyped(false);
}

void CExportAreaDlg::OnSelareaWidthTextUpdated(wxCommandEvent&)
{
    SideTyped(true);
}

void CExportAreaDlg::OnSelareaHeightTextUpdated(wxCommandEvent&)
{
    SideTyped(false);
}

void CExportAreaDlg::OnMapPreviewClick(wxCommandEvent&)
{
    // Replaces the whole settings, output size included, so the output has to be worked out again
    // after this line.
    m_settings = m_preview->GetSettings();
    UpdatePreview();
    m_xOffsetText->ChangeValue(Whole(m_settings.GetXOffset()));
    m_yOffsetText->ChangeValue(Whole(m_settings.GetYOffset()));
    m_widthText->ChangeValue(Whole(m_settings.GetSelWidth()));
    m_heightText->ChangeValue(Whole(m_settings.GetSelHeight()));
    // A dragged frame gives the output its own size: no limits on this path.
    OutputFromArea(false);
}

void CExportAreaDlg::OnOkButtonClick(wxCommandEvent&)
{
    // The fields are not read here: the handlers have stored each accepted number as it was typed,
    // and refused text leaves the last accepted one standing.
    EndModal(wxID_OK);
}
