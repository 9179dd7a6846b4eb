#pragma once
// CAppData: the view context that items receive by value. The main frame owns the master copy,
// the current view keeps it up to date (its own zoom copied in before every call into items),
// and every item keeps its own copy; parents pass theirs on to their children. A plain record:
// copying copies every field.
#include <cstdint>

#include "archive/GlobalFunctions.h"
#include "gdiplus/GdiplusTypes.h"
#include "items/toolsettings/ToolSettings.h"
#include "properties/PropertyEnums.h"

enum CursorType : int; // archive/AppTheme.h

class CAppData
{
public:
    // Select tool, no keys or buttons, content scale 1.0, both points (-1, -1), preview
    // quality 2, the embedded tool records with their own defaults.
    CAppData();

    // The tool records' values as the item operations read them.
    ToolSubType GetTool() const { return m_nToolSubType; }
    // The view's zoom factor (1.0 = 100 %).
    double GetZoom() const { return m_zoomToolSettings.ZoomFactor; }
    // The window's content scale factor.
    double GetContentScale() const { return m_dScaleFactor; }
    bool IsSelectByType() const { return m_scaleToolSettings.ItemSelection; }
    std::uint64_t GetSelectionMask() const { return m_scaleToolSettings.SelectionItemTypes; }
    PointEditPointType GetPointEditPointType() const { return m_pointEditSettings.PointDisplay; }

    bool m_bShiftDown;      // Shift held
    bool m_bCtrlDown;       // Control held (Command on macOS)
    bool m_bAltDown;        // Alt held (Option on macOS)
    bool m_bSpaceDown;      // space bar held
    bool m_bMiddlePan;      // middle-button toggle, flipped by each press of the middle button
    bool m_bLeftDown;       // left button held
    bool m_bRightDown;      // right button held
    bool m_bDragging;       // a drag, transform or arrow-key move is in progress
    double m_dScaleFactor;  // the window's content scale factor
    Gdiplus::PointF m_ptDown;   // map point of the last press or drag step (hit tests use it)
    Gdiplus::PointF m_ptMouse;  // last pointer position on the map
    ToolSubType m_nToolSubType; // the active tool
    ToolType m_nToolType;       // the active tool's type
    CursorType m_nCursorType;   // the cursor the view shows
    CZoomToolSettings m_zoomToolSettings;
    CScaleToolSettings m_scaleToolSettings;  // select tools' or transform tool's, the last received
    CPointEditToolSettings m_pointEditSettings;
    PreviewQuality m_previewQuality;
};
