/*
 * Lets the user edit a list of shoreline rings and tick which landmasses show them, working on the
 * dialog's own copies. The setters must run before the dialog is shown, because OnInitDialog
 * passes their data to the preview, the texture picker and the controls. After that, m_selected
 * names the ring that Ring() gives to the handlers, and UpdateOptions reloads the controls
 * whenever that ring changes. Handlers write valid edits straight into the ring and redraw the
 * preview, while OnKillFocus deals with numbers left out of range. m_showChanged records that
 * rings were added or removed or that landmass ticks were touched.
 */
#include "dialogs/overlays/ShorelineOptionsDlg.h"

#include <algorithm>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "archive/art/Thumbnails.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/LineStyleCombo.h"
#include "controls/ResourceImages.h"
#include "controls/TextureSample.h"
#include "controls/TreeCheckCtrl.h"
#include "controls/previews/ShorelinePreviewStatic.h"
#include "dialogs/common/DialogColours.h"
#include "dialogs/common/LeaveField.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "dialogs/common/TypedNumber.h"
#include "dialogs/overlays/OverlayDialogShared.h"
#include "frame/MainFrameEvents.h"
#include "items/art/TileImageList.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"

// Command events climb from the controls nested in the static boxes to the dialog, so this one
// table serves them all. Focus events do not climb, which is why CreateControls binds OnKillFocus
// to each number field separately.
wxBEGIN_EVENT_TABLE(CShorelineOptionsDlg, wxDialog)
    EVT_INIT_DIALOG(CShorelineOptionsDlg::OnInitDialog)
    EVT_CHOICE(ID_RING_CHOICE, CShorelineOptionsDlg::OnShorelineChoiceSelected)
    EVT_BUTTON(ID_ADD, CShorelineOptionsDlg::OnAddButtonClick)
    EVT_BUTTON(ID_REMOVE, CShorelineOptionsDlg::OnDeleteButtonClick)
    EVT_CHOICE(ID_TYPE, CShorelineOptionsDlg::OnWaveComboSelected)
    EVT_COLOURPICKER_CHANGED(ID_COLOR, CShorelineOptionsDlg::OnEdgecolorButtonColourPickerChanged)
    EVT_TEXT(ID_REACH, CShorelineOptionsDlg::OnReachEditTextUpdated)
    EVT_TEXT(ID_OPACITY, CShorelineOptionsDlg::OnOpacityEditTextUpdated)
    EVT_TEXT(ID_OFFSET, CShorelineOptionsDlg::OnOffsetEditTextUpdated)
    EVT_TEXT(ID_LEVELS, CShorelineOptionsDlg::OnLevEditTextUpdated)
    EVT_TEXT(ID_SCALE, CShorelineOptionsDlg::OnTexturescaleEditTextUpdated)
    EVT_COMBOBOX(ID_STYLE, CShorelineOptionsDlg::OnOutlineStyleComboSelected)
    EVT_TEXT(ID_SIZE, CShorelineOptionsDlg::OnOutlineEditTextUpdated)
    EVT_CHECKBOX(ID_FADE, CShorelineOptionsDlg::OnLinefadeCheckClick)
    EVT_CHECKBOX(ID_DASH, CShorelineOptionsDlg::OnDashCheckClick)
    EVT_CHECKBOX(ID_SELECT_ALL, CShorelineOptionsDlg::OnSelectallCheckboxClick)
    EVT_TREE_STATE_IMAGE_CLICK(wxID_ANY, CShorelineOptionsDlg::OnLandmassTreeStateClick)
    EVT_BUTTON(wxID_OK, CShorelineOptionsDlg::OnOkClick)
    EVT_BUTTON(wxID_CANCEL, CShorelineOptionsDlg::OnCancelClick)
    EVT_BUTTON(ID_SKETCH, CShorelineOptionsDlg::OnSketchSampleClick)
    EVT_COMMAND(wxID_ANY, UWM_TEXTURE_SELECTION, CShorelineOptionsDlg::OnTextureSelected)
wxEND_EVENT_TABLE()

namespace {

// The order is the numbering of EdgeType: a list position is cast to the type and the type is cast
// back to a position. ApplyTypeRules also tests these numbers, so a new entry belongs at the end.
// The words are translated when they are appended to the list.
const char* const kTypeEntries[] = {"Outline", "Shade", "Shadeline", "Sketch", "Stroke"};

// The number fields: id, text format, accepted range.
constexpr struct {
    // An id listed here must belong to a wxComboSlider, since OnInitDialog finds the window by
    // this id and casts it. The low and high bounds are written a second time in the text handlers
    // further down, so a changed range has to be changed in both places.
    int id;
    const char* format;
    int low;
    int high;
    const char* units;
} kFields[] = {
    {CShorelineOptionsDlg::ID_REACH, "%d px", 15, 1000, "px"},
    {CShorelineOptionsDlg::ID_OPACITY, "%d%%", 1, 100, "%"},
    {CShorelineOptionsDlg::ID_OFFSET, "%d px", 0, 500, "px"},
    {CShorelineOptionsDlg::ID_LEVELS, "%d", 1, 12, ""},
    {CShorelineOptionsDlg::ID_SCALE, "%d%%", 10, 300, "%"},
    {CShorelineOptionsDlg::ID_SIZE, "%d px", 1, 10, "px"},
};

// A linear search that gives null for an id outside the table, which OnKillFocus uses to ignore
// other controls.
const auto* FieldOf(int id)
{
    for (const auto& field : kFields)
        if (field.id == id)
            return &field;
    // The cast gives this return the same pointer type as the one in the loop; a bare nullptr
    // would not match the deduced return type.
    return static_cast<decltype(&kFields[0])>(nullptr);
}

// The id must be one of kFields, because the result of FieldOf is used without a null check. With
// ID_OPACITY and 75 the format "%d%%" gives "75%".
wxString Formatted(int id, int value)
{
    return wxString::Format(FieldOf(id)->format, value);
}

} // namespace

CShorelineOptionsDlg::CShorelineOptionsDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent,
                                           wxWindowID id, const wxString& title, const wxPoint& pos,
                                           const wxSize& size, long style)
    : m_colorTheme(theme), m_colorTemp(temperature)
{
    // Set before the window is created; it keeps events not handled here from travelling on to the
    // parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style, "dialog");
    CreateControls();
    if (GetSizer() != nullptr)
        GetSizer()->SetSizeHints(this);
    // Centring comes after SetSizeHints, which fits the dialog to its controls, since the position
    // depends on the final size.
    Centre();
}

// Only builds and lays out the controls. The lists, ranges and values are filled in by
// OnInitDialog, when the setters have supplied the data.
void CShorelineOptionsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 0, wxALL, 5);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    auto* ringRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(ringRow, 0, wxALL, 5);
    ringRow->Add(new wxStaticText(this, wxID_STATIC, _("Shoreline")), 0, centred, 5);
    m_c.ringChoice = new wxChoice(this, ID_RING_CHOICE);
    ringRow->Add(m_c.ringChoice, 0, centred, 5);
    // Every colour temperature other than APP_COLOR_COOL gets the orange buttons.
    const wxString folder = m_colorTemp != APP_COLOR_COOL ? "/Dialog Buttons/Orange/" : "/Dialog Buttons/Blue/";
    m_c.add = new wxBitmapButton(this, ID_ADD, LoadDIPImage(LoadResourceImage(folder + "Add"), GetContentScaleFactor()));
    ringRow->Add(m_c.add, 0, centred, 5);
    m_c.remove = new wxBitmapButton(this, ID_REMOVE,
                                    LoadDIPImage(LoadResourceImage(folder + "remove"), GetContentScaleFactor()));
    ringRow->Add(m_c.remove, 0, centred, 5);

    // The third argument is the longest text the field has to show, so it should follow the upper
    // bound in kFields: "1000 px" for a reach of at most 1000.
    auto field = [](wxWindow* parent, int id, const wxString& longest) {
        // Enter is left to the dialog, which presses OK
        auto* combo = new wxComboSlider(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize);
        combo->FitToText(longest);
        return combo;
    };
    auto* styleBox = new wxStaticBox(this, wxID_ANY, _("Shoreline Style"));
    auto* styleGroup = new wxStaticBoxSizer(styleBox, wxVERTICAL);
    left->Add(styleGroup, 0, wxEXPAND | wxALL, 5);
    // Four columns hold two pairs of label and control in a row, so the order of the Add calls
    // decides the layout. The controls are children of the static box, and FindWindow on the
    // dialog still reaches them because it searches nested windows too.
    auto* styleGrid = new wxFlexGridSizer(4, 0, 0);
    styleGroup->Add(styleGrid);
    styleGrid->Add(new wxStaticText(styleBox, wxID_STATIC, _("Type")), 0, centred, 5);
    m_c.type = new wxChoice(styleBox, ID_TYPE);
    styleGrid->Add(m_c.type, 0, centred, 5);
    styleGrid->Add(new wxStaticText(styleBox, wxID_STATIC, _("Color")), 0, centred, 5);
    m_c.color = new wxColourPickerInvalidCtrl(m_colorTheme, m_colorTemp, styleBox, ID_COLOR, defaultColor);
    styleGrid->Add(m_c.color, 0, centred, 5);
    styleGrid->Add(new wxStaticText(styleBox, wxID_STATIC, _("Reach")), 0, centred, 5);
    m_c.reach = field(styleBox, ID_REACH, "1000 px");
    styleGrid->Add(m_c.reach, 0, centred, 5);
    styleGrid->Add(new wxStaticText(styleBox, wxID_STATIC, _("Opacity")), 0, centred, 5);
    m_c.opacity = field(styleBox, ID_OPACITY, "100%");
    styleGrid->Add(m_c.opacity, 0, centred, 5);
    styleGrid->Add(new wxStaticText(styleBox, wxID_STATIC, _("Offset")), 0, centred, 5);
    m_c.offset = field(styleBox, ID_OFFSET, "500 px");
    styleGrid->Add(m_c.offset, 0, centred, 5);
    // Two empty cells finish the row that holds the offset, so that Levels starts a new one.
    // Without them the Levels pair would move up beside Offset and the later pairs would shift as
    // well.
    styleGrid->AddSpacer(0);
    styleGrid->AddSpacer(0);
    m_c.levelsLabel = new wxStaticText(styleBox, wxID_STATIC, _("Levels"));
    styleGrid->Add(m_c.levelsLabel, 0, centred, 5);
    m_c.levels = field(styleBox, ID_LEVELS, "12");
    styleGrid->Add(m_c.levels, 0, centred, 5);
    m_c.sketchLabel = new wxStaticText(styleBox, wxID_STATIC, _("Sketch"));
    styleGrid->Add(m_c.sketchLabel, 0, centred, 5);
    m_c.sketch = new CTextureSample(styleBox, ID_SKETCH, wxDefaultPosition, wxSize(32, 32));
    styleGrid->Add(m_c.sketch, 0, centred, 5);
    m_c.scaleLabel = new wxStaticText(styleBox, wxID_STATIC, _("Scale"));
    styleGrid->Add(m_c.scaleLabel, 0, centred, 5);
    m_c.scale = field(styleBox, ID_SCALE, "300%");
    styleGrid->Add(m_c.scale, 0, centred, 5);

    auto* lineBox = new wxStaticBox(this, wxID_ANY, _("Line Options"));
    auto* lineGroup = new wxStaticBoxSizer(lineBox, wxVERTICAL);
    left->Add(lineGroup, 0, wxEXPAND | wxALL, 5);
    // Three columns: label, control, check box. The style shares its row with the fade box and the
    // size shares its row with the dash box.
    auto* lineGrid = new wxFlexGridSizer(3, 0, 0);
    lineGroup->Add(lineGrid);
    m_c.styleLabel = new wxStaticText(lineBox, wxID_STATIC, _("Style"));
    lineGrid->Add(m_c.styleLabel, 0, centred, 5);
    m_c.style = new CLineStyleCombo(lineBox, ID_STYLE, wxEmptyString, wxDefaultPosition, wxSize(120, -1), 0,
                                    nullptr, wxCB_READONLY);
    lineGrid->Add(m_c.style, 0, centred, 5);
    m_c.fade = new wxCheckBox(lineBox, ID_FADE, _("Progressive Fade"));
    lineGrid->Add(m_c.fade, 0, centred, 5);
    m_c.sizeLabel = new wxStaticText(lineBox, wxID_STATIC, _("Size"));
    lineGrid->Add(m_c.sizeLabel, 0, centred, 5);
    m_c.size = field(lineBox, ID_SIZE, "10 px");
    lineGrid->Add(m_c.size, 0, centred, 5);
    m_c.dash = new wxCheckBox(lineBox, ID_DASH, _("Progressive Dash"));
    lineGrid->Add(m_c.dash, 0, centred, 5);

    auto* landBox = new wxStaticBox(this, wxID_ANY, _("Landmasses"));
    auto* landGroup = new wxStaticBoxSizer(landBox, wxVERTICAL);
    top->Add(landGroup, 1, wxEXPAND | wxALL, 5);
    m_c.selectAll = new wxCheckBox(landBox, ID_SELECT_ALL, _("Select All"));
    landGroup->Add(m_c.selectAll, 0, wxALL, 5);
    m_c.tree = new wxTreeCheckCtrl(landBox, ID_LANDMASS_TREE, wxDefaultPosition, wxSize(180, 200),
                                   wxTR_HIDE_ROOT | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
    landGroup->Add(m_c.tree, 1, wxEXPAND | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxALL, 5);
    m_c.preview = new CShorelinePreviewStatic(this, ID_PREVIEW, wxDefaultPosition, wxSize(320, 320), 0);
    m_c.preview->CreateTempLandmass();   // the island the rings are drawn around
    right->Add(m_c.preview, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);

    for (wxComboSlider* combo : {m_c.reach, m_c.opacity, m_c.offset, m_c.levels, m_c.scale, m_c.size})
        combo->Bind(wxEVT_KILL_FOCUS, &CShorelineOptionsDlg::OnKillFocus, this);
    ApplyDialogColours(this, m_colorTheme);
}

// Both lists are kept by address and passed on when the dialog is initialised, so they must be set
// before that and stay alive while the dialog is open. Without a texture list, lookups give index
// -1 and a picked texture is stored as empty names.
void CShorelineOptionsDlg::SetImageLists(std::vector<CPreviewImageList*>* texturePreviews, CTileImageList* textures)
{
    m_texturePreviews = texturePreviews;
    m_textures = textures;
}

void CShorelineOptionsDlg::SetCanvasProperties(const CCanvasProperties& canvas)
{
    m_canvas = canvas;
}

// m_visible is a snapshot that runs parallel to the landmass list, index for index. A null
// landmass still gets an entry, as not visible, so later entries keep their positions. Ticking in
// the tree changes this snapshot and not the landmasses themselves.
void CShorelineOptionsDlg::SetLandmasses(const std::vector<CLandmassItem*>* landmasses)
{
    m_landmasses = landmasses;
    m_visible.clear();
    if (landmasses != nullptr)
        for (const CLandmassItem* landmass : *landmasses)
            m_visible.push_back(landmass != nullptr && landmass->GetShorelineVisibility());
}

void CShorelineOptionsDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // the map always has a ring; an empty list gets the default one, and the first shown ring
    // is one the list holds
    if (m_rings.empty())
        m_rings.emplace_back();
    // std::clamp needs a low bound no greater than the high one, which the ring added above
    // guarantees. A selection of 4 with two rings becomes 1.
    m_selected = std::clamp(m_selected, 0, int(m_rings.size()) - 1);

    m_c.preview->SetImageLists(m_textures);
    m_c.preview->SetCanvasProperties(m_canvas);
    m_c.preview->SetAllShorelineOptions(m_rings);
    for (size_t i = 0; i < m_rings.size(); ++i)
        m_c.ringChoice->Append(wxString::Format(_("Shoreline %d"), int(i + 1)));
    for (const char* entry : kTypeEntries)
        m_c.type->Append(wxGetTranslation(entry));
    // Gives each number field the range and units from the table, before UpdateOptions writes the
    // first values.
    for (const auto& f : kFields) {
        auto* combo = static_cast<wxComboSlider*>(FindWindow(f.id));
        combo->SetRange(f.low, f.high);
        combo->SetUnits(f.units);
    }
    // The picker is created once as a child of the dialog and stays hidden; OnSketchSampleClick
    // shows it and OnTextureSelected receives the choice.
    m_picker = new CTexturePickerDlg();
    m_picker->SetImageList(m_texturePreviews);
    m_picker->Create(this, ID_TEXTURE_PICKER, _("Texture Picker"), wxDefaultPosition, wxSize(380, 300),
                     wxFRAME_NO_TASKBAR | wxTAB_TRAVERSAL);
    m_picker->Hide();
    m_c.sketch->SetImageList(m_texturePreviews);
    m_c.sketch->SetAutoSize(true);
    for (const char* entry : kLineStyleEntries)
        m_c.style->Append(entry);
    // Comes after the ring, type and style lists are filled, because it selects entries in them by
    // position.
    UpdateOptions();
    // Until this is set OnKillFocus does nothing, so focus changes during the set-up cannot
    // correct a field or raise a message.
    m_initialized = true;
    // The dialog opens with OK focused, so Enter accepts it: the first control of the tab order
    // is the button that adds a ring, which Enter pressed.
    if (wxWindow* ok = FindWindow(wxID_OK))
        ok->SetFocus();
    // Lets the standard wxWidgets handling of the dialog's initialisation run as well.
    event.Skip();
}

// ---------------------------------------------------------------- loading a ring

void CShorelineOptionsDlg::UpdatePreview()
{
    // The preview receives the whole list, not just the selected ring.
    m_c.preview->SetPreviewParameters(m_rings);
}

// The ring stores its texture as a category name and an image name, while the sample works with
// indexes, so both are looked up again here. The indexes stay at -1 when there is no texture list.
void CShorelineOptionsDlg::LocateSketch()
{
    const CPropertyEdge& ring = Ring();
    int category = -1, texture = -1;
    if (m_textures != nullptr) {
        category = m_textures->GetIndexFromCategory(ring.GetImageCat(), wxString());
        texture = m_textures->GetIndexFromName(ring.GetImageName(), ring.GetImageCat(), wxString());
    }
    m_c.sketch->SetCurrentCategoryIndex(category);
    m_c.sketch->SetCurrentTexture(texture);
}

// Types 0 to 2 use the level count, type 3 uses the sketch texture and its scale, and type 4 uses
// neither. LocateSketch reads the selected ring and not the parameter, so the ring passed in must
// be the selected one or a copy of it.
void CShorelineOptionsDlg::ApplyTypeRules(const CPropertyEdge& ring)
{
    const int type = int(ring.GetType());
    const bool levels = type >= 0 && type <= 2, sketch = type == 3;
    if (levels)
        m_c.levels->SetValue(wxString::Format("%d", ring.GetLevel()));
    if (sketch)
        LocateSketch();
    m_c.levelsLabel->Enable(levels);
    m_c.levels->Enable(levels);
    m_c.sketchLabel->Enable(sketch);
    m_c.sketch->Enable(sketch);
    m_c.scaleLabel->Enable(sketch);
    m_c.scale->Enable(sketch);
}

// Size, fade and dash need a ring with an outline. The line style also needs progressive dash to
// be off, so a ring with an outline and progressive dash keeps its size field enabled but has its
// style list disabled.
void CShorelineOptionsDlg::ApplyLineRules(const CPropertyEdge& ring)
{
    const bool lines = ring.HasOutline();
    m_c.sizeLabel->Enable(lines);
    m_c.size->Enable(lines);
    m_c.fade->Enable(lines);
    m_c.dash->Enable(lines);
    m_c.styleLabel->Enable(lines && !ring.GetProgDash());
    m_c.style->Enable(lines && !ring.GetProgDash());
}

// Reloads everything from the selected ring. It is called on opening and after a ring is chosen,
// added or removed; handlers for single values update only what they affect.
void CShorelineOptionsDlg::UpdateOptions()
{
    // A copy, so the values written below stay those of one moment even if a text event from a
    // field reaches a handler meanwhile. Such an event finds the number equal to the stored one in
    // TakeTyped and changes nothing.
    const CPropertyEdge ring = Ring();
    UpdatePreview();
    m_c.ringChoice->SetSelection(m_selected);
    const int count = int(m_rings.size());
    m_c.add->Enable(count < int(CShoreline::kMaxStyles));
    // The last ring cannot be removed, which keeps m_selected pointing at an existing entry.
    m_c.remove->Enable(count >= 2);

    const CPropertyOutline outline = ring.GetOutline();
    m_c.reach->SetValue(wxString::Format("%d px", ring.GetReach()));
    m_c.offset->SetValue(wxString::Format("%d px", ring.GetOffset()));
    m_c.size->SetValue(wxString::Format("%d px", outline.GetSize()));
    m_c.opacity->SetValue(wxString::Format("%d%%", outline.GetOpacity()));
    m_c.scale->SetValue(wxString::Format("%d%%", ring.GetScale()));
    m_c.style->SetSelection(int(outline.GetStyle()));
    // Only red, green and blue go to the picker. Opacity is a separate value in the outline with
    // its own field.
    const Gdiplus::Color c = ring.GetColor();
    m_c.color->SetColour(wxColour(c.GetR(), c.GetG(), c.GetB()));
    m_c.fade->SetValue(ring.GetLineFade());
    m_c.dash->SetValue(ring.GetProgDash());
    m_c.type->SetSelection(int(ring.GetType()));
    LocateSketch();
    ApplyTypeRules(ring);
    ApplyLineRules(ring);
    RebuildLandmassTree();
}

// Rebuilds the tree from m_visible. The order of the children is the only link back to the
// landmasses, so sorting or filtering the items here would break the tick handlers.
void CShorelineOptionsDlg::RebuildLandmassTree()
{
    m_c.tree->DeleteAllItems();
    m_c.tree->Refresh();
    const wxTreeItemId root = m_c.tree->AddRoot(wxEmptyString);
    if (m_landmasses != nullptr) {
        // Entry 0 of the landmass list gets no item, so the first child stands for index 1. The
        // second bound keeps m_visible[i] in range if the landmass list has grown since the
        // snapshot.
        for (size_t i = 1; i < m_landmasses->size() && i < m_visible.size(); ++i) {
            CLandmassItem* landmass = (*m_landmasses)[i];
            const wxString name = landmass != nullptr ? landmass->GetProperties()->m_name.GetName() : wxString();
            const wxTreeItemId item = m_c.tree->AppendItem(root, name);
            m_c.tree->SetItemState(item, TREE_STATE_UNCHECKED);
            if (m_visible[i])
                m_c.tree->SetCheck(item, TREE_STATE_CHECKED);
        }
    }
    m_c.tree->ExpandAll();
    // Setting a wxCheckBox from code sends no click event, so this does not run
    // OnSelectallCheckboxClick.
    m_c.selectAll->SetValue(AllItemsSelected());
}

// Stops at the first unticked child. The items all sit directly under the hidden root, so walking
// its children covers the tree.
bool CShorelineOptionsDlg::AllItemsSelected() const
{
    const wxTreeItemId root = m_c.tree->GetRootItem();
    if (!root.IsOk())
        return false;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_c.tree->GetFirstChild(root, cookie); child.IsOk();
         child = m_c.tree->GetNextSibling(child))
        if (m_c.tree->GetCheck(child) == 0)
            return false;
    return true;
}

// ---------------------------------------------------------------- rings

void CShorelineOptionsDlg::OnShorelineChoiceSelected(wxCommandEvent&)
{
    const int chosen = m_c.ringChoice->GetSelection();
    // Choosing the ring already shown needs no reload, and a position of -1 means that nothing is
    // selected. Valid edits to the previous ring are already stored, so nothing has to be saved
    // before switching.
    if (chosen == m_selected || chosen < 0 || chosen >= int(m_rings.size()))
        return;
    m_selected = chosen;
    UpdateOptions();
}

void CShorelineOptionsDlg::OnAddButtonClick(wxCommandEvent&)
{
    // Checks the same limit that disables the add button in UpdateOptions.
    if (m_rings.size() >= CShoreline::kMaxStyles)
        return;
    m_rings.emplace_back();
    // The new ring, with default values, goes to the end and is selected: with two rings present
    // it gets index 2 and the label "Shoreline 3".
    m_selected = int(m_rings.size()) - 1;
    m_c.ringChoice->Append(wxString::Format(_("Shoreline %d"), int(m_rings.size())));
    m_c.ringChoice->SetSelection(m_selected);
    m_showChanged = true;
    UpdateOptions();
}

void CShorelineOptionsDlg::OnDeleteButtonClick(wxCommandEvent&)
{
    if (m_rings.size() < 2)
        return;
    // The ring and its list entry are removed at the same position, so that choice positions keep
    // matching ring indexes.
    m_rings.erase(m_rings.begin() + m_selected);
    m_c.ringChoice->Delete(unsigned(m_selected));
    // Moves to the ring before the removed one. Removing index 2 of three selects index 1;
    // removing index 0 keeps 0, which is now the former second ring.
    if (m_selected > 0)
        --m_selected;
    m_c.ringChoice->SetSelection(m_selected);
    m_showChanged = true;
    UpdateOptions();
}

// ---------------------------------------------------------------- editing

void CShorelineOptionsDlg::OnWaveComboSelected(wxCommandEvent&)
{
    // The new type is stored first, because the copy taken next decides which controls are filled
    // and enabled. Only the controls that depend on the type are refreshed, so the landmass tree
    // is not rebuilt.
    Ring().SetType(EdgeType(m_c.type->GetSelection()));
    const CPropertyEdge ring = Ring();
    ApplyTypeRules(ring);
    if (int(ring.GetType()) == 3)
        m_c.scale->SetValue(wxString::Format("%d%%", ring.GetScale()));
    if (ring.HasOutline()) {
        m_c.size->SetValue(wxString::Format("%d px", ring.GetOutline().GetSize()));
        m_c.style->SetSelection(int(ring.GetOutline().GetStyle()));
        m_c.fade->SetValue(ring.GetLineFade());
        m_c.dash->SetValue(ring.GetProgDash());
    }
    ApplyLineRules(ring);
    UpdatePreview();
}

void CShorelineOptionsDlg::OnEdgecolorButtonColourPickerChanged(wxColourPickerEvent&)
{
    const wxColour c = m_c.color->GetColour();
    // The alpha is fixed at 255, since the opacity chosen in the dialog is stored in the outline.
    Ring().SetColor(Gdiplus::Color(255, c.Red(), c.Green(), c.Blue()));
    UpdatePreview();
}

// The reading half of a pair with StoreValue. An id added to one switch has to be added to the
// other, or TakeTyped and OnKillFocus would compare with a value other than the one they store.
int CShorelineOptionsDlg::StoredValue(int id) const
{
    const CPropertyEdge& ring = m_rings[size_t(m_selected)].m_edge;
    switch (id) {
    case ID_REACH: return ring.GetReach();
    case ID_OPACITY: return ring.GetOutline().GetOpacity();
    case ID_OFFSET: return ring.GetOffset();
    case ID_LEVELS: return ring.GetLevel();
    case ID_SCALE: return ring.GetScale();
    case ID_SIZE: return ring.GetOutline().GetSize();
    default: return 0;
    }
}

void CShorelineOptionsDlg::StoreValue(int id, int value)
{
    CPropertyEdge& ring = Ring();
    // Opacity and size belong to the outline, so they are changed in this copy and the copy is put
    // back. The other cases write to the ring directly.
    CPropertyOutline outline = ring.GetOutline();
    switch (id) {
    case ID_REACH: ring.SetReach(value); break;
    case ID_OFFSET: ring.SetOffset(value); break;
    case ID_LEVELS: ring.SetLevel(value); break;
    case ID_SCALE: ring.SetScale(value); break;
    case ID_OPACITY:
        outline.SetOpacity(value);
        ring.SetOutline(outline);
        break;
    case ID_SIZE:
        outline.SetSize(value);
        ring.SetOutline(outline);
        break;
    default: break;
    }
}

// Runs on each text change and ignores unfinished numbers without a message. Typing 250 as the
// reach passes through 2, which is below 15 and skipped, then 25 and 250, which are both stored
// and previewed. A number still out of range when the field is left is handled by OnKillFocus.
void CShorelineOptionsDlg::TakeTyped(int id, int low, int high)
{
    // StoredValue indexes the ring list, so a text event that arrives while the list is empty must
    // stop here.
    if (m_rings.empty())
        return;
    const int v = TypedInt(static_cast<wxComboSlider*>(FindWindow(id))->GetValue());
    // The comparison with the stored value also avoids a preview redraw when the dialog itself
    // writes a value into the field.
    if (v < low || v > high || v == StoredValue(id))
        return;
    StoreValue(id, v);
    UpdatePreview();
}

void CShorelineOptionsDlg::OnReachEditTextUpdated(wxCommandEvent&)
{
    TakeTyped(ID_REACH, 15, 1000);
}

void CShorelineOptionsDlg::OnOpacityEditTextUpdated(wxCommandEvent&)
{
    TakeTyped(ID_OPACITY, 1, 100);
}

void CShorelineOptionsDlg::OnOffsetEditTextUpdated(wxCommandEvent&)
{
    TakeTyped(ID_OFFSET, 0, 500);
}

void CShorelineOptionsDlg::OnLevEditTextUpdated(wxCommandEvent&)
{
    TakeTyped(ID_LEVELS, 1, 12);
}

void CShorelineOptionsDlg::OnTexturescaleEditTextUpdated(wxCommandEvent&)
{
    TakeTyped(ID_SCALE, 10, 300);
}

void CShorelineOptionsDlg::OnOutlineEditTextUpdated(wxCommandEvent&)
{
    TakeTyped(ID_SIZE, 1, 10);
}

void CShorelineOptionsDlg::OnOutlineStyleComboSelected(wxCommandEvent&)
{
    const int index = m_c.style->GetSelection();
    if (index < 0)
        return;
    // The outline is copied, changed and set back, so its size and opacity are kept.
    CPropertyOutline outline = Ring().GetOutline();
    outline.SetStyle(OutlineStyle(index));
    Ring().SetOutline(outline);
    UpdatePreview();
}

void CShorelineOptionsDlg::OnLinefadeCheckClick(wxCommandEvent&)
{
    Ring().SetLineFade(m_c.fade->GetValue());
    UpdatePreview();
}

void CShorelineOptionsDlg::OnDashCheckClick(wxCommandEvent&)
{
    const bool dash = m_c.dash->GetValue();
    Ring().SetProgDash(dash);
    // The dash box is enabled only for rings with an outline, so the dash state alone decides here
    // whether the style can be used.
    m_c.styleLabel->Enable(!dash);
    m_c.style->Enable(!dash);
    UpdatePreview();
}

// ---------------------------------------------------------------- sketch texture

void CShorelineOptionsDlg::OnSketchSampleClick(wxCommandEvent&)
{
    if (m_picker == nullptr)
        return;
    // The position and size of the sample on the screen, passed to the picker as its anchor.
    const wxRect anchor(m_c.sketch->GetScreenPosition(), m_c.sketch->GetSize());
    const CPropertyEdge& ring = Ring();
    int category = -1, texture = -1;
    if (m_textures != nullptr) {
        category = m_textures->GetIndexFromCategory(ring.GetImageCat(), wxString());
        texture = m_textures->GetIndexFromName(ring.GetImageName(), ring.GetImageCat(), wxString());
    }
    // The picker opens on the ring's current texture, or with -1 for both indexes when there is no
    // texture list.
    m_picker->SetCurrentCategoryIndex(category);
    m_picker->SetCurrentSelection(texture);
    m_picker->Show(anchor, false);
}

void CShorelineOptionsDlg::OnTextureSelected(wxCommandEvent& event)
{
    // The table accepts this event from a window with any id, so the sender is checked to be this
    // dialog's own picker.
    if (m_picker == nullptr || event.GetEventObject() != m_picker)
        return;
    const int v = event.GetInt();
    // One integer carries both indexes: the category in the low 16 bits and the texture in the
    // bits above. The value 327682 is 5 * 65536 + 2, so it means category 2 and texture 5.
    const int category = int(unsigned(v) & 0xFFFFu);
    const int texture = v >> 16;
    m_c.sketch->SetCurrentCategoryIndex(category);
    // The ring keeps names instead of indexes, and LocateSketch turns them back into indexes when
    // the ring is loaded.
    Ring().SetImageCat(m_textures != nullptr ? m_textures->GetCategoryFromIndex(category, 0) : wxString());
    m_c.sketch->SetCurrentTexture(texture);
    Ring().SetImageName(m_textures != nullptr ? m_textures->GetNameFromIndex(texture, category, 0) : wxString());
    UpdatePreview();
}

// ---------------------------------------------------------------- landmasses

void CShorelineOptionsDlg::OnLandmassTreeStateClick(wxTreeEvent& event)
{
    // Skipped first, so that the event is passed on whichever way this handler returns.
    event.Skip();
    const wxTreeItemId clicked = event.GetItem();
    if (!clicked.IsOk())
        return;
    const bool shown = m_c.tree->GetCheck(clicked) == 1;
    wxTreeItemIdValue cookie;
    // Counts along with the children to find the landmass index. It starts at 1 because entry 0
    // has no item, so a click on the third child sets m_visible[3].
    size_t k = 1;
    for (wxTreeItemId child = m_c.tree->GetFirstChild(m_c.tree->GetRootItem(), cookie);
         child.IsOk() && k < m_visible.size(); child = m_c.tree->GetNextSibling(child), ++k) {
        if (child != clicked)
            continue;
        m_visible[k] = shown;
        m_showChanged = true;
        break;
    }
    // Unticking one landmass clears Select All, and ticking the last missing one sets it.
    m_c.selectAll->SetValue(AllItemsSelected());
}

void CShorelineOptionsDlg::OnSelectallCheckboxClick(wxCommandEvent&)
{
    const bool all = m_c.selectAll->GetValue();
    const wxTreeItemId root = m_c.tree->GetRootItem();
    if (!root.IsOk())
        return;
    // With no landmasses to tick, the box is cleared again and m_showChanged is left as it was.
    if (m_c.tree->GetChildrenCount(root, false) == 0) {
        m_c.selectAll->SetValue(false);
        return;
    }
    wxTreeItemIdValue cookie;
    size_t k = 1;
    // Each item and its entry in m_visible are set together, with the same count from 1 as in
    // RebuildLandmassTree.
    for (wxTreeItemId child = m_c.tree->GetFirstChild(root, cookie); child.IsOk() && k < m_visible.size();
         child = m_c.tree->GetNextSibling(child), ++k) {
        m_c.tree->SetCheck(child, all ? TREE_STATE_CHECKED : TREE_STATE_UNCHECKED);
        m_visible[k] = all;
    }
    m_showChanged = true;
}

// ---------------------------------------------------------------- leaving a field

void CShorelineOptionsDlg::OnKillFocus(wxFocusEvent& event)
{
    // wxWidgets needs focus events to be skipped so that the control can do its own focus
    // handling.
    event.Skip();
    if (!m_initialized || m_rings.empty() || DialogEnded(this))
        return;
    const auto* rule = FieldOf(event.GetId());
    if (rule == nullptr)
        return;
    auto* field = static_cast<wxComboSlider*>(FindWindow(rule->id));
    int v = TypedInt(field->GetValue());
    // An unchanged number is only tidied, so a typed "250" becomes "250 px". This is the usual
    // path for valid input, because TakeTyped has stored it already. Levels has no unit, and its
    // text is left alone.
    if (v == StoredValue(rule->id)) {
        if (rule->id != ID_LEVELS)
            field->SetValue(Formatted(rule->id, v));
        return;
    }
    if (v < rule->low || v > rule->high) {
        // The number moves to the nearer bound after a message that states the range: a reach of 5
        // becomes 15 and a reach of 2000 becomes 1000.
        v = v < rule->low ? rule->low : rule->high;
        wxMessageBox(RangeMessage(Formatted(rule->id, rule->low), Formatted(rule->id, rule->high)), "Veltrana",
                     wxOK | wxICON_ERROR, this);
    }
    StoreValue(rule->id, v);
    field->SetValue(Formatted(rule->id, v));
    UpdatePreview();
}

void CShorelineOptionsDlg::OnOkClick(wxCommandEvent&)
{
    // Pressing Enter can trigger OK while a number field still has the focus. This step has to
    // come before EndModal, because OnKillFocus corrects nothing once DialogEnded is true.
    LeaveFieldFor(FindWindow(wxID_OK));
    EndModal(wxID_OK);
}

void CShorelineOptionsDlg::OnCancelClick(wxCommandEvent&)
{
    // Nothing is rolled back here: the edited rings and ticks stay in the members, so the caller
    // has to go by the returned code.
    EndModal(wxID_CANCEL);
}
