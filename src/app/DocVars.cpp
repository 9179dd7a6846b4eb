/*
 * Moves the whole map record through an archive in one fixed order, for map files and undo
 * snapshots alike. The landmasses come last and are the delicate part: a load matches the records
 * against the objects already held, makes the missing ones and frees those left over. The list
 * owns its landmasses through raw pointers, so an object taken out of it has to be deleted here.
 */
#include "app/DocVars.h"

#include "archive/AppServices.h"
#include "archive/files/XMLArchive.h"
#include "items/core/ReadBoxes.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"

// Serialize uses the shoreline without a null check, so it exists from the start. Constructor and
// destructor stand here because unique_ptr needs the complete CShoreline type, which the header
// only declares.
CDocVars::CDocVars() : m_shoreline(std::make_unique<CShoreline>()) {}

CDocVars::~CDocVars()
{
    for (CLandmassItem* landmass : m_landmasses)
        delete landmass;
    m_landmasses.clear();
}

void CDocVars::Serialize(CXMLArchive& ar, int major, int minor, CTileImageList* artwork, CTileImageList* textures,
                         bool snapshot)
{
    const bool storing = ar.IsStoring();
    if (snapshot) {
        if (major != 0 || minor > 26) {
            if (storing) {
                ar.AddChildrenCount(static_cast<int>(m_gridOptions.size()));
                for (CGridOptions& options : m_gridOptions)
                    options.Serialize(ar, major, minor);
            } else {
                int count = 0;
                ar.LoadChildrenCount(count);
                m_gridOptions.clear();
                for (int i = 0; i < count && ar.HoldsMore(); ++i) {
                    m_gridOptions.emplace_back();
                    m_gridOptions.back().Serialize(ar, major, minor);
                }
            }
        } else {
            // Versions up to 0.26 carry one grid without a count; it is read into the first entry,
            // made when the list is empty.
            if (m_gridOptions.empty())
                m_gridOptions.emplace_back();
            m_gridOptions.front().Serialize(ar, 0, minor);
        }
        m_borderOptions.Serialize(ar, major, minor);
        m_projectionOptions.Serialize(ar, major, minor);
    }
    m_theme.SetTextureImageList(textures);
    m_theme.Serialize(ar, major, minor);
    m_mapProperties.Serialize(ar);
    // Without a texture list the canvas keeps the lists it has, whereas the theme and the
    // shoreline are handed the null.
    if (textures != nullptr)
        m_canvas.SetImageLists(textures);
    m_canvas.Serialize(ar, major, minor);
    m_shoreline->SetImageList(textures);
    m_shoreline->Serialize(ar, major, minor);
    m_autoLabelOptions.Serialize(ar, major, minor);
    // Loading skips the metadata below version 0.26, while storing writes it whatever version is
    // passed.
    if (storing || major > 0 || minor >= 26)
        m_metadata.Serialize(ar, major, minor);
    SerializeLandmasses(ar, major, minor, artwork, textures, snapshot);
}

void CDocVars::DropLandmass(std::size_t index)
{
    CLandmassItem* landmass = m_landmasses[index];
    m_landmasses.erase(m_landmasses.begin() + static_cast<std::ptrdiff_t>(index));
    // The view and the layers tree forget it before it is freed.
    AppServices().ForgetItem(landmass);
    delete landmass;
    ++m_dropped;
}

void CDocVars::SerializeLandmasses(CXMLArchive& ar, int major, int minor, CTileImageList* artwork,
                                   CTileImageList* textures, bool snapshot)
{
    if (ar.IsStoring()) {
        ar.AddChildrenCount(static_cast<int>(m_landmasses.size()));
        for (CLandmassItem* landmass : m_landmasses)
            landmass->Serialize(ar, major, minor, snapshot);
        return;
    }
    // Reset on loading only: a store returns above and leaves the last load's count as it was.
    m_dropped = 0;
    int count = 0;
    ar.LoadChildrenCount(count);
    std::size_t i = 0;
    // The count alone never sizes anything: records are read while the data lasts.
    for (; static_cast<int>(i) < count && ar.HoldsMore(); ++i) {
        int id = -1;
        // Asked before the record is read, because the id decides which object reads it.
        if (snapshot)
            ar.PeakID(id);
        if (snapshot && i < m_landmasses.size() && m_landmasses[i]->GetItemID() == id) {
            m_landmasses[i]->Serialize(ar, major, minor, snapshot);
            continue;
        }
        // The held landmass is absent from the snapshot if the next one matches. With A, B, C held
        // and A, C stored, the second record finds C behind B: B is dropped, C moves to index 1
        // and reads its record.
        if (snapshot && i + 1 < m_landmasses.size() && m_landmasses[i + 1]->GetItemID() == id) {
            DropLandmass(i);
            m_landmasses[i]->Serialize(ar, major, minor, snapshot);
            continue;
        }
        auto* landmass = new CLandmassItem();
        landmass->SetImageLists(artwork, textures);
        landmass->Serialize(ar, major, minor, snapshot);
        if (!ar.IsOk()) {
            // its lists read before the break may still have their boxes set apart
            readboxes::Settle();
            delete landmass;
            break;
        }
        // Inserting at i pushes the unmatched ones back. With A, C held and A, B, C stored, B goes
        // in at 1 and C then matches at 2. In map-file mode nothing matches, so the old landmasses
        // all end up behind the new ones.
        m_landmasses.insert(m_landmasses.begin() + static_cast<std::ptrdiff_t>(std::min(i, m_landmasses.size())),
                            landmass);
    }
    // A file announcing more landmasses than it holds lacks part of the map: it is refused, not
    // opened as if whole.
    ar.ExpectCounted(i, count);
    // Whatever lies past the records read belongs to the state before the load; dropping from the
    // end shifts nothing.
    while (m_landmasses.size() > i)
        DropLandmass(m_landmasses.size() - 1);
}
