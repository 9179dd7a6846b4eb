#pragma once
// CExportSettings: one export of a map into an image file: the output size, the resolution at
// which document sizes are measured, the image quality, the layers drawn, tiling and file
// splitting, and the file type. A plain value record; the export settings dialog keeps values
// within range, the record itself checks nothing.
#include <cstdint>
#include <wx/gdicmn.h>

// What kind of export a record describes; 0 is the whole map, the only mode with a preview.
enum ExportMode : int32_t {
    EXPORT_MODE_MAP = 0,
    EXPORT_MODE_SELECTION = 1,
    EXPORT_MODE_AREA = 2
};

// The type of the file written.
enum FileType : int32_t {
    FILE_TYPE_PNG = 0,
    FILE_TYPE_JPEG = 1,
    FILE_TYPE_TIFF = 2,
    FILE_TYPE_BMP = 3,
    FILE_TYPE_GIF = 4,
    FILE_TYPE_SVG = 5
};

class CExportSettings
{
public:
    CExportSettings() = default;

    void SetResolution(double value) { resolution = value; }
    double GetResolution() const { return resolution; }
    void SetCompression(bool value) { compression = value; }
    bool GetCompression() const { return compression; }
    void SetSingleFileSel(bool value) { singleFile = value; }
    bool GetSingleFileSel() const { return singleFile; }
    void SetExportChildren(bool value) { exportChildren = value; }
    bool GetExportChildren() const { return exportChildren; }
    void SetShowTiling(bool value) { showTiling = value; }
    bool GetShowTiling() const { return showTiling; }
    void SetTilingWidth(int value) { tilingWidth = value; }
    int GetTilingWidth() const { return tilingWidth; }
    void SetTilingHeight(int value) { tilingHeight = value; }
    int GetTilingHeight() const { return tilingHeight; }
    void SetExportMode(ExportMode value) { exportMode = value; }
    ExportMode GetExportMode() const { return exportMode; }
    void SetQuality(unsigned int value) { quality = value; }
    unsigned int GetQuality() const { return quality; }
    void SetSelLayers(uint64_t value) { selLayers = value; }
    uint64_t GetSelLayers() const { return selLayers; }
    void SetFileExtension(FileType value) { fileType = value; }
    FileType GetFileExtension() const { return fileType; }
    void SetScalesMapSize(const wxSize& size) { scaledMapSize = size; }
    wxSize GetScaledMapSize() const { return scaledMapSize; }
    int GetScaleWidth() const { return scaledMapSize.GetWidth(); }
    int GetScaleHeight() const { return scaledMapSize.GetHeight(); }

private:
    double resolution = 300.0;            // pixels per inch of document sizes
    bool compression = false;
    bool singleFile = true;
    bool exportChildren = true;           // children of unselected parents
    bool showTiling = false;
    int tilingWidth = 1500;               // output pixels
    int tilingHeight = 1500;
    ExportMode exportMode = EXPORT_MODE_MAP;
    unsigned int quality = 100;           // 0 to 100
    uint64_t selLayers = ~uint64_t(0);    // item-kind layer mask, a set bit is drawn
    FileType fileType = FILE_TYPE_PNG;
    wxSize scaledMapSize = wxSize(100, 100);  // output pixels
};
