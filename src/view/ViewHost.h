#pragma once
// TODO: stand-in for the main frame's records that the map view reads and writes (application
// data, advanced settings, artwork libraries, ruler units, the handler its events go to). The main
// frame replaces it; until then tests and the application fill it in.
#include "archive/AdvancedSettings.h"
#include "items/core/AppData.h"

class CTileImageList;
class wxEvtHandler;

struct CViewHost {
    CAppData appData;
    CAdvancedSettings advancedSettings;
    CTileImageList* featureImages = nullptr;
    CTileImageList* textureImages = nullptr;
    CTileImageList* borderImages = nullptr;
    int rulerUnits = 0;
    // The feature tool's placement: 0 to 3 stamp artwork, 4 and 5 along or inside a path.
    int featurePlacement = 0;
    // Where the view's notifications go; null: no main frame, nothing is posted.
    wxEvtHandler* frame = nullptr;
};

CViewHost& GetViewHost();
