#pragma once
// Storing and loading one value of a property record in either direction of the archive, with
// the checks every loaded value goes through: an enumeration outside its range takes a default,
// and a value behind a closed version gate is not read. (The archive itself refuses non-finite
// numbers.)
// Included by the records' sources only (it brings in the archive).
#include <wx/string.h>

#include "archive/files/XMLArchive.h"
#include "properties/PropertyEnums.h"
#include "properties/PropertyFlags.h"

// Stores the value, or loads it when `load` is true (pass a version gate here; storing always
// writes). bool, int, double, Color and wxSize.
template <typename T>
inline void ArchiveValue(CXMLArchive& ar, XMLAttributeVLT id, T& value, bool load = true)
{
    if (ar.IsStoring())
        ar.AddAttribute(id, value);
    else if (load)
        ar.LoadAttribute(id, value);
}

// An int that must lie in [low, high]: a loaded value outside keeps what the field held (the
// default in a record being built), so that spacings, sizes and ranges read from files,
// templates and snapshots never reach the drawing unchecked.
inline void ArchiveValueInRange(CXMLArchive& ar, XMLAttributeVLT id, int& value, int low, int high, bool load = true)
{
    if (ar.IsStoring()) {
        ar.AddAttribute(id, value);
    } else if (load) {
        int loaded = value;
        ar.LoadAttribute(id, loaded);
        if (loaded >= low && loaded <= high)
            value = loaded;
    }
}

// A string; the index only names the XML element ("Text0", "Text1").
inline void ArchiveString(CXMLArchive& ar, XMLAttributeVLT id, wxString& value, int index, bool load = true)
{
    if (ar.IsStoring())
        ar.AddAttribute(id, value, index);
    else if (load)
        ar.LoadAttribute(id, value, index);
}

// An enumeration; a loaded value outside the type's range becomes `fallback` (the field's
// default).
template <RangedEnum E>
inline void ArchiveEnum(CXMLArchive& ar, XMLAttributeVLT id, E& value, E fallback, bool load = true)
{
    if (ar.IsStoring()) {
        ar.AddAttribute(id, value);
    } else if (load) {
        E loaded = value;
        ar.LoadAttribute(id, loaded);
        value = ValidEnumOr(loaded, fallback);
    }
}

// An enumeration whose default is set by the record that owns it: a loaded value outside the
// type's range leaves the value as it was (the owner's default in a record being built).
template <RangedEnum E>
inline void ArchiveEnum(CXMLArchive& ar, XMLAttributeVLT id, E& value)
{
    ArchiveEnum(ar, id, value, value);
}
