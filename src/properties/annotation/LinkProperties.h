#pragma once
// Property record of links (item kind 35): a file placed on the map, drawn as a symbol.
#include <wx/string.h>

#include "gdiplus/GdiplusTypes.h"
#include "properties/ItemProperties.h"
#include "properties/PropertyEnums.h"

class CLinkProperties : public CItemProperties {
public:
    static constexpr unsigned int FLAG_FILE = 0x4;  // the file path and its extension together
    static constexpr unsigned int FLAG_SHAPE = 0x8;
    static constexpr unsigned int FLAG_COLOR = 0x10;
    static constexpr unsigned int FLAG_OPACITY = 0x20;
    // The shape a loaded value outside its range becomes (the kind's default).
    static constexpr LinkType DEFAULT_SHAPE = LINK_TYPE_CIRCLE;

    // The link defaults, taken from the factory defaults, with every flag set.
    CLinkProperties();
    CLinkProperties(const CLinkProperties&) = default;  // memberwise
    ~CLinkProperties() override = default;

    CItemProperties* Clone() const override;
    // SetProperties(const CItemProperties*) is the base one: it does nothing for links.
    // The link's "name" here is its file path: false when the other's path is empty or equal to
    // this one; otherwise true when shape, opacity, colour (red, green, blue) and the whole main
    // flag word are equal. A record of another kind answers false.
    bool IsOnlyNameDif(const CItemProperties* other) const override;
    // Group "LinkProp": name, "LightBlocking", path "Text0", extension "Text1", "Type", "Color",
    // "Opacity".
    void Serialize(CXMLArchive& ar) override;

    // The main flag word, then each flagged value; the name is not copied.
    CLinkProperties& operator=(const CLinkProperties& source);
    // Path, extension, shape, opacity, the whole main flag word and the colour (red, green,
    // blue); names are not compared.
    bool operator==(const CLinkProperties& other) const;
    bool operator!=(const CLinkProperties& other) const { return !(*this == other); }
    // Merge: the colour is compared on all four channels; the name's flags are left alone.
    CLinkProperties& operator+(const CLinkProperties& other);

    // Clears the given bits of the main flag word.
    void ClearFlag(unsigned int bits) { m_flags &= ~static_cast<unsigned long long>(bits); }

    // The texts only: no flag bit.
    void SetFilePath(const wxString& path) { m_filePath = path; }
    void SetExtension(const wxString& extension) { m_extension = extension; }
    void SetShape(LinkType shape) { m_shape = shape; m_flags |= FLAG_SHAPE; }
    void SetColor(Gdiplus::Color color) { m_color = color; m_flags |= FLAG_COLOR; }
    void SetOpacity(int opacity) { m_opacity = opacity; m_flags |= FLAG_OPACITY; }

    wxString GetFilePath() const { return m_filePath; }
    wxString GetExtension() const { return m_extension; }
    LinkType GetShape() const { return m_shape; }
    Gdiplus::Color GetColor() const { return m_color; }
    int GetOpacity() const { return m_opacity; }
    // The file name with its extension: the last component of the file path.
    wxString GetFileName() const;

private:
    wxString m_filePath;
    wxString m_extension;
    LinkType m_shape = DEFAULT_SHAPE;
    Gdiplus::Color m_color;
    int m_opacity = 100;
};
