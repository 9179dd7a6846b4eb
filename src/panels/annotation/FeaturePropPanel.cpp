/*
 * Shows and edits a feature's record and lets the user choose its picture by set and category,
 * from the user's own lists or by search, or let a fill cycle through a whole list. SetProperties
 * brings a record in and UpdateFeaturePanel shows it; edits go into m_properties, mark their flag
 * bit and are sent on. Selecting a row raises an event whose handler takes that row's picture, so
 * code that selects rows relies on TakePicture ignoring a picture already held. In the four lists
 * image number and row number agree, and an image list is detached from its control before it is
 * freed.
 */
#include "panels/annotation/FeaturePropPanel.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include "app/WxMyApp.h"
#include "archive/settings/AppTheme.h"
#include "archive/GlobalFunctions.h"
#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/FitToEntries.h"
#include "controls/ListSelection.h"
#include "controls/ResourceImages.h"
#include "controls/ScrollBarsLeastSize.h"
#include "dialogs/art/FeatureListManagerDlg.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "panels/common/PanelBits.h"
#include "panels/common/PanelSections.h"

namespace {

// Without wxLC_SINGLE_SEL several rows can be selected at once. The panel acts on the lowest one,
// and the UpdateImageList methods deselect everything before they select a row.
constexpr long kThumbListStyle = wxLC_ICON | wxLC_EDIT_LABELS;
const char* const kBrokenLink = "/Item Hints/link-broken-4x";
// room kept beside a row scrolled into view
constexpr int kRowMargin = 5;

// Gives the lowest selected row, or -1 when nothing is selected, which callers test as a negative
// number.
int FirstSelected(wxListCtrl* list)
{
    return static_cast<int>(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

// Whether the list, as it is sized now, shows the row whole at its left edge: a list not laid
// out yet (at its least size, narrower than a thumbnail) does not, and scrolling it to the row
// would leave it scrolled sideways once it is laid out wider.
bool HasRoomForRow(wxListCtrl* list, int row)
{
    wxRect rect;
    // A row whose rectangle can't be had counts as having no room, so SelectRow keeps it pending
    // instead of scrolling.
    if (!list->GetItemRect(row, rect, wxLIST_RECT_BOUNDS))
        return false;
    // The margin is wanted on both sides: a row 100 pixels wide needs a client width of at least
    // 110.
    return rect.width + 2 * kRowMargin <= list->GetClientSize().x;
}

// A wheel turn over a thumbnail list, which lays its pictures out in columns and scrolls only
// sideways, moves it a column to the right (turned down) or to the left (turned up): the toolkit's
// list ignores a wheel it has no up and down to scroll with, and its last column stays cut.
void TurnSideways(wxListCtrl* list, wxMouseEvent& event)
{
    int unitX = 0, unitY = 0;
    list->GetScrollPixelsPerUnit(&unitX, &unitY);
    // Range and thumb are both in scroll steps. A range larger than the thumb means that part of
    // the contents is out of view in that direction.
    const auto scrolls = [list](int orientation) {
        return list->GetScrollRange(orientation) > list->GetScrollThumb(orientation);
    };
    // These turns are left to the default handling: a sideways wheel, no rotation, a list without
    // a horizontal step, one that can scroll up and down, one already showing everything, and an
    // empty one. The checks also protect what follows, which divides by unitX and measures row 0.
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelRotation() == 0 || unitX <= 0 ||
        scrolls(wxVERTICAL) || !scrolls(wxHORIZONTAL) || list->GetItemCount() == 0) {
        event.Skip();
        return;
    }
    wxRect column;
    list->GetItemRect(0, column, wxLIST_RECT_BOUNDS);
    // The column width is rounded up to whole scroll steps, so that one notch passes at least a
    // full column. A column of 100 pixels with the margin of 5 and a step of 20 gives (105 + 19) /
    // 20 = 6 steps.
    const int units = std::max(1, (column.width + kRowMargin + unitX - 1) / unitX);
    // Kept at 1 or more because the rotation is divided by it.
    const int delta = std::max(1, event.GetWheelDelta());
    // A fine wheel may report less than a full notch, and that still moves one column: a rotation
    // of 40 with a delta of 120 divides to 0 and is raised to 1, while 240 gives 2.
    const int notches = std::max(1, std::abs(event.GetWheelRotation()) / delta);
    const int direction = event.GetWheelRotation() < 0 ? 1 : -1;
    int x = 0, y = 0;
    list->GetViewStart(&x, &y);
    // The furthest start position that still fills the view: a range of 30 steps with 10 visible
    // allows starts from 0 to 20.
    const int last = list->GetScrollRange(wxHORIZONTAL) - list->GetScrollThumb(wxHORIZONTAL);
    const int to = std::clamp(x + direction * notches * units, 0, std::max(0, last));
    // at its end the turn goes on to the window around it (the properties pane scrolls)
    if (to == x) {
        event.Skip();
        return;
    }
    // The -1 leaves the vertical position as it is.
    list->Scroll(to, -1);
}

// Brings the row whole into view, scrolling the list sideways only as far as that takes and so
// that a column starts at its left edge: the toolkit's own scrolling stops wherever the row's far
// side comes in and leaves the column at the left edge cut. The scroll step is coarser than the
// columns, so the column at the edge starts within one step of it. A row already whole leaves
// the list where it is.
void ShowRowWhole(wxListCtrl* list, int row)
{
    wxRect rect, first;
    if (!list->GetItemRect(row, rect, wxLIST_RECT_BOUNDS) || !list->GetItemRect(0, first, wxLIST_RECT_BOUNDS))
        return;
    const int width = list->GetClientSize().x;
    // GetRight gives the last pixel inside the rectangle, so it has to be strictly less than the
    // client width.
    if (rect.x >= 0 && rect.GetRight() < width)
        return;
    int unitX = 0, unitY = 0;
    list->GetScrollPixelsPerUnit(&unitX, &unitY);
    int pitch = 0;   // from one column to the next
    // Rows in one column share their left side, so the first row with another x gives the distance
    // between columns. The search goes on while the distance isn't positive.
    for (int i = 1; i < list->GetItemCount() && pitch <= 0; ++i) {
        wxRect next;
        if (list->GetItemRect(i, next, wxLIST_RECT_BOUNDS) && next.x != first.x)
            pitch = next.x - first.x;
    }
    // With a single column or no scroll step there is no column grid to align to and no divisor
    // for the sums below, so the toolkit's own scrolling is used.
    if (unitX <= 0 || pitch <= 0) {
        list->EnsureVisible(row);
        return;
    }
    int x = 0, y = 0;
    list->GetViewStart(&x, &y);
    // Item rectangles are relative to the scrolled view. Adding the scrolled distance gives
    // positions that stay the same wherever the list stands, so columns can be counted from them.
    const int origin = first.x + x * unitX;   // the first column's left, from the list's start
    const int left = rect.x + x * unitX;
    // With origin 5, a pitch of 105 and a row whose left side is at 425, this is (425 - 5) / 105 =
    // column 4.
    const int column = (left - origin) / pitch;
    const int last = std::max(0, list->GetScrollRange(wxHORIZONTAL) - list->GetScrollThumb(wxHORIZONTAL));
    // the step that puts a column at the left edge, or just short of it
    const auto startOf = [&](int c) { return std::clamp((origin + c * pitch) / unitX, 0, last); };
    // Right for a row cut off at the left, whose own column is brought to the left edge. A row cut
    // off at the right replaces this value below.
    int to = startOf(column);
    if (rect.x >= 0) {
        // cut at the right: the fewest columns that bring its right side in
        int c = 0;
        // The loop stops at the first column start from which the row's last pixel is in view.
        // With origin 5, pitch 105, step 20, a view of 300 and a row spanning 425 to 524, columns
        // 0 to 2 start at pixels 0, 100 and 200 and reach at most 500; column 3 starts at 320 and
        // reaches 620, so step 16 is chosen. The row's own column is the upper limit.
        while (c < column && startOf(c) * unitX + width <= left + rect.width - 1)
            ++c;
        to = startOf(c);
    }
    if (to != x)
        list->Scroll(to, -1);
}

// The wait cursor while a list is refilled, the arrow cursor after it.
class WaitCursor
{
public:
    // Tied to scope, so the list loaders that use it get the arrow back on their early returns
    // too.
    explicit WaitCursor(wxWindow* window) : m_window(window) { m_window->SetCursor(wxCursor(wxCURSOR_WAIT)); }
    ~WaitCursor() { m_window->SetCursor(wxCursor(wxCURSOR_ARROW)); }

private:
    // Borrowed, not owned; it must outlive this object.
    wxWindow* m_window;
};

} // namespace

// Creation by class name needs the default constructor, which is why the window itself is made
// later, in Create.
wxIMPLEMENT_DYNAMIC_CLASS(CFeaturePropPanel, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(CFeaturePropPanel, wxPanel)
    EVT_BUTTON(10620, CFeaturePropPanel::OnListsButtonClick)
    EVT_NOTEBOOK_PAGE_CHANGED(10603, CFeaturePropPanel::OnNotebookPageChanged)
    EVT_CHOICE(10606, CFeaturePropPanel::OnSetChoiceSelected)
    EVT_CHOICE(10608, CFeaturePropPanel::OnCategoryChoiceSelected)
    EVT_LIST_ITEM_SELECTED(10609, CFeaturePropPanel::OnFeatureListctrlSelected)
    EVT_TEXT_ENTER(10613, CFeaturePropPanel::OnSearchTextctrlEnter)
    EVT_BUTTON(10614, CFeaturePropPanel::OnSearchButtonClick)
    EVT_LIST_ITEM_SELECTED(10615, CFeaturePropPanel::OnFeatureSearchctrlSelected)
    EVT_CHOICE(10619, CFeaturePropPanel::OnListsChoiceSelected)
    EVT_LIST_ITEM_SELECTED(10621, CFeaturePropPanel::OnFeatureListUserctrlSelected)
    EVT_CHOICE(10650, CFeaturePropPanel::OnFillListsChoiceSelected)
    EVT_BUTTON(10651, CFeaturePropPanel::OnListsButtonClick)
    EVT_CHECKBOX(10645, CFeaturePropPanel::OnMultiCheckClick)
    EVT_RADIOBUTTON(10646, CFeaturePropPanel::OnRandomRadioSelected)
    EVT_RADIOBUTTON(10647, CFeaturePropPanel::OnOrderRadioSelected)
    EVT_INIT_DIALOG(CFeaturePropPanel::OnInitDialog)
wxEND_EVENT_TABLE()
// clang-format on

CFeaturePropPanel::CFeaturePropPanel()
    : TPropPanel(ITEM_FEATURE), m_catalogue(std::make_unique<CFeatureCatalogue>())
{
    // The percentage the scale field edits is kept apart from the record's factor; a factor of
    // 0.785 is 78.5 here.
    m_scalePercent = m_properties.m_scale * 100.0;
    // The edge of 88 pixels is only a start: ProcessSets, called from CreateControls, replaces all
    // four lists with ones of m_thumbSize.
    m_allImageList = new wxImageList(88, 88, false, 0);
    m_userImageList = new wxImageList(88, 88, false, 0);
    m_searchImageList = new wxImageList(88, 88, false, 0);
    m_fillImageList = new wxImageList(88, 88, false, 0);
    m_core.presets = false;
}

CFeaturePropPanel::~CFeaturePropPanel()
{
    // the list controls go with the window; none may draw from a freed list meanwhile
    if (m_featureListCtrl != nullptr)
        ClearAllLists();
    // SetImageList leaves ownership with its caller, so the panel has to free these itself. The
    // single-category view borrows a list from m_thumbnails, which is why that cache too is freed
    // only after the detaching.
    delete m_allImageList;
    delete m_userImageList;
    delete m_searchImageList;
    delete m_fillImageList;
    m_thumbnails.FreeAll();
}

bool CFeaturePropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

// Builds the controls from top to bottom, describes them to m_core and then fills the catalogue.
// DescribeFields takes the control pointers and ProcessSets clears the lists and choices, so both
// have to follow the construction.
void CFeaturePropPanel::CreateControls()
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    SetSizer(main);

    // name row
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    main->Add(nameRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    nameRow->Add(new wxStaticText(this, 10600, _("Name")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_nameText = new wxTextCtrl(this, 10601, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    nameRow->Add(m_nameText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Made without a picture; OnInitDialog or SetBitmapsToButtons gives it one once the bitmap is
    // loaded.
    m_lightBlockButton = new wxBitmapToggleButton(this, 10602, wxBitmap(), wxDefaultPosition, wxDefaultSize,
                                                  wxBU_EXACTFIT);
    m_lightBlockButton->SetValue(false);
    nameRow->Add(m_lightBlockButton, 0, wxALL, 5);
    main->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, 5);

    // "Options"
    m_optionsPane = m_core.MakeSection(main, 10622, _("Options"));
    {
        wxWindow* pane = m_optionsPane->GetPane();
        auto* box = new wxBoxSizer(wxVERTICAL);
        pane->SetSizer(box);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        box->Add(row, 0);
        m_opacityLabel = new wxStaticText(pane, 10623, _("Opacity"));
        m_opacityCombo = m_core.MakeNumber(pane, 10624, 65, 10, 100, "%");
        m_scaleLabel = new wxStaticText(pane, 10625, _("Scale"));
        m_scaleCombo = m_core.MakeNumber(pane, 10626, 78, 5, 800, "%");
        m_scaleCombo->FitToText("800.00%");   // the shown value has two decimals
        for (wxWindow* w : std::initializer_list<wxWindow*>{m_opacityLabel, m_opacityCombo, m_scaleLabel, m_scaleCombo})
            row->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* flipBox = new wxStaticBox(pane, wxID_ANY, _("Flip Image"));
        auto* flip = new wxStaticBoxSizer(flipBox, wxHORIZONTAL);
        box->Add(flip, 0, wxEXPAND | wxALL, 5);
        m_horzCheck = new wxCheckBox(flipBox, 10627, _("Horizontal"), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
        m_vertCheck = new wxCheckBox(flipBox, 10628, _("Vertical"), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
        for (wxCheckBox* check : {m_horzCheck, m_vertCheck}) {
            check->Set3StateValue(wxCHK_UNCHECKED);
            flip->Add(check, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        }
        pane->Layout();
    }

    // "Colorize"
    m_colorizePane = m_core.MakeSection(main, 10629, _("Colorize"));
    {
        wxWindow* pane = m_colorizePane->GetPane();
        auto* box = new wxBoxSizer(wxVERTICAL);
        pane->SetSizer(box);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        box->Add(row, 0);
        m_inkColorLabel = new wxStaticText(pane, 10630, _("Color"));
        m_inkColorPicker = m_core.MakeColour(pane, 10631);
        m_inkOpacityLabel = new wxStaticText(pane, 10632, _("Opacity"));
        m_inkOpacityCombo = m_core.MakeNumber(pane, 10633, 65, 10, 100, "%");
        for (wxWindow* w :
             std::initializer_list<wxWindow*>{m_inkColorLabel, m_inkColorPicker, m_inkOpacityLabel, m_inkOpacityCombo})
            row->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* blendRow = new wxBoxSizer(wxHORIZONTAL);
        box->Add(blendRow, 0);
        m_inkBlendLabel = new wxStaticText(pane, 10634, _("Blend Mode"));
        m_inkBlendChoice = new wxChoice(pane, 10635, wxDefaultPosition, wxSize(80, -1));
        blendRow->Add(m_inkBlendLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        blendRow->Add(m_inkBlendChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        pane->Layout();
    }

    // The accessors below capture a reference to the m_properties member itself. SetProperties
    // assigns a new record into that same object, so they keep reading the current values.
    CFeatureProperties& r = m_properties;
    using K = CFeatureProperties;
    // The store function marks FLAG_COLORIZE along with the value, so that the record carries the
    // switch as a value that was set, also when it is turned off.
    m_core.sections.push_back(
        {m_colorizePane,
         {m_inkColorLabel, m_inkColorPicker, m_inkOpacityLabel, m_inkOpacityCombo, m_inkBlendLabel, m_inkBlendChoice},
         [&r] { return r.m_colorize; },
         [&r](bool on) {
             r.m_colorize = on;
             r.m_flags |= K::FLAG_COLORIZE;
         },
         FlagBit(r.m_flags, K::FLAG_COLORIZE)});

    // "Stroke": an in-range value left in a field is taken; the "Invalid Value" box on both sides
    const auto invalidAbove = [](PanelNumberField& field) { field.boxAbove = RangeBox::InvalidValue; };
    const panel::StrokeSection stroke = panel::AddStroke(
        m_core, main, panel::StrokeOf<CPropertyShadow>(r.m_stroke),
        {.section = 10636, .color = 10637, .size = {10638, 65, 4, 100, -1, invalidAbove},
         .opacity = {10639, 65, 1, 100, -1, invalidAbove}, .tallGaps = true, .cellBorder = 5,
         .behaviour = {.box = RangeBox::InvalidValue}});
    // The labels are picked out by position, at 0, 2 and 4, between the fields returned by name.
    // LockProperties enables them through these members, so the positions must agree with the
    // order in which AddStroke lists its controls.
    m_strokePane = stroke.section;
    m_strokeColorLabel = stroke.controls[0];
    m_strokeColorPicker = stroke.color;
    m_strokeSpreadLabel = stroke.controls[2];
    m_strokeSpreadCombo = stroke.size;
    m_strokeOpacityLabel = stroke.controls[4];
    m_strokeOpacityCombo = stroke.opacity;

    // "Fill Path Options"
    m_fillPane = m_core.MakeSection(main, 10640, _("Fill Path Options"));
    {
        wxWindow* pane = m_fillPane->GetPane();
        auto* box = new wxBoxSizer(wxVERTICAL);
        pane->SetSizer(box);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        box->Add(row, 0);
        m_spacingLabel = new wxStaticText(pane, 10641, _("Spacing"));
        m_spacingCombo = m_core.MakeNumber(pane, 10642, 65, 50, 200, "%");
        m_placementLabel = new wxStaticText(pane, 10643, _("Pattern"));
        m_placementChoice = new wxChoice(pane, 10644, wxDefaultPosition, wxSize(78, -1));
        row->Add(m_spacingLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        row->Add(m_spacingCombo, 0, wxALIGN_CENTER_VERTICAL);
        row->Add(m_placementLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        row->Add(m_placementChoice, 0, wxALIGN_CENTER_VERTICAL);
        auto* cycle = new wxBoxSizer(wxHORIZONTAL);
        box->Add(cycle, 0);
        // The third state is for code only, as the style lacks wxCHK_ALLOW_3RD_STATE_FOR_USER:
        // UpdateFeaturePanel sets it when FLAG_FILL_IMAGES is clear, and a click leads to checked
        // or unchecked.
        m_multiCheck = new wxCheckBox(pane, 10645, _("Cycle List"), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
        m_randomRadio = new wxRadioButton(pane, 10646, _("Random"));
        m_orderRadio = new wxRadioButton(pane, 10647, _("In Order"));
        for (wxWindow* w : std::initializer_list<wxWindow*>{m_multiCheck, m_randomRadio, m_orderRadio})
            cycle->Add(w, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        pane->Layout();
    }

    // the catalogue
    m_catalogueNotebook = new wxNotebook(this, 10603, wxDefaultPosition, wxDefaultSize, wxBK_TOP | wxBORDER_NONE);
    main->Add(m_catalogueNotebook, 1, wxEXPAND, 0);
    // Makes an empty page with a vertical sizer, which the code below fills through GetSizer.
    const auto page = [](wxNotebook* book, int id) {
        auto* p = new wxPanel(book, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        p->SetExtraStyle(0);
        p->SetSizer(new wxBoxSizer(wxVERTICAL));
        return p;
    };
    // Serves both the user lists page and the fill page and hands the new controls back through
    // the two pointers. The two buttons share OnListsButtonClick, while each choice has its own
    // handler. The label gets id 10618 on both pages, so that id doesn't identify one window.
    const auto listsGrid = [this](wxPanel* p, int choiceId, int buttonId, wxChoice** choice, wxButton** button) {
        auto* grid = new wxFlexGridSizer(3, 0, 0);
        grid->AddGrowableCol(1);
        p->GetSizer()->Add(grid, 0, wxEXPAND | wxALL, 5);
        grid->Add(new wxStaticText(p, 10618, _("Lists")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        *choice = new wxChoice(p, choiceId);
        (*choice)->SetMinSize(wxSize(GetSize().x / 2, -1));
        grid->Add(*choice, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        *button = new wxButton(p, buttonId, _("Manage Lists"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
        grid->Add(*button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };

    m_allFeaturesPage = page(m_catalogueNotebook, 10604);
    {
        auto* grid = new wxFlexGridSizer(2, 0, 0);
        grid->AddGrowableCol(1);
        m_allFeaturesPage->GetSizer()->Add(grid, 0, wxEXPAND | wxALL, 5);
        grid->Add(new wxStaticText(m_allFeaturesPage, 10605, _("Set")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        m_setChoice = new wxChoice(m_allFeaturesPage, 10606);
        grid->Add(m_setChoice, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        grid->Add(new wxStaticText(m_allFeaturesPage, 10607, _("Category")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        m_categoryChoice = new wxChoice(m_allFeaturesPage, 10608);
        grid->Add(m_categoryChoice, 0, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // The height of 220 gives the list a usable size before the notebook stretches it; the
        // width is left to the sizer.
        m_featureListCtrl = new wxListCtrl(m_allFeaturesPage, 10609, wxDefaultPosition, wxSize(-1, 220), kThumbListStyle);
        m_allFeaturesPage->GetSizer()->Add(m_featureListCtrl, 1, wxEXPAND | wxALL, 5);
    }
    m_catalogueNotebook->AddPage(m_allFeaturesPage, _("All Features"));

    m_userListsPage = page(m_catalogueNotebook, 10617);
    listsGrid(m_userListsPage, 10619, 10620, &m_listsChoice, &m_listsButton);
    m_featureListUserCtrl = new wxListCtrl(m_userListsPage, 10621, wxDefaultPosition, wxDefaultSize, kThumbListStyle);
    m_userListsPage->GetSizer()->Add(m_featureListUserCtrl, 1, wxEXPAND | wxALL, 5);
    m_catalogueNotebook->AddPage(m_userListsPage, _("Your Feature Lists"));

    m_searchPage = page(m_catalogueNotebook, 10610);
    {
        auto* setRow = new wxBoxSizer(wxHORIZONTAL);
        m_searchPage->GetSizer()->Add(setRow, 0, wxEXPAND);
        setRow->Add(new wxStaticText(m_searchPage, 10611, _("Set")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        m_searchSetChoice = new wxChoice(m_searchPage, 10612);
        setRow->Add(m_searchSetChoice, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* textRow = new wxBoxSizer(wxHORIZONTAL);
        m_searchPage->GetSizer()->Add(textRow, 0, wxEXPAND);
        m_searchText =
            new wxTextCtrl(m_searchPage, 10613, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
        textRow->Add(m_searchText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        textRow->Add(new wxButton(m_searchPage, 10614, _("Search"), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
                     0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        m_featureSearchCtrl = new wxListCtrl(m_searchPage, 10615, wxDefaultPosition, wxSize(-1, 220), kThumbListStyle);
        m_searchPage->GetSizer()->Add(m_featureSearchCtrl, 1, wxEXPAND | wxALL, 5);
    }
    m_catalogueNotebook->AddPage(m_searchPage, _("Search"));
    // on the search page, over its result list: a notebook child that is no page is never drawn
    m_noMatchesLabel = new wxStaticText(m_searchPage, 10616, _("No Matches Found"));
    m_noMatchesLabel->Hide();

    // Takes the same place in the panel as the catalogue notebook, both with proportion 1, and
    // ShowFillNotebook shows one and hides the other. UpdateFeaturePanel calls that only for
    // fills, so for other types SetFeatureType is what brings the catalogue back.
    m_fillNotebook = new wxNotebook(this, 10648, wxDefaultPosition, wxDefaultSize, wxBK_TOP | wxBORDER_NONE);
    main->Add(m_fillNotebook, 1, wxEXPAND, 0);
    m_fillListPage = page(m_fillNotebook, 10649);
    listsGrid(m_fillListPage, 10650, 10651, &m_fillListsChoice, &m_fillListsButton);
    m_fillListCtrl = new wxListCtrl(m_fillListPage, 10652, wxDefaultPosition, wxSize(-1, 220), kThumbListStyle);
    m_fillListPage->GetSizer()->Add(m_fillListCtrl, 1, wxEXPAND | wxALL, 5);
    m_fillNotebook->AddPage(m_fillListPage, _("Feature List"));

    // each list keeps room for its scroll bars, also before its page is first laid out
    for (wxListCtrl* list : {m_featureListCtrl, m_featureListUserCtrl, m_featureSearchCtrl, m_fillListCtrl}) {
        // its sideways bar below the pictures, shown whenever a column is cut (not drawn over them
        // only while the pointer is near)
        UseScrollBarsBesideContents(list);
        wxSize least = ScrollBarsLeastSize(list);
        // Takes the larger width and the larger height of the two, so a minimum set earlier, such
        // as the height of 220, isn't lost.
        least.IncTo(list->GetMinSize());
        list->SetMinSize(least);
        list->SetSize(least.x, least.y);
        // the wheel over its pictures (which get the pointer's events) turns it sideways
        for (wxWindow* inside : list->GetChildren())
            inside->Bind(wxEVT_MOUSEWHEEL, [list](wxMouseEvent& event) { TurnSideways(list, event); });
        // a row selected before the list had room for it is scrolled into view once it has
        list->Bind(wxEVT_SIZE, [this, list](wxSizeEvent& event) {
            // Skipping lets the list lay itself out for its new size. The pending row is handled
            // through CallAfter, once that is done, because HasRoomForRow measures the finished
            // layout.
            event.Skip();
            if (m_rowsToShow.count(list) != 0)
                CallAfter([this, list] { ShowPendingRow(list); });
        });
    }

    // finishing
    m_lightBlockButton->SetToolTip(_("Let Light Through"));
    // "Options" and "Fill Path Options" have no on or off value in the record, so they get no
    // check box; DescribeFields lists the same two as plain sections.
    m_optionsPane->ShowCheckbox(false);
    m_fillPane->ShowCheckbox(false);
    // DescribeFields passes the blend mode as a bare int with no table in between, so the order of
    // these entries has to agree with the numeric values of the mode. The same goes for the fill
    // patterns below.
    for (const wxString& item : {_("Multiply"), _("Additive"), _("Alpha")})
        m_inkBlendChoice->Append(item);
    for (const wxString& item : {_("Tile"), _("Brick"), _("Scatter")})
        m_placementChoice->Append(item);
    FitToEntries(m_inkBlendChoice);
    FitToEntries(m_placementChoice);
    m_multiCheck->Set3StateValue(wxCHK_UNCHECKED);
    m_randomRadio->SetValue(false);
    m_orderRadio->SetValue(false);
    DescribeFields();

    // the catalogue
    ProcessSets(GetVLTFolder(VLT_FOLDER_FEATURES), m_featureUISize);
    LoadFeatureListCtrl();
    // The feature lists are read only now. The loads of the user list and the fill list inside
    // ProcessSets therefore found no list selected and returned. The user list control is filled
    // later, when its page is opened.
    LoadLists();
    LoadListCombo();
    // The first picture is taken (and sent at once) as the panel is made; its record has no name
    // yet, so the name is not sent with it: the default name the document's record carries stays.
    const unsigned int nameFlags = m_properties.m_name.m_flags;
    m_properties.m_name.ClearFlag(CPropertyName::FLAG_NAME);
    if (m_featureListCtrl->GetItemCount() > 0)
        SelectRow(m_featureListCtrl, 0);
    // The selection event of row 0 may have taken the picture already. Running through the choice
    // again then sends nothing, because TakePicture finds the same picture in the record.
    SetFeatureProperties();
    m_properties.m_name.m_flags = nameFlags;
    UpdateFeaturePanel();
}

// Tells m_core how to read, store and flag each field it shows. The accessors work on m_properties
// directly, except for the scale, which goes through m_scalePercent.
void CFeaturePropPanel::DescribeFields()
{
    CPropPanelCore& core = m_core;
    CFeatureProperties& r = m_properties;
    using K = CFeatureProperties;
    core.nameField = m_nameText;
    core.light = {m_lightBlockButton, [&r] { return r.IsLightBlocking(); },
                  [&r](bool blocking) { r.SetLightBlocking(blocking); }, FlagBit(r.m_flags, K::FLAG_LIGHT_BLOCKING)};

    // the range boxes: below the minimum and above the maximum
    struct Boxes {
        RangeBox below;
        RangeBox above;
    };
    const Boxes veltrana{RangeBox::Veltrana, RangeBox::VeltranaError};
    const Boxes error{RangeBox::VeltranaError, RangeBox::VeltranaError};
    // leaveStores: an in-range value left in the field is taken (else only typing takes it)
    const auto integer = [](wxComboSlider* control, int min, int max, Boxes boxes, bool leaveStores,
                            const panel::Field<int>& f) {
        PanelNumberField field = panel::Integer(control, min, max, "%d%%", f, boxes.below);
        field.boxAbove = boxes.above;
        field.leaveStores = leaveStores;
        return field;
    };
    // The value stays in m_scalePercent while it is edited, and only FLAG_SCALE is marked in the
    // record here. The factor itself is written by beforeSend, so m_scale may lag behind the field
    // until then.
    PanelNumberField scale{m_scaleCombo, 5, 800, "%0.2f%%", NumberRead::Decimal, true, error.below,
                           [this] { return m_scalePercent; },
                           [this](double v) {
                               m_scalePercent = v;
                               m_properties.m_flags |= K::FLAG_SCALE;
                           },
                           FlagBit(r.m_flags, K::FLAG_SCALE)};
    // The value is shown with two decimals, as in 78.50%, but the limits are written as whole
    // numbers, 5% and 800%.
    scale.boundsFormat = "%d%%";
    scale.leaveStores = false;
    // Finer than the 0.01 that the field can show, so a change in the last visible digit is larger
    // than the tolerance.
    scale.typingTolerance = 0.001;
    scale.emptyRewrites = true;
    const panel::Field<int> inkOpacity{[&r] { return r.GetInkOpacity(); }, [&r](int v) { r.SetInkOpacity(v); },
                                       FlagBit(r.m_flags, K::FLAG_INK_OPACITY)};
    // An initializer list hands out const elements. Taking each field by value makes a copy that
    // can be moved into the core.
    for (PanelNumberField field :
         {integer(m_opacityCombo, 10, 100, veltrana, false, panel::IntMember(r.m_opacity, r.m_flags, K::FLAG_OPACITY)),
          scale, integer(m_inkOpacityCombo, 10, 100, veltrana, true, inkOpacity),
          integer(m_spacingCombo, 50, 200, veltrana, false,
                  panel::IntMember(r.m_fillSpacing, r.m_flags, K::FLAG_FILL_SPACING))})
        core.numbers.push_back(std::move(field));
    const panel::Field<Gdiplus::Color> ink = panel::Member(r.m_color, r.m_flags, K::FLAG_COLOR);
    core.colours.push_back({m_inkColorPicker, ink.value, ink.store, ink.flagged});
    core.choices = {
        {m_inkBlendChoice, m_inkBlendChoice, [&r] { return int(r.GetInkBlendMode()); },
         [&r](int v) { r.SetInkBlendMode(BlendMode(v)); }, FlagBit(r.m_flags, K::FLAG_INK_BLEND_MODE)},
        panel::ChoiceOf(m_placementChoice, m_placementChoice,
                        panel::IntMember(r.m_fillType, r.m_flags, K::FLAG_FILL_TYPE)),
    };
    // The bool is taken by reference because the accessors have to reach the record's own member;
    // passed by value they would refer to a copy gone after this call.
    const auto flip = [&r](wxCheckBox* box, bool& value, unsigned int bit) {
        const panel::Field<bool> f = panel::Member(value, r.m_flags, bit);
        return PanelCheckField{box, {}, f.value, f.store, f.flagged};
    };
    core.checks = {flip(m_horzCheck, r.m_flipH, K::FLAG_FLIP_H), flip(m_vertCheck, r.m_flipV, K::FLAG_FLIP_V)};
    core.plainSections = {m_optionsPane, m_fillPane};
    // the record keeps the scale as a factor; the field holds the percentage
    core.beforeSend = [this] { m_properties.m_scale = m_scalePercent / 100.0; };
    // The event table routes the init dialog event to OnInitDialog here, so the panel handles it
    // itself.
    core.ownInitDialog = true;
    core.Finish();
}

// ---------------------------------------------------------------- record

bool CFeaturePropPanel::SetProperties(CFeatureProperties record, bool toolMode, std::vector<int>* indices,
                                      bool locked)
{
    // the page at the end of the previous call, shared by every feature panel
    static int prevListMode = 0;
    // A null pointer keeps the indices from the previous call, and the address check skips copying
    // the vector onto itself.
    if (indices != nullptr && indices != &m_indices)
        m_indices = *indices;
    bool taken = false;
    // the first record is shown even when it equals the defaults the copy starts with
    if (!m_core.recordShown || !(record == m_properties) || toolMode != m_bToolDefaults
        || m_currentPage != prevListMode) {
        // Reached for the first record, a different record, a changed tool flag, or a page other
        // than the one noted at the end of the last call. In the last case the same record is
        // shown again, so that the newly opened page gets its selection.
        m_core.recordShown = true;
        m_properties = record;
        m_scalePercent = m_properties.m_scale * 100.0;
        m_bToolDefaults = toolMode;
        UpdateFeaturePanel();
        taken = true;
    }
    // A locked record has its lock applied on every call, since the refresh above may have changed
    // the state of the controls. When the lock is lifted, LockProperties(false) refreshes the
    // panel once more, this time with the new lock state.
    if (locked != m_bLocked || locked)
        LockProperties(locked);
    prevListMode = m_currentPage;
    return taken;
}

// Brings the controls in line with m_properties: the fill rows, the fields m_core knows, the
// picture selection on the current page and, for fills, the cycling controls. It sends nothing
// directly; a row selected on the way raises an event, but the record already holds that picture.
void CFeaturePropPanel::UpdateFeaturePanel()
{
    const bool fill = m_featureType == FEATURE_TYPE_FILL;
    for (wxWindow* row : std::initializer_list<wxWindow*>{m_spacingLabel, m_spacingCombo, m_placementLabel,
                                                          m_placementChoice})
        row->Show(fill && !m_bLocked);
    RefitFillPane();
    // name, toggle, number fields, "Colorize" and "Stroke" with their controls, colours, choices,
    // flips
    m_core.Display();
    // Comes after Display, which handles the stroke section as well, so that the feature type has
    // the last word: paths and fills show no stroke.
    m_strokePane->Show(m_featureType != FEATURE_TYPE_PATH && !fill);

    // With the flag clear the record gives no definite picture. The choices then go back to the
    // first set and category and no row stays selected.
    if (m_properties.m_flags & CFeatureProperties::FLAG_IMAGE) {
        m_noMatchesLabel->Hide();
        switch (m_currentPage) {
        case 0: UpdateImageListAll(); break;
        case 1: UpdateImageListUser(); break;
        case 2: UpdateImageListSearch(); break;
        default: break;
        }
    } else {
        // An empty choice can't take a selection. The category choice below needs no such check,
        // because LoadCategoryCombo always adds "All Categories".
        if (m_setChoice->GetCount() > 0)
            m_setChoice->SetSelection(0);
        LoadCategoryCombo();
        m_categoryChoice->SetSelection(0);
        for (wxListCtrl* list : {m_featureListCtrl, m_featureListUserCtrl, m_featureSearchCtrl})
            DeselectAllListItems(*list);
    }

    if (!fill)
        return;
    // Without a definite cycling value the box shows its third state and both order buttons are
    // off. Returning here also keeps LoadFillList from writing a list into the record.
    if (!(m_properties.m_flags & CFeatureProperties::FLAG_FILL_IMAGES)) {
        m_multiCheck->Set3StateValue(wxCHK_UNDETERMINED);
        m_randomRadio->Enable(false);
        m_orderRadio->Enable(false);
        return;
    }
    const bool cycling = m_properties.GetMultipleImage();
    m_multiCheck->Set3StateValue(cycling ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    m_randomRadio->Enable(cycling);
    m_orderRadio->Enable(cycling);
    if (cycling) {
        if (m_properties.GetMultipleMode() == FEATURE_LIST_MODE_RANDOM)
            m_randomRadio->SetValue(true);
        else
            m_orderRadio->SetValue(true);
        ShowFillNotebook(true);
        // The search ignores case. A list name that isn't present gives wxNOT_FOUND, which clears
        // the selection; LoadFillList then returns at once and the images stored in the record
        // stay.
        const wxString name = m_properties.GetFillListName();
        if (m_fillListsChoice->GetStringSelection() != name)
            m_fillListsChoice->SetSelection(m_fillListsChoice->FindString(name, false));
    } else {
        ShowFillNotebook(false);
    }
    // More than display: when a list is selected, its name and entries are written into
    // m_properties here. No update is sent for that.
    LoadFillList();
}

void CFeaturePropPanel::RefitFillPane()
{
    // the section keeps the size of the rows it showed last otherwise
    wxWindow* pane = m_fillPane->GetPane();
    // Best sizes are cached, so the cached value is dropped first inside and then outside. The
    // section can then take the height of the rows now visible, while its width stays as it was.
    pane->InvalidateBestSize();
    pane->Layout();
    m_fillPane->InvalidateBestSize();
    m_fillPane->SetSize(m_fillPane->GetSize().x, m_fillPane->GetBestSize().y);
    m_fillPane->Layout();
}

void CFeaturePropPanel::ShowFillNotebook(bool fill)
{
    m_catalogueNotebook->Show(!fill);
    m_fillNotebook->Show(fill);
}

// Switches the panel between single, path and fill features by showing or hiding sections, rows
// and notebooks. The record isn't changed.
void CFeaturePropPanel::SetFeatureType(FeatureType type, bool layoutNow)
{
    m_featureType = type;
    const bool fill = type == FEATURE_TYPE_FILL && !m_bLocked;
    const bool path = type == FEATURE_TYPE_PATH && !m_bLocked;
    m_fillPane->Show(fill);
    m_strokePane->Show(!fill && !path);
    for (wxWindow* row : std::initializer_list<wxWindow*>{m_spacingLabel, m_spacingCombo, m_placementLabel,
                                                          m_placementChoice})
        row->Show(fill);
    RefitFillPane();
    // The fill list takes the catalogue's place only while a fill cycles through a list; a fill
    // with one picture still chooses it from the catalogue.
    ShowFillNotebook(fill && m_properties.GetMultipleImage());
    // A caller that changes more of the panel can pass false and lay it out once at the end.
    if (layoutNow)
        Layout();
}

void CFeaturePropPanel::LockProperties(bool lock)
{
    // Stored first, because UpdateFeaturePanel reads it further down when the lock is lifted.
    m_bLocked = lock;
    const bool on = !lock;
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             m_nameText, m_lightBlockButton, m_setChoice, m_categoryChoice, m_featureListCtrl, m_listsChoice,
             m_featureListUserCtrl, m_searchSetChoice, m_searchText, m_featureSearchCtrl, m_opacityCombo,
             m_scaleCombo, m_horzCheck, m_vertCheck, m_inkColorPicker, m_inkOpacityCombo, m_inkBlendChoice,
             m_strokeColorLabel, m_strokeColorPicker, m_strokeSpreadLabel, m_strokeSpreadCombo,
             m_strokeOpacityLabel, m_strokeOpacityCombo})
        control->Enable(on);
    for (wxCollapsibleSleak* section : {m_colorizePane, m_strokePane}) {
        section->EnableCheckbox(on);
        section->Refresh();
    }
    if (m_featureType == FEATURE_TYPE_FILL) {
        for (wxWindow* control : std::initializer_list<wxWindow*>{m_fillPane, m_spacingCombo, m_placementChoice,
                                                                  m_fillListCtrl, m_fillListsChoice,
                                                                  m_fillListsButton})
            control->Enable(on);
    }
    // Lifting the lock needs a full refresh: UpdateFeaturePanel hides the spacing and pattern rows
    // while locked, and the blanket enabling above takes no account of what the record holds.
    if (!lock)
        UpdateFeaturePanel();
}

// ---------------------------------------------------------------- advancing

void CFeaturePropPanel::AdvanceListItem(FeatureListMode mode)
{
    switch (m_currentPage) {
    case 0: AdvanceAllListItem(mode); break;
    case 1: AdvanceUserListItem(mode); break;
    case 2: AdvanceSearchListItem(mode); break;
    default: break;
    }
}

void CFeaturePropPanel::AdvanceAllListItem(FeatureListMode mode)
{
    // A reference into the record, so the assignments below change the record's picture in place.
    CFeatureListEntry& picture = m_properties.m_image;
    // An empty filter lets the library choose among all categories of the art set. Otherwise the
    // search stays within the picture's own category.
    const wxString filter = m_categoryChoice->GetStringSelection() == _("All Categories") ? wxString()
                                                                                           : picture.category;
    CTileImage* next = nullptr;
    if (m_artworkImageList != nullptr)
        next = mode == FEATURE_LIST_MODE_IN_ORDER ? m_artworkImageList->GetNextName(picture.fileName, filter,
                                                                                    picture.artSet)
                                                  : m_artworkImageList->GetRandomName(filter, picture.artSet);
    // Without a library, or when it finds nothing, the picture stays as it is; AdvanceEnd still
    // sends the record. Category and set are copied along with the name, since an unfiltered
    // choice may come from another category.
    if (next != nullptr) {
        picture.fileName = next->GetName();
        picture.category = next->GetCategory();
        picture.artSet = next->GetArtSet();
    }
    AdvanceEnd();
}

namespace {

// The entry after the row (entry 0 after the last), or the entry at random; none where there is
// no row to follow, or nothing to choose from at random (the picture then stays).
enum class Advance { Entry, NoEntry, Keep };
Advance NextEntry(FeatureListMode mode, int row, int count, int* entry)
{
    // Row 2 of 5 leads to entry 3, and row 4 of 5 wraps round to entry 0. A negative row means
    // that nothing is selected, so there is nothing to follow.
    if (mode == FEATURE_LIST_MODE_IN_ORDER) {
        if (row < 0)
            return Advance::NoEntry;
        *entry = row + 1 < count ? row + 1 : 0;
        return count > 0 ? Advance::Entry : Advance::NoEntry;
    }
    // An empty list is treated differently in the two modes: a random choice keeps the present
    // picture, while going in order reports NoEntry, on which the callers empty it.
    if (count <= 0)
        return Advance::Keep;
    *entry = std::rand() % count;
    return Advance::Entry;
}

} // namespace

void CFeaturePropPanel::AdvanceUserListItem(FeatureListMode mode)
{
    const int l = m_listsChoice->GetSelection();
    // The selection is checked against the vector as well, since it is used as an index into
    // m_featureLists below.
    const bool listed = l != wxNOT_FOUND && l < int(m_featureLists.size());
    int entry = 0;
    // Stands when no list is chosen, so in that case the picture is emptied in both modes.
    Advance step = Advance::NoEntry;
    if (listed)
        step = NextEntry(mode, FirstSelected(m_featureListUserCtrl), m_featureLists[size_t(l)].GetSize(), &entry);
    if (step == Advance::Entry)
        m_properties.m_image = m_featureLists[size_t(l)].GetEntry(entry);
    else if (step == Advance::NoEntry)
        m_properties.m_image = CFeatureListEntry();
    AdvanceEnd();
}

void CFeaturePropPanel::AdvanceSearchListItem(FeatureListMode mode)
{
    const int count = int(m_searchResults.size());
    int entry = 0;
    Advance step = Advance::NoEntry;
    // A random choice works without a selected set, as it draws on the results already found.
    // Going in order needs one, and without it NoEntry stands and the picture is emptied.
    if (mode != FEATURE_LIST_MODE_IN_ORDER || m_searchSetChoice->GetSelection() != wxNOT_FOUND)
        step = NextEntry(mode, FirstSelected(m_featureSearchCtrl), count, &entry);
    if (step == Advance::Entry)
        m_properties.m_image = m_searchResults[size_t(entry)];
    else if (step == Advance::NoEntry)
        m_properties.m_image = CFeatureListEntry();
    AdvanceEnd();
}

// Common end of the three advances. The selection is brought up to the new picture first; the
// event this raises finds that picture already in the record and sends nothing, so the one update
// is the call at the end.
void CFeaturePropPanel::AdvanceEnd()
{
    m_noMatchesLabel->Hide();
    switch (m_currentPage) {
    case 0: UpdateImageListAll(); break;
    case 1: UpdateImageListUser(); break;
    case 2: UpdateImageListSearch(); break;
    default: break;
    }
    m_properties.m_flags |= CFeatureProperties::FLAG_IMAGE;
    // With the name bit cleared, advancing the picture doesn't send a name along with it.
    m_properties.m_name.ClearFlag(CPropertyName::FLAG_NAME);
    SendPropertiesUpdate();
}

// ---------------------------------------------------------------- catalogue

void CFeaturePropPanel::RenewImageList(wxImageList*& list)
{
    delete list;
    list = new wxImageList(m_thumbSize, m_thumbSize, false, 0);
}

// Empties the four controls and takes their image lists away; the image lists themselves are not
// freed here.
void CFeaturePropPanel::ClearAllLists()
{
    for (wxListCtrl* list : {m_featureListCtrl, m_featureListUserCtrl, m_featureSearchCtrl, m_fillListCtrl}) {
        list->DeleteAllItems();
        list->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    }
}

// Rebuilds everything that depends on the artwork folder or the thumbnail size: catalogue,
// thumbnail cache, image lists, choices and list contents. Everything old is let go before the new
// catalogue is read.
void CFeaturePropPanel::ProcessSets(const wxString& folder, UISize size)
{
    CWxMyApp* app = GetVltApp();
    // Without an application object no folders are excluded.
    const std::vector<wxString> excluded = app != nullptr ? app->ReadExcludedFolderNames() : std::vector<wxString>();
    m_featureUISize = size;
    // Has to be set before RenewImageList and the thumbnail cache below, which take their cell
    // size from it.
    m_thumbSize = FeatureThumbEdge(size, GetContentScaleFactor());
    m_setChoice->Clear();
    m_searchSetChoice->Clear();
    // no list may keep showing an image list freed below
    ClearAllLists();
    m_searchResults.clear();
    m_catalogue->Clear();
    m_thumbnails.FreeAll();
    RenewImageList(m_allImageList);
    RenewImageList(m_userImageList);
    RenewImageList(m_searchImageList);
    RenewImageList(m_fillImageList);
    // When the build fails the panel is left empty: the set choices and lists were cleared above,
    // and the categories are cleared here.
    if (!m_catalogue->Build(folder, excluded)) {
        m_categoryChoice->Clear();
        return;
    }
    m_thumbnails.Reset(*m_catalogue, m_thumbSize);
    // Names are added in catalogue order, so a position in either choice is also the set's number
    // in the catalogue. LoadFeatureListCtrl and LoadSearchList use it as such.
    for (const wxString& name : m_catalogue->GetSetNames()) {
        m_setChoice->Append(name);
        m_searchSetChoice->Append(name);
    }
    // Goes last, after the real sets, which keeps their positions equal to the set numbers. It
    // also means that the search choice is never empty when entry 0 is selected below.
    m_searchSetChoice->Append(_("All Sets"));
    if (m_setChoice->GetCount() > 0)
        m_setChoice->SetSelection(0);
    m_searchSetChoice->SetSelection(0);
    // The order matters: the categories depend on the selected set, and the picture list depends
    // on the selected category.
    LoadCategoryCombo();
    LoadFeatureListCtrl();
    LoadFeatureListUserCtrl();
    LoadFillList();
}

void CFeaturePropPanel::LoadThumbsIfNeeded(int set, int category)
{
    // Fills the cache for one category. The list loaders call this before m_thumbnails.Get for the
    // same set and category.
    m_thumbnails.LoadThumbsIfNeeded(*m_catalogue, set, category);
}

// Finds the catalogue position of one entry of a user list. With a list or entry out of range the
// three outputs are left untouched; otherwise they are written even when the result is false, so
// callers must go by the result.
bool CFeaturePropPanel::GetFeatureIndexes(int* set, int* category, int* picture, int list, int entry)
{
    if (list < 0 || list >= static_cast<int>(m_featureLists.size()))
        return false;
    const CFeatureList& features = m_featureLists[size_t(list)];
    if (entry < 0 || entry >= features.GetSize())
        return false;
    FeaturePosition at;
    const bool found = m_catalogue->GetFeatureIndexes(m_artworkImageList, features.GetEntry(entry), &at);
    *set = at.set;
    *category = at.category;
    *picture = at.picture;
    return found;
}

void CFeaturePropPanel::UpdateImageListAll()
{
    // One pass is enough unless "All Categories" is shown and the picture has no row there. The
    // pass then ends by switching to the picture's own category, and the second pass looks for it
    // in that list.
    for (int pass = 0; pass < 2; ++pass) {
        DeselectAllListItems(*m_featureListCtrl);
        const wxString shownSet = m_setChoice->GetStringSelection();
        const wxString shownCategory = m_categoryChoice->GetStringSelection();
        const CFeatureListEntry& picture = m_properties.m_image;
        // These indices come from the artwork library but are used as positions in the choices and
        // in the catalogue, so both must number sets and categories alike. IsInside rejects a pair
        // the catalogue doesn't have.
        const int si = m_artworkImageList ? m_artworkImageList->GetIndexFromArtSet(picture.artSet) : -1;
        const int ci = m_artworkImageList ? m_artworkImageList->GetIndexFromCategory(picture.category, picture.artSet)
                                          : -1;
        const bool inside = m_catalogue->IsInside(si, ci);
        // A picture that can't be placed puts the page back to the first set and category with no
        // row selected; the record keeps the picture.
        if (si == -1 || ci == -1 || !inside) {
            if (m_setChoice->GetCount() > 0)
                m_setChoice->SetSelection(0);
            LoadCategoryCombo();
            m_categoryChoice->SetSelection(0);
            LoadFeatureListCtrl();
            return;
        }
        const wxString allCategories = _("All Categories");
        const auto showPictureCategory = [&] {
            m_setChoice->SetSelection(si);
            LoadCategoryCombo();
            m_categoryChoice->SetSelection(ci);
            LoadFeatureListCtrl();
        };
        // The lists are refilled only if the picture isn't among those shown. A user looking at
        // "All Categories" of the right set therefore keeps that view.
        if (!(picture.artSet == shownSet && (shownCategory == picture.category || shownCategory == allCategories)))
            showPictureCategory();

        // "All Categories" is the last entry, so it is recognised by its position.
        const bool all = m_categoryChoice->GetSelection() == int(m_categoryChoice->GetCount()) - 1;
        if (!all) {
            // In a single category the row number equals the index in the details, so the matching
            // file name gives the row directly.
            const std::vector<FeatureDetails>& details = m_catalogue->GetDetails(si, ci);
            for (int row = 0; row < m_featureListCtrl->GetItemCount() && row < int(details.size()); ++row)
                if (details[size_t(row)].name == picture.fileName) {
                    SelectRow(m_featureListCtrl, row);
                    break;
                }
            return;
        }
        if (picture.fileName.empty())
            return;
        // The combined list strings the categories together: with 3 pictures in category 0,
        // picture 2 of category 1 is row 5. LoadFeatureListCtrl numbers its rows the same way, and
        // the two have to agree.
        const int row = m_catalogue->GetAllCategoriesRow(si, ci, m_catalogue->FindPicture(si, ci, picture.fileName));
        if (row >= 0) {
            SelectRow(m_featureListCtrl, row);
            return;
        }
        showPictureCategory();
    }
}

void CFeaturePropPanel::UpdateImageListUser()
{
    DeselectAllListItems(*m_featureListUserCtrl);
    const int list = m_listsChoice->GetSelection();
    if (list == wxNOT_FOUND || list >= static_cast<int>(m_featureLists.size()))
        return;
    const int row = m_featureLists[size_t(list)].GetIndex(m_properties.m_image);
    // The control is filled only when its page opens or its list is chosen, so it may hold fewer
    // rows than the list has entries.
    if (row >= 0 && row < m_featureListUserCtrl->GetItemCount())
        SelectRow(m_featureListUserCtrl, row);
}

void CFeaturePropPanel::UpdateImageListSearch()
{
    // The label belongs to the search page only, so on the other pages it is just hidden.
    if (m_currentPage != 2) {
        m_noMatchesLabel->Hide();
        return;
    }
    DeselectAllListItems(*m_featureSearchCtrl);
    for (size_t i = 0; i < m_searchResults.size(); ++i)
        if (m_searchResults[i] == m_properties.m_image) {
            if (int(i) < m_featureSearchCtrl->GetItemCount())
                SelectRow(m_featureSearchCtrl, int(i));
            break;
        }
}

// ---------------------------------------------------------------- lists

void CFeaturePropPanel::LoadCategoryCombo()
{
    wxWindowUpdateLocker frozen(m_categoryChoice);
    m_categoryChoice->Clear();
    // The position in the choice is the category's number in the catalogue, which the picture
    // lists rely on.
    for (const wxString& name : m_catalogue->GetCategoryNames(m_setChoice->GetSelection()))
        m_categoryChoice->Append(name);
    // Has to stay last: the code recognises this entry by being the final one, and put in front it
    // would shift every category number by one.
    m_categoryChoice->Append(_("All Categories"));
    m_categoryChoice->SetSelection(0);
}

// Fills the first page from the selected set and category. One category shows its cached
// thumbnails directly, while "All Categories" copies the pictures of the whole set into
// m_allImageList.
void CFeaturePropPanel::LoadFeatureListCtrl()
{
    WaitCursor waiting(this);
    const int s = m_setChoice->GetSelection();
    const int c = m_categoryChoice->GetSelection();
    const int last = int(m_categoryChoice->GetCount()) - 1;
    // A last index of 0 or less means that there are no real categories, so nothing is loaded and
    // the list keeps what it has.
    if (last <= 0 || c == wxNOT_FOUND)
        return;
    wxWindowUpdateLocker frozen(m_featureListCtrl);
    m_featureListCtrl->DeleteAllItems();
    if (c < last) {
        const std::vector<FeatureDetails>& details = m_catalogue->GetDetails(s, c);
        for (size_t i = 0; i < details.size(); ++i)
            m_featureListCtrl->InsertItem(long(i), FeatureRowText(details[i].name), int(i));
        LoadThumbsIfNeeded(s, c);
        // The list is only lent to the control and stays with m_thumbnails. This is why
        // ClearAllLists has to run before the cache is freed.
        m_featureListCtrl->SetImageList(m_thumbnails.Get(s, c), wxIMAGE_LIST_NORMAL);
        return;
    }
    // Detached before the renewal below frees m_allImageList, which the control may still be
    // showing.
    m_featureListCtrl->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    RenewImageList(m_allImageList);
    int row = 0;
    for (int category = 0; category < m_catalogue->GetCategoryCount(s); ++category) {
        LoadThumbsIfNeeded(s, category);
        wxImageList* thumbs = m_thumbnails.Get(s, category);
        const std::vector<FeatureDetails>& details = m_catalogue->GetDetails(s, category);
        // The row count runs on across the categories. With 3 pictures in category 0, the first of
        // category 1 gets row 3 and image 3, so rows and images stay in step.
        for (size_t i = 0; i < details.size(); ++i, ++row) {
            m_featureListCtrl->InsertItem(row, FeatureRowText(details[i].name), row);
            m_allImageList->Add(thumbs->GetBitmap(int(i)));
        }
    }
    m_featureListCtrl->SetImageList(m_allImageList, wxIMAGE_LIST_NORMAL);
}

void CFeaturePropPanel::LoadLists()
{
    // The two choices still show the earlier lists after this, so LoadListCombo has to follow
    // before their positions are used as indices again.
    m_featureLists = LoadFeatureListFiles(GetVLTFolder(VLT_FOLDER_FEATURE_LISTS));
}

void CFeaturePropPanel::LoadListCombo()
{
    wxWindowUpdateLocker frozenLists(m_listsChoice);
    wxWindowUpdateLocker frozenFill(m_fillListsChoice);
    m_listsChoice->Clear();
    m_fillListsChoice->Clear();
    // Both choices are filled in the order of m_featureLists, so a selected position is an index
    // into that vector.
    for (const CFeatureList& list : m_featureLists) {
        m_listsChoice->Append(list.GetFeatureListName());
        m_fillListsChoice->Append(list.GetFeatureListName());
    }
    if (m_listsChoice->GetCount() > 0)
        m_listsChoice->SetSelection(0);
    // Follows the name in the record, ignoring case, and selects nothing if no list has that name.
    // The user list choice above simply starts at its first entry.
    m_fillListsChoice->SetSelection(m_fillListsChoice->FindString(m_properties.GetFillListName(), false));
}

wxBitmap CFeaturePropPanel::BrokenLinkCell() const
{
    wxBitmap broken = LoadResourceImage(kBrokenLink);
    // Even without the picture a cell of the right size is returned, so the image list still gets
    // one image for the row and the later images keep their numbers.
    if (!broken.IsOk())
        return wxBitmap(m_thumbSize, m_thumbSize, 32);
    return wxBitmap(broken.ConvertToImage().Scale(m_thumbSize, m_thumbSize, wxIMAGE_QUALITY_HIGH));
}

void CFeaturePropPanel::LoadFeatureListUserCtrl()
{
    const int l = m_listsChoice->GetSelection();
    // With no valid list selected the control keeps the rows it had.
    if (l == wxNOT_FOUND || l >= static_cast<int>(m_featureLists.size()))
        return;
    wxWindowUpdateLocker frozen(m_featureListUserCtrl);
    m_featureListUserCtrl->DeleteAllItems();
    m_featureListUserCtrl->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    RenewImageList(m_userImageList);
    const CFeatureList& list = m_featureLists[size_t(l)];
    for (int i = 0; i < list.GetSize(); ++i) {
        int s = -1, c = -1, p = -1;
        // An entry that isn't found in the catalogue still gets a row, with no text and the broken
        // link picture. Leaving it out would shift the later rows away from their entries in the
        // list.
        if (GetFeatureIndexes(&s, &c, &p, l, i)) {
            m_featureListUserCtrl->InsertItem(i, FeatureRowText(m_catalogue->GetDetails(s, c)[size_t(p)].name), i);
            LoadThumbsIfNeeded(s, c);
            m_userImageList->Add(m_thumbnails.Get(s, c)->GetBitmap(p));
        } else {
            m_featureListUserCtrl->InsertItem(i, wxEmptyString, i);
            m_userImageList->Add(BrokenLinkCell());
        }
    }
    m_featureListUserCtrl->SetImageList(m_userImageList, wxIMAGE_LIST_NORMAL);
}

// Expects the text in lower case, as the callers pass it, and fills the search page with the
// matches. In tool mode the first match is taken at once.
void CFeaturePropPanel::LoadSearchList(const wxString& lowerText)
{
    WaitCursor waiting(this);
    const int choice = m_searchSetChoice->GetSelection();
    // An empty text or no chosen set leaves the earlier results and rows standing.
    if (choice == wxNOT_FOUND || lowerText.empty())
        return;
    wxWindowUpdateLocker frozen(m_featureSearchCtrl);
    DeselectAllListItems(*m_featureSearchCtrl);
    m_featureSearchCtrl->DeleteAllItems();
    m_featureSearchCtrl->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    m_searchResults.clear();
    RenewImageList(m_searchImageList);
    // "All Sets" is the last entry and is passed on as -1: with three sets the positions 0 to 2
    // name a set, and position 3 searches them all.
    const bool allSets = choice == int(m_searchSetChoice->GetCount()) - 1;
    const std::vector<FeaturePosition> matches = m_catalogue->Search(lowerText, allSets ? -1 : choice);
    int row = 0;
    for (const FeaturePosition& at : matches) {
        LoadThumbsIfNeeded(at.set, at.category);
        const FeatureDetails& details = m_catalogue->GetDetails(at.set, at.category)[size_t(at.picture)];
        m_featureSearchCtrl->InsertItem(row, FeatureRowText(details.name), row);
        m_searchImageList->Add(m_thumbnails.Get(at.set, at.category)->GetBitmap(at.picture));
        ++row;
        const CFeatureListEntry entry = m_catalogue->EntryAt(at);
        if (std::find(m_searchResults.begin(), m_searchResults.end(), entry) == m_searchResults.end())
            m_searchResults.push_back(entry);
    }
    m_featureSearchCtrl->SetImageList(m_searchImageList, wxIMAGE_LIST_NORMAL);
    if (matches.empty()) {
        const wxSize list = m_featureSearchCtrl->GetSize();
        const wxSize label = m_noMatchesLabel->GetSize();
        const wxPoint origin = m_featureSearchCtrl->GetPosition();
        // Centred across the list: for a list 300 wide and a label 100 wide the offset is 150 - 50
        // = 100. Its top edge is put at half the list's height.
        m_noMatchesLabel->Move(origin.x + list.x / 2 - label.x / 2, origin.y + list.y / 2);
        m_noMatchesLabel->Show();
        // Label and list are siblings that overlap, so the label has to be brought to the front.
        m_noMatchesLabel->Raise();
    } else {
        m_noMatchesLabel->Hide();
    }
    // A tool always follows the search: it takes the first match, or an empty picture if there is
    // none. For selected items the results are only shown until the user picks a row. This comes
    // last because the selection handler reads the results filled in above.
    if (m_bToolDefaults) {
        if (!matches.empty())
            SelectRow(m_featureSearchCtrl, 0);
        else
            TakeNoPicture();
    }
}

// Shows the chosen fill list and also copies it into the record. Nothing is sent here; the
// handlers that call it send afterwards.
void CFeaturePropPanel::LoadFillList()
{
    WaitCursor waiting(this);
    const int f = m_fillListsChoice->GetSelection();
    if (f == wxNOT_FOUND || f >= static_cast<int>(m_featureLists.size()))
        return;
    wxWindowUpdateLocker frozen(m_fillListCtrl);
    m_fillListCtrl->DeleteAllItems();
    m_fillListCtrl->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    RenewImageList(m_fillImageList);
    const CFeatureList& list = m_featureLists[size_t(f)];
    std::vector<CFeatureListEntry> entries;
    for (int i = 0; i < list.GetSize(); ++i)
        entries.push_back(list.GetEntry(i));
    // The record receives the whole list, including entries whose picture the catalogue can't
    // find; those only look different in the control below.
    m_properties.SetFillImageArray(entries);
    m_properties.SetFillListName(m_fillListsChoice->GetString(unsigned(f)));
    for (int i = 0; i < list.GetSize(); ++i) {
        m_fillListCtrl->InsertItem(i, wxEmptyString, i);
        FeaturePosition at;
        if (m_catalogue->GetFeatureIndexes(m_artworkImageList, entries[size_t(i)], &at)) {
            LoadThumbsIfNeeded(at.set, at.category);
            m_fillImageList->Add(m_thumbnails.Get(at.set, at.category)->GetBitmap(at.picture));
        } else {
            m_fillImageList->Add(BrokenLinkCell());
        }
    }
    m_fillListCtrl->SetImageList(m_fillImageList, wxIMAGE_LIST_NORMAL);
}

// ---------------------------------------------------------------- choosing

void CFeaturePropPanel::SelectRow(wxListCtrl* list, int row)
{
    // Giving the row this state raises the selection event, whose handler may change the record
    // and send it before the next line runs.
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    if (HasRoomForRow(list, row)) {
        // Drops an older row waiting for this list; otherwise a later resize would scroll back to
        // it.
        m_rowsToShow.erase(list);
        ShowRowWhole(list, row);
    } else {
        // The map keeps one row per list, so a newer selection replaces the one that was waiting.
        m_rowsToShow[list] = row;
    }
}

void CFeaturePropPanel::ShowPendingRow(wxListCtrl* list)
{
    const auto pending = m_rowsToShow.find(list);
    // Several resizes can queue several calls, and an earlier one may already have dealt with the
    // row.
    if (pending == m_rowsToShow.end())
        return;
    const int row = pending->second;
    // The list may have been refilled or the selection moved since. The count is checked first, so
    // the state is asked only of a row that exists.
    if (row >= list->GetItemCount() || list->GetItemState(row, wxLIST_STATE_SELECTED) == 0) {
        m_rowsToShow.erase(pending);
        return;
    }
    // Still too narrow, so the row stays pending for the next resize.
    if (!HasRoomForRow(list, row))
        return;
    m_rowsToShow.erase(pending);
    ShowRowWhole(list, row);
}

void CFeaturePropPanel::TakePicture(const CFeatureListEntry& picture)
{
    // This check stops the echo: when code selects the row of the picture already held, the event
    // ends here and nothing is sent.
    if (m_properties.m_image == picture)
        return;
    m_properties.m_image = picture;
    m_properties.m_flags |= CFeatureProperties::FLAG_IMAGE;
    SendPropertiesUpdate();
}

// Empties the picture and sends that without comparing first, so it sends even if the picture was
// empty already.
void CFeaturePropPanel::TakeNoPicture()
{
    m_properties.m_image = CFeatureListEntry();
    m_properties.m_flags |= CFeatureProperties::FLAG_IMAGE;
    SendPropertiesUpdate();
}

void CFeaturePropPanel::SetFeatureProperties()
{
    const int s = m_setChoice->GetSelection();
    const int c = m_categoryChoice->GetSelection();
    int r = FirstSelected(m_featureListCtrl);
    if (s == wxNOT_FOUND || c == wxNOT_FOUND || r < 0) {
        // For selected items a missing row changes nothing in the record; the page is set back to
        // show the record's picture instead.
        if (!m_bToolDefaults) {
            UpdateImageListAll();
            return;
        }
        // A tool facing an empty list ends up without a picture rather than keeping one that isn't
        // shown.
        if (m_featureListCtrl->GetItemCount() == 0) {
            TakeNoPicture();
            return;
        }
        // the selection event of row 0 takes its picture
        SelectRow(m_featureListCtrl, 0);
        // The event has already passed through this method with row 0 selected. Going on with the
        // same row does no harm, since TakePicture then finds the picture unchanged.
        r = 0;
        if (s == wxNOT_FOUND || c == wxNOT_FOUND)
            return;
    }
    int category = c;
    int picture = r;
    // Turns a row of the combined list back into a category and a picture: with 3 pictures in
    // category 0, row 5 becomes category 1, picture 2. A row that can't be placed takes nothing.
    if (c == int(m_categoryChoice->GetCount()) - 1 && !m_catalogue->FindAllCategoriesRow(s, r, &category, &picture))
        return;
    TakePicture(m_catalogue->EntryAt({s, category, picture}));
}

void CFeaturePropPanel::SetUserFeatureProperties()
{
    const int l = m_listsChoice->GetSelection();
    int r = FirstSelected(m_featureListUserCtrl);
    if (l == wxNOT_FOUND || r < 0) {
        // Unlike the first page, this one leaves the display alone when nothing is selected and no
        // tool is being set up.
        if (!m_bToolDefaults)
            return;
        if (m_featureListUserCtrl->GetItemCount() == 0) {
            TakeNoPicture();
            return;
        }
        SelectRow(m_featureListUserCtrl, 0);
        r = 0;
        if (l == wxNOT_FOUND)
            return;
    }
    // Both numbers come from controls that may have been filled before the lists were read again,
    // so they are checked before use.
    if (l >= static_cast<int>(m_featureLists.size()) || r >= m_featureLists[size_t(l)].GetSize())
        return;
    TakePicture(m_featureLists[size_t(l)].GetEntry(r));
}

void CFeaturePropPanel::SetSearchFeatureProperties()
{
    const int s = m_searchSetChoice->GetSelection();
    int r = FirstSelected(m_featureSearchCtrl);
    if (s == wxNOT_FOUND || r < 0) {
        if (!m_bToolDefaults) {
            UpdateImageListSearch();
            return;
        }
        if (m_featureSearchCtrl->GetItemCount() == 0) {
            TakeNoPicture();
            return;
        }
        SelectRow(m_featureSearchCtrl, 0);
        r = 0;
        if (s == wxNOT_FOUND)
            return;
    }
    if (r >= static_cast<int>(m_searchResults.size()))
        return;
    TakePicture(m_searchResults[size_t(r)]);
}

// ---------------------------------------------------------------- handlers

void CFeaturePropPanel::OnNotebookPageChanged(wxBookCtrlEvent&)
{
    const int page = m_catalogueNotebook->GetSelection();
    // An event for the page already current causes no reload, so rows and selection stay.
    if (page == m_currentPage)
        return;
    // Set before the loading, because UpdateImageListSearch, among others, looks at the current
    // page.
    m_currentPage = page;
    switch (page) {
    case 0:
        m_noMatchesLabel->Hide();
        // Reloading removes the selection, so the next call finds no row. For selected items it
        // then selects the record's picture again; for a tool it takes the first picture of the
        // page. The user lists page reloads its rows too, but selects only for a tool.
        LoadFeatureListCtrl();
        SetFeatureProperties();
        break;
    case 1:
        m_noMatchesLabel->Hide();
        LoadFeatureListUserCtrl();
        SetUserFeatureProperties();
        break;
    case 2:
        // Opening the page runs the search again with the text still in the field; an empty text
        // leaves the page as it was.
        LoadSearchList(m_searchText->GetValue().Lower());
        SetSearchFeatureProperties();
        break;
    default: break;
    }
}

void CFeaturePropPanel::OnSetChoiceSelected(wxCommandEvent&)
{
    LoadCategoryCombo();
    LoadFeatureListCtrl();
    // For selected items, browsing to another set changes only what is listed; a picture is taken
    // when the user selects a row. A tool takes the first picture of the new list at once.
    if (m_bToolDefaults)
        SetFeatureProperties();
}

void CFeaturePropPanel::OnCategoryChoiceSelected(wxCommandEvent&)
{
    LoadFeatureListCtrl();
    if (m_bToolDefaults) {
        SetFeatureProperties();
        // Moves the keyboard to the pictures, so the arrow keys go on from the one just taken.
        m_featureListCtrl->SetFocus();
    }
}

void CFeaturePropPanel::OnFeatureListctrlSelected(wxListEvent& event)
{
    if (event.GetIndex() < 0)
        return;
    // The picture is taken from the lowest selected row, not from the row named in the event.
    SetFeatureProperties();
}

void CFeaturePropPanel::OnSearchTextctrlEnter(wxCommandEvent&)
{
    LoadSearchList(m_searchText->GetValue().Lower());
}

void CFeaturePropPanel::OnSearchButtonClick(wxCommandEvent&)
{
    LoadSearchList(m_searchText->GetValue().Lower());
}

void CFeaturePropPanel::OnFeatureSearchctrlSelected(wxListEvent& event)
{
    if (event.GetIndex() < 0)
        return;
    SetSearchFeatureProperties();
}

void CFeaturePropPanel::OnListsChoiceSelected(wxCommandEvent&)
{
    // Only lists the pictures, for a tool too; a picture is taken when a row is selected.
    LoadFeatureListUserCtrl();
}

void CFeaturePropPanel::OnFeatureListUserctrlSelected(wxListEvent& event)
{
    if (event.GetIndex() < 0)
        return;
    SetUserFeatureProperties();
}

void CFeaturePropPanel::OnFillListsChoiceSelected(wxCommandEvent&)
{
    // Has to come before the send, as it is what puts the new list into the record.
    LoadFillList();
    SendPropertiesUpdate();
}

void CFeaturePropPanel::OnListsButtonClick(wxCommandEvent&)
{
    CFeatureListManagerDlg dialog(m_appColorTheme, nullptr, 8999, _("Feature List Manager"), wxDefaultPosition,
                                  wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    dialog.SetFeatureInfo(m_artworkImageList, &m_thumbnails.GetGrid(), &m_catalogue->GetDetailsGrid(),
                          &m_catalogue->GetCategoryNameGrid(), m_catalogue->GetSetNames(), m_featureUISize);
    // The dialog works with pointers into this panel's catalogue and thumbnails, so neither may be
    // rebuilt while it is open.
    dialog.ShowModal();
    // The user may have changed the list files, so they are read again first, then the choices and
    // then the two controls that depend on them. The record is sent afterwards because
    // LoadFillList may have given it other entries.
    LoadLists();
    LoadListCombo();
    LoadFeatureListUserCtrl();
    LoadFillList();
    SendPropertiesUpdate();
}

void CFeaturePropPanel::OnMultiCheckClick(wxCommandEvent&)
{
    const bool cycling = m_multiCheck->Get3StateValue() == wxCHK_CHECKED;
    m_properties.SetMultipleImage(cycling);
    m_randomRadio->Enable(cycling);
    m_orderRadio->Enable(cycling);
    ShowFillNotebook(cycling);
    if (cycling) {
        // Puts the selected list into the record before the send below. Setting a radio button
        // from code raises no event, so the mode isn't stored or sent a second time.
        LoadFillList();
        if (m_properties.GetMultipleMode() == FEATURE_LIST_MODE_RANDOM)
            m_randomRadio->SetValue(true);
        else
            m_orderRadio->SetValue(true);
    }
    m_core.Send(PROPERTY_CHANGE_EDIT, true);
    // The two notebooks have just changed places, and the one now shown needs its size.
    Layout();
    Refresh();
}

void CFeaturePropPanel::OnRandomRadioSelected(wxCommandEvent&)
{
    m_properties.SetMultipleMode(FEATURE_LIST_MODE_RANDOM);
    m_core.Send(PROPERTY_CHANGE_EDIT, true);
}

void CFeaturePropPanel::OnOrderRadioSelected(wxCommandEvent&)
{
    m_properties.SetMultipleMode(FEATURE_LIST_MODE_IN_ORDER);
    m_core.Send(PROPERTY_CHANGE_EDIT, true);
}

void CFeaturePropPanel::OnInitDialog(wxInitDialogEvent&)
{
    SetSizedBitmaps();
    // If the image couldn't be loaded, the button is left without a picture.
    if (m_lightBitmap.IsOk()) {
        m_lightBlockButton->SetBitmapLabel(m_lightBitmap);
        m_lightBlockButton->SetBitmapPosition(wxLEFT);
    }
}

// ---------------------------------------------------------------- look

void CFeaturePropPanel::SetSizes(UISize buttonSize, UISize featureSize)
{
    // No control is touched here, so the sizes can be given before Create. CreateControls then
    // passes m_featureUISize on to ProcessSets.
    m_uiSize = buttonSize;
    m_featureUISize = featureSize;
    SetSizedBitmaps();
}

void CFeaturePropPanel::SetSizedBitmaps()
{
    wxString suffix;
    switch (m_uiSize) {
    case UI_SIZE_SMALL: break;
    case UI_SIZE_MEDIUM: suffix = "MD"; break;
    case UI_SIZE_LARGE: suffix = "LG"; break;
    // An unknown size keeps the bitmap loaded before.
    default: return;
    }
    const wxString folder = m_appColorTemp == APP_COLOR_COOL ? "/Dialog Buttons/Blue/" : "/Dialog Buttons/Orange/";
    // The parts join to one resource name: with a colour temperature other than cool and the
    // medium size it is "/Dialog Buttons/Orange/LightMD".
    m_lightBitmap = LoadResourceImage(folder + "Light" + suffix);
}

void CFeaturePropPanel::SetBitmapsToButtons()
{
    // The button exists only after CreateControls; before that there is nothing to update.
    if (m_lightBlockButton == nullptr)
        return;
    if (m_lightBitmap.IsOk()) {
        m_lightBlockButton->SetBitmapLabel(m_lightBitmap);
        m_lightBlockButton->SetBitmapPosition(wxLEFT);
        m_lightBlockButton->SetBitmapDisabled(m_lightBitmap.ConvertToDisabled(255));
    }
    // The new picture may differ in size, so the cached best size is dropped before it is asked
    // for again, and the panel is then fitted around the button.
    m_lightBlockButton->InvalidateBestSize();
    m_lightBlockButton->SetSize(m_lightBlockButton->GetBestSize());
    if (wxSizer* sizer = GetSizer())
        sizer->Fit(this);
    Refresh();
}

void CFeaturePropPanel::SetAppColorTemp(AppColorTemp temperature)
{
    // Stored before SetSizedBitmaps, which picks the image folder by it; the button is then given
    // the image just loaded. The colour pickers are used without a check, so the panel must have
    // been created.
    m_appColorTemp = temperature;
    m_inkColorPicker->SetAppColorTemp(temperature);
    m_strokeColorPicker->SetAppColorTemp(temperature);
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CFeaturePropPanel::SetAppColorTheme(AppColorTheme theme)
{
    m_appColorTheme = theme;
    m_core.theme = theme;
    m_inkColorPicker->SetAppColorTheme(theme);
    m_strokeColorPicker->SetAppColorTheme(theme);
    const bool dark = theme == APP_THEME_DARK;
    const bool light = theme == APP_THEME_LIGHT;
    const auto paint = [](wxWindow* window, const wxColour& background, const wxColour& foreground) {
        window->SetBackgroundColour(background);
        window->SetForegroundColour(foreground);
    };
    SetBackgroundColour(dark ? g_darkWindowBackgroundColor : g_unsetColor);
    // Reaches only the panel's direct children. What lies on the notebook pages is one level
    // deeper and is painted in the loop over the notebooks.
    for (wxWindow* child : GetChildren()) {
        if (dark)
            paint(child, g_darkWindowBackgroundColor, g_darkWindowForegroundColor);
        else
            paint(child, g_unsetColor, g_unsetColor);
    }
    // the notebook pages and what they hold take the window colour in the light look
    const wxColour pageBackground = dark    ? g_darkWindowBackgroundColor
                                    : light ? wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)
                                            : g_unsetColor;
    const wxColour pageForeground = dark ? g_darkWindowForegroundColor : g_unsetColor;
    for (wxNotebook* book : {m_catalogueNotebook, m_fillNotebook})
        for (size_t i = 0; i < book->GetPageCount(); ++i) {
            wxWindow* page = book->GetPage(i);
            paint(page, pageBackground, pageForeground);
            for (wxWindow* child : page->GetChildren())
                paint(child, pageBackground, pageForeground);
        }
    const wxColour labelBackground = dark ? g_darkWindowBackgroundColor : light ? *wxWHITE : g_unsetColor;
    // The label is a child of the search page and was painted with it in the loop above. Its own
    // background therefore has to be set afterwards, or the page colour would replace it.
    paint(m_noMatchesLabel, labelBackground, pageForeground);
    Refresh();
}
