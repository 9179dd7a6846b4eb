/*
 * Gives the properties window panels that react without real editing: the panel operations store
 * the state they need and append a text to the call record through Note. Create builds the
 * sections, one slider and one colour button, which stay reachable through the getters.
 * CFeaturePropPanel adds its own reload, run when the record, the tool flag or the catalogue page
 * differs from what was loaded last.
 */
#include "panels/PropPanelStandIns.h"

#include <wx/sizer.h>
#include "controls/CollapsibleSleak.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"

namespace {
std::string Flag(bool value)
{
    return value ? "1" : "0";
}
}

CPropPanelStandIn::CPropPanelStandIn(const char* className, std::initializer_list<const char*> sections)
    : m_className(className), m_sectionLabels(sections)
{
}

bool CPropPanelStandIn::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Nothing else is built when the base window fails: m_bCreated stays false and the section,
    // slider and button members stay empty.
    if (!wxPanel::Create(parent, id, pos, size, style, m_className))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    // The first section (or the panel itself) holds a combined slider and a colour button.
    wxWindow* host = this;
    wxSizer* hostSizer = sizer;
    for (const char* label : m_sectionLabels) {
        auto* section = new wxCollapsibleSleak();
        section->Create(this, wxID_ANY, label);
        section->Collapse(false);
        sizer->Add(section, 0, wxEXPAND | wxALL, 0);
        m_sections.push_back(section);
        // True only for the first label, since host changes here. With Rose, Lines, Colours and
        // Effects the slider and button go into Rose; with no labels they go straight onto the
        // panel.
        if (host == this) {
            host = section->GetPane();
            hostSizer = new wxBoxSizer(wxVERTICAL);
            host->SetSizer(hostSizer);
        }
    }
    m_slider = new wxComboSlider(host, wxID_ANY, "50 %");
    m_slider->SetRange(0, 100);
    m_slider->SetUnits("%");
    hostSizer->Add(m_slider, 0, wxEXPAND | wxALL, 2);
    auto* colour = new wxColourPickerInvalidCtrl(APP_THEME_LIGHT, m_appColorTemp, host, wxID_ANY);
    hostSizer->Add(colour, 0, wxALL, 2);
    m_colourButtons.push_back(colour);
    // The pane has a sizer of its own, so it is laid out by itself before Fit sizes the whole
    // panel.
    if (host != this)
        host->Layout();
    sizer->Fit(this);
    m_bCreated = true;
    return true;
}

// Compares the whole label and gives the earliest section in creation order, or null when none has
// it.
wxCollapsibleSleak* CPropPanelStandIn::FindSection(const wxString& label) const
{
    for (wxCollapsibleSleak* section : m_sections)
        if (section->GetLabel() == label)
            return section;
    return nullptr;
}

void CPropPanelStandIn::LockProperties(bool locked)
{
    m_bLocked = locked;
    Note("LockProperties(" + Flag(locked) + ")");
}

void CPropPanelStandIn::SendPropertiesUpdate(PropertyChangeSource source, bool delayed)
{
    Note("SendPropertiesUpdate(" + std::to_string(int(source)) + "," + Flag(delayed) + ")");
}

void CPropPanelStandIn::UpdateProperties(PropertyChangeSource source)
{
    Note("UpdateProperties(" + std::to_string(int(source)) + ")");
}

void CPropPanelStandIn::UpdateProperties()
{
    Note("UpdateProperties()");
}

void CPropPanelStandIn::UpdatePanel()
{
    Note("UpdatePanel()");
}

void CPropPanelStandIn::UpdatePropertiesPanel()
{
    Note("UpdatePropertiesPanel()");
}

void CPropPanelStandIn::SetSizedBitmaps()
{
    Note("SetSizedBitmaps");
}

void CPropPanelStandIn::SetBitmapsToButtons()
{
    Note("SetBitmapsToButtons");
}

// ---------------------------------------------------------------- panels with their own rules

CWindrosePropPanel::CWindrosePropPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : CUpdatePanelStandIn("CWindrosePropPanel", {"Rose", "Lines", "Colours", "Effects"})
{
    // The base constructor only stores the name and labels. The window is made here, so the owner
    // must not call Create again.
    Create(parent, id, pos, size, style);
}

CFeaturePropPanel::CFeaturePropPanel()
    : CToolFlagPanelStandIn("CFeaturePropPanel", {"Options", "Colorize", "Stroke", "Fill Path Options"})
{
}

bool CFeaturePropPanel::SetProperties(CFeatureProperties record, bool toolDefaults, std::vector<int>* indices,
                                      bool locked)
{
    Note("SetProperties");
    const bool pageChanged = m_currentPage != m_loadedPage;
    bool changed = LoadOwn(record, &toolDefaults, indices, locked, false);
    // LoadOwn reloads only for a changed record or tool flag, so a page change on its own is
    // handled here. Any lock has been applied by then, so LockProperties is recorded ahead of this
    // reload.
    if (!changed && pageChanged) {
        Reload(PROPERTY_CHANGE_EDIT);
        changed = true;
    }
    return changed;
}

void CFeaturePropPanel::Reload(PropertyChangeSource)
{
    // Marks the page as loaded; otherwise each later SetProperties would find the two pages
    // different and reload again.
    m_loadedPage = m_currentPage;
    Note("UpdateFeaturePanel()");
}

void CFeaturePropPanel::AdvanceAllListItem(FeatureListMode mode)
{
    Note("AdvanceAllListItem(" + std::to_string(int(mode)) + ")");
}

void CFeaturePropPanel::AdvanceUserListItem(FeatureListMode mode)
{
    Note("AdvanceUserListItem(" + std::to_string(int(mode)) + ")");
}

void CFeaturePropPanel::AdvanceSearchListItem(FeatureListMode mode)
{
    Note("AdvanceSearchListItem(" + std::to_string(int(mode)) + ")");
}

void CFeaturePropPanel::ProcessSets(const wxString& featuresFolder, UISize featureSize)
{
    m_featureUISize = featureSize;
    Note("ProcessSets(" + featuresFolder.ToStdString() + "," + std::to_string(int(featureSize)) + ")");
}

void CFeaturePropPanel::SetFeatureType(FeatureType type, bool layoutNow)
{
    m_featureType = type;
    Note("SetFeatureType(" + std::to_string(int(type)) + "," + Flag(layoutNow) + ")");
}

void CFeaturePropPanel::UpdateImageListSearch()
{
    Note("UpdateImageListSearch");
}
