#pragma once
// Base of the per-kind property records. A record carries an item kind's look with one flag bit
// per field and serves as an item's own settings, a panel's merged multi-selection, a theme or
// preset entry and the unit stored in map files and undo snapshots.
//
// Pattern every kind follows (each kind's own rules decide the details):
// - construction: base and sub-records built, item kind set, then SetProperties(CDefaults) with
//   a temporary factory defaults record; every flag set;
// - operator= / SetProperties(const CItemProperties*): the flag-guarded copy (the main flag word,
//   each own value under its bit, each sub-record by its own guarded operator=, the name);
// - operator+: the multi-selection merge (a bit survives only where the values agree);
// - Clone(): a default record of the kind followed by the guarded copy;
// - Serialize: StartPropertyGroup(kind), CItemProperties::Serialize (version, name, light
//   blocking), own values, sub-records, EndPropertyGroup.
#include <vector>

#include "archive/files/ItemType.h"
#include "gdiplus/GdiplusTypes.h"
#include "properties/PropertyFlags.h"
#include "properties/PropertyName.h"

class CDefaults;
class CXMLArchive;

class CItemProperties {
public:
    // Reset value of the main flag word (bits 0 to 31).
    static constexpr unsigned long long MAIN_FLAGS_RESET = 0xFFFFFFFFULL;
    // Main flag bit of light blocking, in every kind.
    static constexpr unsigned int FLAG_LIGHT_BLOCKING = 0x80000000U;

    CItemProperties() = default;
    CItemProperties(const CItemProperties&) = default;  // memberwise, the item kind included
    virtual ~CItemProperties() = default;

    // 1. A new record of the same kind, owned by the caller: the kind's defaults, then the
    //    flag-guarded copy from this one. Base: none.
    virtual CItemProperties* Clone() const;
    // 2. The flag-guarded copy from a record of the same kind; a record of another kind (or
    //    none) is refused and changes nothing. Base: does nothing.
    virtual void SetProperties(const CItemProperties* other);
    // 3. Sets every flag word. Base: main flag word and name flag word.
    virtual void ResetFlags();
    // 4. Clears the size bit(s) of the main flag word. Base: does nothing.
    virtual void ClearSizeFlags();
    // 5. Whether the other record (of the same kind) differs from this one in its name only.
    //    Base: false.
    virtual bool IsOnlyNameDif(const CItemProperties* other) const;
    // 6. Stores or loads the record. Base: the file version pair from the archive, the name and
    //    "LightBlocking"; each kind calls it inside its own group, before its own values.
    virtual void Serialize(CXMLArchive& ar);

    ItemType GetItemType() const { return m_itemType; }
    bool IsLightBlocking() const { return m_lightBlocking; }
    // Sets the value and main bit 0x80000000.
    void SetLightBlocking(bool blocking)
    {
        m_lightBlocking = blocking;
        m_flags |= FLAG_LIGHT_BLOCKING;
    }

    // Same number of colours, each pair equal on red, green and blue.
    static bool IsColorArrayEqual(std::vector<Gdiplus::Color>* a, std::vector<Gdiplus::Color>* b);
    static bool IsColorArrayEqual(std::vector<Gdiplus::Color>* a, const std::vector<Gdiplus::Color>* b);

    // Main flag word: 64 bits, the low 32 in use.
    unsigned long long m_flags = MAIN_FLAGS_RESET;
    CPropertyName m_name;

protected:
    // The guarded copy, whole, is each kind's own operator=; the base's assignment would copy the
    // item kind, so it is not offered.
    CItemProperties& operator=(const CItemProperties&) = delete;

    // Each kind's constructor sets its kind once.
    explicit CItemProperties(ItemType type) : m_itemType(type) {}

    // The other record as one of this record's kind, or null when it is none or of another kind.
    template <class Record>
    const Record* AsOwnKind(const CItemProperties* other) const
    {
        if (other == nullptr || other->GetItemType() != GetItemType())
            return nullptr;
        return dynamic_cast<const Record*>(other);
    }

    // A new default record of the kind followed by the guarded copy from `self` (its operator=).
    template <class Record>
    static CItemProperties* CloneRecord(const Record& self)
    {
        Record* copy = new Record();
        *copy = self;
        return copy;
    }

    // --- steps of the guarded copy
    // One own value, copied only when its bit is set in the source's main flag word.
    template <class T>
    static void CopyIfFlagged(const CItemProperties& source, unsigned int bit, T& target, const T& value)
    {
        CopyFlagged(source.m_flags, bit, target, value);
    }
    // Light blocking under bit 0x80000000 of the source (the seven light-blocking kinds only).
    void CopyLightBlocking(const CItemProperties& source)
    {
        CopyFlagged(source.m_flags, FLAG_LIGHT_BLOCKING, m_lightBlocking, source.m_lightBlocking);
    }

    // --- steps of the merge
    // One own value: the main bit stays set only when this value equals the other's.
    template <class T>
    void MergeMainFlag(unsigned int bit, const T& mine, const T& theirs)
    {
        MergeFlag(m_flags, bit, mine, theirs);
    }
    // One colour, compared on red, green and blue.
    void MergeMainFlagRGB(unsigned int bit, const Gdiplus::Color& mine, const Gdiplus::Color& theirs)
    {
        MergeFlagRGB(m_flags, bit, mine, theirs);
    }
    // Light blocking (the seven light-blocking kinds only).
    void MergeLightBlocking(const CItemProperties& other)
    {
        MergeFlag(m_flags, FLAG_LIGHT_BLOCKING, m_lightBlocking, other.m_lightBlocking);
    }

    // --- steps of IsOnlyNameDif: false when the other's name is empty, or when both name texts
    // and both name flag words are equal; the kind then compares its own values.
    bool IsNameDifferent(const CItemProperties& other) const;

    // The file version pair of the archive being stored or loaded, passed to the sub-records.
    // Initialised to the version this program writes.
    int m_fileVersionMajor = FILE_SPEC_VERSION_MAJOR;
    int m_fileVersionMinor = FILE_SPEC_VERSION_MINOR;
    bool m_lightBlocking = false;

private:
    ItemType m_itemType = ITEM_NONE;
};
