#pragma once
// Text style: face, size, bold, italic, underlined and colour.
#include <wx/string.h>

#include "gdiplus/GdiplusTypes.h"
#include "properties/PropertyFlags.h"

class CXMLArchive;

class CPropertyFont {
public:
    static constexpr unsigned int FLAG_FACE = 0x1;
    static constexpr unsigned int FLAG_SIZE = 0x2;
    static constexpr unsigned int FLAG_BOLD = 0x4;
    static constexpr unsigned int FLAG_ITALIC = 0x8;
    static constexpr unsigned int FLAG_UNDERLINED = 0x10;
    static constexpr unsigned int FLAG_COLOR = 0x20;

    CPropertyFont() = default;
    CPropertyFont(const CPropertyFont&) = default;

    // Guarded copy: the flag word whole, then each value whose bit is set in the source.
    CPropertyFont& operator=(const CPropertyFont& source);
    // Merge: the size compares exactly and the colour on all four channels, alpha included.
    CPropertyFont& operator+(const CPropertyFont& other);
    // Every value (colour with alpha) and the flag words.
    bool operator==(const CPropertyFont& other) const;
    bool operator!=(const CPropertyFont& other) const { return !(*this == other); }

    // Several values at once (the integer size kept as a double), flags unchanged.
    void Set(const wxString& face, int size, bool bold, bool italic, bool underlined, Gdiplus::Color color);

    const wxString& GetFace() const { return m_face; }
    // The address of the stored face text.
    wxString* GetFacePointer() { return &m_face; }
    const wxString* GetFacePointer() const { return &m_face; }
    double GetSize() const { return m_size; }
    bool GetBold() const { return m_bold; }
    bool GetItalic() const { return m_italic; }
    bool GetUnderlined() const { return m_underlined; }
    Gdiplus::Color GetColor() const { return m_color; }

    void SetFace(const wxString& face) { m_face = face; m_flags |= FLAG_FACE; }
    void SetSize(double size) { m_size = size; m_flags |= FLAG_SIZE; }
    void SetBold(bool bold) { m_bold = bold; m_flags |= FLAG_BOLD; }
    void SetItalic(bool italic) { m_italic = italic; m_flags |= FLAG_ITALIC; }
    void SetUnderlined(bool underlined) { m_underlined = underlined; m_flags |= FLAG_UNDERLINED; }
    void SetColor(Gdiplus::Color color) { m_color = color; m_flags |= FLAG_COLOR; }

    void ResetFlags() { m_flags = PROPERTY_FLAGS_RESET; }
    bool IsEditingAllowed(unsigned int bits) const { return (m_flags & bits) != 0; }

    // Group "FontProp": face "Face0", "Size" (a double from 0.20 on, an int before), "Bold",
    // "Italic", "Underlined", "Color".
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor);

private:
    wxString m_face;
    double m_size = 10.0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underlined = false;
    Gdiplus::Color m_color = Gdiplus::Color(0xFF000000U);

public:
    unsigned int m_flags = PROPERTY_FLAGS_RESET;
};
