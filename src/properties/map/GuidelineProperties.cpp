/*
 * Gives guidelines their line style, held in one outline sub-record that defaults, copying, flag
 * reset, comparison and storage act on. Values arrive from the defaults or from another record,
 * and the second way passes a kind check first. Storage of the name is left to the base class.
 */
#include "properties/map/GuidelineProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CGuidelineProperties::CGuidelineProperties() : CItemProperties(ITEM_GUIDELINE)
{
    SetProperties(CDefaults::Shared());
}

void CGuidelineProperties::SetProperties(const CDefaults& defaults)
{
    // A guideline is always drawn: show is not a defaults value.
    m_line.Set(true, defaults.guidelineOutlineSize, defaults.guidelineOutlineStyle, defaults.guidelineOutlineColor,
        defaults.guidelineOutlineOpacity, wxString(), wxString());
}

CItemProperties* CGuidelineProperties::Clone() const
{
    return CloneRecord(*this);
}

void CGuidelineProperties::SetProperties(const CItemProperties* other)
{
    if (const CGuidelineProperties* guideline = AsOwnKind<CGuidelineProperties>(other))
        *this = *guideline;
}

CGuidelineProperties& CGuidelineProperties::operator=(const CGuidelineProperties& source)
{
    // The main flag word travels with the line here; the canvas and boundary assignments leave the
    // target's own in place.
    m_flags = source.m_flags;
    m_line = source.m_line;
    return *this;
}

void CGuidelineProperties::ResetFlags()
{
    CItemProperties::ResetFlags();
    m_line.ResetFlags();  // with its texture
}

bool CGuidelineProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CGuidelineProperties* guideline = AsOwnKind<CGuidelineProperties>(other);
    // The null test must come first because the line is read through the pointer. Two records with
    // equal names and equal lines also answer true.
    return guideline != nullptr && m_line == guideline->m_line;
}

void CGuidelineProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    m_line.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
