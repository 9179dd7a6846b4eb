#pragma once
// CSVGImportDlg: what becomes of the paths of an SVG file: for each path (or several selected
// together) whether it is imported and as which item kind, and for the whole file the target (a
// new map or the current one) and the scale (a percentage, or a fit into the current map). A
// closed path may not take a kind whose items are open paths.
#include <vector>
#include <wx/dialog.h>
#include <wx/treebase.h>
#include "archive/settings/AppSettings.h"
#include "archive/files/ItemType.h"
#include "gdiplus/GdiplusTypes.h"
#include "io/SVGPathsParser.h"
#include "properties/map/ImportProperties.h"

class wxCheckBox;
class wxListBox;
class wxRadioButton;
class wxStaticBox;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;

class CSVGImportDlg : public wxDialog
{
public:
    CSVGImportDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();

    // One record per path (kind Landmass, to be imported), the list and the kind tree.
    void SetSVGPathNames(std::vector<CSVGItemAtribs> attributes);
    // The drawing's size, shown at 100 %.
    void SetSVGBounds(Gdiplus::RectF bounds);
    // Without an open map neither "Current Map" nor "Fit" can be chosen.
    void SetImportingExisting(bool existing);
    void SetCurrentMapSize(wxSize size) { m_currentMapSize = size; }

    std::vector<CImportProperties> GetSVGProperties() const { return m_records; }
    bool GetTargetMap() const { return m_targetNewMap; }   // true: a new map
    double GetImportScale() const { return m_scalePercent; }

    wxTreeItemId GetTreeItemFromType(ItemType type) const;
    // 0 for a group heading or any other text.
    ItemType GetTypeFromTreeItem(const wxTreeItemId& item) const;

    // The controls, for the tests.
    wxTextCtrl* WidthField() const { return m_widthField; }
    wxTextCtrl* HeightField() const { return m_heightField; }
    wxTextCtrl* PercentField() const { return m_percentField; }
    wxRadioButton* CustomButton() const { return m_customButton; }
    wxRadioButton* FitButton() const { return m_fitButton; }
    wxRadioButton* NewMapButton() const { return m_newMapButton; }
    wxRadioButton* CurrentMapButton() const { return m_currentMapButton; }
    wxListBox* PathList() const { return m_pathList; }
    wxStaticBox* PathBox() const { return m_pathBox; }
    wxCheckBox* ImportCheck() const { return m_importCheck; }
    wxTreeCtrl* KindTree() const { return m_kindTree; }

    void OnShapecustomRadioSelected(wxCommandEvent& event);
    void OnShapecustomEditTextUpdated(wxCommandEvent& event);
    void OnShapefitRadioSelected(wxCommandEvent& event);
    void OnShapenewRadioSelected(wxCommandEvent& event);
    void OnShapecurrentRadioSelected(wxCommandEvent& event);
    void OnPathListSelected(wxCommandEvent& event);
    void OnImportpathCheckClick(wxCommandEvent& event);
    void OnItemtypeTreeSelChanged(wxTreeEvent& event);
    void OnOkClick(wxCommandEvent& event);

private:
    void ApplyColorTheme();
    void SelectLandmass();
    void ClearKind();   // the tree shows no kind

    std::vector<CImportProperties> m_records;
    bool m_targetNewMap = true;
    double m_scalePercent = 100.0;
    float m_drawingWidth = 0.0f;
    float m_drawingHeight = 0.0f;
    wxSize m_currentMapSize{0, 0};
    AppColorTheme m_colorTheme;

    wxTextCtrl* m_widthField = nullptr;
    wxTextCtrl* m_heightField = nullptr;
    wxRadioButton* m_customButton = nullptr;
    wxTextCtrl* m_percentField = nullptr;
    wxRadioButton* m_fitButton = nullptr;
    wxRadioButton* m_newMapButton = nullptr;
    wxRadioButton* m_currentMapButton = nullptr;
    wxListBox* m_pathList = nullptr;
    wxStaticBox* m_pathBox = nullptr;
    wxCheckBox* m_importCheck = nullptr;
    wxTreeCtrl* m_kindTree = nullptr;

    wxDECLARE_EVENT_TABLE();
};
