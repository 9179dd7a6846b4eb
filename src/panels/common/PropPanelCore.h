#pragma once
// What every property panel shares, held by each panel as a member: the panel describes its
// controls once (number fields, colour buttons, choices, sub-part check boxes, collapsible
// sections, texture samples) with the record fields behind them, and the core does the rest the
// same way for all: typing with the 500 ms debounce, the range check when a field loses the
// focus, colours, choices, check boxes, section headers and their refusal groups, texture picks,
// loading the controls by the record's flag bits, locking, sending the record to the main frame,
// and the look of the "Save Preset" button.
//
// Edits are changes whenever the field's bit is clear: a field that stands blank for differing
// values takes any value typed into it, even the hidden one, and sends it. Text the panel writes
// itself is never taken as typing, and a field left untouched since the panel wrote it changes
// nothing when it loses the focus.
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>
#include <wx/bitmap.h>
#include <wx/string.h>
#include <wx/timer.h>

#include "archive/settings/AppSettings.h"
#include "archive/files/ItemType.h"
#include "gdiplus/GdiplusTypes.h"
#include "panels/common/PropertyChangeSource.h"
#include "properties/ItemProperties.h"
#include "properties/PropertyTexture.h"

class CItemPreviewStatic;
class CItemProperties;
class CPreviewImageList;
class CTexturePickerDlg;
class CTextureSample;
class CTileImageList;
class wxBitmapButton;
class wxBitmapToggleButton;
class wxCheckBox;
class wxCollapsibleSleak;
class wxColourPickerInvalidCtrl;
class wxComboSlider;
class wxComboBox;
class wxEventFilter;
class wxCommandEvent;
class wxFlexGridSizer;
class wxFocusEvent;
class wxItemContainerImmutable;
class wxPanel;
class wxSizer;
class wxTextCtrl;
class wxWindow;

// How a number field reads its text: the leading integer (saturated) or the leading decimal
// number (non-finite text reads as no number, 0).
enum class NumberRead { Integer, Decimal };
// The message box of the range check: captioned "Veltrana" with an OK button and the panel as
// parent, the translated "Invalid Value" with the error icon and no parent, or "Veltrana" with the
// error icon and no parent.
enum class RangeBox { Veltrana, InvalidValue, VeltranaError };

// A number field (wxComboSlider) and the record field behind it.
struct PanelNumberField {
    wxComboSlider* control = nullptr;
    double min = 0;
    double max = 0;
    // The display format of a value and of the bounds in the range message: "%d px", "%d%%",
    // "%0.2f" (integer formats take the value truncated).
    wxString format = "%d px";
    NumberRead read = NumberRead::Integer;
    // Typing waits for the debounce timer; false sends each accepted value at once.
    bool delayed = true;
    RangeBox box = RangeBox::Veltrana;
    std::function<double()> value;
    // Stores the value and sets the field's flag bit.
    std::function<void(double)> store;
    std::function<bool()> flagged;
    // The bounds in the range message, where they differ from the format ("%d°" beside
    // "%0.2f°"): empty takes the format.
    wxString boundsFormat = {};
    // What showing a record writes, where it differs from the rewrite after the focus loss (a
    // bare "%d" beside "%d px"): empty takes the format.
    wxString loadFormat = {};
    // Leaving the field with the record's own value rewrites the text in the display format;
    // false leaves the text as typed ("02" stays).
    bool rewriteSame = true;
    // Leaving the field with an in-range value that differs stores and sends it; false leaves it
    // to the text handler, which takes every such value as it is typed.
    bool leaveStores = true;
    // How far a typed value, and a value left in the field, must lie from the stored one to be a
    // change (0: any difference).
    double typingTolerance = 0;
    double leavingTolerance = 0;
    // Leaving the field reads the text's leading integer, although typing reads a decimal (a
    // percentage typed with decimals and stored truncated).
    bool leaveReadsInteger = false;
    // Showing a record writes the value whatever its bit says (a panel that shows no differing
    // values); the bit still decides the focus loss of an emptied field.
    bool showUnflagged = false;
    // A text that holds no number (empty, letters, "nan") is no value: typing it stores nothing
    // and leaving the field only rewrites it from the record; false reads such a text as 0.
    bool noNumberRewrites = false;
    // The box above the maximum, where it differs from the one below (empty: box on both sides).
    std::optional<RangeBox> boxAbove = {};
    // Leaving the field emptied while its bit is set rewrites the record's value, with no range
    // message (false: an empty text reads as 0).
    bool emptyRewrites = false;
};

// A colour button: the colour is stored opaque and compared on red, green and blue.
struct PanelColourField {
    wxColourPickerInvalidCtrl* control = nullptr;
    std::function<Gdiplus::Color()> value;
    std::function<void(Gdiplus::Color)> store;
    std::function<bool()> flagged;
    // A new colour waits for the debounce timer instead of going out at once.
    bool delayed = false;
};

// A choice (wxChoice or CLineStyleCombo) whose entry index is the value.
struct PanelChoiceField {
    wxItemContainerImmutable* control = nullptr;
    wxWindow* window = nullptr;
    std::function<int()> value;
    std::function<void(int)> store;
    std::function<bool()> flagged;
    // Runs after a pick is stored, before the send (controls that follow the value).
    std::function<void()> changed = nullptr;
    // A pick waits for the debounce timer instead of going out at once.
    bool delayed = false;
};

// The 3-state "Show" check box of a sub-part inside a section (a texture inside an outline):
// its controls are enabled only while the section and the sub-part are both on.
struct PanelCheckField {
    wxCheckBox* control = nullptr;
    std::vector<wxWindow*> dependents;
    std::function<bool()> value;
    std::function<void(bool)> store;
    std::function<bool()> flagged;
    int section = -1;   // index of the enclosing section
    // The controls stay enabled while the box shows differing values (undetermined).
    bool enabledWhenMixed = false;
    // Runs after a click is stored, before the send (controls that follow the value).
    std::function<void()> changed = nullptr;
    // The controls are enabled while the box is off (an "automatic" box that replaces them).
    bool inverted = false;
    // Showing a record sets the box only while its section is on (shown and the same for all);
    // a section off or mixed leaves the box as it showed last.
    bool keepWhileOff = false;
};

// A collapsible section whose header check box is a show value. Sections of the same refusal
// group (not 0) keep at least one of them on.
struct PanelSection {
    wxCollapsibleSleak* section = nullptr;
    std::vector<wxWindow*> controls;   // labels and controls enabled with the show value
    std::function<bool()> value;
    std::function<void(bool)> store;
    std::function<bool()> flagged;
    int group = 0;
    // A click that leaves the show value as it was still sends the record.
    bool sendUnchanged = false;
    // Further steps of the panel after a click on the header was taken (the new show value).
    std::function<void(bool)> clicked = {};
    // While this answers true the header refuses every click: it goes back unchecked and nothing
    // is stored or sent (a section another choice keeps off).
    std::function<bool()> refusedWhile = {};
    // Runs whenever the machinery has enabled or disabled the section's controls (loading, clicks,
    // refusals, locks), with the state it gave them: rows that also follow another value (a type)
    // are switched here.
    std::function<void(bool)> enabled = {};
    // The panel's own refusal: while it answers true, a click that would turn the header off is
    // refused as a refusal group's is (checked again, the record unchanged, the record sent).
    std::function<bool()> keepOn = {};
    // How showing a record sets the header where its bit is clear: the third state, unchecked (a
    // panel that never shows the third state), or by the stored value all the same.
    enum class Mixed { Undetermined, Unchecked, ByValue };
    Mixed mixed = Mixed::Undetermined;
    // While true, a click on the header changes and sends nothing, and the header is put back to
    // what the record shows.
    std::function<bool()> ignoresClicks = {};
    // A click that is taken waits for the debounce timer instead of going out at once.
    bool delayed = false;
};

// The light-block toggle of the panels whose items can let light through: pressed means "Let
// Light Through" (light blocking false); released shows blocking, or differing values.
struct PanelLightToggle {
    wxBitmapToggleButton* control = nullptr;
    std::function<bool()> blocking;
    // Stores light blocking and sets its flag bit.
    std::function<void(bool)> store;
    std::function<bool()> flagged;
};

// The ids of the frame's controls where a panel's block does not give them in order.
struct PanelFrameIds {
    int preview = -1;
    int save = -1;
    int nameLabel = -1;
    int name = -1;
    // false: the panel has no name row (and no name field).
    bool nameRow = true;
};

// A texture sample with its picker; the texture sub-record is read as a copy and written back
// whole, so a texture inside another sub-record keeps that record's own values and bits.
struct PanelTextureField {
    CTextureSample* sample = nullptr;
    CTexturePickerDlg* picker = nullptr;
    std::function<CPropertyTexture()> value;
    std::function<void(const CPropertyTexture&)> store;
};

class CPropPanelCore
{
public:
    // panel: the panel window; kind: its item kind; record and indices: the panel's own, sent
    // by address.
    CPropPanelCore(wxPanel* panel, ItemType kind, CItemProperties* record, std::vector<int>* indices);
    ~CPropPanelCore();

    // ---- building
    // The frame every panel has: a vertical sizer on the panel, the preview row, the "Save Preset"
    // row and the name row. Returns the panel's sizer; ids start at idBlock. With nameGrid the
    // name row is the first line of a two-column grid whose second column grows, handed back for
    // the panel's own lines.
    wxSizer* BuildFrame(int idBlock, wxFlexGridSizer** nameGrid = nullptr);
    // The same with the ids given one by one (-1: the static id).
    wxSizer* BuildFrame(const PanelFrameIds& ids, wxFlexGridSizer** nameGrid = nullptr);
    // A number field with its range and unit text ("px" or "%").
    wxComboSlider* MakeNumber(wxWindow* parent, int id, int width, int min, int max, const wxString& units);
    // Widens a list of numbers (font sizes) to show its longest entry whole beside its button.
    static void FitNumberList(wxComboBox* list);
    // A section with its header check box shown, enabled and off, added to the panel's sizer.
    wxCollapsibleSleak* MakeSection(wxSizer* sizer, int id, const wxString& label);
    // A colour button, 55 x 26, with the panel's theme and temperature.
    wxColourPickerInvalidCtrl* MakeColour(wxWindow* parent, int id);
    // A texture sample, 55 x 20, with the thumbnails and automatic sizing, and its hidden picker.
    CTextureSample* MakeTexture(wxWindow* parent, int id, CTexturePickerDlg** picker);
    // The blend choice "Multiply", "Additive", "Alpha", 68 wide.
    wxWindow* MakeBlendChoice(wxWindow* parent, int id);
    // A translated label (the static-text id unless given one).
    static wxWindow* MakeLabel(wxWindow* parent, const wxString& text, int id = -1);
    // The section's pane gets a vertical box holding a grid of the given columns, returned.
    static wxFlexGridSizer* PaneGrid(wxCollapsibleSleak* section, int columns);
    // Adds the windows to the sizer, each with border 3 and centred vertically (null: a 3 x 3
    // spacer): the fields are wider on this toolkit than the stated widths, so the rows keep
    // their gaps narrow to fit the properties window.
    static void AddCells(wxSizer* sizer, std::initializer_list<wxWindow*> windows);
    // After the descriptors exist: focus loss bound on the name and number fields, every event
    // bound on the panel, the preview told its kind, the button's tool tip.
    void Finish();

    // ---- the panel's operations
    // Loads every control from the record by its flag bits (the panel applies its own rules
    // first).
    void Display();
    void Lock(bool locked);
    void Send(PropertyChangeSource source, bool delayed);
    void CollapseNotShown();
    void SetAppColorTheme(AppColorTheme theme);
    void SetAppColorTemp(AppColorTemp temperature);
    void SetSizedBitmaps();
    void SetBitmapsToButtons();
    void SavePresetClicked();
    // Writes the text into the number field as the panel's own: not typing, and a field left
    // with it untouched takes nothing (a value shown whatever its flag bit).
    void WriteNumber(wxWindow* control, const wxString& text);

    // ---- descriptors, set by the panel in its creation
    std::vector<PanelNumberField> numbers;
    std::vector<PanelColourField> colours;
    std::vector<PanelChoiceField> choices;
    std::vector<PanelCheckField> checks;
    std::vector<PanelSection> sections;
    std::vector<PanelTextureField> textures;
    // Fields outside every section besides the name: disabled by a lock, enabled by its release.
    std::vector<wxWindow*> topLevel;
    // Sections without a header check box: collapsed by CollapseNotShown every time.
    std::vector<wxCollapsibleSleak*> plainSections;
    // The light-block toggle, where the panel has one (its control otherwise null).
    PanelLightToggle light;
    // Reloads the panel's controls with source 0 (the panel's own update operation).
    std::function<void()> reload;
    // The panel sends only while it has a parent window.
    bool sendNeedsParent = true;
    // The change carries the selected indices as its client data; false sends none (a record
    // that belongs to no item).
    bool sendIndices = true;
    // Runs right before a record goes to the main frame (a value the panel keeps aside written
    // into the record).
    std::function<void()> beforeSend;
    // The levels of child windows the colour theme reaches: 1 the panel's children, 2 their
    // children too (controls inside a titled box).
    int themeDepth = 1;
    // The "Save Preset" button gets a greyed image for its disabled state.
    bool disabledSaveImage = true;
    // The panel offers presets: "Save Preset" saves the record and the look loads its images.
    bool presets = true;
    // The panel handles the init-dialog event itself (it has further button images).
    bool ownInitDialog = false;

    // ---- state the panel and its host share
    std::vector<CPreviewImageList*>* texturePreviews = nullptr;
    CTileImageList* textureLibrary = nullptr;
    bool* locked = nullptr;
    UISize* uiSize = nullptr;
    AppColorTemp* colorTemp = nullptr;
    AppColorTheme theme = APP_THEME_LIGHT;

    // Null for a panel without a preview (one not built by BuildFrame).
    CItemPreviewStatic* preview = nullptr;
    wxBitmapButton* saveButton = nullptr;
    wxTextCtrl* nameField = nullptr;
    wxBitmap saveBitmap;
    wxBitmap lightBitmap;
    wxTimer& GetTimer() { return m_timer; }
    // Sends at once what the user has typed and the panel has not sent yet: a value waiting for
    // the typing pause, and a name in the focused name field. Whether anything was sent.
    bool SendWaiting();
    PropertyChangeSource GetPendingSource() const { return m_pending; }
    // Set once a loading of a record has reloaded the controls. Until then they show no record
    // while the record copy holds the kind's defaults, so a first record equal to the copy (an
    // item of default look) is reloaded all the same.
    bool recordShown = false;

private:
    void OnText(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnNameEnter(wxCommandEvent& event);
    void OnColour(wxCommandEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnCheckbox(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnTextureSelected(wxCommandEvent& event);
    void OnLightToggle(wxCommandEvent& event);
    void OnTimer();

    void TakeName(const wxString& text);
    // The focus-loss correction of a number field; whether it sent the record. With messageLater
    // the range message waits until no mouse button is held (ShowMessagesLater).
    bool LeaveNumber(PanelNumberField& field, bool messageLater = false);
    void ShowRangeMessage(const wxString& message, RangeBox box);
    void ShowMessagesLater();
    // The focused number field whose text the panel has not taken yet (typed since the panel
    // wrote it); null when there is none.
    PanelNumberField* TypedNumber();
    // What a press outside the panel finishes first: the typed number as leaving the field takes
    // it (corrected into its range, the message shown once the press is done), then what
    // SendWaiting sends.
    void FinishBeforePress();
    void SectionClicked(PanelSection& section, bool wasMixed);
    void TextureClicked(PanelTextureField& texture);
    // Enables the section's controls by on, its sub-parts' controls only where they are on too.
    void EnableSection(int index, bool on);
    // Writes the field from the record: as showing a record does, or as the rewrite after the
    // focus loss.
    void ShowNumber(PanelNumberField& field, bool rewrite = false);
    wxString& Written(const PanelNumberField& field);
    void WatchPressesOutside();
    // Whether the name field has the keyboard, where a name may be under way.
    bool NameTyped() const;
    void ShowTexture(PanelTextureField& texture);
    // The header's check state from the record (repainted).
    // Shows the header by the record (and the section's mixed look); true when it shows on.
    bool ShowHeader(PanelSection& section);
    // Whether the text starts with a finite number.
    static bool HoldsNumber(const wxString& text);
    static wxString FormatValue(const wxString& format, double value);
    double ReadValue(const PanelNumberField& field, const wxString& text) const;

    wxPanel* m_panel;
    ItemType m_kind;
    CItemProperties* m_record;
    std::vector<int>* m_indices;
    wxTimer m_timer;
    // Range messages of corrections made before a press, shown once the press is done.
    wxTimer m_messageTimer;
    std::vector<std::pair<wxString, RangeBox>> m_laterMessages;
    PropertyChangeSource m_pending = PROPERTY_CHANGE_EDIT;
    // Watches the presses outside the panel, to finish an edit under way there first (made with
    // the name or number fields or the first wait for the typing pause, for the panel's life).
    std::unique_ptr<wxEventFilter> m_pressWatch;
    // The text the panel wrote last into each number field: a field still showing it was not
    // touched by the user.
    std::vector<wxString> m_written;
    // Set while the panel writes its own controls.
    bool m_writing = false;
    // Set while the panel is destroyed.
    bool m_dying = false;
};

// The panel's update operation by its own signature: with a change source, without one, or
// named UpdatePanel or UpdatePropertiesPanel.
template <class Panel>
void ReloadPanel(Panel& panel, PropertyChangeSource source)
{
    if constexpr (requires { panel.UpdateProperties(source); })
        panel.UpdateProperties(source);
    else if constexpr (requires { panel.UpdateProperties(); })
        panel.UpdateProperties();
    else if constexpr (requires { panel.UpdatePropertiesPanel(); })
        panel.UpdatePropertiesPanel();
    else
        panel.UpdatePanel();
}

// The panel's loading of a record (tool-defaults flag where the panel has one): indices copied
// when given and not the panel's own; the record taken and the controls reloaded when it differs
// by its inequality test, by the tool flag, or by its own flag word as the panel would keep it
// (Panel::KeptFlags: a bit the panel clears for a field it does not show, such as a typed size,
// must not survive into a record that compares equal), and on the first loading whatever the
// record (the controls show nothing yet); the lock applied when asked or changed. Whether the
// record was taken.
template <class Panel, class Record>
bool LoadPanelRecord(Panel& panel, const Record& record, const bool* toolDefaults, std::vector<int>* indices,
                     bool locked)
{
    if (indices != nullptr && indices != &panel.m_indices)
        panel.m_indices = *indices;
    const bool toolChanged = toolDefaults != nullptr && *toolDefaults != panel.m_bToolDefaults;
    const bool tool = toolDefaults != nullptr ? *toolDefaults : panel.m_bToolDefaults;
    bool taken = false;
    CPropPanelCore& core = panel.GetCore();
    if (!core.recordShown || panel.m_properties != record || panel.m_properties.m_flags != panel.KeptFlags(record, tool)
        || toolChanged) {
        panel.m_properties = record;
        if (toolDefaults != nullptr)
            panel.m_bToolDefaults = *toolDefaults;
        core.recordShown = true;
        ReloadPanel(panel, PROPERTY_CHANGE_EDIT);
        taken = true;
    }
    if (locked || locked != panel.m_bLocked)
        panel.LockProperties(locked);
    return taken;
}

// The panel's preset: nothing while locked; the preset's name bit cleared and the preset taken
// (flag-guarded, so the panel keeps its name); for a single selected item every flag set on both;
// the panel's own correction of the taken record (adjust); sent at once as a preset, then the
// controls reloaded as for a preset.
struct NoPresetAdjust {
    template <class Record>
    void operator()(Record&) const {}
};
template <class Panel, class Record, class Adjust = NoPresetAdjust>
void ApplyPanelPreset(Panel& panel, Record* preset, bool severalSelected, Adjust adjust = {})
{
    if (preset == nullptr || panel.m_bLocked)
        return;
    preset->m_name.ClearFlag(CPropertyName::FLAG_NAME);
    panel.m_properties = *preset;
    if (!severalSelected) {
        panel.m_properties.ResetFlags();
        preset->ResetFlags();
    }
    adjust(panel.m_properties);
    panel.SendPropertiesUpdate(PROPERTY_CHANGE_PRESET, false);
    ReloadPanel(panel, PROPERTY_CHANGE_PRESET);
}
