/*
 * Builds the row of controls and keeps it in step with one settings record, which the code reaches
 * through the subclass's Settings(). A user action writes the record, adjusts the controls and
 * then calls SendSettingsUpdate; a record from the host goes through TakeMapValues to
 * UpdateToolBar and is not posted. m_savedPen carries the last drawing pen across a spell with a
 * primitive shape, when the record's pen is PEN_SHAPE. The entries of m_controls stay null until
 * CreateControls has run, so the setters the host may call earlier test for that.
 */
#include "toolbars/dungeon/PenShapeToolbar.h"

#include <memory>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include "controls/previews/PenPreviewStatic.h"
#include "frame/SettingsChangeEvent.h"
#include "toolbars/MapShapePanel.h"
#include "toolbars/ToolbarPattern.h"

namespace {

// k of the control ids block × 100 + k; the separators take the static id.
enum : int {
    // The four toggles must stay consecutive and in the order of the Control enum, kImageNames and
    // kTips, because CreateControls adds one index to all of them. With block 125 Freeshape gets
    // 12500, Polygon 12503 and Merge 12508.
    K_FREESHAPE = 0, K_RECTANGLE = 1, K_ELLIPSE = 2, K_POLYGON = 3, K_PEN_LABEL = 4, K_PEN_CHOICE = 5,
    K_PEN_PREVIEW = 6, K_SHAPE_PANEL = 7, K_MERGE = 8, K_FOLLOWING = 9
};

const char* const kTips[CPenShapeToolbar::kImageCount] = {"Pen Draw", "Rectangle Draw", "Ellipse Draw",
                                                          "Polygon Draw"};
// The pens of the choice's entries: the wall bar offers the first two.
const MapPenType kEntryPens[3] = {PEN_BEZIER, PEN_LINE, PEN_FREEHAND};

}  // namespace

const char* const CPenShapeToolbar::kImageNames[kImageCount] = {"FreeShape", "RectangleShape", "EllipseShape",
                                                                "PolygonShape"};

// Command events climb from child to parent, so with wxID_ANY these handlers can also receive
// events from inside the shape panel. The toggle, choice and check handlers therefore compare ids
// and skip what is not theirs.
wxBEGIN_EVENT_TABLE(CPenShapeToolbar, wxPanel)
    EVT_COMMAND(wxID_ANY, UWM_SETTINGS_CHANGE, CPenShapeToolbar::OnSettingsChange)
    EVT_TOGGLEBUTTON(wxID_ANY, CPenShapeToolbar::OnToggleClick)
    EVT_CHOICE(wxID_ANY, CPenShapeToolbar::OnPenTypeComboSelected)
    EVT_CHECKBOX(wxID_ANY, CPenShapeToolbar::OnCheckClick)
wxEND_EVENT_TABLE()

bool CPenShapeToolbar::CreateBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
{
    // CreateControls ends in UpdateToolBar, which calls the pure virtual Settings(). This must
    // therefore not run from this class's constructor; the subclass calls Create from its own
    // constructor body, when its record already exists.
    return CreateToolbarPanel(this, parent, id, pos, size, style, [this] { CreateControls(); });
}

CMapShapePanel* CPenShapeToolbar::GetShapePanel() const
{
    // Null before the controls exist, which SetAppColorTheme relies on.
    return static_cast<CMapShapePanel*>(m_controls[SHAPE_PANEL]);
}

CPenPreviewStatic* CPenShapeToolbar::GetPenPreview() const
{
    return static_cast<CPenPreviewStatic*>(m_controls[PEN_PREVIEW]);
}

ShapeDrawControls CPenShapeToolbar::ShapeControls() const
{
    auto toggle = [this](Control c) { return static_cast<wxBitmapToggleButton*>(m_controls[c]); };
    // The initialisers are positional, and the toggles go by shape kind, 0 to 2 for the primitives
    // and then Freeshape, not in Control order. The struct is built afresh on each call, so it
    // carries the current map values.
    return {{toggle(RECTANGLE), toggle(ELLIPSE), toggle(POLYGON), toggle(FREESHAPE)},
            m_controls[PEN_LABEL],
            static_cast<wxChoice*>(m_controls[PEN_CHOICE]),
            GetPenPreview(),
            GetShapePanel(),
            m_resolution,
            m_worldUnitValue,
            m_mapUnit};
}

void CPenShapeToolbar::CreateControls()
{
    SetName(m_kind.name);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    // The images must be loaded before the loop below builds the toggles from them.
    SetSizedBitmaps();

    for (int b = 0; b < kImageCount; ++b) {
        auto* toggle = new wxBitmapToggleButton(this, Id(K_FREESHAPE + b), m_images[b], wxDefaultPosition,
                                                wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator, "check");
        toggle->SetValue(false);
        m_controls[FREESHAPE + b] = toggle;
    }
    m_controls[SEPARATOR_A] = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    m_controls[PEN_LABEL] = new wxStaticText(this, Id(K_PEN_LABEL), _("Pen"));
    m_controls[PEN_CHOICE] = new wxChoice(this, Id(K_PEN_CHOICE));
    m_controls[PEN_PREVIEW] = new CPenPreviewStatic(this, Id(K_PEN_PREVIEW), wxDefaultPosition, wxSize(55, 20), 0);
    auto* panel = new CMapShapePanel();
    panel->Create(this, Id(K_SHAPE_PANEL), wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    panel->SetExtraStyle(0);
    m_controls[SHAPE_PANEL] = panel;
    m_controls[SEPARATOR_B] = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    auto* merge = new wxCheckBox(this, Id(K_MERGE), _("Merge"));
    merge->SetValue(false);
    m_controls[MERGE] = merge;
    if (m_kind.pathFamily) {
        auto* following = new wxCheckBox(this, Id(K_FOLLOWING), _("Following"));
        following->SetValue(false);
        m_controls[FOLLOWING] = following;
    }
    for (int c = 0; c < CONTROL_COUNT; ++c) {
        // The wall bar leaves FOLLOWING null; the other children enter the sizer in enum order,
        // which is their order on screen.
        if (m_controls[c] == nullptr)
            continue;
        if (c == SEPARATOR_A || c == SEPARATOR_B)
            sizer->Add(m_controls[c], 0, wxEXPAND | wxALL, 5);
        else
            sizer->Add(m_controls[c], 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    }

    for (int b = 0; b < kImageCount; ++b)
        m_controls[FREESHAPE + b]->SetToolTip(wxGetTranslation(kTips[b]));
    auto* choice = static_cast<wxChoice*>(m_controls[PEN_CHOICE]);
    // The entries must follow kEntryPens, since a selection index is used directly as an index
    // into that table.
    choice->Append(wxGetTranslation(wxString::FromUTF8("B\xc3\xa9zier curve")));
    choice->Append(_("Line"));
    if (m_kind.pathFamily)
        choice->Append(_("Freehand"));
    UpdateToolBar();
}

void CPenShapeToolbar::TakeMapValues(double resolution, double worldUnitValue, double mapUnit)
{
    // The values are stored first because UpdateToolBar may feed them to the shape panel through
    // ShapeControls.
    m_resolution = resolution;
    m_worldUnitValue = worldUnitValue;
    m_mapUnit = mapUnit;
    UpdateToolBar();
}

void CPenShapeToolbar::Press(Control control, bool pressed)
{
    // SetValue on a toggle raises no click event, so showing a record does not post it back.
    static_cast<wxBitmapToggleButton*>(m_controls[control])->SetValue(pressed);
}

void CPenShapeToolbar::ShowFollowing(bool show)
{
    if (m_controls[FOLLOWING] != nullptr)
        m_controls[FOLLOWING]->Show(show);
}

// Pen 1 selects "Bézier curve", 3 "Line", 4 "Freehand" where offered; others leave the choice.
void CPenShapeToolbar::SelectPenEntry()
{
    auto* choice = static_cast<wxChoice*>(m_controls[PEN_CHOICE]);
    // The entry count bounds the table: the wall bar's choice has two entries, so PEN_FREEHAND
    // finds no match there.
    for (unsigned entry = 0; entry < choice->GetCount(); ++entry)
        if (kEntryPens[entry] == Settings().PenType)
            choice->SetSelection(static_cast<int>(entry));
}

void CPenShapeToolbar::ShowFreeshapeState(bool preview)
{
    Press(FREESHAPE, true);
    for (Control c : {RECTANGLE, ELLIPSE, POLYGON})
        Press(c, false);
    m_controls[PEN_LABEL]->Show();
    m_controls[PEN_CHOICE]->Show();
    GetPenPreview()->Show(preview);
    GetShapePanel()->Hide();
    ShowFollowing(true);
}

void CPenShapeToolbar::ShowPrimitiveState()
{
    const int shape = Settings().ShapeKind;
    // a shape kind without a toggle leaves all four as they are
    if (shape >= 0 && shape <= 2) {
        const Control primitives[3] = {RECTANGLE, ELLIPSE, POLYGON};
        Press(FREESHAPE, false);
        // Shape kind 1, for example, releases Rectangle, presses Ellipse and releases Polygon.
        for (int p = 0; p < 3; ++p)
            Press(primitives[p], p == shape);
    }
    for (Control c : {PEN_LABEL, PEN_CHOICE, PEN_PREVIEW})
        m_controls[c]->Hide();
    FeedShapePanel(ShapeControls(), Settings());
    GetShapePanel()->Show();
    ShowFollowing(false);
}

void CPenShapeToolbar::UpdateToolBar()
{
    // A record may arrive before the window does; CreateControls shows it later with its own
    // closing call.
    if (m_controls[FREESHAPE] == nullptr)
        return;
    CToolSettings& settings = Settings();
    SelectPenEntry();
    // PEN_SHAPE is not a pen to go back to, so it must not overwrite the saved one. On the wall
    // bar a record with PEN_BEZIER and shape kind 1 saves PEN_BEZIER here, then has its pen set to
    // PEN_SHAPE below; a Freeshape click brings PEN_BEZIER back.
    if (settings.PenType != PEN_SHAPE)
        m_savedPen = settings.PenType;
    static_cast<wxCheckBox*>(m_controls[MERGE])->SetValue(settings.Merge);
    if (m_kind.pathFamily) {
        // the state by the pen; a pen of neither state changes no control
        GetPenPreview()->SetPreviewParameters(settings);
        static_cast<wxCheckBox*>(m_controls[FOLLOWING])->SetValue(settings.Following);
        if (settings.PenType == PEN_BEZIER || settings.PenType == PEN_LINE || settings.PenType == PEN_FREEHAND)
            ShowFreeshapeState(settings.PenType != PEN_FREEHAND);
        else if (settings.PenType == PEN_SHAPE)
            ShowPrimitiveState();
    } else {
        // the state by the shape, and the pen made to match it; an unknown shape changes nothing
        if (settings.ShapeKind >= 0 && settings.ShapeKind <= 2) {
            settings.PenType = PEN_SHAPE;
            ShowPrimitiveState();
        } else if (settings.ShapeKind == 3) {
            // This changes the pen only when the record came with PEN_SHAPE, as any other pen was
            // saved just above. The choice and the preview are then set again to follow the
            // restored pen.
            settings.PenType = m_savedPen;
            SelectPenEntry();
            GetPenPreview()->SetPreviewParameters(settings);
            ShowFreeshapeState(true);
        }
    }
    // Showing and hiding controls changes the room the row needs, so the sizer is run again and
    // the bar resized to it.
    Layout();
    Fit();
}

void CPenShapeToolbar::OnToggleClick(wxCommandEvent& event)
{
    // Taking off the block's base leaves k: on block 125, id 12502 gives 2, the Ellipse toggle,
    // which stands for shape kind 1.
    switch (event.GetId() - Id(0)) {
    case K_FREESHAPE: OnFreeshapeClick(); break;
    case K_RECTANGLE: OnPrimitiveClick(0); break;
    case K_ELLIPSE: OnPrimitiveClick(1); break;
    case K_POLYGON: OnPrimitiveClick(2); break;
    default: event.Skip(); break;
    }
}

// Back to drawing with the pen last used; the Freeshape toggle keeps the state the click gave it.
void CPenShapeToolbar::OnFreeshapeClick()
{
    CToolSettings& settings = Settings();
    settings.ShapeKind = 3;
    settings.PenType = m_savedPen;
    for (Control c : {RECTANGLE, ELLIPSE, POLYGON})
        Press(c, false);
    m_controls[PEN_LABEL]->Show();
    m_controls[PEN_CHOICE]->Show();
    SelectPenEntry();
    GetPenPreview()->SetPreviewParameters(settings);
    // The path family hides the preview for the freehand pen, the same rule UpdateToolBar applies.
    GetPenPreview()->Show(!m_kind.pathFamily || settings.PenType != PEN_FREEHAND);
    GetShapePanel()->Hide();
    ShowFollowing(true);
    SendSettingsUpdate();
    Layout();
    Fit();
}

void CPenShapeToolbar::OnPrimitiveClick(int shapeKind)
{
    ChoosePrimitiveShape(Settings(), shapeKind, m_kind.tool, ShapeControls());
    // "Following" is not among the controls ShapeControls hands over, so it is hidden here.
    ShowFollowing(false);
    SendSettingsUpdate();
    Layout();
    Fit();
}

void CPenShapeToolbar::OnPenTypeComboSelected(wxCommandEvent& event)
{
    if (event.GetId() != Id(K_PEN_CHOICE)) {
        event.Skip();
        return;
    }
    CToolSettings& settings = Settings();
    auto* choice = static_cast<wxChoice*>(m_controls[PEN_CHOICE]);
    const int entry = choice->GetSelection();
    // With nothing selected the index is -1 and the record keeps its pen.
    if (entry >= 0 && static_cast<unsigned>(entry) < choice->GetCount())
        settings.PenType = kEntryPens[entry];
    m_savedPen = settings.PenType;
    // The refresh comes before the post because on the wall bar it may still change the record's
    // pen to match the shape.
    UpdateToolBar();
    SendSettingsUpdate();
}

void CPenShapeToolbar::OnCheckClick(wxCommandEvent& event)
{
    if (event.GetId() == Id(K_MERGE)) {
        Settings().Merge = static_cast<wxCheckBox*>(m_controls[MERGE])->GetValue();
        SendSettingsUpdate();
    } else if (m_kind.pathFamily && event.GetId() == Id(K_FOLLOWING)) {
        Settings().Following = static_cast<wxCheckBox*>(m_controls[FOLLOWING])->GetValue();
        SendSettingsUpdate();
    } else {
        // Ticks from other check boxes travel on to the parent windows.
        event.Skip();
    }
}

// Any report that reaches the bar is the shape panel's: its ten fields are taken over, the rest
// of the record stays the bar's, and the report's copy is freed.
void CPenShapeToolbar::OnSettingsChange(wxCommandEvent& event)
{
    const std::unique_ptr<CToolSettingsHolder> holder = TakeSettingsHolder(event);
    if (holder)
        TakeShapePanelFields(Settings(), *holder->GetSettings());
    // The event is not skipped, so the panel's own report stops here and the bar's full record
    // goes out in its place, even when no holder came with the event.
    SendSettingsUpdate();
}

void CPenShapeToolbar::SetUISize(UISize size)
{
    // Works before the window exists too: the size is kept and the images loaded, and the buttons
    // pick them up when they are created.
    m_uiSize = size;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CPenShapeToolbar::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CPenShapeToolbar::SetSizedBitmaps()
{
    // Replaces all four images for the current size and colour temperature; buttons already on
    // screen change only with SetBitmapsToButtons.
    LoadToolbarImages(m_uiSize, m_colorTemp, kImageNames, kImageCount, m_images);
}

void CPenShapeToolbar::SetBitmapsToButtons()
{
    if (m_controls[FREESHAPE] == nullptr)
        return;
    // The buttons are gathered in image order, so that button b is paired with image b.
    wxAnyButton* buttons[kImageCount];
    for (int b = 0; b < kImageCount; ++b)
        buttons[b] = static_cast<wxAnyButton*>(m_controls[FREESHAPE + b]);
    PutImagesOnButtons(this, buttons, m_images, kImageCount);
}

void CPenShapeToolbar::SetAppColorTheme(AppColorTheme theme)
{
    // The shape panel is coloured through its own method, passed as a callback that does nothing
    // while there is no panel.
    ColourToolbar(this, theme, [this, theme] {
        if (GetShapePanel() != nullptr)
            GetShapePanel()->SetAppColorTheme(theme);
    });
}
