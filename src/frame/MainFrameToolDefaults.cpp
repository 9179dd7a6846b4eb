// Tool selection, creation tools: the default name the next item gets, written into the
// document's default record and the tool's item, and the properties window showing that record.
#include "frame/MainFrameWx.h"

#include <wx/intl.h>
#include "app/VizOdirazaDoc.h"
#include "items/toolsettings/BuildingToolSettings.h"
#include "items/toolsettings/DrawToolSettings.h"
#include "items/core/Item.h"
#include "items/toolsettings/LabelToolSettings.h"
#include "items/toolsettings/StairsToolSettings.h"
#include "view/VLTView.h"
#include "windows/PropertiesWndWx.h"

namespace {

// A creation tool's row: the default name pattern (none for labels and links), the item kind of
// the default record, and whether the record shows its sizes.
struct CreationToolRow {
    // Compared with the selected tool by FindCreationToolRow. A tool without a row counts as no
    // creation tool and gets no defaults.
    ToolSubType tool;
    // Goes through the translation before it is used as a format string, so a translated pattern
    // must keep the one %d that takes the integer count.
    const char* pattern;
    ItemType kind;
    bool showSize;
};

// One row a tool, in no particular order since the search goes by tool. A row may set showSize
// only if its record's class is among the ShowSizeOf calls further down, as the river, road,
// corridor, wall, stream and bridge are now; for another class the flag would have no effect.
constexpr CreationToolRow kRows[] = {
    {TOOL_LANDMASS, "Landmass %d", ITEM_LANDMASS, false},
    {TOOL_REGION, "Region %d", ITEM_REGION, false},
    {TOOL_BOUNDARY, "Boundary %d", ITEM_BOUNDARY, false},
    {TOOL_LAKE, "Water %d", ITEM_WATER, false},
    {TOOL_RIVER, "River %d", ITEM_RIVER, true},
    {TOOL_ROAD, "Road %d", ITEM_ROAD, true},
    {TOOL_SEA_ROUTE, "Travel Route %d", ITEM_TRAVEL_ROUTE, false},
    {TOOL_LINE, "Line %d", ITEM_LINE, false},
    {TOOL_LABEL, nullptr, ITEM_LABEL, false},
    {TOOL_LINK, nullptr, ITEM_LINK, false},
    {TOOL_FEATURE, "Feature %d", ITEM_FEATURE, false},
    {TOOL_CORRIDOR, "Corridor %d", ITEM_CORRIDOR, true},
    {TOOL_ROOM, "Closed Area %d", ITEM_CLOSED_AREA, false},
    {TOOL_CAVE, "Cave %d", ITEM_CAVE, false},
    {TOOL_STRUCTURE, "Structure %d", ITEM_STRUCTURE, false},
    {TOOL_WALL, "Wall %d", ITEM_WALL, true},
    {TOOL_STAIRS, "Stairs %d", ITEM_STAIRS, false},
    {TOOL_POOL, "Pool %d", ITEM_POOL, false},
    {TOOL_DOOR_WINDOW, "Opening %d", ITEM_DOOR_WINDOW, false},
    {TOOL_PATH, "Path %d", ITEM_PATH, false},
    {TOOL_STREAM, "Stream %d", ITEM_STREAM, true},
    {TOOL_ZONE, "Zone %d", ITEM_ZONE, false},
    {TOOL_SHAPE, "Shape %d", ITEM_SHAPE, false},
    {TOOL_RAILROAD, "Railroad %d", ITEM_RAILROAD, false},
    {TOOL_PLOT, "Plot %d", ITEM_PLOT, false},
    {TOOL_BUILDING, "Building %d", ITEM_BUILDING, false},
    {TOOL_CITY_WALL, "City Wall %d", ITEM_CITY_WALL, false},
    {TOOL_WALL_TOWER, "Wall Tower %d", ITEM_WALL_TOWER, false},
    {TOOL_BRIDGE, "Bridge %d", ITEM_BRIDGE, true},
    {TOOL_LIGHT, "Light Source %d", ITEM_LIGHT_SOURCE, false},
    {TOOL_CONTOUR, "Contour Region %d", ITEM_CONTOUR_REGION, false},
    {TOOL_WINDROSE, "Windrose %d", ITEM_WINDROSE, false},
    {TOOL_LEGEND, "Legend %d", ITEM_LEGEND, false},
};

// The document's default record of a kind: the kind records, the link's and the feature's.
CItemProperties* DefaultRecord(CVizOdirazaDoc* doc, ItemType kind)
{
    // Links and features have records of their own in the document, so they are answered before
    // the kind records are visited.
    if (kind == ITEM_LINK)
        return &doc->m_defaultLink;
    if (kind == ITEM_FEATURE)
        return &doc->m_defaultFeature;
    CItemProperties* found = nullptr;
    // The records differ in class, hence the generic lambda; the address it takes converts to the
    // common base. A kind for which the visitor calls nothing leaves the result null, which
    // callers must test. The document keeps owning the record.
    VisitKindRecord(doc->m_defaultRecords, kind, [&](auto& record) { found = &record; });
    return found;
}

template <class Record>
void ShowSizeOf(CItemProperties* record)
{
    // The cast gives null for a null record as well as for one of another class, so neither needs
    // a test by the caller.
    if (auto* typed = dynamic_cast<Record*>(record))
        typed->m_bShowSize = true;
}

const CreationToolRow* FindCreationToolRow(ToolSubType tool)
{
    for (const CreationToolRow& row : kRows)
        if (row.tool == tool)
            return &row;
    return nullptr;
}

} // namespace

void CMainFrameWx::ShowCreationToolDefaults(CVLTView* view, CVizOdirazaDoc* doc, ToolSubType tool)
{
    const CreationToolRow* row = FindCreationToolRow(tool);
    // Selecting a tool without a row ends here, with the record, the tool's item and the
    // properties window left as they were.
    if (row == nullptr || view == nullptr || doc == nullptr)
        return;
    CItemProperties* record = DefaultRecord(doc, row->kind);
    // Labels and links have no pattern and keep the names they have. With three roads counted, the
    // untranslated pattern gives "Road 3", written both to the default record and, where there is
    // one, to the tool's item.
    if (row->pattern != nullptr) {
        // the number is the view's count of the kind as it stands, not one more
        const wxString name = wxString::Format(wxGetTranslation(row->pattern), view->GetTotalNumberOfItem(row->kind));
        if (record != nullptr)
            record->m_name.SetName(name);
        if (CItem* item = doc->GetToolItem(row->kind))
            item->SetName(name);
    }
    if (row->showSize) {
        // The record is of one class and a call for an unrelated class changes nothing, so all six
        // can run in turn. The flag is only ever set here: a row without showSize leaves it as it
        // stands.
        ShowSizeOf<CRiverProperties>(record);
        ShowSizeOf<CRoadProperties>(record);
        ShowSizeOf<CCorridorProperties>(record);
        ShowSizeOf<CWallProperties>(record);
        ShowSizeOf<CStreamProperties>(record);
        ShowSizeOf<CBridgeProperties>(record);
    }
    // Name and size flag are already stored by now, so the next item gets them even without a
    // properties window.
    if (m_propertiesWnd == nullptr)
        return;
    if (tool == TOOL_LABEL)
        m_propertiesWnd->SetLabelType(m_labelToolSettings.LabelKind);
    else if (tool == TOOL_STAIRS)
        m_propertiesWnd->SetStairType(m_stairsToolSettings.StairKind);
    else if (tool == TOOL_FEATURE) {
        const FeatureToolMode mode = m_featureToolSettings.ToolMode;
        // Along a path gives type 1, filling a path gives 2, and any other mode gives 0.
        m_propertiesWnd->SetFeatureType(FeatureType(mode == FEATURE_TOOL_ALONG_PATH ? 1 : mode == FEATURE_TOOL_FILL_PATH ? 2 : 0),
                                        true);
    }
    if (record != nullptr)
        m_propertiesWnd->SetProperties(record, doc->GetMapTheme(), true, nullptr, false);
    // The building's type is passed after the record is shown, while the label, stairs and feature
    // types are passed before it.
    if (tool == TOOL_BUILDING)
        m_propertiesWnd->SetBuildingType(m_buildingToolSettings.m_BuildingType, true);
}
