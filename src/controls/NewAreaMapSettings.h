#pragma once
// CNewAreaMapSettings: a new map made from an area of the current map: its name, the area
// (offsets and size in source map pixels), the scale at which the area is copied, and the new
// map's size. A plain record copied by value.
// TODO: this record belongs with the new-map-from-area dialog; when the dialogs land, one
// definition stays (there) and the map-area preview includes it from there.
#include <wx/string.h>

class CNewAreaMapSettings
{
public:
    void SetMapName(const wxString& value) { mapName = value; }
    wxString GetMapName() const { return mapName; }
    void SetXOffset(int value) { xOffset = value; }
    int GetXOffset() const { return xOffset; }
    void SetYOffset(int value) { yOffset = value; }
    int GetYOffset() const { return yOffset; }
    void SetSelWidth(int value) { selWidth = value; }
    int GetSelWidth() const { return selWidth; }
    void SetSelHeight(int value) { selHeight = value; }
    int GetSelHeight() const { return selHeight; }
    void SetScale(float value) { scale = value; }
    float GetScale() const { return scale; }
    void SetMapWidth(int value) { mapWidth = value; }
    int GetMapWidth() const { return mapWidth; }
    void SetMapHeight(int value) { mapHeight = value; }
    int GetMapHeight() const { return mapHeight; }

private:
    wxString mapName;
    int xOffset = 0;
    int yOffset = 0;
    int selWidth = 500;
    int selHeight = 500;
    float scale = 100.0f;  // percent
    int mapWidth = 500;
    int mapHeight = 500;
};
