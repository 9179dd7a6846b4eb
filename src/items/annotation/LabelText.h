#pragma once
// What the label's sources share for text: the 16-bit copy handed to GDI+, the font family, font
// and string format a label measures and draws with, and a 1 x 1 measuring surface.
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

// Left and top the smaller, right and bottom the larger of the two.
Gdiplus::RectF Union(const Gdiplus::RectF& a, const Gdiplus::RectF& b);

} // namespace labeltext
