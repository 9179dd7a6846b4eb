/*
 * Lets the user cut a rectangle out of an open map and set the size of the new map made from it.
 * The numbers meet in m_settings: a new side is the area side times the scale, so editing the area
 * or the scale recomputes the map size, while editing a map side recomputes the scale and the
 * other side. Text handlers take a number as soon as it is usable and ignore it otherwise; the
 * focus handler then tidies what was left in the size and scale fields. The preview is a second
 * way in, its clicks replacing the settings as a whole. SetNewMapSettings has to run before the
 * dialog is shown, because OnInitDialog fills the fields from it.
 */
#include "dialogs/newmap/NewMapFromAreaDlg.h"

#include <algorithm>
#include <cmath>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "dialogs/newmap/MapDialogShared.h"
#include "dialogs/newmap/NewMapModel.h"
#include "controls/previews/MapAreaPreviewStatic.h"
#include "dialogs/common/DecimalPoint.h"
#include "dialogs/common/TypedNumber.h"

namespace {

// ID_OK is a private id, distinct from wxID_OK, so the closing done by wxDialog for its standard
// button does not apply and OnOkButtonClick has to end the dialog itself. Cancel uses the standard
// wxID_CANCEL and needs no table entry.
enum {
    ID_PREVIEW = 9000,
    ID_NAME = 9001,
    ID_X_OFFSET = 9002,
    ID_Y_OFFSET = 9003,
    ID_SEL_WIDTH = 9004,
    ID_SEL_HEIGHT = 9005,
    ID_SCALE = 9006,
    ID_MAP_WIDTH = 9008,
    ID_MAP_HEIGHT = 9009,
    ID_OK = 9010
};

// Scales below 1 % would make an empty copy; above 2,000,000 % even a one-pixel area fills the
// largest map, so nothing beyond changes the result.
constexpr double kMinAreaScale = 1.0;
constexpr double kMaxAreaScale = 2000000.0;

// A side of the new map: the scaled area side, truncated, within 500 to 20000 pixels.
int ScaledSide(int areaSide, double scale)
{
    // With a scale of 250, an area side of 301 gives 752.5 and so 752, while a side of 100 gives
    // 250 and is raised to 500. A raised or cut side no longer matches the scale exactly, so the
    // new map can have other proportions than the area.
    const double side = std::clamp(std::trunc(areaSide * scale / 100.0), double(kMinMapSize), double(kMaxMapSize));
    return static_cast<int>(side);
}

// Takes a double so that callers can test a computed side before narrowing it to int.
bool InMapRange(double side)
{
    return side >= kMinMapSize && side <= kMaxMapSize;
}

} // namespace

wxBEGIN_EVENT_TABLE(CNewMapFromAreaDlg, wxDialog)
    EVT_INIT_DIALOG(CNewMapFromAreaDlg::OnInitDialog)
    EVT_TEXT(ID_X_OFFSET, CNewMapFromAreaDlg::OnSelareaXoffsetTextUpdated)
    EVT_TEXT(ID_Y_OFFSET, CNewMapFromAreaDlg::OnSelareaYoffsetTextUpdated)
    EVT_TEXT(ID_SEL_WIDTH, CNewMapFromAreaDlg::OnSelareaWidthTextUpdated)
    EVT_TEXT(ID_SEL_HEIGHT, CNewMapFromAreaDlg::OnSelareaHeightTextUpdated)
    EVT_TEXT(ID_SCALE, CNewMapFromAreaDlg::OnMapScaleTextUpdated)
    EVT_TEXT(ID_MAP_WIDTH, CNewMapFromAreaDlg::OnMapWidthTextUpdated)
    EVT_TEXT(ID_MAP_HEIGHT, CNewMapFromAreaDlg::OnMapHeightTextUpdated)
    EVT_BUTTON(ID_OK, CNewMapFromAreaDlg::OnOkButtonClick)
    EVT_BUTTON(ID_PREVIEW, CNewMapFromAreaDlg::OnMapPreviewClick)
wxEND_EVENT_TABLE()

CNewMapFromAreaDlg::CNewMapFromAreaDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                                       const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    // The style stops command events, such as those of the text fields, from travelling on to the
    // parent window. It is set ahead of Create, which makes the actual window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    // Needs the sizer that CreateControls installs; it fits the dialog to its contents and makes
    // that the smallest size.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

CNewMapFromAreaDlg::~CNewMapFromAreaDlg() = default;

// The map size changes meaning here. On entry it is the size of the source map, which is kept in
// m_sourceWidth and m_sourceHeight as the limit for the area; from then on the map size in
// m_settings is that of the new map, starting as the area at 100 %. Passing settings read back
// from this dialog would therefore make the new map's size the limit.
void CNewMapFromAreaDlg::SetNewMapSettings(const CNewAreaMapSettings& settings)
{
    m_settings = settings;
    m_sourceWidth = settings.GetMapWidth();
    m_sourceHeight = settings.GetMapHeight();
    m_settings.SetMapWidth(settings.GetSelWidth());
    m_settings.SetMapHeight(settings.GetSelHeight());
}

void CNewMapFromAreaDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    m_preview = new CMapAreaPreviewStatic(this, ID_PREVIEW, wxDefaultPosition, wxSize(450, 300));
    top->Add(m_preview, 1, wxEXPAND | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxEXPAND | wxALL, 5);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    right->Add(nameRow, 0, wxEXPAND | wxALL, 5);
    nameRow->Add(new wxStaticText(this, wxID_STATIC, _("Map Name:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_nameText = new wxTextCtrl(this, ID_NAME);
    nameRow->Add(m_nameText, 1, wxALIGN_CENTER_VERTICAL);

    // Makes a titled box with a three-column grid and returns both, since the controls take the
    // box as parent and the grid as sizer.
    auto group = [&](const wxString& title) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        right->Add(box, 0, wxEXPAND | wxALL, 5);
        auto* grid = new wxFlexGridSizer(3, 5, 5);
        box->Add(grid, 0, wxALL, 5);
        return std::make_pair(box->GetStaticBox(), grid);
    };
    // Adds exactly three cells, label, field and unit, to match the grid's columns; a row with
    // another count would shift the rows after it.
    auto row = [](std::pair<wxStaticBox*, wxFlexGridSizer*> g, const wxString& label, int id, const wxString& after) {
        g.second->Add(new wxStaticText(g.first, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL);
        auto* text = new wxTextCtrl(g.first, id, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
        g.second->Add(text, 0, wxALIGN_CENTER_VERTICAL);
        g.second->Add(new wxStaticText(g.first, wxID_STATIC, after), 0, wxALIGN_CENTER_VERTICAL);
        return text;
    };
    const auto area = group(_("Selection Area"));
    m_xOffsetText = row(area, _("X Offset:"), ID_X_OFFSET, _("Pixels"));
    m_yOffsetText = row(area, _("Y Offset:"), ID_Y_OFFSET, _("Pixels"));
    m_selWidthText = row(area, _("Width:"), ID_SEL_WIDTH, _("Pixels"));
    m_selHeightText = row(area, _("Height:"), ID_SEL_HEIGHT, _("Pixels"));
    const auto map = group(_("New Map Size"));
    m_scaleText = row(map, _("Scale:"), ID_SCALE, "%");
    m_mapWidthText = row(map, _("Width:"), ID_MAP_WIDTH, _("Pixels"));
    m_mapHeightText = row(map, _("Height:"), ID_MAP_HEIGHT, _("Pixels"));

    right->AddStretchSpacer();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    auto* ok = new wxButton(this, ID_OK, _("OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);

    // Focus events do not propagate to the parent as command events do, so the event table of the
    // dialog would not see them and the handler is bound to the fields themselves.
    for (wxTextCtrl* text : {m_selWidthText, m_selHeightText, m_scaleText, m_mapWidthText, m_mapHeightText})
        text->Bind(wxEVT_KILL_FOCUS, &CNewMapFromAreaDlg::OnKillFocus, this);
}

void CNewMapFromAreaDlg::OnInitDialog(wxInitDialogEvent&)
{
    // SetValue sends a text event, unlike ChangeValue. For the offsets and area sides the handlers
    // find the number already in m_settings and return.
    m_nameText->SetValue(wxString::Format("Untitled-%d", m_untitledNumber));
    m_xOffsetText->SetValue(wxString::Format("%d", m_settings.GetXOffset()));
    m_yOffsetText->SetValue(wxString::Format("%d", m_settings.GetYOffset()));
    m_selWidthText->SetValue(wxString::Format("%d", m_settings.GetSelWidth()));
    m_selHeightText->SetValue(wxString::Format("%d", m_settings.GetSelHeight()));
    m_scaleText->SetValue("100");

    // Has to come before the clamping, after which no side is below the minimum. An area of 300 by
    // 800 brings up the notice and then starts as a map of 500 by 800.
    if (m_settings.GetMapWidth() < kMinMapSize || m_settings.GetMapHeight() < kMinMapSize)
        ShowMinimumSizeNotice();
    m_settings.SetMapWidth(std::clamp(m_settings.GetMapWidth(), kMinMapSize, kMaxMapSize));
    m_settings.SetMapHeight(std::clamp(m_settings.GetMapHeight(), kMinMapSize, kMaxMapSize));
    m_mapWidthText->ChangeValue(wxString::Format("%d", m_settings.GetMapWidth()));
    m_mapHeightText->ChangeValue(wxString::Format("%d", m_settings.GetMapHeight()));

    // The preview gets the source size, not the map size in m_settings, which describes the new
    // map by now.
    m_preview->SetMapBitmap(m_mapBitmap, wxSize(m_sourceWidth, m_sourceHeight));
    m_preview->SetSettings(m_settings);
    // From here on OnKillFocus acts; focus changes during set-up are passed over.
    m_initialised = true;
}

// Derives both map sides from the area and the scale, so the area must already be cut to the
// source map when this runs.
void CNewMapFromAreaDlg::MapSizeFromArea()
{
    m_settings.SetMapWidth(ScaledSide(m_settings.GetSelWidth(), m_settings.GetScale()));
    m_settings.SetMapHeight(ScaledSide(m_settings.GetSelHeight(), m_settings.GetScale()));
}

// Keeps the area inside the source map by shrinking its size, never by moving its offset. With a
// source width of 2000, an offset of 1500 and a width of 800, the width becomes 500. Returns true
// if a side was cut, in which case the map size has been recomputed too. The offset must be below
// the source size, or the side left would be zero or negative.
bool CNewMapFromAreaDlg::UpdateSelArea()
{
    bool changed = false;
    // The sum is formed in long long so that large values cannot overflow int.
    if (static_cast<long long>(m_settings.GetXOffset()) + m_settings.GetSelWidth() > m_sourceWidth) {
        m_settings.SetSelWidth(m_sourceWidth - m_settings.GetXOffset());
        m_selWidthText->ChangeValue(wxString::Format("%d", m_settings.GetSelWidth()));
        changed = true;
    }
    if (static_cast<long long>(m_settings.GetYOffset()) + m_settings.GetSelHeight() > m_sourceHeight) {
        m_settings.SetSelHeight(m_sourceHeight - m_settings.GetYOffset());
        m_selHeightText->ChangeValue(wxString::Format("%d", m_settings.GetSelHeight()));
        changed = true;
    }
    if (changed)
        MapSizeFromArea();
    return changed;
}

// Writes the settings back to the fields and the preview. The kind names the field to leave alone,
// so that text being typed is not replaced under the caret: 1 the scale, 2 the map width, 3 the
// map height. ChangeValue sends no text event, which keeps the handlers from calling each other in
// a loop.
void CNewMapFromAreaDlg::UpdateUI(unsigned short kind)
{
    if (kind != 2 && TypedInt(m_mapWidthText->GetValue()) != m_settings.GetMapWidth())
        m_mapWidthText->ChangeValue(wxString::Format("%d", m_settings.GetMapWidth()));
    if (kind != 3 && TypedInt(m_mapHeightText->GetValue()) != m_settings.GetMapHeight())
        m_mapHeightText->ChangeValue(wxString::Format("%d", m_settings.GetMapHeight()));
    // The scale is shown without decimals while m_settings keeps the finer value, so 133.33
    // appears as 133.
    if (kind != 1 && TypedDoubleEitherPoint(m_scaleText->GetValue()) != m_settings.GetScale())
        m_scaleText->ChangeValue(wxString::Format("%.0f", m_settings.GetScale()));
    // The preview must be kept current, because OnMapPreviewClick replaces m_settings with what
    // the preview returns.
    m_preview->SetSettings(m_settings);
}

bool CNewMapFromAreaDlg::ScaleAcceptable(double scale) const
{
    return scale >= kMinAreaScale && scale <= kMaxAreaScale;
}

void CNewMapFromAreaDlg::OffsetTyped(bool x)
{
    const int t = TypedInt((x ? m_xOffsetText : m_yOffsetText)->GetValue());
    const int current = x ? m_settings.GetXOffset() : m_settings.GetYOffset();
    // Zero is a valid offset, but one equal to the source size is not, as it would leave no pixel
    // for the area. A refused number leaves the settings as they were.
    if (t < 0 || t == current || t >= (x ? m_sourceWidth : m_sourceHeight))
        return;
    if (x)
        m_settings.SetXOffset(t);
    else
        m_settings.SetYOffset(t);
    UpdateSelArea();
    // Kind 1 also serves for offset and area edits, since these do not alter the scale.
    UpdateUI(1);
}

void CNewMapFromAreaDlg::OnSelareaXoffsetTextUpdated(wxCommandEvent&)
{
    OffsetTyped(true);
}

void CNewMapFromAreaDlg::OnSelareaYoffsetTextUpdated(wxCommandEvent&)
{
    OffsetTyped(false);
}

void CNewMapFromAreaDlg::AreaSideTyped(bool width)
{
    const int t = TypedInt((width ? m_selWidthText : m_selHeightText)->GetValue());
    const int current = width ? m_settings.GetSelWidth() : m_settings.GetSelHeight();
    // The limit here is the whole source side, not the room beyond the offset; UpdateSelArea makes
    // that finer cut. With a source width of 2000 and an offset of 500, a typed 1800 passes and is
    // then cut to 1500, in the field as well.
    if (t <= 0 || t == current || t > (width ? m_sourceWidth : m_sourceHeight))
        return;
    if (width)
        m_settings.SetSelWidth(t);
    else
        m_settings.SetSelHeight(t);
    // UpdateSelArea recomputes the map size only when it cuts a side, so the other case is handled
    // here.
    if (!UpdateSelArea())
        MapSizeFromArea();
    UpdateUI(1);
}

void CNewMapFromAreaDlg::OnSelareaWidthTextUpdated(wxCommandEvent&)
{
    AreaSideTyped(true);
}

void CNewMapFromAreaDlg::OnSelareaHeightTextUpdated(wxCommandEvent&)
{
    AreaSideTyped(false);
}

void CNewMapFromAreaDlg::OnMapScaleTextUpdated(wxCommandEvent&)
{
    const double scale = TypedDoubleEitherPoint(m_scaleText->GetValue());
    // The scale is stored as a float, so the typed double is narrowed before comparing; otherwise
    // a value such as 33.3 would look changed each time.
    if (!ScaleAcceptable(scale) || static_cast<float>(scale) == m_settings.GetScale())
        return;
    m_settings.SetScale(static_cast<float>(scale));
    // Partial input counts too. For an area of 1000 by 800, typing 200 passes through 2 and 20,
    // which both give 500 by 500, before reaching 2000 by 1600.
    MapSizeFromArea();
    UpdateUI(1);
}

// Works back from a typed map side to the scale and the other side. For an area of 800 by 600, a
// typed width of 1000 gives a factor of 1.25, a height of 750 and a scale of 125. Both sides have
// to be in range or nothing is taken over; the first digits of a number, below 500, are thus
// passed over.
void CNewMapFromAreaDlg::MapSideTyped(bool width)
{
    const int o = TypedInt((width ? m_mapWidthText : m_mapHeightText)->GetValue());
    const int area = width ? m_settings.GetSelWidth() : m_settings.GetSelHeight();
    const int otherArea = width ? m_settings.GetSelHeight() : m_settings.GetSelWidth();
    const int current = width ? m_settings.GetMapWidth() : m_settings.GetMapHeight();
    // The area test also guards the division below.
    if (!InMapRange(o) || o == current || area <= 0)
        return;
    const double r = static_cast<double>(o) / area;
    const double other = std::trunc(otherArea * r);
    // For an area of 600 by 800, a width of 20000 would need a height of 26666, so the width is
    // refused although it is in range itself.
    if (!InMapRange(other))
        return;
    m_settings.SetScale(static_cast<float>(100.0 * r));
    // The typed side is stored as it is, not recomputed from the scale. An area side of 900 and a
    // typed 1100 give 122.22 %, which rounds down as a float and would come back as 1099.
    if (width) {
        m_settings.SetMapWidth(o);
        m_settings.SetMapHeight(static_cast<int>(other));
    } else {
        m_settings.SetMapHeight(o);
        m_settings.SetMapWidth(static_cast<int>(other));
    }
    UpdateUI(width ? 2 : 3);
}

void CNewMapFromAreaDlg::OnMapWidthTextUpdated(wxCommandEvent&)
{
    MapSideTyped(true);
}

void CNewMapFromAreaDlg::OnMapHeightTextUpdated(wxCommandEvent&)
{
    MapSideTyped(false);
}

void CNewMapFromAreaDlg::OnMapPreviewClick(wxCommandEvent&)
{
    // Takes over the area chosen in the preview. The fields are then set with ChangeValue, so the
    // typed-text handlers do not run on a half-updated set of numbers.
    m_settings = m_preview->GetSettings();
    m_preview->SetSettings(m_settings);
    m_xOffsetText->ChangeValue(wxString::Format("%d", m_settings.GetXOffset()));
    m_yOffsetText->ChangeValue(wxString::Format("%d", m_settings.GetYOffset()));
    m_selWidthText->ChangeValue(wxString::Format("%d", m_settings.GetSelWidth()));
    m_selHeightText->ChangeValue(wxString::Format("%d", m_settings.GetSelHeight()));
    // The map size follows from the new area at the scale in the settings just taken over.
    MapSizeFromArea();
    m_mapWidthText->ChangeValue(wxString::Format("%d", m_settings.GetMapWidth()));
    m_mapHeightText->ChangeValue(wxString::Format("%d", m_settings.GetMapHeight()));
}

// Handles an area side that is too large when its field is left. A number above the source side
// was refused while typing, so the field and the settings differ; the side now takes all the room
// from the offset to the map edge. With a source width of 2000 and an offset of 500, a typed 2500
// becomes 1500.
void CNewMapFromAreaDlg::AreaSideLeft(bool width)
{
    wxTextCtrl* text = width ? m_selWidthText : m_selHeightText;
    const int t = TypedInt(text->GetValue());
    const int current = width ? m_settings.GetSelWidth() : m_settings.GetSelHeight();
    const int room = width ? m_sourceWidth - m_settings.GetXOffset() : m_sourceHeight - m_settings.GetYOffset();
    if (t == current || t <= room)
        return;
    if (width)
        m_settings.SetSelWidth(room);
    else
        m_settings.SetSelHeight(room);
    text->ChangeValue(wxString::Format("%d", room));
    MapSizeFromArea();
    UpdateUI(1);
}

// Puts the stored side back in the field if the typed one was refused, either for its own range or
// for that of the side derived from it. The test repeats the arithmetic of MapSideTyped and has to
// stay in step with it.
void CNewMapFromAreaDlg::MapSideLeft(bool width)
{
    wxTextCtrl* text = width ? m_mapWidthText : m_mapHeightText;
    const int o = TypedInt(text->GetValue());
    const int current = width ? m_settings.GetMapWidth() : m_settings.GetMapHeight();
    if (o == current)
        return;
    const int area = width ? m_settings.GetSelWidth() : m_settings.GetSelHeight();
    const int otherArea = width ? m_settings.GetSelHeight() : m_settings.GetSelWidth();
    const bool derivedOk = area > 0 && InMapRange(std::trunc(otherArea * (static_cast<double>(o) / area)));
    if (!InMapRange(o) || !derivedOk)
        text->ChangeValue(wxString::Format("%d", current));
}

void CNewMapFromAreaDlg::OnKillFocus(wxFocusEvent& event)
{
    // Skipping the event lets the text control do its own focus handling, which wxWidgets requires
    // of focus handlers.
    event.Skip();
    if (!m_initialised)
        return;
    wxObject* source = event.GetEventObject();
    if (source == m_selWidthText) {
        AreaSideLeft(true);
    } else if (source == m_selHeightText) {
        AreaSideLeft(false);
    } else if (source == m_scaleText) {
        const double v = TypedDoubleEitherPoint(m_scaleText->GetValue());
        if (v == m_settings.GetScale())
            return;
        const bool fits = InMapRange(std::trunc(m_settings.GetSelWidth() * v / 100.0)) &&
                          InMapRange(std::trunc(m_settings.GetSelHeight() * v / 100.0));
        // A typed 0.5 was never stored, so the field returns to the scale in use, rounded to a
        // whole number.
        if (!ScaleAcceptable(v) || !fits)
            m_scaleText->ChangeValue(wxString::Format("%.0f", m_settings.GetScale()));
    } else if (source == m_mapWidthText) {
        MapSideLeft(true);
    } else if (source == m_mapHeightText) {
        MapSideLeft(false);
    }
}

// The result is m_settings as the handlers left it; only the name is read from its field here. An
// empty name falls back to the numbered one.
void CNewMapFromAreaDlg::OnOkButtonClick(wxCommandEvent&)
{
    wxString name = m_nameText->GetValue();
    if (name.empty())
        name = wxString::Format(_("Untitled-%d"), m_untitledNumber);
    m_settings.SetMapName(name);
    EndModal(wxID_OK);
}
