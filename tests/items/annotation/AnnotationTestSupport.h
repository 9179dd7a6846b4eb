#pragma once
// Helpers of the annotation item tests: round trips of an item through the three archive forms,
// fixed XML files under tests/data/items, and pixel reads of a drawing.
#include "VltPaths.h"
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "archive/files/XMLArchive.h"
#include "gdiplus/Gdiplus.h"
#include "properties/RecordTestSupport.h"

namespace annotation_test {

// Stores `stored` in each form, loads into a fresh T each time and hands it to check. With
// identity (an undo snapshot) the memory form alone, the container's read-ahead of the id first.
template <class T>
void ExpectItemRoundTrips(T& stored, const std::function<void(T& loaded, const char* form)>& check,
                          bool identity = false)
{
    using namespace records_test;
    for (Form form : kAllForms) {
        if (identity && form != Form::Memory)
            continue;
        T loaded;
        int marker = 0;
        RoundTrip(
            form,
            [&](CXMLArchive& ar) {
                stored.Serialize(ar, 0, 27, identity);
                ar.AddAttribute(XMLAttributeVLT::Size, 4242);
            },
            [&](CXMLArchive& ar) {
                if (identity) {
                    int peeked = 0;
                    ar.PeakID(peeked);
                }
                loaded.Serialize(ar, 0, 27, identity);
                ar.LoadAttribute(XMLAttributeVLT::Size, marker);
            });
        EXPECT_EQ(marker, 4242) << FormName(form) << ": the item read exactly what it wrote";
        check(loaded, FormName(form));
    }
}

inline std::string ReadItemDataFile(const std::string& name)
{
    std::ifstream in(std::string(VLT_TEST_DATA_DIR) + "/items/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The item stored as XML gives the fixed file's text, and the fixed file loads into a fresh T.
template <class T>
void ExpectFixedXml(T& item, const std::string& file, const std::function<void(T& loaded)>& check)
{
    const std::string text = records_test::StoreXmlText([&](CXMLArchive& ar) { item.Serialize(ar, 0, 27, false); });
    // Writing a fixed file anew is a deliberate step: VLT_WRITE_FIXED_FILES=1, then review it.
    if (std::getenv("VLT_WRITE_FIXED_FILES") != nullptr)
        std::ofstream(std::string(VLT_TEST_DATA_DIR) + "/items/" + file, std::ios::binary) << text;
    EXPECT_EQ(text, ReadItemDataFile(file)) << text;
    T loaded;
    records_test::LoadXmlText(ReadItemDataFile(file), [&](CXMLArchive& ar) { loaded.Serialize(ar, 0, 27, false); });
    check(loaded);
}

// A transparent PARGB canvas and its graphics.
struct Canvas {
    Canvas(int w, int h) : bitmap(w, h, PixelFormat32bppPARGB), graphics(&bitmap)
    {
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    }
    Gdiplus::Color At(int x, int y)
    {
        Gdiplus::Color c;
        bitmap.GetPixel(x, y, &c);
        return c;
    }
    int AlphaAt(int x, int y) { return At(x, y).GetA(); }
    Gdiplus::Bitmap bitmap;
    Gdiplus::Graphics graphics;
};

}  // namespace annotation_test
