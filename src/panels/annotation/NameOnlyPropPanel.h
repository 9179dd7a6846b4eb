#pragma once
// The panel that edits nothing but the name, shown for a selection of combined feature sets: one
// text field, committed by Enter or by leaving it, sent as "UWM_NAME_CHANGE" with the record
// alone (no indices, no change source). No timer, preview, lock, presets or images.
#include <wx/panel.h>

#include "archive/settings/AppSettings.h"
#include "panels/annotation/AnnotationPanelTable.h"
#include "panels/common/PropertyChangeSource.h"
#include "properties/ItemProperties.h"

class wxFocusEvent;
class wxTextCtrl;

class CNameOnlyPropPanel : public wxPanel
{
public:
    CNameOnlyPropPanel();

    bool Create(wxWindow* parent, wxWindowID id = AnnotationPanel("CNameOnlyPropPanel").windowId,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL);
    void CreateControls();

    // Shows the selection's name: a name equal to the stored one touches neither the record nor
    // the field (which keeps what the user typed); another is stored with its flag and shown.
    // The toolkit's own call while the window is created still names the window.
    void SetName(const wxString& name) override;
    // Sends the record to the main frame; the source is not used.
    void SendPropertiesUpdate(PropertyChangeSource source);
    void SetAppColorTheme(AppColorTheme theme);

    wxTextCtrl* GetNameField() const { return m_nameField; }

    // Feature kind, so the rename's undo step is recorded for features.
    CItemProperties m_properties;

private:
    void OnNameTextctrlEnter(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    // A non-empty text that differs from the stored name becomes the name and is sent.
    void Commit(const wxString& text);

    wxWindow* m_nameLabel = nullptr;
    wxTextCtrl* m_nameField = nullptr;

    wxDECLARE_CLASS(CNameOnlyPropPanel);
    wxDECLARE_EVENT_TABLE();
};
