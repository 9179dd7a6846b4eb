/*
 * Loads, copies, merges, compares and stores the settings of one door or window. Size, the door
 * switches, style, depth and light blocking are guarded by bits of the main flag word; the name,
 * fill, outline and texture apply their own. The assignment and the merge walk through the same
 * values, and HasSameLooks gives both comparisons a common core, so a new value belongs in each of
 * these places as well as in Serialize.
 */
#include "properties/dungeon/DoorWinProperties.h"

#include "archive/settings/Defaults.h"
#include "properties/PropertyArchive.h"

CDoorWinProperties::CDoorWinProperties() : CItemProperties(ITEM_DOOR_WINDOW)
{
    SetProperties(CDefaults::Shared());
    m_lightBlocking = true;
}

// Replaces values without consulting or changing the main flag word, so a record whose bits were
// partly cleared by a merge still has them cleared afterwards.
void CDoorWinProperties::SetProperties(const CDefaults& d)
{
    m_size = d.doorWinSize;
    m_name.Set(d.doorWinName);
    m_lightBlocking = true;  // the value only: the bit stays as it is
    m_doorFollow = d.doorWinDoorFollow;
    m_doorOpen = d.doorWinDoorOpen;
    m_doorFlipHinge = d.doorWinDoorOpen;
    m_doorFlipOpen = d.doorWinDoorOpen;
    m_doorStyle = d.doorWinDoorStyle;
    m_doorDepth = d.doorWinDoorDepth;
    // Show, style and opacity of the fill and outline are fixed.
    m_fill.Set(true, 100, d.doorWinFillColor, OUTLINE_STYLE_SOLID);
    // Just the size and colour of the outline follow the defaults. The two empty strings stand
    // where path records pass an outline texture name and category.
    m_outline.Set(true, d.doorWinOutlineSize, OUTLINE_STYLE_SOLID, d.doorWinOutlineColor, 100, wxString(), wxString());
    m_texture.Set(d.doorWinTextureShow, d.doorWinTextureScale, d.doorWinTextureOpacity, d.doorWinTextureName,
        d.doorWinTextureCategory, d.doorWinTextureColor, d.textureAngle, false, BLEND_MODE_ADDITIVE);
}

CItemProperties* CDoorWinProperties::Clone() const
{
    return CloneRecord(*this);
}

void CDoorWinProperties::SetProperties(const CItemProperties* other)
{
    // A record of another kind casts to null and is ignored as a whole; not even its flags are
    // taken over.
    if (const CDoorWinProperties* door = AsOwnKind<CDoorWinProperties>(other))
        *this = *door;
}

CDoorWinProperties& CDoorWinProperties::operator=(const CDoorWinProperties& source)
{
    // With source flags 0x41 the size and m_doorFlipOpen are copied, and the follow, open, hinge,
    // style and depth values stay as they were. Their bits are clear afterwards, so the next copy
    // from this record skips them too.
    m_flags = source.m_flags;
    CopyIfFlagged(source, FLAG_SIZE, m_size, source.m_size);
    CopyIfFlagged(source, FLAG_DOOR_FOLLOW, m_doorFollow, source.m_doorFollow);
    CopyIfFlagged(source, FLAG_DOOR_OPEN, m_doorOpen, source.m_doorOpen);
    CopyIfFlagged(source, FLAG_DOOR_FLIP_HINGE, m_doorFlipHinge, source.m_doorFlipHinge);
    CopyIfFlagged(source, FLAG_DOOR_FLIP_OPEN, m_doorFlipOpen, source.m_doorFlipOpen);
    CopyIfFlagged(source, FLAG_DOOR_STYLE, m_doorStyle, source.m_doorStyle);
    CopyIfFlagged(source, FLAG_DOOR_DEPTH, m_doorDepth, source.m_doorDepth);
    CopyLightBlocking(source);
    m_name = source.m_name;
    m_fill = source.m_fill;
    m_outline = source.m_outline;
    m_texture = source.m_texture;
    return *this;
}

// Compares values whether or not their flag bits are set, so a value left over under a clear bit
// can still make two records unequal.
bool CDoorWinProperties::HasSameLooks(const CDoorWinProperties& other) const
{
    return m_size == other.m_size && m_doorFollow == other.m_doorFollow && m_doorOpen == other.m_doorOpen
        && m_doorFlipHinge == other.m_doorFlipHinge && m_doorFlipOpen == other.m_doorFlipOpen
        && m_doorStyle == other.m_doorStyle && m_doorDepth == other.m_doorDepth && m_fill == other.m_fill
        && m_outline == other.m_outline && m_texture == other.m_texture;
}

bool CDoorWinProperties::operator==(const CDoorWinProperties& other) const
{
    // The main flag word is left out: two doors with the same values but flags 0x1 and 0x3 are
    // equal here, yet fail IsOnlyNameDif, which compares the words.
    return m_name == other.m_name && HasSameLooks(other) && m_lightBlocking == other.m_lightBlocking;
}

// Folds the other record into this one and returns this one, so a selection is merged by adding
// its records one after another to a single working record.
CDoorWinProperties& CDoorWinProperties::operator+(const CDoorWinProperties& other)
{
    MergeMainFlag(FLAG_SIZE, m_size, other.m_size);
    MergeMainFlag(FLAG_DOOR_FOLLOW, m_doorFollow, other.m_doorFollow);
    MergeMainFlag(FLAG_DOOR_OPEN, m_doorOpen, other.m_doorOpen);
    MergeMainFlag(FLAG_DOOR_FLIP_HINGE, m_doorFlipHinge, other.m_doorFlipHinge);
    MergeMainFlag(FLAG_DOOR_FLIP_OPEN, m_doorFlipOpen, other.m_doorFlipOpen);
    MergeMainFlag(FLAG_DOOR_STYLE, m_doorStyle, other.m_doorStyle);
    MergeMainFlag(FLAG_DOOR_DEPTH, m_doorDepth, other.m_doorDepth);
    // Light blocking has its own merge because its bit, 0x80000000, lies apart from the bits
    // declared for doors.
    MergeLightBlocking(other);
    m_name = m_name + other.m_name;
    m_fill = m_fill + other.m_fill;
    m_outline = m_outline + other.m_outline;
    m_texture = m_texture + other.m_texture;
    return *this;
}

void CDoorWinProperties::ResetFlags()
{
    // Sets the main and name words; the calls after it reach the flag words held inside the
    // sub-records, which the base class cannot know about.
    CItemProperties::ResetFlags();
    m_fill.ResetFlags();
    m_outline.ResetFlags();  // with its texture
    m_texture.ResetFlags();
}

bool CDoorWinProperties::IsOnlyNameDif(const CItemProperties* other) const
{
    const CDoorWinProperties* door = AsOwnKind<CDoorWinProperties>(other);
    if (door == nullptr || !IsNameDifferent(*door))
        return false;
    return HasSameLooks(*door) && m_lightBlocking == door->m_lightBlocking && m_flags == door->m_flags;
}

void CDoorWinProperties::Serialize(CXMLArchive& ar)
{
    ar.StartPropertyGroup(GetItemType());
    CItemProperties::Serialize(ar);
    ArchiveValue(ar, XMLAttributeVLT::Size, m_size);
    ArchiveValue(ar, XMLAttributeVLT::DoorFollow, m_doorFollow);
    ArchiveValue(ar, XMLAttributeVLT::DoorOpen, m_doorOpen);
    // Style and depth go through the enum variant with a fallback, since a number in a file need
    // not match an enumerator. Plain numbers and switches need no such fallback.
    ArchiveEnum(ar, XMLAttributeVLT::DoorStyle, m_doorStyle, DEFAULT_DOOR_STYLE);
    ArchiveEnum(ar, XMLAttributeVLT::DoorDepth, m_doorDepth, DEFAULT_DOOR_DEPTH);
    // One test serves both flip switches, as both are read from the same version: a 0.20 file
    // supplies neither, a 0.21 file both. The other door values are read from either file.
    const bool hasFlips = IsFileVersionAtLeast(m_fileVersionMajor, m_fileVersionMinor, 21);
    ArchiveValue(ar, XMLAttributeVLT::DoorFlipHinge, m_doorFlipHinge, hasFlips);
    ArchiveValue(ar, XMLAttributeVLT::DoorFlipOpen, m_doorFlipOpen, hasFlips);
    m_fill.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_outline.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    m_texture.Serialize(ar, m_fileVersionMajor, m_fileVersionMinor);
    ar.EndPropertyGroup();
}
