#include "panels/common/PropPanelCore.h"
#include "panels/common/PanelBits.h"
#include <wx/combobox.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <functional>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/eventfilter.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statline.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "archive/settings/AppTheme.h"
#include "archive/settings/Preset.h"
#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/ResourceImages.h"
#include "controls/TextureSample.h"
#include "controls/previews/ItemPreviewStatic.h"
#include "dialogs/edit/TexturePickerDlg.h"
#include "dialogs/common/DecimalPoint.h"
#include "dialogs/common/TypedNumber.h"
#include "frame/MainFrameEvents.h"
#include "items/art/TileImageList.h"
#include "properties/ItemProperties.h"
#include "view/PropertiesEventRecord.h"

namespace {

constexpr int kTimerId = 1;
constexpr int kMessageTimerId = 2;
constexpr int kDebounceMs = 500;
// How often a range message waiting for the press to end looks at the mouse buttons.
constexpr int kPressEndPollMs = 50;
constexpr int kPickerId = 15199;

// A press anywhere outside the panel while an edit is under way there (a typed value waiting for
// the typing pause, or a name being typed) finishes that edit before the press acts: the press
// may pick other items, and the pause or the focus loss, which come after it, would then reach
// those items instead, and what was typed would be lost.
class PressOutsidePanel : public wxEventFilter
{
public:
    PressOutsidePanel(wxWindow* panel, std::function<bool()> editing, std::function<void()> finish)
        : m_panel(panel), m_editing(std::move(editing)), m_finish(std::move(finish))
    {
    }
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_LEFT_DOWN && type != wxEVT_RIGHT_DOWN && type != wxEVT_MIDDLE_DOWN &&
            type != wxEVT_LEFT_DCLICK && type != wxEVT_RIGHT_DCLICK)
            return Event_Skip;
        auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
        if (window == nullptr || !m_editing())
            return Event_Skip;
        for (wxWindow* w = window; w != nullptr; w = w->GetParent())
            if (w == m_panel)
                return Event_Skip;   // the panel's own controls send what they change themselves
        m_finish();
        return Event_Skip;
    }

private:
    wxWindow* m_panel;
    std::function<bool()> m_editing;
    std::function<void()> m_finish;
};

} // namespace

CPropPanelCore::CPropPanelCore(wxPanel* panel, ItemType kind, CItemProperties* record, std::vector<int>* indices)
    : m_panel(panel), m_kind(kind), m_record(record), m_indices(indices), m_timer(panel, kTimerId),
      m_messageTimer(panel, kMessageTimerId)
{
}

CPropPanelCore::~CPropPanelCore()
{
    // The controls go first, while the handlers bound to them can still see that the panel is
    // going away (a focused field reports its focus loss as it is destroyed).
    m_dying = true;
    m_timer.Stop();
    m_messageTimer.Stop();
    if (m_pressWatch)
        wxEvtHandler::RemoveFilter(m_pressWatch.get());
    m_panel->DestroyChildren();
}

// ---------------------------------------------------------------- building

wxSizer* CPropPanelCore::BuildFrame(int idBlock, wxFlexGridSizer** nameGrid)
{
    return BuildFrame(PanelFrameIds{idBlock, idBlock + 1, -1, idBlock + 2}, nameGrid);
}

wxSizer* CPropPanelCore::BuildFrame(const PanelFrameIds& ids, wxFlexGridSizer** nameGrid)
{
    const auto id = [](int given) { return given < 0 ? int(wxID_STATIC) : given; };
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_panel->SetSizer(top);

    auto* previewRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(previewRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    preview = new CItemPreviewStatic(m_panel, id(ids.preview), wxDefaultPosition, wxSize(100, 80), 0);
    previewRow->Add(preview, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* saveRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(saveRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    saveButton = new wxBitmapButton(m_panel, id(ids.save), wxBitmap(), wxDefaultPosition, wxDefaultSize,
                                    wxBU_AUTODRAW);
    saveRow->Add(saveButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* line = new wxStaticLine(m_panel, wxID_STATIC, wxDefaultPosition, wxSize(180, -1), wxLI_HORIZONTAL);
    saveRow->Add(line, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    if (!ids.nameRow)
        return top;

    wxSizer* nameRow = nullptr;
    if (nameGrid != nullptr) {
        auto* grid = new wxFlexGridSizer(2, 0, 0);
        grid->AddGrowableCol(1);
        *nameGrid = grid;
        nameRow = grid;
    } else {
        nameRow = new wxBoxSizer(wxHORIZONTAL);
    }
    top->Add(nameRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    nameRow->Add(new wxStaticText(m_panel, id(ids.nameLabel), _("Name")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    nameField = new wxTextCtrl(m_panel, id(ids.name), wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_PROCESS_ENTER);
    if (nameGrid != nullptr)
        nameRow->Add(nameField, 1, wxEXPAND | wxALL, 5);
    else
        nameRow->Add(nameField, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return top;
}

wxComboSlider* CPropPanelCore::MakeNumber(wxWindow* parent, int id, int width, int min, int max,
                                          const wxString& units)
{
    auto* field = new wxComboSlider(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1), 0);
    field->SetRange(min, max);
    field->SetUnits(units);
    // at least wide enough for the longest value with its unit
    const int longest = std::max(std::abs(min), std::abs(max));
    // angles are left with their decimals
    if (units == wxString::FromUTF8("°"))
        field->FitToText(wxString::Format("%d.00", longest) + units);
    else
        field->FitToText(wxString::Format("%d ", longest) + units);
    return field;
}

void CPropPanelCore::FitNumberList(wxComboBox* list)
{
    int widest = 0;
    for (const wxString& entry : list->GetStrings())
        widest = std::max(widest, list->GetTextExtent(entry).x);
    const int needed = list->GetSizeFromTextSize(widest).x;
    if (needed > list->GetSize().x) {
        list->SetMinSize(wxSize(needed, -1));
        list->SetSize(wxSize(needed, -1));
    }
}

wxCollapsibleSleak* CPropPanelCore::MakeSection(wxSizer* sizer, int id, const wxString& label)
{
    auto* section = new wxCollapsibleSleak();
    section->Create(m_panel, id, label, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    section->ShowCheckbox(true);
    section->EnableCheckbox(true);
    section->SetCheckState(wxCHK_UNCHECKED);
    section->Collapse(false);
    sizer->Add(section, 0, wxEXPAND | wxALL, 5);
    return section;
}

wxColourPickerInvalidCtrl* CPropPanelCore::MakeColour(wxWindow* parent, int id)
{
    return new wxColourPickerInvalidCtrl(theme, colorTemp != nullptr ? *colorTemp : APP_COLOR_COOL, parent, id,
                                         defaultColor, wxDefaultPosition, wxSize(55, 26));
}

CTextureSample* CPropPanelCore::MakeTexture(wxWindow* parent, int id, CTexturePickerDlg** picker)
{
    auto* sample = new CTextureSample(parent, id, wxDefaultPosition, wxSize(55, 20));
    sample->SetImageList(texturePreviews);
    sample->SetAutoSize(true);
    auto* dialog = new CTexturePickerDlg();
    dialog->SetImageList(texturePreviews);
    dialog->Create(m_panel, kPickerId, _("Texture Picker"), wxDefaultPosition, wxSize(380, 300),
                   wxTAB_TRAVERSAL | wxFRAME_NO_TASKBAR);
    *picker = dialog;
    return sample;
}

wxWindow* CPropPanelCore::MakeBlendChoice(wxWindow* parent, int id)
{
    auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxSize(68, -1));
    choice->Append(_("Multiply"));
    choice->Append(_("Additive"));
    choice->Append(_("Alpha"));
    // wide enough for its entries on this toolkit
    choice->InvalidateBestSize();
    const int needed = choice->GetBestSize().x;
    if (needed > 68) {
        choice->SetMinSize(wxSize(needed, -1));
        choice->SetSize(wxSize(needed, -1));
    }
    return choice;
}

wxWindow* CPropPanelCore::MakeLabel(wxWindow* parent, const wxString& text, int id)
{
    return new wxStaticText(parent, id < 0 ? int(wxID_STATIC) : id, wxGetTranslation(text));
}

wxFlexGridSizer* CPropPanelCore::PaneGrid(wxCollapsibleSleak* section, int columns)
{
    auto* box = new wxBoxSizer(wxVERTICAL);
    section->GetPane()->SetSizer(box);
    auto* grid = new wxFlexGridSizer(columns, 0, 0);
    box->Add(grid, 0, wxALL, 0);
    return grid;
}

void CPropPanelCore::AddCells(wxSizer* sizer, std::initializer_list<wxWindow*> windows)
{
    for (wxWindow* window : windows) {
        if (window == nullptr)
            sizer->Add(3, 3, 0, wxALL, 0);
        else
            sizer->Add(window, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    }
}

void CPropPanelCore::WatchPressesOutside()
{
    if (m_pressWatch)
        return;
    m_pressWatch = std::make_unique<PressOutsidePanel>(
        m_panel, [this] { return !m_dying && (m_timer.IsRunning() || NameTyped() || TypedNumber() != nullptr); },
        [this] { FinishBeforePress(); });
    wxEvtHandler::AddFilter(m_pressWatch.get());
}

bool CPropPanelCore::NameTyped() const
{
    return nameField != nullptr && wxWindow::FindFocus() == nameField && nameField->IsShownOnScreen();
}

bool CPropPanelCore::SendWaiting()
{
    if (m_dying)
        return false;
    const bool name = NameTyped() && !nameField->GetValue().empty() && nameField->GetValue() != m_record->m_name.GetName();
    if (name)
        TakeName(nameField->GetValue());
    const bool value = m_timer.IsRunning();
    if (value)
        OnTimer();
    return name || value;
}

PanelNumberField* CPropPanelCore::TypedNumber()
{
    const wxWindow* focus = wxWindow::FindFocus();
    if (focus == nullptr)
        return nullptr;
    for (PanelNumberField& field : numbers)
        if ((focus == field.control || focus == field.control->GetTextCtrl()) && field.control->IsShownOnScreen())
            return field.control->GetValue() != Written(field) ? &field : nullptr;
    return nullptr;
}

void CPropPanelCore::FinishBeforePress()
{
    if (m_dying)
        return;
    // First, so that a value taken while typing and then typed past the range is sent once, as
    // corrected.
    if (PanelNumberField* field = TypedNumber())
        LeaveNumber(*field, true);
    SendWaiting();
}

void CPropPanelCore::Finish()
{
    if (nameField != nullptr)
        nameField->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { OnKillFocus(e); });
    if (nameField != nullptr || !numbers.empty())
        WatchPressesOutside();
    for (PanelNumberField& field : numbers) {
        field.control->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) { OnKillFocus(e); });
        // each field shows its longest value in its display format whole
        const wxString low = FormatValue(field.format, field.min);
        const wxString high = FormatValue(field.format, field.max);
        field.control->FitToText(field.control->GetTextExtent(low).x > field.control->GetTextExtent(high).x ? low : high);
    }
    m_panel->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) { OnText(e); });
    m_panel->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& e) { OnNameEnter(e); });
    m_panel->Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent& e) { OnColour(e); });
    m_panel->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { OnChoice(e); });
    m_panel->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) { OnChoice(e); });
    m_panel->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { OnCheckbox(e); });
    m_panel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { OnButton(e); });
    m_panel->Bind(UWM_TEXTURE_SELECTION, [this](wxCommandEvent& e) { OnTextureSelected(e); });
    m_panel->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent& e) { OnLightToggle(e); });
    m_panel->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTimer(); }, kTimerId);
    m_panel->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowMessagesLater(); }, kMessageTimerId);
    m_panel->Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        if (ownInitDialog) {
            event.Skip();
            return;
        }
        if (!presets)
            return;
        SetSizedBitmaps();
        if (saveBitmap.IsOk()) {
            saveButton->SetBitmapLabel(saveBitmap);
            saveButton->SetBitmapPosition(wxLEFT);
        }
        if (light.control != nullptr && lightBitmap.IsOk()) {
            light.control->SetBitmapLabel(lightBitmap);
            light.control->SetBitmapPosition(wxLEFT);
        }
    });
    if (preview != nullptr)
        preview->SetPreviewItem(m_kind, textureLibrary);
    if (presets)
        saveButton->SetToolTip(_("Save Preset"));
    if (light.control != nullptr)
        light.control->SetToolTip(_("Let Light Through"));
}

// ---------------------------------------------------------------- display

wxString CPropPanelCore::FormatValue(const wxString& format, double value)
{
    if (format.Contains("%d"))
        return wxString::Format(format, TruncToInt(value));
    return wxString::Format(format, value);
}

bool CPropPanelCore::HoldsNumber(const wxString& text)
{
    const std::wstring wide = text.ToStdWstring();
    const wchar_t* start = wide.c_str();
    wchar_t* end = nullptr;
    const double value = std::wcstod(start, &end);
    return end != start && std::isfinite(value);
}

double CPropPanelCore::ReadValue(const PanelNumberField& field, const wxString& text) const
{
    // shown with the language's decimal point; typed with it or with '.'
    return field.read == NumberRead::Integer ? double(TypedInt(text)) : TypedDoubleEitherPoint(text);
}

wxString& CPropPanelCore::Written(const PanelNumberField& field)
{
    m_written.resize(numbers.size());
    return m_written[size_t(&field - numbers.data())];
}

void CPropPanelCore::ShowNumber(PanelNumberField& field, bool rewrite)
{
    WritingGuard guard(m_writing);
    wxString& written = Written(field);
    const wxString& format = rewrite || field.loadFormat.empty() ? field.format : field.loadFormat;
    written = field.flagged() || field.showUnflagged ? FormatValue(format, field.value()) : wxString();
    field.control->ChangeValue(written);
}

void CPropPanelCore::WriteNumber(wxWindow* control, const wxString& text)
{
    for (PanelNumberField& field : numbers)
        if (field.control == control) {
            WritingGuard guard(m_writing);
            Written(field) = text;
            field.control->ChangeValue(text);
            return;
        }
}

void CPropPanelCore::ShowTexture(PanelTextureField& texture)
{
    const CPropertyTexture record = texture.value();
    int category = -1;
    int index = -1;
    if (record.IsEditingAllowed(CPropertyTexture::FLAG_TEXTURE_NAME) && textureLibrary != nullptr) {
        category = textureLibrary->GetIndexFromCategory(record.GetCategoryName(), wxEmptyString);
        index = textureLibrary->GetIndexFromName(record.GetTextureName(), record.GetCategoryName(), wxEmptyString);
    }
    if (category >= 0)
        texture.sample->SetCurrentCategoryIndex(category);
    texture.sample->SetCurrentTexture(index);
}

void CPropPanelCore::EnableSection(int index, bool on)
{
    for (wxWindow* control : sections[size_t(index)].controls)
        control->Enable(on);
    for (PanelCheckField& check : checks) {
        if (check.section != index)
            continue;
        check.control->Enable(on);
        const bool subOn = on && (check.flagged() ? check.value() != check.inverted : check.enabledWhenMixed);
        for (wxWindow* control : check.dependents)
            control->Enable(subOn);
    }
    if (sections[size_t(index)].enabled)
        sections[size_t(index)].enabled(on);
}

void CPropPanelCore::Display()
{
    WritingGuard guard(m_writing);
    if (preview != nullptr)
        preview->SetPreviewParameters(m_record, wxEmptyString, *locked);
    if (nameField != nullptr) {
        const bool named = m_record->m_name.IsEditingAllowed(CPropertyName::FLAG_NAME);
        nameField->Enable(named);
        nameField->ChangeValue(named ? m_record->m_name.GetName() : wxString());
    }
    for (PanelNumberField& field : numbers)
        ShowNumber(field);
    for (PanelChoiceField& choice : choices)
        choice.control->SetSelection(choice.flagged() ? choice.value() : wxNOT_FOUND);
    for (PanelCheckField& check : checks) {
        if (check.keepWhileOff && check.section >= 0) {
            const PanelSection& section = sections[size_t(check.section)];
            if (!section.flagged() || !section.value())
                continue;   // its controls are disabled with the section below
        }
        const bool set = check.flagged();
        check.control->Set3StateValue(!set ? wxCHK_UNDETERMINED : check.value() ? wxCHK_CHECKED : wxCHK_UNCHECKED);
        for (wxWindow* control : check.dependents)
            control->Enable(set ? check.value() != check.inverted : check.enabledWhenMixed);
    }
    for (size_t i = 0; i < sections.size(); ++i) {
        PanelSection& section = sections[i];
        EnableSection(int(i), ShowHeader(section));
    }
    for (PanelColourField& colour : colours) {
        if (colour.flagged()) {
            const Gdiplus::Color c = colour.value();
            colour.control->SetColour(wxColour(c.GetRed(), c.GetGreen(), c.GetBlue(), 255));
        } else {
            colour.control->SetInvalidColor();
        }
    }
    for (PanelTextureField& texture : textures)
        ShowTexture(texture);
    if (light.control != nullptr)
        light.control->SetValue(light.flagged() && !light.blocking());
}

void CPropPanelCore::Lock(bool lock)
{
    *locked = lock;
    if (lock) {
        if (preview != nullptr)
            preview->SetPreviewParameters(m_record, wxEmptyString, true);
        if (nameField != nullptr)
            nameField->Enable(false);
        for (wxWindow* control : topLevel)
            control->Enable(false);
        for (size_t i = 0; i < sections.size(); ++i) {
            EnableSection(int(i), false);
            sections[i].section->EnableCheckbox(false);
            sections[i].section->Refresh();
        }
        return;
    }
    for (wxWindow* control : topLevel)
        control->Enable(true);
    for (PanelSection& section : sections) {
        section.section->EnableCheckbox(true);
        section.section->Refresh();
    }
    if (reload)
        reload();
}

void CPropPanelCore::CollapseNotShown()
{
    for (PanelSection& section : sections)
        if (section.section->GetCheckState() == wxCHK_UNCHECKED)
            section.section->Collapse(true);
    for (wxCollapsibleSleak* section : plainSections)
        if (section->GetCheckState() == wxCHK_UNCHECKED)
            section->Collapse(true);
}

// ---------------------------------------------------------------- sending

void CPropPanelCore::Send(PropertyChangeSource source, bool delayed)
{
    m_timer.Stop();
    m_pending = source;
    if (delayed) {
        WatchPressesOutside();
        m_timer.StartOnce(kDebounceMs);
        return;
    }
    OnTimer();
}

void CPropPanelCore::OnTimer()
{
    m_timer.Stop();
    if (m_dying)
        return;
    if (sendNeedsParent && m_panel->GetParent() == nullptr)
        return;
    if (preview != nullptr)
        preview->SetPreviewParameters(m_record, wxEmptyString, false);
    wxEvtHandler* frame = GetMainFrameTarget();
    if (frame == nullptr)
        return;
    if (beforeSend)
        beforeSend();
    CPropertiesRecordRef ref(m_record);
    wxCommandEvent event(UWM_PROPERTIES_CHANGE, 0);
    event.SetInt(int(m_pending) << 30 | int(m_kind));
    event.SetEventObject(&ref);
    event.SetClientData(sendIndices ? m_indices : nullptr);
    frame->ProcessEvent(event);
}

// ---------------------------------------------------------------- handlers

void CPropPanelCore::OnText(wxCommandEvent& event)
{
    if (m_dying) {
        event.Skip();
        return;
    }
    PanelNumberField* field = nullptr;
    for (PanelNumberField& f : numbers)
        if (f.control->GetId() == event.GetId())
            field = &f;
    if (field == nullptr || m_writing) {
        event.Skip(field == nullptr);
        return;
    }
    const wxString text = field->control->GetValue();
    if (field->read == NumberRead::Decimal && text.empty())
        return;   // an emptied decimal field waits for the focus loss
    if (field->noNumberRewrites && !HoldsNumber(text))
        return;   // no value yet
    const double value = ReadValue(*field, text);
    if (value < field->min || value > field->max)
        return;   // dealt with when the field loses the focus
    if (field->flagged() && std::abs(value - field->value()) <= field->typingTolerance)
        return;
    field->store(value);
    Send(PROPERTY_CHANGE_EDIT, field->delayed);
}

void CPropPanelCore::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (m_dying)
        return;
    if (nameField != nullptr && event.GetId() == nameField->GetId()) {
        TakeName(nameField->GetValue());
        return;
    }
    for (PanelNumberField& field : numbers)
        if (field.control->GetId() == event.GetId()) {
            LeaveNumber(field);
            return;
        }
}

bool CPropPanelCore::LeaveNumber(PanelNumberField& field, bool messageLater)
{
    const wxString text = field.control->GetValue();
    // Untouched since the panel wrote it (a rounded value, a blank mixed field): nothing to take;
    // a shown value takes the rewrite's unit.
    if (text == Written(field)) {
        if (field.flagged())
            ShowNumber(field, true);
        return false;
    }
    if (text.empty() && !field.flagged())
        return false;
    if (text.empty() && field.emptyRewrites) {
        ShowNumber(field, true);
        return false;
    }
    if (field.noNumberRewrites && !HoldsNumber(text)) {
        ShowNumber(field, true);
        return false;
    }
    double value = field.leaveReadsInteger ? double(TypedInt(text)) : ReadValue(field, text);
    if (field.flagged() && std::abs(value - field.value()) <= field.leavingTolerance) {
        if (field.rewriteSame)
            ShowNumber(field, true);
        return false;
    }
    const bool inRange = value >= field.min && value <= field.max;
    if (inRange && !field.leaveStores)
        return false;
    if (!inRange) {
        const wxString& bounds = field.boundsFormat.empty() ? field.format : field.boundsFormat;
        const wxString message = _("A value between ") + FormatValue(bounds, field.min) + _(" and ") +
                                 FormatValue(bounds, field.max) +
                                 _(" is required. Replaced with closest value.");
        const RangeBox box = value > field.max && field.boxAbove ? *field.boxAbove : field.box;
        if (messageLater) {
            m_laterMessages.emplace_back(message, box);
            m_messageTimer.StartOnce(kPressEndPollMs);
        } else {
            ShowRangeMessage(message, box);
        }
        value = value < field.min ? field.min : field.max;
    }
    field.store(value);
    ShowNumber(field, true);
    Send(PROPERTY_CHANGE_EDIT, false);
    return true;
}

void CPropPanelCore::ShowRangeMessage(const wxString& message, RangeBox box)
{
    switch (box) {
    case RangeBox::Veltrana: wxMessageBox(message, "Veltrana", wxOK, m_panel); break;
    case RangeBox::InvalidValue: wxMessageBox(message, _("Invalid Value"), wxICON_ERROR, nullptr); break;
    case RangeBox::VeltranaError: wxMessageBox(message, "Veltrana", wxICON_ERROR, nullptr); break;
    }
}

// A modal box while a mouse button is still held would take the release from the window the
// press went to, which would go on as if the button were held; so the box waits for the release.
void CPropPanelCore::ShowMessagesLater()
{
    if (m_dying)
        return;
    const wxMouseState mouse = wxGetMouseState();
    if (mouse.LeftIsDown() || mouse.RightIsDown() || mouse.MiddleIsDown()) {
        m_messageTimer.StartOnce(kPressEndPollMs);
        return;
    }
    std::vector<std::pair<wxString, RangeBox>> messages;
    messages.swap(m_laterMessages);
    for (const auto& [message, box] : messages)
        ShowRangeMessage(message, box);
}

void CPropPanelCore::TakeName(const wxString& text)
{
    if (text.empty() || text == m_record->m_name.GetName())
        return;
    m_record->m_name.SetName(text);
    Send(PROPERTY_CHANGE_EDIT, false);
}

void CPropPanelCore::OnNameEnter(wxCommandEvent& event)
{
    if (m_dying) {
        event.Skip();
        return;
    }
    if (nameField == nullptr || event.GetId() != nameField->GetId()) {
        event.Skip();
        return;
    }
    TakeName(event.GetString());
}

void CPropPanelCore::OnColour(wxCommandEvent& event)
{
    if (m_dying) {
        event.Skip();
        return;
    }
    for (PanelColourField& colour : colours)
        if (colour.control->GetId() == event.GetId()) {
            const wxColour chosen = colour.control->GetColour();
            colour.store(Gdiplus::Color(255, chosen.Red(), chosen.Green(), chosen.Blue()));
            Send(PROPERTY_CHANGE_EDIT, colour.delayed);
            return;
        }
    event.Skip();
}

void CPropPanelCore::OnChoice(wxCommandEvent& event)
{
    if (m_dying) {
        event.Skip();
        return;
    }
    for (PanelChoiceField& choice : choices)
        if (choice.window->GetId() == event.GetId()) {
            const int index = choice.control->GetSelection();
            if (index == wxNOT_FOUND)
                return;
            choice.store(index);
            if (choice.changed)
                choice.changed();
            Send(PROPERTY_CHANGE_EDIT, choice.delayed);
            return;
        }
    event.Skip();
}

void CPropPanelCore::OnCheckbox(wxCommandEvent& event)
{
    if (m_dying) {
        event.Skip();
        return;
    }
    for (PanelCheckField& check : checks)
        if (check.control->GetId() == event.GetId()) {
            if (check.section >= 0 && !sections[size_t(check.section)].value())
                return;   // the enclosing group is off
            const bool on = check.control->Get3StateValue() == wxCHK_CHECKED;
            check.store(on);
            for (wxWindow* control : check.dependents)
                control->Enable(on != check.inverted);
            if (check.changed)
                check.changed();
            Send(PROPERTY_CHANGE_EDIT, false);
            return;
        }
    event.Skip();
}

void CPropPanelCore::OnButton(wxCommandEvent& event)
{
    if (m_dying) {
        event.Skip();
        return;
    }
    if (saveButton != nullptr && event.GetId() == saveButton->GetId()) {
        SavePresetClicked();
        return;
    }
    for (PanelSection& section : sections)
        if (section.section->GetId() == event.GetId()) {
            SectionClicked(section, event.GetInt() != 0);
            return;
        }
    for (PanelTextureField& texture : textures)
        if (texture.sample->GetId() == event.GetId()) {
            TextureClicked(texture);
            return;
        }
    event.Skip();
}

bool CPropPanelCore::ShowHeader(PanelSection& section)
{
    const bool set = section.flagged();
    const bool on = section.value() && (set || section.mixed == PanelSection::Mixed::ByValue);
    const bool third = !set && section.mixed == PanelSection::Mixed::Undetermined;
    section.section->SetCheckState(third ? wxCHK_UNDETERMINED : on ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    section.section->Refresh();
    return on;
}

void CPropPanelCore::SectionClicked(PanelSection& section, bool wasMixed)
{
    if (section.refusedWhile && section.refusedWhile()) {
        section.section->SetCheckState(wxCHK_UNCHECKED);
        section.section->Refresh();
        return;
    }
    if (section.ignoresClicks && section.ignoresClicks()) {
        ShowHeader(section);
        return;
    }
    const bool on = section.section->GetCheckState() == wxCHK_CHECKED;
    const int index = int(&section - sections.data());
    if (on == section.value() && !wasMixed && section.flagged()) {
        if (section.sendUnchanged)
            Send(PROPERTY_CHANGE_EDIT, false);
        return;
    }
    bool refused = !on && section.keepOn && section.keepOn();
    if (!on && section.group != 0 && !refused) {
        bool otherOn = false;
        for (const PanelSection& other : sections)
            if (&other != &section && other.group == section.group &&
                other.section->GetCheckState() != wxCHK_UNCHECKED)
                otherOn = true;
        refused = !otherOn;
    }
    if (refused) {
        // The header is checked again; the record keeps its value and bits.
        section.section->SetCheckState(wxCHK_CHECKED);
        section.section->Refresh();
        EnableSection(index, section.value());
        Send(PROPERTY_CHANGE_EDIT, false);
        return;
    }
    section.store(on);
    EnableSection(index, on);
    if (section.clicked)
        section.clicked(on);
    Send(PROPERTY_CHANGE_EDIT, section.delayed);
}

void CPropPanelCore::TextureClicked(PanelTextureField& texture)
{
    const wxRect anchor(texture.sample->GetScreenPosition(), texture.sample->GetSize());
    const CPropertyTexture record = texture.value();
    int category = -1;
    int index = -1;
    if (textureLibrary != nullptr) {
        category = textureLibrary->GetIndexFromCategory(record.GetCategoryName(), wxEmptyString);
        index = textureLibrary->GetIndexFromName(record.GetTextureName(), record.GetCategoryName(), wxEmptyString);
    }
    texture.picker->SetCurrentCategoryIndex(category);
    texture.picker->SetCurrentSelection(index);
    texture.picker->Show(anchor, false);
}

void CPropPanelCore::OnTextureSelected(wxCommandEvent& event)
{
    if (m_dying) {
        event.Skip();
        return;
    }
    const int category = event.GetInt() & 0xFFFF;
    const int index = event.GetInt() >> 16;
    for (PanelTextureField& texture : textures) {
        if (texture.picker != event.GetEventObject())
            continue;
        texture.sample->SetCurrentCategoryIndex(category);
        texture.sample->SetCurrentTexture(index);
        CPropertyTexture changed = texture.value();
        const wxString set = textureLibrary != nullptr ? textureLibrary->GetCategoryFromIndex(category, 0) : wxString();
        const wxString name =
            textureLibrary != nullptr ? textureLibrary->GetNameFromIndex(index, category, 0) : wxString();
        changed.SetCategoryName(set);
        changed.SetTextureName(name);
        texture.store(changed);
        break;
    }
    Send(PROPERTY_CHANGE_EDIT, false);
}

void CPropPanelCore::OnLightToggle(wxCommandEvent& event)
{
    if (m_dying || light.control == nullptr || event.GetId() != light.control->GetId()) {
        event.Skip();
        return;
    }
    // pressed lets the light through
    light.store(!light.control->GetValue());
    Send(PROPERTY_CHANGE_EDIT, false);
}

void CPropPanelCore::SavePresetClicked()
{
    if (!presets)
        return;
    SavePreset(m_kind, m_record);
}

// ---------------------------------------------------------------- look

void CPropPanelCore::SetAppColorTheme(AppColorTheme newTheme)
{
    theme = newTheme;
    const bool dark = theme == APP_THEME_DARK;
    for (PanelColourField& colour : colours)
        colour.control->SetAppColorTheme(theme);
    m_panel->SetBackgroundColour(dark ? g_darkWindowBackgroundColor : g_unsetColor);
    const std::function<void(wxWindow*, int)> paint = [&](wxWindow* parent, int depth) {
        for (wxWindow* child : parent->GetChildren()) {
            child->SetBackgroundColour(dark ? g_darkWindowBackgroundColor : g_unsetColor);
            child->SetForegroundColour(dark ? g_darkWindowForegroundColor : g_unsetColor);
            if (depth > 1)
                paint(child, depth - 1);
        }
    };
    paint(m_panel, themeDepth);
    m_panel->Refresh();
}

void CPropPanelCore::SetAppColorTemp(AppColorTemp temperature)
{
    *colorTemp = temperature;
    for (PanelColourField& colour : colours)
        colour.control->SetAppColorTemp(temperature);
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

void CPropPanelCore::SetSizedBitmaps()
{
    wxString suffix;
    switch (*uiSize) {
    case UI_SIZE_SMALL: break;
    case UI_SIZE_MEDIUM: suffix = "MD"; break;
    case UI_SIZE_LARGE: suffix = "LG"; break;
    default: return;
    }
    const wxString folder = *colorTemp == APP_COLOR_COOL ? "Blue" : "Orange";
    saveBitmap = LoadResourceImage("/Dialog Buttons/" + folder + "/Save" + suffix);
    if (light.control != nullptr)
        lightBitmap = LoadResourceImage("/Dialog Buttons/" + folder + "/Light" + suffix);
}

void CPropPanelCore::SetBitmapsToButtons()
{
    if (saveButton == nullptr)
        return;
    if (disabledSaveImage) {
        SetButtonImages({{saveButton, &saveBitmap}}, true);
    } else if (saveBitmap.IsOk()) {
        saveButton->SetBitmapLabel(saveBitmap);
        saveButton->SetBitmapPosition(wxLEFT);
        saveButton->InvalidateBestSize();
        saveButton->SetSize(saveButton->GetBestSize());
    }
    if (light.control != nullptr) {
        if (lightBitmap.IsOk()) {
            light.control->SetBitmapLabel(lightBitmap);
            light.control->SetBitmapPosition(wxLEFT);
            light.control->SetBitmapDisabled(lightBitmap.ConvertToDisabled(255));
        }
        light.control->InvalidateBestSize();
        light.control->SetSize(light.control->GetBestSize());
    }
    if (wxSizer* sizer = m_panel->GetSizer())
        sizer->Fit(m_panel);
    m_panel->Refresh();
}
