/*
 * Lets the user mix a colour and keep palettes of colours. The colour being edited is m_newColor:
 * the colour field, the number fields, the hex text and the palette list each change it, then
 * UpdateAllColorInfo and UpdateHexColorInfo bring the other controls into line, using ChangeValue
 * for the texts so that no text event starts the round again. m_palettes and m_names run in
 * parallel and are indexed by m_currentPalette; LoadColorList redraws the cells after a change.
 * Edits stay in memory until OK or closing saves them, but deleting a palette deletes its file at
 * once.
 */
#include "dialogs/edit/ColorPaletteDlg.h"

#include <algorithm>
#include <cmath>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include "archive/files/ColorPaletteFiles.h"
#include "archive/GlobalFunctions.h"
#include "archive/art/Thumbnails.h"
#include "controls/ColorControl.h"
#include "controls/ComboSlider.h"
#include "controls/ResourceImages.h"
#include "dialogs/common/DialogColours.h"
#include "dialogs/presets/NewThemeDlg.h"
#include "dialogs/common/QuestionDlg.h"
#include "dialogs/common/DecimalPoint.h"
#include "dialogs/common/LeaveField.h"
#include "dialogs/common/TypedNumber.h"
#include "gdiplus/Gdiplus.h"
#include "view/ViewHost.h"

namespace {

constexpr int kCell = 20;

int Red(Gdiplus::ARGB c) { return (c >> 16) & 0xFF; }
int Green(Gdiplus::ARGB c) { return (c >> 8) & 0xFF; }
int Blue(Gdiplus::ARGB c) { return c & 0xFF; }

// Each channel is cut to its low byte, so a value of 256 would become 0 rather than spill into the
// neighbouring channel.
Gdiplus::ARGB Opaque(int red, int green, int blue)
{
    return 0xFF000000u | (static_cast<Gdiplus::ARGB>(red & 0xFF) << 16) | (static_cast<Gdiplus::ARGB>(green & 0xFF) << 8) |
           static_cast<Gdiplus::ARGB>(blue & 0xFF);
}

// HSLtoRGB's word (red in the low byte) as an opaque ARGB colour.
Gdiplus::ARGB FromRGBWord(unsigned int word)
{
    return Opaque(word & 0xFF, (word >> 8) & 0xFF, (word >> 16) & 0xFF);
}

// The alpha byte is dropped, so a swatch shows the plain colour even when the alpha is below 255.
wxColour ToWx(Gdiplus::ARGB c)
{
    return wxColour(Red(c), Green(c), Blue(c));
}

// Compares without alpha: 0x00FF0000 and 0xFFFF0000 count as the same colour.
bool SameRGB(Gdiplus::ARGB a, Gdiplus::ARGB b)
{
    return (a & 0xFFFFFFu) == (b & 0xFFFFFFu);
}

// One channel of the HSL conversion. t is the hue as a fraction of a turn, shifted by a third for
// red and blue, and is wrapped once, so it has to lie between -1 and 2. The channel climbs from p
// to q over the first sixth of the turn, stays at q up to one half, falls back to p by two thirds
// and rests there. With p = 0, q = 1 and t = 1/12 the result is 0.5.
double HueChannel(double p, double q, double t)
{
    if (t < 0)
        t += 1;
    if (t > 1)
        t -= 1;
    if (6 * t < 1)
        return p + (q - p) * 6 * t;
    if (2 * t < 1)
        return q;
    if (3 * t < 2)
        return p + (q - p) * (2.0 / 3.0 - t) * 6;
    return p;
}

// Truncates instead of rounding: 0.5 gives 127, and a value a hair below a whole step drops to the
// step beneath.
unsigned int ChannelByte(double value)
{
    return static_cast<unsigned int>(TruncToInt(value * 255)) & 0xFF;
}

// The leading hexadecimal number of the text: an optional minus sign, then hex digits; 0 when
// there are none. Saturated far beyond the six digits a code holds.
long LeadingHex(const wxString& text)
{
    std::size_t i = 0;
    // The sign is read so that CheckHexField can tell a negative entry from one without digits.
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    long value = 0;
    for (; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        // The first character that is no hex digit ends the number, so "1G" reads as 1.
        if (digit < 0)
            break;
        if (value < 0x10000000L)
            value = value * 16 + digit;
    }
    return negative ? -value : value;
}

// One 20 x 20 cell of the colour list: the colour, or an empty cell crossed in light grey, with
// a black outline.
wxBitmap DrawCell(const Gdiplus::Color* colour)
{
    Gdiplus::Bitmap image(kCell, kCell, PixelFormat32bppARGB);
    {
        // The Graphics object lives in this block only, so the drawing is finished before the
        // image is copied into the wxBitmap below.
        Gdiplus::Graphics g(&image);
        // A palette colour with an alpha below 255 blends with this grey; an opaque one covers it
        // completely.
        g.Clear(Gdiplus::Color(255, 200, 200, 200));
        Gdiplus::SolidBrush fill(colour != nullptr ? *colour : Gdiplus::Color(255, 255, 255, 255));
        g.FillRectangle(&fill, 0, 0, kCell, kCell);
        if (colour == nullptr) {
            Gdiplus::Pen cross(Gdiplus::Color(255, 211, 211, 211), 3.0f);
            g.DrawLine(&cross, 0, 0, 20, 20);
            g.DrawLine(&cross, 19, 0, 0, 19);
        }
        Gdiplus::Pen outline(Gdiplus::Color(255, 0, 0, 0), 1.0f);
        // GDI+ draws the far edges at x + width and y + height, so 19 keeps the right and bottom
        // lines on the last pixels of the 20-pixel cell.
        g.DrawRectangle(&outline, 0, 0, kCell - 1, kCell - 1);
    }
    wxBitmap bitmap(kCell, kCell, 24);
    wxMemoryDC dc(bitmap);
    CopyBitmapToWxDC(&image, dc, 0, 0);
    // A bitmap still selected into a device context must not be used elsewhere, so it is released
    // before it is returned.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// The limits arrive as finished text, units included, giving for example "A value between 0° and
// 359° is required."
wxString RangeMessage(const wxString& minimum, const wxString& maximum)
{
    return _("A value between ") + minimum + _(" and ") + maximum + _(" is required. Replaced with closest value.");
}

void ShowRangeMessage(wxWindow* parent, const wxString& minimum, const wxString& maximum)
{
    wxMessageBox(RangeMessage(minimum, maximum), _("Invalid Value"), wxOK | wxICON_ERROR, parent);
}

} // namespace

// The two confirmation settings are copied into the dialog; ConfirmDelete works on the copies and
// writes back to the application settings when the user turns the question off. The window has to
// be created before CreateControls, because the controls take it as their parent.
CColorPaletteDlg::CColorPaletteDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                                   const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme),
      m_temperature(temperature)
{
    const CAppSettings& settings = GetViewHost().appSettings;
    m_confirmPaletteDelete = settings.confirmPaletteDelete;
    m_confirmColorDelete = settings.confirmColorDelete;
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    // Shrinks or grows the window to the size its controls need, whatever size was passed in.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

CColorPaletteDlg::~CColorPaletteDlg()
{
    // the list only borrows the image list
    if (m_colorList != nullptr)
        m_colorList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    // The list control is destroyed with the base class, after this body, so it must be detached
    // from its images before they are deleted.
    delete m_imageList;
}

// The picture comes from the blue folder for the cool colour temperature and from the orange one
// otherwise, loaded for the display scale of this window.
wxBitmapButton* CColorPaletteDlg::MakeImageButton(wxWindowID id, const wxString& image, const wxString& tip)
{
    const wxString folder = m_temperature == APP_COLOR_COOL ? "/Dialog Buttons/Blue/" : "/Dialog Buttons/Orange/";
    const wxBitmap bitmap = LoadDIPImage(LoadResourceImage(folder + image), GetContentScaleFactor());
    auto* button = new wxBitmapButton(this, id, bitmap, wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    button->SetToolTip(tip);
    return button;
}

// Builds three columns from left to right, colours them and only then binds the handlers. Text
// events raised while the fields get their first values therefore reach none of the handlers,
// which use controls that may not exist yet.
void CColorPaletteDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);

    // 1. palettes and the colour list
    auto* paletteBox = new wxStaticBoxSizer(wxVERTICAL, this, wxString());
    top->Add(paletteBox, 0, wxEXPAND | wxALL, 5);
    auto* choiceRow = new wxBoxSizer(wxHORIZONTAL);
    paletteBox->Add(choiceRow, 0, wxALL, 5);
    choiceRow->Add(new wxStaticText(this, wxID_STATIC, _("Palette")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_paletteChoice = new wxChoice(this, ID_PALETTE_CHOICE, wxDefaultPosition, wxSize(170, -1));
    choiceRow->Add(m_paletteChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Single selection allows one index, m_selectedColor, to stand for the chosen cell. The height
    // of 100 is a minimum: the list takes the spare height of its box.
    m_colorList = new wxListCtrl(this, ID_PALETTE_DISPLAY, wxDefaultPosition, wxSize(260, 100),
                                 wxLC_ICON | wxLC_SINGLE_SEL | wxBORDER_NONE);
    paletteBox->Add(m_colorList, 1, wxEXPAND | wxALL, 5);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    paletteBox->Add(buttonRow, 0, wxALIGN_RIGHT | wxALL, 5);
    m_addPalette = MakeImageButton(ID_ADD_PALETTE, "Add", _("Add Palette"));
    buttonRow->Add(m_addPalette, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_deletePalette = MakeImageButton(ID_DELETE_PALETTE, "remove", _("Delete Palette"));
    buttonRow->Add(m_deletePalette, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonRow->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                   wxEXPAND | wxALL, 5);
    m_deleteColor = MakeImageButton(ID_DELETE_COLOR, "DeleteItem", _("Delete Color"));
    buttonRow->Add(m_deleteColor, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // 2. colour editing
    auto* colourBox = new wxStaticBoxSizer(wxVERTICAL, this, wxString());
    top->Add(colourBox, 0, wxEXPAND | wxALL, 5);
    colourBox->Add(new wxStaticText(this, wxID_STATIC, _("Colors:")), 0, wxALL, 5);
    m_colorField = new wxColorControl(this, ID_COLOR_FIELD, wxDefaultPosition, wxSize(300, 200));
    colourBox->Add(m_colorField, 0, wxALL, 5);
    // Each of the three rows fills six cells: label, field, unit, gap, channel label and channel
    // field. Adding or dropping one item in the loop below would shift the items after it into the
    // wrong columns.
    auto* grid = new wxFlexGridSizer(3, 6, 0, 0);
    colourBox->Add(grid, 0, wxALL, 5);
    // One row of the grid: an HSL field on the left and an RGB channel on the right. The double
    // pointers lead to the dialog's own members, so the loop can store each control it makes.
    struct Field
    {
        wxComboSlider** field;
        wxWindowID id;
        const char* label;
        const char* unit;
        int maximum;
        wxComboSlider** channel;
        wxWindowID channelId;
        const char* channelLabel;
    };
    // wxTRANSLATE only marks the labels for the translation catalogue; the lookup happens in the
    // loop through wxGetTranslation. The hue ends at 359, which the handlers divide by 359 and so
    // treat as a full turn: 0 and 359 both give red.
    const Field rows[] = {
        {&m_hue, ID_HUE_SLIDER, wxTRANSLATE("Hue"), "\u00B0", 359, &m_red, ID_RED_SLIDER, wxTRANSLATE("Red")},
        {&m_saturation, ID_SAT_SLIDER, wxTRANSLATE("Saturation"), "%", 100, &m_green, ID_GREEN_SLIDER,
         wxTRANSLATE("Green")},
        {&m_luminance, ID_LUM_SLIDER, wxTRANSLATE("Luminance"), "%", 100, &m_blue, ID_BLUE_SLIDER,
         wxTRANSLATE("Blue")},
    };
    auto makeCombo = [this](wxWindowID id, int maximum) {
        auto* combo = new wxComboSlider(this, id, "0", wxDefaultPosition, wxSize(60, -1));
        // The unit stands in a label of its own beside the field, so the control is given none.
        combo->SetUnits(wxString());
        combo->SetRange(0, maximum);
        // the slider writes the number and a blank: the field shows that whole
        combo->FitToText(wxString::Format("%d ", maximum));
        return combo;
    };
    for (const Field& row : rows) {
        grid->Add(new wxStaticText(this, wxID_STATIC, wxGetTranslation(row.label)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        *row.field = makeCombo(row.id, row.maximum);
        grid->Add(*row.field, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(new wxStaticText(this, wxID_STATIC, wxString::FromUTF8(row.unit)), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->AddSpacer(5);
        grid->Add(new wxStaticText(this, wxID_STATIC, wxGetTranslation(row.channelLabel)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
        *row.channel = makeCombo(row.channelId, 255);
        grid->Add(*row.channel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    auto* hexRow = new wxBoxSizer(wxHORIZONTAL);
    colourBox->Add(hexRow, 0, wxEXPAND | wxALL, 5);
    hexRow->Add(new wxStaticText(this, wxID_STATIC, _("#")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // 60 wide, or wider where this toolkit's entry needs it to show six digits whole
    const int hexWidth = std::max(60, GetTextExtent("DDDDDDD").x + 16);
    // wxTE_PROCESS_ENTER makes the field send the text-enter event that is bound below.
    m_hexField =
        new wxTextCtrl(this, ID_HEX_COLOR, wxString(), wxDefaultPosition, wxSize(hexWidth, -1), wxTE_PROCESS_ENTER);
    // Six characters cannot spell a number above FFFFFF, but a typed minus sign can still make it
    // negative.
    m_hexField->SetMaxLength(6);
    hexRow->Add(m_hexField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    hexRow->AddStretchSpacer(1);
    m_addToPalette = new wxButton(this, ID_ADD_TO_PALETTE, _("Add to Palette"));
    hexRow->Add(m_addToPalette, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // 3. the two swatches, touching, OK and Cancel
    auto* swatches = new wxBoxSizer(wxVERTICAL);
    top->Add(swatches, 0, wxEXPAND | wxALL, 5);
    swatches->Add(new wxStaticText(this, wxID_STATIC, _("New")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_newSwatch = new wxPanel(this, ID_NEW_SWATCH, wxDefaultPosition, wxSize(120, 50), wxBORDER_NONE);
    m_newSwatch->SetBackgroundColour(ToWx(m_newColor));
    // This swatch has no border below and the next has none above, so the new and the current
    // colour meet edge to edge.
    swatches->Add(m_newSwatch, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 5);
    m_currentSwatch = new wxPanel(this, ID_CURRENT_SWATCH, wxDefaultPosition, wxSize(120, 50), wxBORDER_NONE);
    m_currentSwatch->SetBackgroundColour(ToWx(m_currentColor));
    swatches->Add(m_currentSwatch, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    m_currentLabel = new wxStaticText(this, wxID_STATIC, _("Current"));
    swatches->Add(m_currentLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    swatches->AddStretchSpacer(1);
    m_ok = new wxButton(this, wxID_OK, _("OK"));
    m_ok->SetDefault();   // Enter in a number field presses OK; the "#" field takes its own Enter
    swatches->Add(m_ok, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Cancel leaves as the close box does: the colour is not taken, the palettes are kept
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    swatches->Add(cancel, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    // No cell is selected yet, so there is no colour to delete.
    m_deleteColor->Disable();
    SetDeletePaletteState();
    // The dark theme colours the dialog and its children; the swatches keep their colours.
    ApplyDialogColours(this, m_theme);
    m_newSwatch->SetBackgroundColour(ToWx(m_newColor));
    m_currentSwatch->SetBackgroundColour(ToWx(m_currentColor));

    m_paletteChoice->Bind(wxEVT_CHOICE, &CColorPaletteDlg::OnPaletteChoiceSelected, this);
    m_colorList->Bind(wxEVT_LIST_ITEM_SELECTED, &CColorPaletteDlg::OnPalettedisplayListSelected, this);
    Bind(wxEVT_BUTTON, &CColorPaletteDlg::OnAddpaletteButtonClick, this, ID_ADD_PALETTE);
    Bind(wxEVT_BUTTON, &CColorPaletteDlg::OnDeletepaletteButtonClick, this, ID_DELETE_PALETTE);
    Bind(wxEVT_BUTTON, &CColorPaletteDlg::OnDeletecolorButtonClick, this, ID_DELETE_COLOR);
    Bind(wxEVT_BUTTON, &CColorPaletteDlg::OnAddtopaletteButtonClick, this, ID_ADD_TO_PALETTE);
    Bind(wxEVT_BUTTON, &CColorPaletteDlg::OnOkClick, this, wxID_OK);
    // Close raises the close event, so OnCloseWindow saves the palettes for this way out too.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CColorPaletteDlg::OnCloseWindow, this);
    Bind(wxEVT_COLOR_UPDATED, &CColorPaletteDlg::OnColorUpdated, this, ID_COLOR_FIELD);
    Bind(wxEVT_TEXT, &CColorPaletteDlg::OnHueSliderTextUpdated, this, ID_HUE_SLIDER);
    Bind(wxEVT_TEXT, &CColorPaletteDlg::OnSatSliderTextUpdated, this, ID_SAT_SLIDER);
    Bind(wxEVT_TEXT, &CColorPaletteDlg::OnLumSliderTextUpdated, this, ID_LUM_SLIDER);
    Bind(wxEVT_TEXT, &CColorPaletteDlg::OnRedSliderTextUpdated, this, ID_RED_SLIDER);
    Bind(wxEVT_TEXT, &CColorPaletteDlg::OnGreenSliderTextUpdated, this, ID_GREEN_SLIDER);
    Bind(wxEVT_TEXT, &CColorPaletteDlg::OnBlueSliderTextUpdated, this, ID_BLUE_SLIDER);
    Bind(wxEVT_TEXT, &CColorPaletteDlg::OnHexcolorTextTextUpdated, this, ID_HEX_COLOR);
    Bind(wxEVT_TEXT_ENTER, &CColorPaletteDlg::OnHexcolorTextEnter, this, ID_HEX_COLOR);
    // Mouse events do not climb from a child to its parent, so the swatch needs a binding of its
    // own next to the dialog's.
    Bind(wxEVT_LEFT_DOWN, &CColorPaletteDlg::OnLeftDown, this);
    m_currentSwatch->Bind(wxEVT_LEFT_DOWN, &CColorPaletteDlg::OnLeftDown, this);
    // Focus events do not climb to the parent either, so each field is bound separately to the
    // shared handler.
    for (wxWindow* field : {static_cast<wxWindow*>(m_hue), static_cast<wxWindow*>(m_saturation),
                            static_cast<wxWindow*>(m_luminance), static_cast<wxWindow*>(m_red),
                            static_cast<wxWindow*>(m_green), static_cast<wxWindow*>(m_blue),
                            static_cast<wxWindow*>(m_hexField)})
        field->Bind(wxEVT_KILL_FOCUS, &CColorPaletteDlg::OnKillFocus, this);
    // Set last, because OnKillFocus does nothing until this is true.
    m_controlsBuilt = true;
}

// ---------------------------------------------------------------- palettes

bool CColorPaletteDlg::HasCurrentPalette() const
{
    // The index can be unusable: an empty drop-down reports wxNOT_FOUND, which is -1, and a
    // replaced set of palettes may be shorter than the old one. Code that indexes m_palettes by
    // m_currentPalette asks here first.
    return m_currentPalette >= 0 && m_currentPalette < static_cast<int>(m_palettes.size());
}

// The palette at index 0 cannot be deleted. OnDeletepaletteButtonClick repeats the test, and
// OnAddpaletteButtonClick never inserts before index 0, so that palette keeps its place.
void CColorPaletteDlg::SetDeletePaletteState()
{
    m_deletePalette->Enable(m_currentPalette != 0 && HasCurrentPalette());
}

// Replaces the whole set and refills the drop-down and the colour list. m_currentPalette is kept,
// so SetCurrentPalette has to come after this call: it looks the name up in the refilled
// drop-down.
void CColorPaletteDlg::SetPalettes(std::vector<std::vector<Gdiplus::Color>> palettes, std::vector<wxString> names)
{
    m_palettes = std::move(palettes);
    m_names = std::move(names);
    // the two lists go together: a shorter one decides
    const std::size_t n = std::min(m_palettes.size(), m_names.size());
    // Five palettes with four names leave four of each, so an index valid for one list is valid
    // for the other.
    m_palettes.resize(n);
    m_names.resize(n);
    m_paletteChoice->Clear();
    for (const wxString& name : m_names)
        m_paletteChoice->Append(name);
    // An index that no longer fits leaves the drop-down without a selection, and LoadColorList
    // then shows no cells.
    if (HasCurrentPalette())
        m_paletteChoice->SetSelection(m_currentPalette);
    LoadColorList();
    // measured once the dialog is shown, with the list at its height
    CallAfter([this] { FitColorListColumns(); });
    SetDeletePaletteState();
    m_colorList->SetFocus();
}

// Widens the list by the hidden part of a column that is cut off at the right edge. With a client
// width of 250 and a cell reaching from 230 to 259, the list grows by 259 + 1 - 250 = 10 pixels.
void CColorPaletteDlg::FitColorListColumns()
{
    // a list not laid out yet (one row of cells) tells nothing
    const wxSize client = m_colorList->GetClientSize();
    if (client.y < 2 * kCell)
        return;
    // the column that runs past the right edge is shown whole (the columns after it are
    // scrolled to)
    wxRect cell;
    for (int i = 0; i < m_colorList->GetItemCount(); ++i)
        if (m_colorList->GetItemRect(i, cell) && cell.GetLeft() < client.x && cell.GetRight() >= client.x) {
            // The minimum size is what the sizer works from, so it is raised here and the dialog
            // is then fitted around the wider list.
            m_colorList->SetMinSize(
                wxSize(m_colorList->GetSize().x + cell.GetRight() + 1 - client.x, m_colorList->GetMinSize().y));
            if (GetSizer() != nullptr)
                GetSizer()->SetSizeHints(this);
            // One cut-off cell settles the width, and positions measured before the new layout no
            // longer hold.
            return;
        }
}

// Finds the palette without regard to case and falls back to the first when the name is unknown.
// Choosing the palette already current does nothing, and with no palettes loaded the size test
// returns before anything is indexed.
void CColorPaletteDlg::SetCurrentPalette(const wxString& name)
{
    int index = m_paletteChoice->FindString(name, false);
    if (index == wxNOT_FOUND)
        index = 0;
    if (index == m_currentPalette || index >= static_cast<int>(m_names.size()))
        return;
    m_currentPalette = index;
    m_paletteChoice->SetSelection(index);
    LoadColorList();
    SetDeletePaletteState();
}

wxString CColorPaletteDlg::GetCurrentPalette() const
{
    return m_paletteChoice->GetStringSelection();
}

// Rebuilds the cells from the current palette. Colours come first and in order, so the index of an
// item is also the index of its colour, which selecting and deleting rely on. The old items go,
// and their selection with them, but m_selectedColor is left to the callers.
void CColorPaletteDlg::LoadColorList()
{
    m_colorList->Freeze();
    m_colorList->DeleteAllItems();
    // The control is detached from the old image list before that list is deleted; the other order
    // would leave it with a dangling pointer.
    m_colorList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    delete m_imageList;
    m_imageList = new wxImageList(kCell, kCell, false);
    if (HasCurrentPalette()) {
        const std::vector<Gdiplus::Color>& colours = m_palettes[m_currentPalette];
        for (const Gdiplus::Color& colour : colours) {
            const int image = m_imageList->Add(DrawCell(&colour));
            m_colorList->InsertItem(m_colorList->GetItemCount(), wxString(), image);
        }
        // Crossed cells fill the list up to kListCells; a palette with that many colours or more
        // gets none.
        if (static_cast<int>(colours.size()) < kListCells) {
            const int empty = m_imageList->Add(DrawCell(nullptr));
            for (int i = static_cast<int>(colours.size()); i < kListCells; ++i) {
                // each cell its own image, as the list holds one per position
                const int image = i == static_cast<int>(colours.size()) ? empty : m_imageList->Add(DrawCell(nullptr));
                m_colorList->InsertItem(m_colorList->GetItemCount(), wxString(), image);
            }
        }
    }
    // The items already carry their image numbers, which refer to the list attached here. Thaw
    // follows, so the rebuild is painted in one go.
    m_colorList->SetImageList(m_imageList, wxIMAGE_LIST_NORMAL);
    m_colorList->Thaw();
    m_colorList->Refresh();
}

// Takes the highlight off the list and forgets the index. The range test is needed because the
// list may have been rebuilt with fewer items since the index was stored.
void CColorPaletteDlg::ClearColorSelection()
{
    if (m_selectedColor >= 0 && m_selectedColor < m_colorList->GetItemCount())
        m_colorList->SetItemState(m_selectedColor, 0, wxLIST_STATE_SELECTED);
    m_selectedColor = -1;
    m_deleteColor->Disable();
}

void CColorPaletteDlg::OnPaletteChoiceSelected(wxCommandEvent&)
{
    wxBusyCursor busy;
    m_currentPalette = m_paletteChoice->GetSelection();
    LoadColorList();
    SetDeletePaletteState();
    // The old index belonged to the previous palette. The rebuilt list has no highlight to remove,
    // so resetting the index and the button is enough.
    m_selectedColor = -1;
    m_deleteColor->Disable();
    m_colorList->SetFocus();
}

void CColorPaletteDlg::OnPalettedisplayListSelected(wxListEvent& event)
{
    const long p = event.GetIndex();
    // The index comes from the control and is checked before it is used on the colours.
    if (p < 0 || !HasCurrentPalette())
        return;
    const std::vector<Gdiplus::Color>& colours = m_palettes[m_currentPalette];
    // Cells past the last colour are the crossed ones. In a palette of three colours, index 3 is
    // the first of them: its highlight is removed and no colour is taken.
    if (p >= static_cast<long>(colours.size())) {
        m_colorList->SetItemState(p, 0, wxLIST_STATE_SELECTED);
        m_selectedColor = -1;
        m_deleteColor->Disable();
        return;
    }
    if (m_selectedColor == -1)
        m_deleteColor->Enable();
    m_selectedColor = static_cast<int>(p);
    SetNewColor(colours[p].GetValue());
    // Any other argument would make UpdateAllColorInfo clear the selection the user has just made.
    UpdateAllColorInfo(SKIP_COLOR_KEEP_SELECTION);
    UpdateHexColorInfo();
}

// Asks for a name until it is free or the user cancels, then inserts an empty palette at the same
// place in the names, the palettes and the drop-down, and makes it current. Its file is written
// later, by SaveColorPalettes.
void CColorPaletteDlg::OnAddpaletteButtonClick(wxCommandEvent&)
{
    wxString name;
    for (bool again = false;; again = true) {
        CNewThemeDlg dialog(m_theme, nullptr, wxID_ANY, _("New Theme"), wxDefaultPosition, wxSize(400, 300),
                            wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
        dialog.SetDialogMode(NEW_THEME_DLG_PALETTE);
        // After a refusal the rejected name is put back, so the user can alter it instead of
        // typing it again.
        if (again)
            dialog.GetNameField()->ChangeValue(name);
        if (dialog.ShowModal() != wxID_OK)
            return;
        name = dialog.GetNewThemeName();
        // Each palette has a file of its own: a name that would share one is asked again. Case
        // does not tell two palettes apart either: the remembered palette is found without it.
        const wxString path = ColorPaletteFilePath(name);
        bool taken = false;
        for (const wxString& existing : m_names)
            taken = taken || ColorPaletteFilePath(existing).IsSameAs(path, false);
        if (!taken)
            break;
        wxMessageBox(_("A Palette with this name already exists. Please choose a different name."), "Message",
                     wxOK | wxCENTRE, this);
    }

    // The search starts at 1, which keeps the first palette in front; the others are compared
    // case-sensitively. Adding "Lemon" to a first palette followed by "Apple" and "Pear" passes
    // "Apple", stops at "Pear" and gives place 2.
    int place = 1;
    while (place < static_cast<int>(m_names.size()) && m_names[place].compare(name) <= 0)
        ++place;
    // With no palettes at all the search would leave place 1, beyond the end of the empty lists;
    // this brings it back to 0.
    place = std::min(place, static_cast<int>(m_names.size()));
    m_names.insert(m_names.begin() + place, name);
    m_palettes.insert(m_palettes.begin() + place, std::vector<Gdiplus::Color>());
    m_paletteChoice->Insert(name, place);
    m_paletteChoice->SetSelection(place);
    m_currentPalette = place;
    SetDeletePaletteState();
    LoadColorList();
    m_paletteChange = true;
}

// Returns true when the deletion may go ahead, at once if this kind of question has been turned
// off. The flag is taken by reference, so turning the question off holds for the rest of this
// dialog as well as in the application settings.
bool CColorPaletteDlg::ConfirmDelete(const wxString& message, bool palette)
{
    bool& confirm = palette ? m_confirmPaletteDelete : m_confirmColorDelete;
    if (!confirm)
        return true;
    CQuestionDlg question(this, wxID_ANY, _("Veltrana"));
    question.SetMessageText(message);
    const bool yes = question.ShowModal() == wxID_OK;
    // The check box counts whatever the answer: refusing the deletion with it ticked also stops
    // later questions, and later deletions then go ahead unasked.
    if (question.GetAskCheck()) {
        confirm = false;
        CAppSettings& settings = GetViewHost().appSettings;
        (palette ? settings.confirmPaletteDelete : settings.confirmColorDelete) = false;
    }
    return yes;
}

// Deletes the current palette after a question. Unlike the other edits this reaches the disk
// straight away, so leaving with Cancel does not bring the palette back.
void CColorPaletteDlg::OnDeletepaletteButtonClick(wxCommandEvent&)
{
    if (m_currentPalette == 0 || !HasCurrentPalette())
        return;
    if (!ConfirmDelete(_("Are you sure you want to delete this palette? This will delete all the colors in the palette."),
                       true))
        return;
    {
        wxBusyCursor busy;
        // The file is found by name, so it has to go before the name is erased from the list.
        DeleteColorPaletteFile(m_names[m_currentPalette]);
    }
    m_paletteChoice->Delete(m_currentPalette);
    m_names.erase(m_names.begin() + m_currentPalette);
    m_palettes.erase(m_palettes.begin() + m_currentPalette);
    // The next palette moves into the freed index and becomes current. When the last one was
    // deleted the index steps back: of three palettes, deleting index 2 makes index 1 current.
    // Index 0 was ruled out above, so the result is not negative.
    if (m_currentPalette >= static_cast<int>(m_names.size()))
        --m_currentPalette;
    m_paletteChoice->SetSelection(m_currentPalette);
    SetDeletePaletteState();
    LoadColorList();
    m_paletteChange = true;
}

void CColorPaletteDlg::OnDeletecolorButtonClick(wxCommandEvent&)
{
    if (!ConfirmDelete(_("Are you sure you want to delete this color?"), false))
        return;
    if (!HasCurrentPalette())
        return;
    std::vector<Gdiplus::Color>& colours = m_palettes[m_currentPalette];
    // The button can still be pressed after the last colour has gone, when the index is -1.
    if (m_selectedColor < 0 || m_selectedColor >= static_cast<int>(colours.size()))
        return;
    colours.erase(colours.begin() + m_selectedColor);
    // The following colour takes over the index. Deleting index 2 of three colours steps back to
    // 1, and deleting the only colour gives -1.
    if (m_selectedColor >= static_cast<int>(colours.size()))
        --m_selectedColor;
    LoadColorList();
    m_paletteChange = true;
}

// Appends m_newColor to the current palette and selects its cell. Duplicates are accepted; a
// palette that already holds kMaxAddedColors colours is left as it is, without a message.
void CColorPaletteDlg::OnAddtopaletteButtonClick(wxCommandEvent&)
{
    if (!HasCurrentPalette())
        return;
    std::vector<Gdiplus::Color>& colours = m_palettes[m_currentPalette];
    if (static_cast<int>(colours.size()) >= kMaxAddedColors)
        return;
    colours.push_back(Gdiplus::Color(m_newColor));
    LoadColorList();
    // The list has to be rebuilt first, since LoadColorList throws away the items and any
    // highlight. The index is stored before the cell is highlighted, so a selection event raised
    // by that finds it already set.
    m_selectedColor = static_cast<int>(colours.size()) - 1;
    m_colorList->SetItemState(m_selectedColor, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_deleteColor->Enable();
    m_paletteChange = true;
}

// Writes all palettes, changed or not. One index serves both lists, which SetPalettes, adding and
// deleting keep at equal length.
void CColorPaletteDlg::SaveColorPalettes()
{
    for (std::size_t i = 0; i < m_names.size(); ++i)
        SaveColorPaletteFile(m_names[i], m_palettes[i]);
}

void CColorPaletteDlg::OnOkClick(wxCommandEvent&)
{
    LeaveFieldFor(m_ok);
    // Saved before EndModal, so the palettes have been written when ShowModal returns to the
    // caller.
    SaveColorPalettes();
    EndModal(wxID_OK);
}

// Leaving without OK still saves the palettes; only the result differs. A dialog shown without
// ShowModal is hidden, not destroyed, and can be shown again.
void CColorPaletteDlg::OnCloseWindow(wxCloseEvent&)
{
    SaveColorPalettes();
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
        Hide();
}

// Switches to a form without a current colour to compare with. The start colour is the first of
// the current palette, or white if there is none, so the palettes have to be set before this call.
void CColorPaletteDlg::SetDlgToMenuMode()
{
    m_menuMode = true;
    m_currentSwatch->Hide();
    m_currentLabel->Hide();
    Gdiplus::ARGB colour = 0xFFFFFFFFu;
    if (HasCurrentPalette() && !m_palettes[m_currentPalette].empty())
        colour = m_palettes[m_currentPalette].front().GetValue();
    SetNewColor(colour);
    m_newSwatch->SetBackgroundColour(ToWx(m_newColor));
    UpdateAllColorInfo(SKIP_COLOR_NONE);
    UpdateHexColorInfo();
    // Lets the sizer close the gap left by the hidden swatch and label.
    Layout();
}

// ---------------------------------------------------------------- colour editing

void CColorPaletteDlg::SetCurrentColor(Gdiplus::ARGB colour)
{
    // The current swatch is hidden in menu mode, and the start colour chosen by SetDlgToMenuMode
    // stays.
    if (m_menuMode)
        return;
    m_currentColor = colour;
    // Editing starts from the current colour, so both swatches look alike until something is
    // changed.
    m_newColor = colour;
    m_currentSwatch->SetBackgroundColour(ToWx(colour));
    m_currentSwatch->Refresh();
    UpdateAllColorInfo(SKIP_COLOR_NONE);
    UpdateHexColorInfo();
}

void CColorPaletteDlg::SetCurrentColor(const wxColour& colour)
{
    SetCurrentColor(Opaque(colour.Red(), colour.Green(), colour.Blue()));
}

// Takes a colour from outside in the same way as OnColorUpdated: the numbers, the swatch and the
// hex text follow, while the colour field is left as it is.
void CColorPaletteDlg::ChooseColor(Gdiplus::ARGB colour)
{
    SetNewColor(colour);
    UpdateAllColorInfo(SKIP_COLOR_FIELD);
    UpdateHexColorInfo();
}

// Expects all three values between 0 and 1 and returns a word with red in the low byte, which
// FromRGBWord turns into ARGB. Hue 0, saturation 1 and luminance 0.5 give q = 1 and p = 0, so red
// is 255, the others are 0 and the word is 0x0000FF.
unsigned int CColorPaletteDlg::HSLtoRGB(double hue, double saturation, double luminance)
{
    double red = luminance;
    double green = luminance;
    double blue = luminance;
    // Without saturation the colour is a grey: all channels keep the luminance and the hue has no
    // effect.
    if (saturation != 0) {
        double q;
        if (luminance <= 0.5)
            q = luminance * (1 + saturation);
        else if (luminance == 1)
            q = 1;
        else
            q = luminance + saturation - luminance * saturation;
        // q is the strongest channel and p the weakest; their mean is the luminance.
        const double p = 2 * luminance - q;
        red = HueChannel(p, q, hue + 1.0 / 3.0);
        green = HueChannel(p, q, hue);
        blue = HueChannel(p, q, hue - 1.0 / 3.0);
    }
    return ChannelByte(red) | (ChannelByte(green) << 8) | (ChannelByte(blue) << 16);
}

// Gives hue, saturation and luminance as fractions from 0 to 1. A grey has no hue, so its hue and
// saturation are reported as 0, and whatever hue the user had set before is lost.
void CColorPaletteDlg::RGBtoHSL(Gdiplus::ARGB colour, double& hue, double& saturation, double& luminance)
{
    const double r = Red(colour) / 255.0;
    const double g = Green(colour) / 255.0;
    const double b = Blue(colour) / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    luminance = 0.5 * (mx + mn);
    if (mx == mn) {
        hue = 0;
        saturation = 0;
        return;
    }
    const double d = mx - mn;
    // Black and white have returned above as greys, so neither divisor can be 0 here.
    saturation = luminance < 0.5 ? d / (mx + mn) : d / (2 - mx - mn);
    // The hue is counted in sixths of a turn, starting at 0 for red, 2 for green and 4 for blue,
    // and moved by up to one sixth towards the second strongest channel.
    if (r == mx)
        hue = (g - b) / d;
    else if (g == mx)
        hue = (b - r) / d + 2;
    else
        hue = (r - g) / d + 4;
    hue /= 6;
    // Reds leaning to blue come out negative: FF00FF gives -1, then -1/6, and ends as 5/6.
    if (hue < 0)
        hue += 1;
}

// The whole numbers the fields show. The hue is scaled by 359, the same number
// OnHueSliderTextUpdated divides by: pure blue has hue 2/3, which is 239.33 and shows as 239.
void CColorPaletteDlg::ShownHSL(Gdiplus::ARGB colour, int& hue, int& saturation, int& luminance)
{
    double h = 0, s = 0, l = 0;
    RGBtoHSL(colour, h, s, l);
    hue = Round(h * 359);
    saturation = Round(s * 100);
    luminance = Round(l * 100);
}

// Reads a code that may be incomplete. Zeros are added on the right, so "12AB" is read as
// "12AB00", and each pair is parsed by itself, so a bad character spoils only its own pair.
void CColorPaletteDlg::HexStringToColorValues(const wxString& text, long& red, long& green, long& blue)
{
    wxString padded = text;
    while (padded.length() < 6)
        padded += "0";
    // The mask keeps the result between 0 and 255 even when a pair holds a minus sign.
    red = LeadingHex(padded.Mid(0, 2)) & 0xFF;
    green = LeadingHex(padded.Mid(2, 2)) & 0xFF;
    blue = LeadingHex(padded.Right(2)) & 0xFF;
}

// The standard spelling of a colour, six capital digits without alpha; the hex handlers compare
// the field with it.
wxString CColorPaletteDlg::HexForm(Gdiplus::ARGB colour)
{
    return wxString::Format("%02X%02X%02X", Red(colour), Green(colour), Blue(colour));
}

// Shows m_newColor in the controls. skip names the control the change came from, so its text is
// not rewritten while the user is typing in it. The hex field is not touched here: its own handler
// calls this method on each change and must not have the text replaced.
void CColorPaletteDlg::UpdateAllColorInfo(SkipColorAspect skip)
{
    if (skip != SKIP_COLOR_RED)
        m_red->ChangeValue(wxString::Format("%d", Red(m_newColor)));
    if (skip != SKIP_COLOR_GREEN)
        m_green->ChangeValue(wxString::Format("%d", Green(m_newColor)));
    if (skip != SKIP_COLOR_BLUE)
        m_blue->ChangeValue(wxString::Format("%d", Blue(m_newColor)));
    // Derived afresh from the RGB bytes, so a shown number may differ slightly from one typed
    // earlier.
    int hue = 0, saturation = 0, luminance = 0;
    ShownHSL(m_newColor, hue, saturation, luminance);
    if (skip != SKIP_COLOR_HUE)
        m_hue->ChangeValue(wxString::Format("%d", hue));
    if (skip != SKIP_COLOR_SATURATION)
        m_saturation->ChangeValue(wxString::Format("%d", saturation));
    if (skip != SKIP_COLOR_LUMINANCE)
        m_luminance->ChangeValue(wxString::Format("%d", luminance));
    if (skip != SKIP_COLOR_FIELD)
        m_colorField->SetColor(ToWx(m_newColor));
    m_newSwatch->SetBackgroundColour(ToWx(m_newColor));
    m_newSwatch->Refresh();
    // Repaints at once instead of waiting for the next paint event, so the swatch keeps up while a
    // slider is dragged.
    m_newSwatch->Update();
    // After any other change the colour no longer comes from the selected cell, so the selection
    // is dropped.
    if (skip != SKIP_COLOR_KEEP_SELECTION && m_selectedColor != -1)
        ClearColorSelection();
}

void CColorPaletteDlg::UpdateHexColorInfo()
{
    const wxString form = HexForm(m_newColor);
    // A text that is already right is left alone, which spares the caret position and a repaint.
    if (m_hexField->GetValue() != form) {
        m_hexField->ChangeValue(form);
        m_hexField->Refresh();
    }
}

void CColorPaletteDlg::OnColorUpdated(wxCommandEvent& event)
{
    // The event carries the colour as a word with red in the low byte, the layout FromRGBWord
    // expects.
    const unsigned int word = static_cast<unsigned int>(event.GetInt());
    m_newColor = FromRGBWord(word);
    UpdateAllColorInfo(SKIP_COLOR_FIELD);
    UpdateHexColorInfo();
}

// Applies the hue while it is being typed. A number outside 0 to 359 is ignored here, without a
// message, and dealt with by CheckNumberField when the field is left. On a grey the hue has no
// effect, so the colour stays the same.
void CColorPaletteDlg::OnHueSliderTextUpdated(wxCommandEvent&)
{
    const double v = TypedDoubleEitherPoint(m_hue->GetValue()) / 359;
    double h = 0, s = 0, l = 0;
    RGBtoHSL(m_newColor, h, s, l);
    if (v != h && v >= 0 && v <= 1) {
        m_newColor = FromRGBWord(HSLtoRGB(v, s, l));
        UpdateAllColorInfo(SKIP_COLOR_HUE);
        UpdateHexColorInfo();
    }
}

// Works as the hue handler does, in percent: "50" sets the saturation to 0.5. A grey has hue 0, so
// raising its saturation turns it reddish.
void CColorPaletteDlg::OnSatSliderTextUpdated(wxCommandEvent&)
{
    const double v = TypedDoubleEitherPoint(m_saturation->GetValue()) / 100;
    double h = 0, s = 0, l = 0;
    RGBtoHSL(m_newColor, h, s, l);
    if (v != s && v >= 0 && v <= 1) {
        m_newColor = FromRGBWord(HSLtoRGB(h, v, l));
        UpdateAllColorInfo(SKIP_COLOR_SATURATION);
        UpdateHexColorInfo();
    }
}

// Luminance 0 gives black and 100 white. Neither has a hue or saturation, so those two fields then
// drop to 0 and do not return when the luminance is changed back.
void CColorPaletteDlg::OnLumSliderTextUpdated(wxCommandEvent&)
{
    const double v = TypedDoubleEitherPoint(m_luminance->GetValue()) / 100;
    double h = 0, s = 0, l = 0;
    RGBtoHSL(m_newColor, h, s, l);
    if (v != l && v >= 0 && v <= 1) {
        m_newColor = FromRGBWord(HSLtoRGB(h, s, v));
        UpdateAllColorInfo(SKIP_COLOR_LUMINANCE);
        UpdateHexColorInfo();
    }
}

// Shared by the red, green and blue handlers; shift is the position of the channel in the ARGB
// value. An emptied field reads as 0, and a number outside the byte range waits for
// CheckNumberField.
void CColorPaletteDlg::OnChannelTextUpdated(wxComboSlider* field, int shift, SkipColorAspect skip)
{
    const int n = TypedInt(field->GetValue());
    const int channel = static_cast<int>((m_newColor >> shift) & 0xFF);
    if (n < 0 || n > 255 || n == channel)
        return;
    // Clears the one byte and puts the new one in: 0xFF102030 with shift 8 and 255 becomes
    // 0xFF10FF30.
    m_newColor = (m_newColor & ~(0xFFu << shift)) | (static_cast<Gdiplus::ARGB>(n) << shift);
    UpdateAllColorInfo(skip);
    UpdateHexColorInfo();
}

void CColorPaletteDlg::OnRedSliderTextUpdated(wxCommandEvent&)
{
    OnChannelTextUpdated(m_red, 16, SKIP_COLOR_RED);
}

void CColorPaletteDlg::OnGreenSliderTextUpdated(wxCommandEvent&)
{
    OnChannelTextUpdated(m_green, 8, SKIP_COLOR_GREEN);
}

void CColorPaletteDlg::OnBlueSliderTextUpdated(wxCommandEvent&)
{
    OnChannelTextUpdated(m_blue, 0, SKIP_COLOR_BLUE);
}

// Follows each keystroke, with a short code filled up by zeros: a single "F" already shows F00000.
// UpdateHexColorInfo is left out, since it would replace the unfinished text.
void CColorPaletteDlg::OnHexcolorTextTextUpdated(wxCommandEvent&)
{
    const wxString text = m_hexField->GetValue();
    if (text == HexForm(m_newColor))
        return;
    long red = 0, green = 0, blue = 0;
    HexStringToColorValues(text, red, green, blue);
    m_newColor = Opaque(red, green, blue);
    UpdateAllColorInfo(SKIP_COLOR_NONE);
}

void CColorPaletteDlg::OnHexcolorTextEnter(wxCommandEvent& event)
{
    OnHexcolorTextTextUpdated(event);
}

void CColorPaletteDlg::OnKillFocus(wxFocusEvent& event)
{
    // Skipped before any return, because the toolkit's own focus handling has to run in every
    // case.
    event.Skip();
    // A check can open a message box and writes to other controls, so it needs a complete dialog
    // that has not ended.
    if (!m_controlsBuilt || DialogEnded(this))
        return;
    wxWindow* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (source == m_hexField) {
        CheckHexField();
        return;
    }
    // The focus may sit in a window inside the combined control, so the parent of the source is
    // compared too.
    for (wxComboSlider* field : {m_hue, m_saturation, m_luminance, m_red, m_green, m_blue})
        if (source == field || (source != nullptr && source->GetParent() == field)) {
            CheckNumberField(field);
            return;
        }
}

// The strict check when a field is left: an out-of-range number is replaced by the nearest limit
// and the user is told. An empty field is left empty and the colour unchanged.
void CColorPaletteDlg::CheckNumberField(wxComboSlider* field)
{
    const wxString text = field->GetValue();
    if (text.empty())
        return;
    int n = TypedInt(text);
    int hue = 0, saturation = 0, luminance = 0;
    ShownHSL(m_newColor, hue, saturation, luminance);
    // What the check needs to know of a field: the number it should show now, its limit, how the
    // message writes its limits, and the value that leaves it out of the update.
    struct Check
    {
        wxComboSlider* field;
        int present;
        int maximum;
        const char* format;
        SkipColorAspect skip;
    };
    const Check checks[] = {
        {m_hue, hue, 359, "%d\u00B0", SKIP_COLOR_HUE},
        {m_saturation, saturation, 100, "%d%%", SKIP_COLOR_SATURATION},
        {m_luminance, luminance, 100, "%d%%", SKIP_COLOR_LUMINANCE},
        {m_red, Red(m_newColor), 255, "%d", SKIP_COLOR_RED},
        {m_green, Green(m_newColor), 255, "%d", SKIP_COLOR_GREEN},
        {m_blue, Blue(m_newColor), 255, "%d", SKIP_COLOR_BLUE},
    };
    const Check* check = nullptr;
    for (const Check& c : checks)
        if (c.field == field)
            check = &c;
    // A field left unchanged must not rebuild the colour from its rounded number. Pure blue shows
    // hue 239, and 239/359 converted back would give 0001FF instead of 0000FF.
    if (check == nullptr || n == check->present)
        return;
    // A hue of 400 becomes 359, and the message names 0° and 359° as the limits.
    if (n < 0 || n > check->maximum) {
        n = std::clamp(n, 0, check->maximum);
        const wxString format = wxString::FromUTF8(check->format);
        ShowRangeMessage(this, wxString::Format(format, 0), wxString::Format(format, check->maximum));
    }
    double h = 0, s = 0, l = 0;
    RGBtoHSL(m_newColor, h, s, l);
    // The skip value also tells which field this is. The HSL cases go through the conversion, the
    // RGB cases replace one byte, and blue is the entry left for the default.
    switch (check->skip) {
    case SKIP_COLOR_HUE: m_newColor = FromRGBWord(HSLtoRGB(n / 359.0, s, l)); break;
    case SKIP_COLOR_SATURATION: m_newColor = FromRGBWord(HSLtoRGB(h, n / 100.0, l)); break;
    case SKIP_COLOR_LUMINANCE: m_newColor = FromRGBWord(HSLtoRGB(h, s, n / 100.0)); break;
    case SKIP_COLOR_RED: m_newColor = Opaque(n, Green(m_newColor), Blue(m_newColor)); break;
    case SKIP_COLOR_GREEN: m_newColor = Opaque(Red(m_newColor), n, Blue(m_newColor)); break;
    default: m_newColor = Opaque(Red(m_newColor), Green(m_newColor), n); break;
    }
    // UpdateAllColorInfo leaves this field out, so the accepted number is written here; "12abc"
    // becomes "12".
    field->SetValue(wxString::Format("%d", n));
    UpdateAllColorInfo(check->skip);
    UpdateHexColorInfo();
}

// Tidies the code when the field is left. A negative number is replaced by 000000 with a message,
// and an empty field is left alone.
void CColorPaletteDlg::CheckHexField()
{
    wxString text = m_hexField->GetValue();
    if (text.empty())
        return;
    const long value = LeadingHex(text);
    if (value < 0 || value > 0xFFFFFF) {
        text = value < 0 ? "000000" : "FFFFFF";
        ShowRangeMessage(this, wxString::Format("%06X", 0), wxString::Format("%06X", 0xFFFFFF));
    }
    long red = 0, green = 0, blue = 0;
    HexStringToColorValues(text, red, green, blue);
    // Updating clears the selected cell, so it is done only if the colour really differs.
    if (red != Red(m_newColor) || green != Green(m_newColor) || blue != Blue(m_newColor)) {
        m_newColor = Opaque(red, green, blue);
        UpdateAllColorInfo(SKIP_COLOR_NONE);
    }
    // Written in full even if the colour is unchanged, so "f" ends as "F00000". SetValue raises a
    // text event, but the text now equals HexForm and the handler returns at once.
    m_hexField->SetValue(HexForm(m_newColor));
}

// A click on the current swatch takes that colour back as the new one; a click outside the colour
// list drops the selected cell.
void CColorPaletteDlg::OnLeftDown(wxMouseEvent& event)
{
    // The event may come from the dialog or from the swatch, each with coordinates of its own, so
    // the screen position is used for both tests.
    const wxPoint screen = wxGetMousePosition();
    if (m_currentSwatch->IsShown() &&
        wxRect(m_currentSwatch->GetScreenPosition(), m_currentSwatch->GetClientSize()).Contains(screen) &&
        !SameRGB(m_newColor, m_currentColor)) {
        m_newColor = m_currentColor | 0xFF000000u;
        ClearColorSelection();
        UpdateAllColorInfo(SKIP_COLOR_NONE);
        UpdateHexColorInfo();
    }
    if (!wxRect(m_colorList->GetScreenPosition(), m_colorList->GetClientSize()).Contains(screen) &&
        m_selectedColor != -1)
        ClearColorSelection();
    // Lets the normal handling of the click go on.
    event.Skip();
}
