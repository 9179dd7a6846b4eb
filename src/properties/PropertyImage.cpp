/*
 * Copies, merges, compares and archives the settings of a placed picture, and cuts the file and
 * folder names out of its stored path. The path and extension are separate strings under one flag
 * bit, so copying and merging treat them as a pair. The path functions work on the text alone and
 * don't look at the disk.
 */
#include "properties/PropertyImage.h"

#include "properties/PropertyArchive.h"

namespace {

// Paths written on other systems may use back slashes.
size_t FindLastSeparator(const wxString& path, size_t before)
{
    // The search runs backwards from index before, that position included; npos covers the whole
    // path.
    return path.find_last_of(wxS("/\\"), before);
}

}  // namespace

CPropertyImage& CPropertyImage::operator=(const CPropertyImage& source)
{
    m_flags = source.m_flags;
    // Either string's setter raises this bit, so a source given only a new file name hands over
    // its extension too, even an empty one.
    CopyFlagged(source.m_flags, FLAG_FILE, m_fileName, source.m_fileName);
    CopyFlagged(source.m_flags, FLAG_FILE, m_fileExt, source.m_fileExt);
    CopyFlagged(source.m_flags, FLAG_SHOW, m_show, source.m_show);
    CopyFlagged(source.m_flags, FLAG_AUTO_FIT, m_autoFit, source.m_autoFit);
    CopyFlagged(source.m_flags, FLAG_SCALE, m_scale, source.m_scale);
    CopyFlagged(source.m_flags, FLAG_OPACITY, m_opacity, source.m_opacity);
    CopyFlagged(source.m_flags, FLAG_X_OFFSET, m_xOffset, source.m_xOffset);
    CopyFlagged(source.m_flags, FLAG_Y_OFFSET, m_yOffset, source.m_yOffset);
    return *this;
}

CPropertyImage& CPropertyImage::operator+(const CPropertyImage& other)
{
    // The bit is only cleared here, so once two pictures differ, merging in a third that matches
    // doesn't bring it back.
    if (m_fileName != other.m_fileName || m_fileExt != other.m_fileExt)
        m_flags &= ~FLAG_FILE;
    MergeFlag(m_flags, FLAG_SHOW, m_show, other.m_show);
    MergeFlag(m_flags, FLAG_AUTO_FIT, m_autoFit, other.m_autoFit);
    MergeFlag(m_flags, FLAG_SCALE, m_scale, other.m_scale);
    MergeFlag(m_flags, FLAG_OPACITY, m_opacity, other.m_opacity);
    MergeFlag(m_flags, FLAG_X_OFFSET, m_xOffset, other.m_xOffset);
    MergeFlag(m_flags, FLAG_Y_OFFSET, m_yOffset, other.m_yOffset);
    return *this;
}

bool CPropertyImage::operator==(const CPropertyImage& other) const
{
    return m_show == other.m_show && m_fileName == other.m_fileName && m_fileExt == other.m_fileExt
        && m_scale == other.m_scale && m_opacity == other.m_opacity && m_xOffset == other.m_xOffset
        && m_yOffset == other.m_yOffset && m_autoFit == other.m_autoFit && m_flags == other.m_flags;
}

void CPropertyImage::Set(bool show, bool autoFit, const wxString& fileName, const wxString& fileExt, int scale,
    int opacity, int xOffset, int yOffset)
{
    m_show = show;
    m_autoFit = autoFit;
    m_fileName = fileName;
    m_fileExt = fileExt;
    m_scale = scale;
    m_opacity = opacity;
    m_xOffset = xOffset;
    m_yOffset = yOffset;
}

wxString CPropertyImage::GetFileTitle() const
{
    const size_t last = FindLastSeparator(m_fileName, wxString::npos);
    // C:\maps\castle.png has its last separator at 7, which gives castle.png; a path ending in a
    // separator gives an empty title.
    return last == wxString::npos ? m_fileName : m_fileName.substr(last + 1);
}

wxString CPropertyImage::GetCurrentFolder() const
{
    const size_t last = FindLastSeparator(m_fileName, wxString::npos);
    // A separator at index 0 has no folder name before it, and testing for it also keeps last - 1
    // from wrapping round to npos.
    if (last == wxString::npos || last == 0)
        return wxString();
    const size_t previous = FindLastSeparator(m_fileName, last - 1);
    // For C:\maps\castle.png, last is 7 and previous is 2, so start is 3 and the four characters
    // of maps are returned. With maps/castle.png there is no earlier separator, and the name
    // starts at 0.
    const size_t start = previous == wxString::npos ? 0 : previous + 1;
    return m_fileName.substr(start, last - start);
}

void CPropertyImage::Serialize(CXMLArchive& ar, int /*fileVersionMajor*/, int /*fileVersionMinor*/)
{
    ar.StartPropertyGroup(PROPGROUP_IMAGE);
    ArchiveValue(ar, XMLAttributeVLT::Show, m_show);
    ArchiveValue(ar, XMLAttributeVLT::Scale, m_scale);
    ArchiveValue(ar, XMLAttributeVLT::Opacity, m_opacity);
    ArchiveValue(ar, XMLAttributeVLT::XOffset, m_xOffset);
    ArchiveValue(ar, XMLAttributeVLT::YOffset, m_yOffset);
    ArchiveValue(ar, XMLAttributeVLT::AutoFit, m_autoFit);
    ArchiveString(ar, XMLAttributeVLT::Text, m_fileName, 0);
    // The index tells the two Text attributes apart; swapping 0 and 1 would exchange path and
    // extension when existing files load.
    ArchiveString(ar, XMLAttributeVLT::Text, m_fileExt, 1);
    ar.EndPropertyGroup();
}
