/*
 * Builds the modal select-by-type dialog and keeps its check boxes in step with a 64-bit mask. Two
 * tables tie each box id to its mask bits and group; CreateControls builds the boxes from them and
 * the click handlers look up the same rows. A click changes the mask first and then the boxes that
 * depend on it, so the mask is the state that counts. The caller loads a mask before ShowModal and
 * takes it back only on wxID_OK, because Cancel leaves the edited mask in the object.
 */
#include "toolbars/SelectionItemOptionsDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "archive/settings/AppTheme.h"

namespace {

constexpr int ID_CHECK_ALL = 9000;
constexpr int ID_CLEAR_ALL = 9001;
constexpr int ID_OK = 9038;

// The bits must be the OR of the bits of the group's rows in kKinds, or the "Enable" box could not
// tell a full group from a partial one. City: 0x10000000 | 0x20000000 | 0x40000000 | 0x80000000 |
// 0x100000000 = 0x1F0000000.
struct Group {
    const char* label;
    int id;                 // the "Enable" box
    std::uint64_t bits;
};

// The position in this table is the group number used by Kind::group, columnOfGroup, m_groupBoxes
// and GroupClicked, so reordering the rows means changing all of these.
const Group kGroups[CSelectionItemOptionsDlg::kGroupCount] = {
    {"Overland", 9002, 0x4020000EFULL},
    {"Dungeon", 9012, 0x1DFE000ULL},
    {"General", 9024, 0x1A0C000110ULL},
    {"City", 9032, 0x1F0000000ULL},
};

// One kind box: its id selects the slot in m_kindBoxes, its bit is the one it switches in the
// mask, and group is an index into kGroups.
struct Kind {
    const char* label;
    int id;
    std::uint64_t bit;
    int group;
};

// In the order the dialog shows them; "Contour Regions" is shown third but has the last id of
// its group.
const Kind kKinds[CSelectionItemOptionsDlg::kKindCount] = {
    {"Landmasses", 9003, 0x1ULL, 0},
    {"Regions", 9004, 0x2ULL, 0},
    {"Contour Regions", 9011, 0x400000000ULL, 0},
    {"Boundaries", 9005, 0x20ULL, 0},
    {"Water", 9006, 0x4ULL, 0},
    {"Rivers", 9007, 0x8ULL, 0},
    {"Roads", 9008, 0x40ULL, 0},
    {"Travel Routes", 9009, 0x80ULL, 0},
    {"Railroads", 9010, 0x2000000ULL, 0},
    {"Corridors", 9013, 0x80000ULL, 1},
    {"Closed Areas", 9014, 0x100000ULL, 1},
    {"Caves", 9015, 0x40000ULL, 1},
    {"Pools", 9016, 0x10000ULL, 1},
    {"Structures", 9017, 0x2000ULL, 1},
    {"Stairs", 9018, 0x8000ULL, 1},
    {"Walls", 9019, 0x4000ULL, 1},
    {"Openings", 9020, 0x20000ULL, 1},
    {"Zones", 9021, 0x400000ULL, 1},
    {"Streams", 9022, 0x1000000ULL, 1},
    {"Paths", 9023, 0x800000ULL, 1},
    {"Features", 9025, 0x10ULL, 2},
    {"Labels", 9026, 0x100ULL, 2},
    {"Shapes", 9027, 0x4000000ULL, 2},
    {"Lines", 9028, 0x8000000ULL, 2},
    {"Light Sources", 9029, 0x200000000ULL, 2},
    {"Windroses", 9030, 0x800000000ULL, 2},
    {"Legends", 9031, 0x1000000000ULL, 2},
    {"Plots", 9033, 0x10000000ULL, 3},
    {"Buildings", 9034, 0x20000000ULL, 3},
    {"City Walls", 9035, 0x40000000ULL, 3},
    {"Wall Towers", 9036, 0x80000000ULL, 3},
    {"Bridges", 9037, 0x100000000ULL, 3},
};

// The kind boxes are kept in id order; ids run from 9003 to 9037 with the four "Enable" ids
// among them.
int KindSlot(int id)
{
    // The slot is the number of kinds with a smaller id, so it does not depend on the table order.
    // "Contour Regions" (9011) is the third row but gets slot 8, and "Corridors" (9013) gets slot
    // 9 because 9012 is not a kind. Pass only ids from the table: a larger one would give 32, past
    // the end of m_kindBoxes.
    int slot = 0;
    for (const Kind& kind : kKinds)
        if (kind.id < id)
            ++slot;
    return slot;
}

// Returns null for an id that has no row, such as the id of an "Enable" box.
const Kind* KindOfId(int id)
{
    for (const Kind& kind : kKinds)
        if (kind.id == id)
            return &kind;
    return nullptr;
}

}  // namespace

// The ranges leave out 9012, 9024 and 9032, which belong to "Enable" boxes with handlers of their
// own. A new kind needs an id inside one of the ranges, or its clicks would not reach the mask.
wxBEGIN_EVENT_TABLE(CSelectionItemOptionsDlg, wxDialog)
    EVT_BUTTON(ID_CHECK_ALL, CSelectionItemOptionsDlg::OnCheckButtonClick)
    EVT_BUTTON(ID_CLEAR_ALL, CSelectionItemOptionsDlg::OnClearButtonClick)
    EVT_CHECKBOX(9002, CSelectionItemOptionsDlg::OnOverlandCheckClick)
    EVT_CHECKBOX(9012, CSelectionItemOptionsDlg::OnDungeonCheckClick)
    EVT_CHECKBOX(9024, CSelectionItemOptionsDlg::OnGeneralCheckClick)
    EVT_CHECKBOX(9032, CSelectionItemOptionsDlg::OnCityCheckClick)
    EVT_COMMAND_RANGE(9003, 9011, wxEVT_CHECKBOX, CSelectionItemOptionsDlg::OnKindCheckboxClick)
    EVT_COMMAND_RANGE(9013, 9023, wxEVT_CHECKBOX, CSelectionItemOptionsDlg::OnKindCheckboxClick)
    EVT_COMMAND_RANGE(9025, 9031, wxEVT_CHECKBOX, CSelectionItemOptionsDlg::OnKindCheckboxClick)
    EVT_COMMAND_RANGE(9033, 9037, wxEVT_CHECKBOX, CSelectionItemOptionsDlg::OnKindCheckboxClick)
    EVT_BUTTON(ID_OK, CSelectionItemOptionsDlg::OnOkButtonClick)
wxEND_EVENT_TABLE()

CSelectionItemOptionsDlg::CSelectionItemOptionsDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id,
                                                   const wxString& caption, const wxPoint& pos,
                                                   const wxSize& size, long style)
    : m_theme(theme)
{
    // m_theme is already set here, as CreateControls reads it to colour the windows.
    Create(parent, id, caption, pos, size, style);
}

bool CSelectionItemOptionsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                                      const wxPoint& pos, const wxSize& size, long style)
{
    // Keeps command events of the controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
    CreateControls();
    if (GetSizer()) {
        GetSizer()->SetSizeHints(this);
        Fit();
    }
    // Centring comes last because Fit has just replaced the size passed in.
    Centre(wxBOTH);
    return true;
}

void CSelectionItemOptionsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* textRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(textRow, 0, wxALL, 5);
    textRow->Add(new wxStaticText(this, wxID_STATIC, _("Selection will be limited to the item types checked below.")),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* allRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(allRow, 0, wxALL, 5);
    allRow->Add(new wxButton(this, ID_CHECK_ALL, _("Check All")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    allRow->Add(new wxButton(this, ID_CLEAR_ALL, _("Clear All")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    top->Add(columns, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    wxBoxSizer* column[3];
    for (wxBoxSizer*& c : column) {
        c = new wxBoxSizer(wxVERTICAL);
        columns->Add(c, 0, wxALL, 5);
    }
    // Overland in the first column, Dungeon in the second, General and City in the third.
    const int columnOfGroup[kGroupCount] = {0, 1, 2, 2};
    for (int g = 0; g < kGroupCount; ++g) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxGetTranslation(kGroups[g].label));
        // Dungeon keeps its natural width; the other boxes expand to the width of their column,
        // which lines up General and City in the third.
        column[columnOfGroup[g]]->Add(box, 0, g == 1 ? 0 : wxEXPAND);
        wxStaticBox* parent = box->GetStaticBox();
        // wxCHK_3STATE lets the program show the undetermined state for a partly selected group.
        m_groupBoxes[g] = new wxCheckBox(parent, kGroups[g].id, _("Enable"), wxDefaultPosition, wxDefaultSize,
                                         wxCHK_3STATE);
        box->Add(m_groupBoxes[g], 0, 0, 0);
        for (const Kind& kind : kKinds) {
            if (kind.group != g)
                continue;
            auto* check = new wxCheckBox(parent, kind.id, wxGetTranslation(kind.label));
            // Rows are added to the sizer in table order but stored by id, so later code must go
            // through KindSlot and not use the row index.
            m_kindBoxes[KindSlot(kind.id)] = check;
            box->Add(check, 0, wxALL, 5);
        }
    }

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* ok = new wxButton(this, ID_OK, _("OK"));
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The dialog opens with OK focused and default, so Enter accepts it: the first control of the
    // tab order is "Check All", which Enter pressed.
    ok->SetDefault();
    Bind(wxEVT_INIT_DIALOG, [ok](wxInitDialogEvent& event) {
        ok->SetFocus();
        // Skipping lets the dialog's default initialisation run as well.
        event.Skip();
    });
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // All boxes start checked to agree with m_mask, which starts with every bit set, until
    // SetSelectedItemTypes loads another mask.
    for (wxCheckBox* box : m_groupBoxes)
        box->Set3StateValue(wxCHK_CHECKED);
    for (wxCheckBox* box : m_kindBoxes)
        box->SetValue(true);

    if (m_theme == APP_THEME_LIGHT)
        return;
    // Any theme other than light and dark gets the unset colour for both.
    const wxColour back = m_theme == APP_THEME_DARK ? g_darkWindowBackgroundColor : g_unsetColor;
    const wxColour fore = m_theme == APP_THEME_DARK ? g_darkWindowForegroundColor : g_unsetColor;
    SetBackgroundColour(back);
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(back);
        child->SetForegroundColour(fore);
        // The second level is needed because the check boxes are children of the static boxes, not
        // of the dialog.
        for (wxWindow* grandChild : child->GetChildren()) {
            grandChild->SetBackgroundColour(back);
            grandChild->SetForegroundColour(fore);
        }
    }
    Refresh();
}

// Takes the whole mask, including bits that have no box; they come back unchanged from
// GetSelectedItemTypes.
void CSelectionItemOptionsDlg::SetSelectedItemTypes(std::uint64_t mask)
{
    m_mask = mask;
    UpdateUI();
}

void CSelectionItemOptionsDlg::UpdateUI()
{
    for (const Kind& kind : kKinds)
        m_kindBoxes[KindSlot(kind.id)]->SetValue((m_mask & kind.bit) != 0);
    for (int g = 0; g < kGroupCount; ++g)
        UpdateGroupBox(g);
}

void CSelectionItemOptionsDlg::UpdateGroupBox(int group)
{
    // Only the group's own bits count. With mask 0x3 the Overland group has 0x3 of 0x4020000EF,
    // which shows as undetermined; with none of its bits it is unchecked.
    const std::uint64_t in = m_mask & kGroups[group].bits;
    m_groupBoxes[group]->Set3StateValue(in == kGroups[group].bits ? wxCHK_CHECKED
                                        : in != 0                 ? wxCHK_UNDETERMINED
                                                                  : wxCHK_UNCHECKED);
}

// Switches a single bit and then derives the "Enable" box again. Unchecking "Bridges" in a full
// City group leaves 0xF0000000 of 0x1F0000000, so that box turns undetermined.
void CSelectionItemOptionsDlg::OnKindCheckboxClick(wxCommandEvent& event)
{
    const Kind* kind = KindOfId(event.GetId());
    if (kind == nullptr)
        return;
    if (m_kindBoxes[KindSlot(kind->id)]->GetValue())
        m_mask |= kind->bit;
    else
        m_mask &= ~kind->bit;
    UpdateGroupBox(kind->group);
}

void CSelectionItemOptionsDlg::GroupClicked(int group)
{
    // The user can only check or uncheck: a fully checked group is unchecked, any other checked
    // (the toolkit's own cycling through the third state is overridden here).
    const std::uint64_t bits = kGroups[group].bits;
    // Decided from the mask before it changes, not from the box, whose value the toolkit has
    // already altered. With only "Plots" set in City the click selects all five kinds; the next
    // click clears them.
    const bool on = (m_mask & bits) != bits;
    if (on)
        m_mask |= bits;
    else
        m_mask &= ~bits;
    m_groupBoxes[group]->Set3StateValue(on ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    for (const Kind& kind : kKinds)
        if (kind.group == group)
            m_kindBoxes[KindSlot(kind.id)]->SetValue(on);
}

void CSelectionItemOptionsDlg::OnOverlandCheckClick(wxCommandEvent&) { GroupClicked(0); }
void CSelectionItemOptionsDlg::OnDungeonCheckClick(wxCommandEvent&) { GroupClicked(1); }
void CSelectionItemOptionsDlg::OnGeneralCheckClick(wxCommandEvent&) { GroupClicked(2); }
void CSelectionItemOptionsDlg::OnCityCheckClick(wxCommandEvent&) { GroupClicked(3); }

// Works through kAllKinds so that bits without a box survive. Clearing a mask of all ones leaves
// 0xFFFFFFE000201E00, not zero.
void CSelectionItemOptionsDlg::SetAll(bool on)
{
    if (on)
        m_mask |= kAllKinds;
    else
        m_mask &= ~kAllKinds;
    for (wxCheckBox* box : m_groupBoxes)
        box->Set3StateValue(on ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    for (wxCheckBox* box : m_kindBoxes)
        box->SetValue(on);
}

void CSelectionItemOptionsDlg::OnCheckButtonClick(wxCommandEvent&) { SetAll(true); }
void CSelectionItemOptionsDlg::OnClearButtonClick(wxCommandEvent&) { SetAll(false); }

void CSelectionItemOptionsDlg::OnOkButtonClick(wxCommandEvent&)
{
    // ID_OK is not the stock wxID_OK, so the dialog has to be closed here, with the result the
    // caller tests for. Cancel uses the stock id and needs no handler.
    EndModal(wxID_OK);
}
