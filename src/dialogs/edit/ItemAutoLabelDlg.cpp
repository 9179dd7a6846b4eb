/*
 * Edits the automatic label settings of nine kinds of map item: one set of font, size, colour,
 * opacity and visibility per kind, plus a tick per item for whether its label shows. Changing the
 * kind runs UpdateProperties, which reloads the controls and rebuilds the tree, while the handlers
 * write each edit straight into m_options through Current. Ticks collect in m_pendingFlags and
 * reach the items only on OK. Tree rows carry no item pointers, so the handlers find an item by
 * counting rows in the order UpdateProperties added them; the loops must stay in step.
 */
#include "dialogs/edit/ItemAutoLabelDlg.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/FontChoice.h"
#include "controls/TreeCheckCtrl.h"
#include "dialogs/common/DialogColours.h"
#include "dialogs/common/LeaveField.h"
#include "dialogs/common/TypedNumber.h"
#include "items/landmass/LandmassItem.h"
#include "properties/ItemProperties.h"

wxIMPLEMENT_DYNAMIC_CLASS(CItemAutoLabelDlg, wxDialog);

// The font size field has two entries, since a pick from the list and typed text arrive as
// different events. Cancel needs no entry, because wxDialog itself ends the dialog on wxID_CANCEL.
wxBEGIN_EVENT_TABLE(CItemAutoLabelDlg, wxDialog)
    EVT_CHOICE(CItemAutoLabelDlg::ID_ITEM_TYPE, CItemAutoLabelDlg::OnItemTypeChoiceSelected)
    EVT_CHECKBOX(CItemAutoLabelDlg::ID_ENABLE_LABELS, CItemAutoLabelDlg::OnVisibleCheckboxClick)
    EVT_COMBOBOX(CItemAutoLabelDlg::ID_FONT, CItemAutoLabelDlg::OnFontOptionsSelected)
    EVT_COMBOBOX(CItemAutoLabelDlg::ID_FONT_SIZE, CItemAutoLabelDlg::OnFontSizeChoiceSelected)
    EVT_TEXT(CItemAutoLabelDlg::ID_FONT_SIZE, CItemAutoLabelDlg::OnFontSizeChoiceUpdated)
    EVT_COLOURPICKER_CHANGED(CItemAutoLabelDlg::ID_FONT_COLOR, CItemAutoLabelDlg::OnFontColorPickerChanged)
    EVT_TEXT(CItemAutoLabelDlg::ID_FONT_OPACITY, CItemAutoLabelDlg::OnFontOpacityTextUpdated)
    EVT_CHECKBOX(CItemAutoLabelDlg::ID_SELECT_ALL, CItemAutoLabelDlg::OnSelectallCheckboxClick)
    EVT_TREE_STATE_IMAGE_CLICK(wxID_ANY, CItemAutoLabelDlg::OnItemStateClick)
    EVT_BUTTON(CItemAutoLabelDlg::ID_OK, CItemAutoLabelDlg::OnOkButtonClick)
wxEND_EVENT_TABLE()

namespace {

// One row of the table that ties a position in the item type choice to its item type.
struct Kind
{
    // Untranslated text. wxTRANSLATE only marks it for the catalogue, as this static table is
    // filled before a language is loaded; the users of the table call wxGetTranslation.
    const char* label;
    ItemType type;
};

// In the order of the item type choice.
const Kind kKinds[CItemAutoLabelDlg::kKindCount] = {
    {wxTRANSLATE("Landmass"), ITEM_LANDMASS},   {wxTRANSLATE("Region"), ITEM_REGION},
    {wxTRANSLATE("Boundary"), ITEM_BOUNDARY},   {wxTRANSLATE("Water"), ITEM_WATER},
    {wxTRANSLATE("River"), ITEM_RIVER},         {wxTRANSLATE("Road"), ITEM_ROAD},
    {wxTRANSLATE("Travel Route"), ITEM_TRAVEL_ROUTE}, {wxTRANSLATE("Railroad"), ITEM_RAILROAD},
    {wxTRANSLATE("Feature"), ITEM_FEATURE},
};

// Opacity bounds in percent, used for the slider's range, for accepting typed text and for the
// correction on leaving the field.
constexpr int kLeastOpacity = 10;
constexpr int kMostOpacity = 100;
// Bounds for a typed font size; they reach beyond the sizes offered in the list, which end at 96.
constexpr int kLeastFontSize = 6;
constexpr int kMostFontSize = 1000;

// Gives an empty text for a type that isn't in the table.
wxString KindLabel(ItemType type)
{
    for (const Kind& kind : kKinds)
        if (kind.type == type)
            return wxGetTranslation(kind.label);
    return wxString();
}

// A null item or one without properties gets an empty name, so its tree row still exists and the
// row count stays right.
wxString ItemName(CItem* item)
{
    CItemProperties* properties = item != nullptr ? item->GetProperties() : nullptr;
    return properties != nullptr ? properties->m_name.GetName() : wxString();
}

// Adds the unit, so 85 becomes "85%"; the doubled sign in the format prints a single one.
wxString Percent(int value)
{
    return wxString::Format("%d%%", value);
}

// The steps widen with the size: 6 to 18 by one, 20 to 48 by two, then ten larger sizes up to 96.
// All lie within the typed bounds, so a picked size needs no range check.
wxArrayString FontSizes()
{
    wxArrayString sizes;
    for (int size = 6; size <= 18; ++size)
        sizes.Add(wxString::Format("%d", size));
    for (int size = 20; size <= 48; size += 2)
        sizes.Add(wxString::Format("%d", size));
    for (int size : {50, 56, 60, 66, 70, 76, 80, 86, 90, 96})
        sizes.Add(wxString::Format("%d", size));
    return sizes;
}

} // namespace

// Any index outside the table, including the -1 of an empty selection, gives ITEM_NONE. Index 3,
// for example, gives ITEM_WATER.
ItemType CItemAutoLabelDlg::KindOfChoice(int index)
{
    return index >= 0 && index < kKindCount ? kKinds[index].type : ITEM_NONE;
}

// Theme and temperature are stored before Create runs, because CreateControls passes them on to
// the colour picker and the dialog colours.
CItemAutoLabelDlg::CItemAutoLabelDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                                     const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme), m_colorTemp(temperature)
{
    Create(parent, id, title, pos, size, style);
}

CItemAutoLabelDlg::~CItemAutoLabelDlg() = default;

bool CItemAutoLabelDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
{
    // Keeps command events of the controls from travelling on to the parent window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    // Fits the dialog to its sizer and makes that the smallest size, so it has to follow
    // CreateControls; centring comes last because it needs the final size.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CItemAutoLabelDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(typeRow, 0, wxALL, 5);
    typeRow->Add(new wxStaticText(this, wxID_STATIC, _("Item Type")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString kinds;
    for (const Kind& kind : kKinds)
        kinds.Add(wxGetTranslation(kind.label));
    m_itemType = new wxChoice(this, ID_ITEM_TYPE, wxDefaultPosition, wxDefaultSize, kinds);
    // The first entry is the landmass kind, the same one m_kind is given at the end of this
    // method.
    m_itemType->SetSelection(0);
    typeRow->Add(m_itemType, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_labelBox = new wxStaticBox(this, ID_LABEL_PROPERTIES, _("Label Properties"));
    auto* boxSizer = new wxStaticBoxSizer(m_labelBox, wxHORIZONTAL);
    sizer->Add(boxSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* grid = new wxFlexGridSizer(5, 2, 0, 0);
    boxSizer->Add(grid, 0, wxALL, 5);
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;
    m_enable = new wxCheckBox(m_labelBox, ID_ENABLE_LABELS, _("Enable Labels"));
    m_enable->SetValue(false);
    grid->Add(m_enable, 0, cell, 5);
    grid->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | cell, 5);
    grid->Add(new wxStaticText(m_labelBox, wxID_STATIC, _("Font")), 0, cell, 5);
    // as wide as the other dialogs' font choices, so that a face name shows whole
    m_font = new wxFontChoice(m_labelBox, ID_FONT, wxEmptyString, wxDefaultPosition, wxSize(150, -1), 0, nullptr,
                              wxCB_READONLY);
    m_font->SetTrueTypeOnly(true);
    m_font->SetPopupMaxHeight(300);
    m_font->LoadFontNames();
    grid->Add(m_font, 0, cell, 5);
    grid->Add(new wxStaticText(m_labelBox, wxID_STATIC, _("Font Size")), 0, cell, 5);
    m_fontSize = new wxComboBox(m_labelBox, ID_FONT_SIZE, wxEmptyString, wxDefaultPosition, wxSize(55, -1),
                                FontSizes(), wxCB_DROPDOWN);
    // wide enough for its longest size beside its button
    int widest = 0;
    for (const wxString& entry : m_fontSize->GetStrings())
        widest = std::max(widest, m_fontSize->GetTextExtent(entry).x);
    // Takes the text width of the longest entry, adds what the control needs around it and never
    // goes below 55 pixels.
    m_fontSize->SetMinSize(wxSize(std::max(55, m_fontSize->GetSizeFromTextSize(widest).x), -1));
    grid->Add(m_fontSize, 0, cell, 5);
    grid->Add(new wxStaticText(m_labelBox, wxID_STATIC, _("Font Color")), 0, cell, 5);
    m_fontColor = new wxColourPickerInvalidCtrl(m_colorTheme, m_colorTemp, m_labelBox, ID_FONT_COLOR, *wxBLACK,
                                                wxDefaultPosition, wxSize(55, 26));
    grid->Add(m_fontColor, 0, cell, 5);
    grid->Add(new wxStaticText(m_labelBox, wxID_STATIC, _("Font Opacity")), 0, cell, 5);
    m_opacity = new wxComboSlider(m_labelBox, ID_FONT_OPACITY, wxEmptyString, wxDefaultPosition, wxSize(55, -1),
                                  wxTE_PROCESS_ENTER);
    m_opacity->SetRange(kLeastOpacity, kMostOpacity);
    m_opacity->SetUnits("%");
    grid->Add(m_opacity, 0, cell, 5);

    auto* treeColumn = new wxBoxSizer(wxVERTICAL);
    boxSizer->Add(treeColumn, 0, wxEXPAND | wxALL, 5);
    m_selectAll = new wxCheckBox(m_labelBox, ID_SELECT_ALL, _("Select All"));
    m_selectAll->SetValue(false);
    treeColumn->Add(m_selectAll, 0, wxALL, 5);
    m_tree = new wxTreeCheckCtrl(m_labelBox, ID_ITEM_TREE, wxDefaultPosition, wxSize(200, 200),
                                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
    treeColumn->Add(m_tree, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    m_ok = new wxButton(this, ID_OK, _("OK"));
    m_ok->SetDefault();   // Enter in a field presses OK
    buttons->Add(m_ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttons->Add(m_cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Focus events don't travel up to the parent, so an event table entry of the dialog wouldn't
    // see them; the handler is bound to the field itself.
    m_opacity->Bind(wxEVT_KILL_FOCUS, &CItemAutoLabelDlg::OnKillFocus, this);
    EnterPressesDefault(m_opacity);
    ApplyDialogColours(this, m_colorTheme, 2);
    m_kind = ITEM_LANDMASS;
    m_visibilityChanged = false;
    UpdateProperties();
    // Set last, so that OnKillFocus does nothing while the controls are still being built.
    m_initialised = true;
}

// Returns a reference into m_options, so an assignment through it changes the dialog's settings at
// once. A kind without a member of its own falls back to the landmass settings instead of indexing
// with a negative number.
CAutoLabelOptions::Label& CItemAutoLabelDlg::Current()
{
    const int member = CAutoLabelOptions::MemberOf(m_kind);
    return m_options.m_labels[member < 0 ? CAutoLabelOptions::MEMBER_LANDMASS : member];
}

// A tick made in this dialog wins over the item's own flag. That keeps unsaved ticks visible when
// the user switches to another kind and back, which rebuilds the tree. The item must not be null.
bool CItemAutoLabelDlg::LabelShown(CItem* item) const
{
    const auto pending = m_pendingFlags.find(item);
    return pending != m_pendingFlags.end() ? pending->second : item->GetAutoLabelVisibility();
}

// Records the tick without touching the item. The change flag stays set even if the user later
// ticks the item back to its first state.
void CItemAutoLabelDlg::SetLabelShown(CItem* item, bool shown)
{
    m_pendingFlags[item] = shown;
    m_visibilityChanged = true;
}

// Lists the landmasses that have a group row in the tree, in row order. It must skip the same
// empty landmasses as UpdateProperties: if entries 0 and 2 hold rivers and entry 1 holds none,
// group rows 0 and 1 stand for landmasses 0 and 2.
std::vector<CLandmassItem*> CItemAutoLabelDlg::GroupedLandmasses() const
{
    std::vector<CLandmassItem*> grouped;
    for (CLandmassItem* landmass : m_landmasses) {
        const std::vector<CItem*>* items = landmass->GetItemArrayForItem(m_kind);
        if (items != nullptr && !items->empty())
            grouped.push_back(landmass);
    }
    return grouped;
}

// Replaces the settings and reloads the controls for the current kind. Pending ticks are kept.
void CItemAutoLabelDlg::SetAutoLabelOptions(CAutoLabelOptions options)
{
    m_options = options;
    UpdateProperties();
}

void CItemAutoLabelDlg::UpdateProperties()
{
    // Filling the controls can raise the same events as user input; while this is set, the
    // handlers for the settings ignore them and nothing is written back.
    m_loading = true;
    const CAutoLabelOptions::Label& label = Current();
    m_enable->SetValue(label.show);
    m_font->SelectFont(label.font.GetFace());
    const Gdiplus::Color colour = label.font.GetColor();
    m_fontColor->SetColour(wxColour(colour.GetRed(), colour.GetGreen(), colour.GetBlue(), 255));
    // Rounds to a whole number for display, so 12.0 shows as "12" and can match a list entry.
    const wxString size = wxString::Format("%0.0f", label.font.GetSize());
    const int entry = m_fontSize->FindString(size, true);
    if (entry != wxNOT_FOUND)
        m_fontSize->SetSelection(entry);
    else
        m_fontSize->ChangeValue(size);
    m_opacity->ChangeValue(Percent(label.opacity));
    m_labelBox->SetLabel(KindLabel(m_kind) + _(" Label Properties"));

    m_tree->DeleteAllItems();
    m_tree->Refresh();
    const wxTreeItemId root = m_tree->AddRoot(wxEmptyString);
    if (m_kind == ITEM_LANDMASS) {
        // Starts at 1 because entry 0 is the canvas, not a landmass to label. Row 0 is therefore
        // m_landmasses[1], and the click handlers count from 1 as well.
        for (size_t i = 1; i < m_landmasses.size(); ++i) {
            const wxTreeItemId node = m_tree->AppendItem(root, ItemName(m_landmasses[i]));
            m_tree->SetItemState(node, LabelShown(m_landmasses[i]) ? TREE_STATE_CHECKED : TREE_STATE_UNCHECKED);
        }
    } else {
        for (size_t i = 0; i < m_landmasses.size(); ++i) {
            const std::vector<CItem*>* items = m_landmasses[i]->GetItemArrayForItem(m_kind);
            // Landmasses without items of this kind get no group row, so every group row has at
            // least one child. AllItemsSelected and OnSelectallCheckboxClick rely on this when
            // they look only at the first row to tell the tree's depth.
            if (items == nullptr || items->empty())
                continue;
            const wxTreeItemId group = m_tree->AppendItem(root, i == 0 ? _("Canvas") : ItemName(m_landmasses[i]));
            for (CItem* item : *items) {
                const wxTreeItemId node = m_tree->AppendItem(group, ItemName(item));
                m_tree->SetItemState(node, LabelShown(item) ? TREE_STATE_CHECKED : TREE_STATE_UNCHECKED);
            }
        }
    }
    m_tree->ExpandAll();
    m_selectAll->SetValue(AllItemsSelected());
    m_loading = false;
}

// True if no item row is unticked; a tree without rows counts as fully selected. In a grouped tree
// only the inner rows are looked at, since group rows are given no state of their own.
bool CItemAutoLabelDlg::AllItemsSelected() const
{
    const wxTreeItemId root = m_tree->GetRootItem();
    if (!root.IsOk())
        return false;
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = m_tree->GetFirstChild(root, cookie);
    if (!first.IsOk())
        return true;
    const bool twoLevels = m_tree->ItemHasChildren(first);
    for (wxTreeItemId node = first; node.IsOk(); node = m_tree->GetNextSibling(node)) {
        if (!twoLevels) {
            if (m_tree->GetItemState(node) == TREE_STATE_UNCHECKED)
                return false;
            continue;
        }
        wxTreeItemIdValue inner;
        for (wxTreeItemId item = m_tree->GetFirstChild(node, inner); item.IsOk(); item = m_tree->GetNextSibling(item))
            if (m_tree->GetItemState(item) == TREE_STATE_UNCHECKED)
                return false;
    }
    return true;
}

void CItemAutoLabelDlg::SetFontSize(int size)
{
    Current().font.SetSize(double(size));
}

// Nothing needs saving before the switch, since the handlers have already stored each edit under
// the old kind.
void CItemAutoLabelDlg::OnItemTypeChoiceSelected(wxCommandEvent&)
{
    const ItemType kind = KindOfChoice(m_itemType->GetSelection());
    if (kind != ITEM_NONE)
        m_kind = kind;
    UpdateProperties();
}

void CItemAutoLabelDlg::OnVisibleCheckboxClick(wxCommandEvent&)
{
    if (!m_loading)
        Current().show = m_enable->GetValue();
}

void CItemAutoLabelDlg::OnFontOptionsSelected(wxCommandEvent&)
{
    if (!m_loading)
        Current().font.SetFace(m_font->GetSelectedFont());
}

void CItemAutoLabelDlg::OnFontSizeChoiceSelected(wxCommandEvent&)
{
    if (!m_loading)
        SetFontSize(TypedInt(m_fontSize->GetStringSelection()));
}

// Runs on every keystroke, so a value outside the bounds is ignored, not corrected: typing 24
// passes through 2, which is skipped, and then stores 24. The null check covers a text event sent
// while the control is still being constructed.
void CItemAutoLabelDlg::OnFontSizeChoiceUpdated(wxCommandEvent&)
{
    if (m_loading || m_fontSize == nullptr)
        return;
    const int size = TypedInt(m_fontSize->GetValue());
    if (size >= kLeastFontSize && size <= kMostFontSize)
        SetFontSize(size);
}

void CItemAutoLabelDlg::OnFontColorPickerChanged(wxColourPickerEvent&)
{
    if (m_loading)
        return;
    const wxColour colour = m_fontColor->GetColour();
    Current().font.SetColor(Gdiplus::Color(255, colour.Red(), colour.Green(), colour.Blue()));
}

// Stores only values within the bounds, as the text may be half typed: for 85, the 8 is ignored
// and 85 is stored. OnKillFocus deals with a value left outside the bounds.
void CItemAutoLabelDlg::OnFontOpacityTextUpdated(wxCommandEvent&)
{
    if (m_loading || m_opacity == nullptr)
        return;
    const int opacity = TypedInt(m_opacity->GetValue());
    if (opacity >= kLeastOpacity && opacity <= kMostOpacity && opacity != Current().opacity)
        Current().opacity = opacity;
}

// Corrects the opacity when the user leaves the field. A typed 5 was never stored, so it differs
// from the setting, brings up the message and becomes 10; 250 becomes 100. Once the dialog has
// ended no message appears.
void CItemAutoLabelDlg::OnKillFocus(wxFocusEvent& event)
{
    if (m_initialised && !DialogEnded(this)) {
        const wxString message = _("A value between ") + Percent(kLeastOpacity) + _(" and ") +
                                 Percent(kMostOpacity) + _(" is required. Replaced with closest value.");
        int value = TypedInt(m_opacity->GetValue());
        if (value != Current().opacity) {
            if (value <= kLeastOpacity - 1) {
                wxMessageBox(message, "Veltrana", wxOK | wxICON_ERROR, nullptr);
                value = kLeastOpacity;
            } else if (value >= kMostOpacity + 1) {
                wxMessageBox(message, "Veltrana", wxOK | wxICON_ERROR, nullptr);
                value = kMostOpacity;
            }
            Current().opacity = value;
        }
        // Rewrites the text even when the value was fine, so that a number typed without its unit
        // shows as a percentage again.
        m_opacity->SetValue(Percent(value));
    }
    // The control needs the focus event for its own handling, so it is passed on in every case.
    event.Skip();
}

// Gives every item row the state of the box and records the same value for each item. Rows and
// items advance together, and each loop ends at whichever runs out first.
void CItemAutoLabelDlg::OnSelectallCheckboxClick(wxCommandEvent&)
{
    const bool ticked = m_selectAll->GetValue();
    const wxTreeItemId root = m_tree->GetRootItem();
    if (!root.IsOk())
        return;
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = m_tree->GetFirstChild(root, cookie);
    if (!first.IsOk()) {
        // With no rows there is nothing to select, so the tick the user just made is taken back.
        m_selectAll->SetValue(false);
        return;
    }
    const TreeState state = ticked ? TREE_STATE_CHECKED : TREE_STATE_UNCHECKED;
    if (m_tree->ItemHasChildren(first)) {
        const std::vector<CLandmassItem*> grouped = GroupedLandmasses();
        size_t g = 0;
        for (wxTreeItemId group = first; group.IsOk() && g < grouped.size(); group = m_tree->GetNextSibling(group), ++g) {
            const std::vector<CItem*>& items = *grouped[g]->GetItemArrayForItem(m_kind);
            wxTreeItemIdValue inner;
            size_t i = 0;
            for (wxTreeItemId node = m_tree->GetFirstChild(group, inner); node.IsOk() && i < items.size();
                 node = m_tree->GetNextSibling(node), ++i) {
                m_tree->SetCheck(node, state);
                SetLabelShown(items[i], ticked);
            }
        }
    } else {
        // Row 0 is m_landmasses[1], because the canvas has no row.
        size_t l = 1;
        for (wxTreeItemId node = first; node.IsOk() && l < m_landmasses.size(); node = m_tree->GetNextSibling(node), ++l) {
            m_tree->SetCheck(node, state);
            SetLabelShown(m_landmasses[l], ticked);
        }
    }
    m_visibilityChanged = true;
}

// Finds the item behind the clicked row by its position, records the row's state for it and then
// brings the "Select All" box into line.
void CItemAutoLabelDlg::OnItemStateClick(wxTreeEvent& event)
{
    const wxTreeItemId clicked = event.GetItem();
    if (clicked.IsOk()) {
        const bool shown = m_tree->GetItemState(clicked) == TREE_STATE_CHECKED;
        const wxTreeItemId root = m_tree->GetRootItem();
        const wxTreeItemId parent = m_tree->GetItemParent(clicked);
        wxTreeItemIdValue cookie;
        // A row directly under the hidden root is counted as a landmass: the second row, for
        // example, is m_landmasses[2].
        if (parent == root) {
            size_t l = 1;
            for (wxTreeItemId node = m_tree->GetFirstChild(root, cookie); node.IsOk() && l < m_landmasses.size();
                 node = m_tree->GetNextSibling(node), ++l) {
                if (node == clicked) {
                    SetLabelShown(m_landmasses[l], shown);
                    break;
                }
            }
        } else if (parent.IsOk()) {
            const std::vector<CLandmassItem*> grouped = GroupedLandmasses();
            size_t g = 0;
            wxTreeItemId group = m_tree->GetFirstChild(root, cookie);
            // Counts the groups before the clicked row's parent; that number is the index into
            // GroupedLandmasses.
            for (; group.IsOk() && group != parent; group = m_tree->GetNextSibling(group))
                ++g;
            if (group.IsOk() && g < grouped.size()) {
                const std::vector<CItem*>& items = *grouped[g]->GetItemArrayForItem(m_kind);
                wxTreeItemIdValue inner;
                size_t i = 0;
                for (wxTreeItemId node = m_tree->GetFirstChild(group, inner); node.IsOk() && i < items.size();
                     node = m_tree->GetNextSibling(node), ++i) {
                    if (node == clicked) {
                        SetLabelShown(items[i], shown);
                        break;
                    }
                }
            }
        }
        m_selectAll->SetValue(AllItemsSelected());
    }
    event.Skip();
}

void CItemAutoLabelDlg::OnOkButtonClick(wxCommandEvent&)
{
    // The ticks reach the items only now, so that the opener's undo step holds them and Cancel
    // leaves the map untouched.
    for (const auto& [item, shown] : m_pendingFlags)
        item->SetAutoLabelVisibility(shown);
    m_pendingFlags.clear();
    // OnKillFocus corrects the opacity only while the dialog hasn't ended, so the field has to be
    // left before EndModal.
    LeaveFieldFor(m_ok);
    EndModal(wxID_OK);
}
