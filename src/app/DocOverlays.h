#pragma once
// TODO: stand-ins for the document's grid, projection and border overlays and its guidelines:
// only their options and stored order (the overlays' drawing and cached bitmaps come with the
// view's overlay layers, which replace these classes in the document; the ruler overlay, which
// is not stored, joins them then).
#include <vector>
#include "properties/BorderOptions.h"
#include "properties/GridOptions.h"
#include "properties/GuidelineProperties.h"
#include "properties/ProjectionOptions.h"

class CXMLArchive;

struct CDocGridOverlay {
    std::vector<CGridOptions> grids;
    void Serialize(CXMLArchive& ar, int major, int minor);
};

struct CDocProjectionOverlay {
    bool visible = false;
    CProjectionOptions options;
    void Serialize(CXMLArchive& ar, int major, int minor);
};

struct CDocBordersOverlay {
    bool visible = false;
    CBorderOptions options;
    void Serialize(CXMLArchive& ar, int major, int minor);
};
