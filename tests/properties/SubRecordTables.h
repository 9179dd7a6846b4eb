/*
 * Builds one table per sub-record type, pairing a field's label and flag bit with a function that
 * changes that field and another that tells whether two records agree on it. A generic test can
 * walk such a table to change a new record, copy or merge it under single bits and compare the
 * result field by field. A changed value therefore has to differ from the constructor's, or a
 * field that was not copied would look copied. Nested records with a flag word of their own have
 * no row here.
 */
#pragma once
// Field tables of the sub-records, shared by their tests.
#include "FieldTable.h"
#include "properties/PropertyEdge.h"
#include "properties/PropertyFont.h"
#include "properties/PropertyImage.h"
#include "properties/PropertyOutline.h"
#include "properties/PropertyRoof.h"
#include "properties/PropertyShadow.h"
#include "properties/PropertySoftEdge.h"
#include "properties/PropertySolidFill.h"
#include "properties/PropertyTexture.h"
#include "properties/PropertyWallEdge.h"

namespace records_test {

// Expands to a generic lambda, so one spelling serves any record type that has the getter. Both
// arguments are const, so the getter must be const too, and equality is whatever operator== the
// getter's result has. The macro is undefined at the end of the header to keep it out of the files
// that include it.
#define VLT_SAME(getter) [](const auto& a, const auto& b) { return a.getter() == b.getter(); }

// A new solid fill is shown, solid, white and at opacity 100, so false, 42, 0xFF123456 and the
// dotted style each differ from it.
inline FieldTable<CPropertySolidFill> SolidFillFields()
{
    return {
        {"show", 0x1, [](auto& r) { r.SetShow(false); }, VLT_SAME(GetShow)},
        {"opacity", 0x2, [](auto& r) { r.SetOpacity(42); }, VLT_SAME(GetOpacity)},
        {"color", 0x4, [](auto& r) { r.SetColor(Gdiplus::Color(0xFF123456U)); }, VLT_SAME(GetColor)},
        {"style", 0x8, [](auto& r) { r.SetStyle(OUTLINE_STYLE_DOT); }, VLT_SAME(GetStyle)},
    };
}

// Texture name (0x8) and category (0x20) have separate bits, so either can be copied or merged
// without the other. The colour differs from the constructor's black in green, not in alpha,
// because textures whose colours differ in alpha alone compare equal.
inline FieldTable<CPropertyTexture> TextureFields()
{
    return {
        {"show", 0x1, [](auto& r) { r.SetShow(true); }, VLT_SAME(GetShow)},
        {"scale", 0x2, [](auto& r) { r.SetScale(150); }, VLT_SAME(GetScale)},
        {"opacity", 0x4, [](auto& r) { r.SetOpacity(60); }, VLT_SAME(GetOpacity)},
        {"texture name", 0x8, [](auto& r) { r.SetTextureName("Grass.png"); }, VLT_SAME(GetTextureName)},
        {"color", 0x10, [](auto& r) { r.SetColor(Gdiplus::Color(0xFF00FF00U)); }, VLT_SAME(GetColor)},
        {"category", 0x20, [](auto& r) { r.SetCategoryName("Terrain"); }, VLT_SAME(GetCategoryName)},
        {"angle", 0x40, [](auto& r) { r.SetAngle(37.5); }, VLT_SAME(GetAngle)},
        {"wrap", 0x80, [](auto& r) { r.SetWrap(true); }, VLT_SAME(GetWrap)},
        {"blend mode", 0x100, [](auto& r) { r.SetBlendMode(BLEND_MODE_ALPHA); }, VLT_SAME(GetBlendMode)},
    };
}

// The outline's own fields; its texture follows its own flag word.
inline FieldTable<CPropertyOutline> OutlineFields()
{
    // The show row negates what a new outline returns, so it is a change whichever way the default
    // is set. The other rows are literals and must be kept different from the defaults by hand.
    return {
        {"size", 0x1, [](auto& r) { r.SetSize(17); }, VLT_SAME(GetSize)},
        {"style", 0x2, [](auto& r) { r.SetStyle(OUTLINE_STYLE_DASH_DOT); }, VLT_SAME(GetStyle)},
        {"color", 0x4, [](auto& r) { r.SetColor(Gdiplus::Color(0xFF654321U)); }, VLT_SAME(GetColor)},
        {"opacity", 0x8, [](auto& r) { r.SetOpacity(33); }, VLT_SAME(GetOpacity)},
        {"show", 0x10, [](auto& r) { r.SetShow(!CPropertyOutline().GetShow()); }, VLT_SAME(GetShow)},
    };
}

// Opacity is 0x4 and colour 0x8 here, where the solid fill has 0x2 and 0x4. A bit means nothing
// without its record type, so rows cannot be moved between tables unaltered.
inline FieldTable<CPropertyShadow> ShadowFields()
{
    return {
        {"show", 0x1, [](auto& r) { r.SetShow(false); }, VLT_SAME(GetShow)},
        {"size", 0x2, [](auto& r) { r.SetSize(12); }, VLT_SAME(GetSize)},
        {"opacity", 0x4, [](auto& r) { r.SetOpacity(70); }, VLT_SAME(GetOpacity)},
        {"color", 0x8, [](auto& r) { r.SetColor(Gdiplus::Color(0xFF101010U)); }, VLT_SAME(GetColor)},
    };
}

// Both changes start from a new record's value, so they stay changes if the defaults move.
inline FieldTable<CPropertySoftEdge> SoftEdgeFields()
{
    return {
        {"show", 0x1, [](auto& r) { r.SetShow(!CPropertySoftEdge().GetShow()); }, VLT_SAME(GetShow)},
        {"spread", 0x2, [](auto& r) { r.SetSpread(CPropertySoftEdge().GetSpread() + 25); }, VLT_SAME(GetSpread)},
    };
}

// File name and extension share bit 0x1: they are held back or copied together, so a check made
// per bit has to take both rows as one group.
inline FieldTable<CPropertyImage> ImageFields()
{
    return {
        {"file name", 0x1, [](auto& r) { r.SetFileName("/maps/art/back.png"); }, VLT_SAME(GetFileName)},
        {"file extension", 0x1, [](auto& r) { r.SetFileExt("png"); }, VLT_SAME(GetFileExt)},
        {"show", 0x2, [](auto& r) { r.SetShow(!CPropertyImage().GetShow()); }, VLT_SAME(GetShow)},
        {"scale", 0x4, [](auto& r) { r.SetScale(CPropertyImage().GetScale() + 50); }, VLT_SAME(GetScale)},
        {"opacity", 0x8, [](auto& r) { r.SetOpacity(CPropertyImage().GetOpacity() - 20); }, VLT_SAME(GetOpacity)},
        {"x offset", 0x10, [](auto& r) { r.SetXOffset(CPropertyImage().GetXOffset() + 7); }, VLT_SAME(GetXOffset)},
        {"y offset", 0x20, [](auto& r) { r.SetYOffset(CPropertyImage().GetYOffset() - 9); }, VLT_SAME(GetYOffset)},
        {"auto fit", 0x40, [](auto& r) { r.SetAutoFit(!CPropertyImage().GetAutoFit()); }, VLT_SAME(GetAutoFit)},
    };
}

// The edge's own fields; its outline follows the outline's flag word.
inline FieldTable<CPropertyEdge> EdgeFields()
{
    // Image name (0x80) and image category (0x100) are separate bits, unlike the image record's
    // file name and extension. Type, colour and these two strings are literals, which must not
    // equal a new edge's values.
    return {
        {"show", 0x1, [](auto& r) { r.SetShow(!CPropertyEdge().GetShow()); }, VLT_SAME(GetShow)},
        {"type", 0x2, [](auto& r) { r.SetType(EDGE_TYPE_SKETCH); }, VLT_SAME(GetType)},
        {"level", 0x4, [](auto& r) { r.SetLevel(CPropertyEdge().GetLevel() + 3); }, VLT_SAME(GetLevel)},
        {"reach", 0x8, [](auto& r) { r.SetReach(CPropertyEdge().GetReach() + 40); }, VLT_SAME(GetReach)},
        {"color", 0x10, [](auto& r) { r.SetColor(Gdiplus::Color(0xFF2040A0U)); }, VLT_SAME(GetColor)},
        {"line fade", 0x20, [](auto& r) { r.SetLineFade(!CPropertyEdge().GetLineFade()); }, VLT_SAME(GetLineFade)},
        {"progressive dash", 0x40, [](auto& r) { r.SetProgDash(!CPropertyEdge().GetProgDash()); },
            VLT_SAME(GetProgDash)},
        {"image name", 0x80, [](auto& r) { r.SetImageName("Waves.png"); }, VLT_SAME(GetImageName)},
        {"image category", 0x100, [](auto& r) { r.SetImageCat("Water"); }, VLT_SAME(GetImageCat)},
        {"scale", 0x200, [](auto& r) { r.SetScale(CPropertyEdge().GetScale() + 15); }, VLT_SAME(GetScale)},
        {"offset", 0x400, [](auto& r) { r.SetOffset(CPropertyEdge().GetOffset() + 6); }, VLT_SAME(GetOffset)},
    };
}

// Bold, italic and underlined are set to true outright, which is a change only while a new font
// has them off. The size 13.5 would also show the loss of a fraction.
inline FieldTable<CPropertyFont> FontFields()
{
    return {
        {"face", 0x1, [](auto& r) { r.SetFace("Liberation Serif"); }, VLT_SAME(GetFace)},
        {"size", 0x2, [](auto& r) { r.SetSize(13.5); }, VLT_SAME(GetSize)},
        {"bold", 0x4, [](auto& r) { r.SetBold(true); }, VLT_SAME(GetBold)},
        {"italic", 0x8, [](auto& r) { r.SetItalic(true); }, VLT_SAME(GetItalic)},
        {"underlined", 0x10, [](auto& r) { r.SetUnderlined(true); }, VLT_SAME(GetUnderlined)},
        {"color", 0x20, [](auto& r) { r.SetColor(Gdiplus::Color(0xFF808000U)); }, VLT_SAME(GetColor)},
    };
}

// Shade angle, colour and type are fixed values, so a new default equal to one of them would leave
// that row without effect. The other rows follow the default.
inline FieldTable<CPropertyRoof> RoofFields()
{
    return {
        {"show", 0x1, [](auto& r) { r.SetShow(!CPropertyRoof().GetShow()); }, VLT_SAME(GetShow)},
        {"shade", 0x2, [](auto& r) { r.SetShade(!CPropertyRoof().GetShade()); }, VLT_SAME(GetShade)},
        {"shade angle", 0x4, [](auto& r) { r.SetShadeAngle(LIGHT_SOURCE_ANGLE_BOTTOM_RIGHT); },
            VLT_SAME(GetShadeAngle)},
        {"size", 0x8, [](auto& r) { r.SetSize(CPropertyRoof().GetSize() + 11); }, VLT_SAME(GetSize)},
        {"color", 0x10, [](auto& r) { r.SetColor(Gdiplus::Color(0xFF993300U)); }, VLT_SAME(GetColor)},
        {"type", 0x20, [](auto& r) { r.SetType(ROOF_TYPE_MANSARD); }, VLT_SAME(GetType)},
    };
}

// The wall edge's own fields; its texture follows the texture's flag word.
inline FieldTable<CPropertyWallEdge> WallEdgeFields()
{
    // The row labelled style goes through SetShape and GetShape.
    return {
        {"show", 0x1, [](auto& r) { r.SetShow(!CPropertyWallEdge().GetShow()); }, VLT_SAME(GetShow)},
        {"size", 0x2, [](auto& r) { r.SetSize(CPropertyWallEdge().GetSize() + 8); }, VLT_SAME(GetSize)},
        {"style", 0x4, [](auto& r) { r.SetShape(WALL_EDGE_STYLE_BATTLEMENT_MIX); }, VLT_SAME(GetShape)},
        {"color", 0x8, [](auto& r) { r.SetColor(Gdiplus::Color(0xFF445566U)); }, VLT_SAME(GetColor)},
        {"show outline", 0x10, [](auto& r) { r.SetShowOutline(!CPropertyWallEdge().GetShowOutline()); },
            VLT_SAME(GetShowOutline)},
        {"outline color", 0x20, [](auto& r) { r.SetOutlineColor(Gdiplus::Color(0xFFAA0000U)); },
            VLT_SAME(GetOutlineColor)},
    };
}

#undef VLT_SAME

}  // namespace records_test
