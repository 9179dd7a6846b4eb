#pragma once
// The record the new-map-from-area dialog edits, its preview draws and its opener reads: the
// area of the source map to copy, the scale and the new map's size. Copied by value.
#include <wx/string.h>

class CNewAreaMapSettings
{
public:
    void SetMapName(const wxString& name) { m_mapName = name; }
    void SetXOffset(int value) { m_xOffset = value; }
    void SetYOffset(int value) { m_yOffset = value; }
    void SetSelWidth(int value) { m_selWidth = value; }
    void SetSelHeight(int value) { m_selHeight = value; }
    void SetScale(float value) { m_scale = value; }
    void SetMapWidth(int value) { m_mapWidth = value; }
    void SetMapHeight(int value) { m_mapHeight = value; }

    const wxString& GetMapName() const { return m_mapName; }
    int GetXOffset() const { return m_xOffset; }
    int GetYOffset() const { return m_yOffset; }
    int GetSelWidth() const { return m_selWidth; }
    int GetSelHeight() const { return m_selHeight; }
    float GetScale() const { return m_scale; }
    int GetMapWidth() const { return m_mapWidth; }
    int GetMapHeight() const { return m_mapHeight; }

private:
    wxString m_mapName;
    int m_xOffset = 0;        // left edge of the area, source-map pixels
    int m_yOffset = 0;        // top edge
    int m_selWidth = 500;     // area size, source-map pixels
    int m_selHeight = 500;
    float m_scale = 100.0f;   // percent at which the area is copied
    int m_mapWidth = 500;     // new map size, pixels
    int m_mapHeight = 500;
};
