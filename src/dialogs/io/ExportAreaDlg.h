#pragma once
// CExportAreaDlg: the rectangle of the map to export, typed as offsets and size or dragged as a
// frame over a picture of the map. The rectangle is kept inside the map; the output size follows
// from the rectangle and the record's scale, which this dialog does not edit.
#include <wx/dialog.h>
#include "dialogs/newmap/NewAreaMapSettings.h"

class CMapAreaPreviewStatic;
class wxTextCtrl;
namespace Gdiplus { class Bitmap; }

class CExportAreaDlg : public wxDialog
{
public:
    // The record's map width and height are the output size; mapSize is the source map's size;
    // the bitmap (not owned) must outlive the dialog.
    CExportAreaDlg(wxWindow* parent, const CNewAreaMapSettings& settings, Gdiplus::Bitmap* mapBitmap, wxSize mapSize,
                   wxWindowID id = wxID_ANY, const wxString& caption = _("Export Area"),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    ~CExportAreaDlg() override;

    CNewAreaMapSettings GetAreaSettings() const { return m_settings; }
    // Fits the rectangle into the source map; true when it had to change it.
    bool UpdateSelArea();

private:
    void CreateControls();
    void UpdatePreview();
    void OutputFromArea(bool limited);
    void OffsetTyped(bool x);
    void SideTyped(bool width);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnMapPreviewClick(wxCommandEvent& event);
    void OnSelareaXoffsetTextUpdated(wxCommandEvent& event);
    void OnSelareaYoffsetTextUpdated(wxCommandEvent& event);
    void OnSelareaWidthTextUpdated(wxCommandEvent& event);
    void OnSelareaHeightTextUpdated(wxCommandEvent& event);
    void OnOkButtonClick(wxCommandEvent& event);

    CNewAreaMapSettings m_settings;
    Gdiplus::Bitmap* m_mapBitmap = nullptr;  // not owned
    wxSize m_sourceSize;

    CMapAreaPreviewStatic* m_preview = nullptr;
    wxTextCtrl* m_xOffsetText = nullptr;
    wxTextCtrl* m_yOffsetText = nullptr;
    wxTextCtrl* m_widthText = nullptr;
    wxTextCtrl* m_heightText = nullptr;

    wxDECLARE_EVENT_TABLE();
};
