// The RTF reader's vocabulary: one keyword table per first letter with each keyword's number
// rule and handler, and the handlers, most of which turn one keyword into one processor call;
// a few read a whole destination group (fonts, colours, styles, document information, fields).
#include <cctype>
#include "dialogs/notes/RtfCore.h"

namespace {

// Table functions are plain pointers with no object of their own, which is why the handlers pass
// this table again as the first argument of the call.
__processor* P(internal_processor* ip)
{
    return ip->processor;
}

internal_source* S(internal_processor* ip)
{
    return &ip->source;
}

// Covers the nine kinds 3 to 11 that the underline keywords push. The calls below pass the length
// as a literal 9, so a kind added here needs that number changed too.
const int underlines[] = {3, 8, 9, 10, 11, 5, 7, 6, 4};

// An attribute switched by a keyword: 0 turns it off, no number or any other turns it on.
int toggle(internal_processor* ip, rtf_part* part, int kind)
{
    // An attribute that is on is stored with value 0; its presence is what counts. "\b" and "\b1"
    // both push (1, 0), while "\b0" pops kind 1.
    if (part->has_param && part->param == 0)
        P(ip)->cpp_attr_pop(P(ip), kind);
    else
        P(ip)->cpp_attr_push(P(ip), kind, 0);
    return 0;
}

// For keywords that set an attribute and have no off form here. It returns 0 so that a handler can
// end with this call.
int push(internal_processor* ip, int kind, int value)
{
    P(ip)->cpp_attr_push(P(ip), kind, value);
    return 0;
}

int print_char(internal_processor* ip, int code)
{
    // The bridge casts the code straight to special_characters, so the numbers in the handlers
    // must match that enum: 13 is nonbreaking_hyphen, 16 end_of_paragraph, 26 line_break.
    P(ip)->cpp_print_char(P(ip), code);
    return 0;
}

// The text of the rest of the current group, nested groups included; its close is left to read.
std::string collect_group_text(internal_processor* ip)
{
    std::string text;
    int depth = 0;
    for (;;) {
        // A null part means the input has ended, and the text gathered so far is returned.
        // Keywords inside the group add nothing to it.
        rtf_part* part = get_next_part(S(ip));
        if (part == nullptr)
            break;
        if (part->kind == RTF_PART_GROUP_OPEN) {
            ++depth;
        } else if (part->kind == RTF_PART_GROUP_CLOSE) {
            // At depth 0 this close belongs to the group the caller is in. It goes back so that
            // the caller's loop can still see it and end or count down its own group.
            if (depth == 0) {
                push_back_current_part(S(ip));
                break;
            }
            --depth;
        } else if (part->kind == RTF_PART_TEXT) {
            text += part->text.text;
        }
    }
    return text;
}

// ---------------------------------------------------------------- attributes

int cmd_b(internal_processor* ip, rtf_part* p) { return toggle(ip, p, 1); }
int cmd_i(internal_processor* ip, rtf_part* p) { return toggle(ip, p, 2); }
int cmd_caps(internal_processor* ip, rtf_part* p) { return toggle(ip, p, 17); }
int cmd_scaps(internal_processor* ip, rtf_part* p) { return toggle(ip, p, 18); }
int cmd_shad(internal_processor* ip, rtf_part* p) { return toggle(ip, p, 19); }
int cmd_outl(internal_processor* ip, rtf_part* p) { return toggle(ip, p, 20); }
int cmd_super(internal_processor* ip, rtf_part* p) { return toggle(ip, p, 23); }
int cmd_up(internal_processor* ip, rtf_part* p) { return toggle(ip, p, 23); }
int cmd_sub(internal_processor* ip, rtf_part* p) { return toggle(ip, p, 24); }
int cmd_dn(internal_processor* ip, rtf_part* p) { return toggle(ip, p, 24); }
int cmd_strike(internal_processor* ip, rtf_part* p) { return toggle(ip, p, 25); }
int cmd_striked(internal_processor* ip, rtf_part* p) { return toggle(ip, p, 26); }
int cmd_strikedl(internal_processor* ip, rtf_part* p) { return toggle(ip, p, 26); }

int cmd_ul(internal_processor* ip, rtf_part* p)
{
    if (p->has_param && p->param == 0) {
        P(ip)->cpp_attr_remove(P(ip), underlines, 9);
        return 0;
    }
    return push(ip, 3, 0);
}

int cmd_ulnone(internal_processor* ip, rtf_part*)
{
    P(ip)->cpp_attr_remove(P(ip), underlines, 9);
    return 0;
}

int cmd_uld(internal_processor* ip, rtf_part*) { return push(ip, 4, 0); }
int cmd_ulw(internal_processor* ip, rtf_part*) { return push(ip, 5, 0); }
// Three thick underline keywords share kind 6, so a processor cannot tell them apart.
int cmd_ulth(internal_processor* ip, rtf_part*) { return push(ip, 6, 0); }
int cmd_ulthd(internal_processor* ip, rtf_part*) { return push(ip, 6, 0); }
int cmd_ulthdash(internal_processor* ip, rtf_part*) { return push(ip, 6, 0); }
int cmd_ulwave(internal_processor* ip, rtf_part*) { return push(ip, 7, 0); }
int cmd_uldb(internal_processor* ip, rtf_part*) { return push(ip, 8, 0); }
int cmd_uldash(internal_processor* ip, rtf_part*) { return push(ip, 9, 0); }
int cmd_uldashd(internal_processor* ip, rtf_part*) { return push(ip, 10, 0); }
int cmd_uldashdd(internal_processor* ip, rtf_part*) { return push(ip, 11, 0); }

int cmd_nosupersub(internal_processor* ip, rtf_part*)
{
    // Either kind may be in force, so both are popped; attributes_stack ignores a pop for a kind
    // it does not hold.
    P(ip)->cpp_attr_pop(P(ip), 23);
    P(ip)->cpp_attr_pop(P(ip), 24);
    return 0;
}

// Works like toggle but keeps the number as the value: "\embo5" pushes (21, 5), "\embo" pushes
// (21, 0) and "\embo0" pops kind 21.
int valued(internal_processor* ip, rtf_part* p, int kind)
{
    if (p->has_param && p->param == 0)
        P(ip)->cpp_attr_pop(P(ip), kind);
    else
        P(ip)->cpp_attr_push(P(ip), kind, p->has_param ? p->param : 0);
    return 0;
}

int cmd_emboss(internal_processor* ip, rtf_part* p) { return valued(ip, p, 21); }
int cmd_engrave(internal_processor* ip, rtf_part* p) { return valued(ip, p, 22); }

int cmd_expand(internal_processor* ip, rtf_part* p)
{
    // Without a number there is no amount to apply, so the spacing in force stays. A 0 returns to
    // normal spacing, and a negative number is pushed like a positive one.
    if (!p->has_param)
        return 0;
    if (p->param == 0)
        P(ip)->cpp_attr_pop(P(ip), 27);
    else
        P(ip)->cpp_attr_push(P(ip), 27, p->param);
    return 0;
}

int cmd_f(internal_processor* ip, rtf_part* p)
{
    // The number is kept in two places: as an attribute for the processor and in ip->font for the
    // reader. cmd_fonttbl files the fonts' code pages under the same numbers, so the two must
    // change together.
    ip->font = p->param;
    return push(ip, 14, p->param);
}
// The family keywords inside a font table do not get here, because cmd_fonttbl reads its whole
// group itself and passes over them.
int cmd_fnil(internal_processor* ip, rtf_part*) { return push(ip, 14, 0); }
int cmd_froman(internal_processor* ip, rtf_part*) { return push(ip, 14, 1); }
int cmd_fswiss(internal_processor* ip, rtf_part*) { return push(ip, 14, 2); }
int cmd_fmodern(internal_processor* ip, rtf_part*) { return push(ip, 14, 3); }
int cmd_fscript(internal_processor* ip, rtf_part*) { return push(ip, 14, 4); }
int cmd_fdecor(internal_processor* ip, rtf_part*) { return push(ip, 14, 5); }
int cmd_ftech(internal_processor* ip, rtf_part*) { return push(ip, 14, 6); }
// The number is in half-points and goes through the same conversion as in attr_push_style, so kind
// 12 has one unit whether the size comes from the text or from a style.
int cmd_fs(internal_processor* ip, rtf_part* p) { return push(ip, 12, rtf_font_points(p->param)); }
// The number is a position in the colour table, counted from 0 in the order in which cmd_colortbl
// registers the colours.
int cmd_cf(internal_processor* ip, rtf_part* p) { return push(ip, 15, p->param); }
// "cb" and "highlight" share kind 16, so in attributes_stack the later of the two replaces the
// earlier.
int cmd_cb(internal_processor* ip, rtf_part* p) { return push(ip, 16, p->param); }
int cmd_highlight(internal_processor* ip, rtf_part* p) { return push(ip, 16, p->param); }

int cmd_plain(internal_processor* ip, rtf_part*)
{
    // Both records of the font must be reset: the pop below clears the attribute, but ip->font
    // would still name the old font.
    ip->font = -1;   // back to the default font
    // In attributes_stack this empties the current level, inherited entries included, yet keeps
    // it, so the surrounding group has its attributes back after the close.
    P(ip)->cpp_attr_pop_all(P(ip));
    return 0;
}

int cmd_s(internal_processor* ip, rtf_part* p)
{
    // Paragraph and character styles are looked up by type as well as number, so "\s1" and "\cs1"
    // can mean different styles.
    P(ip)->cpp_attr_push_style(P(ip), TEXT_STYLE_PARAGRAPH, p->param);
    return 0;
}

int cmd_cs(internal_processor* ip, rtf_part* p)
{
    P(ip)->cpp_attr_push_style(P(ip), TEXT_STYLE_CHARACTER, p->param);
    return 0;
}

// ---------------------------------------------------------------- characters

int cmd_bullet(internal_processor* ip, rtf_part*) { return print_char(ip, 0); }
int cmd_rquote(internal_processor* ip, rtf_part*) { return print_char(ip, 2); }
int cmd_lquote(internal_processor* ip, rtf_part*) { return print_char(ip, 3); }
int cmd_rdblquote(internal_processor* ip, rtf_part*) { return print_char(ip, 4); }
int cmd_nonbreaking_space(internal_processor* ip, rtf_part*) { return print_char(ip, 5); }
int cmd_emdash(internal_processor* ip, rtf_part*) { return print_char(ip, 6); }
int cmd_endash(internal_processor* ip, rtf_part*) { return print_char(ip, 7); }
int cmd_nonbreaking_hyphen(internal_processor* ip, rtf_part*) { return print_char(ip, 13); }
int cmd_optional_hyphen(internal_processor* ip, rtf_part*) { return print_char(ip, 14); }
int cmd_ldblquote(internal_processor* ip, rtf_part*) { return print_char(ip, 15); }
// A paragraph break is reported as a character code here; the handler makes no paragraph_end call
// itself.
int cmd_par(internal_processor* ip, rtf_part*) { return print_char(ip, 16); }
int cmd_tab(internal_processor* ip, rtf_part*) { return print_char(ip, 25); }
int cmd_line(internal_processor* ip, rtf_part*) { return print_char(ip, 26); }

int cmd_u(internal_processor* ip, rtf_part* p)
{
    // The number is handed on exactly as the part holds it. RTF writes code units above 32767 as
    // negative numbers, as -3913 for U+F0B7, and no change of range happens here.
    P(ip)->cpp_print_unicode(P(ip), p->param);
    return 0;
}

// ---------------------------------------------------------------- character sets

int charset(internal_processor* ip, int code)
{
    P(ip)->cpp_charset(P(ip), code);
    return 0;
}

// The character set also gives the code page of 8-bit text until "ansicpg" names one.
int charset(internal_processor* ip, int code, int codepage)
{
    // Only the reader's own code page is set from this number. The processor is told the character
    // set, and its codepage method is called only for "ansicpg".
    ip->codepage = codepage;
    return charset(ip, code);
}

int cmd_ansi(internal_processor* ip, rtf_part*) { return charset(ip, 1, 1252); }
int cmd_mac(internal_processor* ip, rtf_part*) { return charset(ip, 2, 10000); }
int cmd_pc(internal_processor* ip, rtf_part*) { return charset(ip, 3, 437); }
int cmd_pca(internal_processor* ip, rtf_part*) { return charset(ip, 4, 850); }

int cmd_ansicpg(internal_processor* ip, rtf_part* p)
{
    // This overwrites the value the character set keyword gave: "\ansi\ansicpg932" sets 1252 first
    // and then 932. The order counts, as a character set keyword read later would replace 932
    // again.
    ip->codepage = p->param;
    P(ip)->cpp_codepage(P(ip), p->param);
    return 0;
}

// ---------------------------------------------------------------- pictures


int cmd_picw(internal_processor* ip, rtf_part* p)
{
    // Sizes count only while cmd_pict is reading a picture group; anywhere else the number is
    // ignored.
    if (ip->picture_mode)
        ip->image.width = p->param;
    return 0;
}

int cmd_pich(internal_processor* ip, rtf_part* p)
{
    if (ip->picture_mode)
        ip->image.height = p->param;
    return 0;
}

int cmd_wbmbitspixel(internal_processor* ip, rtf_part* p)
{
    if (ip->picture_mode)
        ip->image.bpp = p->param;
    return 0;
}

int picture_type(internal_processor* ip, int type)
{
    // The type is stored without a look at picture_mode. One set outside a picture does not reach
    // the next picture, because cmd_pict starts with a fresh descriptor.
    ip->image.type = type;
    return 0;
}

int cmd_jpegblip(internal_processor* ip, rtf_part*) { return picture_type(ip, 6); }
int cmd_pngblip(internal_processor* ip, rtf_part*) { return picture_type(ip, 7); }
int cmd_macpict(internal_processor* ip, rtf_part*) { return picture_type(ip, 2); }
int cmd_pnmetafile(internal_processor* ip, rtf_part*) { return picture_type(ip, 3); }

int cmd_wmetafile(internal_processor* ip, rtf_part* p)
{
    // "\wmetafile8" inside a picture gives type 1 and mapmode 8.
    ip->image.type = 1;
    if (ip->picture_mode)
        ip->image.mapmode = p->param;
    return 0;
}

// The keywords of a picture group that describe the picture; the rest are passed over.
rtf_handler picture_keyword(const rtf_part* part)
{
    // Names are compared whole. A row that needs a number gives null without one, so "\picw300"
    // sets the width but a bare "\picw" leaves it at 0.
    static const struct {
        const char* name;
        bool needsNumber;
        rtf_handler handler;
    } keywords[] = {{"picw", true, cmd_picw},         {"pich", true, cmd_pich},
                    {"wbmbitspixel", true, cmd_wbmbitspixel}, {"jpegblip", false, cmd_jpegblip},
                    {"pngblip", false, cmd_pngblip},  {"macpict", false, cmd_macpict},
                    {"pnmetafile", false, cmd_pnmetafile}, {"wmetafile", false, cmd_wmetafile}};
    for (const auto& k : keywords)
        if (part->text.text == k.name)
            return k.needsNumber && !part->has_param ? nullptr : k.handler;
    return nullptr;
}

// A picture group is one unit up to its close: its describing keywords, its data, and nested
// groups (picture properties, identifiers), which are skipped whole however much text they hold.
// The close is left to the block processor.
int cmd_pict(internal_processor* ip, rtf_part*)
{
    // The mode must be on before the loop, because cmd_picw, cmd_pich and cmd_wbmbitspixel do
    // nothing without it.
    ip->picture_mode = 1;
    // Clearing the descriptor keeps the size and mapmode of the previous picture out of this one.
    // Type 5 then stands until a format keyword replaces it.
    ip->image = image_descr();
    ip->image.type = 5;
    for (;;) {
        rtf_part* part = get_next_part(S(ip));
        if (part == nullptr)
            break;
        if (part->kind == RTF_PART_GROUP_CLOSE) {
            push_back_current_part(S(ip));
            break;
        }
        if (part->kind == RTF_PART_GROUP_OPEN) {
            // This skip takes the nested group's close as well, so the next close the loop meets
            // is the picture's own and no depth count is needed.
            skip_block_to_outside(S(ip));
        } else if (part->kind == RTF_PART_TEXT) {
            rtf_picture_data(ip, part);
        } else if (part->kind == RTF_PART_COMMAND) {
            // "\bin4" takes the next four bytes straight from the source, past the part reader,
            // which would take a brace among them for the end of the group. A missing number
            // counts as 0, and the end of the input stops the loop early.
            if (part->text.text == "bin") {
                // raw bytes, which may hold braces: passed over by their count
                for (int n = part->has_param ? part->param : 0; n > 0 && get_next_raw_byte(S(ip)) >= 0; --n) {
                }
            } else if (rtf_handler handler = picture_keyword(part)) {
                handler(ip, part);
            }
        }
    }
    // The sink is null when none was started, and then there is nothing to end. Clearing the
    // pointer after image_end keeps the next picture from writing to, or ending, a sink that is
    // already finished.
    if (ip->image_sink != nullptr) {
        P(ip)->cpp_image_end(P(ip), ip->image_sink);
        ip->image_sink = nullptr;
    }
    ip->picture_mode = 0;
    return 0;
}

// ---------------------------------------------------------------- no operation

int nothing(internal_processor*, rtf_part*) { return 0; }
// These handlers read no parts, so what follows the keyword is left to the caller. The handlers in
// the next section instead take the rest of their group from the source.
int cmd_ignore(internal_processor* ip, rtf_part* p) { return nothing(ip, p); }
int cmd_rtf(internal_processor* ip, rtf_part* p) { return nothing(ip, p); }
int cmd_page(internal_processor* ip, rtf_part* p) { return nothing(ip, p); }
int cmd_sect(internal_processor* ip, rtf_part* p) { return nothing(ip, p); }
int cmd_shp(internal_processor* ip, rtf_part* p) { return nothing(ip, p); }
int cmd_intbl(internal_processor* ip, rtf_part* p) { return nothing(ip, p); }
int cmd_bin(internal_processor* ip, rtf_part* p) { return nothing(ip, p); }
int cmd_header(internal_processor* ip, rtf_part* p) { return nothing(ip, p); }
int cmd_headerf(internal_processor* ip, rtf_part* p) { return nothing(ip, p); }
int cmd_headerl(internal_processor* ip, rtf_part* p) { return nothing(ip, p); }
int cmd_headerr(internal_processor* ip, rtf_part* p) { return nothing(ip, p); }
int cmd_footer(internal_processor* ip, rtf_part* p) { return nothing(ip, p); }
int cmd_footerf(internal_processor* ip, rtf_part* p) { return nothing(ip, p); }
int cmd_footerl(internal_processor* ip, rtf_part* p) { return nothing(ip, p); }
int cmd_footerr(internal_processor* ip, rtf_part* p) { return nothing(ip, p); }

// ---------------------------------------------------------------- skipped groups

int skip_group(internal_processor* ip, rtf_part*)
{
    // Stops before the group's close, which is left for the block that owns the group;
    // skip_block_to_outside takes the close too and would leave that block without its end.
    skip_block_to_end(S(ip));
    return 0;
}

int cmd_pgdsctbl(internal_processor* ip, rtf_part* p) { return skip_group(ip, p); }
int cmd_pntxta(internal_processor* ip, rtf_part* p) { return skip_group(ip, p); }
int cmd_pntxtb(internal_processor* ip, rtf_part* p) { return skip_group(ip, p); }
int cmd_tc(internal_processor* ip, rtf_part* p) { return skip_group(ip, p); }
int cmd_tcn(internal_processor* ip, rtf_part* p) { return skip_group(ip, p); }
int cmd_xe(internal_processor* ip, rtf_part* p) { return skip_group(ip, p); }

int cmd_generator(internal_processor* ip, rtf_part*)
{
    // The text is read only to be dropped, so that the name of the writing program does not end up
    // in the document.
    collect_group_text(ip);
    return 0;
}

// ---------------------------------------------------------------- destination groups

int cmd_fonttbl(internal_processor* ip, rtf_part*)
{
    // Depth 0 is the font table's own group, 1 a single font's entry, and 2 or more a group nested
    // in an entry. Only depth 1 supplies the number, code page and name; deeper groups are read
    // just to keep the count.
    int depth = 0;
    int number = 0;
    int codepage = 0;   // the font's own, from its character set or code page
    std::string name;
    // a name given in "\'hh" escapes (as a Japanese name is) is read in the font's code page,
    // else the document's, once its run of escapes ends
    std::string escaped;
    // The code page is taken by reference and looked up when the run ends, so an "fcharset" or
    // "cpg" that stands before the name in the entry is already in effect.
    const auto endEscapes = [&] {
        if (!escaped.empty())
            name += rtf_escaped_bytes_to_utf8(escaped, codepage > 0 ? codepage : ip->codepage);
        escaped.clear();
    };
    for (;;) {
        rtf_part* part = get_next_part(S(ip));
        if (part == nullptr)
            break;
        if (part->kind == RTF_PART_HEX) {
            const int byte = rtf_hex_byte(part);
            // rtf_hex_byte gives a negative value for a bad escape, which is left out of the name.
            if (depth == 1 && byte >= 0)
                escaped += static_cast<char>(byte);
            // Going straight on keeps the run open. A double-byte character arrives as two escapes
            // in a row, and decoding after the first would split it.
            continue;
        }
        // Any other part ends the run, and it must be decoded before that part is handled: text
        // that follows has to come after it in the name, and a close registers the name.
        endEscapes();
        switch (part->kind) {
        case RTF_PART_GROUP_OPEN:
            // A new entry starts without the number, name and code page of the one before.
            if (depth == 0) {
                name.clear();
                number = 0;
                codepage = 0;
                depth = 1;
            } else {
                ++depth;
            }
            break;
        case RTF_PART_COMMAND:
            // "cpg" wins over "fcharset" in either order: it always replaces the value, while
            // "fcharset" sets it only when none is known yet.
            if (depth == 1 && part->text.text == "f")
                number = part->has_param ? part->param : 0;
            else if (depth == 1 && part->text.text == "fcharset" && part->has_param && codepage == 0)
                codepage = rtf_charset_codepage(part->param);
            else if (depth == 1 && part->text.text == "cpg" && part->has_param && part->param > 0)
                codepage = part->param;
            break;
        case RTF_PART_TEXT:
            if (depth == 1)
                name += part->text.text;
            break;
        case RTF_PART_GROUP_CLOSE:
            if (depth == 1) {
                // A semicolon ends the entry in RTF and is not part of the name: "Arial;" is
                // registered as "Arial", and anything behind the semicolon is cut off as well.
                const size_t semicolon = name.find(';');
                if (semicolon != std::string::npos)
                    name.erase(semicolon);
                P(ip)->cpp_register_font(P(ip), number, name.c_str());
                // A number may be defined a second time. Erasing the old code page keeps a font
                // without one from taking over that of its predecessor.
                if (codepage > 0)
                    ip->font_codepages[number] = codepage;
                else
                    ip->font_codepages.erase(number);
                name.clear();
                depth = 0;
            } else if (depth > 1) {
                --depth;
            } else {
                // The close of the table itself goes back for the block that called the handler.
                push_back_current_part(S(ip));
                return 0;
            }
            break;
        default:
            break;
        }
    }
    return 0;
}

// Brings a component into one byte. Values above 255 lose their low bytes until they fit: 65535
// becomes 255, 32768 becomes 128 and 256 becomes 1. A negative value skips the loop and keeps only
// its low byte.
unsigned char colour_byte(int component)
{
    unsigned int c = static_cast<unsigned int>(component);
    if (component > 255)
        while (c > 255)
            c >>= 8;
    return static_cast<unsigned char>(c & 0xFF);
}

int cmd_colortbl(internal_processor* ip, rtf_part*)
{
    int red = 0;
    int green = 0;
    int blue = 0;
    for (;;) {
        rtf_part* part = get_next_part(S(ip));
        if (part == nullptr)
            break;
        if (part->kind == RTF_PART_COMMAND) {
            // "\red" without a number counts as 0.
            const int value = part->has_param ? part->param : 0;
            if (part->text.text == "red")
                red = value;
            else if (part->text.text == "green")
                green = value;
            else if (part->text.text == "blue")
                blue = value;
        } else if (part->kind == RTF_PART_GROUP_OPEN) {
            // Takes the nested group with its close, so the only close this loop meets is that of
            // the colour table.
            skip_block_to_outside(S(ip));
        } else if (part->kind == RTF_PART_TEXT && part->text.text == ";") {
            // Every ";" registers a colour, even with no component before it. An empty first entry
            // thus still takes place 0 as black, and "\red255\green0\blue0;" after it becomes
            // number 1, as "\cf1" expects.
            P(ip)->cpp_register_color(P(ip), colour_byte(red), colour_byte(green), colour_byte(blue));
            // Components left out of the next entry must start from 0, not from this colour.
            red = green = blue = 0;
        } else if (part->kind == RTF_PART_GROUP_CLOSE) {
            push_back_current_part(S(ip));
            break;
        }
    }
    return 0;
}

int cmd_stylesheet(internal_processor* ip, rtf_part*)
{
    // Depth 0 is the style sheet's own group, 1 a style's group and 2 a group nested in a style.
    int depth = 0;
    TextStyle style;
    for (;;) {
        rtf_part* part = get_next_part(S(ip));
        if (part == nullptr)
            break;
        const std::string& word = part->text.text;
        switch (part->kind) {
        case RTF_PART_GROUP_OPEN:
            if (depth == 0)
                style = TextStyle();
            ++depth;
            break;
        case RTF_PART_COMMAND:
            if (depth == 1) {
                // The keyword gives both the number and the type, so "\cs15" makes character style
                // 15. A group with none of the four keeps the number and type a new TextStyle
                // starts with.
                if (part->has_param && (word == "s" || word == "cs" || word == "ds" || word == "ts")) {
                    style.number = part->param;
                    style.type = word == "s"    ? TEXT_STYLE_PARAGRAPH
                                 : word == "cs" ? TEXT_STYLE_CHARACTER
                                 : word == "ds" ? TEXT_STYLE_SECTION
                                                : TEXT_STYLE_TABLE;
                } else if (word == "tsrowd") {
                    // Only the type changes, and the number from "\ts" stays. The order matters: a
                    // "\ts" after this keyword would set the type back to table.
                    style.type = TEXT_STYLE_TABLE_ROW;
                } else if (word == "styrsid" && part->has_param) {
                    style.styrsid = part->param;
                } else if (word == "b") {
                    style.bold = 1;
                } else if (word == "i") {
                    style.italic = 1;
                } else if (word == "fs" && part->has_param) {
                    // Stored in half-points as written; the conversion to points happens when the
                    // style is applied, so converting here would do it twice.
                    style.fontSize = part->param;
                } else if (word == "f" && part->has_param) {
                    style.fontNumber = part->param;
                }
            } else if (depth == 2) {
                // The first keyword of a nested group drops the rest of it, so its text cannot get
                // into the style's name. The close is still to come and is counted below.
                skip_block_to_end(S(ip));
            }
            break;
        case RTF_PART_TEXT:
            if (depth == 1)
                style.name += word;
            break;
        case RTF_PART_GROUP_CLOSE:
            if (depth >= 1) {
                // The processor is given a pointer to a local that is reused for the next style,
                // so it has to copy the fields, as the bridge does.
                P(ip)->cpp_register_style(P(ip), &style);
                style.name.clear();
                --depth;
            } else {
                push_back_current_part(S(ip));
                return 0;
            }
            break;
        default:
            break;
        }
    }
    return 0;
}

int cmd_info(internal_processor* ip, rtf_part*)
{
    // The entries are groups of their own, as in "{\info{\title A}{\nofpages3}}", so keywords
    // count only at depth 1.
    int depth = 0;
    for (;;) {
        rtf_part* part = get_next_part(S(ip));
        if (part == nullptr)
            break;
        if (part->kind == RTF_PART_GROUP_OPEN) {
            ++depth;
        } else if (part->kind == RTF_PART_GROUP_CLOSE) {
            if (depth == 0) {
                push_back_current_part(S(ip));
                break;
            }
            --depth;
        } else if (part->kind == RTF_PART_COMMAND && depth == 1) {
            // Word and number are copied out because collect_group_text reads further parts, after
            // which this part can no longer be relied on.
            const std::string word = part->text.text;
            const int value = part->param;
            if (word == "title" || word == "keywords" || word == "author" || word == "hlinkbase") {
                // The entry's close is left in the source; the loop reads it next and brings depth
                // back to 0. Taking it here would leave every later entry one level too deep.
                const std::string text = collect_group_text(ip);
                __processor* p = P(ip);
                if (word == "title")
                    p->cpp_title(p, text.c_str());
                else if (word == "keywords")
                    p->cpp_keywords(p, text.c_str());
                else if (word == "author")
                    p->cpp_author(p, text.c_str());
                else
                    p->cpp_hyperlink_base(p, text.c_str());
            } else if (word == "nofpages" || word == "nofwords" || word == "nofchars") {
                // The numbers 0, 1 and 2 are those of summary_categories, to which the bridge
                // casts them.
                P(ip)->cpp_summary(P(ip), word == "nofpages" ? 0 : word == "nofwords" ? 1 : 2, value);
            }
        }
    }
    return 0;
}

// The target of a "HYPERLINK" instruction: its first word, without the quotes around it.
std::string link_target(const std::string& text)
{
    const size_t start = text.find_first_not_of(' ');
    // Text that is empty or all blanks gives an empty target.
    if (start == std::string::npos)
        return std::string();
    if (text[start] == '"') {
        const size_t close = text.find('"', start + 1);
        // For "a.htm" in quotes, start is 0 and the closing quote is at 6, so five characters from
        // position 1 are taken. Blanks inside the quotes stay in the target. With no closing quote
        // the rest of the text is used.
        return text.substr(start + 1, close == std::string::npos ? std::string::npos : close - start - 1);
    }
    // With no blank after the word, find gives npos; the count is then far too large and substr
    // cuts it at the end of the text.
    return text.substr(start, text.find(' ', start) - start);
}

// The instruction of a field, with the text of its nested groups: "HYPERLINK" gives a link to
// its target; switches are passed over.
void read_field_instruction(internal_processor* ip)
{
    bool link = false;
    std::string target;
    for (int depth = 0;;) {
        rtf_part* part = get_next_part(S(ip));
        // This close is taken, not pushed back as in the other group readers. cmd_field would take
        // it for the field's own close and stop before it reached the result.
        if (part == nullptr || (part->kind == RTF_PART_GROUP_CLOSE && depth == 0))
            break;
        if (part->kind == RTF_PART_GROUP_OPEN)
            ++depth;
        else if (part->kind == RTF_PART_GROUP_CLOSE)
            --depth;
        else if (part->kind == RTF_PART_TEXT && !link && part->text.text == "HYPERLINK")
            link = true;
        else if (part->kind == RTF_PART_TEXT && link)
            target += part->text.text;
    }
    // Called once the whole instruction is read, and also with an empty target if no text followed
    // the word.
    if (link)
        P(ip)->cpp_hyperlink(P(ip), link_target(target).c_str());
}

int cmd_field(internal_processor* ip, rtf_part*)
{
    for (;;) {
        rtf_part* part = get_next_part(S(ip));
        if (part == nullptr)
            break;
        if (part->kind == RTF_PART_GROUP_CLOSE) {
            push_back_current_part(S(ip));
            break;
        }
        // Only the field's groups matter; loose keywords and text between them are passed over.
        if (part->kind != RTF_PART_GROUP_OPEN)
            continue;
        rtf_part* command = get_next_command(S(ip));
        if (command == nullptr)
            continue;   // a group without a keyword: its close is read
        if (command->text.text == "fldrslt") {
            // A result is read by process_block, which can meet another field and come back here.
            // The limit keeps deeply nested input from using up the call stack; a group beyond it
            // is skipped with a warning.
            if (ip->blocks >= kRtfMaxBlockDepth) {
                rtf_warning(ip, 2, "Groups nested too deeply: group skipped.");
                skip_block_to_outside(S(ip));
            } else {
                // the result is the field's visible text, in the enclosing paragraph: that
                // paragraph goes in and comes back, so that paragraphs never nest
                int* const open = ip->paragraph_state;
                // With no enclosing paragraph known, the result starts from state 0. Bit 0 of the
                // return value is the paragraph state, and it is written back so that the
                // enclosing block knows whether its paragraph is still open.
                const int result = process_block(ip, get_next_part(S(ip)), open != nullptr ? *open : 0, ip->blocks);
                if (open != nullptr)
                    *open = result & 1;
            }
        } else if (command->text.text == "*") {
            // "\*" only marks an optional destination; the keyword after it says which one. In
            // "{\*\fldinst ...}" that is the instruction, and any other such group is skipped
            // whole.
            rtf_part* destination = get_next_command(S(ip));
            if (destination == nullptr)
                continue;
            if (destination->text.text == "fldinst")
                read_field_instruction(ip);
            else
                skip_block_to_outside(S(ip));
        } else {
            // The group's close is skipped too, so the loop goes on directly behind it and does
            // not mistake it for the end of the field.
            skip_block_to_outside(S(ip));
        }
    }
    return 0;
}

} // namespace

// ---------------------------------------------------------------- the tables

#define ROW(k, flag, handler, description) {k, flag, handler, description}
// The null keyword is the only mark of a table's end. A table without this row would be searched
// past its last entry.
#define END_ROW {nullptr, 0, nullptr, nullptr}

// Holds the keywords that do not begin with a letter; rtf_keyword_table sends every such name
// here.
const rtf_keyword hashArray_other[] = {
    ROW("*", 0, cmd_ignore, nullptr),
    ROW("-", 0, cmd_optional_hyphen, "optional hyphen"),
    ROW("_", 0, cmd_nonbreaking_hyphen, "nonbreaking hyphen"),
    ROW("~", 0, cmd_nonbreaking_space, nullptr),
    END_ROW};

namespace {

// Rows may stand in any order, since rtf_find_keyword compares whole names: "ansi" does not hide
// "ansicpg".
const rtf_keyword hashArray_a[] = {ROW("ansi", 0, cmd_ansi, nullptr), ROW("ansicpg", 0, cmd_ansicpg, nullptr), END_ROW};
const rtf_keyword hashArray_b[] = {ROW("b", 0, cmd_b, nullptr), ROW("bullet", 0, cmd_bullet, nullptr),
                                   ROW("bin", 0, cmd_bin, "picture is binary"), END_ROW};
// A row with a null handler marks a keyword that is known but has nothing to run. rtf_find_keyword
// returns it like any other row, so the handler must be tested before it is called.
const rtf_keyword hashArray_c[] = {
    ROW("caps", 0, cmd_caps, nullptr),
    ROW("cb", 1, cmd_cb, nullptr),
    ROW("cf", 1, cmd_cf, nullptr),
    ROW("colortbl", 0, cmd_colortbl, "color table"),
    ROW("cols", 0, nullptr, "columns (not implemented)"),
    ROW("column", 0, nullptr, "column break (not implemented)"),
    ROW("cs", 1, cmd_cs, "Section style"),
    ROW("cbpat", 0, nullptr, "Paragraph Shading"),
    ROW("cellx", 0, nullptr, "Table Definitions"),
    ROW("cfpat", 0, nullptr, nullptr),
    ROW("cgrid", 0, nullptr, nullptr),
    ROW("charrsid", 0, nullptr, "Revision Mark (ignore)"),
    ROW("clbgbcross", 0, nullptr, nullptr),
    ROW("clbgbdiag", 0, nullptr, nullptr),
    ROW("clbgbkbdiag", 0, nullptr, nullptr),
    ROW("clbgbkcross", 0, nullptr, nullptr),
    ROW("clbgbkdcross", 0, nullptr, nullptr),
    ROW("clbgbkfdiag", 0, nullptr, nullptr),
    ROW("clbgbkhor", 0, nullptr, nullptr),
    ROW("clbgbkvert", 0, nullptr, nullptr),
    ROW("clbgdcross", 0, nullptr, nullptr),
    ROW("clbgfdiag", 0, nullptr, nullptr),
    ROW("clbghoriz", 0, nullptr, nullptr),
    ROW("clbgvert", 0, nullptr, nullptr),
    ROW("clbrdrb", 0, nullptr, nullptr),
    ROW("clbrdrl", 0, nullptr, nullptr),
    ROW("clbrdrr", 0, nullptr, nullptr),
    ROW("clbrdrt", 0, nullptr, nullptr),
    ROW("clcbpat", 0, nullptr, nullptr),
    ROW("clcfpat", 0, nullptr, nullptr),
    ROW("clmgf", 0, nullptr, nullptr),
    ROW("clmrg", 0, nullptr, nullptr),
    ROW("clshdng", 0, nullptr, nullptr),
    END_ROW};
const rtf_keyword hashArray_d[] = {ROW("deff", 0, nullptr, "Default Font"), ROW("dn", 0, cmd_dn, nullptr), END_ROW};
const rtf_keyword hashArray_e[] = {ROW("emdash", 0, cmd_emdash, nullptr), ROW("endash", 0, cmd_endash, nullptr),
                                   ROW("embo", 0, cmd_emboss, nullptr), ROW("expand", 0, cmd_expand, nullptr),
                                   ROW("expnd", 0, cmd_expand, nullptr), END_ROW};
const rtf_keyword hashArray_f[] = {
    ROW("f", 1, cmd_f, nullptr),           ROW("fdecor", 0, cmd_fdecor, nullptr),
    ROW("fmodern", 0, cmd_fmodern, nullptr), ROW("fnil", 0, cmd_fnil, nullptr),
    ROW("fonttbl", 0, cmd_fonttbl, "font table"), ROW("froman", 0, cmd_froman, nullptr),
    ROW("fs", 1, cmd_fs, nullptr),         ROW("fscript", 0, cmd_fscript, nullptr),
    ROW("fswiss", 0, cmd_fswiss, nullptr),   ROW("ftech", 0, cmd_ftech, nullptr),
    ROW("field", 0, cmd_field, nullptr),     ROW("footer", 0, cmd_footer, nullptr),
    ROW("footerf", 0, cmd_footerf, nullptr), ROW("footerl", 0, cmd_footerl, nullptr),
    ROW("footerr", 0, cmd_footerr, nullptr), END_ROW};
const rtf_keyword hashArray_g[] = {ROW("generator", 0, cmd_generator, nullptr), END_ROW};
const rtf_keyword hashArray_h[] = {ROW("highlight", 0, cmd_highlight, nullptr), ROW("header", 0, cmd_header, nullptr),
                                   ROW("headerf", 0, cmd_headerf, nullptr), ROW("headerl", 0, cmd_headerl, nullptr),
                                   ROW("headerr", 0, cmd_headerr, nullptr),
                                   ROW("hl", 0, cmd_ignore, "hyperlink within object"), END_ROW};
const rtf_keyword hashArray_i[] = {ROW("i", 0, cmd_i, nullptr), ROW("info", 0, cmd_info, nullptr),
                                   ROW("insrsid", 0, nullptr, "Revision Mark (ignore)"),
                                   ROW("intbl", 0, cmd_intbl, nullptr), ROW("impr", 0, cmd_engrave, nullptr), END_ROW};
const rtf_keyword hashArray_j[] = {ROW("jpegblip", 0, cmd_jpegblip, nullptr), END_ROW};
const rtf_keyword hashArray_l[] = {ROW("ldblquote", 0, cmd_ldblquote, nullptr), ROW("line", 0, cmd_line, nullptr),
                                   ROW("lquote", 0, cmd_lquote, nullptr), END_ROW};
const rtf_keyword hashArray_m[] = {ROW("mac", 0, cmd_mac, nullptr), ROW("macpict", 0, cmd_macpict, nullptr), END_ROW};
const rtf_keyword hashArray_n[] = {ROW("nosupersub", 0, cmd_nosupersub, nullptr), END_ROW};
const rtf_keyword hashArray_o[] = {ROW("outl", 0, cmd_outl, nullptr), END_ROW};
// "pict" is the only row in these tables with rule 2; the others have 0 or 1.
const rtf_keyword hashArray_p[] = {
    ROW("page", 0, cmd_page, nullptr),         ROW("par", 0, cmd_par, nullptr),
    ROW("pc", 0, cmd_pc, nullptr),             ROW("pca", 0, cmd_pca, nullptr),
    ROW("pich", 1, cmd_pich, nullptr),         ROW("pict", 2, cmd_pict, "picture"),
    ROW("picw", 1, cmd_picw, nullptr),         ROW("pgdsctbl", 0, cmd_pgdsctbl, "hgw"),
    ROW("plain", 0, cmd_plain, nullptr),       ROW("pngblip", 0, cmd_pngblip, nullptr),
    ROW("pnmetafile", 0, cmd_pnmetafile, nullptr), ROW("pntxta", 0, cmd_pntxta, "hgw"),
    ROW("pntxtb", 0, cmd_pntxtb, "hgw"),       END_ROW};
const rtf_keyword hashArray_r[] = {ROW("rdblquote", 0, cmd_rdblquote, nullptr), ROW("rquote", 0, cmd_rquote, nullptr),
                                   ROW("rtf", 0, cmd_rtf, nullptr), END_ROW};
const rtf_keyword hashArray_s[] = {
    ROW("s", 1, cmd_s, "style"),     ROW("sect", 0, cmd_sect, "section break"), ROW("scaps", 0, cmd_scaps, nullptr),
    ROW("super", 0, cmd_super, nullptr), ROW("sub", 0, cmd_sub, nullptr),     ROW("shad", 0, cmd_shad, nullptr),
    ROW("strike", 0, cmd_strike, nullptr), ROW("striked", 0, cmd_striked, nullptr),
    ROW("strikedl", 0, cmd_strikedl, nullptr), ROW("stylesheet", 0, cmd_stylesheet, "style sheet"),
    ROW("shp", 0, cmd_shp, "drawn shape"), END_ROW};
const rtf_keyword hashArray_t[] = {ROW("tab", 0, cmd_tab, nullptr), ROW("tc", 0, cmd_tc, "TOC entry"),
                                   ROW("tcn", 0, cmd_tcn, "TOC entry"), END_ROW};
const rtf_keyword hashArray_u[] = {
    ROW("u", 0, cmd_u, nullptr),          ROW("ul", 0, cmd_ul, nullptr),         ROW("up", 0, cmd_up, nullptr),
    ROW("uld", 0, cmd_uld, nullptr),      ROW("uldash", 0, cmd_uldash, nullptr), ROW("uldashd", 0, cmd_uldashd, nullptr),
    ROW("uldashdd", 0, cmd_uldashdd, nullptr), ROW("uldb", 0, cmd_uldb, nullptr), ROW("ulnone", 0, cmd_ulnone, nullptr),
    ROW("ulth", 0, cmd_ulth, nullptr),    ROW("ulthd", 0, cmd_ulthd, nullptr),   ROW("ulthdash", 0, cmd_ulthdash, nullptr),
    ROW("ulw", 0, cmd_ulw, nullptr),      ROW("ulwave", 0, cmd_ulwave, nullptr), END_ROW};
const rtf_keyword hashArray_v[] = {ROW("v", 0, nullptr, "Hidden Text"), END_ROW};
const rtf_keyword hashArray_w[] = {ROW("wbmbitspixel", 1, cmd_wbmbitspixel, nullptr),
                                   ROW("wmetafile", 0, cmd_wmetafile, nullptr), END_ROW};
const rtf_keyword hashArray_x[] = {ROW("xe", 0, cmd_xe, "index entry"), END_ROW};

} // namespace

// The index is the letter's distance from 'a'. The letters k, q, y and z have no table, so a first
// keyword under one of them needs a new table here as well as its row.
const rtf_keyword* const hash[26] = {
    hashArray_a, hashArray_b, hashArray_c, hashArray_d, hashArray_e, hashArray_f, hashArray_g,
    hashArray_h, hashArray_i, hashArray_j, nullptr,     hashArray_l, hashArray_m, hashArray_n,
    hashArray_o, hashArray_p, nullptr,     hashArray_r, hashArray_s, hashArray_t, hashArray_u,
    hashArray_v, hashArray_w, hashArray_x, nullptr,     nullptr};

const rtf_keyword* rtf_keyword_table(const char* name)
{
    const unsigned char first = static_cast<unsigned char>(name[0]);
    // The range test comes first because isalpha may accept bytes above 127 in some locales, and
    // those would index outside the 26 entries. An empty name begins with the zero byte and goes
    // to the other table.
    if (first < 0x80 && std::isalpha(first))
        return hash[std::tolower(first) - 'a'];
    return hashArray_other;
}

const rtf_keyword* rtf_find_keyword(const char* name)
{
    const rtf_keyword* table = rtf_keyword_table(name);
    // A letter without a table and a name without a row both give null, so a caller sees one
    // result for an unknown keyword.
    if (table == nullptr)
        return nullptr;
    // The search is linear and returns the first match, so a second row with the same keyword
    // would never be reached.
    for (const rtf_keyword* row = table; row->keyword != nullptr; ++row)
        if (std::string(row->keyword) == name)
            return row;
    return nullptr;
}
