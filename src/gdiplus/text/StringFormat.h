/*
 * Declares the owner of one native string format, which the drawing and path classes reach as
 * friends. Objects are made from flags, from another format or by Clone, and are then adjusted
 * through the setters. The generic formats are handed out as const pointers, so the setters cannot
 * be called on them.
 */
#pragma once
// Text layout: alignment, wrapping, trimming, tab stops and the ranges to measure.

#include "gdiplus/GdiplusBase.h"

namespace Gdiplus {

class StringFormat : public GdiplusBase {
public:
    friend class Graphics;
    friend class GraphicsPath;

    StringFormat(INT formatFlags = 0, LANGID language = LANG_NEUTRAL);
    // Takes a pointer, so it is not the copy constructor; it clones the native format and the two
    // objects stay independent.
    StringFormat(const StringFormat* format);
    ~StringFormat();
    // A member-wise copy would make two destructors free the same handle.
    StringFormat(const StringFormat&) = delete;
    StringFormat& operator=(const StringFormat&) = delete;

    // Shared formats owned by the layer; never delete them (Clone one to change it).
    static const StringFormat* GenericDefault();
    static const StringFormat* GenericTypographic();

    StringFormat* Clone() const;
    Status SetFormatFlags(INT flags);
    INT GetFormatFlags() const;
    Status SetAlignment(StringAlignment align);
    StringAlignment GetAlignment() const;
    Status SetLineAlignment(StringAlignment align);
    StringAlignment GetLineAlignment() const;
    Status SetHotkeyPrefix(HotkeyPrefix hotkeyPrefix);
    HotkeyPrefix GetHotkeyPrefix() const;
    Status SetTabStops(REAL firstTabOffset, INT count, const REAL* tabStops);
    INT GetTabStopCount() const;
    Status GetTabStops(INT count, REAL* firstTabOffset, REAL* tabStops) const;
    Status SetTrimming(StringTrimming trimming);
    StringTrimming GetTrimming() const;
    Status SetMeasurableCharacterRanges(INT rangeCount, const CharacterRange* ranges);
    INT GetMeasurableCharacterRangeCount() const;
    Status GetLastStatus() const;

protected:
    // Takes over the native handle, which the destructor will free.
    StringFormat(GpStringFormat* native, Status status) : nativeFormat(native), lastResult(status) {}
    static const StringFormat* MakeGeneric(Status (*get)(GpStringFormat**));
    Status SetStatus(Status status) const
    {
        if (status != Ok)
            lastResult = status;
        return status;
    }

    GpStringFormat* nativeFormat = nullptr;
    // Mutable so that const getters can record a failure.
    mutable Status lastResult = Ok;
};

} // namespace Gdiplus
