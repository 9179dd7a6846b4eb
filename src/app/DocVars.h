#pragma once
// Everything of a map that undo and redo restore: the landmasses with their item trees, the map
// properties, canvas, shoreline, theme, automatic-label options, grid, border and projection
// options and metadata, with the record of the step the map currently shows.
#include <memory>
#include <vector>
#include "app/UndoRedo.h"
#include "archive/files/MetadataInfo.h"
#include "archive/settings/Theme.h"
#include "properties/map/AutoLabelOptions.h"
#include "properties/map/BorderOptions.h"
#include "properties/map/CanvasProperties.h"
#include "properties/map/GridOptions.h"
#include "properties/map/MapProperties.h"
#include "properties/map/ProjectionOptions.h"
#include "view/Canvas.h"

class CLandmassItem;
class CShoreline;
class CTileImageList;
class CXMLArchive;

class CDocVars
{
public:
    CDocVars();
    virtual ~CDocVars();
    CDocVars(const CDocVars&) = delete;
    CDocVars& operator=(const CDocVars&) = delete;

    // Stores or loads the whole record. Snapshot mode (undo) also writes the grid, border and
    // projection options and reloads landmasses in place by id; map-file mode replaces them.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, CTileImageList* artwork,
                   CTileImageList* textures, bool snapshot);

    void SetUndoRedoParams(const UndoRedoParams& params) { m_undoRedoParams = params; }
    const UndoRedoParams& GetUndoRedoParams() const { return m_undoRedoParams; }
    UndoRedoParams& UndoRedoParamsRef() { return m_undoRedoParams; }
    void SetLayersExpansionState(const std::vector<bool>& state) { m_layersExpansion = state; }
    std::vector<bool> GetLayersExpansionState() const { return m_layersExpansion; }

    // Landmasses dropped by the last load (already forgotten by the services and freed): how
    // many. The document resets its view's pointers after every load.
    int GetDroppedLandmassCount() const { return m_dropped; }

    std::vector<CLandmassItem*> m_landmasses;   // owned; the first is the base landmass
    CMapProperties m_mapProperties;
    CCanvas m_canvas;   // with its pre-rendered bitmap
    std::unique_ptr<CShoreline> m_shoreline;
    CTheme m_theme;
    UndoRedoParams m_undoRedoParams;
    std::vector<bool> m_layersExpansion;
    CAutoLabelOptions m_autoLabelOptions;
    std::vector<CGridOptions> m_gridOptions;
    CBorderOptions m_borderOptions;
    CProjectionOptions m_projectionOptions;
    CMetadataInfo m_metadata;

private:
    void SerializeLandmasses(CXMLArchive& ar, int major, int minor, CTileImageList* artwork,
                             CTileImageList* textures, bool snapshot);
    void DropLandmass(std::size_t index);
    int m_dropped = 0;
};
