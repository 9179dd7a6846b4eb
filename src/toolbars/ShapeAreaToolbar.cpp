/*
 * Implements a tool bar for drawing area shapes whose parts depend on a Variant: the draw mode
 * buttons, the "Merge" or "Following" box and the way the freehand pen is chosen. Handlers change
 * the record that Settings() returns by reference, adjust the controls and send the record on.
 * UpdateToolBar goes the other way and shows the record, though it may also correct the pen type
 * in it. ShapeKind 0 to 2 shows the shape panel and 3 the pen controls. m_savedPen remembers the
 * freehand pen while a primitive shape is drawn.
 */
#include "toolbars/ShapeAreaToolbar.h"

#include <memory>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include "frame/SettingsChangeEvent.h"
#include "toolbars/MapShapePanel.h"
#include "controls/previews/PenPreviewStatic.h"
#include "toolbars/ToolbarPattern.h"

namespace {

// Ties an image button to its tool tip; the row order also decides which image a button gets in
// SetBitmapsToButtons.
struct ButtonRow {
    CShapeAreaToolbar::Control control;
    const char* tooltip;
};
// The seven image buttons in creation order (their images in the same order).
const ButtonRow kButtons[CShapeAreaToolbar::kImageCount] = {
    {CShapeAreaToolbar::NEW, "New"},
    {CShapeAreaToolbar::ADD, "Add"},
    {CShapeAreaToolbar::SUBTRACT, "Subtract"},
    {CShapeAreaToolbar::FREESHAPE, "Pen Draw"},
    {CShapeAreaToolbar::RECTANGLE, "Rectangle Draw"},
    {CShapeAreaToolbar::ELLIPSE, "Ellipse Draw"},
    {CShapeAreaToolbar::POLYGON, "Polygon Draw"},
};

}  // namespace

const char* const CShapeAreaToolbar::kImageNames[kImageCount] = {
    "DrawNewItem", "AddToItem", "SubFromItem", "FreeShape", "RectangleShape", "EllipseShape", "PolygonShape"};

// The entries accept any id because the ids depend on the block number of the bar. Command events
// also climb up from nested windows, so the handlers compare ids and skip what is not theirs.
wxBEGIN_EVENT_TABLE(CShapeAreaToolbar, wxPanel)
    EVT_COMMAND(wxID_ANY, UWM_SETTINGS_CHANGE, CShapeAreaToolbar::OnSettingsChange)
    EVT_TOGGLEBUTTON(wxID_ANY, CShapeAreaToolbar::OnToggleClick)
    EVT_CHOICE(wxID_ANY, CShapeAreaToolbar::OnPenTypeComboSelected)
    EVT_CHECKBOX(wxID_ANY, CShapeAreaToolbar::OnCheckClick)
wxEND_EVENT_TABLE()

CShapeAreaToolbar::CShapeAreaToolbar(int block, ToolSubType tool, const char* name)
    : CShapeAreaToolbar(block, tool, name, Variant())
{
}

// Only stores the values; the windows come with CreateBar, and CreateControls then reads the
// variant to decide which of them to make.
CShapeAreaToolbar::CShapeAreaToolbar(int block, ToolSubType tool, const char* name, const Variant& variant)
    : m_block(block), m_tool(tool), m_name(name), m_variant(variant)
{
}

bool CShapeAreaToolbar::CreateBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                  long style)
{
    return CreateToolbarPanel(this, parent, id, pos, size, style, [this] { CreateControls(); });
}

// Null until CreateControls has run.
CMapShapePanel* CShapeAreaToolbar::GetShapePanel() const
{
    return static_cast<CMapShapePanel*>(m_controls[SHAPE_PANEL]);
}

CPenPreviewStatic* CShapeAreaToolbar::GetPenPreview() const
{
    return static_cast<CPenPreviewStatic*>(m_controls[PEN_PREVIEW]);
}

void CShapeAreaToolbar::CreateControls()
{
    SetName(m_name);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    // The images must be loaded before the loop, which passes them to the button constructors.
    SetSizedBitmaps();

    // k numbers the controls that take an id and image the toggle buttons. Both advance only for
    // controls that are made, so a bar without mode buttons gives its first id and first image to
    // Pen Draw.
    int k = 0;
    int image = 0;
    for (int c = 0; c < CONTROL_COUNT; ++c) {
        wxWindow* control = nullptr;
        const bool modePart = c == NEW || c == ADD || c == SUBTRACT || c == SEPARATOR_A;
        // Parts the variant lacks keep a null entry in m_controls, which other methods test before
        // they use them.
        if ((modePart && !m_variant.drawModes) || ((c == SEPARATOR_C || c == CHECK) && m_variant.check == NO_CHECK))
            continue;
        switch (static_cast<Control>(c)) {
        case NEW: case ADD: case SUBTRACT: case FREESHAPE: case RECTANGLE: case ELLIPSE: case POLYGON:
        {
            auto* toggle = new wxBitmapToggleButton(this, Id(k++), m_images[image++], wxDefaultPosition,
                                                    wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator, "check");
            toggle->SetValue(false);
            control = toggle;
            break;
        }
        // Separators take no number from k, so they do not shift the ids that OnToggleClick
        // decodes. They expand to the full height instead of being centred, hence their own Add.
        case SEPARATOR_A: case SEPARATOR_B: case SEPARATOR_C:
            control = new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
            m_controls[c] = control;
            sizer->Add(control, 0, wxEXPAND | wxALL, 5);
            continue;
        case PEN_LABEL:
            control = new wxStaticText(this, Id(k++), _("Pen"));
            break;
        case PEN_CHOICE:
            control = new wxChoice(this, Id(k++));
            break;
        case PEN_PREVIEW:
            control = new CPenPreviewStatic(this, Id(k++), wxDefaultPosition, wxSize(55, 20));
            break;
        case SHAPE_PANEL:
        {
            auto* panel = new CMapShapePanel();
            panel->Create(this, Id(k++), wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
            panel->SetExtraStyle(0);
            control = panel;
            break;
        }
        case CHECK:
        {
            auto* box = new wxCheckBox(this, Id(k++), m_variant.check == CHECK_MERGE ? _("Merge") : _("Following"));
            box->SetValue(false);
            control = box;
            break;
        }
        case CONTROL_COUNT:
            break;
        }
        m_controls[c] = control;
        sizer->Add(control, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    }

    for (const ButtonRow& button : kButtons)
        if (m_controls[button.control] != nullptr)
            m_controls[button.control]->SetToolTip(wxGetTranslation(button.tooltip));
    // Entry 0 is the Bezier pen and entry 1 the line; SelectPenEntry and OnPenTypeComboSelected
    // rely on this order.
    auto* choice = static_cast<wxChoice*>(m_controls[PEN_CHOICE]);
    choice->Append(wxGetTranslation(wxString::FromUTF8("B\xc3\xa9zier curve")));
    choice->Append(_("Line"));
    UpdateToolBar();
}

// The values reach the shape panel at once only if a primitive shape is selected. In freehand
// drawing they are just stored, and ShapeControls passes them on when a primitive is chosen.
void CShapeAreaToolbar::TakeMapValues(double resolution, double worldUnitValue, double mapUnit)
{
    m_resolution = resolution;
    m_worldUnitValue = worldUnitValue;
    m_mapUnit = mapUnit;
    UpdateToolBar();
}

// The control must exist and be one of the toggle buttons, since the cast is unchecked. Setting
// the value raises no click event.
void CShapeAreaToolbar::Press(Control control, bool pressed)
{
    static_cast<wxBitmapToggleButton*>(m_controls[control])->SetValue(pressed);
}

void CShapeAreaToolbar::ShowPen(bool show)
{
    for (Control c : {PEN_LABEL, PEN_CHOICE, PEN_PREVIEW})
        m_controls[c]->Show(show);
}

// "Following" goes with the pen controls; "Merge" stays.
void CShapeAreaToolbar::ShowFollowing(bool show)
{
    // This also protects the lines below from the null entries of a bar without a check box.
    if (m_variant.check != CHECK_FOLLOWING)
        return;
    m_controls[SEPARATOR_C]->Show(show);
    m_controls[CHECK]->Show(show);
    if (show)
        static_cast<wxCheckBox*>(m_controls[CHECK])->SetValue(Settings().Following);
}

void CShapeAreaToolbar::CorrectFreehandPen()
{
    // The policies matter when the record holds neither Bezier nor line. With PEN_SHAPE in the
    // record and PEN_BEZIER saved, OWN_OR_LINE gives the line, while KEPT and KEPT_OR_LINE give
    // Bezier. KEPT takes the saved pen whatever it is.
    CToolSettings& settings = Settings();
    const MapPenType before = settings.PenType;
    auto lineUnlessCurve = [](MapPenType pen) { return pen == PEN_BEZIER || pen == PEN_LINE ? pen : PEN_LINE; };
    switch (m_variant.freehandPen) {
    case OWN_OR_LINE: settings.PenType = lineUnlessCurve(settings.PenType); break;
    case KEPT: settings.PenType = m_savedPen; break;
    case KEPT_OR_LINE: settings.PenType = lineUnlessCurve(m_savedPen); break;
    }
    // the choice shows the pen the record now holds, not the entry left from before
    if (settings.PenType != before)
        SelectPenEntry();
}

// Built afresh at each call so that it carries the current map values. The toggles are ordered by
// ShapeKind: rectangle 0, ellipse 1, polygon 2, freehand 3.
ShapeDrawControls CShapeAreaToolbar::ShapeControls() const
{
    auto toggle = [this](Control c) { return static_cast<wxBitmapToggleButton*>(m_controls[c]); };
    return {{toggle(RECTANGLE), toggle(ELLIPSE), toggle(POLYGON), toggle(FREESHAPE)},
            m_controls[PEN_LABEL],
            static_cast<wxChoice*>(m_controls[PEN_CHOICE]),
            GetPenPreview(),
            GetShapePanel(),
            m_resolution,
            m_worldUnitValue,
            m_mapUnit};
}

// The leading :: in the body selects the free function; without it the name would resolve to this
// method.
void CShapeAreaToolbar::FeedShapePanel()
{
    ::FeedShapePanel(ShapeControls(), Settings());
}

// Any other pen, PEN_SHAPE included, leaves the entry as it is, so the choice still shows the
// freehand pen while a primitive is drawn.
void CShapeAreaToolbar::SelectPenEntry()
{
    auto* choice = static_cast<wxChoice*>(m_controls[PEN_CHOICE]);
    if (Settings().PenType == PEN_LINE)
        choice->SetSelection(1);
    else if (Settings().PenType == PEN_BEZIER)
        choice->SetSelection(0);
}

void CShapeAreaToolbar::UpdateToolBar()
{
    // Without controls there is nothing to show; CreateControls calls this again once they exist.
    if (m_controls[FREESHAPE] == nullptr)
        return;
    CToolSettings& settings = Settings();
    // 1. the mode buttons; an unknown mode leaves them as they are
    if (m_variant.drawModes && settings.DrawMode >= 0 && settings.DrawMode <= 2) {
        Press(NEW, settings.DrawMode == 0);
        Press(ADD, settings.DrawMode == 1);
        Press(SUBTRACT, settings.DrawMode == 2);
    }
    // 2. and 3. the pen choice, and the freehand pen kept across primitive drawing
    SelectPenEntry();
    // Must precede the shape step, which overwrites PenType. With PEN_LINE and ShapeKind 1 the
    // line is saved here and PenType then becomes PEN_SHAPE; a second update finds PEN_SHAPE and
    // keeps the saved line.
    if (settings.PenType != PEN_SHAPE)
        m_savedPen = settings.PenType;
    if (m_variant.check == CHECK_MERGE)
        static_cast<wxCheckBox*>(m_controls[CHECK])->SetValue(settings.Merge);
    // 4. the preview
    if (m_variant.previewEveryUpdate)
        GetPenPreview()->SetPreviewParameters(settings);
    // 5. the shape
    if (settings.ShapeKind >= 0 && settings.ShapeKind <= 2) {
        settings.PenType = PEN_SHAPE;
        Press(FREESHAPE, false);
        Press(RECTANGLE, settings.ShapeKind == 0);
        Press(ELLIPSE, settings.ShapeKind == 1);
        Press(POLYGON, settings.ShapeKind == 2);
        ShowPen(false);
        ShowFollowing(false);
        FeedShapePanel();
        GetShapePanel()->Show();
    } else if (settings.ShapeKind == 3) {
        // Runs before the preview is set below, so that the preview gets the corrected pen.
        CorrectFreehandPen();
        Press(FREESHAPE, true);
        for (Control c : {RECTANGLE, ELLIPSE, POLYGON})
            Press(c, false);
        ShowPen(true);
        ShowFollowing(true);
        if (!m_variant.previewEveryUpdate)
            GetPenPreview()->SetPreviewParameters(settings);
        GetShapePanel()->Hide();
    }
    // Showing and hiding controls changes the width needed, so the bar is laid out and fitted
    // again.
    Layout();
    Fit();
}

void CShapeAreaToolbar::OnToggleClick(wxCommandEvent& event)
{
    // without the three mode buttons the bar's ids begin at Pen Draw
    switch (event.GetId() - m_block * 100 + (m_variant.drawModes ? 0 : 3)) {
    // Cases 0 to 2 are the modes, 3 is Pen Draw and 4 to 6 the primitives. In block 50 without
    // mode buttons, Rectangle Draw has id 5001, which gives 1 + 3 = 4 and so shape kind 0.
    case 0: OnModeClick(0); break;
    case 1: OnModeClick(1); break;
    case 2: OnModeClick(2); break;
    case 3: OnFreeshapeClick(); break;
    case 4: OnPrimitiveClick(0); break;
    case 5: OnPrimitiveClick(1); break;
    case 6: OnPrimitiveClick(2); break;
    default: event.Skip(); break;
    }
}

// The mode is both the value stored in DrawMode and the index of its button: 0 New, 1 Add, 2
// Subtract.
void CShapeAreaToolbar::OnModeClick(int mode)
{
    const Control buttons[3] = {NEW, ADD, SUBTRACT};
    for (int m = 0; m < 3; ++m)
        if (m != mode)
            Press(buttons[m], false);
    Settings().DrawMode = mode;
    SendSettingsUpdate();
}

void CShapeAreaToolbar::OnFreeshapeClick()
{
    CToolSettings& settings = Settings();
    settings.ShapeKind = 3;
    // Replaces the PEN_SHAPE left by primitive drawing with the last freehand pen; the pen entry
    // and preview below are then set from it.
    settings.PenType = m_savedPen;
    for (Control c : {RECTANGLE, ELLIPSE, POLYGON})
        Press(c, false);
    m_controls[PEN_LABEL]->Show();
    m_controls[PEN_CHOICE]->Show();
    SelectPenEntry();
    GetPenPreview()->SetPreviewParameters(settings);
    GetPenPreview()->Show();
    ShowFollowing(true);
    GetShapePanel()->Hide();
    SendSettingsUpdate();
    Layout();
    Fit();
}

// ChoosePrimitiveShape gets the record together with the controls. m_savedPen is not touched here,
// so Pen Draw can bring the earlier pen back.
void CShapeAreaToolbar::OnPrimitiveClick(int shapeKind)
{
    ChoosePrimitiveShape(Settings(), shapeKind, m_tool, ShapeControls());
    ShowFollowing(false);
    SendSettingsUpdate();
    Layout();
    Fit();
}

void CShapeAreaToolbar::OnPenTypeComboSelected(wxCommandEvent& event)
{
    if (event.GetId() != m_controls[PEN_CHOICE]->GetId()) {
        event.Skip();
        return;
    }
    CToolSettings& settings = Settings();
    const int entry = static_cast<wxChoice*>(m_controls[PEN_CHOICE])->GetSelection();
    if (entry == 0)
        settings.PenType = PEN_BEZIER;
    else if (entry == 1)
        settings.PenType = PEN_LINE;
    // Saved at once so that a later switch to a primitive and back returns to this pen.
    // UpdateToolBar runs before the record is sent, so the message carries the pen type it settles
    // on.
    m_savedPen = settings.PenType;
    UpdateToolBar();
    SendSettingsUpdate();
}

void CShapeAreaToolbar::OnCheckClick(wxCommandEvent& event)
{
    // The null test covers the variant without a check box.
    if (m_controls[CHECK] == nullptr || event.GetId() != m_controls[CHECK]->GetId()) {
        event.Skip();
        return;
    }
    const bool value = static_cast<wxCheckBox*>(m_controls[CHECK])->GetValue();
    // One control serves two record fields; the variant decides which of them the box stands for.
    if (m_variant.check == CHECK_MERGE)
        Settings().Merge = value;
    else
        Settings().Following = value;
    SendSettingsUpdate();
}

void CShapeAreaToolbar::OnSettingsChange(wxCommandEvent& event)
{
    // The unique_ptr owns the holder taken from the event and frees it on return. Only the fields
    // TakeShapePanelFields picks are merged into the bar's record, which is then sent even if the
    // event brought no holder.
    const std::unique_ptr<CToolSettingsHolder> holder = TakeSettingsHolder(event);
    if (holder)
        TakeShapePanelFields(Settings(), *holder->GetSettings());
    SendSettingsUpdate();
}

void CShapeAreaToolbar::SetUISize(UISize size)
{
    m_uiSize = size;
    // Load first, then assign, because the buttons are given whatever m_images holds at that
    // moment.
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CShapeAreaToolbar::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CShapeAreaToolbar::SetSizedBitmaps()
{
    // The variant's names must follow the order in which its buttons are created, as m_images is
    // indexed by that order.
    LoadToolbarImages(m_uiSize, m_colorTemp, m_variant.imageNames, ImageCount(), m_images);
}

void CShapeAreaToolbar::SetBitmapsToButtons()
{
    if (m_controls[FREESHAPE] == nullptr)
        return;
    // Skips the rows of absent mode buttons. With four images first is 7 - 4 = 3, so image 0 goes
    // to Pen Draw. Only the first ImageCount() entries of the array are filled, and that count is
    // passed along.
    const int first = kImageCount - ImageCount();
    wxAnyButton* buttons[kImageCount];
    for (int i = 0; i < ImageCount(); ++i)
        buttons[i] = static_cast<wxAnyButton*>(m_controls[kButtons[first + i].control]);
    PutImagesOnButtons(this, buttons, m_images, ImageCount());
}

void CShapeAreaToolbar::SetAppColorTheme(AppColorTheme theme)
{
    // The shape panel has its own theme method, so it is themed through the callback, which does
    // nothing while there is no panel.
    ColourToolbar(this, theme, [this, theme] {
        if (GetShapePanel() != nullptr)
            GetShapePanel()->SetAppColorTheme(theme);
    });
}
