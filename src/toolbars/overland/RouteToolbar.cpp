/*
 * Runs the settings bar shared by the road, railroad and river tools, which differ by their Design
 * and by control slots left null. The record drives the display: SetToolBar fills it and
 * UpdateToolBar derives the pressed toggles and visible controls from it, while a click handler
 * writes the record and then posts it whole. The bar either draws with a pen or draws a primitive,
 * and m_lastPen carries the pen across the second state. Reports from the nested pen and shape
 * panels are caught here, merged into the record and sent on as the bar's own.
 */
#include "toolbars/overland/RouteToolbar.h"

#include <memory>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/textctrl.h>
#include "controls/ComboSlider.h"
#include "controls/previews/PenPreviewStatic.h"
#include "dialogs/common/TypedNumber.h"
#include "frame/SettingsChangeEvent.h"
#include "toolbars/MapPenPanel.h"
#include "toolbars/MapShapePanel.h"
#include "toolbars/ToolbarPattern.h"

namespace {

using R = CRouteToolbar;
// One index ties a toggle to its image and its tip, so kToggles, kTips and kImageNames must keep
// the same order. From index 1 on, the index less one is the shape kind: rectangle 0, ellipse 1,
// polygon 2.
const R::Control kToggles[R::kImageCount] = {R::FREESHAPE, R::RECTANGLE, R::ELLIPSE, R::POLYGON};
// Plain source strings; the translation is looked up when CreateControls sets the tips.
const char* const kTips[R::kImageCount] = {"Pen Draw", "Rectangle Draw", "Ellipse Draw", "Polygon Draw"};
// The railroad's three pens, by entry.
const MapPenType kRailroadPens[3] = {PEN_BEZIER, PEN_LINE, PEN_FREEHAND};

}  // namespace

const char* const CRouteToolbar::kImageNames[kImageCount] = {"FreeShape", "RectangleShape", "EllipseShape",
                                                             "PolygonShape"};

// The id blocks do not overlap: road takes 14000 to 14009, railroad 13400 to 13409, and river
// 13800 to 13813 because of its extra controls. The window itself defaults to one less than the
// first id, such as 13999 for the road.
const CRouteToolbar::Design CRoadToolbar::kDesign = {"Road Toolbar", TOOL_ROAD, 7, 14000, true, false};
const CRouteToolbar::Design CRailroadToolbar::kDesign = {"Railroad Toolbar", TOOL_RAILROAD, 21, 13400, false, false};
const CRouteToolbar::Design CRiverToolbar::kDesign = {"River Toolbar", TOOL_RIVER, 6, 13800, true, true};

wxIMPLEMENT_DYNAMIC_CLASS(CRoadToolbar, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CRailroadToolbar, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(CRiverToolbar, wxPanel);

// The body is here and not in the header, so the instantiations below have to follow it. A further
// record type needs its own instantiation line here, or the link fails.
template <class Record>
void TRouteToolbar<Record>::SendSettingsUpdate()
{
    SendToolSettings(m_settings, GetDesign().settingsCode);
}
template class TRouteToolbar<CRoadToolSettings>;
template class TRouteToolbar<CRailroadToolSettings>;
template class TRouteToolbar<CRiverToolSettings>;

// The entries match any id because the real ids depend on the Design. The handlers for the bar's
// own controls compare the event's id with Id() and skip what is not theirs, which matters because
// command events also climb up from controls inside the nested panels.
wxBEGIN_EVENT_TABLE(CRouteToolbar, wxPanel)
    EVT_COMMAND(wxID_ANY, UWM_SETTINGS_CHANGE, CRouteToolbar::OnSettingsChange)
    EVT_TOGGLEBUTTON(wxID_ANY, CRouteToolbar::OnToggleClick)
    EVT_CHOICE(wxID_ANY, CRouteToolbar::OnPenTypeComboSelected)
    EVT_CHECKBOX(wxID_ANY, CRouteToolbar::OnCheckClick)
    EVT_TEXT(wxID_ANY, CRouteToolbar::OnBranchUpdated)
wxEND_EVENT_TABLE()

bool CRouteToolbar::CreateBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // This is reached from the concrete bar's constructor body or from a later Create, so the
    // virtual Settings() and DeltaSettings() already lead to the finished record.
    return CreateToolbarPanel(this, parent, id, pos, size, style, [this] { CreateControls(); });
}

// The Pen Draw toggle's id plus: the toggles 0-3, the pen label 4, the choice 5, then the pen
// panel or preview, the shape panel, "Merge" and "Following" (one further on the river bar), then
// the river's "Delta" 11, its "Branches" label 4 (the pen label's id) and field 13.
int CRouteToolbar::Id(Control control) const
{
    // The river bar leaves offset 6 unused and moves the next four up by one: Following is 14000 +
    // 9 = 14009 on the road and 13800 + 10 = 13810 on the river.
    const int shift = m_design.delta ? 1 : 0;
    int k = 0;
    switch (control) {
    case FREESHAPE: case RECTANGLE: case ELLIPSE: case POLYGON: k = control; break;
    // The shared id does no harm to the code here, which reaches both labels through m_controls
    // and not by id.
    case PEN_LABEL: case BRANCHES_LABEL: k = 4; break;
    case PEN_CHOICE: k = 5; break;
    case PEN_VIEW: k = 6 + shift; break;
    case SHAPE_PANEL: k = 7 + shift; break;
    case MERGE: k = 8 + shift; break;
    case FOLLOWING: k = 9 + shift; break;
    case DELTA: k = 11; break;
    case BRANCHES: k = 13; break;
    default: return wxID_STATIC;
    }
    return m_design.firstId + k;
}

CMapPenPanel* CRouteToolbar::GetPenPanel() const
{
    // PEN_VIEW holds one of two different classes, so the flag that chose the class in
    // CreateControls must also guard the cast.
    return m_design.fractalPens ? static_cast<CMapPenPanel*>(m_controls[PEN_VIEW]) : nullptr;
}

CPenPreviewStatic* CRouteToolbar::GetPenPreview() const
{
    return m_design.fractalPens ? nullptr : static_cast<CPenPreviewStatic*>(m_controls[PEN_VIEW]);
}

CMapShapePanel* CRouteToolbar::GetShapePanel() const
{
    return static_cast<CMapShapePanel*>(m_controls[SHAPE_PANEL]);
}

wxComboSlider* CRouteToolbar::GetBranchesField() const
{
    return static_cast<wxComboSlider*>(m_controls[BRANCHES]);
}

int CRouteToolbar::PenOfEntry(int entry) const
{
    // On these bars the entry and the pen are the same number, with PEN_FREEHAND as the last one.
    if (m_design.fractalPens)
        return entry >= 0 && entry <= PEN_FREEHAND ? entry : -1;
    return entry >= 0 && entry < 3 ? kRailroadPens[entry] : -1;
}

int CRouteToolbar::EntryOfPen(int pen) const
{
    if (m_design.fractalPens)
        return pen >= 0 && pen <= PEN_FREEHAND ? pen : -1;
    // This searches the table backwards: PEN_LINE gives entry 1, while PEN_SHAPE is not in it and
    // ends in -1.
    for (int entry = 0; entry < 3; ++entry)
        if (kRailroadPens[entry] == pen)
            return entry;
    return -1;
}

void CRouteToolbar::CreateControls()
{
    SetName(m_design.name);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    // The images are loaded first because each toggle is constructed with its own.
    SetSizedBitmaps();

    auto line = [this] { return new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL); };
    auto check = [this](Control c, const wxString& text) {
        auto* box = new wxCheckBox(this, Id(c), text);
        box->SetValue(false);
        return box;
    };
    for (int b = 0; b < kImageCount; ++b) {
        auto* toggle = new wxBitmapToggleButton(this, Id(kToggles[b]), m_images[b], wxDefaultPosition, wxDefaultSize,
                                                wxBU_EXACTFIT, wxDefaultValidator, "check");
        toggle->SetValue(false);
        m_controls[kToggles[b]] = toggle;
    }
    m_controls[SEPARATOR_A] = line();
    m_controls[PEN_LABEL] = new wxStaticText(this, Id(PEN_LABEL), _("Pen"));
    m_controls[PEN_CHOICE] = new wxChoice(this, Id(PEN_CHOICE));
    if (m_design.fractalPens) {
        auto* penPanel = new CMapPenPanel();
        penPanel->Create(this, Id(PEN_VIEW), wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        penPanel->SetExtraStyle(0);
        m_controls[PEN_VIEW] = penPanel;
    } else {
        m_controls[PEN_VIEW] = new CPenPreviewStatic(this, Id(PEN_VIEW), wxDefaultPosition, wxSize(55, 20), 0);
    }
    auto* shapePanel = new CMapShapePanel();
    shapePanel->Create(this, Id(SHAPE_PANEL), wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    shapePanel->SetExtraStyle(0);
    m_controls[SHAPE_PANEL] = shapePanel;
    m_controls[SEPARATOR_B] = line();
    m_controls[MERGE] = check(MERGE, _("Merge"));
    m_controls[FOLLOWING] = check(FOLLOWING, _("Following"));
    if (m_design.delta) {
        m_controls[SEPARATOR_DELTA] = line();
        m_controls[DELTA] = check(DELTA, _("Delta"));
        m_controls[BRANCHES_LABEL] = new wxStaticText(this, Id(BRANCHES_LABEL), _("Branches"));
        auto* branches = new wxComboSlider(this, Id(BRANCHES), wxEmptyString, wxDefaultPosition, wxSize(40, -1),
                                           wxTE_PROCESS_ENTER, wxDefaultValidator, "comboBox");
        // 40 pixels, unless the toolkit's entry needs more to show two digits beside the button
        wxTextCtrl* entry = branches->GetTextCtrl();
        // This adds the width the text part needs for two digits to the width the rest of the
        // control takes. If the text needs 28 and the rest 18, least is 46 and replaces the 40;
        // with 25 and 12 the sum is 37 and the 40 stays.
        const int least = entry->GetSizeFromTextSize(entry->GetTextExtent("88")).x +
                          branches->GetSize().x - entry->GetSize().x;
        if (least > 40)
            branches->SetMinSize(wxSize(least, -1));
        m_controls[BRANCHES] = branches;
    }
    // The row is filled in enum order. Road and railroad leave the last four slots null.
    // Separators are told apart by their class, so that they alone stretch to the height of the
    // row.
    for (wxWindow* control : m_controls) {
        if (control == nullptr)
            continue;
        if (dynamic_cast<wxStaticLine*>(control) != nullptr)
            sizer->Add(control, 0, wxEXPAND | wxALL, 5);
        else
            sizer->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }

    if (m_design.delta) {
        // Focus events do not climb to the parent as command events do, so this one is bound on
        // the field itself and not in the event table.
        m_controls[BRANCHES]->Bind(wxEVT_KILL_FOCUS, &CRouteToolbar::OnKillFocus, this);
        GetBranchesField()->SetRange(kBranchesLow, kBranchesHigh);
        GetBranchesField()->SetUnits(wxEmptyString);
    }
    for (int b = 0; b < kImageCount; ++b)
        m_controls[kToggles[b]]->SetToolTip(wxGetTranslation(kTips[b]));
    auto* choice = static_cast<wxChoice*>(m_controls[PEN_CHOICE]);
    if (m_design.fractalPens) {
        AppendMapPenEntries(choice);
    } else {
        choice->Append(wxGetTranslation(wxString::FromUTF8("B\xc3\xa9zier curve")));
        choice->Append(_("Line"));
        choice->Append(_("Freehand"));
    }
    // This comes last because it selects a choice entry and writes the branch count, so the
    // entries and the range must already be set.
    UpdateToolBar();
}

void CRouteToolbar::TakeMapValues(double resolution, double scaleUnits, double scalePixels)
{
    // The values are only stored here; the shape panel gets them the next time FeedShapePanel
    // runs.
    m_resolution = resolution;
    m_scaleUnits = scaleUnits;
    m_scalePixels = scalePixels;
}

void CRouteToolbar::Press(Control control, bool pressed)
{
    static_cast<wxBitmapToggleButton*>(m_controls[control])->SetValue(pressed);
}

void CRouteToolbar::ShowPenStateControls(bool show)
{
    // Merge is not in the list because it stays visible in both states. The null test lets the
    // same loop serve road and railroad, where only Following is present.
    for (Control c : {FOLLOWING, SEPARATOR_DELTA, DELTA, BRANCHES_LABEL, BRANCHES})
        if (m_controls[c] != nullptr)
            m_controls[c]->Show(show);
}

void CRouteToolbar::EnableBranches(bool enable)
{
    for (Control c : {BRANCHES_LABEL, BRANCHES})
        if (m_controls[c] != nullptr)
            m_controls[c]->Enable(enable);
}

// Only the base part of the record enters a panel; the map values go with it.
void CRouteToolbar::FeedShapePanel()
{
    CMapShapePanel* panel = GetShapePanel();
    panel->SetToolSettings(Settings());
    panel->SetMapValues(m_resolution, m_scaleUnits, m_scalePixels);
    panel->UpdateToolBar();
}

void CRouteToolbar::RefreshPenPanelHidden()
{
    // Freeze and Thaw have to stay paired, or the bar would stop repainting.
    Freeze();
    GetPenPanel()->Hide();
    GetPenPanel()->SetToolBar(Settings());
    GetPenPanel()->Show();
    Thaw();
}

void CRouteToolbar::UpdateToolBar()
{
    // A record set before the controls exist is kept, and is shown when CreateControls calls this
    // method at its end.
    if (m_controls[FREESHAPE] == nullptr)
        return;
    CToolSettings& settings = Settings();
    const int pen = settings.PenType;
    // 1. and 2. the choice, and the pen "Pen Draw" goes back to
    SelectEntry(static_cast<wxChoice*>(m_controls[PEN_CHOICE]), EntryOfPen(pen));
    // A record that arrives with the shape pen leaves m_lastPen alone. On a new bar that is
    // PEN_LINE, so Pen Draw still has a pen to go back to.
    if (pen != PEN_SHAPE)
        m_lastPen = settings.PenType;
    if (!m_design.fractalPens)
        GetPenPreview()->SetPreviewParameters(settings);
    // 3.
    if (CRiverToolSettings* river = DeltaSettings())
        static_cast<wxCheckBox*>(m_controls[DELTA])->SetValue(river->m_Delta);
    static_cast<wxCheckBox*>(m_controls[MERGE])->SetValue(settings.Merge);
    static_cast<wxCheckBox*>(m_controls[FOLLOWING])->SetValue(settings.Following);
    // 4.-6. the state; the railroad leaves everything as it is for a pen it does not offer
    if (pen == PEN_SHAPE) {
        // Kind 1, for example, releases Pen Draw, presses Ellipse and releases the other two. A
        // kind outside 0 to 2 leaves all four toggles untouched.
        if (settings.ShapeKind >= 0 && settings.ShapeKind <= 2) {
            Press(FREESHAPE, false);
            for (int k = 0; k < 3; ++k)
                Press(kToggles[k + 1], settings.ShapeKind == k);
        }
        m_controls[PEN_LABEL]->Hide();
        m_controls[PEN_CHOICE]->Hide();
        FeedShapePanel();
        GetShapePanel()->Show();
        m_controls[PEN_VIEW]->Hide();
        ShowPenStateControls(false);
    } else if (m_design.fractalPens || EntryOfPen(pen) >= 0) {
        Press(FREESHAPE, true);
        for (Control c : {RECTANGLE, ELLIPSE, POLYGON})
            Press(c, false);
        m_controls[PEN_LABEL]->Show();
        m_controls[PEN_CHOICE]->Show();
        if (pen == PEN_FREEHAND) {
            m_controls[PEN_VIEW]->Hide();
        } else {
            // The panel takes the record before it is shown. The railroad has no panel, and its
            // preview was already fed above.
            if (GetPenPanel() != nullptr)
                GetPenPanel()->SetToolBar(settings);
            m_controls[PEN_VIEW]->Show();
        }
        GetShapePanel()->Hide();
        ShowPenStateControls(true);
    }
    // 7. and 8. the river's branches
    if (CRiverToolSettings* river = DeltaSettings()) {
        EnableBranches(river->m_Delta);
        // The text event from this write finds the number equal to the stored one, so
        // OnBranchUpdated returns without posting.
        GetBranchesField()->SetValue(wxString::Format("%d", river->m_Branches));
    }
    // Controls were shown or hidden above, so the row is laid out again and the bar fitted to its
    // new width.
    Layout();
    Fit();
}

void CRouteToolbar::OnToggleClick(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id == Id(FREESHAPE))
        OnFreeshapeClick();
    else if (id == Id(RECTANGLE))
        OnPrimitiveClick(0);
    else if (id == Id(ELLIPSE))
        OnPrimitiveClick(1);
    else if (id == Id(POLYGON))
        OnPrimitiveClick(2);
    else
        event.Skip();
}

// Back to the pen last used. The clicked toggle keeps the state the click gave it.
void CRouteToolbar::OnFreeshapeClick()
{
    CToolSettings& settings = Settings();
    // Kind 3 is one past the primitives and marks drawing by pen; OnPrimitiveClick tests for it.
    settings.ShapeKind = 3;
    settings.PenType = m_lastPen;
    for (Control c : {RECTANGLE, ELLIPSE, POLYGON})
        Press(c, false);
    m_controls[PEN_LABEL]->Show();
    m_controls[PEN_CHOICE]->Show();
    SelectEntry(static_cast<wxChoice*>(m_controls[PEN_CHOICE]), EntryOfPen(settings.PenType));
    if (m_design.fractalPens) {
        GetShapePanel()->Hide();
        ShowPenStateControls(true);
        // RefreshPenPanelHidden ends by showing the panel, so freehand must not go through it.
        if (settings.PenType == PEN_FREEHAND)
            GetPenPanel()->Hide();
        else
            RefreshPenPanelHidden();
    } else {
        GetPenPreview()->SetPreviewParameters(settings);
        GetPenPreview()->Show(settings.PenType != PEN_FREEHAND);
        GetShapePanel()->Hide();
        ShowPenStateControls(true);
    }
    SendSettingsUpdate();
    Layout();
    Fit();
}

void CRouteToolbar::OnPrimitiveClick(int shapeKind)
{
    CToolSettings& settings = Settings();
    // Leaving the pen: the item being drawn is finished with the old settings first, as both
    // events are queued in this order.
    if (settings.ShapeKind == 3) {
        // A change from one primitive to another, such as 0 to 2, does not come here, because the
        // kind is then no longer 3.
        wxCommandEvent finish(UWM_FORCE_FINISHITEM, 0);
        finish.SetInt(TOOL_TYPE_CREATE);
        finish.SetExtraLong(m_design.tool);
        PostToMainFrame(finish);
    }
    settings.ShapeKind = shapeKind;
    // m_lastPen is left alone here, which is what lets Pen Draw bring back the earlier pen.
    settings.PenType = PEN_SHAPE;
    Press(FREESHAPE, false);
    // The clicked toggle is left as the click set it: for kind 1 only kToggles[1] and kToggles[3]
    // are released.
    for (int k = 0; k < 3; ++k)
        if (k != shapeKind)
            Press(kToggles[k + 1], false);
    m_controls[PEN_LABEL]->Hide();
    m_controls[PEN_CHOICE]->Hide();
    FeedShapePanel();
    GetShapePanel()->Show();
    m_controls[PEN_VIEW]->Hide();
    ShowPenStateControls(false);
    SendSettingsUpdate();
    Layout();
    Fit();
}

void CRouteToolbar::OnPenTypeComboSelected(wxCommandEvent& event)
{
    if (event.GetId() != Id(PEN_CHOICE)) {
        event.Skip();
        return;
    }
    CToolSettings& settings = Settings();
    // An empty selection gives -1 and keeps the stored pen. On the railroad, entry 2 gives
    // PEN_FREEHAND.
    const int pen = PenOfEntry(event.GetSelection());
    if (pen >= 0)
        settings.PenType = static_cast<MapPenType>(pen);
    m_lastPen = settings.PenType;
    UpdateToolBar();
    SendSettingsUpdate();
}

void CRouteToolbar::OnCheckClick(wxCommandEvent& event)
{
    const int id = event.GetId();
    const bool ticked = event.GetInt() != 0;
    if (id == Id(MERGE)) {
        Settings().Merge = ticked;
    } else if (id == Id(FOLLOWING)) {
        Settings().Following = ticked;
    } else if (id == Id(DELTA) && DeltaSettings() != nullptr) {
        DeltaSettings()->m_Delta = ticked;
        // Unticking Delta disables the branch field but leaves its number in the record.
        EnableBranches(ticked);
    } else {
        event.Skip();
        return;
    }
    SendSettingsUpdate();
}

// While typing, a number is taken at once only when it lies in 2-8 and differs from the stored
// one; anything else waits for the field to lose the focus.
void CRouteToolbar::OnBranchUpdated(wxCommandEvent& event)
{
    CRiverToolSettings* river = DeltaSettings();
    // The slot is null until the field's constructor has returned, so a text event raised during
    // construction is skipped.
    if (river == nullptr || m_controls[BRANCHES] == nullptr || event.GetId() != Id(BRANCHES)) {
        event.Skip();
        return;
    }
    const int typed = TypedInt(GetBranchesField()->GetValue());
    // With 4 stored, typing 6 is stored and posted at once, while 1 or 12 changes nothing yet.
    if (typed < kBranchesLow || typed > kBranchesHigh || typed == river->m_Branches)
        return;
    river->m_Branches = typed;
    SendSettingsUpdate();
}

// Leaving the field puts a value out of range (or no number) back into range without a message.
void CRouteToolbar::OnKillFocus(wxFocusEvent& event)
{
    CRiverToolSettings* river = DeltaSettings();
    if (river != nullptr && m_controls[BRANCHES] != nullptr) {
        // With 4 stored, leaving the field at 12 stores 8 and leaving it at 1 stores 2. When the
        // number equals the stored one, only the text is rewritten and nothing is posted.
        const int typed = TypedInt(GetBranchesField()->GetValue());
        if (typed == river->m_Branches) {
            GetBranchesField()->SetValue(wxString::Format("%d", river->m_Branches));
        } else {
            // stored before the text is rewritten, so that the rewrite's own text event finds it
            // equal and posts nothing
            river->m_Branches = typed < kBranchesLow ? kBranchesLow : typed > kBranchesHigh ? kBranchesHigh : typed;
            GetBranchesField()->SetValue(wxString::Format("%d", river->m_Branches));
            SendSettingsUpdate();
        }
    }
    // The field's own focus handling still has to run, so the event is passed on.
    event.Skip();
}

// A panel's report: road and river take the fields of the panel that sent it (by its id), the
// railroad the shape fields whatever the id. The copy is freed in every case.
void CRouteToolbar::OnSettingsChange(wxCommandEvent& event)
{
    const std::unique_ptr<CToolSettingsHolder> holder = TakeSettingsHolder(event);
    if (holder) {
        // The reference points into what the holder owns, so it must not be kept beyond this
        // method.
        const CToolSettings& report = *holder->GetSettings();
        if (!m_design.fractalPens || event.GetId() == Id(SHAPE_PANEL))
            TakeShapePanelFields(Settings(), report);
        else if (event.GetId() == Id(PEN_VIEW))
            TakePenPanelFields(Settings(), report);
    }
    // The event is not skipped, so the panel's report stops here and the bar's whole record goes
    // out in its place, even when no field was taken.
    SendSettingsUpdate();
}

void CRouteToolbar::SetUISize(UISize size)
{
    // Before the controls exist this only stores the size and loads the images; CreateControls
    // later loads them again for the stored size.
    m_uiSize = size;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CRouteToolbar::SetAppColorTemp(AppColorTemp temperature)
{
    // Size and temperature are kept apart, so changing one reloads the images with the other as it
    // was.
    m_colorTemp = temperature;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CRouteToolbar::SetSizedBitmaps()
{
    LoadToolbarImages(m_uiSize, m_colorTemp, kImageNames, kImageCount, m_images);
}

void CRouteToolbar::SetBitmapsToButtons()
{
    // Testing the first toggle is enough, since CreateControls makes all four in one loop.
    if (m_controls[FREESHAPE] == nullptr)
        return;
    wxAnyButton* buttons[kImageCount];
    for (int b = 0; b < kImageCount; ++b)
        buttons[b] = static_cast<wxAnyButton*>(m_controls[kToggles[b]]);
    PutImagesOnButtons(this, buttons, m_images, kImageCount);
}

void CRouteToolbar::SetAppColorTheme(AppColorTheme theme)
{
    // The nested panels are given the theme through their own methods. The null tests cover the
    // railroad, which has no pen panel, and a bar whose controls are not created yet.
    ColourToolbar(this, theme, [this, theme] {
        if (GetPenPanel() != nullptr)
            GetPenPanel()->SetAppColorTheme(theme);
        if (GetShapePanel() != nullptr)
            GetShapePanel()->SetAppColorTheme(theme);
    });
}
