/*
 * Keeps one wxImageList per catalogue category in a grid of owned pointers. Reset makes the lists
 * empty, and LoadThumbsIfNeeded fills one when its category is first asked for. The next Reset or
 * the destructor deletes them, so a pointer from Get must not be used after that.
 */
#include "panels/annotation/FeatureThumbnails.h"

#include <wx/imaglist.h>
#include "archive/GlobalFunctions.h"
#include "archive/art/Thumbnails.h"

int FeatureThumbEdge(UISize size, double contentScale)
{
    static const int kBase[3] = {44, 58, 88};
    const int base = size >= 0 && size < 3 ? kBase[size] : 0;
    // The cast drops the fraction: medium at scale 1.25 gives 72.5, so 72.
    return static_cast<int>(base * contentScale);
}

CFeatureThumbnails::CFeatureThumbnails()
{
    // The array's raw pointers start indeterminate, and FreeAll would delete garbage without this.
    for (auto& row : m_lists)
        row.fill(nullptr);
}

CFeatureThumbnails::~CFeatureThumbnails()
{
    FreeAll();
}

void CFeatureThumbnails::FreeAll()
{
    for (auto& row : m_lists)
        for (wxImageList*& list : row) {
            if (list != nullptr) {
                list->RemoveAll();
                delete list;
            }
            // Nulling lets FreeAll run again, as in Reset and then the destructor, without a
            // double delete.
            list = nullptr;
        }
}

void CFeatureThumbnails::Reset(const CFeatureCatalogue& catalogue, int edge)
{
    FreeAll();
    m_edge = edge;
    for (int s = 0; s < catalogue.GetSetCount(); ++s)
        for (int c = 0; c < catalogue.GetCategoryCount(s); ++c)
            m_lists[size_t(s)][size_t(c)] = new wxImageList(edge, edge, false);
}

wxImageList* CFeatureThumbnails::Get(int set, int category) const
{
    if (set < 0 || set >= kFeatureGridSize || category < 0 || category >= kFeatureGridSize)
        return nullptr;
    return m_lists[size_t(set)][size_t(category)];
}

void CFeatureThumbnails::LoadThumbsIfNeeded(const CFeatureCatalogue& catalogue, int set, int category)
{
    wxImageList* list = Get(set, category);
    const std::vector<FeatureDetails>& details = catalogue.GetDetails(set, category);
    if (list != nullptr)
        LoadCategoryThumbs(*list, details, m_edge);
}

void LoadCategoryThumbs(wxImageList& list, const std::vector<FeatureDetails>& details, int edge)
{
    // The image count doubles as the loaded mark, so repeated calls append no duplicates.
    if (details.empty() || list.GetImageCount() > 0)
        return;
    const wxSize cell(edge, edge);
    for (const FeatureDetails& picture : details) {
        if (IsValidImageExtension(picture.extension))
            LoadSingleThumbnail(list, picture.path, cell, false);
        else if (picture.extension == ".svg")
            LoadSingleSVGThumbnail(list, picture.path, cell, false);
    }
}
