/*
 * Keeps the dialog's controls and one private settings copy, m_settings, in step. CreateControls
 * builds the widgets once, and OnInitDialog fills them when the dialog is shown, so SetAdvSettings
 * has to be called before that. From then on the change handlers write acceptable values straight
 * into the copy and pass over the rest. Text in a slider field or in the reduce field is looked at
 * again by CheckLeftField when the focus leaves it. Neither closing button restores the copy, so a
 * caller has to look at the return code before using GetAdvSettings.
 */
#include "dialogs/app/AdvancedSettingsDlg.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "controls/ComboSlider.h"
#include "dialogs/common/DialogColours.h"
#include "dialogs/common/DecimalPoint.h"
#include "dialogs/common/LeaveField.h"
#include "dialogs/common/TypedNumber.h"

wxIMPLEMENT_DYNAMIC_CLASS(CAdvancedSettingsDlg, wxDialog);

// Many of these controls sit inside static boxes, not directly in the dialog. Command events climb
// the parent chain, so one table here still catches them.
wxBEGIN_EVENT_TABLE(CAdvancedSettingsDlg, wxDialog)
    EVT_INIT_DIALOG(CAdvancedSettingsDlg::OnInitDialog)
    EVT_CHOICE(CAdvancedSettingsDlg::ID_AUTOSAVE_TIME, CAdvancedSettingsDlg::OnAutosaveChoiceSelected)
    EVT_TEXT(CAdvancedSettingsDlg::ID_UNDO_REDO, CAdvancedSettingsDlg::OnUndoredoTextUpdated)
    EVT_TEXT(CAdvancedSettingsDlg::ID_SCROLL_RATE, CAdvancedSettingsDlg::OnScrollrateTextUpdated)
    EVT_TEXT(CAdvancedSettingsDlg::ID_ARROW_SPEED, CAdvancedSettingsDlg::OnArrowspeedTextUpdated)
    EVT_TEXT(CAdvancedSettingsDlg::ID_REDUCE_POINTS, CAdvancedSettingsDlg::OnReducePointsTextUpdated)
    EVT_SPIN(CAdvancedSettingsDlg::ID_REDUCE_SPIN, CAdvancedSettingsDlg::OnReducePointsSpinUpdated)
    EVT_CHECKBOX(CAdvancedSettingsDlg::ID_FEATURE_ROTATION, CAdvancedSettingsDlg::OnSavefeattoolrotCheckboxClick)
    EVT_CHECKBOX(CAdvancedSettingsDlg::ID_CENTER_ZOOM, CAdvancedSettingsDlg::OnCenterzoomCheckboxClick)
    EVT_DIRPICKER_CHANGED(CAdvancedSettingsDlg::ID_SAVE_FOLDER,
                          CAdvancedSettingsDlg::OnSavefolderBrowsectrlDirPickerChanged)
    EVT_CHECKBOX(CAdvancedSettingsDlg::ID_SAVE_DEFAULT, CAdvancedSettingsDlg::OnSaveDefaultCheckboxClick)
    EVT_BUTTON(CAdvancedSettingsDlg::ID_OK, CAdvancedSettingsDlg::OnOkButtonClick)
    EVT_BUTTON(CAdvancedSettingsDlg::ID_CANCEL, CAdvancedSettingsDlg::OnCancelButtonClick)
wxEND_EVENT_TABLE()

namespace {

// The ranges this dialog keeps; the configuration reader has wider ones of its own.
constexpr int kLeastUndoRedo = 10;
constexpr int kMostUndoRedo = 100;
constexpr int kLeastScrollRate = 1;
constexpr int kMostScrollRate = 20;
constexpr int kLeastArrowSpeed = 1;
constexpr int kMostArrowSpeed = 100;
constexpr double kLeastReduce = 0.1;
constexpr double kMostReduce = 8.0;
// The bounds match the first and last entry of kAutoSaveTimes. An entry outside them could be
// picked, but OnAutosaveChoiceSelected would not store it.
constexpr int kLeastAutoSave = 2;
constexpr int kMostAutoSave = 60;

// Looked up as text against WholeText of the stored minutes, so an entry must be a plain number
// without padding or unit.
const char* const kAutoSaveTimes[] = {"2", "3", "4", "5", "10", "20", "30", "60"};

wxString WholeText(int value)
{
    return wxString::Format("%d", value);
}

// Rounds to one decimal: 8.0 gives 8.0 and 2.34 gives 2.3, with the decimal separator of the
// current C locale.
wxString RangeText(double value)
{
    return wxString::Format("%0.1f", value);
}

// Joins three translated pieces around the bounds; for the scroll rate it starts "A value between
// 1 and 20 is required." The blanks beside the numbers belong to the pieces, so a translation has
// to keep them.
wxString RangeMessage(const wxString& least, const wxString& most)
{
    return _("A value between ") + least + _(" and ") + most + _(" is required. Replaced with closest value.");
}

// The slider fields' rows of the focus-loss check.
struct WholeField
{
    int id;
    int least;
    int most;
    // Member pointers let CheckLeftField serve the whole-number settings with one piece of code:
    // the getter tells whether the text was already taken, the setter stores the corrected value.
    int (CAdvancedSettings::*get)() const;
    void (CAdvancedSettings::*set)(int);
};

// The reduce range is a double and has a branch of its own in CheckLeftField, so it has no row
// here.
const WholeField kWholeFields[] = {
    {CAdvancedSettingsDlg::ID_UNDO_REDO, kLeastUndoRedo, kMostUndoRedo, &CAdvancedSettings::GetUndoRedoDepth,
     &CAdvancedSettings::SetUndoRedoDepth},
    {CAdvancedSettingsDlg::ID_SCROLL_RATE, kLeastScrollRate, kMostScrollRate, &CAdvancedSettings::GetScrollRate,
     &CAdvancedSettings::SetScrollRate},
    {CAdvancedSettingsDlg::ID_ARROW_SPEED, kLeastArrowSpeed, kMostArrowSpeed, &CAdvancedSettings::GetArrowMoveSpeed,
     &CAdvancedSettings::SetArrowMoveSpeed},
};

} // namespace

CAdvancedSettingsDlg::CAdvancedSettingsDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id,
                                           const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    // The theme is already stored at this point; CreateControls needs it to colour the finished
    // widgets.
    Create(parent, id, title, pos, size, style);
}

bool CAdvancedSettingsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                  const wxSize& size, long style)
{
    // Command events stop at this dialog. Its ids start at 9000, as other dialogs' do, and must
    // not match a handler of the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    // Fits the dialog to its contents and makes that the smallest size, so it has to follow
    // CreateControls. Centring comes last because it depends on the final size.
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CAdvancedSettingsDlg::CreateControls()
{
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    auto* top = new wxFlexGridSizer(2);
    top->AddGrowableCol(1);
    sizer->Add(top, 0, wxEXPAND | wxALL, 5);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Undo/Redo Depth")), 0, cell, 5);
    m_undoRedo = new wxComboSlider(this, ID_UNDO_REDO);
    top->Add(m_undoRedo, 0, wxEXPAND | cell, 5);

    auto* navigation = new wxStaticBoxSizer(wxVERTICAL, this, _("Navigation"));
    // The group's controls take the box as parent, not the dialog, which adds the second level
    // that the colouring at the end has to reach.
    wxStaticBox* navigationBox = navigation->GetStaticBox();
    sizer->Add(navigation, 0, wxEXPAND | wxALL, 5);
    m_centerZoom = new wxCheckBox(navigationBox, ID_CENTER_ZOOM, _("Center When Zoomed Out"));
    m_centerZoom->SetValue(false);
    navigation->Add(m_centerZoom, 0, wxALL, 5);
    auto* navigationGrid = new wxFlexGridSizer(2);
    navigationGrid->AddGrowableCol(1);
    navigation->Add(navigationGrid, 0, wxEXPAND);
    navigationGrid->Add(new wxStaticText(navigationBox, wxID_STATIC, _("Scroll Rate")), 0, cell, 5);
    m_scrollRate = new wxComboSlider(navigationBox, ID_SCROLL_RATE);
    navigationGrid->Add(m_scrollRate, 0, cell, 5);
    navigationGrid->Add(new wxStaticText(navigationBox, wxID_STATIC, _("Arrow Move Speed")), 0, cell, 5);
    m_arrowSpeed = new wxComboSlider(navigationBox, ID_ARROW_SPEED);
    navigationGrid->Add(m_arrowSpeed, 0, cell, 5);

    auto* tools = new wxStaticBoxSizer(wxVERTICAL, this, _("Tool Options"));
    wxStaticBox* toolsBox = tools->GetStaticBox();
    sizer->Add(tools, 0, wxEXPAND | wxALL, 5);
    m_featureRotation = new wxCheckBox(toolsBox, ID_FEATURE_ROTATION, _("Save Feature Tool Rotation"));
    m_featureRotation->SetValue(false);
    tools->Add(m_featureRotation, 0, wxALL, 5);
    auto* toolsGrid = new wxFlexGridSizer(3);
    toolsGrid->AddGrowableCol(1);
    tools->Add(toolsGrid, 0, wxEXPAND);
    toolsGrid->Add(new wxStaticText(toolsBox, wxID_STATIC, _("Reduce Points Range")), 0, cell, 5);
    m_reducePoints = new wxTextCtrl(toolsBox, ID_REDUCE_POINTS, wxEmptyString);
    toolsGrid->Add(m_reducePoints, 0, wxEXPAND | cell, 5);
    m_reduceSpin = new wxSpinButton(toolsBox, ID_REDUCE_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
    // The spin button works in whole steps, so a position counts tenths: 25 stands for 2.5.
    m_reduceSpin->SetRange(0, 100);
    m_reduceSpin->SetValue(0);
    toolsGrid->Add(m_reduceSpin, 0, cell, 5);

    auto* autoSave = new wxStaticBoxSizer(wxVERTICAL, this, _("Auto Save Options"));
    wxStaticBox* autoSaveBox = autoSave->GetStaticBox();
    sizer->Add(autoSave, 0, wxEXPAND | wxALL, 5);
    auto* timeRow = new wxBoxSizer(wxHORIZONTAL);
    autoSave->Add(timeRow, 0);
    timeRow->Add(new wxStaticText(autoSaveBox, wxID_STATIC, _("Time")), 0, cell, 5);
    m_autoSaveTime = new wxChoice(autoSaveBox, ID_AUTOSAVE_TIME);
    timeRow->Add(m_autoSaveTime, 0, cell, 5);
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    autoSave->Add(pathRow, 0, wxEXPAND);
    pathRow->Add(new wxStaticText(autoSaveBox, wxID_STATIC, _("Path")), 0, cell, 5);
    // The text box next to the browse button lets a path be typed, so the change handler checks
    // the folder itself before storing it.
    m_saveFolder = new wxDirPickerCtrl(autoSaveBox, ID_SAVE_FOLDER, wxEmptyString, wxEmptyString, wxDefaultPosition,
                                       wxSize(200, -1), wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
    pathRow->Add(m_saveFolder, 1, cell, 5);
    m_saveDefault = new wxCheckBox(autoSaveBox, ID_SAVE_DEFAULT, _("Use Default"));
    m_saveDefault->SetValue(false);
    pathRow->Add(m_saveDefault, 0, cell, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    // OK and Cancel have ids of their own instead of wxID_OK and wxID_CANCEL. The standard button
    // handling of wxDialog therefore does not apply, and their handlers must call EndModal
    // themselves.
    m_ok = new wxButton(this, ID_OK, _("OK"));
    m_ok->SetDefault();   // Enter in a field presses OK
    buttons->Add(m_ok, 0, cell, 5);
    m_cancel = new wxButton(this, ID_CANCEL, _("Cancel"));
    buttons->Add(m_cancel, 0, cell, 5);
    SetEscapeId(ID_CANCEL);   // the Cancel button has its own id: Escape presses it
    // A press on Cancel reaches the button before the field it takes the focus from loses it.
    m_cancel->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        m_pressOnCancel = true;
        // Without Skip the button would not see the press and could not turn it into a click.
        event.Skip();
    });
    m_cancel->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        m_pressOnCancel = false;
        event.Skip();
    });
    // A press dragged off Cancel may end elsewhere, with no release reported here. If the flag
    // stayed set, OnKillFocus would go on skipping its checks for fields left later.
    m_cancel->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
        m_pressOnCancel = false;
        event.Skip();
    });

    // Focus events do not climb to the parent as command events do, so the handler is bound to
    // each field rather than listed in the event table.
    for (wxWindow* field : {static_cast<wxWindow*>(m_undoRedo), static_cast<wxWindow*>(m_scrollRate),
                            static_cast<wxWindow*>(m_reducePoints), static_cast<wxWindow*>(m_arrowSpeed)})
        field->Bind(wxEVT_KILL_FOCUS, &CAdvancedSettingsDlg::OnKillFocus, this);
    // The controls inside the three boxes are the boxes' children: two levels.
    ApplyDialogColours(this, m_colorTheme, 2);
}

void CAdvancedSettingsDlg::OnInitDialog(wxInitDialogEvent& event)
{
    m_undoRedo->SetRange(kLeastUndoRedo, kMostUndoRedo);
    m_scrollRate->SetRange(kLeastScrollRate, kMostScrollRate);
    m_arrowSpeed->SetRange(kLeastArrowSpeed, kMostArrowSpeed);
    for (wxComboSlider* field : {m_undoRedo, m_scrollRate, m_arrowSpeed})
        field->SetUnits(wxEmptyString);

    // truncated to tenths, past the binary error of values such as 2.3 (22.999... times ten)
    m_reduceSpin->SetValue(TruncToInt(m_settings.GetReducePoints() * 10.0 + 1e-9));

    // Emptied first so that a second initialisation does not list the intervals twice.
    m_autoSaveTime->Clear();
    for (const char* minutes : kAutoSaveTimes)
        m_autoSaveTime->Append(minutes);
    // An interval missing from the list, such as 15, is not found and leaves nothing selected. The
    // copy keeps its 15 until the user picks an entry.
    m_autoSaveTime->SetSelection(m_autoSaveTime->FindString(WholeText(m_settings.GetAutoSaveTime()), true));

    // Each of these raises its text event, which stores the same value again.
    m_undoRedo->SetValue(WholeText(m_settings.GetUndoRedoDepth()));
    m_scrollRate->SetValue(WholeText(m_settings.GetScrollRate()));
    m_arrowSpeed->SetValue(WholeText(m_settings.GetArrowMoveSpeed()));
    m_reducePoints->SetValue(RangeText(m_settings.GetReducePoints()));

    m_centerZoom->SetValue(m_settings.GetCenteredZoomedOut());
    m_featureRotation->SetValue(m_settings.GetSaveFeatureToolRotation());
    m_saveDefault->SetValue(m_settings.GetDefaultSavePath());

    if (m_settings.GetDefaultSavePath()) {
        // Only the display is emptied. The stored folder stays in the copy and comes back when the
        // default is switched off.
        m_saveFolder->Enable(false);
        m_saveFolder->SetPath(wxEmptyString);
    } else {
        m_saveFolder->Enable(true);
        m_saveFolder->SetPath(m_settings.GetAutoSavePath());
    }

    // Set last, so that focus changes while the fields are still being filled start no range
    // check.
    m_initialised = true;
    event.Skip();
}

void CAdvancedSettingsDlg::OnAutosaveChoiceSelected(wxCommandEvent&)
{
    const int selection = m_autoSaveTime->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    // Takes the minutes from the entry's text, not its position, so the list can be reordered
    // without touching this handler.
    const int minutes = TypedInt(m_autoSaveTime->GetString(selection));
    if (minutes >= kLeastAutoSave && minutes <= kMostAutoSave && minutes != m_settings.GetAutoSaveTime())
        m_settings.SetAutoSaveTime(minutes);
}

void CAdvancedSettingsDlg::OnUndoredoTextUpdated(wxCommandEvent&)
{
    // The pointer stays null until CreateControls has assigned it, so a text event raised during
    // the control's construction is dropped here.
    if (m_undoRedo == nullptr)
        return;
    const int depth = TypedInt(m_undoRedo->GetValue());
    // Runs at each keystroke, so a number out of range may just be unfinished and gets no message.
    // Typing 45 passes through 4, which is under 10 and ignored, and then stores 45.
    if (depth >= kLeastUndoRedo && depth <= kMostUndoRedo && depth != m_settings.GetUndoRedoDepth())
        m_settings.SetUndoRedoDepth(depth);
}

void CAdvancedSettingsDlg::OnScrollrateTextUpdated(wxCommandEvent&)
{
    if (m_scrollRate == nullptr)
        return;
    const int rate = TypedInt(m_scrollRate->GetValue());
    if (rate >= kLeastScrollRate && rate <= kMostScrollRate && rate != m_settings.GetScrollRate())
        m_settings.SetScrollRate(rate);
}

void CAdvancedSettingsDlg::OnArrowspeedTextUpdated(wxCommandEvent&)
{
    if (m_arrowSpeed == nullptr)
        return;
    const int speed = TypedInt(m_arrowSpeed->GetValue());
    // The comparison with the stored speed ends the echo when the program itself sets the field:
    // the text event finds the value already held.
    if (speed >= kLeastArrowSpeed && speed <= kMostArrowSpeed && speed != m_settings.GetArrowMoveSpeed())
        m_settings.SetArrowMoveSpeed(speed);
}

void CAdvancedSettingsDlg::OnReducePointsTextUpdated(wxCommandEvent&)
{
    if (m_reducePoints == nullptr)
        return;
    const double range = TypedDoubleEitherPoint(m_reducePoints->GetValue());
    // Typing 12 stores 1 at the first digit and ignores 12, so the copy holds 1 until
    // CheckLeftField corrects the field.
    if (range >= kLeastReduce && range <= kMostReduce)
        m_settings.SetReducePoints(range);
}

void CAdvancedSettingsDlg::OnReducePointsSpinUpdated(wxSpinEvent& event)
{
    // Position 25 gives 2.5. Position 0 would give 0 and is raised to 0.1, and positions above 80
    // give 8.0.
    const double range = std::clamp(event.GetPosition() * 0.1, kLeastReduce, kMostReduce);
    m_reducePoints->SetValue(RangeText(range));
    m_settings.SetReducePoints(range);
}

void CAdvancedSettingsDlg::OnSavefeattoolrotCheckboxClick(wxCommandEvent&)
{
    m_settings.SetSaveFeatureToolRotation(m_featureRotation->GetValue());
}

void CAdvancedSettingsDlg::OnCenterzoomCheckboxClick(wxCommandEvent&)
{
    m_settings.SetCenteredZoomedOut(m_centerZoom->GetValue());
}

void CAdvancedSettingsDlg::OnSavefolderBrowsectrlDirPickerChanged(wxFileDirPickerEvent& event)
{
    const wxString folder = event.GetPath();
    // An empty or half-typed path is no existing folder and leaves the stored one as it was.
    if (wxFileName::DirExists(folder))
        m_settings.SetAutoSavePath(folder);
}

void CAdvancedSettingsDlg::OnSaveDefaultCheckboxClick(wxCommandEvent&)
{
    if (m_saveDefault->GetValue()) {
        m_settings.SetDefaultSavePath(true);
        m_saveFolder->Enable(false);
    } else {
        // Clearing the box brings back the folder the copy still holds, as ticking it changes the
        // flag but not the path.
        m_settings.SetDefaultSavePath(false);
        m_saveFolder->Enable(true);
        m_saveFolder->SetPath(m_settings.GetAutoSavePath());
    }
}

void CAdvancedSettingsDlg::OnOkButtonClick(wxCommandEvent&)
{
    // Has to come before EndModal: OnKillFocus does nothing once the dialog is no longer modal, so
    // the last field could not be checked afterwards. Enter also leads here while the focus is
    // still in a field.
    LeaveFieldFor(m_ok);
    EndModal(wxID_OK);
}

void CAdvancedSettingsDlg::OnCancelButtonClick(wxCommandEvent&)
{
    // The edits taken so far remain in m_settings; wxID_CANCEL is what tells the caller to ignore
    // them.
    EndModal(wxID_CANCEL);
}

void CAdvancedSettingsDlg::OnKillFocus(wxFocusEvent& event)
{
    // Passed on in all cases, before the early returns, because the native control needs the event
    // to finish losing the focus.
    event.Skip();
    // The field also loses the focus when OK or Cancel closes the dialog; the user has not left
    // it then, and what was last accepted stands.
    if (!m_initialised || !IsModal())
        return;
    // Nor when it is left for Cancel: what it holds is abandoned with the rest, and a message box
    // raised by the press on Cancel would swallow its click.
    if (m_pressOnCancel)
        return;
    CheckLeftField(event.GetId());
}

void CAdvancedSettingsDlg::CheckLeftField(int id)
{
    if (id == ID_REDUCE_POINTS) {
        double range = TypedDoubleEitherPoint(m_reducePoints->GetValue());
        // Text in range was stored while it was typed, so a match means there is nothing left to
        // correct, and the field keeps its text as typed.
        if (range == m_settings.GetReducePoints())
            return;
        if (range < kLeastReduce || range > kMostReduce) {
            // a text that is no number reads as 0, below the range
            wxMessageBox(RangeMessage(RangeText(kLeastReduce), RangeText(kMostReduce)), "Veltrana", wxOK, this);
            range = range > kMostReduce ? kMostReduce : kLeastReduce;
        }
        m_settings.SetReducePoints(range);
        // Shows the corrected number, 12 becoming 8.0, and raises the text event once more with a
        // value that is in range.
        m_reducePoints->SetValue(RangeText(range));
        return;
    }
    const auto row = std::find_if(std::begin(kWholeFields), std::end(kWholeFields),
                                  [id](const WholeField& f) { return f.id == id; });
    // An id without a row has no range to check.
    if (row == std::end(kWholeFields))
        return;
    // Ids other than the first two fall through to the arrow speed field, so a new row in
    // kWholeFields needs its control added here too.
    wxComboSlider* field = id == ID_UNDO_REDO ? m_undoRedo : id == ID_SCROLL_RATE ? m_scrollRate : m_arrowSpeed;
    int value = TypedInt(field->GetValue());
    // The arrow binds tighter than the member-pointer operator, so this calls the row's getter on
    // m_settings. Typing 500 as undo depth stored 50 on the way; 500 differs from it and goes on
    // to the check.
    if (value == (m_settings.*row->get)())
        return;
    if (value < row->least || value > row->most) {
        wxMessageBox(RangeMessage(WholeText(row->least), WholeText(row->most)), "Veltrana", wxOK, this);
        // One bound is certainly broken here, so not being above the upper one means being below
        // the lower: 500 becomes 100, and 4 becomes 10.
        value = value > row->most ? row->most : row->least;
    }
    (m_settings.*row->set)(value);
    field->SetValue(WholeText(value));
}
