#pragma once
// The thumbnails of the feature catalogue: one toolkit image list per category, in the catalogue's
// fixed grid, made on first need and kept until the catalogue is built again.
#include <array>
#include "archive/settings/AppSettings.h"
#include "archive/art/FeatureCatalogue.h"

class wxImageList;

// The thumbnail edge for an interface size (small 44, medium 58, large 88; any other size 0) times
// the display's content scale, truncated.
int FeatureThumbEdge(UISize size, double contentScale);

// Appends one thumbnail of the edge per picture, in order, unless the list holds an image already
// (a partly filled list is left as it is): raster files through the raster loader, ".svg" files
// through the SVG loader.
void LoadCategoryThumbs(wxImageList& list, const std::vector<FeatureDetails>& details, int edge);

using CategoryImageListGrid = std::array<std::array<wxImageList*, kFeatureGridSize>, kFeatureGridSize>;

class CFeatureThumbnails
{
public:
    CFeatureThumbnails();
    ~CFeatureThumbnails();
    CFeatureThumbnails(const CFeatureThumbnails&) = delete;
    CFeatureThumbnails& operator=(const CFeatureThumbnails&) = delete;

    // Frees every category's list and gives each category of the catalogue a new, empty one of the
    // edge; cells of no category stay null.
    void Reset(const CFeatureCatalogue& catalogue, int edge);
    void FreeAll();

    // Makes the category's thumbnails, one per picture in order, unless its list holds them
    // already: raster files through the raster loader, ".svg" files through the SVG loader.
    void LoadThumbsIfNeeded(const CFeatureCatalogue& catalogue, int set, int category);

    // The category's list; null outside the catalogue.
    wxImageList* Get(int set, int category) const;
    CategoryImageListGrid& GetGrid() { return m_lists; }
    int GetEdge() const { return m_edge; }

private:
    CategoryImageListGrid m_lists;
    int m_edge = 88;
};
