#pragma once
// One shoreline ring style: the edge sub-record that says how the ring is drawn (show, type,
// level, reach, offset, scale, colour, fades and dashes, sketch image, outline), followed by a
// non-owning pointer to the texture library the sketch image comes from. Only the edge is stored.
#include "properties/PropertyEdge.h"

class CDefaults;
class CTileImageList;
class CXMLArchive;

class CShorelineOptions
{
public:
    // The shoreline defaults of the factory defaults, every flag set; no texture library.
    CShorelineOptions();
    // Whole copy: the edge values with their flag words, and the texture library pointer.
    CShorelineOptions(const CShorelineOptions&) = default;
    ~CShorelineOptions() = default;

    // The edge's flag-guarded copy (only fields whose bits are set in the source; the source's
    // flag words are taken over). The texture library pointer is not changed.
    CShorelineOptions& operator=(const CShorelineOptions& source);
    // The edge's comparison; the texture library pointer is not compared.
    bool operator==(const CShorelineOptions& other) const { return m_edge == other.m_edge; }
    bool operator!=(const CShorelineOptions& other) const { return !(*this == other); }

    // Every edge field from the shoreline group of the defaults (the scale from the canvas
    // texture scale); the outline shown in the edge's colour. No flag word changes.
    void SetOptions(const CDefaults& defaults);

    // Outline (0) and shade-line (2) styles draw ring lines.
    bool HasOutline() const { return m_edge.HasOutline(); }

    void SetImageList(CTileImageList* imageList) { m_imageList = imageList; }
    CTileImageList* GetImageList() const { return m_imageList; }

    // Stores or loads the edge (group "ShoreEdgeProp"); the last argument is not used.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool unused = false);

    // The ring's settings (first member).
    CPropertyEdge m_edge;

private:
    CTileImageList* m_imageList = nullptr;  // not owned, never stored
};
