// New maps: the blank map of the new-map dialog, a map from a template, and the commands that
// ask for them.
#include "frame/MainFrameWx.h"

#include <wx/filedlg.h>
#include "app/AppMessages.h"
#include "app/DataRecovery.h"
#include "app/VizOdirazaDoc.h"
#include "app/VizOdirazaDocManager.h"
#include "app/WxMyApp.h"
#include "archive/Template.h"
#include "archive/XMLArchive.h"
#include "dialogs/NewMapDlg.h"
#include "frame/MainFrameEvents.h"
#include "frame/PaneStandIns.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "windows/LayersWnd.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"
#include "view/VLTView.h"

namespace {
constexpr int kDialogId = 8999;
constexpr long kDialogStyle = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL;

enum NewMapKind : int {
    NEW_MAP_BLANK = 0,
    NEW_MAP_SELECTION = 1,
    NEW_MAP_AREA = 2,
    NEW_MAP_TEMPLATE = 3,
    NEW_MAP_SVG = 4,
    NEW_MAP_SHAPEFILE = 5
};

// The item kind the presets palette shows for the current tool; ITEM_NONE leaves it as it is.
ItemType PresetKindForTool(ToolType type, ToolSubType tool)
{
    if (type == TOOL_TYPE_EDIT)
        return tool <= TOOL_TRANSFORM ? ITEM_CANVAS : ITEM_NONE;
    if (type != TOOL_TYPE_CREATE)
        return ITEM_NONE;
    static const ItemType kinds[] = {
        ITEM_LANDMASS,   ITEM_REGION,     ITEM_BOUNDARY,     ITEM_WATER,        ITEM_RIVER,     ITEM_ROAD,
        ITEM_TRAVEL_ROUTE, ITEM_LINE,     ITEM_LABEL,        ITEM_LINK,         ITEM_FEATURE,   ITEM_CORRIDOR,
        ITEM_CLOSED_AREA, ITEM_CAVE,      ITEM_STRUCTURE,    ITEM_WALL,         ITEM_STAIRS,    ITEM_POOL,
        ITEM_DOOR_WINDOW, ITEM_PATH,      ITEM_STREAM,       ITEM_ZONE,         ITEM_SHAPE,     ITEM_RAILROAD,
        ITEM_PLOT,       ITEM_BUILDING,   ITEM_CITY_WALL,    ITEM_WALL_TOWER,   ITEM_BRIDGE,    ITEM_LIGHT_SOURCE,
        ITEM_CONTOUR_REGION, ITEM_WINDROSE, ITEM_LEGEND,
    };
    const int index = int(tool) - int(TOOL_LANDMASS);
    return index >= 0 && index < int(std::size(kinds)) ? kinds[index] : ITEM_NONE;
}
// A map needs an area and a positive scale (map units and world units per map unit).
bool IsUsableMapProperties(const CMapProperties& properties)
{
    return properties.m_size.x > 0 && properties.m_size.y > 0 && properties.m_mapUnitValue > 0 &&
           properties.m_worldUnitValue > 0;
}
} // namespace

void CMainFrameWx::PostNewMap(int kind)
{
    wxCommandEvent event(UWM_NEW_MAP, 0);
    event.SetInt(kind);
    AddPendingEvent(event);
}

void CMainFrameWx::OnNewMap(wxCommandEvent& event)
{
    switch (event.GetInt()) {
    case NEW_MAP_BLANK:
        NewMapFromDialog(event.GetExtraLong());
        break;
    case NEW_MAP_TEMPLATE:
        NewMapFromTemplate();
        break;
    case NEW_MAP_SELECTION:
    case NEW_MAP_AREA:
        // TODO: the new map from the selection or an area (its own dialogs and the item transfer)
        // joins here; nothing is made meanwhile.
        break;
    case NEW_MAP_SVG:
    case NEW_MAP_SHAPEFILE:
        // TODO: the SVG and shapefile imports join here once their dialogs exist.
        break;
    default:
        break;
    }
}

void CMainFrameWx::NewMapFromDialog(long untitled)
{
    CNewMapDlg dialog(m_appSettings.appTheme, m_appSettings.appColor, nullptr, kDialogId, _("New Map"),
                      wxDefaultPosition, wxDefaultSize, kDialogStyle);
    dialog.SetUntitledNumber(int(untitled));
    dialog.SetDlgMode(NewMapDlgStyle(0));
    dialog.SetImageLists(&m_textureImageList, &m_featureImageList);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const CMapProperties properties = dialog.GetMapProperties();
    if (!IsUsableMapProperties(properties))
        return;   // the dialog keeps its values in range; a map without area or scale is refused
    wxDocManager* manager = GetDocumentManager();
    auto* doc = manager != nullptr ? dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(wxString(), wxDOC_NEW))
                                   : nullptr;
    if (doc == nullptr)
        return;
    if (GetCurrentView() == nullptr) {
        // A map without its view cannot be set up: it is closed again.
        manager->CloseDocument(doc, true);
        return;
    }
    doc->SetTitle(dialog.GetMapName());
    doc->SetFilename(dialog.GetMapName(), true);
    const CTheme theme = dialog.GetMapTheme();
    doc->SetMapTheme(theme, true);
    doc->SetNonDefaultMapProperties(properties);
    CDocVars* vars = doc->DocVarsGetPointer();
    vars->m_autoLabelOptions.SetProperties(doc->GetDefaults());
    const wxSize size = properties.m_size;
    if (!vars->m_landmasses.empty())
        vars->m_landmasses.front()->SetBaseLandmassSize(size);
    vars->m_projectionOptions.SetVariableProjectionOptions(size.x - 100);
    doc->m_projectionOverlay.SetProjectionOverlayOptions(vars->m_projectionOptions);
    CGridOptions grid;
    grid.SetVariableGridOptions(size);
    vars->m_gridOptions.push_back(grid);
    doc->m_gridOverlay.SetAllGridOverlayOptions(vars->m_gridOptions);
    doc->CreateDocVarsBaseline(m_advancedSettings.undoRedoDepth);
    doc->SetFinishedDocSetup();
    if (CDataRecovery* recovery = GetAppDataRecovery())
        recovery->CreateDocumentInfo(doc);
    doc->UpdateAllViews();
    SetPresetTheme(theme.GetName());
    const ItemType kind = PresetKindForTool(m_appData.m_nToolType, m_appData.m_nToolSubType);
    if (kind != ITEM_NONE && m_presetPaletteWnd != nullptr)
        m_presetPaletteWnd->SetItemType(kind);
}

void CMainFrameWx::NewMapFromTemplate()
{
    auto* manager = dynamic_cast<CVizOdirazaDocManager*>(GetDocumentManager());
    if (manager == nullptr)
        return;
    wxFileDialog files(this, _("Select a file"), GetVLTFolder(VLT_FOLDER_TEMPLATES), wxString(),
                       "VLTT (*.vltt)|*.vltt||", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (files.ShowModal() != wxID_OK)
        return;
    const wxString path = files.GetPath();
    CTemplate mapTemplate;
    {
        // An unreadable template is reported (by the archive) and makes no map.
        CXMLArchive archive(path, GetVLTFileType(path), false);
        if (archive.IsOk())
            mapTemplate.Serialize(archive);
        if (!archive.Close() || !archive.IsOk()) {
            ShowAppMessage(wxString::Format(_("The template %s could not be read."), path), wxOK | wxICON_ERROR);
            return;
        }
    }
    manager->SetUntitledNumber(manager->GetUntitledNumber() + 1);
    CNewMapDlg dialog(m_appSettings.appTheme, m_appSettings.appColor, nullptr, kDialogId, _("New Map"),
                      wxDefaultPosition, wxDefaultSize, kDialogStyle);
    dialog.SetUntitledNumber(manager->GetUntitledNumber());
    dialog.SetMapProperties(mapTemplate.m_mapProperties);
    dialog.SetMapTheme(mapTemplate.m_theme);
    dialog.SetCurrentMapTheme(mapTemplate.m_theme);
    dialog.SetImageLists(&m_textureImageList, &m_featureImageList);
    dialog.SetDlgMode(NewMapDlgStyle(3));
    if (dialog.ShowModal() != wxID_OK)
        return;
    const CMapProperties properties = dialog.GetMapProperties();
    if (!IsUsableMapProperties(properties))
        return;
    CVizOdirazaDoc* doc = manager->CreateNewMap();
    if (doc == nullptr)
        return;
    CVLTView* view = GetCurrentView();
    if (view == nullptr) {
        // A map without its view cannot be set up: it is closed again.
        manager->CloseDocument(doc, true);
        return;
    }
    doc->m_gridOverlay.SetAllGridOverlayOptions(mapTemplate.m_gridOptions);
    doc->m_projectionOverlay.SetVisible(mapTemplate.m_projectionShown);
    doc->m_projectionOverlay.SetProjectionOverlayOptions(mapTemplate.m_projectionOptions);
    doc->m_bordersOverlay.SetVisible(mapTemplate.m_borderShown);
    doc->m_bordersOverlay.SetBorderOverlayOptions(mapTemplate.m_borderOptions);
    view->SetAllItemsAutoLabelOptions(mapTemplate.m_autoLabelOptions, true);
    doc->SetTitle(dialog.GetMapName());
    doc->SetMapTheme(dialog.GetMapTheme(), true);
    doc->SetNonDefaultMapProperties(properties);
    CDocVars* vars = doc->DocVarsGetPointer();
    if (!vars->m_landmasses.empty())
        vars->m_landmasses.front()->SetBaseLandmassSize(properties.m_size);
    for (const CGridOptions& grid : mapTemplate.m_gridOptions)
        vars->m_gridOptions.push_back(grid);
    vars->m_projectionOptions = mapTemplate.m_projectionOptions;
    vars->m_borderOptions = mapTemplate.m_borderOptions;
    if (vars->m_shoreline) {
        // TODO: the shoreline's rings follow the template once the shoreline takes a whole list.
    }
    vars->m_autoLabelOptions = mapTemplate.m_autoLabelOptions;
    CCanvasProperties canvas = mapTemplate.m_theme.m_canvas;
    vars->m_canvas.SetProperties(canvas);
    doc->CreateDocVarsBaseline(m_advancedSettings.undoRedoDepth);
    doc->SetFinishedDocSetup();
    doc->UpdateAllViews();
    view->ReCalculateScroll();
}

void CMainFrameWx::OnMenuNewfromselClick(wxCommandEvent&)
{
    PostNewMap(NEW_MAP_SELECTION);
}

void CMainFrameWx::OnMenuNewfromselUpdate(wxUpdateUIEvent& event)
{
    event.Enable(GetCurrentView() != nullptr && MapHasSelection(GetCurrentDocument()));
}

void CMainFrameWx::OnMenuNewfromareaClick(wxCommandEvent&)
{
    PostNewMap(NEW_MAP_AREA);
}

void CMainFrameWx::OnMenuNewfromareaUpdate(wxUpdateUIEvent& event)
{
    event.Enable(GetCurrentView() != nullptr);
}

void CMainFrameWx::OnMenuNewfromtempClick(wxCommandEvent&)
{
    PostNewMap(NEW_MAP_TEMPLATE);
}

void CMainFrameWx::OnMenuNewfromtempUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CMainFrameWx::OnMenuSaveastempClick(wxCommandEvent&)
{
    CVizOdirazaDoc* doc = GetCurrentView() != nullptr ? GetCurrentDocument() : nullptr;
    if (doc == nullptr)
        return;
    wxFileDialog files(nullptr, _("Select a file"), GetVLTFolder(VLT_FOLDER_TEMPLATES), "template-1",
                       "Template (*.vltt)|*.vltt||", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (files.ShowModal() != wxID_OK)
        return;
    CDocVars* vars = doc->DocVarsGetPointer();
    CTemplate mapTemplate;
    mapTemplate.m_mapProperties = vars->m_mapProperties;
    mapTemplate.SetGridArray(doc->m_gridOverlay.GetAllGridOverlayOptions());
    mapTemplate.m_projectionOptions = vars->m_projectionOptions;
    mapTemplate.m_borderOptions = vars->m_borderOptions;
    if (vars->m_shoreline)
        mapTemplate.SetShorelineArray(vars->m_shoreline->GetAllShorelineOptions());
    mapTemplate.m_autoLabelOptions = vars->m_autoLabelOptions;
    mapTemplate.m_theme = doc->GetMapTheme();
    const CCanvasProperties& canvas = vars->m_canvas.GetProperties();
    mapTemplate.m_theme.m_canvas.m_texture = canvas.m_texture;
    mapTemplate.m_theme.m_canvas.m_fill = canvas.m_fill;
    mapTemplate.m_theme.m_canvas.m_image = canvas.m_image;
    mapTemplate.m_projectionShown = doc->m_projectionOverlay.GetVisible();
    mapTemplate.m_borderShown = doc->m_bordersOverlay.GetVisible();
    // A template not written completely is reported by the archive as it closes.
    CXMLArchive archive(files.GetPath(), VLT_FILE_XML, true);
    if (archive.IsOk())
        mapTemplate.Serialize(archive);
    archive.Close();
}

void CMainFrameWx::OnMenuSaveastempUpdate(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void CMainFrameWx::OnMenuImportsvgClick(wxCommandEvent&)
{
    PostNewMap(NEW_MAP_SVG);
}

void CMainFrameWx::OnMenuImportshapeClick(wxCommandEvent&)
{
    PostNewMap(NEW_MAP_SHAPEFILE);
}
