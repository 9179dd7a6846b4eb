/*
 * Edits a set of border options (margin, border line with texture and outline, frame and corner
 * images) and shows the result in a preview. Each control event writes into m_options and
 * refreshes the preview; the Show boxes of margin, line and images go through UpdateBorderOptions,
 * which writes the options back into the controls. Numbers pass through TakeTyped while they are
 * typed and through OnKillFocus when the field is left, where they are clamped. The margin limits
 * depend on the map size and the line size. SetImageLists has to run before the dialog
 * initialises, since OnInitDialog hands the texture previews on.
 */
#include "dialogs/overlays/BorderOptionsDlg.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "archive/settings/AppTheme.h"
#include "archive/GlobalFunctions.h"
#include "archive/art/Thumbnails.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/TextureSample.h"
#include "controls/previews/BorderPreviewStatic.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "dialogs/common/TypedNumber.h"
#include "dialogs/common/LeaveField.h"
#include "dialogs/overlays/OverlayDialogShared.h"
#include "frame/MainFrameEvents.h"
#include "items/art/TileImageList.h"

wxBEGIN_EVENT_TABLE(CBorderOptionsDlg, wxDialog)
    EVT_INIT_DIALOG(CBorderOptionsDlg::OnInitDialog)
    EVT_CHECKBOX(ID_MARGIN_SHOW, CBorderOptionsDlg::OnMarginCheckboxClick)
    EVT_TEXT(ID_X_MARGIN, CBorderOptionsDlg::OnXMarginTextUpdated)
    EVT_TEXT(ID_Y_MARGIN, CBorderOptionsDlg::OnYMarginTextUpdated)
    EVT_CHECKBOX(ID_BORDER_SHOW, CBorderOptionsDlg::OnBorderCheckboxClick)
    EVT_CHOICE(ID_BORDER_STYLE, CBorderOptionsDlg::OnBorderstyleChoiceSelected)
    EVT_TEXT(ID_BORDER_SIZE, CBorderOptionsDlg::OnBordersizeTextUpdated)
    EVT_COLOURPICKER_CHANGED(ID_BORDER_COLOR, CBorderOptionsDlg::OnBorderColorPickerChanged)
    EVT_CHECKBOX(ID_TEXTURE_SHOW, CBorderOptionsDlg::OnBordertextureCheckboxClick)
    EVT_BUTTON(ID_TEXTURE_SAMPLE, CBorderOptionsDlg::OnTextureSampleClick)
    EVT_COMMAND(wxID_ANY, UWM_TEXTURE_SELECTION, CBorderOptionsDlg::OnTextureSelected)
    EVT_COLOURPICKER_CHANGED(ID_TEXTURE_COLOR, CBorderOptionsDlg::OnBordertextureColorPickerChanged)
    EVT_TEXT(ID_TEXTURE_SCALE, CBorderOptionsDlg::OnBordertexturescaleTextUpdated)
    EVT_TEXT(ID_TEXTURE_OPACITY, CBorderOptionsDlg::OnBordertextureopacityTextUpdated)
    EVT_CHOICE(ID_TEXTURE_BLEND, CBorderOptionsDlg::OnBordertextureblendChoiceSelected)
    EVT_CHECKBOX(ID_OUTLINE_SHOW, CBorderOptionsDlg::OnBorderoutlineCheckboxClick)
    EVT_COLOURPICKER_CHANGED(ID_OUTLINE_COLOR, CBorderOptionsDlg::OnBorderoutlineColorPickerChanged)
    EVT_CHECKBOX(ID_FRAME_SHOW, CBorderOptionsDlg::OnFrameimageCheckboxClick)
    EVT_TEXT(ID_FRAME_SCALE, CBorderOptionsDlg::OnFramescaleTextUpdated)
    EVT_LIST_ITEM_SELECTED(ID_FRAME_LIST, CBorderOptionsDlg::OnFrameImageListSelected)
    EVT_CHECKBOX(ID_CORNER_SHOW, CBorderOptionsDlg::OnCornerCheckboxClick)
    EVT_TEXT(ID_CORNER_SCALE, CBorderOptionsDlg::OnCornerscaleTextUpdated)
    EVT_LIST_ITEM_SELECTED(ID_CORNER_LIST, CBorderOptionsDlg::OnCornerImageListSelected)
wxEND_EVENT_TABLE()

namespace {

// The order is that of the BorderLineStyle values, because the selection index is cast straight to
// the enum and back; kBlendEntries stands in the same relation to BlendMode. Inserting or
// reordering an entry changes what a selection stores.
const char* const kStyleEntries[] = {"Single Line", "Double Line", "Double Thin Line", "Triple Thin Line", "Dash"};
const char* const kBlendEntries[] = {"Multiply", "Additive", "Alpha"};

// Each pair serves three times: as the slider range in OnInitDialog, as the filter while typing
// and as the clamp in OnKillFocus.
constexpr int kSizeLow = 5, kSizeHigh = 100;
constexpr int kTextureScaleLow = 10, kTextureScaleHigh = 200;
constexpr int kOpacityLow = 1, kOpacityHigh = 100;
constexpr int kImageScaleLow = 5, kImageScaleHigh = 500;

// The alpha byte is dropped: 0x80FF8000 becomes red 255, green 128, blue 0.
wxColour ToPicker(const Gdiplus::Color& colour)
{
    const Gdiplus::ARGB v = colour.GetValue();
    return wxColour((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// The result is always fully opaque, whatever alpha the option had before.
Gdiplus::Color FromPicker(const wxColourPickerInvalidCtrl* picker)
{
    const wxColour c = picker->GetColour();
    return Gdiplus::Color(0xFF000000U | (Gdiplus::ARGB(c.Red()) << 16) | (Gdiplus::ARGB(c.Green()) << 8) |
                          Gdiplus::ARGB(c.Blue()));
}

// The windows below the dialog down to the third level, coloured by the theme.
void ColourLevels(wxWindow* window, const wxColour& background, const wxColour& foreground, int levels)
{
    // The count falls by one with each generation, and the window passed in is not coloured
    // itself, so the caller has to do that.
    if (levels == 0)
        return;
    for (wxWindow* child : window->GetChildren()) {
        child->SetBackgroundColour(background);
        child->SetForegroundColour(foreground);
        ColourLevels(child, background, foreground, levels - 1);
    }
}

} // namespace

CBorderOptionsDlg::CBorderOptionsDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                                     const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme), m_colorTemp(temperature)
{
    // Keeps command events of the controls from reaching the dialog's parent.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    // The controls must exist before SetMapSize or SetImageLists is called, as both reach into
    // m_c.
    CreateControls();
    if (GetSizer() != nullptr)
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

// SetImageList leaves ownership with the caller, so the dialog frees both lists. Each is detached
// first, because the list controls are children that outlive this destructor body and would
// otherwise keep a dangling pointer.
CBorderOptionsDlg::~CBorderOptionsDlg()
{
    for (auto [list, images] : {std::pair(m_c.frameList, &m_frameImages), std::pair(m_c.cornerList, &m_cornerImages)}) {
        if (*images == nullptr)
            continue;
        list->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
        (*images)->RemoveAll();
        delete *images;
        *images = nullptr;
    }
}

// Builds three columns: margin and border line, the two image groups, then the preview with the
// buttons. The choices stay empty and the numeric fields get no range until OnInitDialog.
void CBorderOptionsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    auto* first = new wxBoxSizer(wxVERTICAL);
    auto* second = new wxBoxSizer(wxVERTICAL);
    auto* third = new wxBoxSizer(wxVERTICAL);
    top->Add(first, 0, wxALL, 5);
    top->Add(second, 0, wxALL, 5);
    top->Add(third, 0, wxALL, 5);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    // Returns the sizer and hands the static box back through the last argument, since the group's
    // controls have to be created as children of that box.
    auto group = [](wxWindow* parent, const wxString& label, wxSizer* into, wxStaticBox** box) {
        *box = new wxStaticBox(parent, wxID_ANY, label);
        auto* sizer = new wxStaticBoxSizer(*box, wxVERTICAL);
        into->Add(sizer, 0, wxEXPAND | wxALL, 5);
        return sizer;
    };
    // The longest expected text sets the field's width.
    auto field = [](wxWindow* parent, int id, const wxString& longest) {
        auto* combo = new wxComboSlider(parent, id, wxEmptyString);
        combo->FitToText(longest);
        return combo;
    };
    auto colour = [this](wxWindow* parent, int id) {
        return new wxColourPickerInvalidCtrl(m_colorTheme, m_colorTemp, parent, id, defaultColor);
    };

    // Overwritten by each call of group, so it means the box of the group being built at that
    // point.
    wxStaticBox* box = nullptr;
    // Margin
    wxStaticBoxSizer* margin = group(this, _("Margin"), first, &box);
    m_c.marginShow = new wxCheckBox(box, ID_MARGIN_SHOW, _("Show"));
    margin->Add(m_c.marginShow, 0, wxALL, 5);
    auto* marginGrid = new wxFlexGridSizer(2, 0, 0);
    margin->Add(marginGrid);
    marginGrid->Add(new wxStaticText(box, wxID_STATIC, _("X Margin")), 0, centred, 5);
    m_c.xMargin = field(box, ID_X_MARGIN, "0000 px");
    marginGrid->Add(m_c.xMargin, 0, centred, 5);
    marginGrid->Add(new wxStaticText(box, wxID_STATIC, _("Y Margin")), 0, centred, 5);
    m_c.yMargin = field(box, ID_Y_MARGIN, "0000 px");
    marginGrid->Add(m_c.yMargin, 0, centred, 5);

    // Border, with its Texture and Outline groups
    wxStaticBoxSizer* border = group(this, _("Border"), first, &box);
    // Kept aside because the Texture and Outline groups are nested in this box and their own group
    // calls overwrite box.
    wxStaticBox* borderBox = box;
    m_c.borderShow = new wxCheckBox(borderBox, ID_BORDER_SHOW, _("Show"));
    border->Add(m_c.borderShow, 0, wxALL, 5);
    auto* borderGrid = new wxFlexGridSizer(2, 0, 0);
    border->Add(borderGrid);
    borderGrid->Add(new wxStaticText(borderBox, wxID_STATIC, _("Style")), 0, centred, 5);
    m_c.borderStyle = new wxChoice(borderBox, ID_BORDER_STYLE);
    borderGrid->Add(m_c.borderStyle, 0, centred, 5);
    borderGrid->Add(new wxStaticText(borderBox, wxID_STATIC, _("Size")), 0, centred, 5);
    m_c.borderSize = field(borderBox, ID_BORDER_SIZE, "100 px");
    borderGrid->Add(m_c.borderSize, 0, centred, 5);
    borderGrid->Add(new wxStaticText(borderBox, wxID_STATIC, _("Color")), 0, centred, 5);
    m_c.borderColor = colour(borderBox, ID_BORDER_COLOR);
    borderGrid->Add(m_c.borderColor, 0, centred, 5);

    wxStaticBoxSizer* texture = group(borderBox, _("Texture"), border, &box);
    m_c.textureShow = new wxCheckBox(box, ID_TEXTURE_SHOW, _("Show"));
    texture->Add(m_c.textureShow, 0, wxALL, 5);
    auto* textureGrid = new wxFlexGridSizer(4, 0, 0);
    texture->Add(textureGrid);
    textureGrid->Add(new wxStaticText(box, wxID_STATIC, _("Texture")), 0, centred, 5);
    m_c.textureSample = new CTextureSample(box, ID_TEXTURE_SAMPLE, wxDefaultPosition, wxSize(32, 32));
    textureGrid->Add(m_c.textureSample, 0, centred, 5);
    textureGrid->Add(new wxStaticText(box, wxID_STATIC, _("Color")), 0, centred, 5);
    m_c.textureColor = colour(box, ID_TEXTURE_COLOR);
    textureGrid->Add(m_c.textureColor, 0, centred, 5);
    textureGrid->Add(new wxStaticText(box, wxID_STATIC, _("Scale")), 0, centred, 5);
    m_c.textureScale = field(box, ID_TEXTURE_SCALE, "200%");
    textureGrid->Add(m_c.textureScale, 0, centred, 5);
    textureGrid->Add(new wxStaticText(box, wxID_STATIC, _("Opacity")), 0, centred, 5);
    m_c.textureOpacity = field(box, ID_TEXTURE_OPACITY, "100%");
    textureGrid->Add(m_c.textureOpacity, 0, centred, 5);
    auto* blendRow = new wxBoxSizer(wxHORIZONTAL);
    texture->Add(blendRow);
    blendRow->Add(new wxStaticText(box, wxID_STATIC, _("Blend")), 0, centred, 5);
    m_c.textureBlend = new wxChoice(box, ID_TEXTURE_BLEND);
    blendRow->Add(m_c.textureBlend, 0, centred, 5);

    wxStaticBoxSizer* outline = group(borderBox, _("Outline"), border, &box);
    m_c.outlineShow = new wxCheckBox(box, ID_OUTLINE_SHOW, _("Show"));
    outline->Add(m_c.outlineShow, 0, wxALL, 5);
    auto* outlineGrid = new wxFlexGridSizer(2, 0, 0);
    outline->Add(outlineGrid);
    outlineGrid->Add(new wxStaticText(box, wxID_STATIC, _("Color")), 0, centred, 5);
    m_c.outlineColor = colour(box, ID_OUTLINE_COLOR);
    outlineGrid->Add(m_c.outlineColor, 0, centred, 5);

    // Border Image and Corner Image
    auto imageGroup = [&](const wxString& label, int showId, int scaleId, int listId, wxSize listSize,
                          wxCheckBox** show, wxComboSlider** scale, wxListCtrl** list) {
        // Redirects the shared box variable to the new group, so the controls below become its
        // children.
        wxStaticBoxSizer* sizer = group(this, label, second, &box);
        *show = new wxCheckBox(box, showId, _("Show"));
        sizer->Add(*show, 0, wxALL, 5);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(row);
        row->Add(new wxStaticText(box, wxID_STATIC, _("Scale")), 0, centred, 5);
        *scale = field(box, scaleId, "500%");
        row->Add(*scale, 0, centred, 5);
        *list = new wxListCtrl(box, listId, wxDefaultPosition, listSize, wxLC_ICON | wxLC_SINGLE_SEL);
        sizer->Add(*list, 1, wxEXPAND | wxALL, 5);
    };
    // The addresses of the m_c members are passed so that the lambda can fill them for either
    // group.
    imageGroup(_("Border Image"), ID_FRAME_SHOW, ID_FRAME_SCALE, ID_FRAME_LIST, wxSize(220, 200), &m_c.frameShow,
               &m_c.frameScale, &m_c.frameList);
    imageGroup(_("Corner Image"), ID_CORNER_SHOW, ID_CORNER_SCALE, ID_CORNER_LIST, wxSize(220, 200),
               &m_c.cornerShow, &m_c.cornerScale, &m_c.cornerList);

    // the preview and the buttons
    m_c.preview = new CBorderPreviewStatic(this, ID_PREVIEW, wxDefaultPosition,
                                           ConvertDialogToPixels(wxSize(270, 249)), 0);
    third->Add(m_c.preview, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    third->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    // Bound on the button, so it runs before the event reaches the dialog, whose default OK
    // handling closes it. The field edited last is therefore left while the dialog is still open
    // and OnKillFocus still acts.
    ok->Bind(wxEVT_BUTTON, [ok](wxCommandEvent& event) {
        LeaveFieldFor(ok);
        event.Skip();   // the dialog ends as OK does
    });
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);

    // Focus events do not travel up to the dialog's event table, so each field gets the binding
    // itself; the one handler tells the fields apart by the event's id.
    for (wxComboSlider* combo : {m_c.xMargin, m_c.yMargin, m_c.borderSize, m_c.textureScale, m_c.textureOpacity,
                                 m_c.frameScale, m_c.cornerScale})
        combo->Bind(wxEVT_KILL_FOCUS, &CBorderOptionsDlg::OnKillFocus, this);

    // The light theme keeps the system colours; a theme that is neither light nor dark gets
    // g_unsetColor for both colours.
    if (m_colorTheme != APP_THEME_LIGHT) {
        const bool dark = m_colorTheme == APP_THEME_DARK;
        SetBackgroundColour(dark ? g_darkWindowBackgroundColor : g_unsetColor);
        // Three levels are just enough for the deepest controls: the Border box, the Texture or
        // Outline box inside it, then the controls in that.
        ColourLevels(this, dark ? g_darkWindowBackgroundColor : g_unsetColor,
                     dark ? g_darkWindowForegroundColor : g_unsetColor, 3);
        Refresh();
    }
}

// Both limits derive from the map size, and a margin already stored may be lowered here.
void CBorderOptionsDlg::SetMapSize(wxSize size)
{
    m_mapSize = size;
    CalcXMarginMax();
    CalcYMarginMax();
}

// The margin may reach the map's centre less the line's thickness: a width of 1000 with a 20 px
// line gives 500 - 20 = 480, and 500 when the line is hidden.
void CBorderOptionsDlg::CalcXMarginMax()
{
    int max = m_mapSize.GetWidth() / 2;
    if (m_options.GetShowBorderLine())
        max -= m_options.GetBorderLineSize();
    // A line thicker than half the map would give a negative limit: 60 / 2 - 100 is -70 and
    // becomes 0.
    max = std::max(max, 0);
    m_xMarginMax = max;
    m_c.xMargin->SetRange(0, max);
    // The stored margin follows the limit down but is not raised again when the limit grows.
    if (m_options.GetXMargin() > max) {
        // The option is stored before the text is written, so the text event finds the value
        // already stored and TakeTyped ignores it.
        m_options.SetXMargin(max);
        m_c.xMargin->SetValue(PixelText(max));
    }
}

// Same calculation as CalcXMarginMax, taken from the map height.
void CBorderOptionsDlg::CalcYMarginMax()
{
    int max = m_mapSize.GetHeight() / 2;
    if (m_options.GetShowBorderLine())
        max -= m_options.GetBorderLineSize();
    max = std::max(max, 0);
    m_yMarginMax = max;
    m_c.yMargin->SetRange(0, max);
    if (m_options.GetYMargin() > max) {
        m_options.SetYMargin(max);
        m_c.yMargin->SetValue(PixelText(max));
    }
}

// Only the pointers are kept and nothing here deletes them, so the lists have to outlive the
// dialog.
void CBorderOptionsDlg::SetImageLists(CTileImageList* borders, std::vector<CPreviewImageList*>* texturePreviews,
                                      CTileImageList* textures)
{
    m_c.preview->SetImageList(borders, textures);
    m_texturePreviews = texturePreviews;
    m_textures = textures;
}

// Fills the controls in dependency order: entries, picker and image lists first, then ranges and
// units, and the option values last.
void CBorderOptionsDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // The arrays hold untranslated text, so each entry is looked up as it is appended; the index
    // stays the same in every language.
    for (const char* entry : kStyleEntries)
        m_c.borderStyle->Append(wxGetTranslation(entry));
    for (const char* entry : kBlendEntries)
        m_c.textureBlend->Append(wxGetTranslation(entry));
    m_c.textureSample->SetImageList(m_texturePreviews);

    // Created as a child of the dialog, which destroys it with its other windows, so no delete is
    // needed. It stays hidden until the texture sample is clicked.
    m_picker = new CTexturePickerDlg();
    m_picker->SetImageList(m_texturePreviews);
    m_picker->Create(this, ID_TEXTURE_PICKER, _("Texture Picker"), wxDefaultPosition, wxSize(380, 300),
                     wxFRAME_NO_TASKBAR | wxTAB_TRAVERSAL);
    m_picker->Hide();

    LoadFrameImageList();
    LoadCornerImageList();

    const struct {
        wxComboSlider* field;
        int low, high;
        const char* units;
    } ranges[] = {
        {m_c.borderSize, kSizeLow, kSizeHigh, "px"},
        {m_c.textureScale, kTextureScaleLow, kTextureScaleHigh, "%"},
        {m_c.textureOpacity, kOpacityLow, kOpacityHigh, "%"},
        {m_c.frameScale, kImageScaleLow, kImageScaleHigh, "%"},
        {m_c.cornerScale, kImageScaleLow, kImageScaleHigh, "%"},
        {m_c.xMargin, 0, m_xMarginMax, "px"},
        {m_c.yMargin, 0, m_yMarginMax, "px"},
    };
    // Ranges and units are in place before UpdateBorderOptions writes the values.
    for (const auto& r : ranges) {
        r.field->SetRange(r.low, r.high);
        r.field->SetUnits(r.units);
    }
    UpdateBorderOptions();
    Layout();
    // Set last, because OnKillFocus ignores focus changes until the fields hold real values.
    m_initialized = true;
    event.Skip();
}

// ---------------------------------------------------------------- refresh

void CBorderOptionsDlg::RefreshPreview()
{
    m_c.preview->SetPreviewParameters(m_options);
}

// The options name a texture by category and name while the sample works with indices, so they are
// looked up afresh each time. Without a texture list both become -1.
void CBorderOptionsDlg::LocateTexture()
{
    const CPropertyTexture texture = m_options.GetBorderLineTexture();
    int category = -1, index = -1;
    if (m_textures != nullptr) {
        category = m_textures->GetIndexFromCategory(texture.GetCategoryName(), wxString());
        index = m_textures->GetIndexFromName(texture.GetTextureName(), texture.GetCategoryName(), wxString());
    }
    m_c.textureSample->SetCurrentCategoryIndex(category);
    m_c.textureSample->SetCurrentTexture(index);
}

// Values are written only when enabling; a disabled group keeps showing what it held before.
void CBorderOptionsDlg::ShowTextureValues(bool enable)
{
    if (enable) {
        const CPropertyTexture texture = m_options.GetBorderLineTexture();
        LocateTexture();
        m_c.textureColor->SetColour(ToPicker(texture.GetColor()));
        m_c.textureScale->SetValue(PercentText(texture.GetScale()));
        m_c.textureOpacity->SetValue(PercentText(texture.GetOpacity()));
        m_c.textureBlend->SetSelection(int(texture.GetBlendMode()));
    }
    m_c.textureSample->Enable(enable);
    m_c.textureColor->Enable(enable);
    m_c.textureScale->Enable(enable);
    m_c.textureOpacity->Enable(enable);
    m_c.textureBlend->Enable(enable);
}

// One routine serves the frame and the corner group; the member pointers select the loader and the
// name accessors. names refers to the same vector the loader refills, so it may be read only after
// load has run.
void CBorderOptionsDlg::UpdateImageGroup(bool shown, int scale, wxCheckBox* box, wxComboSlider* field,
                                         wxListCtrl* list, void (CBorderOptionsDlg::*load)(),
                                         const std::vector<wxString>& names,
                                         wxString (CBorderOptions::*getName)() const,
                                         void (CBorderOptions::*setName)(const wxString&))
{
    box->SetValue(shown);
    field->Enable(shown);
    list->Enable(shown);
    // Hiding empties the list but leaves the stored name alone, so the same image is selected when
    // the group is shown again.
    if (!shown) {
        list->DeleteAllItems();
        return;
    }
    field->SetValue(PercentText(scale));
    (this->*load)();
    // Looked up after loading, as names now matches the rows of the list.
    const wxString stored = (m_options.*getName)();
    bool selected = false;
    if (!stored.empty()) {
        for (size_t i = 0; i < names.size() && !selected; ++i) {
            if (names[i] != stored)
                continue;
            // Row i shows names[i], because LoadImageList inserts the rows in the order of the
            // names.
            list->SetItemState(long(i), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            list->EnsureVisible(long(i));
            selected = true;
        }
    }
    // Reached when no name is stored or its file is no longer in the folder: the first image is
    // taken and written to the options, so that they name what the list shows. With no images at
    // all the stored name stays as it is.
    if (!selected && list->GetItemCount() > 0) {
        list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        list->EnsureVisible(0);
        (m_options.*setName)(names[0]);
        m_options.m_spareName = "png";  // the image type text
    }
}

// Brings the controls in line with m_options and ends with a preview refresh. Text events raised
// by SetValue here carry values already stored, so TakeTyped drops them.
void CBorderOptionsDlg::UpdateBorderOptions()
{
    const bool line = m_options.GetShowBorderLine();
    m_c.borderShow->SetValue(line);
    if (line) {
        m_c.borderSize->SetValue(PixelText(m_options.GetBorderLineSize()));
        m_c.borderStyle->SetSelection(int(m_options.GetBorderStyle()));
        m_c.borderColor->SetColour(ToPicker(m_options.GetBorderLineColor()));
        // The texture has its own switch inside the line group, so its controls follow that flag
        // as long as the line is shown.
        const bool texture = m_options.GetBorderLineTexture().GetShow();
        m_c.textureShow->SetValue(texture);
        ShowTextureValues(texture);
        m_c.outlineShow->Enable(true);
        const bool outline = m_options.GetShowBorderOutline();
        m_c.outlineShow->SetValue(outline);
        if (outline)
            m_c.outlineColor->SetColour(ToPicker(m_options.GetBorderOutlineColor()));
        m_c.outlineColor->Enable(outline);
    } else {
        // These are not covered by the Enable calls further down: with the line shown their state
        // was settled in the branch above, so only the hidden case has to switch them off.
        for (wxWindow* control : std::initializer_list<wxWindow*>{
                 m_c.textureSample, m_c.textureColor, m_c.textureScale, m_c.textureOpacity, m_c.textureBlend,
                 m_c.outlineShow, m_c.outlineColor})
            control->Enable(false);
    }
    // These four depend on the line alone, so one call each covers both cases.
    m_c.borderSize->Enable(line);
    m_c.borderColor->Enable(line);
    m_c.borderStyle->Enable(line);
    m_c.textureShow->Enable(line);

    UpdateImageGroup(m_options.GetShowFrameImage(), m_options.GetFrameImageScale(), m_c.frameShow, m_c.frameScale,
                     m_c.frameList, &CBorderOptionsDlg::LoadFrameImageList, m_frameNames,
                     &CBorderOptions::GetFrameImageName, &CBorderOptions::SetFrameImageName);
    UpdateImageGroup(m_options.GetShowCornerImage(), m_options.GetCornerImageScale(), m_c.cornerShow,
                     m_c.cornerScale, m_c.cornerList, &CBorderOptionsDlg::LoadCornerImageList, m_cornerNames,
                     &CBorderOptions::GetCornerImageName, &CBorderOptions::SetCornerImageName);

    // With the margin off the two fields keep their text and are merely disabled.
    if (m_options.GetShowMargin()) {
        m_c.marginShow->SetValue(true);
        m_c.xMargin->SetValue(PixelText(m_options.GetXMargin()));
        m_c.yMargin->SetValue(PixelText(m_options.GetYMargin()));
    }
    m_c.xMargin->Enable(m_options.GetShowMargin());
    m_c.yMargin->Enable(m_options.GetShowMargin());
    RefreshPreview();
}

// ---------------------------------------------------------------- image lists

void CBorderOptionsDlg::LoadFrameImageList()
{
    // Frame images get wide, low thumbnails, while the corners use square ones.
    LoadImageList({"Frames", wxSize(160, 36), m_c.frameList, &m_frameImages, &m_frameNames});
}

void CBorderOptionsDlg::LoadCornerImageList()
{
    LoadImageList({"Corners", wxSize(80, 80), m_c.cornerList, &m_cornerImages, &m_cornerNames});
}

// Rebuilds the names, the thumbnails and the rows together; row i uses thumbnail i and names[i],
// so each accepted file has to add one entry to both lists.
void CBorderOptionsDlg::LoadImageList(const ImageListKind& kind)
{
    // Stops repainting while the rows are removed and inserted again; Thaw has to match it.
    kind.control->Freeze();
    kind.control->DeleteAllItems();
    kind.names->clear();
    // Detached before deletion, since the control does not own its image list and would keep a
    // pointer to freed memory.
    if (*kind.images != nullptr) {
        kind.control->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
        (*kind.images)->RemoveAll();
        delete *kind.images;
    }
    *kind.images = new wxImageList(kind.thumbnail.GetWidth(), kind.thumbnail.GetHeight(), false, 0);

    const wxString folder = GetVLTFolder(VLT_FOLDER_BORDERS) + kind.folder;
    wxArrayString found;
    // A missing folder leaves found empty, and the list simply ends up without rows. Without
    // wxDIR_DIRS the search does not enter subfolders.
    if (wxDir::Exists(folder))
        wxDir::GetAllFiles(folder, &found, wxEmptyString, wxDIR_FILES | wxDIR_NO_FOLLOW);
    std::vector<wxString> paths(found.begin(), found.end());
    // The file system gives no fixed order, so sorting makes the rows, and the first image used as
    // the fallback, the same on each load. The comparison is case-sensitive.
    std::sort(paths.begin(), paths.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    for (const wxString& path : paths) {
        const wxFileName file(path);
        // GetExt returns the extension without its dot, so "PNG" is tested as ".png".
        if (!IsValidImageExtension(("." + file.GetExt()).Lower()))
            continue;
        // The name with its extension is what the options store and what UpdateImageGroup
        // compares.
        kind.names->push_back(file.GetFullName());
        LoadSingleThumbnail(**kind.images, path, kind.thumbnail, false);
    }
    kind.control->SetImageList(*kind.images, wxIMAGE_LIST_NORMAL);
    for (size_t i = 0; i < kind.names->size(); ++i)
        kind.control->InsertItem(long(i), int(i));
    kind.control->Thaw();
    kind.control->Refresh();
    if (GetSizer() != nullptr)
        GetSizer()->Fit(this);
}

// ---------------------------------------------------------------- typing

bool CBorderOptionsDlg::TakeTyped(int id, int low, int high)
{
    // The cast requires that the id belongs to one of the dialog's combo sliders.
    auto* field = static_cast<wxComboSlider*>(FindWindow(id));
    const int v = TypedInt(field->GetValue());
    // Half-typed numbers are passed over silently: typing 150 as texture scale rejects "1", being
    // below 10, then stores 15 and then 150. The test against the stored value also ends the echo
    // when the dialog writes a field itself.
    if (v < low || v > high || v == StoredValue(id))
        return false;
    StoreValue(id, v);
    RefreshPreview();
    return true;
}

// Counterpart of StoreValue: a new numeric field needs its id in both switches and in the rules of
// OnKillFocus. An unknown id reads as 0.
int CBorderOptionsDlg::StoredValue(int id) const
{
    const CPropertyTexture texture = m_options.GetBorderLineTexture();
    switch (id) {
    case ID_X_MARGIN: return m_options.GetXMargin();
    case ID_Y_MARGIN: return m_options.GetYMargin();
    case ID_BORDER_SIZE: return m_options.GetBorderLineSize();
    case ID_TEXTURE_SCALE: return texture.GetScale();
    case ID_TEXTURE_OPACITY: return texture.GetOpacity();
    case ID_FRAME_SCALE: return m_options.GetFrameImageScale();
    case ID_CORNER_SCALE: return m_options.GetCornerImageScale();
    default: return 0;
    }
}

// The texture is edited as a local copy, so a change takes effect only through SetTexture. No
// preview refresh happens here; the callers see to that.
void CBorderOptionsDlg::StoreValue(int id, int value)
{
    CPropertyTexture texture = m_options.GetBorderLineTexture();
    switch (id) {
    case ID_X_MARGIN: m_options.SetXMargin(value); break;
    case ID_Y_MARGIN: m_options.SetYMargin(value); break;
    case ID_BORDER_SIZE: m_options.SetBorderLineSize(value); break;
    case ID_TEXTURE_SCALE:
        texture.SetScale(value);
        SetTexture(texture);
        break;
    case ID_TEXTURE_OPACITY:
        texture.SetOpacity(value);
        SetTexture(texture);
        break;
    case ID_FRAME_SCALE: m_options.SetFrameImageScale(value); break;
    case ID_CORNER_SCALE: m_options.SetCornerImageScale(value); break;
    default: break;
    }
}

void CBorderOptionsDlg::OnXMarginTextUpdated(wxCommandEvent&)
{
    TakeTyped(ID_X_MARGIN, 0, m_xMarginMax);
}

void CBorderOptionsDlg::OnYMarginTextUpdated(wxCommandEvent&)
{
    TakeTyped(ID_Y_MARGIN, 0, m_yMarginMax);
}

// A thicker line leaves less room for the margins, so both limits are computed again, but only
// when a new size was really stored.
void CBorderOptionsDlg::OnBordersizeTextUpdated(wxCommandEvent&)
{
    if (!TakeTyped(ID_BORDER_SIZE, kSizeLow, kSizeHigh))
        return;
    CalcXMarginMax();
    CalcYMarginMax();
}

void CBorderOptionsDlg::OnBordertexturescaleTextUpdated(wxCommandEvent&)
{
    TakeTyped(ID_TEXTURE_SCALE, kTextureScaleLow, kTextureScaleHigh);
}

void CBorderOptionsDlg::OnBordertextureopacityTextUpdated(wxCommandEvent&)
{
    TakeTyped(ID_TEXTURE_OPACITY, kOpacityLow, kOpacityHigh);
}

void CBorderOptionsDlg::OnFramescaleTextUpdated(wxCommandEvent&)
{
    TakeTyped(ID_FRAME_SCALE, kImageScaleLow, kImageScaleHigh);
}

void CBorderOptionsDlg::OnCornerscaleTextUpdated(wxCommandEvent&)
{
    TakeTyped(ID_CORNER_SCALE, kImageScaleLow, kImageScaleHigh);
}

// ---------------------------------------------------------------- choices and colours

void CBorderOptionsDlg::OnBorderstyleChoiceSelected(wxCommandEvent&)
{
    // The selection index is the enum value, in the order of kStyleEntries.
    m_options.SetBorderStyle(BorderLineStyle(m_c.borderStyle->GetSelection()));
    RefreshPreview();
}

// Copies the texture, changes the one property and writes the whole back, so its other properties
// are kept.
void CBorderOptionsDlg::OnBordertextureblendChoiceSelected(wxCommandEvent&)
{
    CPropertyTexture texture = m_options.GetBorderLineTexture();
    texture.SetBlendMode(BlendMode(m_c.textureBlend->GetSelection()));
    SetTexture(texture);
    RefreshPreview();
}

// The stored colour comes out opaque, since FromPicker sets full alpha.
void CBorderOptionsDlg::OnBorderColorPickerChanged(wxColourPickerEvent&)
{
    m_options.SetBorderLineColor(FromPicker(m_c.borderColor));
    RefreshPreview();
}

void CBorderOptionsDlg::OnBordertextureColorPickerChanged(wxColourPickerEvent&)
{
    CPropertyTexture texture = m_options.GetBorderLineTexture();
    texture.SetColor(FromPicker(m_c.textureColor));
    SetTexture(texture);
    RefreshPreview();
}

void CBorderOptionsDlg::OnBorderoutlineColorPickerChanged(wxColourPickerEvent&)
{
    m_options.SetBorderOutlineColor(FromPicker(m_c.outlineColor));
    RefreshPreview();
}

// ---------------------------------------------------------------- Show boxes

void CBorderOptionsDlg::OnMarginCheckboxClick(wxCommandEvent&)
{
    m_options.SetShowMargin(m_c.marginShow->GetValue());
    // The full update fills the margin fields from the options before enabling them.
    UpdateBorderOptions();
}

// Returns the value to store for the clicked box. Line, frame and corner may not all be hidden:
// clearing the last one checks it again and returns true. SetValue on a checkbox raises no click
// event, so the handler is not entered again.
bool CBorderOptionsDlg::KeepOneShown(wxCheckBox* clicked, wxCheckBox* other1, wxCheckBox* other2)
{
    if (clicked->GetValue())
        return true;
    if (other1->GetValue() || other2->GetValue())
        return false;
    clicked->SetValue(true);
    return true;
}

// With only the line shown, a click on its box leaves it checked and the option true; with a frame
// or corner image also shown, the line goes off.
void CBorderOptionsDlg::OnBorderCheckboxClick(wxCommandEvent&)
{
    m_options.SetShowBorderLine(KeepOneShown(m_c.borderShow, m_c.frameShow, m_c.cornerShow));
    UpdateBorderOptions();
}

// Through UpdateBorderOptions, turning the frame on reloads its images and turning it off empties
// the list.
void CBorderOptionsDlg::OnFrameimageCheckboxClick(wxCommandEvent&)
{
    m_options.SetShowFrameImage(KeepOneShown(m_c.frameShow, m_c.borderShow, m_c.cornerShow));
    UpdateBorderOptions();
}

void CBorderOptionsDlg::OnCornerCheckboxClick(wxCommandEvent&)
{
    m_options.SetShowCornerImage(KeepOneShown(m_c.cornerShow, m_c.borderShow, m_c.frameShow));
    UpdateBorderOptions();
}

// Only the texture controls depend on this flag, so they are updated alone and the image folders
// are not read again.
void CBorderOptionsDlg::OnBordertextureCheckboxClick(wxCommandEvent&)
{
    CPropertyTexture texture = m_options.GetBorderLineTexture();
    texture.SetShow(m_c.textureShow->GetValue());
    SetTexture(texture);
    ShowTextureValues(texture.GetShow());
    RefreshPreview();
}

void CBorderOptionsDlg::OnBorderoutlineCheckboxClick(wxCommandEvent&)
{
    const bool shown = m_c.outlineShow->GetValue();
    m_options.SetShowBorderOutline(shown);
    // The picker may hold an old colour, because UpdateBorderOptions does not write it while the
    // outline is hidden.
    if (shown)
        m_c.outlineColor->SetColour(ToPicker(m_options.GetBorderOutlineColor()));
    m_c.outlineColor->Enable(shown);
    RefreshPreview();
}

// ---------------------------------------------------------------- images and texture

void CBorderOptionsDlg::OnFrameImageListSelected(wxListEvent& event)
{
    const long i = event.GetIndex();
    // Guards the lookup against an event without a valid row, since the index goes straight into
    // the names.
    if (i < 0 || i >= long(m_frameNames.size()))
        return;
    m_options.SetFrameImageName(m_frameNames[size_t(i)]);
    m_options.m_spareName = "png";  // the image type text
    RefreshPreview();
}

void CBorderOptionsDlg::OnCornerImageListSelected(wxListEvent& event)
{
    const long i = event.GetIndex();
    if (i < 0 || i >= long(m_cornerNames.size()))
        return;
    // Row and name share one index, as for the frame list.
    m_options.SetCornerImageName(m_cornerNames[size_t(i)]);
    m_options.m_spareName = "png";  // the image type text
    RefreshPreview();
}

void CBorderOptionsDlg::OnTextureSampleClick(wxCommandEvent&)
{
    // The picker exists only after OnInitDialog has run.
    if (m_picker == nullptr)
        return;
    // In screen coordinates, because the picker is a window of its own and is placed relative to
    // the sample.
    const wxRect anchor(m_c.textureSample->GetScreenPosition(), m_c.textureSample->GetSize());
    // Resolves the stored names again, so the picker opens on the texture in the options and not
    // on an index left from before.
    LocateTexture();
    m_picker->SetCurrentCategoryIndex(m_c.textureSample->GetCurrentCategoryIndex());
    m_picker->SetCurrentSelection(m_c.textureSample->GetCurrentTexture());
    m_picker->Show(anchor, false);
}

void CBorderOptionsDlg::OnTextureSelected(wxCommandEvent& event)
{
    // The event packs two numbers into one: the low 16 bits are the category, the rest the texture
    // within it. 0x00020005 means category 5, texture 2.
    const int v = event.GetInt();
    const int category = v & 0xFFFF;
    const int index = v >> 16;
    CPropertyTexture texture = m_options.GetBorderLineTexture();
    m_c.textureSample->SetCurrentCategoryIndex(category);
    // Indices go to the sample, names to the options. Without a texture list both names become
    // empty.
    texture.SetCategoryName(m_textures != nullptr ? m_textures->GetCategoryFromIndex(category, 0) : wxString());
    m_c.textureSample->SetCurrentTexture(index);
    texture.SetTextureName(m_textures != nullptr ? m_textures->GetNameFromIndex(index, category, 0) : wxString());
    SetTexture(texture);
    RefreshPreview();
}

// ---------------------------------------------------------------- leaving a field

void CBorderOptionsDlg::OnKillFocus(wxFocusEvent& event)
{
    // Called before the early returns, so the control's own focus handling runs in each case.
    event.Skip();
    if (!m_initialized || DialogEnded(this))
        return;
    // Built on each call because the margin limits change with the map and the line. The first
    // flag picks percent over pixel text, the last one the caption and style of the message.
    const FieldRule rules[] = {
        {ID_X_MARGIN, false, 0, m_xMarginMax, false},
        {ID_Y_MARGIN, false, 0, m_yMarginMax, false},
        {ID_BORDER_SIZE, false, kSizeLow, kSizeHigh, false},
        {ID_TEXTURE_SCALE, true, kTextureScaleLow, kTextureScaleHigh, true},
        {ID_TEXTURE_OPACITY, true, kOpacityLow, kOpacityHigh, true},
        {ID_FRAME_SCALE, true, kImageScaleLow, kImageScaleHigh, false},
        {ID_CORNER_SCALE, true, kImageScaleLow, kImageScaleHigh, false},
    };
    const FieldRule* rule = nullptr;
    for (const FieldRule& r : rules)
        if (r.id == event.GetId())
            rule = &r;
    // Focus events from a window other than the listed fields end here.
    if (rule == nullptr)
        return;
    auto format = [rule](int v) { return rule->percent ? PercentText(v) : PixelText(v); };
    auto* field = static_cast<wxComboSlider*>(FindWindow(rule->id));
    int v = TypedInt(field->GetValue());
    // The usual way out, since numbers in range were stored while they were typed. Rewriting the
    // text restores its format: "20" becomes "20 px".
    if (v == StoredValue(rule->id)) {
        field->SetValue(format(v));
        return;
    }
    // A border size typed as 150 stored 15 on the way and rejected 150; on leaving it becomes 100,
    // and the message names the limits 5 and 100.
    if (v < rule->low || v > rule->high) {
        v = v < rule->low ? rule->low : rule->high;
        const wxString message = RangeMessage(format(rule->low), format(rule->high));
        if (rule->textureCaption)
            wxMessageBox(message, "Veltrana", wxOK, this);
        else
            wxMessageBox(message, _("Invalid Value"), wxOK | wxICON_ERROR, nullptr);
    }
    // Stored before the text is written, so the resulting text event matches the stored value and
    // is ignored.
    StoreValue(rule->id, v);
    field->SetValue(format(v));
    // The clamped size was not stored by TakeTyped, so its handler did not adjust the margins to
    // it; that happens here.
    if (rule->id == ID_BORDER_SIZE) {
        CalcXMarginMax();
        CalcYMarginMax();
    }
    // Shows margins that were lowered as well, and refreshes the preview.
    UpdateBorderOptions();
}
