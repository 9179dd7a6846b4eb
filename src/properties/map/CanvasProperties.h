#pragma once
// Property record of the map background (item kind 1): fill colour, texture and picture.
#include "properties/ItemProperties.h"
#include "properties/PropertyImage.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"

class CCanvasProperties : public CItemProperties {
public:
    // The canvas defaults, taken straight from the factory defaults, with every flag set. (The
    // kind offers no SetProperties(CDefaults).)
    CCanvasProperties();
    CCanvasProperties(const CCanvasProperties&) = default;  // memberwise
    ~CCanvasProperties() override = default;

    CItemProperties* Clone() const override;
    // The guarded copy; a record of another kind is refused.
    void SetProperties(const CItemProperties* other) override;
    // Group "CanvasProp": name, "LightBlocking", image, texture, fill.
    void Serialize(CXMLArchive& ar) override;
    // ResetFlags is the base one: the sub-records keep their flag words.

    // The texture, fill and image by their own guarded copies; neither the main flag word nor
    // the name is copied.
    CCanvasProperties& operator=(const CCanvasProperties& source);
    // Texture, fill and image; not the name nor the main flag word. The kind offers no merge.
    bool operator==(const CCanvasProperties& other) const;
    bool operator!=(const CCanvasProperties& other) const { return !(*this == other); }

    CPropertySolidFill m_fill;
    CPropertyTexture m_texture;
    CPropertyImage m_image;
};
