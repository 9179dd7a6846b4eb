/*
 * Runs a whole template through one archive object, with a single Serialize for both directions.
 * SaveTemplateFile and LoadTemplateFile open the archive, call Serialize and return what Close
 * reports, since Serialize itself returns nothing. The file version read at its start chooses
 * between counted lists and the single grid and ring of earlier files, and is passed on to the
 * nested options and the theme.
 */
#include "archive/settings/Template.h"
#include "archive/files/XMLArchive.h"
#include "properties/PropertyArchive.h"

void CTemplate::SetGridArray(const std::vector<CGridOptions>& grids)
{
    // The list is emptied before copying, so the argument must be another list than m_gridOptions.
    m_gridOptions.clear();
    for (const CGridOptions& grid : grids)
        m_gridOptions.push_back(grid);
}

void CTemplate::SetShorelineArray(const std::vector<CShorelineOptions>& rings)
{
    // copy construction keeps every edge value and the texture library of each ring
    m_shorelineOptions.clear();
    for (const CShorelineOptions& ring : rings)
        m_shorelineOptions.push_back(ring);
}

void CTemplate::Serialize(CXMLArchive& ar)
{
    int major = 0;
    int minor = 0;
    ar.GetFileSpecVersion(&major, &minor);
    // Version 0.26 gives false, 0.27 gives true, and 1.0 gives true through its major number
    // although its minor is 0.
    const bool counted = major > 0 || minor > 26;   // lists with children counts from 0.27 on
    // A loop over a loaded count stops early when the file fails or its group runs out.
    auto more = [&ar]() { return ar.HoldsMore(); };

    m_mapProperties.Serialize(ar);

    ar.StartGridOverlayGroup();
    if (counted) {
        if (ar.IsStoring()) {
            ar.AddChildrenCount(static_cast<int>(m_gridOptions.size()));
            for (CGridOptions& grid : m_gridOptions)
                grid.Serialize(ar, major, minor);
        } else {
            int count = 0;
            ar.LoadChildrenCount(count);
            for (int i = 0; i < count && more(); ++i) {
                // A new grid each round starts from the defaults, so nothing carries over from the
                // grid before.
                CGridOptions grid;
                grid.Serialize(ar, major, minor);
                m_gridOptions.push_back(grid);
            }
        }
    } else {
        // front() needs an element, so an empty list first gets a default grid; a list with
        // entries has its first one overwritten on loading.
        if (m_gridOptions.empty())
            m_gridOptions.emplace_back();
        m_gridOptions.front().Serialize(ar, 0, minor);
    }
    ar.EndPropertyGroup();

    ar.StartProjectionOverlayGroup();
    ArchiveValue(ar, XMLAttributeVLT::Show, m_projectionShown);
    m_projectionOptions.Serialize(ar, major, minor);
    ar.EndPropertyGroup();

    ar.StartBorderOverlayGroup();
    ArchiveValue(ar, XMLAttributeVLT::Show, m_borderShown);
    m_borderOptions.Serialize(ar, major, minor);
    ar.EndPropertyGroup();

    if (counted) {
        if (ar.IsStoring()) {
            ar.AddChildrenCount(static_cast<int>(m_shorelineOptions.size()));
            for (CShorelineOptions& ring : m_shorelineOptions)
                ring.m_edge.Serialize(ar, major, minor);
        } else {
            m_shorelineOptions.clear();
            int count = 0;
            ar.LoadChildrenCount(count);
            // one work record: values a ring does not deliver keep the previous ring's
            CShorelineOptions ring;
            for (int i = 0; i < count && more(); ++i) {
                ring.m_edge.Serialize(ar, major, minor);
                m_shorelineOptions.push_back(ring);
            }
        }
    } else {
        if (m_shorelineOptions.empty())
            m_shorelineOptions.emplace_back();
        m_shorelineOptions.front().m_edge.Serialize(ar, major, minor);
    }

    m_autoLabelOptions.Serialize(ar, major, minor);
    m_theme.Serialize(ar, major, minor);
}

bool SaveTemplateFile(CTemplate& templ, const wxString& path)
{
    CXMLArchive ar(path, VLT_FILE_XML, true);
    templ.Serialize(ar);
    return ar.Close();
}

bool LoadTemplateFile(CTemplate& templ, const wxString& path)
{
    CXMLArchive ar(path, GetVLTFileType(path), false);
    // The values go straight into templ, so after a false result it can already hold part of the
    // file.
    templ.Serialize(ar);
    return ar.Close();
}
