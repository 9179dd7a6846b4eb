/*
 * Edits a link's shape, colour, opacity and file through a shared panel core plus a file row
 * handled here. CreateControls registers accessors that read and write the panel's record, then
 * shows it once. A newly picked file goes from the picker into the record, sets its flag and is
 * sent out as an edit. UpdateProperties runs the other way, from record to controls, and decides
 * whether the file row is visible.
 */
#include "panels/annotation/LinkPropPanel.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "panels/common/PanelBits.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLinkPropPanel, wxPanel);

namespace {

enum : int {
    ID_PREVIEW = 11800,
    ID_SAVE,
    ID_SHAPE_LABEL = 11802,
    ID_SHAPE,
    ID_COLOR_LABEL,
    ID_COLOR,
    ID_OPACITY_LABEL,
    ID_OPACITY,
    ID_FILE_LABEL,
    ID_FILE_NAME,
    ID_FILE_PICKER
};

const char* const kFilters[][2] = {
    {"All Supported Formats", "*.vlt;*.pdf;*.png;*.jpg;*.jpeg;*.jpe;*.tif;*.tiff;*.bmp;*.gif"},
    {"Veltrana (*.vlt)", "*.vlt"},
    {"PDF (*.pdf)", "*.pdf"},
    {"PNG (*.png)", "*.png"},
    {"JPEG (*.jpg;*.jpeg;*.jpe)", "*.jpg;*.jpeg;*.jpe"},
    {"TIFF (*.tif;*.tiff)", "*.tif;*.tiff"},
    {"BMP (*.bmp)", "*.bmp"},
    {"GIF (*.gif)", "*.gif"},
};

} // namespace

CLinkPropPanel::CLinkPropPanel() : TPropPanel(ITEM_LINK)
{
    m_core.sendNeedsParent = false;
    m_core.presets = false;
}

// Joins descriptions and patterns with bars, as wxWidgets file dialogs expect. The bar before an
// entry is skipped while the string is empty, so the result starts "All Supported
// Formats|*.vlt;*.pdf..." and the 8 entries give 16 fields with 15 bars between them.
wxString CLinkPropPanel::FileWildcard()
{
    wxString wildcard;
    for (const auto& filter : kFilters) {
        if (!wildcard.empty())
            wildcard += "|";
        wildcard += wxString(filter[0]) + "|" + filter[1];
    }
    return wildcard;
}

void CLinkPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    PanelFrameIds ids{ID_PREVIEW, ID_SAVE};
    ids.nameRow = false;
    wxSizer* top = core.BuildFrame(ids);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    top->Add(grid, 0, wxLEFT | wxRIGHT, 5);
    auto* shape = new wxChoice(this, ID_SHAPE);
    // The shape accessors below cast between int and LinkType with no table between, so the order
    // of these names has to match the enum's values.
    for (const char* name : {"Triangle", "Square", "Circle"})
        shape->Append(wxGetTranslation(name));
    wxColourPickerInvalidCtrl* color = core.MakeColour(this, ID_COLOR);
    wxComboSlider* opacity = core.MakeNumber(this, ID_OPACITY, 65, 10, 100, "%");
    L::AddCells(grid, {L::MakeLabel(this, "Shape", ID_SHAPE_LABEL), shape});
    L::AddCells(grid, {L::MakeLabel(this, "Color", ID_COLOR_LABEL), color});
    L::AddCells(grid, {L::MakeLabel(this, "Opacity", ID_OPACITY_LABEL), opacity});

    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(fileRow, 0, wxALL, 5);
    m_fileLabel = L::MakeLabel(this, "File", ID_FILE_LABEL);
    m_fileName = new wxTextCtrl(this, ID_FILE_NAME, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_READONLY | wxTE_PROCESS_ENTER);
    m_filePicker = new wxFilePickerCtrl(this, ID_FILE_PICKER, wxEmptyString, wxEmptyString, FileWildcard(),
                                        wxDefaultPosition, wxDefaultSize,
                                        wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_SMALL);
    L::AddCells(fileRow, {m_fileLabel, m_fileName, m_filePicker});

    CLinkProperties& r = m_properties;
    using K = CLinkProperties;
    // The accessors capture the record by reference and so follow whatever it currently holds. The
    // opacity setter cuts to a whole number: 57.9 would be stored as 57.
    core.numbers = {
        {opacity, 10, 100, "%d%%", NumberRead::Integer, true, RangeBox::InvalidValue,
         [&r] { return double(r.GetOpacity()); }, [&r](double v) { r.SetOpacity(int(v)); },
         FlagBit(r.m_flags, K::FLAG_OPACITY)},
    };
    core.choices = {
        {shape, shape, [&r] { return int(r.GetShape()); }, [&r](int v) { r.SetShape(LinkType(v)); },
         FlagBit(r.m_flags, K::FLAG_SHAPE)},
    };
    core.colours = {
        {color, [&r] { return r.GetColor(); }, [&r](Gdiplus::Color c) { r.SetColor(c); },
         FlagBit(r.m_flags, K::FLAG_COLOR)},
    };
    core.topLevel = {shape, color, opacity, m_filePicker, m_fileName};
    Bind(wxEVT_FILEPICKER_CHANGED, [this](wxFileDirPickerEvent&) { OnFileChosen(); }, ID_FILE_PICKER);
    core.Finish();
    // links have no presets
    core.saveButton->Hide();
    // Needs the three file controls created above, since it shows or hides them; with an empty
    // path the row starts hidden.
    UpdateProperties();
}

void CLinkPropPanel::OnFileChosen()
{
    const wxString path = m_filePicker->GetPath();
    m_properties.SetFilePath(path);
    // The extension is kept in lower case and without its dot: "Plan.PDF" gives "pdf", and a name
    // without an extension gives an empty string.
    m_properties.SetExtension(wxFileName(path).GetExt().Lower());
    // Marks the file as set; without this bit UpdateProperties would hide the row despite the
    // path.
    m_properties.m_flags |= CLinkProperties::FLAG_FILE;
    // ChangeValue raises no text event, so writing the name here isn't taken for typing.
    m_fileName->ChangeValue(m_properties.GetFileName());
    SendPropertiesUpdate(PROPERTY_CHANGE_EDIT, false);
}

void CLinkPropPanel::UpdateProperties(PropertyChangeSource)
{
    m_core.Display();
    // The file row only for one linked file, showing its bare name.
    const bool file = !m_properties.GetFilePath().empty() && (m_properties.m_flags & CLinkProperties::FLAG_FILE) != 0;
    m_fileLabel->Show(file);
    m_fileName->Show(file);
    m_filePicker->Show(file);
    if (file) {
        m_filePicker->SetPath(m_properties.GetFileName());
        m_fileName->ChangeValue(m_properties.GetFileName());
    }
    // Showing or hiding the row doesn't move its neighbours by itself; the sizers have to run
    // again.
    Layout();
}
