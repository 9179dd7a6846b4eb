/*
 * Supplies the base behaviour of the records: neutral answers for the per-kind operations, and
 * real work for flag reset, storage and the comparison helpers. Derived kinds call the reset and
 * storage steps from their own overrides.
 */
#include "properties/ItemProperties.h"

#include "properties/PropertyArchive.h"

CItemProperties* CItemProperties::Clone() const
{
    return nullptr;
}

void CItemProperties::SetProperties(const CItemProperties* /*other*/)
{
}

void CItemProperties::ResetFlags()
{
    m_flags = MAIN_FLAGS_RESET;
    m_name.ResetFlags();
}

void CItemProperties::ClearSizeFlags()
{
}

bool CItemProperties::IsOnlyNameDif(const CItemProperties* /*other*/) const
{
    return false;
}

void CItemProperties::Serialize(CXMLArchive& ar)
{
    // Read first, since the name and the light blocking gate below depend on it.
    ar.GetFileSpecVersion(&m_fileVersionMajor, &m_fileVersionMinor);
    m_name.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    // Unlike the sub-record gates: read from 0.22 on, and only within major version 0.
    const bool hasLightBlocking = m_fileVersionMajor == 0 && m_fileVersionMinor > 21;
    // The gate is false for 0.21, true for 0.22 and false again for 1.0.
    ArchiveValue(ar, XMLAttributeVLT::LightBlocking, m_lightBlocking, hasLightBlocking);
}

bool CItemProperties::IsColorArrayEqual(std::vector<Gdiplus::Color>* a, std::vector<Gdiplus::Color>* b)
{
    // The cast picks the const overload; without it this function would call itself endlessly.
    return IsColorArrayEqual(a, static_cast<const std::vector<Gdiplus::Color>*>(b));
}

bool CItemProperties::IsColorArrayEqual(std::vector<Gdiplus::Color>* a, const std::vector<Gdiplus::Color>* b)
{
    // Two null pointers are equal, but null and an empty list are not.
    if (a == nullptr || b == nullptr)
        return a == b;
    if (a->size() != b->size())
        return false;
    for (size_t i = 0; i < a->size(); ++i) {
        if (!IsSameRGB((*a)[i], (*b)[i]))
            return false;
    }
    return true;
}

bool CItemProperties::IsNameDifferent(const CItemProperties& other) const
{
    if (other.m_name.m_name.empty())
        return false;
    // Equal texts with different name flags still count as different.
    if (m_name.m_name == other.m_name.m_name && m_name.m_flags == other.m_name.m_flags)
        return false;
    return true;
}
