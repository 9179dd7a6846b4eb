// The name sub-record: guarded copy, merge, comparison and storage.
#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "properties/PropertyName.h"

using namespace records_test;

namespace {

// Set leaves the flag word alone, and the two direct member writes then give the record exactly
// the flags and Show passed in, even a flag word of 0.
CPropertyName Named(const wxString& text, unsigned int flags, bool show)
{
    CPropertyName name;
    name.Set(text);
    name.m_flags = flags;
    name.m_show = show;
    return name;
}

TEST(PropertyName, Construction)
{
    const CPropertyName name;
    EXPECT_EQ(name.m_flags, 0xFFFFU);
    EXPECT_TRUE(name.GetName().empty());
    EXPECT_TRUE(name.m_show);
}

TEST(PropertyName, AssignmentCopiesFlagsAlwaysTextUnderItsBitAndNeverShow)
{
    struct Case {
        unsigned int sourceFlags;
        const char* expectedText;
    };
    // Bit 0x1 alone decides the text: 0xFFFE has the other fifteen bits set and still leaves
    // "Target" in place.
    for (const Case c : {Case{0xFFFF, "Source"}, Case{0x1, "Source"}, Case{0xFFFE, "Target"}, Case{0x0, "Target"}}) {
        const CPropertyName source = Named("Source", c.sourceFlags, false);
        // Show starts opposite to the source's, so a copied Show would be noticed.
        CPropertyName target = Named("Target", 0xFFFF, true);
        target = source;
        EXPECT_EQ(target.GetName(), c.expectedText) << c.sourceFlags;
        EXPECT_EQ(target.m_flags, c.sourceFlags);
        EXPECT_TRUE(target.m_show) << "Show is not copied";
    }
    // Construction ignores the guard: 0x2 lacks the name bit, yet the text comes across.
    const CPropertyName copy(Named("Copied", 0x2, false));
    EXPECT_EQ(copy.GetName(), "Copied");
    EXPECT_EQ(copy.m_flags, 0x2U);
    EXPECT_FALSE(copy.m_show) << "the copy constructor copies Show";
}

TEST(PropertyName, MergeClearsTheNameBitEvenForEqualNames)
{
    CPropertyName a = Named("Same", 0xFFFF, true);
    const CPropertyName b = Named("Same", 0xFFFF, true);
    // The operator changes its left operand in place, so the result is dropped: 0xFFFF without 0x1
    // gives 0xFFFE.
    a + b;
    EXPECT_EQ(a.m_flags, 0xFFFEU);
    EXPECT_EQ(a.GetName(), "Same");
}

TEST(PropertyName, ComparisonOfTextAndFlagsOnly)
{
    EXPECT_TRUE(Named("A", 0xFFFF, true) == Named("A", 0xFFFF, false));
    EXPECT_FALSE(Named("A", 0xFFFF, true) == Named("B", 0xFFFF, true));
    EXPECT_FALSE(Named("A", 0xFFFF, true) == Named("AB", 0xFFFF, true));
    EXPECT_FALSE(Named("A", 0xFFFF, true) == Named("A", 0xFFFE, true));
    EXPECT_TRUE(Named("A", 0xFFFF, true) != Named("A", 0x1, true));
}

TEST(PropertyName, SettersAndFlagBits)
{
    CPropertyName name;
    // Starting from an empty word shows which setter raises the name bit: Set does not, SetName
    // does.
    name.m_flags = 0;
    name.Set("Quiet");
    EXPECT_EQ(name.m_flags, 0U);
    EXPECT_FALSE(name.IsEditingAllowed(CPropertyName::FLAG_NAME));
    name.SetName("Loud");
    EXPECT_EQ(name.GetName(), "Loud");
    EXPECT_EQ(name.m_flags, 0x1U);
    // One shared bit is enough: the word holds 0x1 and the mask asks for 0x1 or 0x2.
    EXPECT_TRUE(name.IsEditingAllowed(0x3));
    // Refills the word to 0xFFFF first, so that clearing 0x5 (bits 0x1 and 0x4) leaves 0xFFFA.
    name.ResetFlags();
    name.ClearFlag(0x5);
    EXPECT_EQ(name.m_flags, 0xFFFAU);
}

TEST(PropertyName, StoresShowAndText)
{
    // With flag word 0 the text must still be written, and Show is false because a fresh record
    // has true.
    CPropertyName stored = Named(wxString::FromUTF8("Mörkwood Keep"), 0x0, false);
    for (Form form : kAllForms) {
        CPropertyName loaded;
        RoundTrip(
            form, [&](CXMLArchive& ar) { stored.Serialize(ar, 0, 27); },
            [&](CXMLArchive& ar) { loaded.Serialize(ar, 0, 27); });
        EXPECT_EQ(loaded.GetName(), stored.GetName()) << FormName(form);
        EXPECT_FALSE(loaded.m_show) << FormName(form);
        EXPECT_EQ(loaded.m_flags, 0xFFFFU) << "flags are not stored";
    }
    const std::string xml = StoreXmlText([&](CXMLArchive& ar) { stored.Serialize(ar, 0, 27); });
    // The ö is stored as the two UTF-8 bytes C3 B6; the second escape ends at "r", which is no hex
    // digit.
    EXPECT_NE(xml.find("    <NameProp>\n        <Show>0</Show>\n        <Text0>M\xC3\xB6rkwood Keep</Text0>\n    </NameProp>\n"),
        std::string::npos)
        << xml;
}

}  // namespace
