#pragma once
// CImportShapeDlg: how the shapes of a shapefile are imported, as a whole: one item kind from
// those that suit the file's shape type, the target (a new map or the current one), a whole-number
// scale percentage (or a fit into the current map) and the start offset, the longitude and
// latitude that become the map's top-left corner.
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"
#include "archive/files/ItemType.h"
#include "gdiplus/GdiplusTypes.h"
#include "io/SHPPathsParser.h"

class wxChoice;
class wxRadioButton;
class wxTextCtrl;

class CImportShapeDlg : public wxDialog
{
public:
    CImportShapeDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                    long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();

    // bounds in the file's units (X and Y the west and south edges); the default start offset is
    // the north-west corner, rounded to two decimals.
    void SetShapeBounds(Gdiplus::RectF bounds);
    // Polygons offer area kinds, polylines line kinds, every other type none.
    void SetShapeType(SHPType type);
    // Without an open map neither "Current Map" nor "Fit" can be chosen.
    void SetImportingExisting(bool existing);
    void SetCurrentMapSize(wxSize size) { m_currentMapSize = size; }

    bool GetTargetMap() const { return m_targetNewMap; }   // true: a new map
    double GetImportScale() const { return double(m_scalePercent); }
    // The kind named by the item string, 0 when none (nothing to import).
    ItemType GetItemType() const;
    // The chosen kind's display name, taken when "OK" is pressed.
    wxString GetItemString() const { return m_itemString; }
    double GetXTranslation() const { return m_xTranslation; }
    double GetYTranslation() const { return m_yTranslation; }

    // The controls, for the tests.
    wxChoice* KindChoice() const { return m_kindChoice; }
    wxRadioButton* NewMapButton() const { return m_newMapButton; }
    wxRadioButton* CurrentMapButton() const { return m_currentMapButton; }
    wxRadioButton* CustomButton() const { return m_customButton; }
    wxRadioButton* FitButton() const { return m_fitButton; }
    wxTextCtrl* WidthField() const { return m_widthField; }
    wxTextCtrl* HeightField() const { return m_heightField; }
    wxTextCtrl* PercentField() const { return m_percentField; }
    wxTextCtrl* XBoundsField() const { return m_xBoundsField; }
    wxTextCtrl* YBoundsField() const { return m_yBoundsField; }
    wxTextCtrl* XOffsetField() const { return m_xOffsetField; }
    wxTextCtrl* YOffsetField() const { return m_yOffsetField; }

    void OnChoiceSelected(wxCommandEvent& event);
    void OnRadiobuttonSelected(wxCommandEvent& event);
    void OnRadiobutton1Selected(wxCommandEvent& event);
    void OnRadiobutton2Selected(wxCommandEvent& event);
    void OnTextctrl2TextUpdated(wxCommandEvent& event);
    void OnRadiobutton3Selected(wxCommandEvent& event);
    void OnTextctrl5TextUpdated(wxCommandEvent& event);
    void OnTextctrl6TextUpdated(wxCommandEvent& event);
    void OnButtonClick(wxCommandEvent& event);

private:
    void ApplyColorTheme();

    Gdiplus::RectF m_shapeBounds;
    int m_scalePercent = 100;
    double m_xTranslation = 0.0;
    double m_yTranslation = 0.0;
    wxSize m_currentMapSize{0, 0};
    bool m_targetNewMap = true;
    wxString m_itemString;
    AppColorTheme m_colorTheme;

    wxChoice* m_kindChoice = nullptr;
    wxRadioButton* m_newMapButton = nullptr;
    wxRadioButton* m_currentMapButton = nullptr;
    wxTextCtrl* m_widthField = nullptr;
    wxTextCtrl* m_heightField = nullptr;
    wxRadioButton* m_customButton = nullptr;
    wxTextCtrl* m_percentField = nullptr;
    wxRadioButton* m_fitButton = nullptr;
    wxTextCtrl* m_xBoundsField = nullptr;
    wxTextCtrl* m_yBoundsField = nullptr;
    wxTextCtrl* m_xOffsetField = nullptr;
    wxTextCtrl* m_yOffsetField = nullptr;

    wxDECLARE_EVENT_TABLE();
};
