#pragma once
// Sets how the map's automatic item labels look, per item kind (shown or not, face, size, colour,
// opacity), and which items show one: a tree of the map's items of the chosen kind with a check
// box each. The label properties are edited in a working copy that the opener applies; the
// ticks are kept in the dialog and written to the items when the user presses OK, so that
// Cancel leaves the map as it was.
#include <map>
#include <vector>
#include <wx/dialog.h>
#include <wx/treebase.h>
#include "archive/settings/AppSettings.h"
#include "archive/files/ItemType.h"
#include "properties/map/AutoLabelOptions.h"

class CItem;
class CLandmassItem;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxColourPickerEvent;
class wxColourPickerInvalidCtrl;
class wxComboBox;
class wxComboSlider;
class wxFocusEvent;
class wxFontChoice;
class wxStaticBox;
class wxTreeCheckCtrl;
class wxTreeEvent;

class CItemAutoLabelDlg : public wxDialog
{
public:
    CItemAutoLabelDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                      const wxString& title, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxSize(400, 300),
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~CItemAutoLabelDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();

    // The document's landmasses, the base landmass first; not owned. Call before
    // SetAutoLabelOptions, which fills the tree.
    void SetListAllItems(std::vector<CLandmassItem*> landmasses) { m_landmasses = std::move(landmasses); }
    const std::vector<CLandmassItem*>& GetListAllItems() const { return m_landmasses; }
    void SetAutoLabelOptions(CAutoLabelOptions options);
    CAutoLabelOptions GetAutoLabelOptions() const { return m_options; }
    // Whether OK wrote an item's label flag (or a tick waits for OK to write it).
    bool ItemVisibilityChange() const { return m_visibilityChanged; }
    // Loads the controls of the current kind and rebuilds the tree.
    void UpdateProperties();
    bool AllItemsSelected() const;
    // The current kind's font size; sets the size bit of its flag word.
    void SetFontSize(int size);

    enum {
        ID_ITEM_TYPE = 9000,
        ID_LABEL_PROPERTIES = 9001,
        ID_ENABLE_LABELS = 9002,
        ID_FONT = 9003,
        ID_FONT_SIZE = 9004,
        ID_FONT_COLOR = 9005,
        ID_FONT_OPACITY = 9006,
        ID_SELECT_ALL = 9007,
        ID_ITEM_TREE = 9008,
        ID_OK = 9009
    };
    // The kinds in the order of the item type choice.
    static constexpr int kKindCount = 9;
    static ItemType KindOfChoice(int index);

    wxChoice* GetItemTypeChoice() const { return m_itemType; }
    wxStaticBox* GetLabelPropertiesBox() const { return m_labelBox; }
    wxCheckBox* GetEnableLabels() const { return m_enable; }
    wxFontChoice* GetFontChoice() const { return m_font; }
    wxComboBox* GetFontSize() const { return m_fontSize; }
    wxColourPickerInvalidCtrl* GetFontColor() const { return m_fontColor; }
    wxComboSlider* GetFontOpacity() const { return m_opacity; }
    wxCheckBox* GetSelectAll() const { return m_selectAll; }
    wxTreeCheckCtrl* GetItemTree() const { return m_tree; }

private:
    CAutoLabelOptions::Label& Current();
    // The item's label flag as the dialog shows it: a tick waiting for OK, else the item's own.
    bool LabelShown(CItem* item) const;
    void SetLabelShown(CItem* item, bool shown);
    // The landmasses that have a group node in the two-level tree, in node order.
    std::vector<CLandmassItem*> GroupedLandmasses() const;

    void OnItemTypeChoiceSelected(wxCommandEvent& event);
    void OnVisibleCheckboxClick(wxCommandEvent& event);
    void OnFontOptionsSelected(wxCommandEvent& event);
    void OnFontSizeChoiceSelected(wxCommandEvent& event);
    void OnFontSizeChoiceUpdated(wxCommandEvent& event);
    void OnFontColorPickerChanged(wxColourPickerEvent& event);
    void OnFontOpacityTextUpdated(wxCommandEvent& event);
    void OnSelectallCheckboxClick(wxCommandEvent& event);
    void OnItemStateClick(wxTreeEvent& event);
    void OnOkButtonClick(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    CAutoLabelOptions m_options;
    std::vector<CLandmassItem*> m_landmasses;
    std::map<CItem*, bool> m_pendingFlags;
    ItemType m_kind = ITEM_LANDMASS;
    bool m_visibilityChanged = false;
    bool m_initialised = false;
    bool m_loading = false;  // the controls are being loaded: their events are no edits

    wxChoice* m_itemType = nullptr;
    wxStaticBox* m_labelBox = nullptr;
    wxCheckBox* m_enable = nullptr;
    wxFontChoice* m_font = nullptr;
    wxComboBox* m_fontSize = nullptr;
    wxColourPickerInvalidCtrl* m_fontColor = nullptr;
    wxComboSlider* m_opacity = nullptr;
    wxCheckBox* m_selectAll = nullptr;
    wxTreeCheckCtrl* m_tree = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CItemAutoLabelDlg);
    wxDECLARE_EVENT_TABLE();
    CItemAutoLabelDlg() = default;
};
