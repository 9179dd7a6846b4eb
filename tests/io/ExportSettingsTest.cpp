/*
 * Checks the values a settings record starts with, that its setters keep out-of-range numbers
 * unchanged, and that a copy changes apart from the record it was made from.
 */
#include <gtest/gtest.h>
#include "io/ExportSettings.h"

TEST(ExportSettings, DefaultsAndIndependentCopies)
{
    CExportSettings record;
    EXPECT_EQ(record.GetResolution(), 300.0);
    EXPECT_FALSE(record.GetCompression());
    EXPECT_TRUE(record.GetSingleFileSel());
    EXPECT_TRUE(record.GetExportChildren());
    EXPECT_FALSE(record.GetShowTiling());
    EXPECT_EQ(record.GetTilingWidth(), 1500);
    EXPECT_EQ(record.GetTilingHeight(), 1500);
    EXPECT_EQ(record.GetExportMode(), EXPORT_MODE_MAP);
    EXPECT_EQ(record.GetQuality(), 100u);
    // All 64 bits are set at the start, so the copy's later 0x3 can be told from the value the
    // first record must still hold.
    EXPECT_EQ(record.GetSelLayers(), ~uint64_t(0));
    EXPECT_EQ(record.GetFileExtension(), FILE_TYPE_PNG);
    EXPECT_EQ(record.GetScaledMapSize(), wxSize(100, 100));

    record.SetScalesMapSize(wxSize(640, 480));
    EXPECT_EQ(record.GetScaleWidth(), 640);
    EXPECT_EQ(record.GetScaleHeight(), 480);
    // the record stores what it is given; the dialog checks ranges
    record.SetQuality(250);
    record.SetTilingWidth(-5);
    EXPECT_EQ(record.GetQuality(), 250u);
    EXPECT_EQ(record.GetTilingWidth(), -5);

    CExportSettings copy = record;
    copy.SetSelLayers(0x3);
    EXPECT_EQ(record.GetSelLayers(), ~uint64_t(0));
    EXPECT_EQ(copy.GetSelLayers(), 0x3u);
}
