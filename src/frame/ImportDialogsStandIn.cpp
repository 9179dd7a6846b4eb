/*
 * Provides the import dialogs for SVG and shape files on a common base. Each derived constructor
 * lays out its own rows and then passes its sizer to FinishLayout, which adds the scale, the
 * target map and the buttons. The base's setters and getters use controls made in that call, so
 * they may run only after it. Item kinds are tied to list positions: a choice is filled in the
 * order of a table, and its selected index is turned back into a kind through the same order.
 */
#include "frame/ImportDialogsStandIn.h"

#include <wx/choice.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {
// Pairs a kind with its untranslated name; the translation is looked up when a list is filled, not
// when these tables are initialised.
struct KindName {
    ItemType kind;
    const char* name;
};
// The order matters: the first entry of a table is the preselected kind and also the one KindAt
// falls back on.
const KindName kAreaKinds[] = {{ITEM_LANDMASS, "Landmass"}, {ITEM_REGION, "Region"}, {ITEM_WATER, "Water"}};
const KindName kLineKinds[] = {{ITEM_RIVER, "River"}, {ITEM_ROAD, "Road"}, {ITEM_LINE, "Line"},
                               {ITEM_BOUNDARY, "Boundary"}};

// The table must hold at least one entry, because the first is selected at once. The same table
// must be given to KindAt and SelectKind later, or the positions no longer match.
wxChoice* KindChoice(wxWindow* parent, const KindName* kinds, size_t count)
{
    auto* choice = new wxChoice(parent, wxID_ANY);
    for (size_t i = 0; i < count; ++i)
        choice->Append(wxGetTranslation(kinds[i].name));
    choice->SetSelection(0);
    return choice;
}

ItemType KindAt(const wxChoice* choice, const KindName* kinds, size_t count)
{
    const int at = choice->GetSelection();
    // With nothing selected the index is -1, and the first kind of the table is returned.
    return at >= 0 && size_t(at) < count ? kinds[at].kind : kinds[0].kind;
}

void SelectKind(wxChoice* choice, const KindName* kinds, size_t count, ItemType kind)
{
    // A kind missing from the table leaves the selection as it was: ITEM_ROAD selects position 1
    // among the line kinds but changes nothing among the area kinds.
    for (size_t i = 0; i < count; ++i)
        if (kinds[i].kind == kind)
            choice->SetSelection(int(i));
}

// Reads the number with a decimal point whatever the user's locale: "12.5" gives 12.5, while an
// empty field or "12,5" gives 0.
double NumberOf(const wxTextCtrl* text)
{
    double value = 0;
    return text->GetValue().ToCDouble(&value) ? value : 0.0;
}
} // namespace

CImportDlgBase::CImportDlgBase(AppColorTheme, wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
}

// Call it once, at the end of a derived constructor: the rows added here go below those already in
// the sizer, and the dialog then owns the sizer.
void CImportDlgBase::FinishLayout(wxSizer* sizer)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, _("Scale (%)")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // The scale runs from 0 to 10000 percent, starts at 100, moves in steps of 1 and shows one
    // decimal.
    m_scale = new wxSpinCtrlDouble(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                   0.0, 10000.0, 100.0, 1.0);
    m_scale->SetDigits(1);
    row->Add(m_scale, 1);
    sizer->Add(row, 0, wxEXPAND | wxALL, 5);
    // Position 0 is the new map and position 1 the current one; the target methods below depend on
    // this order.
    const wxString targets[] = {_("New Map"), _("Current Map")};
    m_target = new wxRadioBox(this, wxID_ANY, _("Import Into"), wxDefaultPosition, wxDefaultSize, 2, targets);
    sizer->Add(m_target, 0, wxEXPAND | wxALL, 5);
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    SetSizer(sizer);
}

void CImportDlgBase::SetImportingExisting(bool existing)
{
    // Without a map to import into, the second target is disabled and the selection moved off it.
    // Enabling it again leaves the selection alone.
    m_target->Enable(1, existing);
    if (!existing)
        m_target->SetSelection(0);
}

double CImportDlgBase::GetImportScale() const
{
    return m_scale->GetValue();
}

void CImportDlgBase::SetImportScale(double percent)
{
    m_scale->SetValue(percent);
}

bool CImportDlgBase::GetTargetMap() const
{
    // True means a new map. A disabled second target counts as a new map even if
    // SetTargetMap(false) has selected it.
    return m_target->GetSelection() == 0 || !m_target->IsItemEnabled(1);
}

void CImportDlgBase::SetTargetMap(bool newMap)
{
    m_target->SetSelection(newMap ? 0 : 1);
}

CSVGImportDlg::CSVGImportDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                             const wxPoint& pos, const wxSize& size, long style)
    : CImportDlgBase(theme, parent, id, title, pos, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Closed shapes as")), 0, wxALIGN_CENTER_VERTICAL);
    m_closedKind = KindChoice(this, kAreaKinds, std::size(kAreaKinds));
    grid->Add(m_closedKind, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Open shapes as")), 0, wxALIGN_CENTER_VERTICAL);
    m_openKind = KindChoice(this, kLineKinds, std::size(kLineKinds));
    grid->Add(m_openKind, 1, wxEXPAND);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 5);
    FinishLayout(sizer);
}

// Returns one record per stored attribute set, in the same order. The kind is not chosen shape by
// shape: all closed shapes share one choice and all open shapes the other. With "Road" selected
// for open shapes, each open one becomes ITEM_ROAD.
std::vector<CImportProperties> CSVGImportDlg::GetSVGProperties() const
{
    std::vector<CImportProperties> records;
    for (const CSVGItemAtribs& attributes : m_attributes) {
        CImportProperties record;
        record.m_name = attributes.m_name;
        record.m_closed = attributes.m_closed;
        record.m_itemType = attributes.m_closed ? KindAt(m_closedKind, kAreaKinds, std::size(kAreaKinds))
                                                : KindAt(m_openKind, kLineKinds, std::size(kLineKinds));
        records.push_back(record);
    }
    return records;
}

void CSVGImportDlg::SetClosedKind(ItemType kind)
{
    SelectKind(m_closedKind, kAreaKinds, std::size(kAreaKinds), kind);
}

void CSVGImportDlg::SetOpenKind(ItemType kind)
{
    SelectKind(m_openKind, kLineKinds, std::size(kLineKinds), kind);
}

CImportShapeDlg::CImportShapeDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                                 const wxPoint& pos, const wxSize& size, long style)
    : CImportDlgBase(theme, parent, id, title, pos, size, style)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Shapes as")), 0, wxALIGN_CENTER_VERTICAL);
    m_kind = new wxChoice(this, wxID_ANY);
    grid->Add(m_kind, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Names")), 0, wxALIGN_CENTER_VERTICAL);
    m_itemText = new wxTextCtrl(this, wxID_ANY, _("Shape"));
    grid->Add(m_itemText, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, _("X Translation")), 0, wxALIGN_CENTER_VERTICAL);
    m_x = new wxTextCtrl(this, wxID_ANY, "0");
    grid->Add(m_x, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Y Translation")), 0, wxALIGN_CENTER_VERTICAL);
    m_y = new wxTextCtrl(this, wxID_ANY, "0");
    grid->Add(m_y, 1, wxEXPAND);
    sizer->Add(grid, 0, wxEXPAND | wxALL, 5);
    FinishLayout(sizer);
    // The kind list is still empty at this point. Type 0 is not one of the line types, so the
    // dialog starts with the area kinds.
    SetShapeType(0);
}

// Undoes the reader's placement for the corner of the bounds; their width and height play no part.
// A corner at (190, 40) gives the translation (10, 50), as 10 + 180 = 190 and 90 - 50 = 40.
// Whatever stood in the two fields is replaced.
void CImportShapeDlg::SetShapeBounds(Gdiplus::RectF bounds)
{
    // the reader places (x, y) at (x + 180, 90 - y)
    SetTranslation(bounds.X - 180.0, 90.0 - bounds.Y);
}

// Types 3, 13 and 23 offer the line kinds, every other value the area kinds. The list is rebuilt
// and its first entry selected, so a kind set earlier is lost: call SetItemType after this, not
// before.
void CImportShapeDlg::SetShapeType(int type)
{
    const bool lines = type == 3 || type == 13 || type == 23;
    m_kinds.clear();
    m_kind->Clear();
    // The tables differ in length, 3 and 4 entries, so each is copied into a vector to let one
    // loop serve both. The temporary vector lives until the loop ends.
    for (const KindName& entry : lines ? std::vector<KindName>(std::begin(kLineKinds), std::end(kLineKinds))
                                       : std::vector<KindName>(std::begin(kAreaKinds), std::end(kAreaKinds))) {
        // Grows in step with the choice, so that a selected position finds its kind here.
        m_kinds.push_back(entry.kind);
        m_kind->Append(wxGetTranslation(entry.name));
    }
    m_kind->SetSelection(0);
}

ItemType CImportShapeDlg::GetItemType() const
{
    const int at = m_kind->GetSelection();
    return at >= 0 && size_t(at) < m_kinds.size() ? m_kinds[at] : ITEM_LANDMASS;
}

void CImportShapeDlg::SetItemType(ItemType kind)
{
    // Only the kinds now listed can be selected; ITEM_WATER has no effect while the line kinds are
    // shown.
    for (size_t i = 0; i < m_kinds.size(); ++i)
        if (m_kinds[i] == kind)
            m_kind->SetSelection(int(i));
}

double CImportShapeDlg::GetXTranslation() const
{
    return NumberOf(m_x);
}

double CImportShapeDlg::GetYTranslation() const
{
    return NumberOf(m_y);
}

void CImportShapeDlg::SetTranslation(double x, double y)
{
    // Written with a decimal point in every locale, which is the form NumberOf reads back.
    m_x->SetValue(wxString::FromCDouble(x));
    m_y->SetValue(wxString::FromCDouble(y));
}

wxString CImportShapeDlg::GetItemString() const
{
    return m_itemText->GetValue();
}

void CImportShapeDlg::SetItemString(const wxString& text)
{
    m_itemText->SetValue(text);
}
