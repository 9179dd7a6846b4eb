#pragma once
// TODO: stand-in for the border options dialog (margins, line, frame and corner artwork with
// its preview); the overlay option dialogs replace it with the real dialog under the same name
// and members.
#include <vector>
#include <wx/dialog.h>
#include "archive/AppSettings.h"
#include "properties/map/BorderOptions.h"

class CTileImageList;

class CBorderOptionsDlg : public wxDialog
{
public:
    CBorderOptionsDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                      const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    void SetBorderOptions(CBorderOptions options) { m_options = options; }
    CBorderOptions GetBorderOptions() const { return m_options; }
    CBorderOptions& Edit() { return m_options; }
    void SetMapSize(wxSize size) { m_mapSize = size; }
    wxSize GetMapSize() const { return m_mapSize; }
    // The largest margins for the map size: a third of each side.
    void CalcXMarginMax() { m_xMarginMax = m_mapSize.GetWidth() / 3; }
    void CalcYMarginMax() { m_yMarginMax = m_mapSize.GetHeight() / 3; }
    int GetXMarginMax() const { return m_xMarginMax; }
    int GetYMarginMax() const { return m_yMarginMax; }
    // The preview's artwork and the texture pickers' libraries.
    void SetImageLists(CTileImageList* borders, CTileImageList* textures)
    {
        m_borders = borders;
        m_textures = textures;
    }

private:
    CBorderOptions m_options;
    wxSize m_mapSize;
    int m_xMarginMax = 0;
    int m_yMarginMax = 0;
    CTileImageList* m_borders = nullptr;
    CTileImageList* m_textures = nullptr;
};
