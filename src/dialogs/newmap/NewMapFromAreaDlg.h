#pragma once
// The dialog that makes a new map from a rectangular area of the current map: the area is placed
// over a picture of the source map, by dragging its frame or by typing offsets and size, and the
// new map's size is chosen as a scale of the area or in pixels (the two are coupled).
#include <wx/dialog.h>
#include "archive/settings/AppSettings.h"
#include "dialogs/newmap/NewAreaMapSettings.h"

class CMapAreaPreviewStatic;
class wxTextCtrl;
namespace Gdiplus {
class Bitmap;
}

class CNewMapFromAreaDlg : public wxDialog
{
public:
    CNewMapFromAreaDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    ~CNewMapFromAreaDlg() override;

    // The picture of the source map drawn under the area frame; not owned.
    void SetMapBitmap(Gdiplus::Bitmap* bitmap) { m_mapBitmap = bitmap; }
    void SetUntitledNumber(int number) { m_untitledNumber = number; }
    // The record's map size is the source map's size; the new map starts at the area's size.
    void SetNewMapSettings(const CNewAreaMapSettings& settings);
    CNewAreaMapSettings GetNewMapSettings() const { return m_settings; }

private:
    void CreateControls();
    void MapSizeFromArea();
    bool UpdateSelArea();
    void UpdateUI(unsigned short kind);
    bool ScaleAcceptable(double scale) const;

    void OnInitDialog(wxInitDialogEvent& event);
    void OnSelareaXoffsetTextUpdated(wxCommandEvent& event);
    void OnSelareaYoffsetTextUpdated(wxCommandEvent& event);
    void OnSelareaWidthTextUpdated(wxCommandEvent& event);
    void OnSelareaHeightTextUpdated(wxCommandEvent& event);
    void OnMapScaleTextUpdated(wxCommandEvent& event);
    void OnMapWidthTextUpdated(wxCommandEvent& event);
    void OnMapHeightTextUpdated(wxCommandEvent& event);
    void OnOkButtonClick(wxCommandEvent& event);
    void OnMapPreviewClick(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OffsetTyped(bool x);
    void AreaSideTyped(bool width);
    void MapSideTyped(bool width);
    void AreaSideLeft(bool width);
    void MapSideLeft(bool width);

    AppColorTheme m_colorTheme;
    CNewAreaMapSettings m_settings;
    bool m_initialised = false;
    int m_untitledNumber = 0;
    Gdiplus::Bitmap* m_mapBitmap = nullptr;  // not owned
    int m_sourceWidth = 0;
    int m_sourceHeight = 0;

    CMapAreaPreviewStatic* m_preview = nullptr;
    wxTextCtrl* m_nameText = nullptr;
    wxTextCtrl* m_xOffsetText = nullptr;
    wxTextCtrl* m_yOffsetText = nullptr;
    wxTextCtrl* m_selWidthText = nullptr;
    wxTextCtrl* m_selHeightText = nullptr;
    wxTextCtrl* m_scaleText = nullptr;
    wxTextCtrl* m_mapWidthText = nullptr;
    wxTextCtrl* m_mapHeightText = nullptr;

    wxDECLARE_EVENT_TABLE();
};
