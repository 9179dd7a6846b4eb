#pragma once
// The bytes that binary files hold for the roof and wall edge sub-records, for the older-file
// tests of the building, city wall and wall tower records (the other sub-records are in
// KindRecordTestSupport.h).
#include "properties/KindRecordTestSupport.h"
#include "properties/PropertyRoof.h"
#include "properties/PropertyWallEdge.h"

namespace city_records_test {

using records_test::BinaryFileBuilder;

inline void PutRoof(BinaryFileBuilder& file, const CPropertyRoof& roof)
{
    file.Bool(roof.GetShow()).Bool(roof.GetShade()).Int(roof.GetShadeAngle()).Int(roof.GetSize());
    file.UInt(roof.GetColor().GetValue()).Int(roof.GetType());
}

inline void PutWallEdge(BinaryFileBuilder& file, const CPropertyWallEdge& edge, int major, int minor)
{
    file.Bool(edge.GetShow()).Int(edge.GetSize()).Int(edge.GetShape()).UInt(edge.GetColor().GetValue());
    file.Bool(edge.GetShowOutline()).UInt(edge.GetOutlineColor().GetValue());
    records_test::PutTexture(file, edge.GetTexture(), major, minor);
}

}  // namespace city_records_test
