#pragma once
// The property panel of links (item kind 35): the marker's shape, colour and opacity and, for a
// selection that links one file, that file. No name, sections, textures or presets; every change
// is sent at once as an edit except typed opacity, which waits for the pause in typing.
#include <vector>

#include "panels/common/PropPanel.h"
#include "properties/annotation/LinkProperties.h"

class wxFilePickerCtrl;
class wxTextCtrl;

class CLinkPropPanel : public TPropPanel<CLinkPropPanel, CLinkProperties>
{
public:
    CLinkPropPanel();

    void UpdateProperties(PropertyChangeSource source = PROPERTY_CHANGE_EDIT);
    unsigned long long KeptFlags(const CLinkProperties& record, bool) const { return record.m_flags; }
    // Sends at once as an edit, whatever is asked.
    void SendPropertiesUpdate(PropertyChangeSource, bool) { m_core.Send(PROPERTY_CHANGE_EDIT, false); }

    // The file dialog's filters: description and patterns alternating, joined by "|".
    static wxString FileWildcard();

    // Builds the controls into the machinery (called by CreatePanel).
    void CreateControls();

private:
    void OnFileChosen();

    wxWindow* m_fileLabel = nullptr;
    wxTextCtrl* m_fileName = nullptr;
    wxFilePickerCtrl* m_filePicker = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CLinkPropPanel);
};
