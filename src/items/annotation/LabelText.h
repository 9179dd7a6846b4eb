#pragma once
// What the label's sources share for text: the 16-bit copy handed to GDI+, the font family, font
// and string format a label measures and draws with, a 1 x 1 measuring surface, and the lock that
// labels drawn on worker threads hold around every call into the font libraries.
#include <mutex>
#include <string>
#include <wx/string.h>

#include "gdiplus/Gdiplus.h"

class CLabelProperties;

namespace labeltext {

// Every character reduced to its low 16 bits (labels index characters one to one).
std::u16string Low16(const wxString& s);

// Family of the record's face, font of the style and em size (pixels), format with no flags
// aligned by the record.
struct Tools {
    Tools(const CLabelProperties& record, int style, double size);
    bool IsOk() const;

    Gdiplus::FontFamily family;
    Gdiplus::Font font;
    Gdiplus::StringFormat format;
};

struct MeasuringSurface {
    MeasuringSurface();

    Gdiplus::Bitmap bitmap;
    Gdiplus::Graphics graphics;
};

// The font libraries keep shared state of their own (families, layouts, font maps) and are not
// safe to call from two threads at once: every label that measures or lays out text holds this
// lock while it does (recursive: measuring calls nest). Filling and stroking the laid-out glyph
// paths needs no lock.
std::recursive_mutex& FontLock();

// Left and top the smaller, right and bottom the larger of the two.
Gdiplus::RectF Union(const Gdiplus::RectF& a, const Gdiplus::RectF& b);

} // namespace labeltext
