/*
 * Edits the map's background in three sections: a texture, an image from a file and a solid fill.
 * Most controls are bound to the record through the shared core, but the file name, the file
 * picker and the two offset fields are handled by this class's own event handlers and refreshed by
 * UpdateProperties after the core's Display. User changes are written to m_properties first and
 * then sent with SendPropertiesUpdate. Auto Fit adds a second rule on top of the section switch,
 * since it decides whether the scale and offsets can be edited.
 */
#include "panels/map/CanvasPropPanel.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include "archive/GlobalFunctions.h"
#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/TextureSample.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "items/art/TileImageList.h"
#include "panels/common/BackgroundFile.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSections.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCanvasPropPanel, wxPanel);

// The name and the extension are kept apart because ShowBackgroundSwitched takes them as two
// arguments.
const wxString CCanvasPropPanel::gDefaultImage = "DefaultMapImage";
const wxString CCanvasPropPanel::gDefaultImageExt = ".png";

namespace {

// Two of these ids are also looked up at run time: UpdateProperties finds the texture sample by
// ID_TEXTURE_SAMPLE, and OnOffsetKillFocus tells the two offset fields apart by ID_X_OFFSET.
enum : int {
    ID_SAVE = 9700,
    ID_TEXTURE,
    ID_TEXTURE_LABEL,
    ID_TEXTURE_SAMPLE,
    ID_TEXTURE_COLOR_LABEL,
    ID_TEXTURE_COLOR,
    ID_TEXTURE_SCALE_LABEL,
    ID_TEXTURE_SCALE,
    ID_TEXTURE_OPACITY_LABEL,
    ID_TEXTURE_OPACITY,
    ID_BLEND_LABEL,
    ID_BLEND,
    ID_IMAGE,
    ID_IMAGE_LABEL,
    ID_FILE_NAME,
    ID_FILE_PICKER,
    ID_IMAGE_OPACITY_LABEL,
    ID_IMAGE_OPACITY,
    ID_IMAGE_SCALE_LABEL,
    ID_IMAGE_SCALE,
    ID_AUTO_FIT,
    ID_X_OFFSET_LABEL,
    ID_X_OFFSET,
    ID_Y_OFFSET_LABEL,
    ID_Y_OFFSET,
    ID_FILL,
    ID_FILL_COLOR,
    ID_FILL_OPACITY
};

// The file picker's filters in their order.
const char* const kFilters[][2] = {
    {"All Supported Formats", "*.png;*.jpg;*.jpeg;*.jpe;*.tif;*.tiff;*.bmp;*.gif"},
    {"PNG (*.png)", "*.png"},
    {"JPEG (*.jpg;*.jpeg;*.jpe)", "*.jpg;*.jpeg;*.jpe"},
    {"TIFF (*.tif;*.tiff)", "*.tif;*.tiff"},
    {"BMP (*.bmp)", "*.bmp"},
    {"GIF (*.gif)", "*.gif"},
};

// The image picker: the toolkit's file picker with the plain browse button, which makes its file
// dialog when it is pressed. The toolkit's native button makes the dialog with the control, and
// that costs the first map opened (whose canvas panel is made then) tens of milliseconds.
class CFileOnPressPicker : public wxFilePickerCtrl
{
public:
    // The base is default-constructed on purpose. A virtual call made from a base class
    // constructor does not reach the derived override, so passing the arguments to
    // wxFilePickerCtrl's own constructor would bypass the CreatePicker below.
    CFileOnPressPicker(wxWindow* parent, wxWindowID id, const wxString& wildcard, long style)
    {
        // created here, so that the picker made below is this class's
        Create(parent, id, wxEmptyString, wxEmptyString, wildcard, wxDefaultPosition, wxDefaultSize, style);
    }

protected:
    wxFileDirPickerWidgetBase* CreatePicker(wxWindow* parent, const wxString& path, const wxString& message,
                                            const wxString& wildcard) override
    {
        // The button gets its style from the control's window style by way of GetPickerStyle, so
        // the open and must-exist choices made by the caller reach the dialog.
        return new wxGenericFileButton(parent, wxID_ANY, wxGetTranslation(wxFilePickerWidgetLabel), path, message,
                                       wildcard, wxDefaultPosition, wxDefaultSize, GetPickerStyle(GetWindowStyle()));
    }
};

} // namespace

CCanvasPropPanel::CCanvasPropPanel()
    : TPropPanel(ITEM_CANVAS)
{
    // the canvas is no item: no indices go with a change
    m_core.sendIndices = false;
}

CQuestionDlg& CCanvasPropPanel::GetQuestionDlg()
{
    // A top-level window costs the first map's open (which makes the panel) a few milliseconds:
    // the box is made when it is first needed.
    if (m_questionDlg.GetHandle() == nullptr)
        m_questionDlg.Create(nullptr, 8999, _("Veltrana"), wxDefaultPosition, wxSize(400, 300),
                             wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    // Later calls find a window handle and return the same box. The file handler asks for it as an
    // argument on each change, so the first file picked creates it even if no question follows.
    return m_questionDlg;
}

wxString CCanvasPropPanel::FileWildcard()
{
    wxString wildcard;
    // Each pair adds its description and its patterns, parted by bars, as in "PNG (*.png)|*.png|".
    // The first pair is the filter the dialog starts with.
    for (const auto& filter : kFilters)
        wildcard += wxString(filter[0]) + "|" + filter[1] + "|";
    return wildcard + "|";
}

void CCanvasPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    // no preview and no name: the "Save Preset" row, then the sections
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* saveRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(saveRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    // BuildFrame is not used here, so the save button must be handed to the core by hand.
    core.saveButton = new wxBitmapButton(this, ID_SAVE, wxBitmap(), wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    saveRow->Add(core.saveButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* line = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxSize(180, -1), wxLI_HORIZONTAL);
    saveRow->Add(line, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Texture and Solid Fill: the numbers and colours show the record's values whatever their
    // bits, and a header shows the stored value where the selection differs
    const panel::Behaviour shown{.box = RangeBox::InvalidValue, .mixed = PanelSection::Mixed::ByValue};
    const auto showUnflagged = [](PanelNumberField& field) { field.showUnflagged = true; };
    const auto always = [] { return true; };
    CCanvasProperties& r = m_properties;
    panel::AddTexture(core, top, r.m_texture,
                      {.section = ID_TEXTURE, .sample = {ID_TEXTURE_SAMPLE, ID_TEXTURE_LABEL},
                       .color = {ID_TEXTURE_COLOR, ID_TEXTURE_COLOR_LABEL},
                       .scale = {ID_TEXTURE_SCALE, 65, 10, 300, ID_TEXTURE_SCALE_LABEL, showUnflagged},
                       .opacity = {ID_TEXTURE_OPACITY, 65, 10, 100, ID_TEXTURE_OPACITY_LABEL, showUnflagged},
                       .blend = {ID_BLEND, ID_BLEND_LABEL},
                       .cells = {panel::TextureCell::Scale, panel::TextureCell::Opacity},
                       .blendBelow = true,
                       .picker = &m_texturePicker,
                       .behaviour = shown});
    // back() is the texture's colour only while AddTexture is the last call that added one, so
    // this line has to follow it directly. With its test always true, the colour is shown even
    // when its flag bit is off.
    core.colours.back().flagged = always;

    // Background Image
    wxCollapsibleSleak* image = core.MakeSection(top, ID_IMAGE, _("Background Image"));
    wxWindow* pane = image->GetPane();
    auto* imageBox = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(imageBox);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    imageBox->Add(fileRow, 0, wxEXPAND | wxALL, 0);
    wxWindow* imageLabel = L::MakeLabel(pane, "Image", ID_IMAGE_LABEL);
    m_fileName = new wxTextCtrl(pane, ID_FILE_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_filePicker = new CFileOnPressPicker(pane, ID_FILE_PICKER, FileWildcard(),
                                          wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_SMALL);
    m_filePicker->SetInitialDirectory(GetVLTFolder(VLT_FOLDER_BACKGROUNDS));
    fileRow->Add(imageLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    fileRow->Add(m_fileName, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    fileRow->Add(m_filePicker, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // Four columns, so each AddCells call below passes four entries, with nulls where a row has
    // fewer controls.
    auto* imageGrid = new wxFlexGridSizer(4, 0, 0);
    imageBox->Add(imageGrid, 0, wxALL, 0);
    wxWindow* imageOpacityLabel = L::MakeLabel(pane, "Opacity", ID_IMAGE_OPACITY_LABEL);
    wxComboSlider* imageOpacity = core.MakeNumber(pane, ID_IMAGE_OPACITY, 65, 10, 100, "%");
    wxWindow* imageScaleLabel = L::MakeLabel(pane, "Scale", ID_IMAGE_SCALE_LABEL);
    wxComboSlider* imageScale = core.MakeNumber(pane, ID_IMAGE_SCALE, 65, 10, 800, "%");
    // The third state can only be set by the program, for a selection whose values differ; a
    // user's click moves between on and off.
    auto* autoFit = new wxCheckBox(pane, ID_AUTO_FIT, _("Auto Fit"), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    wxWindow* xLabel = L::MakeLabel(pane, "X Offset", ID_X_OFFSET_LABEL);
    m_xOffset = new wxTextCtrl(pane, ID_X_OFFSET, wxEmptyString, wxDefaultPosition, wxSize(65, -1));
    wxWindow* yLabel = L::MakeLabel(pane, "Y Offset", ID_Y_OFFSET_LABEL);
    m_yOffset = new wxTextCtrl(pane, ID_Y_OFFSET, wxEmptyString, wxDefaultPosition, wxSize(65, -1));
    L::AddCells(imageGrid, {imageOpacityLabel, imageOpacity, nullptr, nullptr});
    L::AddCells(imageGrid, {imageScaleLabel, imageScale, autoFit, nullptr});
    L::AddCells(imageGrid, {xLabel, m_xOffset, yLabel, m_yOffset});
    pane->Layout();
    // The windows that Auto Fit takes over. The opacity is left out, as it stays editable while
    // the image is fitted.
    m_fitted = {imageScaleLabel, imageScale, xLabel, m_xOffset, yLabel, m_yOffset};

    // the image section behind its controls; "Auto Fit" moves the fitted controls itself, so that
    // the header switches them with the rest of its section
    using I = CPropertyImage;
    // Taken before the section is added, the list's size is the index the section will get: with
    // one section already there it is 1, and the push_back below puts the image at 1. Nothing may
    // add a section in between, or the Auto Fit check would be tied to the wrong one.
    const int imageIndex = int(core.sections.size());
    PanelSection imageSection{image,
                              {imageLabel, m_fileName, m_filePicker, imageOpacityLabel, imageOpacity, imageScaleLabel,
                               imageScale, xLabel, m_xOffset, yLabel, m_yOffset},
                              [&r] { return r.m_image.GetShow(); },
                              [&r](bool v) { r.m_image.SetShow(v); },
                              FlagBit(r.m_image.m_flags, I::FLAG_SHOW)};
    imageSection.mixed = PanelSection::Mixed::ByValue;
    imageSection.clicked = [this](bool on) { OnBackgroundImageSwitched(on); };
    core.sections.push_back(std::move(imageSection));
    // The fields of a braced list are constant, so the loop takes each one as a copy, which it can
    // then alter and move into the core. The doubled percent sign prints one, as in "50%".
    for (PanelNumberField field :
         {panel::Integer(imageOpacity, 10, 100, "%d%%", [&r] { return double(r.m_image.GetOpacity()); },
                         [&r](double v) { r.m_image.SetOpacity(int(v)); }, FlagBit(r.m_image.m_flags, I::FLAG_OPACITY),
                         RangeBox::InvalidValue),
          panel::Integer(imageScale, 10, 800, "%d%%", [&r] { return double(r.m_image.GetScale()); },
                         [&r](double v) { r.m_image.SetScale(int(v)); }, FlagBit(r.m_image.m_flags, I::FLAG_SCALE),
                         RangeBox::InvalidValue)}) {
        field.showUnflagged = true;
        core.numbers.push_back(std::move(field));
    }
    // The index ties the check box to the image section. When its value changes, the fitted
    // controls are enabled or disabled at once.
    PanelCheckField fit{autoFit, {}, [&r] { return r.m_image.GetAutoFit(); }, [&r](bool v) { r.m_image.SetAutoFit(v); },
                        FlagBit(r.m_image.m_flags, I::FLAG_AUTO_FIT), imageIndex};
    fit.changed = [this] { EnableFitted(); };
    core.checks.push_back(std::move(fit));

    panel::AddSolidFill(core, top, r.m_fill,
                        {.section = ID_FILL, .color = ID_FILL_COLOR,
                         .opacity = {ID_FILL_OPACITY, 65, 1, 100, -1, showUnflagged}, .behaviour = shown});
    // As with the texture, this must directly follow the call that added the fill's colour.
    core.colours.back().flagged = always;

    // The offsets are plain text fields outside the core's number list, so they need handlers of
    // their own. The loop variable is captured by value, which gives each handler its own field.
    for (wxTextCtrl* offset : {m_xOffset, m_yOffset}) {
        offset->Bind(wxEVT_TEXT, [this, offset](wxCommandEvent&) { OnOffsetText(offset); });
        // Focus events do not travel up to the parent window, so the handler is bound to each
        // field; the file picker's event below does travel up and can be caught by the panel.
        offset->Bind(wxEVT_KILL_FOCUS, &CCanvasPropPanel::OnOffsetKillFocus, this);
    }
    Bind(wxEVT_FILEPICKER_CHANGED, &CCanvasPropPanel::OnFilebrowsectrlFilePickerChanged, this, ID_FILE_PICKER);
    core.Finish();
}

bool CCanvasPropPanel::SetCanvasProperties(CCanvasProperties record)
{
    // Only the three parts that this panel edits are taken over; the rest of m_properties stays as
    // it was. Nothing is sent, because the record comes from outside and is no edit by the user.
    m_properties.m_texture = record.m_texture;
    m_properties.m_fill = record.m_fill;
    m_properties.m_image = record.m_image;
    UpdateProperties();
    return true;
}

void CCanvasPropPanel::SetFromPreset(CItemProperties* preset)
{
    // The cast gives null both for a null pointer and for a preset of another item kind. In either
    // case the record stays unchanged and nothing is sent.
    auto* canvas = dynamic_cast<CCanvasProperties*>(preset);
    if (canvas == nullptr)
        return;
    m_properties.m_texture = canvas->m_texture;
    m_properties.m_fill = canvas->m_fill;
    m_properties.m_image = canvas->m_image;
    // The record already holds the preset's parts here, so the change goes out with them before
    // the controls are reloaded.
    SendPropertiesUpdate(PROPERTY_CHANGE_PRESET, false);
    UpdateProperties();
}

void CCanvasPropPanel::SetAskAboutFolder(bool ask, bool copy)
{
    // Both values are only stored here; they take effect when the next file is picked.
    m_bAskAboutFolder = ask;
    m_bCopyToFolder = copy;
}

void CCanvasPropPanel::UpdateProperties()
{
    // Display comes first, since the steps below override or complete what the core has shown.
    m_core.Display();
    // the sample and the picker show the record's texture whatever its bits
    const CPropertyTexture& t = m_properties.m_texture;
    // Without an image list both stay -1, and the sample and the picker are then given -1 as well.
    int category = -1;
    int index = -1;
    if (m_textureImageList != nullptr) {
        category = m_textureImageList->GetIndexFromCategory(t.GetCategoryName(), wxEmptyString);
        index = m_textureImageList->GetIndexFromName(t.GetTextureName(), t.GetCategoryName(), wxEmptyString);
    }
    // The cast relies on the window with this id being the CTextureSample that AddTexture made, so
    // the id must not be given to another control.
    auto* sample = static_cast<CTextureSample*>(FindWindow(ID_TEXTURE_SAMPLE));
    sample->SetCurrentCategoryIndex(category);
    sample->SetCurrentTexture(index);
    m_texturePicker->SetCurrentCategoryIndex(category);
    m_texturePicker->SetCurrentSelection(index);

    ShowOffsets();
    const CPropertyImage& image = m_properties.m_image;
    // A hidden image blanks the name, and a shown one with a title displays it. A shown image
    // without a title leaves the field's text alone.
    if (!image.GetShow())
        m_fileName->ChangeValue(wxEmptyString);
    else if (!image.GetFileTitle().empty())
        m_fileName->ChangeValue(image.GetFileTitle());
    // The check on GetShow matters: with Auto Fit off, EnableFitted would otherwise enable the
    // scale and offsets of a section that is switched off.
    if (image.GetShow())
        EnableFitted();
}

void CCanvasPropPanel::ShowOffsets()
{
    // ChangeValue raises no text event. SetValue would run OnOffsetText and treat this display as
    // the user's typing. An offset of -15 shows as "-15 px".
    m_xOffset->ChangeValue(wxString::Format("%d px", m_properties.m_image.GetXOffset()));
    m_yOffset->ChangeValue(wxString::Format("%d px", m_properties.m_image.GetYOffset()));
}

void CCanvasPropPanel::EnableFitted()
{
    // With Auto Fit on, all the windows in m_fitted are disabled, labels included; with it off
    // they are enabled again.
    const bool free = !m_properties.m_image.GetAutoFit();
    for (wxWindow* control : m_fitted)
        control->Enable(free);
}

void CCanvasPropPanel::OnBackgroundImageSwitched(bool on)
{
    ShowBackgroundSwitched(m_properties.m_image, m_fileName, on, gDefaultImage, gDefaultImageExt);
}

void CCanvasPropPanel::SetNewBackgroundFile(const wxString& name, const wxString& path, const wxString& ext)
{
    TakeBackgroundFile(m_properties.m_image, m_fileName, m_filePicker, {name, path, ext});
}

void CCanvasPropPanel::OnFilebrowsectrlFilePickerChanged(wxFileDirPickerEvent&)
{
    // The result is tested before use: if no file comes back, SetNewBackgroundFile is not called
    // and the current image is kept.
    if (auto chosen = ChooseBackgroundFile(m_filePicker->GetPath(), m_bAskAboutFolder, m_bCopyToFolder, GetQuestionDlg()))
        SetNewBackgroundFile(chosen->name, chosen->path, chosen->ext);
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

void CCanvasPropPanel::OnOffsetText(wxTextCtrl* field)
{
    // One handler serves both axes, and the comparison with m_xOffset picks the one to store. Text
    // that TakeBackgroundOffset does not accept sends nothing.
    if (TakeBackgroundOffset(m_properties.m_image, field == m_xOffset, field->GetValue()))
        SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, true);
}

void CCanvasPropPanel::OnOffsetKillFocus(wxFocusEvent& event)
{
    // Skip lets the toolkit finish its own handling of the lost focus; without it the native text
    // field can misbehave.
    event.Skip();
    // Leaving a field rewrites it from the record, so half-typed text gives way to the stored
    // offset. This raises no text event, so no further change is sent.
    const bool x = event.GetId() == ID_X_OFFSET;
    (x ? m_xOffset : m_yOffset)->ChangeValue(BackgroundOffsetText(m_properties.m_image, x));
}
