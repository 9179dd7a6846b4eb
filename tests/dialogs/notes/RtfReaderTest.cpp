// The RTF reader: its tokeniser, block processor and keywords by table, its attribute and font
// tables, the converter's XML (loaded into a rich-text buffer each time), the characters of
// other code pages, and inputs that once broke it: huge keywords and texts, long numbers, deep
// nesting, pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include "RtfTestSupport.h"
#include "VltPaths.h"

namespace {

// The bar goes in only once the string holds something, so empty parts at the front leave no
// trace: "" and "a" join to "a", while "a" and "" join to "a|".
std::string Joined(const std::vector<std::string>& parts)
{
    std::string joined;
    for (const std::string& p : parts)
        joined += (joined.empty() ? "" : "|") + p;
    return joined;
}

// The space after "rtf1" ends that keyword and is consumed with it, so the body's first character
// is the first thing read inside the group, and no stray space shows up in the expected events.
std::string Rtf(const std::string& body)
{
    return "{\\rtf1 " + body + "}";
}

} // namespace

TEST(RtfTokeniser, PartsByTable)
{
    struct Case {
        const char* input;
        const char* parts;
    };
    // One space after a keyword is its delimiter and vanishes, while the two spaces between
    // "Hello" and "there" come back as a single " " part. A minus sign belongs to the number only
    // directly after the name, so "\x-3-" gives -3 and a text "-". Line breaks in text vanish, but
    // a backslash before one means "par". Numbers too long for an int stop at its limits instead
    // of wrapping.
    const Case cases[] = {
        {"{\\b Hello  there}", "{|\\b|Hello| |there|}"},
        {"\\fs24 text", "\\fs(24)|text"},
        {"\\li-360", "\\li(-360)"},
        {"\\x-3-", "\\x(-3)|-"},
        {"\\\nabc", "\\par|abc"},
        {"\\{", "\\{"},
        {"\\'e9", "'e9"},
        {"\\'e", "'e"},
        {"\\red255;", "\\red(255)|;"},
        {"a\r\nb", "ab"},
        {"a\tb", "a| |b"},
        {"x\\", "x|\\"},
        {"\\ x", "\\|x"},
        {"a;b", "a;b"},
        {"\xFF", "\xFF"},
        {"\\fs99999999999999999999 ", "\\fs(2147483647)"},
        {"\\li-99999999999999999999", "\\li(-2147483648)"},
        {"\\b\\i", "\\b|\\i"},
        {"\\u8364?", "\\u(8364)|?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Joined(Parts(c.input)), c.parts) << c.input;
}

TEST(RtfTokeniser, LongRunsAndKeywords)
{
    // A text run is cut at 256 characters, so 300 give 256 and a second part of 300 - 256 = 44.
    const std::vector<std::string> run = Parts(std::string(300, 'a'));
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run[0].size(), 256u);
    EXPECT_EQ(run[1].size(), 44u);
    // a keyword name has no length limit, far beyond 16 bits
    const std::vector<std::string> keyword = Parts("\\" + std::string(70000, 'k') + " x");
    // ASSERT rather than EXPECT, because the lines below index both parts.
    ASSERT_EQ(keyword.size(), 2u);
    // The backslash counts too: 1 + 70000.
    EXPECT_EQ(keyword[0].size(), 70001u);
    EXPECT_EQ(keyword[1], "x");
}

TEST(RtfTokeniser, SourceReadIn256ByteBlocksUntilAShortRead)
{
    TextSource source(std::string(300, 'z'));
    internal_source s;
    s.source = source.internal_init();
    int parts = 0;
    // Counting up to the null result drives the source right to its end, which is what makes the
    // list of reads below complete.
    while (get_next_part(&s) != nullptr)
        ++parts;
    release_source(&s);
    EXPECT_EQ(parts, 2);
    // 300 bytes arrive as 256 and 44. The 44 is less than a full block and so marks the end; a
    // further read would add a third entry here.
    EXPECT_EQ(source.reads, (std::vector<int>{256, 44})) << "no read after the short one";
}

TEST(RtfTokeniser, GroupSkipping)
{
    TextSource source("{a{b}c}d");
    internal_source s;
    s.source = source.internal_init();
    // The opening brace has to be consumed first: skipping starts inside the group, passes over
    // the nested "{b}" and stops at the brace that matches this one.
    ASSERT_EQ(get_next_part(&s)->kind, RTF_PART_GROUP_OPEN);
    skip_block_to_end(&s);
    EXPECT_EQ(get_next_part(&s)->kind, RTF_PART_GROUP_CLOSE) << "left to read again";
    EXPECT_EQ(get_next_part(&s)->text.text, "d");
    // at the end of input: an empty text part once, then nothing
    skip_block_to_end(&s);
    rtf_part* again = get_next_part(&s);
    // The part is dereferenced next, so a null must end the test here.
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->kind, RTF_PART_TEXT);
    EXPECT_EQ(again->text.text, "");
    EXPECT_EQ(get_next_part(&s), nullptr);
    release_source(&s);

    // A fresh source over the same text, since the first has been read to its end. The two skips
    // differ only in who gets the closing brace: the first leaves it for the next read, this one
    // takes it.
    TextSource outside("{a{b}c}d");
    internal_source o;
    o.source = outside.internal_init();
    get_next_part(&o);
    skip_block_to_outside(&o);
    EXPECT_EQ(get_next_part(&o)->text.text, "d") << "the close consumed";
    release_source(&o);
}

TEST(RtfBlockProcessor, EventsByTable)
{
    struct Case {
        std::string rtf;
        const char* events;
    };
    // In the events, ps and pe bracket a paragraph and ts and te a text run within it. The number
    // in ps carries the layout: 0 for plain, 2 after "\qc", 256 after a "pntext" group, 512 after
    // "\li720". Text outside the outermost group is dropped, and "par" without a backslash is
    // ordinary text.
    const Case cases[] = {
        {"{\\rtf1 Hello\\par There}", "ps(0)|ts|print(Hello)|te|pe|ps(0)|ts|print(There)|te|pe"},
        {"{\\rtf1\\qc Centred\\par}", "ps(2)|ts|print(Centred)|te|pe"},
        {"{\\rtf1\\par\\par}", "ps(0)|ts|te|pe|ps(0)|pe"},
        {"{\\rtf1\\par\\li720 Text}", "ps(0)|ts|te|pe|ps(0)|pe|ps(512)|ts|print(Text)|te|pe"},
        {"{\\rtf1{\\pntext\\f1\\'B7\\tab}Item}", "ps(256)|ts|print(Item)|te|pe"},
        {"{\\rtf1 par}", "ps(0)|ts|print(par)|te|pe"},
        {"outside{\\rtf1 in}", "ps(0)|ts|print(in)|te|pe"},
        // a keyword closes the run; "\uN" and an escaped character stay in it
        {"{\\rtf1 a\\b b}", "ps(0)|ts|print(a)|te|ts|print(b)|te|pe"},
        {"{\\rtf1 caf\\'e9s}", "ps(0)|ts|print(caf)|print(\xC3\xA9)|print(s)|te|pe"},
        {"{\\rtf1 x\\'b7y}", "ps(0)|ts|print(x)|print(\xC2\xB7)|print(y)|te|pe"},
        // "pard" inside a paragraph ends it first
        {"{\\rtf1 One\\pard Two}", "ps(0)|ts|print(One)|te|pe|ps(0)|ts|print(Two)|te|pe"},
        // a missing close: the run and paragraph still end
        {"{\\rtf1{\\b open", "ps(0)|ts|print(open)|te|pe"},
        // the first character keywords open a paragraph, as "tab" does
        {"{\\rtf1\\lquote x}", "ps(0)|char(3)|ts|print(x)|te|pe"},
        {"{\\rtf1 a\\tab b}", "ps(0)|ts|print(a)|te|char(25)|ts|print(b)|te|pe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Events(c.rtf), c.events) << c.rtf;
}

TEST(RtfBlockProcessor, WarningsForUnknownKeywordsAndParameterMismatches)
{
    struct Case {
        const char* body;
        const char* warning;   // empty: none
    };
    // The digit before the colon is the message's level: 5 for an unknown keyword, 4 for a
    // parameter that must not be there, 3 for one that is missing. "cols" and "deff" are known
    // keywords whose parameters are not checked, so they stay silent. "\B" is unknown because
    // names are compared with their case.
    const Case cases[] = {
        {"{\\pntext x}", "5:Command not found in hash table : pntext"},
        {"\\pict5 x", "4:Command 'pict' should be without param."},
        {"\\cf x", "3:Command 'cf' should be with param."},
        {"\\zoo x", "5:Command not found in hash table : zoo"},
        {"\\B x", "5:Command not found in hash table : B"},
        {"\\cols5 x", ""},
        {"\\deff0 x", ""},
    };
    for (const Case& c : cases) {
        Messages messages;
        Events(Rtf(c.body), &messages);
        // An empty expectation means no message at all, not one empty message, so it needs its own
        // branch.
        if (*c.warning == 0)
            EXPECT_TRUE(messages.lines.empty()) << c.body;
        else
            EXPECT_EQ(messages.lines, std::vector<std::string>{c.warning}) << c.body;
    }
    // messages are cut to their limits
    Messages longName;
    Events(Rtf("\\" + std::string(300, 'z') + " x"), &longName);
    ASSERT_EQ(longName.lines.size(), 1u);
    // Two characters for "5:" and 126 for the message, which the 300-letter name would otherwise
    // far exceed.
    EXPECT_EQ(longName.lines[0].size(), 2 + 126u);
}

TEST(RtfBlockProcessor, PicturesGoToTheImageSink)
{
    // Searched for pieces rather than compared whole, so the paragraph events around the picture
    // do not matter here.
    const std::string events = Events(Rtf("{\\pict\\pngblip\\picw10\\pich10 89504e47}"));
    EXPECT_NE(events.find("img(10,10,7)|put(89504e47)"), std::string::npos) << events;
    EXPECT_NE(events.find("imgend"), std::string::npos) << events;
    EXPECT_EQ(events.find("print("), std::string::npos) << "picture data is not text";
    // A picture with no width gets none of its data written.
    const std::string empty = Events(Rtf("{\\pict\\pngblip\\picw0\\pich10 89504e47}"));
    EXPECT_EQ(empty.find("put("), std::string::npos) << empty;
    // text comes in runs of 256 characters: 600 bytes in five pieces, none lost
    const std::string big = Events(Rtf("{\\pict\\picw1\\pich1 " + std::string(1200, 'a') + "}"));
    std::string bytes;
    // Collects what stands between each "put(" and the next ")". Hex digits hold no bracket, so
    // the first one found closes the piece. 1200 digits come as four runs of 256 and one of 176,
    // and joining them shows that order and length survive the cuts.
    for (size_t at = big.find("put("); at != std::string::npos; at = big.find("put(", at + 1))
        bytes += big.substr(at + 4, big.find(')', at) - at - 4);
    EXPECT_EQ(bytes, std::string(1200, 'a'));
}

TEST(RtfKeywords, HandlersByTable)
{
    struct Case {
        const char* body;
        const char* events;
    };
    const Case cases[] = {
        {"\\b0 ", "pop(1)"},
        {"\\b1 ", "push(1,0)"},
        {"\\b ", "push(1,0)"},
        {"\\fs25 ", "push(12,12)"},
        {"\\fs-3 ", "push(12,1)"},
        {"\\expand ", ""},
        {"\\expnd4 ", "push(27,4)"},
        {"\\embo ", "push(21,0)"},
        {"\\ul0 ", "remove"},
        {"\\ulnone ", "remove"},
        {"\\uldb ", "push(8,0)"},
        {"\\nosupersub ", "pop(23)|pop(24)"},
        {"\\froman ", "push(14,1)"},
        {"\\highlight3 ", "push(16,3)"},
        {"\\cs4 ", "pushstyle(1,4)"},
        {"\\ansi\\ansicpg1251 ", "charset(1)|codepage(1251)"},
        {"\\emdash ", "ps(0)|char(6)|pe"},
    };
    for (const Case& c : cases) {
        // The last argument adds the attribute events, which the other tables leave out; no
        // messages are collected.
        std::string events = Events(Rtf(c.body), nullptr, true);
        // the block's own level pushes and pops are not looked at
        EXPECT_EQ(events, c.events) << c.body;
    }
}

TEST(RtfKeywords, DestinationGroups)
{
    struct Case {
        std::string body;
        const char* events;
    };
    // The lone ";" at the start of the colour table is entry 0, black. Components above 255 are
    // brought down by 256, so 65535 gives 255 and 256 gives 1, while 7 stays. A font needs a group
    // of its own, and its name loses the ";" and any nested group; a style name keeps its ";". In
    // a style, -1 stands for a property not set, and the size is still in half points.
    const Case cases[] = {
        {"{\\colortbl;\\red255\\green0\\blue0;\\red65535\\green256\\blue7;}", "color(0,0,0)|color(255,0,0)|color(255,1,7)"},
        {"{\\fonttbl{\\f1{\\*\\panose 02}Arial;}{\\f2\\froman Times;}}", "font(1,Arial)|font(2,Times)"},
        {"{\\fonttbl\\f0 Flat;}", ""},
        {"{\\stylesheet{\\s2\\b\\fs24 Heading;}{\\cs5\\i Emphasis;}}",
         "style(0,2,1,-1,24,Heading;)|style(1,5,-1,1,-1,Emphasis;)"},
        {"{\\header Top}", "ps(0)|ts|print(Top)|te|pe"},
        {"{\\*\\zzz Hidden}after", "ps(0)|ts|print(after)|te|pe"},
        {"{\\info{\\title My {\\b map}}{\\author Me}}", "title(My map)"},
        {"{\\generator Tool 1.0;}after", "ps(0)|ts|print(after)|te|pe"},
        {"{\\xe{index}entry}after", "ps(0)|ts|print(after)|te|pe"},
        {"{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt{link}}}", "link(x)|ps(0)|ts|print(link)|te|pe"},
        // the paragraph a field result opens is the enclosing block's to end
        {"see {\\field{\\fldrslt{link}}} here", "ps(0)|ts|print(see)|print( )|te|ts|print(link)|te|ts|print( )|print(here)|te|pe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Events(Rtf(c.body)), c.events) << c.body;
}

TEST(RtfKeywords, TablesPerFirstLetter)
{
    // The table is indexed by first letter, and these letters have none, so a lookup has to cope
    // with a null entry. "\qc" still sets the alignment in the events above, so its effect does
    // not come from here.
    for (char letter : std::string("kqyz"))
        EXPECT_EQ(hash[letter - 'a'], nullptr) << letter;
    struct Row {
        const char* keyword;
        int flag;
        bool handler;
    };
    // Flag 1 means a parameter is required, 2 that none is allowed, 0 that it is not checked; the
    // warnings follow from it. A row without a handler makes a keyword known, and so silent,
    // without any effect.
    const Row rows[] = {{"cb", 1, true},     {"cols", 0, false},  {"cs", 1, true},   {"clshdng", 0, false},
                        {"pict", 2, true},   {"picw", 1, true},   {"f", 1, true},    {"deff", 0, false},
                        {"insrsid", 0, false}, {"v", 0, false},   {"wbmbitspixel", 1, true}, {"~", 0, true},
                        {"hl", 0, true},     {"s", 1, true},      {"xe", 0, true}};
    for (const Row& r : rows) {
        const rtf_keyword* row = rtf_find_keyword(r.keyword);
        ASSERT_NE(row, nullptr) << r.keyword;
        EXPECT_EQ(row->param_flag, r.flag) << r.keyword;
        EXPECT_EQ(row->handler != nullptr, r.handler) << r.keyword;
    }
    EXPECT_EQ(rtf_find_keyword("Cb"), nullptr) << "compared case-sensitively";
    int c = 0;
    // The row with a null keyword ends the table and is not counted, so each row added to or taken
    // from this letter changes the number below.
    for (const rtf_keyword* row = hash['c' - 'a']; row->keyword != nullptr; ++row)
        ++c;
    EXPECT_EQ(c, 33);
}

TEST(RtfAttributes, StackAndStyleTable)
{
    struct Stack : format::utils::attributes_stack {
        // Does nothing, as only the contents of the levels are examined here.
        void enable_attr(int, int, bool) override {}
    } stack;
    // Dereferences the top level, so it may be called only between attrstack_push and
    // attrstack_drop; after the drop top_level returns null.
    const auto top = [&] { return *stack.top_level(); };
    using Level = format::utils::attributes_stack::level;
    stack.attrstack_push();
    for (int kind : {1, 2, 3})
        stack.attr_push(kind, 0);
    // Popping goes by kind, not by position: 1 lies at the bottom and leaves from under 2 and 3. A
    // kind that is not there, like 5 below, changes nothing.
    stack.attr_pop(1);
    EXPECT_EQ(top(), (Level{{2, 0}, {3, 0}}));
    stack.attr_pop(5);
    EXPECT_EQ(top(), (Level{{2, 0}, {3, 0}}));

    const int underlines[] = {3, 8, 9, 10, 11, 5, 7, 6, 4};
    stack.attr_pop_all();
    stack.attr_push(1, 0);
    stack.attr_push(3, 0);
    stack.attr_push(8, 0);
    // Takes the listed kinds off the top until another kind is met. Here 8 and 3 go and 1 stays;
    // in the next block 1 lies on top, so the 3 beneath it survives.
    stack.attr_remove(underlines, 9);
    EXPECT_EQ(top(), (Level{{1, 0}}));
    stack.attr_pop_all();
    stack.attr_push(3, 0);
    stack.attr_push(1, 0);
    stack.attr_remove(underlines, 9);
    EXPECT_EQ(top(), (Level{{3, 0}, {1, 0}}));

    format::attributes::style heading;
    heading.type = format::attributes::style::paragraph;
    heading.number = 4;
    heading.bold = 1;
    heading.font_number = 2;
    heading.font_size = 24;
    stack.register_style(heading);
    format::attributes::style second = heading;
    // Same type and number but not bold: had it replaced the first style, the {1, 0} expected
    // below would be missing.
    second.bold = 0;
    stack.register_style(second);
    stack.attr_pop_all();
    // Expands the style into ordinary attributes, with the size of 24 half points pushed as 12.
    // Properties left unset push nothing.
    stack.attr_push_style(format::attributes::style::paragraph, 4);
    EXPECT_EQ(top(), (Level{{1, 0}, {14, 2}, {12, 12}})) << "the first style of a number stays";
    // Styles are found by type and number together; number 4 exists only as a paragraph style.
    stack.attr_push_style(format::attributes::style::character, 4);
    EXPECT_EQ(top().size(), 3u) << "no such style";

    stack.attrstack_drop();
    EXPECT_EQ(stack.top_level(), nullptr);
    stack.attr_push(1, 0);   // no level: nothing
    EXPECT_EQ(stack.level_count(), 0u);

    format::utils::fonts_stack fonts;
    std::string name;
    // Has to come before fontname, which itself creates the entry.
    EXPECT_FALSE(fonts.find_font(7, name));
    EXPECT_EQ(fonts.fontname(7), "");
    EXPECT_TRUE(fonts.find_font(7, name)) << "asking for the name adds the entry";
}

TEST(RtfConverter, OutputByTable)
{
    struct Case {
        std::string rtf;
        const char* contains;
    };
    // An indent of 1080 gives bullet number 3 (1080 / 360) and a left indent of 120, that is (3 -
    // 1) * 60; the "pntext" bullet has number 1 and so indent 0. An attribute set twice is written
    // once. A colour index past the table gives black, and a font number without an entry gives
    // Helvetica.
    const Case cases[] = {
        {"{\\rtf1}", "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n\t<paragraphlayout>\n"
                     "\t</paragraphlayout>\n</richtext>\n"},
        {"{\\rtf1\\qc x}", "\t\t<paragraph alignment=\"2\">\n"},
        {"{\\rtf1\\qr x}", "\t\t<paragraph alignment=\"3\">\n"},
        {"{\\rtf1\\qj x}", "\t\t<paragraph alignment=\"4\">\n"},
        {"{\\rtf1\\qc\\li1080 x}", "\t\t<paragraph leftindent=\"120\" leftsubindent=\"60\" bulletstyle=\"512\" "
                                   "bulletnumber=\"3\" bulletname=\"standard/circle\" liststyle=\"Bullet List 1\">\n"},
        {"{\\rtf1{\\pntext\\'B7\\tab}x}", "<paragraph leftindent=\"0\" leftsubindent=\"60\" bulletstyle=\"512\" bulletnumber=\"1\""},
        {"{\\rtf1\\b\\fs24\\b x}", "<text fontweight=\"700\" fontpointsize=\"12\" >\"x\"</text>"},
        {"{\\rtf1\\ul\\uldb x}", "<text fontunderlined=\"1\" >\"x\"</text>"},
        {"{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 x}", "textcolor=\"#FF0000\""},
        {"{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf5 x}", "textcolor=\"#000000\""},
        {"{\\rtf1\\f9 x}", "fontface=\"Helvetica\""},
        {"{\\rtf1{\\fonttbl{\\f1 A&B\"C;}}\\f1 x}", "fontface=\"A&amp;B&quot;C\""},
        {"{\\rtf1 x & <y>}", "&amp;"},
        {"{\\rtf1 x & <y>}", "&lt;y&gt;"},
        {"{\\rtf1 a\\tab b}", "</text>\n\t\t\t<symbol>9</symbol>\n\t\t\t<text >\"b\"</text>"},
        {"{\\rtf1\\bullet x}", "<text>\"\xE2\xA6\x81\"</text>"},
        {"{\\rtf1 \\~x}", "\xC2\xA0"},
    };
    for (const Case& c : cases) {
        const std::string xml = Convert(c.rtf);
        EXPECT_NE(xml.find(c.contains), std::string::npos) << c.rtf << "\n" << xml;
        // The fragment alone could sit in broken XML, so the whole output must load as well.
        EXPECT_TRUE(LoadsAsRichText(xml)) << c.rtf << "\n" << xml;
    }
}

TEST(RtfConverter, CharactersOfEveryKindLoad)
{
    struct Case {
        std::string rtf;
        const char* text;
    };
    const Case cases[] = {
        {"{\\rtf1 caf\\'e9}", "caf\xC3\xA9"},
        {"{\\rtf1 \\u8364?}", "\xE2\x82\xAC"},
        {"{\\rtf1\\uc0\\u233 x}", "\xC3\xA9x"},
        {"{\\rtf1\\uc2\\u233 ab\\u234\\'41\\'42c}", "\xC3\xA9\xC3\xAA" "c"},
        {"{\\rtf1{\\uc0 \\u233}\\u234?}", "\xC3\xA9\xC3\xAA"},
        {"{\\rtf1\\ansi\\ansicpg1251 \\'e0}", "\xD0\xB0"},
        // a UTF-8 document: a character's escaped bytes gathered, the upper-case B7 among them
        // no bullet; a character cut short keeps its bytes as 8-bit text
        {"{\\rtf1\\ansi\\ansicpg65001 \\'C2\\'B7\\'e6\\'9d\\'b1x}", "\xC2\xB7\xE6\x9D\xB1x"},
        {"{\\rtf1\\ansi\\ansicpg65001 caf\\'e9 ok\\'e6\\'9d}", "caf\xC3\xA9 ok\xC3\xA6\xC2\x9D"},
        {"{\\rtf1 \\'80 5}", "\xE2\x82\xAC 5"},
        {"{\\rtf1 a\\\\b\\{c\\}d\\_e\\-f}", "a\\b{c}d-ef"},
        {"{\\rtf1 raw \xE9t\xC3\xA9}", "raw \xC3\xA9t\xC3\xA9"},
        {"{\\rtf1\\uc0 bell\x07 \\u1 x}", "bell x"},
        {"{\\rtf1\\lquote q\\rquote}", "\"q\""},
        {"{\\rtf1 One\\pard Two}", "One\nTwo"},
        {"{\\rtf1 One\\par\\par Two}", "One\n\nTwo"},
        {"{\\rtf1 \"quoted\"}", "\"quoted\""},
        {"{\\rtf1 a\\b  b }", "a b "},
    };
    for (const Case& c : cases) {
        const std::string xml = Convert(c.rtf);
        std::string text;
        EXPECT_TRUE(LoadsAsRichText(xml, &text)) << c.rtf << "\n" << xml;
        EXPECT_EQ(text, c.text) << c.rtf << "\n" << xml;
    }
}

TEST(RtfConverter, HugeAndDeepInputs)
{
    // a 70,000-character title and keyword; a number of twenty digits
    const std::string title = std::string(70000, 't');
    // The title goes into its own element and not into the text, hence the two separate checks.
    // The keyword is unknown and leaves nothing behind.
    const std::string xml = Convert("{\\rtf1{\\info{\\title " + title + "}}\\" + std::string(70000, 'k') + " after}");
    EXPECT_NE(xml.find("<title>" + title + "</title>"), std::string::npos);
    std::string text;
    EXPECT_TRUE(LoadsAsRichText(xml, &text));
    EXPECT_EQ(text, "after");
    // The number is first held at the int limit, half of which would still be enormous; the
    // converter writes at most 1638.
    EXPECT_NE(Convert("{\\rtf1\\fs99999999999999999999 x}").find("fontpointsize=\"1638\""), std::string::npos);

    // 100,000 groups deep, unclosed and closed; fields nested in fields
    for (const std::string& deep : {"{\\rtf1 " + std::string(100000, '{') + "x",
                                    "{\\rtf1 a" + std::string(100000, '{') + "x" + std::string(100000, '}') + "b}",
                                    [] {
                                        std::string s = "{\\rtf1 ";
                                        // Each round opens two groups, the field and its result,
                                        // so this nests 40,000 groups, none of them closed.
                                        for (int i = 0; i < 20000; ++i)
                                            s += "{\\field{\\fldrslt ";
                                        return s + "x";
                                    }()}) {
        Messages messages;
        const std::string out = Convert(deep, &messages);
        EXPECT_TRUE(LoadsAsRichText(out)) << deep.substr(0, 40);
        EXPECT_FALSE(messages.lines.empty()) << "the skipped groups are told";
    }
    // The loop above only shows that such documents load. The text shows that reading resumes at
    // the right brace: "b" after the deep groups is kept, and the "x" inside them is gone.
    std::string both;
    LoadsAsRichText(Convert("{\\rtf1 a" + std::string(100000, '{') + "x" + std::string(100000, '}') + "b}"), &both);
    EXPECT_EQ(both, "ab") << "the groups below the limit are skipped whole";
}

TEST(RtfConverter, PicturesLeaveNoTemporaryFile)
{
    // Worked out before TMPDIR changes, since temp_directory_path reads that variable itself. The
    // process number keeps test runs going on at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vlt-rtf-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const char* previous = std::getenv("TMPDIR");
    // Copied, because setenv may invalidate the pointer getenv returned; afterwards the pointer is
    // only compared with null.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("TMPDIR", folder.c_str(), 1);
    const std::string xml = Convert("{\\rtf1 a{\\pict\\pngblip\\picw2\\pich2 89504e47}b}");
    // An unset variable and an empty one are different states, so the one found at the start is
    // put back.
    if (previous != nullptr)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove_all(folder);
    std::string text;
    EXPECT_TRUE(LoadsAsRichText(xml, &text));
    EXPECT_EQ(text, "ab");
}

TEST(RtfConverter, EveryTutorialTextLoads)
{
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VLT_RESOURCES_DIR) + "/Text Files")) {
        if (entry.path().extension() != ".rtf")
            continue;
        ++files;
        // Binary mode hands the bytes over unchanged, with no translation of line ends.
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra brackets around the first iterator keep this from being parsed as a function
        // declaration.
        const std::string rtf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Messages messages;
        std::string text;
        EXPECT_TRUE(LoadsAsRichText(Convert(rtf, &messages), &text)) << entry.path();
        // An empty or nearly empty document would load too, so some real text is demanded.
        EXPECT_GT(text.size(), 40u) << entry.path();
        // A backslash in the text would mean that RTF markup had come through as words.
        EXPECT_EQ(text.find('\\'), std::string::npos) << entry.path();
        // front() is evaluated only when the check fails, and then there is at least one line.
        EXPECT_TRUE(messages.lines.empty()) << entry.path() << ": " << messages.lines.front();
    }
    // Without this count an empty folder would let the test pass with nothing checked.
    EXPECT_GT(files, 40u);
}
