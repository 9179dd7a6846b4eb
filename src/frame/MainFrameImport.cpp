// Imports of drawn shapes: an SVG drawing or a shapefile, into a new map sized to it or into the
// open map.
#include "frame/MainFrameWx.h"

#include <cmath>
#include <memory>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include "app/AppMessages.h"
#include "app/DataRecovery.h"
#include "app/VizOdirazaDoc.h"
#include "app/VizOdirazaDocManager.h"
#include "app/WxMyApp.h"
#include "dialogs/io/ImportShapeDlg.h"
#include "dialogs/io/SVGImportDlg.h"
#include "dialogs/newmap/NewMapDlg.h"
#include "frame/MainFrameEvents.h"
#include "geometry/Utilities.h"
#include "io/SHPPathsParser.h"
#include "io/SVGPathsParser.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"

using namespace Gdiplus;

namespace {
constexpr int kDialogId = 8999;
constexpr long kDialogStyle = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL;
constexpr double kControlTolerance = 25.0;

// Moves by (dx, dy), then scales by s, every path of both lists.
void PlacePaths(std::vector<GraphicsPath*>* paths, std::vector<GraphicsPath*>* controls, float dx, float dy, float s)
{
    Matrix translation;
    translation.Translate(dx, dy);
    Matrix scaling;
    scaling.Scale(s, s);
    for (std::vector<GraphicsPath*>* list : {paths, controls}) {
        for (GraphicsPath* path : *list) {
            path->Transform(&translation);
            path->Transform(&scaling);
        }
    }
}

void SimplifyControlPaths(std::vector<GraphicsPath*>* controls)
{
    CUtilities utilities;
    for (GraphicsPath* path : *controls) {
        int before = 0;
        int after = 0;
        utilities.SimplifyPath(path, nullptr, kControlTolerance, before, after);
    }
}

void TranslatePaths(std::vector<GraphicsPath*>* paths, float dx, float dy)
{
    Matrix translation;
    translation.Translate(dx, dy);
    for (GraphicsPath* path : *paths)
        path->Transform(&translation);
}
} // namespace

// A new map from the new-map dialog in import mode, named after the imported file; null when the
// dialog is cancelled or no map could be made.
CVizOdirazaDoc* CMainFrameWx::NewImportedMap(const wxString& name, wxSize size, CMapProperties* chosen)
{
    CNewMapDlg dialog(m_appSettings.appTheme, m_appSettings.appColor, nullptr, kDialogId, _("New Map"),
                      wxDefaultPosition, wxDefaultSize, kDialogStyle);
    dialog.SetImageLists(&m_textureImageList, &m_featureImageList);
    dialog.SetMapName(name);
    CMapProperties proposed;
    proposed.m_size = size;
    dialog.SetMapProperties(proposed);
    dialog.SetDlgMode(NewMapDlgStyle(2));
    if (dialog.ShowModal() != wxID_OK)
        return nullptr;
    auto* manager = dynamic_cast<CVizOdirazaDocManager*>(GetDocumentManager());
    if (manager == nullptr)
        return nullptr;
    CVizOdirazaDoc* doc = manager->CreateNewMap();
    if (doc == nullptr)
        return nullptr;
    if (GetCurrentView() == nullptr || GetCurrentView()->GetDocument() != doc) {
        // A map without its view cannot be set up: it is closed again.
        manager->CloseDocument(doc, true);
        return nullptr;
    }
    doc->SetTitle(name);
    doc->SetDocumentName(name);
    doc->SetFilename(name, false);
    doc->Modify(true);
    doc->SetMapTheme(dialog.GetMapTheme(), true);
    *chosen = dialog.GetMapProperties();
    doc->SetNonDefaultMapProperties(*chosen);
    CDocVars* vars = doc->DocVarsGetPointer();
    vars->m_autoLabelOptions.SetProperties(doc->GetDefaults());
    if (!vars->m_landmasses.empty())
        vars->m_landmasses.front()->SetBaseLandmassSize(chosen->m_size);
    return doc;
}

// The last steps of an imported new map: overlays sized to the map, the undo baseline, set-up done.
void CMainFrameWx::FinishImportedMap(CVizOdirazaDoc* doc, CVLTView* view)
{
    CDocVars* vars = doc->DocVarsGetPointer();
    const wxSize size = vars->m_mapProperties.m_size;
    vars->m_projectionOptions.SetVariableProjectionOptions(size.x - 100);
    doc->m_projectionOverlay.SetProjectionOverlayOptions(vars->m_projectionOptions);
    if (vars->m_gridOptions.empty())
        vars->m_gridOptions.emplace_back();
    for (CGridOptions& grid : vars->m_gridOptions)
        grid.SetVariableGridOptions(size);
    doc->m_gridOverlay.SetAllGridOverlayOptions(vars->m_gridOptions);
    doc->CreateDocVarsBaseline(m_advancedSettings.undoRedoDepth);
    doc->SetFinishedDocSetup();
    if (CDataRecovery* recovery = GetAppDataRecovery())
        recovery->CreateDocumentInfo(doc);
    view->ReCalculateScroll();
    doc->UpdateAllViews();
}

// Shapes added to the open map: one undo step, the layers tree rebuilt at once, a full redraw.
void CMainFrameWx::ImportIntoCurrentMap(CVLTView* view, CVizOdirazaDoc* doc, const std::vector<CImportProperties>& records,
                                        std::vector<GraphicsPath*>* paths, std::vector<GraphicsPath*>* controls)
{
    view->AddImportedItems(records, paths, controls, true);
    wxCommandEvent rebuild(UWM_UPDATE_LAYERS, 0);
    OnUpdateLayers(rebuild);
    if (doc != nullptr)
        doc->UpdateAllViews();
    view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
}

void CMainFrameWx::NewMapSVGImport()
{
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = GetCurrentDocument();
    wxFileDialog files(nullptr, _("Select a file"), wxString(), wxString(), "SVG (*.svg)|*.svg||",
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (files.ShowModal() != wxID_OK)
        return;
    const wxString path = files.GetPath();
    const wxString name = wxFileName(path).GetName();
    const wxScopedCharBuffer utf8 = path.utf8_str();
    CSVGPathsParser parser(utf8.data() != nullptr ? std::string(utf8.data()) : std::string());
    if (!parser.IsOk()) {
        ShowAppMessage(wxString::Format(_("The file %s could not be read."), path), wxOK | wxICON_ERROR);
        return;
    }
    std::vector<GraphicsPath*>* paths = parser.GetPaths();
    std::vector<GraphicsPath*>* controls = parser.GetControlPaths();
    RectF bounds;
    for (size_t i = 0; i < paths->size(); ++i) {
        RectF one;
        (*paths)[i]->GetBounds(&one);
        if (i == 0)
            bounds = one;
        else
            RectF::Union(bounds, bounds, one);
    }
    CSVGImportDlg dialog(m_appSettings.appTheme, nullptr, kDialogId, _("SVG Import Items"), wxDefaultPosition,
                         wxSize(400, 300), kDialogStyle);
    dialog.SetSVGPathNames(parser.GetPathsAttributes());
    dialog.SetSVGBounds(RectF(0, 0, bounds.Width, bounds.Height));
    dialog.SetImportingExisting(view != nullptr);
    if (view != nullptr && doc != nullptr)
        dialog.SetCurrentMapSize(doc->DocVarsGetPointer()->m_mapProperties.m_size);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const std::vector<CImportProperties> records = dialog.GetSVGProperties();
    const double s = dialog.GetImportScale() / 100.0;
    if (!(s > 0)) {
        ShowAppMessage(_("The import needs a scale above zero."), wxOK | wxICON_ERROR);
        return;
    }
    const bool newMap = dialog.GetTargetMap() || view == nullptr;
    const wxSize proposed(std::max(500, int(std::ceil(bounds.Width * s))),
                          std::max(500, int(std::ceil(bounds.Height * s))));
    PlacePaths(paths, controls, -bounds.X, -bounds.Y, float(s));
    SimplifyControlPaths(controls);
    if (!newMap) {
        ImportIntoCurrentMap(view, doc, records, paths, controls);
        return;
    }
    CMapProperties chosen;
    CVizOdirazaDoc* target = NewImportedMap(name, proposed, &chosen);
    if (target == nullptr)
        return;
    CVLTView* targetView = GetCurrentView();
    targetView->AddImportedItems(records, paths, controls, false);
    FinishImportedMap(target, targetView);
}

void CMainFrameWx::NewMapShapeFile(int)
{
    CVLTView* view = GetCurrentView();
    CVizOdirazaDoc* doc = GetCurrentDocument();
    wxFileDialog files(nullptr, _("Select a file"), wxString(), wxString(), "Shape File (*.shp)|*.shp||",
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (files.ShowModal() != wxID_OK)
        return;
    const wxString path = files.GetPath();
    const wxFileName file(path);
    const wxScopedCharBuffer utf8 = path.utf8_str();
    CSHPPathsParser reader(utf8.data() != nullptr ? std::string(utf8.data()) : std::string());
    if (!reader.IsOk()) {
        ShowAppMessage(wxString::Format(_("The file %s could not be read."), path), wxOK | wxICON_ERROR);
        return;
    }
    CImportShapeDlg dialog(m_appSettings.appTheme, nullptr, kDialogId, _("Import Shape File"), wxDefaultPosition,
                           wxSize(400, 300), kDialogStyle);
    dialog.SetShapeBounds(reader.GetLayerBounds());
    dialog.SetShapeType(reader.GetShapeType());
    dialog.SetImportingExisting(view != nullptr);
    if (view != nullptr && doc != nullptr)
        dialog.SetCurrentMapSize(doc->DocVarsGetPointer()->m_mapProperties.m_size);
    if (dialog.ShowModal() != wxID_OK)
        return;
    if (dialog.GetItemType() == ITEM_NONE || reader.GetPaths()->empty()) {
        ShowAppMessage(_("The file holds no lines or areas that can be imported."), wxOK | wxICON_ERROR);
        return;
    }
    const double s = dialog.GetImportScale() / 100.0;
    if (!(s > 0)) {
        ShowAppMessage(_("The import needs a scale above zero."), wxOK | wxICON_ERROR);
        return;
    }
    std::vector<GraphicsPath*>* paths = reader.GetPaths();
    std::vector<GraphicsPath*>* controls = reader.GetControlPaths();
    PlacePaths(paths, controls, float(-(dialog.GetXTranslation() + 180.0)), float(-(90.0 - dialog.GetYTranslation())),
               float(s));
    SimplifyControlPaths(controls);
    const RectF layer = reader.GetLayerBounds();
    const int extentWidth = int(std::ceil(layer.Width * s));
    const int extentHeight = int(std::ceil(layer.Height * s));
    std::vector<wxString> names = *reader.GetPathNames();
    if (names.size() < paths->size()) {
        names.clear();
        for (size_t i = 0; i < paths->size(); ++i)
            names.push_back(dialog.GetItemString() + wxString::Format(" %d", int(i + 1)));
    }
    std::vector<CImportProperties> records;
    for (size_t i = 0; i < paths->size(); ++i) {
        CImportProperties record;
        record.m_name = names[i];
        record.m_itemType = dialog.GetItemType();
        records.push_back(record);
    }
    if (!dialog.GetTargetMap() && view != nullptr) {
        ImportIntoCurrentMap(view, doc, records, paths, controls);
        return;
    }
    CMapProperties chosen;
    CVizOdirazaDoc* target = NewImportedMap(file.GetName(), wxSize(extentWidth, extentHeight), &chosen);
    if (target == nullptr)
        return;
    CVLTView* targetView = GetCurrentView();
    const wxSize size = chosen.m_size;
    // The shapes and their control paths are centred together in the map.
    const float dx = size.x > extentWidth ? float(size.x - extentWidth) / 2 : 0.0f;
    const float dy = size.y > extentHeight ? float(size.y - extentHeight) / 2 : 0.0f;
    TranslatePaths(paths, dx, dy);
    TranslatePaths(controls, dx, dy);
    targetView->AddImportedItems(records, paths, controls, false);
    FinishImportedMap(target, targetView);
}
