/*
 * Builds the layer picker from two tables, one for the groups and one for the member boxes, and
 * turns clicks into bits of a 64-bit mask. The constructor runs Create, which makes the controls,
 * fits the window to them and centres it. A click on a member box changes one bit and refreshes
 * its group's state; a click on a group's box sets or clears the group's whole mask together with
 * its member boxes. The mask and the children flag are updated at each click, so a caller can read
 * them after ShowModal.
 */
#include "dialogs/io/ExportLayersDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include "archive/settings/AppTheme.h"

namespace {

// The gaps between the group ids belong to the member boxes: 9001 to 9009 are Overland, 9011 to
// 9015 City. A new id must not collide with those in kBoxes.
enum {
    ID_OVERLAND = 9000,
    ID_CITY = 9010,
    ID_DUNGEON = 9016,
    ID_GENERAL = 9028,
    ID_OVERLAYS = 9036,
    ID_CHILDREN = 9042,
    ID_OK = 9043
};

} // namespace

// The groups in their order of the layout; their masks are disjoint and cover bits 0 to 36.
const CExportLayersDlg::LayerGroup CExportLayersDlg::kGroups[5] = {
    {ID_OVERLAND, wxTRANSLATE("Overland"), 0x4020000efULL},
    {ID_CITY, wxTRANSLATE("City"), 0x1f0000000ULL},
    {ID_DUNGEON, wxTRANSLATE("Dungeon"), 0x1dfe000ULL},
    {ID_GENERAL, wxTRANSLATE("General"), 0x1a0c000110ULL},
    {ID_OVERLAYS, wxTRANSLATE("Overlays"), 0x201e00ULL},
};

// The member boxes in the order they stand in their groups, top to bottom.
const CExportLayersDlg::LayerBox CExportLayersDlg::kBoxes[37] = {
    {9001, wxTRANSLATE("Landmasses"), 0, 1ULL << 0},
    {9002, wxTRANSLATE("Regions"), 0, 1ULL << 1},
    {9009, wxTRANSLATE("Contour Regions"), 0, 1ULL << 34},
    {9003, wxTRANSLATE("Boundaries"), 0, 1ULL << 5},
    {9004, wxTRANSLATE("Water"), 0, 1ULL << 2},
    {9005, wxTRANSLATE("Rivers"), 0, 1ULL << 3},
    {9006, wxTRANSLATE("Roads"), 0, 1ULL << 6},
    {9007, wxTRANSLATE("Travel Routes"), 0, 1ULL << 7},
    {9008, wxTRANSLATE("Railroads"), 0, 1ULL << 25},
    {9011, wxTRANSLATE("Plots"), 1, 1ULL << 28},
    {9012, wxTRANSLATE("Buildings"), 1, 1ULL << 29},
    {9013, wxTRANSLATE("City Walls"), 1, 1ULL << 30},
    {9014, wxTRANSLATE("Wall Towers"), 1, 1ULL << 31},
    {9015, wxTRANSLATE("Bridges"), 1, 1ULL << 32},
    {9017, wxTRANSLATE("Corridors"), 2, 1ULL << 19},
    {9018, wxTRANSLATE("Closed Areas"), 2, 1ULL << 20},
    {9019, wxTRANSLATE("Caves"), 2, 1ULL << 18},
    {9020, wxTRANSLATE("Pools"), 2, 1ULL << 16},
    {9021, wxTRANSLATE("Structures"), 2, 1ULL << 13},
    {9022, wxTRANSLATE("Stairs"), 2, 1ULL << 15},
    {9023, wxTRANSLATE("Walls"), 2, 1ULL << 14},
    {9024, wxTRANSLATE("Openings"), 2, 1ULL << 17},
    {9025, wxTRANSLATE("Zones"), 2, 1ULL << 22},
    {9026, wxTRANSLATE("Streams"), 2, 1ULL << 24},
    {9027, wxTRANSLATE("Paths"), 2, 1ULL << 23},
    {9029, wxTRANSLATE("Features"), 3, 1ULL << 4},
    {9030, wxTRANSLATE("Labels"), 3, 1ULL << 8},
    {9031, wxTRANSLATE("Shapes"), 3, 1ULL << 26},
    {9032, wxTRANSLATE("Lines"), 3, 1ULL << 27},
    {9033, wxTRANSLATE("Light Sources"), 3, 1ULL << 33},
    {9034, wxTRANSLATE("Windroses"), 3, 1ULL << 35},
    {9035, wxTRANSLATE("Legends"), 3, 1ULL << 36},
    {9037, wxTRANSLATE("Canvas"), 4, 1ULL << 11},
    {9038, wxTRANSLATE("Shorelines"), 4, 1ULL << 10},
    {9039, wxTRANSLATE("Grid"), 4, 1ULL << 9},
    {9040, wxTRANSLATE("Projection"), 4, 1ULL << 12},
    {9041, wxTRANSLATE("Border"), 4, 1ULL << 21},
};

// The range 9001 to 9041 also spans the group ids 9010, 9016, 9028 and 9036. Their own entries
// stand first and their handler does not skip the event, so the range entry does not take them. A
// member box with an id past 9041 needs a wider range.
wxBEGIN_EVENT_TABLE(CExportLayersDlg, wxDialog)
    EVT_CHECKBOX(ID_OVERLAND, CExportLayersDlg::OnEnableCheckClick)
    EVT_CHECKBOX(ID_CITY, CExportLayersDlg::OnEnableCheckClick)
    EVT_CHECKBOX(ID_DUNGEON, CExportLayersDlg::OnEnableCheckClick)
    EVT_CHECKBOX(ID_GENERAL, CExportLayersDlg::OnEnableCheckClick)
    EVT_CHECKBOX(ID_OVERLAYS, CExportLayersDlg::OnEnableCheckClick)
    EVT_COMMAND_RANGE(9001, 9041, wxEVT_CHECKBOX, CExportLayersDlg::OnMemberCheckClick)
    EVT_CHECKBOX(ID_CHILDREN, CExportLayersDlg::OnExportChildrenCheckClick)
    EVT_BUTTON(ID_OK, CExportLayersDlg::OnOKButtonClick)
wxEND_EVENT_TABLE()

CExportLayersDlg::CExportLayersDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                                   const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    // The theme is already stored by now; Create reaches ApplyColorTheme, which reads it.
    Create(parent, id, caption, pos, size, style);
}

CExportLayersDlg::~CExportLayersDlg() = default;

// Gives 0x1fffffffff, bits 0 to 36. That differs from the initial m_selectedLayers, which has all
// 64 bits set, so a comparison must mask the selection with this value first.
uint64_t CExportLayersDlg::EveryLayer()
{
    uint64_t all = 0;
    for (const auto& group : kGroups)
        all |= group.mask;
    return all;
}

bool CExportLayersDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                              const wxSize& size, long style)
{
    // Stops the command events of the controls from travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    // Centred last, because SetSizeHints has just replaced the size passed in with the one the
    // sizer needs.
    Centre(wxBOTH);
    return true;
}

void CExportLayersDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    top->Add(columns, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    wxBoxSizer* column[3];
    for (auto*& c : column) {
        c = new wxBoxSizer(wxVERTICAL);
        columns->Add(c, 0, wxALL, 5);
    }
    // Indexed by group: Overland and City share the first column, Dungeon fills the second,
    // General and Overlays share the third.
    const int columnOfGroup[5] = {0, 0, 1, 2, 2};
    wxStaticBoxSizer* boxes[5];
    for (int g = 0; g < 5; ++g) {
        boxes[g] = new wxStaticBoxSizer(wxVERTICAL, this, wxGetTranslation(kGroups[g].label));
        column[columnOfGroup[g]]->Add(boxes[g], 0, wxEXPAND | wxALL, 5);
        // Added before any member box, so it stands at the top of its group. The three-state style
        // is what allows the mixed state in ShowGroupState.
        m_enableBoxes[g] = new wxCheckBox(boxes[g]->GetStaticBox(), kGroups[g].enableId, _("Enable"),
                                          wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
        boxes[g]->Add(m_enableBoxes[g], 0, 0, 0);
    }
    // m_memberBoxes[i] is the control of kBoxes[i]; the click handlers rely on the two arrays
    // sharing their index.
    for (int i = 0; i < 37; ++i) {
        const LayerBox& box = kBoxes[i];
        m_memberBoxes[i] = new wxCheckBox(boxes[box.group]->GetStaticBox(), box.id, wxGetTranslation(box.label));
        boxes[box.group]->Add(m_memberBoxes[i], 0, wxALL, 5);
    }
    m_childrenBox = new wxCheckBox(this, ID_CHILDREN, _("Export Children of Unselected Parents"));
    top->Add(m_childrenBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* ok = new wxButton(this, ID_OK, _("OK"));
    ok->SetDefault();
    // The dialog opens with the keyboard on OK, so that Enter accepts it: the first control of the
    // tab order is a group's "Enable" box, which a key would switch.
    Bind(wxEVT_INIT_DIALOG, [ok](wxInitDialogEvent& event) {
        // Skipping lets the dialog's normal initialisation run too.
        event.Skip();
        ok->SetFocus();
    });
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Setting a check box from code sends no click event, so these values must agree by themselves
    // with the initial members: every bit set and children exported.
    for (wxCheckBox* box : m_memberBoxes)
        box->SetValue(true);
    m_childrenBox->SetValue(true);
    for (wxCheckBox* box : m_enableBoxes)
        box->Set3StateValue(wxCHK_CHECKED);

    // Runs last because it colours just the controls that exist at the time of the call.
    ApplyColorTheme();
}

// Needs the controls, so it is called after construction. The export wording is what
// CreateControls and the caption already set, hence nothing to do for false.
void CExportLayersDlg::SetPrintMode(bool print)
{
    m_printMode = print;
    if (!print)
        return;
    SetTitle(_("Print Layers"));
    m_childrenBox->SetLabel(_("Print Children of Unselected Parents"));
}

// Compares the group's share of the selection with its full mask. With Bridges off, City keeps
// 0xf0000000 of 0x1f0000000: neither full nor zero, so the box shows mixed.
void CExportLayersDlg::ShowGroupState(int group)
{
    const uint64_t mask = kGroups[group].mask;
    const uint64_t set = m_selectedLayers & mask;
    m_enableBoxes[group]->Set3StateValue(set == mask ? wxCHK_CHECKED : set != 0 ? wxCHK_UNDETERMINED : wxCHK_UNCHECKED);
}

// Finds the box by id and copies its state to its bit. Unchecking Canvas clears bit 11, which
// leaves Overlays 0x201600 of 0x201e00 and so mixed. An id that is not in kBoxes changes nothing.
void CExportLayersDlg::OnMemberCheckClick(wxCommandEvent& event)
{
    for (int i = 0; i < 37; ++i) {
        if (kBoxes[i].id != event.GetId())
            continue;
        if (m_memberBoxes[i]->GetValue())
            m_selectedLayers |= kBoxes[i].bit;
        else
            m_selectedLayers &= ~kBoxes[i].bit;
        ShowGroupState(kBoxes[i].group);
        return;
    }
}

// Updates the member boxes one by one but the selection in one step. Both agree because a group's
// mask is exactly the union of its boxes' bits; a bit added to one table must be added to the
// other.
void CExportLayersDlg::OnEnableCheckClick(wxCommandEvent& event)
{
    for (int g = 0; g < 5; ++g) {
        if (kGroups[g].enableId != event.GetId())
            continue;
        // A user's click cannot produce the mixed state without wxCHK_ALLOW_3RD_STATE_FOR_USER, so
        // anything but checked means off.
        const bool on = m_enableBoxes[g]->Get3StateValue() == wxCHK_CHECKED;
        for (int i = 0; i < 37; ++i) {
            if (kBoxes[i].group == g)
                m_memberBoxes[i]->SetValue(on);
        }
        if (on)
            m_selectedLayers |= kGroups[g].mask;
        else
            m_selectedLayers &= ~kGroups[g].mask;
        return;
    }
}

void CExportLayersDlg::OnExportChildrenCheckClick(wxCommandEvent&)
{
    m_exportChildren = m_childrenBox->GetValue();
}

// ID_OK is not the standard wxID_OK, so the dialog must be ended here. Cancel has the standard id
// and is closed by wxDialog.
void CExportLayersDlg::OnOKButtonClick(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

// Two levels are enough: the static boxes and buttons are children of the dialog, and the check
// boxes inside the groups are grandchildren. The light theme keeps the system colours.
void CExportLayersDlg::ApplyColorTheme()
{
    if (m_colorTheme == APP_THEME_LIGHT)
        return;
    const wxColour background = CAppTheme::GetWindowBackgroundColor(m_colorTheme);
    const wxColour foreground = CAppTheme::GetWindowForegroundColor(m_colorTheme);
    SetBackgroundColour(background);
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(background);
        child->SetForegroundColour(foreground);
        for (wxWindow* grandchild : child->GetChildren()) {
            grandchild->SetBackgroundColour(background);
            grandchild->SetForegroundColour(foreground);
        }
    }
    Refresh();
}
