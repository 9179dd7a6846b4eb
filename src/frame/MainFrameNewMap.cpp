// New maps: the blank map of the new-map dialog, a map from a template, and the commands that
// ask for them.
#include "frame/MainFrameWx.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include "app/AppMessages.h"
#include "app/DataRecovery.h"
#include "app/VizOdirazaDoc.h"
#include "app/VizOdirazaDocManager.h"
#include "app/WxMyApp.h"
#include "archive/settings/Template.h"
#include "archive/files/XMLArchive.h"
#include "dialogs/newmap/NewMapDlg.h"
#include "dialogs/newmap/NewMapFromAreaDlg.h"
#include "dialogs/newmap/NewMapSelectionDlg.h"
#include "frame/MainFrameEvents.h"
#include "frame/PaneWindows.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "windows/LayersWnd.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"
#include "view/Canvas.h"
#include "view/VLTView.h"

namespace {
// The dialogs here share one id. Each is modal and lives inside one function, so nothing has to
// tell them apart by it.
constexpr int kDialogId = 8999;
constexpr long kDialogStyle = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL;

// These values travel as the integer of the UWM_NEW_MAP event, from PostNewMap to the switch in
// OnNewMap. Code that sends the event with a bare number depends on them, so new kinds go at the
// end and existing numbers stay.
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
    // Among the editing tools, those up to and including TOOL_TRANSFORM show the canvas presets.
    // The comparison relies on the order of the ToolSubType values.
    if (type == TOOL_TYPE_EDIT)
        return tool <= TOOL_TRANSFORM ? ITEM_CANVAS : ITEM_NONE;
    if (type != TOOL_TYPE_CREATE)
        return ITEM_NONE;
    // The table is indexed by the distance from TOOL_LANDMASS, so its order must follow the create
    // tools in ToolSubType. TOOL_LANDMASS itself gives index 0 and ITEM_LANDMASS, and the tool
    // four places later gives ITEM_RIVER. A tool inserted into that enumeration needs its entry at
    // the same place here, or the tools after it show the wrong presets.
    static const ItemType kinds[] = {
        ITEM_LANDMASS,   ITEM_REGION,     ITEM_BOUNDARY,     ITEM_WATER,        ITEM_RIVER,     ITEM_ROAD,
        ITEM_TRAVEL_ROUTE, ITEM_LINE,     ITEM_LABEL,        ITEM_LINK,         ITEM_FEATURE,   ITEM_CORRIDOR,
        ITEM_CLOSED_AREA, ITEM_CAVE,      ITEM_STRUCTURE,    ITEM_WALL,         ITEM_STAIRS,    ITEM_POOL,
        ITEM_DOOR_WINDOW, ITEM_PATH,      ITEM_STREAM,       ITEM_ZONE,         ITEM_SHAPE,     ITEM_RAILROAD,
        ITEM_PLOT,       ITEM_BUILDING,   ITEM_CITY_WALL,    ITEM_WALL_TOWER,   ITEM_BRIDGE,    ITEM_LIGHT_SOURCE,
        ITEM_CONTOUR_REGION, ITEM_WINDROSE, ITEM_LEGEND,
    };
    const int index = int(tool) - int(TOOL_LANDMASS);
    // Both ends are tested: a tool before TOOL_LANDMASS gives a negative index, and one past the
    // table's end, index 33 with the present 33 entries, has no kind. Either leaves the palette as
    // it is.
    return index >= 0 && index < int(std::size(kinds)) ? kinds[index] : ITEM_NONE;
}
// A map needs an area and a positive scale (map units and world units per map unit).
bool IsUsableMapProperties(const CMapProperties& properties)
{
    // The comparisons are strict, so a zero fails as well as a negative number. The callers test
    // this before they create a document, so a refused map leaves nothing to close.
    return properties.m_size.x > 0 && properties.m_size.y > 0 && properties.m_mapUnitValue > 0 &&
           properties.m_worldUnitValue > 0;
}
// A scaled whole number as the map's own code truncates it.
int Scaled(double value, double scale)
{
    // The conversion cuts towards zero and does not round: 7 scaled by 0.5 gives 3, and -7 gives
    // -3.
    return int(value * scale);
}

// The size of the map and its derived records: base landmass, map properties, projection.
void SizeNewMap(CVizOdirazaDoc* doc, wxSize size)
{
    // The first landmass in the list is the base one that covers the map; a document without
    // landmasses skips that step. The projection options are changed in the variables first and
    // then handed to the overlay, so the two agree.
    CDocVars* vars = doc->DocVarsGetPointer();
    if (!vars->m_landmasses.empty())
        vars->m_landmasses.front()->SetBaseLandmassSize(size);
    vars->m_mapProperties.m_size = size;
    vars->m_projectionOptions.SetVariableProjectionOptions(size.x - 100);
    doc->m_projectionOverlay.SetProjectionOverlayOptions(vars->m_projectionOptions);
}

// The source's grids resized to the new map, for its grid overlay and its document variables
// both: the undo steps restore the overlay from the variables, and a list the overlay alone held
// took the grids off the map at its first Undo.
void SizeNewMapGrids(CVizOdirazaDoc* doc, std::vector<CGridOptions> grids, wxSize size)
{
    // The list comes in by value, so the resizing does not touch the source map's grids. An empty
    // list gives a new map without grids.
    for (CGridOptions& grid : grids)
        grid.SetVariableGridOptions(size);
    doc->DocVarsGetPointer()->m_gridOptions = grids;
    doc->m_gridOverlay.SetAllGridOverlayOptions(grids);
}

// A canvas record whose texture and image follow a paste scaled by s from the origin (dx, dy).
void ScaleCanvasRecord(CCanvasProperties& canvas, const CPropertyTexture& texture, const CPropertyImage& image,
                       double dx, double dy, double s)
{
    // Offsets are first made relative to the new origin and then scaled: an image offset of 100
    // with dx 40 and s 1.5 becomes 90. The texture and image passed in may be the canvas's own, as
    // NewMapFromSelection does. That works because each value is read before it is written and is
    // written once; reading a scale or offset again after setting it would scale it twice.
    canvas.m_texture = texture;
    canvas.m_texture.SetScale(Scaled(texture.GetScale(), s));
    canvas.m_image = image;
    canvas.m_image.SetScale(Scaled(image.GetScale(), s));
    canvas.m_image.SetXOffset(Scaled(image.GetXOffset() - dx, s));
    canvas.m_image.SetYOffset(Scaled(image.GetYOffset() - dy, s));
}
} // namespace

// The event is queued, not handled on the spot, so the menu command that asked for the map returns
// before a dialog opens and the menu bar may change. It carries the kind alone; the extra number
// that OnNewMap reads for a blank map is not set here.
void CMainFrameWx::PostNewMap(int kind)
{
    wxCommandEvent event(UWM_NEW_MAP, 0);
    event.SetInt(kind);
    AddPendingEvent(event);
}

// Single entry for new-map requests. The blank map also takes its untitled number from the event's
// extra long, while the other kinds find what they need themselves. An unknown kind is ignored.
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
        NewMapFromSelection();
        break;
    case NEW_MAP_AREA:
        NewMapFromArea();
        break;
    case NEW_MAP_SVG:
        NewMapSVGImport();
        break;
    case NEW_MAP_SHAPEFILE:
        NewMapShapeFile(0);
        break;
    default:
        break;
    }
}

// Nothing is created until the dialog is confirmed and its values pass the test, so cancelling
// leaves no trace. After that the document is filled in a fixed order: name, theme and properties,
// the sizes derived from them, the undo baseline, and finally the marking as set up.
void CMainFrameWx::NewMapFromDialog(long untitled)
{
    CNewMapDlg dialog(m_appSettings.appTheme, m_appSettings.appColor, nullptr, kDialogId, _("New Map"),
                      wxDefaultPosition, wxDefaultSize, kDialogStyle);
    dialog.SetUntitledNumber(int(untitled));
    dialog.SetDlgMode(NewMapDlgStyle(0));
    // The dialog gets pointers to the frame's own image lists. They outlast it, since it is local
    // to this function.
    dialog.SetImageLists(&m_textureImageList, &m_featureImageList);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const CMapProperties properties = dialog.GetMapProperties();
    if (!IsUsableMapProperties(properties))
        return;   // the dialog keeps its values in range; a map without area or scale is refused
    wxDocManager* manager = GetDocumentManager();
    // The cast also covers a failed creation: a null result, or a document of another class, ends
    // up as null and is caught below.
    auto* doc = manager != nullptr ? dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(wxString(), wxDOC_NEW))
                                   : nullptr;
    if (doc == nullptr)
        return;
    // The new map's view is expected to be the current one by now. The true passed to
    // CloseDocument forces the closing, so no question about saving an unfinished map appears.
    if (GetCurrentView() == nullptr) {
        // A map without its view cannot be set up: it is closed again.
        manager->CloseDocument(doc, true);
        return;
    }
    doc->SetTitle(dialog.GetMapName());
    // The map's name serves as the file name too, and true passes the change on to the views. The
    // other new maps set the title and call OnChangeFilename instead.
    doc->SetFilename(dialog.GetMapName(), true);
    const CTheme theme = dialog.GetMapTheme();
    doc->SetMapTheme(theme, true);
    doc->SetNonDefaultMapProperties(properties);
    CDocVars* vars = doc->DocVarsGetPointer();
    vars->m_autoLabelOptions.SetProperties(doc->GetDefaults());
    const wxSize size = properties.m_size;
    // From here the steps are those of SizeNewMap, apart from its write to m_mapProperties, since
    // SetNonDefaultMapProperties has already been given the properties with their size.
    if (!vars->m_landmasses.empty())
        vars->m_landmasses.front()->SetBaseLandmassSize(size);
    vars->m_projectionOptions.SetVariableProjectionOptions(size.x - 100);
    doc->m_projectionOverlay.SetProjectionOverlayOptions(vars->m_projectionOptions);
    // A blank map starts with one default grid fitted to its size. It goes into the variables
    // first and the overlay then takes the whole list from there, because undo restores the
    // overlay from the variables.
    CGridOptions grid;
    grid.SetVariableGridOptions(size);
    vars->m_gridOptions.push_back(grid);
    doc->m_gridOverlay.SetAllGridOverlayOptions(vars->m_gridOptions);
    // The baseline comes after theme, sizes and grid are in the variables, so that undo starts
    // from the finished blank map and not from a half-filled one.
    doc->CreateDocVarsBaseline(m_advancedSettings.undoRedoDepth);
    doc->SetFinishedDocSetup();
    // Data recovery may be absent, in which case the map is simply not registered with it.
    if (CDataRecovery* recovery = GetAppDataRecovery())
        recovery->CreateDocumentInfo(doc);
    doc->UpdateAllViews();
    // The presets palette follows the new map's theme first, then the current tool.
    SetPresetTheme(theme.GetName());
    ShowToolPresetKind();
}

// Keeps the presets palette in step with the tool. Tools without a kind of their own leave the
// palette on what it showed last, and a palette that does not exist is skipped.
void CMainFrameWx::ShowToolPresetKind()
{
    const ItemType kind = PresetKindForTool(m_appData.m_nToolType, m_appData.m_nToolSubType);
    if (kind != ITEM_NONE && m_presetPaletteWnd != nullptr)
        m_presetPaletteWnd->SetItemType(kind);
}

// Runs in four stages: choose a file, read it, let the user adjust the values in the dialog, then
// create the map and apply the template. The document is made last, so a cancelled chooser, an
// unreadable file or refused values leave no map behind.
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
        // An unreadable template makes no map. The archive has told the user why, naming the
        // file: a second message here would only say the same again.
        CXMLArchive archive(path, GetVLTFileType(path), false);
        // Reading is skipped when the file could not be opened, but the archive is closed below in
        // either case.
        if (archive.IsOk())
            mapTemplate.Serialize(archive);
        // Close stands first so that it runs whatever the state. IsOk is asked again after it,
        // which also catches an error met while reading.
        if (!archive.Close() || !archive.IsOk())
            return;
    }
    // The number is raised before the dialog opens, so that the dialog can offer it, and a
    // cancelled dialog leaves it raised. The selection and area commands just show the next number
    // without storing it.
    manager->SetUntitledNumber(manager->GetUntitledNumber() + 1);
    CNewMapDlg dialog(m_appSettings.appTheme, m_appSettings.appColor, nullptr, kDialogId, _("New Map"),
                      wxDefaultPosition, wxDefaultSize, kDialogStyle);
    dialog.SetUntitledNumber(manager->GetUntitledNumber());
    // The dialog starts from the template's values, but what is applied later is what it returns,
    // so the user's changes to size, scale and theme win.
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
    // The overlays and the document variables each get the template's options, here and further
    // down, because undo restores the overlays from the variables. The shown or hidden state is
    // set on the overlays, separately from the options.
    doc->m_gridOverlay.SetAllGridOverlayOptions(mapTemplate.m_gridOptions);
    doc->m_projectionOverlay.SetVisible(mapTemplate.m_projectionShown);
    doc->m_projectionOverlay.SetProjectionOverlayOptions(mapTemplate.m_projectionOptions);
    doc->m_bordersOverlay.SetVisible(mapTemplate.m_borderShown);
    doc->m_bordersOverlay.SetBorderOverlayOptions(mapTemplate.m_borderOptions);
    view->SetAllItemsAutoLabelOptions(mapTemplate.m_autoLabelOptions, true);
    doc->SetTitle(dialog.GetMapName());
    doc->OnChangeFilename(true);   // the tab shows the name at once, no file name being set
    doc->SetMapTheme(dialog.GetMapTheme(), true);
    doc->SetNonDefaultMapProperties(properties);
    CDocVars* vars = doc->DocVarsGetPointer();
    // The base landmass alone is fitted to the size chosen in the dialog. Grids and projection
    // keep the template's saved options and do not go through the SetVariable... calls that a
    // blank map uses.
    if (!vars->m_landmasses.empty())
        vars->m_landmasses.front()->SetBaseLandmassSize(properties.m_size);
    for (const CGridOptions& grid : mapTemplate.m_gridOptions)
        vars->m_gridOptions.push_back(grid);
    vars->m_projectionOptions = mapTemplate.m_projectionOptions;
    vars->m_borderOptions = mapTemplate.m_borderOptions;
    // A document may have no shoreline; the template's shoreline options then have nowhere to go
    // and are dropped.
    if (vars->m_shoreline)
        vars->m_shoreline->SetAllShorelineOptions(mapTemplate.m_shorelineOptions);
    vars->m_autoLabelOptions = mapTemplate.m_autoLabelOptions;
    // The canvas comes from the template's theme record, which is where OnMenuSaveastempClick
    // stores the saved map's texture, fill and image.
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
    // The view is tested first, so MapHasSelection is not asked when no map is open.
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
    // A template needs no open map, so this entry is available with either menu bar.
    event.Enable(true);
}

void CMainFrameWx::OnMenuSaveastempClick(wxCommandEvent&)
{
    // The document counts when there is also a current view; otherwise the command ends without a
    // message.
    CVizOdirazaDoc* doc = GetCurrentView() != nullptr ? GetCurrentDocument() : nullptr;
    if (doc == nullptr)
        return;
    wxFileDialog files(nullptr, _("Select a file"), GetVLTFolder(VLT_FOLDER_TEMPLATES), "template-1",
                       "Template (*.vltt)|*.vltt||", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (files.ShowModal() != wxID_OK)
        return;
    // The chooser does not add the extension to a typed name, and the new-map-from-template
    // chooser lists ".vltt" files only: a name without it would be a template nobody can open.
    wxString path = files.GetPath();
    if (wxFileName(path).GetExt() != "vltt") {
        path += ".vltt";
        // the chooser asked about the name as typed, not about this one
        if (wxFileExists(path) &&
            wxMessageBox(wxFileName(path).GetFullName() + _(" already exists. ") +
                             _("Do you want to overwrite the current file?"),
                         "Veltrana", wxYES_NO | wxICON_QUESTION, this) != wxYES)
            return;
    }
    CDocVars* vars = doc->DocVarsGetPointer();
    CTemplate mapTemplate;
    mapTemplate.m_mapProperties = vars->m_mapProperties;
    // The grids are read from the overlay, while the projection, border and label options come
    // from the variables.
    mapTemplate.SetGridArray(doc->m_gridOverlay.GetAllGridOverlayOptions());
    mapTemplate.m_projectionOptions = vars->m_projectionOptions;
    mapTemplate.m_borderOptions = vars->m_borderOptions;
    // Without a shoreline the template keeps the list it was constructed with.
    if (vars->m_shoreline)
        mapTemplate.SetShorelineArray(vars->m_shoreline->GetAllShorelineOptions());
    mapTemplate.m_autoLabelOptions = vars->m_autoLabelOptions;
    mapTemplate.m_theme = doc->GetMapTheme();
    const CCanvasProperties& canvas = vars->m_canvas.GetProperties();
    // The canvas may have been changed since the theme was applied, and those changes are in the
    // variables. They are copied over the theme's canvas, which has to happen after m_theme is
    // assigned or the assignment would overwrite them.
    mapTemplate.m_theme.m_canvas.m_texture = canvas.m_texture;
    mapTemplate.m_theme.m_canvas.m_fill = canvas.m_fill;
    mapTemplate.m_theme.m_canvas.m_image = canvas.m_image;
    mapTemplate.m_projectionShown = doc->m_projectionOverlay.GetVisible();
    mapTemplate.m_borderShown = doc->m_bordersOverlay.GetVisible();
    // A template not written completely is reported by the archive as it closes.
    CXMLArchive archive(path, VLT_FILE_XML, true);
    if (archive.IsOk())
        mapTemplate.Serialize(archive);
    archive.Close();
}

void CMainFrameWx::OnMenuSaveastempUpdate(wxUpdateUIEvent& event)
{
    // The entry stays enabled throughout; without a map the click handler returns by itself.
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

// The selected items travel through the frame's transfer list: the source view copies them into
// it, and the new map's view pastes them out of it, scaled. In between the new map gets its theme,
// canvas, shoreline and size, so that the paste lands in a map of the right dimensions. The source
// document must stay open to the end, because its landmasses, canvas and label options are read
// after the new map exists.
void CMainFrameWx::NewMapFromSelection()
{
    CVLTView* source = GetCurrentView();
    CVizOdirazaDoc* sourceDoc = GetCurrentDocument();
    auto* manager = dynamic_cast<CVizOdirazaDocManager*>(GetDocumentManager());
    if (source == nullptr || sourceDoc == nullptr || manager == nullptr)
        return;
    CDocVars* sourceVars = sourceDoc->DocVarsGetPointer();
    const CMapProperties sourceProperties = sourceVars->m_mapProperties;
    const std::vector<CShorelineOptions> sourceShorelines =
        sourceVars->m_shoreline ? sourceVars->m_shoreline->GetAllShorelineOptions() : std::vector<CShorelineOptions>();
    const std::vector<CGridOptions> sourceGrids = sourceVars->m_gridOptions;
    source->ProcessCopyCut(false, false);
    Gdiplus::RectF bounds;
    bool first = true;
    // The first item sets the rectangle instead of being joined to it. A union with the initial
    // zero rectangle would stretch the result to the map's origin: an item of 50 by 40 at (300,
    // 200) would give 350 by 240. With no items the rectangle stays zero.
    for (CItem* item : m_transferItems) {
        const Gdiplus::RectF itemBounds = item->GetBounds(false);
        if (first)
            bounds = itemBounds;
        else
            Gdiplus::RectF::Union(bounds, bounds, itemBounds);
        first = false;
    }
    CNewMapSelectionDlg dialog(m_appSettings.appTheme, nullptr, kDialogId, _("New Map From Selection"),
                               wxDefaultPosition, wxSize(400, 300), kDialogStyle);
    dialog.SetUntitledNumber(manager->GetUntitledNumber() + 1);
    // The bounds are offered as whole units with the fraction cut off. A size of zero, as with no
    // items, is refused further down unless the user enters another.
    dialog.SetMapWidth(int(bounds.Width));
    dialog.SetMapHeight(int(bounds.Height));
    dialog.SetImageLists(&m_textureImageList, &m_featureImageList);
    dialog.SetMapTheme(sourceDoc->GetMapTheme());
    dialog.SetCurrentTheme(source->GetCurrentTheme());
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The dialog gives the scale in percent, so 150 becomes 1.5. The test below is written as "not
    // above zero" so that a value that is not a number is refused too.
    const float s = float(dialog.GetMapScale()) / 100.0f;
    if (!(s > 0) || dialog.GetMapWidth() <= 0 || dialog.GetMapHeight() <= 0) {
        ShowAppMessage(_("The new map needs a scale and a size above zero."), wxOK | wxICON_ERROR);
        return;
    }
    CVizOdirazaDoc* doc = manager->CreateNewMap();
    if (doc == nullptr)
        return;
    CVLTView* view = GetCurrentView();
    // The new map must have a view of its own. If the source's view were still the current one,
    // the steps below would resize the source map and paste into it.
    if (view == nullptr || view == source) {
        // A map without its view cannot be set up: it is closed again.
        manager->CloseDocument(doc, true);
        return;
    }
    doc->SetTitle(dialog.GetMapName());
    doc->OnChangeFilename(true);   // the tab shows the name at once, no file name being set
    int width = dialog.GetMapWidth();
    int height = dialog.GetMapHeight();
    const int canvasSetting = dialog.GetCanvasSetting();
    doc->SetMapTheme(dialog.GetMapTheme(), true);
    const double sx = int(bounds.X);
    const double sy = int(bounds.Y);
    CLandmassItem* parent = nullptr;
    // With setting 1 the canvas is to look like the landmass the selection lies on. The search
    // runs from the end of the list, so of several landmasses with selected children the last one
    // is taken. If there is none, the source's canvas is used as for setting 0; a setting other
    // than 0 or 1 keeps the canvas of the chosen theme.
    if (canvasSetting == 1) {
        for (auto it = sourceVars->m_landmasses.rbegin(); it != sourceVars->m_landmasses.rend(); ++it) {
            if ((*it)->IsChildSelected()) {
                parent = *it;
                break;
            }
        }
    }
    if (parent != nullptr) {
        const Gdiplus::RectF landBounds = parent->GetBounds(false);
        const CLandmassProperties land = parent->GetLandmassProperties();
        CCanvasProperties canvas;
        canvas.m_fill.SetColor(land.m_fill.GetColor());
        // The shift is measured from the landmass's corner, not from the map's. With the selection
        // at x 500, the landmass at 300 and a scale of 2, dx is 200, and an image offset of 250
        // becomes 100.
        ScaleCanvasRecord(canvas, land.m_texture, land.m_image, int(sx - landBounds.X), int(sy - landBounds.Y), s);
        view->SetCanvasProperties(&canvas, false);
        // The canvas now stands for land, so the shoreline gets an option whose edge is not shown.
        // Such an edge also adds no room to the size below.
        CShorelineOptions hidden;
        hidden.m_edge.SetShow(false);
        view->SetShorelineOptions(hidden, 0, true);
    } else if (canvasSetting == 0 || canvasSetting == 1) {
        CMapProperties properties = sourceProperties;
        // This size is provisional: the shoreline may still widen it, and SizeNewMap then writes
        // the final one.
        properties.m_size = wxSize(width, height);
        view->SetMapProperties(properties, false);
        view->SetAllShorelineOptions(sourceShorelines, false, false);
        CCanvasProperties canvas = sourceVars->m_canvas.GetProperties();
        ScaleCanvasRecord(canvas, canvas.m_texture, canvas.m_image, sx, sy, s);
        view->SetCanvasProperties(&canvas, false);
    }
    CDocVars* vars = doc->DocVarsGetPointer();
    if (vars->m_shoreline) {
        // The map grows by the widest visible shoreline, on both sides of each axis. With edges of
        // reach 12 and offset 3, and of reach 20 and offset 0, the room is 20, and 400 by 300
        // becomes 440 by 340. The start value -1 means that no edge is shown.
        int room = -1;
        for (const CShorelineOptions& option : vars->m_shoreline->GetAllShorelineOptions())
            if (option.m_edge.GetShow())
                room = std::max(room, option.m_edge.GetReach() + option.m_edge.GetOffset());
        if (room >= 0) {
            width += 2 * room;
            height += 2 * room;
        }
    }
    const wxSize size(width, height);
    SizeNewMap(doc, size);
    SizeNewMapGrids(doc, sourceGrids, size);
    view->ProcessPaste(PASTE_NEW_MAP_SELECTION, false, s, false);
    // The landmasses are recoloured after the paste, because the pasted ones are in the list by
    // then. With index 0 they keep the look they were copied with. Each gets a fresh copy of the
    // theme, since ApplyTheme takes a pointer it could write through.
    if (dialog.GetMapThemeIndex() > 0) {
        for (CLandmassItem* landmass : vars->m_landmasses) {
            CTheme theme = doc->GetMapTheme();
            landmass->ApplyTheme(&theme);
        }
    }
    // The baseline follows the paste, so the pasted items belong to the state that undo starts
    // from.
    doc->CreateDocVarsBaseline(m_advancedSettings.undoRedoDepth);
    view->SetAllItemsAutoLabelOptions(sourceVars->m_autoLabelOptions, true);
    doc->SetFinishedDocSetup();
    // Its items are in no file yet: closing it asks to save it, whatever canvas it was given
    // (another theme's canvas left it unchanged, and it closed without a word).
    doc->Modify(true);
    view->ReCalculateScroll();
    doc->UpdateAllViews();
}

// The whole source map is copied, pasted scaled into the new one, shifted so that the chosen
// area's corner falls on the origin, and cropped to the new size. Working this way leaves the
// cutting at the area's edge to CropMapItems, after scaling and shifting are done.
void CMainFrameWx::NewMapFromArea()
{
    CVLTView* source = GetCurrentView();
    CVizOdirazaDoc* sourceDoc = GetCurrentDocument();
    auto* manager = dynamic_cast<CVizOdirazaDocManager*>(GetDocumentManager());
    if (source == nullptr || sourceDoc == nullptr || manager == nullptr)
        return;
    CDocVars* sourceVars = sourceDoc->DocVarsGetPointer();
    const wxSize sourceSize = sourceVars->m_mapProperties.m_size;
    CNewAreaMapSettings settings;
    // The dialog opens with the middle of the map chosen, half as wide and half as high. For a
    // source of 2000 by 1000 that is an area of 1000 by 500 at (500, 250), at 100 percent, with
    // the new map as large as the source.
    settings.SetMapName(wxString());
    settings.SetXOffset(int(sourceSize.x * 0.25));
    settings.SetYOffset(int(sourceSize.y * 0.25));
    settings.SetSelWidth(int(sourceSize.x * 0.5));
    settings.SetSelHeight(int(sourceSize.y * 0.5));
    settings.SetScale(100.0f);
    settings.SetMapWidth(sourceSize.x);
    settings.SetMapHeight(sourceSize.y);
    CNewMapFromAreaDlg dialog(m_appSettings.appTheme, nullptr, kDialogId, _("New Map From Area"),
                              wxDefaultPosition, wxSize(400, 300), kDialogStyle);
    dialog.SetUntitledNumber(manager->GetUntitledNumber() + 1);
    dialog.SetMapBitmap(source->GetViewBitmap());
    dialog.SetNewMapSettings(settings);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const CNewAreaMapSettings area = dialog.GetNewMapSettings();
    const double s = double(area.GetScale()) / 100.0;
    if (!(s > 0) || area.GetMapWidth() <= 0 || area.GetMapHeight() <= 0) {
        ShowAppMessage(_("The new map needs a scale and a size above zero."), wxOK | wxICON_ERROR);
        return;
    }
    // Copying works on the selection, so everything is selected for it and deselected afterwards.
    // This replaces whatever the user had selected in the source, which is why it waits until the
    // dialog is confirmed and its values are accepted.
    source->SelectAllItems(true, false);
    source->ProcessCopyCut(false, false);
    source->DeselectAllItems(true, false, nullptr);
    // What the new map needs from the source is copied before CreateNewMap, and the source's
    // variables are not read after that.
    const CMapProperties sourceProperties = sourceVars->m_mapProperties;
    const std::vector<CShorelineOptions> sourceShorelines =
        sourceVars->m_shoreline ? sourceVars->m_shoreline->GetAllShorelineOptions() : std::vector<CShorelineOptions>();
    const std::vector<CGridOptions> sourceGrids = sourceVars->m_gridOptions;
    CCanvasProperties canvas = sourceVars->m_canvas.GetProperties();
    const CAutoLabelOptions labels = sourceVars->m_autoLabelOptions;
    const int x = area.GetXOffset();
    const int y = area.GetYOffset();
    const wxSize size(area.GetMapWidth(), area.GetMapHeight());
    CVizOdirazaDoc* doc = manager->CreateNewMap();
    if (doc == nullptr)
        return;
    CVLTView* view = GetCurrentView();
    if (view == nullptr || view == source) {
        // A map without its view cannot be set up: it is closed again.
        manager->CloseDocument(doc, true);
        return;
    }
    doc->SetTitle(area.GetMapName());
    doc->OnChangeFilename(true);   // the tab shows the name at once, no file name being set
    CMapProperties properties = sourceProperties;
    properties.m_size = size;
    view->SetMapProperties(properties, false);
    view->SetAllShorelineOptions(sourceShorelines, false, false);
    if (canvas.m_image.GetShow()) {
        canvas.m_image.SetXOffset(canvas.m_image.GetXOffset() - x);
        canvas.m_image.SetYOffset(canvas.m_image.GetYOffset() - y);
    }
    view->SetCanvasProperties(&canvas, false);
    SizeNewMap(doc, size);
    SizeNewMapGrids(doc, sourceGrids, size);
    view->ProcessPaste(PASTE_NEW_MAP_AREA, false, s, false);
    // The shift acts on the selection, so the pasted items are all selected first and deselected
    // once they are cropped.
    view->SelectAllItems(true, false);
    Gdiplus::Matrix translation;
    // The items are already scaled, so the offset, given in source units, is scaled as well. With
    // an offset of (500, 250) and a scale of 2 the shift is (-1000, -500): a source point at (600,
    // 300) is pasted at (1200, 600) and ends at (200, 100).
    translation.Translate(float(-x * s), float(-y * s));
    view->TransformSelection(&translation, true, true);
    // Cropping must follow the shift, because it measures against the new map's own rectangle.
    // Done earlier, it would cut away parts of the chosen area that still lay outside.
    view->CropMapItems(size);
    view->DeselectAllItems(true, false, nullptr);
    doc->CreateDocVarsBaseline(m_advancedSettings.undoRedoDepth);
    view->SetAllItemsAutoLabelOptions(labels, true);
    doc->SetFinishedDocSetup();
    doc->Modify(true);   // its items are in no file yet
    view->ReCalculateScroll();
    doc->UpdateAllViews();
}
