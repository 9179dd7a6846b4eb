/*
 * Edits one export record, m_settings, through fields that depend on each other. The image size in
 * pixels and the resolution are the stored values; scale and document size are derived from them.
 * A typed value is parsed, compared with the last accepted one, range-checked and stored, and then
 * UpdateExportSettings rewrites the other fields and the preview. Fields are mostly rewritten with
 * ChangeValue, which sends no text event, so one edit does not set off the next handler. The
 * constructor builds and fills the controls; the resolution text and the picture follow when the
 * dialog is initialised.
 */
#include "dialogs/io/ExportSettingsDlg.h"

#include <cmath>
#include <limits>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "controls/previews/ExportPreviewStatic.h"
#include "dialogs/common/DecimalPoint.h"
#include "dialogs/common/TypedNumber.h"
#include "dialogs/io/LengthUnits.h"
#include "dialogs/io/ExportLayersDlg.h"
#include "gdiplus/Gdiplus.h"

namespace {

// These ids tie the controls made in CreateControls to the event table.
enum {
    ID_PREVIEW = 9000,
    ID_SCALE = 9001,
    ID_PIXEL_WIDTH = 9002,
    ID_PIXEL_HEIGHT = 9003,
    ID_DOC_WIDTH = 9004,
    ID_DOC_WIDTH_UNIT = 9005,
    ID_DOC_HEIGHT = 9006,
    ID_DOC_HEIGHT_UNIT = 9007,
    ID_RESOLUTION = 9008,
    ID_RESOLUTION_UNIT = 9009,
    ID_QUALITY_SLIDER = 9010,
    ID_QUALITY = 9011,
    ID_LAYERS = 9012,
    ID_MULTI_FILE = 9013,
    ID_SHOW_TILING = 9014,
    ID_TILE_WIDTH = 9016,
    ID_TILE_WIDTH_UNIT = 9017,
    ID_TILE_HEIGHT = 9019,
    ID_TILE_HEIGHT_UNIT = 9020,
    ID_AUTO_LAYOUT = 9021,
    ID_OK = 9022
};

constexpr double kCmPerInch = 2.54;  // pixels per centimetre times this give pixels per inch
// Limits in pixels, applied to the sides of the image and to a typed tile side. The resolution
// limits below are in pixels per inch, whatever unit is shown.
constexpr int kMinSide = 100;
constexpr int kMaxSide = 90000;
constexpr double kMinResolution = 30.0;
constexpr double kMaxResolution = 4000.0;

// Both ends are allowed. Handlers drop a side that fails without a message, so the "12" met while
// typing "1200" leaves the record as it was.
bool SideInRange(int side)
{
    return side >= kMinSide && side <= kMaxSide;
}

} // namespace

// EVT_TEXT fires for typing and for SetValue, but not for ChangeValue. Code that writes to a field
// chooses between the two accordingly.
wxBEGIN_EVENT_TABLE(CExportSettingsDlg, wxDialog)
    EVT_INIT_DIALOG(CExportSettingsDlg::OnInitDialog)
    EVT_TEXT(ID_SCALE, CExportSettingsDlg::OnScaleTextUpdated)
    EVT_TEXT(ID_PIXEL_WIDTH, CExportSettingsDlg::OnPixelWidthTextUpdated)
    EVT_TEXT(ID_PIXEL_HEIGHT, CExportSettingsDlg::OnPixelHeightTextUpdated)
    EVT_TEXT(ID_DOC_WIDTH, CExportSettingsDlg::OnDocWidthTextUpdated)
    EVT_CHOICE(ID_DOC_WIDTH_UNIT, CExportSettingsDlg::OnDocWidthChoiceSelected)
    EVT_TEXT(ID_DOC_HEIGHT, CExportSettingsDlg::OnDocHeightTextUpdated)
    EVT_CHOICE(ID_DOC_HEIGHT_UNIT, CExportSettingsDlg::OnDocHeightChoiceSelected)
    EVT_TEXT(ID_RESOLUTION, CExportSettingsDlg::OnResolutionTextUpdated)
    EVT_CHOICE(ID_RESOLUTION_UNIT, CExportSettingsDlg::OnResolutionChoiceSelected)
    EVT_SLIDER(ID_QUALITY_SLIDER, CExportSettingsDlg::OnQualitySliderUpdated)
    EVT_TEXT(ID_QUALITY, CExportSettingsDlg::OnQualityTextUpdated)
    EVT_BUTTON(ID_LAYERS, CExportSettingsDlg::OnLayersButtonClick)
    EVT_CHECKBOX(ID_MULTI_FILE, CExportSettingsDlg::OnMultiFileCheckClick)
    EVT_CHECKBOX(ID_SHOW_TILING, CExportSettingsDlg::OnShowTilingCheckClick)
    EVT_TEXT(ID_TILE_WIDTH, CExportSettingsDlg::OnTilingwidthCtrlTextUpdated)
    EVT_CHOICE(ID_TILE_WIDTH_UNIT, CExportSettingsDlg::OnTilingwidthChoiceSelected)
    EVT_TEXT(ID_TILE_HEIGHT, CExportSettingsDlg::OnTilingheightCtrlTextUpdated)
    EVT_CHOICE(ID_TILE_HEIGHT_UNIT, CExportSettingsDlg::OnTilingheightChoiceSelected)
    EVT_CHECKBOX(ID_AUTO_LAYOUT, CExportSettingsDlg::OnAutolayoutCheckboxClick)
    EVT_BUTTON(ID_OK, CExportSettingsDlg::OnOKButtonClick)
wxEND_EVENT_TABLE()

CExportSettingsDlg::CExportSettingsDlg(AppColorTheme theme, wxWindow* parent, const CExportSettings& settings,
                                       wxSize mapSize, Gdiplus::Bitmap* mapBitmap, wxWindowID id,
                                       const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_settings(settings), m_mapSize(mapSize), m_mapBitmap(mapBitmap), m_colorTheme(theme)
{
    // A map side of 0 would divide by zero in every percentage.
    if (m_mapSize.GetWidth() < 1)
        m_mapSize.SetWidth(1);
    if (m_mapSize.GetHeight() < 1)
        m_mapSize.SetHeight(1);
    // Keeps the command events of the controls from reaching the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    // The controls must exist before FillTexts writes to them, and the map size must already be at
    // least 1 because the scale is divided by it.
    CreateControls();
    FillTexts();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

CExportSettingsDlg::~CExportSettingsDlg() = default;

void CExportSettingsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    // The preview alone has a stretch factor, so it takes up extra width while the column of
    // settings keeps its own.
    m_preview = new CExportPreviewStatic(this, ID_PREVIEW, wxDefaultPosition, wxSize(300, 300));
    top->Add(m_preview, 1, wxEXPAND | wxALL, 5);
    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxEXPAND | wxALL, 5);

    // The position in this list is the unit number used throughout: 0 for inches, 1 for
    // centimetres. Reordering it would break the conversions.
    const wxString units[] = {_("Inches"), _("Centimeters")};
    // Makes a titled box holding a grid of three columns: label, field, unit. The box is returned
    // as well because the controls must be created as children of its static box.
    auto group = [&](const wxString& title) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        right->Add(box, 0, wxEXPAND | wxALL, 5);
        auto* grid = new wxFlexGridSizer(3, 5, 5);
        box->Add(grid, 0, wxALL, 5);
        return std::make_pair(box, grid);
    };
    auto text = [](wxWindow* parent, int id) {
        return new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
    };
    // Returns the label so that the tile labels can be kept and greyed out with their fields.
    auto label = [](wxFlexGridSizer* grid, wxWindow* parent, const wxString& text) {
        auto* l = new wxStaticText(parent, wxID_STATIC, text);
        grid->Add(l, 0, wxALIGN_CENTER_VERTICAL);
        return l;
    };

    auto size = group(_("Image Size"));
    wxWindow* sizeBox = size.first->GetStaticBox();
    label(size.second, sizeBox, _("Scale:"));
    m_scaleText = text(sizeBox, ID_SCALE);
    size.second->Add(m_scaleText);
    label(size.second, sizeBox, "%");
    label(size.second, sizeBox, _("Width:"));
    m_pixelWidthText = text(sizeBox, ID_PIXEL_WIDTH);
    size.second->Add(m_pixelWidthText);
    label(size.second, sizeBox, _("Pixels"));
    label(size.second, sizeBox, _("Height:"));
    m_pixelHeightText = text(sizeBox, ID_PIXEL_HEIGHT);
    size.second->Add(m_pixelHeightText);
    label(size.second, sizeBox, _("Pixels"));

    auto doc = group(_("Document Size"));
    wxWindow* docBox = doc.first->GetStaticBox();
    label(doc.second, docBox, _("Width:"));
    m_docWidthText = text(docBox, ID_DOC_WIDTH);
    doc.second->Add(m_docWidthText);
    m_docWidthChoice = new wxChoice(docBox, ID_DOC_WIDTH_UNIT, wxDefaultPosition, wxDefaultSize, 2, units);
    doc.second->Add(m_docWidthChoice);
    label(doc.second, docBox, _("Height:"));
    m_docHeightText = text(docBox, ID_DOC_HEIGHT);
    doc.second->Add(m_docHeightText);
    m_docHeightChoice = new wxChoice(docBox, ID_DOC_HEIGHT_UNIT, wxDefaultPosition, wxDefaultSize, 2, units);
    doc.second->Add(m_docHeightChoice);
    label(doc.second, docBox, _("Resolution:"));
    m_resolutionText = text(docBox, ID_RESOLUTION);
    doc.second->Add(m_resolutionText);
    // Same scheme as for lengths: 1 stands for the metric unit in m_resolutionUnit.
    const wxString resolutionUnits[] = {_("Pixels/Inch"), _("Pixels/Centimeter")};
    m_resolutionChoice =
        new wxChoice(docBox, ID_RESOLUTION_UNIT, wxDefaultPosition, wxDefaultSize, 2, resolutionUnits);
    doc.second->Add(m_resolutionChoice);

    auto quality = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Quality"));
    right->Add(quality, 0, wxEXPAND | wxALL, 5);
    m_qualitySlider = new wxSlider(quality->GetStaticBox(), ID_QUALITY_SLIDER, 100, 0, 100);
    quality->Add(m_qualitySlider, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_qualityText = new wxTextCtrl(quality->GetStaticBox(), ID_QUALITY, wxEmptyString, wxDefaultPosition,
                                   wxSize(50, -1));
    quality->Add(m_qualityText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    right->Add(row, 0, wxALL, 5);
    row->Add(new wxButton(this, ID_LAYERS, _("Layers...")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_multiFileBox = new wxCheckBox(this, ID_MULTI_FILE, _("Export tiles as separate files"));
    row->Add(m_multiFileBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto tiling = new wxStaticBoxSizer(wxVERTICAL, this, _("Tiling"));
    right->Add(tiling, 0, wxEXPAND | wxALL, 5);
    wxWindow* tilingBox = tiling->GetStaticBox();
    m_showTilingBox = new wxCheckBox(tilingBox, ID_SHOW_TILING, _("Split into tiles"));
    tiling->Add(m_showTilingBox, 0, wxALL, 5);
    auto* tileGrid = new wxFlexGridSizer(3, 5, 5);
    tiling->Add(tileGrid, 0, wxALL, 5);
    m_tileWidthLabel = label(tileGrid, tilingBox, _("Tile Width:"));
    m_tileWidthText = text(tilingBox, ID_TILE_WIDTH);
    tileGrid->Add(m_tileWidthText);
    m_tileWidthChoice = new wxChoice(tilingBox, ID_TILE_WIDTH_UNIT, wxDefaultPosition, wxDefaultSize, 2, units);
    tileGrid->Add(m_tileWidthChoice);
    m_tileHeightLabel = label(tileGrid, tilingBox, _("Tile Height:"));
    m_tileHeightText = text(tilingBox, ID_TILE_HEIGHT);
    tileGrid->Add(m_tileHeightText);
    m_tileHeightChoice = new wxChoice(tilingBox, ID_TILE_HEIGHT_UNIT, wxDefaultPosition, wxDefaultSize, 2, units);
    tileGrid->Add(m_tileHeightChoice);
    m_autoLayoutBox = new wxCheckBox(tilingBox, ID_AUTO_LAYOUT, _("Automatic layout"));
    tiling->Add(m_autoLayoutBox, 0, wxALL, 5);

    right->AddStretchSpacer();
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    auto* ok = new wxButton(this, ID_OK, _("OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);

    // Entry 0 is inches, or pixels per inch for the resolution. FillTexts counts on it, as it
    // shows lengths without any conversion to centimetres.
    for (wxChoice* choice : {m_docWidthChoice, m_docHeightChoice, m_resolutionChoice, m_tileWidthChoice,
                             m_tileHeightChoice})
        choice->SetSelection(0);
}

// Shows the record in the fields and remembers each text as the last accepted one, the baseline
// for later comparisons. A width of 3000 pixels at 300 pixels per inch shows as 10 inches. The
// resolution text is left to OnInitDialog.
void CExportSettingsDlg::FillTexts()
{
    const int w = m_settings.GetScaleWidth(), h = m_settings.GetScaleHeight();
    const double r = m_settings.GetResolution();
    // The scale comes from the width alone; the height is taken to follow the same proportion.
    m_lastScale = Fixed2(double(w) / m_mapSize.GetWidth() * 100.0);
    m_scaleText->ChangeValue(m_lastScale);
    m_pixelWidthText->ChangeValue(wxString::Format("%d", w));
    m_pixelHeightText->ChangeValue(wxString::Format("%d", h));
    m_lastDocWidth = Fixed2(w / r);
    m_lastDocHeight = Fixed2(h / r);
    m_docWidthText->ChangeValue(m_lastDocWidth);
    m_docHeightText->ChangeValue(m_lastDocHeight);
    // Tiles are stored in pixels but shown as lengths, so the same resolution converts them.
    m_lastTilingWidth = Fixed2(m_settings.GetTilingWidth() / r);
    m_lastTilingHeight = Fixed2(m_settings.GetTilingHeight() / r);
    m_tileWidthText->ChangeValue(m_lastTilingWidth);
    m_tileHeightText->ChangeValue(m_lastTilingHeight);
    m_qualitySlider->SetValue(int(m_settings.GetQuality()));
    m_qualityText->ChangeValue(wxString::Format("%d", int(m_settings.GetQuality())));
    // The box asks for separate files while the record stores the opposite, a single file.
    m_multiFileBox->SetValue(!m_settings.GetSingleFileSel());
    m_showTilingBox->SetValue(m_settings.GetShowTiling());
}

// The choice is held by the check box and not copied to m_settings, so it must be read while the
// dialog still exists.
bool CExportSettingsDlg::GetAutoLayout() const
{
    return m_autoLayoutBox->GetValue();
}

// Switches everything that depends on tiling, including the automatic layout box and the labels.
// The box that turns tiling on is left out, or it could not be used to turn tiling on again. The
// list type is spelled out because the controls share just a base class.
void CExportSettingsDlg::EnableTiling(bool enable)
{
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_tileWidthText, m_tileWidthChoice, m_tileHeightText,
                                                        m_tileHeightChoice, m_autoLayoutBox, m_tileWidthLabel,
                                                        m_tileHeightLabel})
        w->Enable(enable);
}

void CExportSettingsDlg::UpdatePreview()
{
    m_preview->SetSettings(m_settings, m_mapSize);
}

// Runs when the dialog is about to be shown. Drawing the layers waits until here because it needs
// m_renderMap, which the constructor does not set.
void CExportSettingsDlg::OnInitDialog(wxInitDialogEvent&)
{
    m_lastResolution = Fixed2(m_settings.GetResolution());
    m_resolutionText->ChangeValue(m_lastResolution);
    if (m_settings.GetExportMode() == EXPORT_MODE_MAP) {
        // The full map is set first, so a picture remains if drawing the selected layers fails.
        m_preview->SetMapBitmap(m_mapBitmap);
        // A record that leaves layers out shows them left out from the start.
        const uint64_t every = CExportLayersDlg::EveryLayer();
        // Bits that no layer box stands for are masked off, so a record with all 64 bits set
        // counts as complete and needs no extra drawing.
        if ((m_settings.GetSelLayers() & every) != every || !m_settings.GetExportChildren())
            ShowExportedLayers();
        UpdatePreview();
        if (!m_showTilingBox->GetValue())
            EnableTiling(false);
    }
}

// Brings every field except the source into line with the record. Rewriting the source would
// disturb the text the user is still typing. A field is also left alone when its number already
// matches, so a different spelling of the same value survives.
void CExportSettingsDlg::UpdateExportSettings(unsigned short source)
{
    const int w = m_settings.GetScaleWidth(), h = m_settings.GetScaleHeight();
    const double r = m_settings.GetResolution();
    if (source != SOURCE_PIXEL_WIDTH && TypedInt(m_pixelWidthText->GetValue()) != w)
        m_pixelWidthText->ChangeValue(wxString::Format("%d", w));
    if (source != SOURCE_PIXEL_HEIGHT && TypedInt(m_pixelHeightText->GetValue()) != h)
        m_pixelHeightText->ChangeValue(wxString::Format("%d", h));
    if (source != SOURCE_SCALE) {
        const wxString scale = Fixed2(double(w) / m_mapSize.GetWidth() * 100.0);
        // Compared as numbers, not as texts; the remembered text changes together with the field.
        if (TypedDoubleEitherPoint(scale) != TypedDoubleEitherPoint(m_scaleText->GetValue())) {
            m_lastScale = scale;
            m_scaleText->ChangeValue(scale);
        }
    }
    // Pixels divided by the resolution give inches, which are converted if the field shows
    // centimetres: 3000 pixels at 300 per inch are 10 inches, or 25.4 centimetres. The side passed
    // in is not changed, so a new resolution alters the document size and not the pixels.
    auto docSide = [&](int pixels, int unit, wxTextCtrl* text, wxString& last) {
        double length = pixels / r;
        if (unit == 1)
            length /= kInchesPerCm;
        const wxString shown = Fixed2(length);
        if (TypedFloatEitherPoint(shown) != TypedFloatEitherPoint(text->GetValue())) {
            last = shown;
            text->ChangeValue(shown);
        }
    };
    if (source != SOURCE_DOC_WIDTH)
        docSide(w, m_docWidthUnit, m_docWidthText, m_lastDocWidth);
    if (source != SOURCE_DOC_HEIGHT)
        docSide(h, m_docHeightUnit, m_docHeightText, m_lastDocHeight);
    if (m_settings.GetExportMode() == EXPORT_MODE_MAP) {
        // A tile is chosen by its length, so its pixels must be computed again when the resolution
        // changes. A tile of 2 inches goes from 600 to 300 pixels when 300 pixels per inch become
        // 150.
        if (source == SOURCE_RESOLUTION && m_settings.GetShowTiling()) {
            m_settings.SetTilingWidth(TilePixels(m_lastTilingWidth, m_tilingWidthUnit));
            m_settings.SetTilingHeight(TilePixels(m_lastTilingHeight, m_tilingHeightUnit));
        }
        UpdatePreview();
    }
}

// One percentage sets both sides. The comparison with the last accepted text makes an edit that
// leaves the number unchanged, such as an added trailing zero, end here.
void CExportSettingsDlg::OnScaleTextUpdated(wxCommandEvent&)
{
    const float scale = TypedFloatEitherPoint(m_scaleText->GetValue());
    if (scale == TypedFloatEitherPoint(m_lastScale))
        return;
    // Fractions are cut off. A map of 1000 by 750 at 12.5 percent gives 125 by 93, and since 93 is
    // below the minimum the whole entry is dropped.
    const int w = TruncToInt(static_cast<float>(m_mapSize.GetWidth() * scale / 100.0f));
    const int h = TruncToInt(static_cast<float>(scale * m_mapSize.GetHeight() / 100.0f));
    // Both sides are checked before either is stored, so the record does not end up with one new
    // side and one old.
    if (!SideInRange(w) || !SideInRange(h))
        return;
    m_settings.SetScalesMapSize(wxSize(w, h));
    m_lastScale = m_scaleText->GetValue();
    UpdateExportSettings(SOURCE_SCALE);
}

// The height follows through a percentage of the map: with a map of 2000 by 1500, a typed width of
// 1000 is 50 percent and gives a height of 750. A height out of range rejects the width too.
void CExportSettingsDlg::OnPixelWidthTextUpdated(wxCommandEvent&)
{
    const int w = TypedInt(m_pixelWidthText->GetValue());
    if (w == m_settings.GetScaleWidth() || !SideInRange(w))
        return;
    const float percent = static_cast<float>(w * 100.0f / m_mapSize.GetWidth());
    const int h = TruncToInt(static_cast<float>(m_mapSize.GetHeight() * percent / 100.0f));
    if (!SideInRange(h))
        return;
    m_settings.SetScalesMapSize(wxSize(w, h));
    UpdateExportSettings(SOURCE_PIXEL_WIDTH);
}

// Mirror of the width handler: here the width follows from the typed height.
void CExportSettingsDlg::OnPixelHeightTextUpdated(wxCommandEvent&)
{
    const int h = TypedInt(m_pixelHeightText->GetValue());
    if (h == m_settings.GetScaleHeight() || !SideInRange(h))
        return;
    const float percent = static_cast<float>(h * 100.0f / m_mapSize.GetHeight());
    const int w = TruncToInt(static_cast<float>(m_mapSize.GetWidth() * percent / 100.0f));
    if (!SideInRange(w))
        return;
    m_settings.SetScalesMapSize(wxSize(w, h));
    UpdateExportSettings(SOURCE_PIXEL_HEIGHT);
}

// Serves both document sides. The typed length becomes pixels through the resolution, and the
// other side follows from the map's proportions.
void CExportSettingsDlg::DocSideTyped(bool width)
{
    wxTextCtrl* text = width ? m_docWidthText : m_docHeightText;
    // A reference, so the assignment at the end updates the remembered text of the side being
    // edited.
    wxString& last = width ? m_lastDocWidth : m_lastDocHeight;
    const int unit = width ? m_docWidthUnit : m_docHeightUnit;
    const float inches = TypedInches(text->GetValue(), unit);
    // Both texts are read in the current unit and compared after rounding, so a difference that
    // disappears in Fixed2 does not resize the image.
    if (Fixed2(inches) == Fixed2(TypedInches(last, unit)))
        return;
    const int side = TruncToInt(inches * m_settings.GetResolution());
    if (!SideInRange(side))
        return;
    // The other side follows in whole percents here.
    const int mine = width ? m_mapSize.GetWidth() : m_mapSize.GetHeight();
    const int theirs = width ? m_mapSize.GetHeight() : m_mapSize.GetWidth();
    // On a map of 2000 by 1500 at 300 pixels per inch, a width of 5.25 inches is 1575 pixels or
    // 78.75 percent. That is cut to 78, so the height becomes 1170, where the exact proportion
    // would give 1181.
    const int percent = TruncToInt(double(side) * 100.0 / mine);
    const int other = TruncToInt(double(percent) * theirs / 100.0);
    if (!SideInRange(other))
        return;
    m_settings.SetScalesMapSize(width ? wxSize(side, other) : wxSize(other, side));
    last = text->GetValue();
    UpdateExportSettings(width ? SOURCE_DOC_WIDTH : SOURCE_DOC_HEIGHT);
}

void CExportSettingsDlg::OnDocWidthTextUpdated(wxCommandEvent&)
{
    DocSideTyped(true);
}

void CExportSettingsDlg::OnDocHeightTextUpdated(wxCommandEvent&)
{
    DocSideTyped(false);
}

// Changes how the length is shown, not the image: the pixels in the record stay as they are. A
// selection below 0 means nothing is selected.
void CExportSettingsDlg::DocUnitChosen(bool width)
{
    wxChoice* choice = width ? m_docWidthChoice : m_docHeightChoice;
    int& unit = width ? m_docWidthUnit : m_docHeightUnit;
    const int chosen = choice->GetSelection();
    if (chosen == unit || chosen < 0)
        return;
    unit = chosen;
    wxTextCtrl* text = width ? m_docWidthText : m_docHeightText;
    // The remembered text must change along with the unit, because DocSideTyped reads it in the
    // current unit. ChangeValue keeps this from being taken as a typed length.
    const wxString shown = InNewLengthUnit(text->GetValue(), unit);
    (width ? m_lastDocWidth : m_lastDocHeight) = shown;
    text->ChangeValue(shown);
}

void CExportSettingsDlg::OnDocWidthChoiceSelected(wxCommandEvent&)
{
    DocUnitChosen(true);
}

void CExportSettingsDlg::OnDocHeightChoiceSelected(wxCommandEvent&)
{
    DocUnitChosen(false);
}

// Accepts a resolution in either unit and stores it per inch; 100 pixels per centimetre are stored
// as 254. While "300" is typed, the "3" is ignored as too low and "30" is already accepted.
void CExportSettingsDlg::OnResolutionTextUpdated(wxCommandEvent&)
{
    // Held as a double so that the product with 2.54 cannot overflow before it is checked.
    double typed = TypedFloatEitherPoint(m_resolutionText->GetValue());
    if (m_resolutionUnit == 1)
        typed *= kCmPerInch;
    // a number of pixels per centimetre within the float range can be beyond it per inch
    if (std::fabs(typed) > std::numeric_limits<float>::max())
        return;
    // Narrowed after the check above, since converting a double beyond the float range is
    // undefined.
    const float ppi = static_cast<float>(typed);
    // m_lastResolution is kept in pixels per inch whatever unit the field shows, so it is compared
    // without conversion.
    if (Fixed2(ppi) == Fixed2(TypedDoubleEitherPoint(m_lastResolution)))
        return;
    // Written as a negated range so that a NaN, which fails every comparison, is rejected too.
    if (!(ppi >= kMinResolution && ppi <= kMaxResolution))
        return;
    m_lastResolution = Fixed2(ppi);
    m_settings.SetResolution(ppi);
    UpdateExportSettings(SOURCE_RESOLUTION);
}

// Converts just the text: 300 per inch is shown as about 118.11 per centimetre. The record and
// m_lastResolution are per inch and need no change.
void CExportSettingsDlg::OnResolutionChoiceSelected(wxCommandEvent&)
{
    const int chosen = m_resolutionChoice->GetSelection();
    if (chosen == m_resolutionUnit || chosen < 0)
        return;
    m_resolutionUnit = chosen;
    const double value = TypedDoubleEitherPoint(m_resolutionText->GetValue());
    m_resolutionText->ChangeValue(Fixed2(chosen == 1 ? value / kCmPerInch : value * kCmPerInch));
}

// The text follows through ChangeValue, so moving the slider does not start the text handler.
void CExportSettingsDlg::OnQualitySliderUpdated(wxCommandEvent&)
{
    const int value = m_qualitySlider->GetValue();
    if (value == int(m_settings.GetQuality()))
        return;
    m_settings.SetQuality(unsigned(value));
    m_qualityText->ChangeValue(wxString::Format("%d", value));
}

// A number outside 0 to 100 is clamped instead of ignored, unlike the sizes: 250 stores 100, moves
// the slider to its end and rewrites the text as 100.
void CExportSettingsDlg::OnQualityTextUpdated(wxCommandEvent&)
{
    const int typed = TypedInt(m_qualityText->GetValue());
    if (typed == int(m_settings.GetQuality()))
        return;
    const int quality = std::clamp(typed, 0, 100);
    m_settings.SetQuality(unsigned(quality));
    m_qualitySlider->SetValue(quality);
    // The field is rewritten just when clamping changed the number, which leaves a valid entry
    // untouched under the cursor.
    if (quality != typed)
        m_qualityText->ChangeValue(wxString::Format("%d", quality));
}

// A new layers dialog is made for each click, so it opens with every layer selected and not with
// the record's selection. Accepting it replaces the record's mask and children flag together.
void CExportSettingsDlg::OnLayersButtonClick(wxCommandEvent&)
{
    CExportLayersDlg layers(m_colorTheme, nullptr, 8999, _("Export Layers"), wxDefaultPosition, wxSize(400, 300),
                            wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    // Cancelling leaves both the record and the picture as they were.
    if (layers.ShowModal() != wxID_OK)
        return;
    m_settings.SetSelLayers(layers.GetSelectedLayers());
    m_settings.SetExportChildren(layers.GetExportChildren());
    if (m_settings.GetExportMode() != EXPORT_MODE_MAP)
        return;
    ShowExportedLayers();
    UpdatePreview();
}

// Asks m_renderMap for a picture of the selected layers and shows it. Without that callback the
// current picture stays.
void CExportSettingsDlg::ShowExportedLayers()
{
    if (!m_renderMap)
        return;
    // A picture that cannot be made leaves the last one.
    Gdiplus::Bitmap* bitmap = m_renderMap(m_settings.GetSelLayers(), m_settings.GetExportChildren());
    if (bitmap == nullptr)
        return;
    // The preview gets the new picture before reset destroys the previous one, so it is not left
    // showing a bitmap that is gone. From then on m_layersBitmap owns the new picture.
    m_preview->SetMapBitmap(bitmap);
    m_layersBitmap.reset(bitmap);
}

void CExportSettingsDlg::OnMultiFileCheckClick(wxCommandEvent&)
{
    m_settings.SetSingleFileSel(!m_multiFileBox->GetValue());
}

// EnableTiling switches all tile controls on first, so the size fields have to be disabled again
// afterwards if automatic layout is checked; its own box stays usable.
void CExportSettingsDlg::OnShowTilingCheckClick(wxCommandEvent&)
{
    const bool on = m_showTilingBox->GetValue();
    m_settings.SetShowTiling(on);
    EnableTiling(on);
    if (on) {
        // The autolayout box keeps the size fields off while it is checked.
        if (m_autoLayoutBox->GetValue()) {
            for (wxWindow* w : std::initializer_list<wxWindow*>{m_tileWidthText, m_tileWidthChoice, m_tileHeightText,
                                                                m_tileHeightChoice})
                w->Disable();
        }
        // SetValue sends a text event, so TileSideTyped runs for each side. Restoring the
        // remembered text also discards a length that was typed but not accepted.
        m_tileWidthText->SetValue(m_lastTilingWidth);
        m_tileHeightText->SetValue(m_lastTilingHeight);
    }
    UpdatePreview();
}

// Cuts off fractions and does no range check; 2.5 inches at 300 pixels per inch give 750. The
// result holds for the current resolution and must be computed again when that changes.
int CExportSettingsDlg::TilePixels(const wxString& text, int unit) const
{
    return TruncToInt(TypedInches(text, unit) * m_settings.GetResolution());
}

// Unlike the image sides, the tile sides are independent: a new width leaves the height alone. A
// rejected length stays in the field, while the record and the remembered text keep the last
// accepted one.
void CExportSettingsDlg::TileSideTyped(bool width)
{
    wxTextCtrl* text = width ? m_tileWidthText : m_tileHeightText;
    wxString& last = width ? m_lastTilingWidth : m_lastTilingHeight;
    const int unit = width ? m_tilingWidthUnit : m_tilingHeightUnit;
    if (!LengthTextChanged(text->GetValue(), last, unit))
        return;
    const int side = TilePixels(text->GetValue(), unit);
    if (!SideInRange(side))
        return;
    if (width)
        m_settings.SetTilingWidth(side);
    else
        m_settings.SetTilingHeight(side);
    last = text->GetValue();
    UpdatePreview();
}

void CExportSettingsDlg::OnTilingwidthCtrlTextUpdated(wxCommandEvent&)
{
    TileSideTyped(true);
}

void CExportSettingsDlg::OnTilingheightCtrlTextUpdated(wxCommandEvent&)
{
    TileSideTyped(false);
}

// Each side has its own unit, so the choice, text, unit and remembered text passed together must
// belong to the same side.
void CExportSettingsDlg::TileUnitChosen(bool width)
{
    if (width)
        LengthUnitChosen(*m_tileWidthChoice, *m_tileWidthText, m_tilingWidthUnit, m_lastTilingWidth);
    else
        LengthUnitChosen(*m_tileHeightChoice, *m_tileHeightText, m_tilingHeightUnit, m_lastTilingHeight);
}

void CExportSettingsDlg::OnTilingwidthChoiceSelected(wxCommandEvent&)
{
    TileUnitChosen(true);
}

void CExportSettingsDlg::OnTilingheightChoiceSelected(wxCommandEvent&)
{
    TileUnitChosen(false);
}

// The size fields are open just while automatic layout is off. The labels and the box itself are
// not touched, so it can be unchecked again.
void CExportSettingsDlg::OnAutolayoutCheckboxClick(wxCommandEvent&)
{
    EnableTileFields(!m_autoLayoutBox->GetValue(),
                     {m_tileWidthText, m_tileWidthChoice, m_tileHeightText, m_tileHeightChoice});
}

// Accepted entries are already in m_settings, so nothing is collected here. A field still showing
// a rejected text does not stop the dialog from closing; the record holds the last accepted value.
void CExportSettingsDlg::OnOKButtonClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
