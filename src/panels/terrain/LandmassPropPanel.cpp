/*
 * Puts the landmass record on screen and takes the user's edits back into it. CreateControls
 * registers number fields and sections with the shared core as closures over m_properties, so the
 * core reads and writes that one object directly. The background image's file name and offsets fit
 * no registered field: handlers here store them, and UpdateProperties shows them after the core
 * has displayed the rest. Records arrive through SetProperties or SetFromPreset, and the file and
 * offset handlers report edits with SendPropertiesUpdate.
 */
#include "panels/terrain/LandmassPropPanel.h"

#include <wx/bmpbuttn.h>
#include <wx/filepicker.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "archive/GlobalFunctions.h"
#include "archive/settings/Preset.h"
#include "controls/CollapsibleSleak.h"
#include "controls/ComboSlider.h"
#include "controls/previews/ItemPreviewStatic.h"
#include "panels/common/BackgroundFile.h"
#include "panels/common/PanelBits.h"
#include "panels/map/CanvasPropPanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLandmassPropPanel, wxPanel);

const wxString CLandmassPropPanel::gDefaultImage = "DefaultLandImage";
const wxString CLandmassPropPanel::gDefaultImageExt = ".png";

namespace {

// CreateControls gives the ids 11205 to 11223 and 11231 to 11234 as plain numbers, so an id added
// here must keep clear of those too.
enum : int {
    ID_SAVE = 11200,
    ID_NAME_LABEL = 11201,
    ID_NAME = 11202,
    ID_OPACITY_LABEL = 11203,
    ID_OPACITY = 11204,
    ID_IMAGE = 11224,
    ID_FILE_NAME = 11225,
    ID_FILE_PICKER = 11226,
    ID_IMAGE_SCALE = 11227,
    ID_IMAGE_OPACITY = 11228,
    ID_X_OFFSET = 11229,
    ID_Y_OFFSET = 11230,
};

// The five sections keep at least one of them on.
constexpr int kShownGroup = 1;

} // namespace

CLandmassPropPanel::CLandmassPropPanel()
    : TPropPanel(ITEM_LANDMASS),
      m_questionDlg(nullptr, 8999, _("Veltrana"), wxDefaultPosition, wxSize(400, 300),
                    wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL)
{
}

void CLandmassPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;
    wxFlexGridSizer* nameGrid = nullptr;
    wxSizer* top = core.BuildFrame(PanelFrameIds{-1, ID_SAVE, ID_NAME_LABEL, ID_NAME}, &nameGrid);
    // The closures below capture r by reference and run long after this method has returned. That
    // works because r names the panel's own member, not a local copy.
    CLandmassProperties& r = m_properties;

    // the landmass opacity, in the name's grid
    nameGrid->Add(L::MakeLabel(this, "Opacity", ID_OPACITY_LABEL), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxComboSlider* opacity = core.MakeNumber(this, ID_OPACITY, 65, 1, 100, "%");
    nameGrid->Add(opacity, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The opacity lies outside the sections, so no section's list of controls can hold it; it is
    // entered as a top-level control instead.
    core.topLevel.push_back(opacity);
    // m_opacity is written directly, not through a setter, so the store closure raises
    // FLAG_OPACITY itself; |= leaves the word's other bits as they are. A stored 40 reads as
    // "40%".
    core.numbers.push_back(PanelNumberField{opacity, 1, 100, "%d%%", NumberRead::Integer, true,
                                            RangeBox::InvalidValue, [&r] { return double(r.m_opacity); },
                                            [&r](double v) {
                                                r.m_opacity = int(v);
                                                r.m_flags |= CLandmassProperties::FLAG_OPACITY;
                                            },
                                            FlagBit(r.m_flags, CLandmassProperties::FLAG_OPACITY)});

    // Every section below, the hand-built background image included, carries this group number;
    // leaving it off one would take that section out of the rule that one of the five stays on.
    const panel::Behaviour shown{.group = kShownGroup};
    m_outline = panel::AddOutline(core, top, r.m_outline,
                                  {.section = 11205, .color = {11207, 11206}, .size = {11209, 65, 1, 10, 11208},
                                   .opacity = {11211, 65, 1, 100, 11210}, .behaviour = shown});
    m_innerStroke = panel::AddStroke(core, top, panel::StrokeOf<CPropertyShadow>(r.m_shadow),
                                     {.section = 11212, .title = "Inner Stroke", .color = {11213, 11234},
                                      .size = {11214, 65, 10, 140}, .opacity = {11215, 65, 1, 100},
                                      .behaviour = shown});
    m_texture = panel::AddTexture(core, top, r.m_texture,
                                  {.section = 11216, .sample = 11217, .color = 11218,
                                   .angle = {11219, 73, 0, 360, -1, panel::LoadTwoDecimals},
                                   .scale = {11220, 65, 10, 200}, .opacity = {11221, 65, 1, 100},
                                   .blend = {11223, 11222}, .openLabels = true, .behaviour = shown});
    BuildBackgroundImage(top);
    m_fill = panel::AddSolidFill(core, top, r.m_fill,
                                 {.section = 11231, .color = 11232, .opacity = {11233, 65, 1, 100}, .behaviour = shown});

    // this panel's range box
    for (PanelNumberField& field : core.numbers)
        field.box = RangeBox::InvalidValue;
    // The loop just above replaces the range box once every section has put its fields into
    // core.numbers; a field pushed after that loop would keep the box it came with.
    core.saveButton->Bind(wxEVT_BUTTON, &CLandmassPropPanel::OnSavePreset, this);
    core.Finish();
    // the preview holds the record from the start
    core.preview->SetPreviewParameters(&m_properties, wxEmptyString, false);
}

// Builds by hand what the panel helpers do for the other sections. Only scale and opacity become
// number fields of the core; the file and the two offsets are bound to handlers of this class at
// the end.
void CLandmassPropPanel::BuildBackgroundImage(wxSizer* top)
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;
    using I = CPropertyImage;
    m_imageSection = core.MakeSection(top, ID_IMAGE, _("Background Image"));
    wxWindow* pane = m_imageSection->GetPane();
    auto* box = new wxBoxSizer(wxVERTICAL);
    pane->SetSizer(box);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(fileRow, 0, wxEXPAND | wxALL, 0);
    wxWindow* imageLabel = L::MakeLabel(pane, "Image");
    m_fileName = new wxTextCtrl(pane, ID_FILE_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_filePicker = new wxFilePickerCtrl(pane, ID_FILE_PICKER, wxEmptyString, wxEmptyString,
                                        CCanvasPropPanel::FileWildcard(), wxDefaultPosition, wxDefaultSize,
                                        wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_SMALL);
    m_filePicker->SetInitialDirectory(GetVLTFolder(VLT_FOLDER_BACKGROUNDS));
    fileRow->Add(imageLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    fileRow->Add(m_fileName, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    fileRow->Add(m_filePicker, 0, wxEXPAND | wxALL, 3);
    auto* grid = new wxFlexGridSizer(5, 0, 0);
    box->Add(grid, 0, wxALL, 0);
    wxWindow* scaleLabel = L::MakeLabel(pane, "Scale");
    wxComboSlider* scale = core.MakeNumber(pane, ID_IMAGE_SCALE, 65, 1, 800, "%");
    wxWindow* opacityLabel = L::MakeLabel(pane, "Opacity");
    wxComboSlider* opacity = core.MakeNumber(pane, ID_IMAGE_OPACITY, 65, 1, 100, "%");
    wxWindow* xLabel = L::MakeLabel(pane, "X Offset");
    m_xOffset = new wxTextCtrl(pane, ID_X_OFFSET, wxEmptyString, wxDefaultPosition, wxSize(65, -1));
    wxWindow* yLabel = L::MakeLabel(pane, "Y Offset");
    m_yOffset = new wxTextCtrl(pane, ID_Y_OFFSET, wxEmptyString, wxDefaultPosition, wxSize(65, -1));
    L::AddCells(grid, {scaleLabel, scale, nullptr, opacityLabel, opacity});
    L::AddCells(grid, {xLabel, m_xOffset, nullptr, yLabel, m_yOffset});
    pane->Layout();

    I& image = m_properties.m_image;
    // Makes a percent field whose lower bound is 1: called with 800 for the scale, it takes 1 to
    // 800 and shows a stored 150 as "150%". The upper bound has to match the one given to
    // MakeNumber for the same control.
    const auto percent = [](wxComboSlider* control, int max, std::function<double()> value,
                            std::function<void(double)> store, std::function<bool()> flagged) {
        return PanelNumberField{control, 1, double(max), "%d%%", NumberRead::Integer, true, RangeBox::InvalidValue,
                                std::move(value), std::move(store), std::move(flagged)};
    };
    core.numbers.push_back(percent(scale, 800, [&image] { return double(image.GetScale()); },
                                   [&image](double v) { image.SetScale(int(v)); },
                                   FlagBit(image.m_flags, I::FLAG_SCALE)));
    core.numbers.push_back(percent(opacity, 100, [&image] { return double(image.GetOpacity()); },
                                   [&image](double v) { image.SetOpacity(int(v)); },
                                   FlagBit(image.m_flags, I::FLAG_OPACITY)));
    PanelSection section;
    section.section = m_imageSection;
    section.controls = {imageLabel, m_fileName, m_filePicker, scaleLabel, scale, opacityLabel, opacity,
                        xLabel,     m_xOffset,  yLabel,       m_yOffset};
    section.value = [&image] { return image.GetShow(); };
    section.store = [&image](bool v) { image.SetShow(v); };
    section.flagged = FlagBit(image.m_flags, I::FLAG_SHOW);
    section.group = kShownGroup;
    section.clicked = [this](bool on) { OnBackgroundImageSwitched(on); };
    core.sections.push_back(std::move(section));

    for (wxTextCtrl* offset : {m_xOffset, m_yOffset}) {
        offset->Bind(wxEVT_TEXT, [this, offset](wxCommandEvent&) { OnOffsetText(offset); });
        offset->Bind(wxEVT_KILL_FOCUS, &CLandmassPropPanel::OnOffsetKillFocus, this);
    }
    // The picker's event is a command event and travels up to its parents, so it can be caught on
    // the panel by id.
    Bind(wxEVT_FILEPICKER_CHANGED, &CLandmassPropPanel::OnBackgroundFilePicked, this, ID_FILE_PICKER);
}

bool CLandmassPropPanel::SetProperties(CLandmassProperties record, std::vector<int>* indices, bool locked)
{
    // Read before loading, because LoadPanelRecord may change m_bLocked. Unlocked before and
    // unlocked now is the one case that needs the extra call further down.
    const bool wasLocked = m_bLocked;
    const bool taken = LoadPanelRecord(*this, record, nullptr, indices, locked);
    // the shared loading leaves an unlocked panel alone; this one is told every time
    if (!locked && !wasLocked)
        LockProperties(false);
    return taken;
}

void CLandmassPropPanel::SetFromPreset(CItemProperties* preset, bool severalSelected)
{
    // The cast gives null for a null preset and for a preset of another kind; both are ignored, as
    // is any preset while the panel is locked.
    auto* landmass = dynamic_cast<CLandmassProperties*>(preset);
    if (landmass == nullptr || m_bLocked)
        return;
    // Must come before the preset is applied: without its file bit the preset no longer offers a
    // file. The bit is cleared in the caller's object, not in a copy.
    landmass->m_image.m_flags &= ~CPropertyImage::FLAG_FILE;
    ApplyPanelPreset(*this, landmass, severalSelected);
}

unsigned long long CLandmassPropPanel::KeptFlags(const CLandmassProperties& record, bool) const
{
    // the main word holds the opacity's bit: the panel keeps the record's
    return record.m_flags;
}

void CLandmassPropPanel::SetAskAboutFolder(bool ask, bool copy)
{
    m_bAskAboutFolder = ask;
    m_bCopyToFolder = copy;
}

void CLandmassPropPanel::UpdateProperties()
{
    m_core.Display();
    const CPropertyImage& image = m_properties.m_image;
    // ChangeValue, unlike SetValue, sends no text event, so filling the fields does not run
    // OnOffsetText and is not taken for an edit. An offset of 12 shows as "12 px"; one whose bit
    // does not allow editing leaves the field blank.
    const auto offset = [&image](wxTextCtrl* field, unsigned int bit, int value) {
        field->ChangeValue(image.IsEditingAllowed(bit) ? wxString::Format("%d px", value) : wxString());
    };
    offset(m_xOffset, CPropertyImage::FLAG_X_OFFSET, image.GetXOffset());
    offset(m_yOffset, CPropertyImage::FLAG_Y_OFFSET, image.GetYOffset());
    // a shown image names its file where the selection shares it; an empty path keeps the text
    if (image.GetShow() && image.IsEditingAllowed(CPropertyImage::FLAG_FILE)) {
        if (!image.GetFileName().empty())
            m_fileName->ChangeValue(image.GetFileTitle());
    } else {
        m_fileName->ChangeValue(wxEmptyString);
    }
}

void CLandmassPropPanel::OnBackgroundImageSwitched(bool on)
{
    ShowBackgroundSwitched(m_properties.m_image, m_fileName, on, gDefaultImage, gDefaultImageExt);
}

void CLandmassPropPanel::SetNewBackgroundFile(const wxString& name, const wxString& path, const wxString& ext)
{
    TakeBackgroundFile(m_properties.m_image, m_fileName, m_filePicker, {name, path, ext});
}

void CLandmassPropPanel::OnBackgroundFilePicked(wxFileDirPickerEvent&)
{
    // No chosen file leaves the record alone. SetNewBackgroundFile sends nothing itself, so the
    // update goes out from here.
    if (auto chosen = ChooseBackgroundFile(m_filePicker->GetPath(), m_bAskAboutFolder, m_bCopyToFolder, m_questionDlg))
        SetNewBackgroundFile(chosen->name, chosen->path, chosen->ext);
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

void CLandmassPropPanel::OnOffsetText(wxTextCtrl* field)
{
    const wxString text = field->GetValue();
    // An emptied field is not read as zero: the stored offset stays, and OnOffsetKillFocus
    // rewrites the text from the record.
    if (text.empty())
        return;
    if (TakeBackgroundOffset(m_properties.m_image, field == m_xOffset, text))
        SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, true);
}

void CLandmassPropPanel::OnOffsetKillFocus(wxFocusEvent& event)
{
    // wxWidgets needs focus events passed on for its own handling. The text is then rebuilt from
    // the record, so whatever was typed but not taken disappears.
    event.Skip();
    const bool x = event.GetId() == ID_X_OFFSET;
    (x ? m_xOffset : m_yOffset)->ChangeValue(BackgroundOffsetText(m_properties.m_image, x));
}

void CLandmassPropPanel::OnSavePreset(wxCommandEvent&)
{
    // The image is stripped from a copy, so the panel's own record keeps its background after
    // saving.
    CLandmassProperties copy(m_properties);
    copy.m_image.SetShow(false);
    copy.m_image.SetFileName(wxEmptyString);
    copy.m_image.SetFileExt(wxEmptyString);
    SavePreset(ITEM_LANDMASS, &copy);
}
