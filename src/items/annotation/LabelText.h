#pragma once
// What the label's sources share for text: the 16-bit copy handed to GDI+, the font family, font
// and string format a label measures and draws with, a 1 x 1 measuring surface, and the lock that
// labels drawn on worker threads hold around every call into the font libraries.
#include <memory>
#include <mutex>
#include <string>
#include <wx/string.h>

#include "gdiplus/Gdiplus.h"

class CLabelProperties;

namespace labeltext {

// The text as GDI+ takes it: UTF-16, a character above U+FFFF as its surrogate pair.
std::u16string Utf16(const wxString& s);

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

// The glyph outlines of a text laid out from a point (family of the face, style, em size in
// pixels, format aligned as the record's alignment), as AddString gives them. With keep set, a
// layout is made once (under the font lock) and every label with the same text, face, style,
// size and alignment, from an origin a whole number of pixels away, gets a copy of it moved to
// its origin without the lock, bit for bit the layout made there; without it, the text is laid
// out afresh. Copies are the caller's to change.
std::unique_ptr<Gdiplus::GraphicsPath> TextOutline(const std::u16string& text, const wxString& face, int style,
                                                   Gdiplus::REAL em, Gdiplus::PointF origin, int alignment,
                                                   bool keep);

// Kept layouts: how many, and a switch (on by default) that lays every text out afresh when off
// and drops what was kept.
size_t KeptOutlineCount();
void KeepOutlines(bool on);

// The box of a text laid out from origin with the record's face and alignment, of the style and
// em size (pixels), as MeasureString gives it; empty when the face cannot measure. While a
// MeasuringSession is open anywhere and the switch is on (the default), one measuring surface and
// one font of each style serve every label, and the last session to close drops them; otherwise
// both are made afresh for each measure and nothing is kept. A session also keeps each text's box
// measured from the origin (0, 0) per font, and gives a box elsewhere as that box moved by its
// origin (the library's own last step), until the last session closes.
Gdiplus::RectF MeasureTextBox(const std::u16string& text, const CLabelProperties& record, int style, double size,
                              Gdiplus::PointF origin);
struct MeasuringSession {
    MeasuringSession();
    ~MeasuringSession();
    MeasuringSession(const MeasuringSession&) = delete;
    MeasuringSession& operator=(const MeasuringSession&) = delete;
};
void KeepMeasuringTools(bool on);
// How many times a text box has been measured on a surface (a box kept by a session or by a
// label is not counted again).
size_t TextBoxMeasureCount();
size_t KeptMeasuringToolCount();
size_t KeptTextBoxCount();

// Kept pictures of point labels' cached bitmaps (labels alike draw one copy of the pixels): how
// many the table lists, the bytes of those some label still draws (the table holds no picture
// of its own), and a switch (on by default) that draws every picture afresh when off and drops
// what was kept.
size_t KeptPictureCount();
size_t KeptPictureBytes();
void KeepPictures(bool on);

// Left and top the smaller, right and bottom the larger of the two.
Gdiplus::RectF Union(const Gdiplus::RectF& a, const Gdiplus::RectF& b);

} // namespace labeltext
