#pragma once
// Places one new guideline: horizontal (measured down from the top edge) or vertical (measured
// right from the left edge), at a position typed in px, in, cm or mm and kept in map pixels. The
// position lies between 0 and the map side across it; leaving the field or turning the line
// brings it back inside, past the far edge with a message. The dialog touches no document data.
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"

class wxChoice;
class wxComboSlider;
class wxRadioButton;
class wxStaticText;

class CAddGuidelineDlg : public wxDialog
{
public:
    enum { ID_UNITS = 10901, ID_POSITION = 10902, ID_HORIZONTAL = 10903, ID_VERTICAL = 10904 };

    CAddGuidelineDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    void SetMapSize(wxSize size) { m_mapSize = size; }
    wxSize GetMapSize() const { return m_mapSize; }
    void SetMapResolution(double resolution) { m_mapResolution = resolution; }
    double GetMapResolution() const { return m_mapResolution; }

    // In map pixels.
    double GetPosition() const { return m_position; }
    bool IsLineVertical() const { return m_lineVertical; }
    // "px", "in", "cm" or "mm" of the shown unit ("px" for any index outside 1 to 3).
    wxString GetUnitString() const;
    // The size labels and the position text in the shown unit.
    void UnitValueTextUpdate();

    wxStaticText* GetWidthLabel() const { return m_widthLabel; }
    wxStaticText* GetHeightLabel() const { return m_heightLabel; }
    wxChoice* GetUnitChoice() const { return m_unitChoice; }
    wxComboSlider* GetPositionField() const { return m_positionField; }
    wxRadioButton* GetHorizontalButton() const { return m_horizontal; }
    wxRadioButton* GetVerticalButton() const { return m_vertical; }

private:
    void CreateControls();
    int Bound() const { return m_lineVertical ? m_mapSize.GetWidth() : m_mapSize.GetHeight(); }
    double ToPixels(double value) const;
    double FromPixels(double pixels) const;
    // A pixel value in the shown unit's format.
    wxString PixelsText(double pixels) const;
    // The field's text in pixels; the text shown for Position counts as Position.
    double TextPixels(const wxString& text) const;
    void WritePosition(const wxString& text);
    // Position = pixels brought inside 0 .. bound, past the bound with the message; the text
    // rewritten.
    void CheckPosition(double pixels);
    void SetSliderRange();

    void OnInitDialog(wxInitDialogEvent& event);
    void OnUnitsChoiceSelected(wxCommandEvent& event);
    void OnPositionTextTextUpdated(wxCommandEvent& event);
    void OnHorzRadioSelected(wxCommandEvent& event);
    void OnVertRadioSelected(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnOkClick(wxCommandEvent& event);
    void OnCancelClick(wxCommandEvent& event);

    AppColorTheme m_colorTheme;
    wxSize m_mapSize = wxSize(0, 0);
    double m_mapResolution = 300.0;
    int m_units = 0;
    double m_position = 0.0;
    bool m_lineVertical = false;
    bool m_writing = false;  // the dialog itself writes the position text
    wxStaticText* m_widthLabel = nullptr;
    wxStaticText* m_heightLabel = nullptr;
    wxChoice* m_unitChoice = nullptr;
    wxComboSlider* m_positionField = nullptr;
    wxRadioButton* m_horizontal = nullptr;
    wxRadioButton* m_vertical = nullptr;

    wxDECLARE_EVENT_TABLE();
};
