/*
 * Wraps a native GDI+ string format: the constructors create or clone the handle, the setters and
 * getters forward to the flat Gdip calls with it, and the destructor frees it. Setters return
 * their status directly, while getters return a value and leave a failure in lastResult. That
 * failure outlasts later successful calls until GetLastStatus reads and clears it.
 */
#include "gdiplus/text/StringFormat.h"

namespace Gdiplus {

StringFormat::StringFormat(INT formatFlags, LANGID language)
{
    lastResult = GdipCreateStringFormat(formatFlags, language, &nativeFormat);
}

StringFormat::StringFormat(const StringFormat* format)
{
    // A null source is passed on as a null handle, and the library's answer becomes this object's
    // first status.
    lastResult = GdipCloneStringFormat(format ? format->nativeFormat : nullptr, &nativeFormat);
}

StringFormat::~StringFormat()
{
    if (nativeFormat)
        GdipDeleteStringFormat(nativeFormat);
}

const StringFormat* StringFormat::MakeGeneric(Status (*get)(GpStringFormat**))
{
    GpStringFormat* native = nullptr;
    Status s = get(&native);
    // The caller gets a wrapper even when the native call fails; its handle is then null and its
    // status tells why.
    return new StringFormat(s == Ok ? native : nullptr, s);
}

const StringFormat* StringFormat::GenericDefault()
{
    // Built once, at the first call, and shared by later callers. It is not deleted at exit, so
    // its destructor never runs.
    static const StringFormat* format = MakeGeneric(GdipStringFormatGetGenericDefault);
    return format;
}

const StringFormat* StringFormat::GenericTypographic()
{
    static const StringFormat* format = MakeGeneric(GdipStringFormatGetGenericTypographic);
    return format;
}

StringFormat* StringFormat::Clone() const
{
    GpStringFormat* clone = nullptr;
    Status s = SetStatus(GdipCloneStringFormat(nativeFormat, &clone));
    // The failure is recorded on the source object, since there is no new one to ask.
    if (s != Ok)
        return nullptr;
    // The new wrapper owns the cloned handle, and the caller owns the wrapper.
    return new StringFormat(clone, s);
}

Status StringFormat::SetFormatFlags(INT flags)
{
    return SetStatus(GdipSetStringFormatFlags(nativeFormat, flags));
}

INT StringFormat::GetFormatFlags() const
{
    INT flags = 0;
    SetStatus(GdipGetStringFormatFlags(nativeFormat, &flags));
    return flags;
}

Status StringFormat::SetAlignment(StringAlignment align)
{
    return SetStatus(GdipSetStringFormatAlign(nativeFormat, align));
}

StringAlignment StringFormat::GetAlignment() const
{
    // The starting value is what a caller sees if the native call fails without writing one, so
    // Near alone does not prove success.
    StringAlignment align = StringAlignmentNear;
    SetStatus(GdipGetStringFormatAlign(nativeFormat, &align));
    return align;
}

Status StringFormat::SetLineAlignment(StringAlignment align)
{
    return SetStatus(GdipSetStringFormatLineAlign(nativeFormat, align));
}

StringAlignment StringFormat::GetLineAlignment() const
{
    StringAlignment align = StringAlignmentNear;
    SetStatus(GdipGetStringFormatLineAlign(nativeFormat, &align));
    return align;
}

Status StringFormat::SetHotkeyPrefix(HotkeyPrefix hotkeyPrefix)
{
    return SetStatus(GdipSetStringFormatHotkeyPrefix(nativeFormat, hotkeyPrefix));
}

HotkeyPrefix StringFormat::GetHotkeyPrefix() const
{
    // The native call writes an INT, so the value is read into one and converted to the enum
    // afterwards.
    INT prefix = HotkeyPrefixNone;
    SetStatus(GdipGetStringFormatHotkeyPrefix(nativeFormat, &prefix));
    return HotkeyPrefix(prefix);
}

Status StringFormat::SetTabStops(REAL firstTabOffset, INT count, const REAL* tabStops)
{
    return SetStatus(GdipSetStringFormatTabStops(nativeFormat, firstTabOffset, count, tabStops));
}

INT StringFormat::GetTabStopCount() const
{
    // Gives the number of stops to allocate for before calling GetTabStops.
    INT count = 0;
    SetStatus(GdipGetStringFormatTabStopCount(nativeFormat, &count));
    return count;
}

Status StringFormat::GetTabStops(INT count, REAL* firstTabOffset, REAL* tabStops) const
{
    // The tabStops array must have room for count values; firstTabOffset receives a single one.
    return SetStatus(GdipGetStringFormatTabStops(nativeFormat, count, firstTabOffset, tabStops));
}

Status StringFormat::SetTrimming(StringTrimming trimming)
{
    return SetStatus(GdipSetStringFormatTrimming(nativeFormat, trimming));
}

StringTrimming StringFormat::GetTrimming() const
{
    StringTrimming trimming = StringTrimmingNone;
    SetStatus(GdipGetStringFormatTrimming(nativeFormat, &trimming));
    return trimming;
}

Status StringFormat::SetMeasurableCharacterRanges(INT rangeCount, const CharacterRange* ranges)
{
    return SetStatus(GdipSetStringFormatMeasurableCharacterRanges(nativeFormat, rangeCount, ranges));
}

INT StringFormat::GetMeasurableCharacterRangeCount() const
{
    INT count = 0;
    SetStatus(GdipGetStringFormatMeasurableCharacterRangeCount(nativeFormat, &count));
    return count;
}

Status StringFormat::GetLastStatus() const
{
    // Reading clears the status, so a second call in a row returns Ok.
    Status s = lastResult;
    lastResult = Ok;
    return s;
}

} // namespace Gdiplus
