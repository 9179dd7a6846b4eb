#pragma once
// TODO: stand-in for the print settings record of the import, export and print issue (its dialog
// and stored print data come there); the fields the view's page rendering reads.
struct CPrintSettings {
    unsigned long long printLayers = ~0ULL;
    bool exportChildren = true;
    double printScale = 1.0;
    double xOffset = 0.0;
    double yOffset = 0.0;
    bool showTiling = false;
    int tilingWidth = 1500;
    int tilingHeight = 1500;

    unsigned long long GetPrintLayers() const { return printLayers; }
    bool GetExportChildren() const { return exportChildren; }
    double GetPrintScale() const { return printScale; }
    double GetXOffset() const { return xOffset; }
    double GetYOffset() const { return yOffset; }
    bool GetShowTiling() const { return showTiling; }
    int GetTilingWidth() const { return tilingWidth; }
    int GetTilingHeight() const { return tilingHeight; }
};
