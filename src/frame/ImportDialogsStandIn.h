#pragma once
// The import dialogs of the SVG and shapefile imports: which item kind the shapes become, the
// scale, the shift (shapefiles) and whether they make a new map or join the open one.
// TODO: stand-ins for the import subsystem's dialogs (a list of every SVG shape with its own kind
// and a preview, the shapefile dialog's preview); they keep the same names and members.
#include <vector>
#include <wx/dialog.h>
#include "archive/AppSettings.h"
#include "archive/ItemType.h"
#include "gdiplus/GdiplusTypes.h"
#include "io/SVGPathsParser.h"
#include "properties/map/ImportProperties.h"

class wxChoice;
class wxRadioBox;
class wxSpinCtrlDouble;
class wxTextCtrl;

// Scale and target, shared by both dialogs.
class CImportDlgBase : public wxDialog
{
public:
    CImportDlgBase(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                   const wxSize& size, long style);
    // false disables the choice of the open map (and chooses a new map)
    void SetImportingExisting(bool existing);
    void SetCurrentMapSize(wxSize size) { m_currentMapSize = size; }
    double GetImportScale() const;
    void SetImportScale(double percent);
    bool GetTargetMap() const;   // true: a new map
    void SetTargetMap(bool newMap);

protected:
    // Adds the common controls below what the dialog put in sizer, and the buttons.
    void FinishLayout(wxSizer* sizer);

    wxSpinCtrlDouble* m_scale = nullptr;
    wxRadioBox* m_target = nullptr;
    wxSize m_currentMapSize;
};

class CSVGImportDlg : public CImportDlgBase
{
public:
    CSVGImportDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                  const wxSize& size, long style);
    void SetSVGPathNames(std::vector<CSVGItemAtribs> attributes) { m_attributes = std::move(attributes); }
    void SetSVGBounds(Gdiplus::RectF bounds) { m_bounds = bounds; }
    // One record per path: closed paths become the closed kind, open ones the open kind.
    std::vector<CImportProperties> GetSVGProperties() const;
    void SetClosedKind(ItemType kind);
    void SetOpenKind(ItemType kind);

private:
    std::vector<CSVGItemAtribs> m_attributes;
    Gdiplus::RectF m_bounds;
    wxChoice* m_closedKind = nullptr;
    wxChoice* m_openKind = nullptr;
};

class CImportShapeDlg : public CImportDlgBase
{
public:
    CImportShapeDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                    const wxSize& size, long style);
    // The shift proposed puts the layer's top-left corner on the map origin.
    void SetShapeBounds(Gdiplus::RectF bounds);
    // Areas are offered as area kinds, lines as line kinds.
    void SetShapeType(int type);
    ItemType GetItemType() const;
    void SetItemType(ItemType kind);
    double GetXTranslation() const;
    double GetYTranslation() const;
    void SetTranslation(double x, double y);
    wxString GetItemString() const;
    void SetItemString(const wxString& text);

private:
    std::vector<ItemType> m_kinds;
    wxChoice* m_kind = nullptr;
    wxTextCtrl* m_x = nullptr;
    wxTextCtrl* m_y = nullptr;
    wxTextCtrl* m_itemText = nullptr;
};
