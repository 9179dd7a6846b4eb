/*
 * Connects the reader's core, which calls plain function pointers, to objects with virtual
 * methods. An object's internal_init fills a table with its own address and captureless lambdas; a
 * lambda finds the object again through the table passed as its first argument and calls the
 * matching method. The attribute stack, font table, streams and picture file further down
 * implement those methods. Attribute calls have no effect until attrstack_push has made a level,
 * and a style must be registered before attr_push_style can find it. Constructing parsers::rtf
 * runs one whole conversion over the three tables.
 */
#include "dialogs/notes/RtfFormat.h"

#include <algorithm>
#include <cstdio>
#include <istream>
#include <ostream>

namespace format {

namespace {

// The cast must name the same interface class whose internal_init stored the address, not the
// class that implements it; any other type could give a wrong pointer.
template <class Object, class Table> Object* object_of(Table* table)
{
    return static_cast<Object*>(table->object);
}

processor* proc(__processor* t)
{
    return object_of<processor>(t);
}

// Building a std::string from a null pointer is undefined, so a null from the core becomes an
// empty string before the virtual call.
std::string text_of(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

} // namespace

__source* source::internal_init()
{
    // The table belongs to this object and is made once. A second call refills the same table and
    // returns the same pointer, so a caller must neither delete it nor use it after the object is
    // gone.
    __source* t = table<__source>();
    t->object = this;
    t->cpp_read = [](__source* s, char* buffer, int size) { return object_of<source>(s)->read(buffer, size); };
    t->cpp_open = [](__source* s) { object_of<source>(s)->open(); };
    t->cpp_close = [](__source* s) { object_of<source>(s)->close(); };
    return t;
}

__observer* observer::internal_init()
{
    __observer* t = table<__observer>();
    t->object = this;
    t->cpp_debug = [](__observer* o, const char* text) { object_of<observer>(o)->debug(text); };
    t->cpp_warning = [](__observer* o, int level, const char* text) { object_of<observer>(o)->warning(level, text); };
    t->cpp_error = [](__observer* o, int level, const char* text) { object_of<observer>(o)->error(level, text); };
    return t;
}

__image_mgr* image_mgr::internal_init()
{
    __image_mgr* t = table<__image_mgr>();
    t->object = this;
    t->cpp_put = [](__image_mgr* m, const unsigned char* bytes, int count) { object_of<image_mgr>(m)->put(bytes, count); };
    return t;
}

__processor* processor::internal_init()
{
    __processor* t = table<__processor>();
    t->object = this;
    t->cpp_attr_push = [](__processor* p, int kind, int value) { proc(p)->attr_push(kind, value); };
    t->cpp_attr_pop = [](__processor* p, int kind) { proc(p)->attr_pop(kind); };
    t->cpp_attrstack_push = [](__processor* p) { proc(p)->attrstack_push(); };
    t->cpp_attrstack_drop = [](__processor* p) { proc(p)->attrstack_drop(); };
    t->cpp_attr_drop_all = [](__processor* p) { proc(p)->attr_drop_all(); };
    t->cpp_attr_pop_all = [](__processor* p) { proc(p)->attr_pop_all(); };
    t->cpp_attr_pop_dump = [](__processor* p) { proc(p)->attr_pop_dump(); };
    t->cpp_attr_remove = [](__processor* p, const int* kinds, int count) { proc(p)->attr_remove(kinds, count); };
    // Enums cross the table as plain int and are cast back without a range check, so the core's
    // numbers have to agree with the enum in the header.
    t->cpp_attr_push_style = [](__processor* p, int type, int number) {
        proc(p)->attr_push_style(static_cast<attributes::style::types>(type), number);
    };
    t->cpp_begin = [](__processor* p) { proc(p)->begin(); };
    t->cpp_end = [](__processor* p) { proc(p)->end(); };
    t->cpp_text_start = [](__processor* p) { proc(p)->text_start(); };
    t->cpp_text_end = [](__processor* p) { proc(p)->text_end(); };
    t->cpp_paragraph_start = [](__processor* p, int style) { proc(p)->paragraph_start(style); };
    t->cpp_paragraph_end = [](__processor* p) { proc(p)->paragraph_end(); };
    t->cpp_title = [](__processor* p, const char* text) { proc(p)->title(text_of(text)); };
    t->cpp_keywords = [](__processor* p, const char* text) { proc(p)->keywords(text_of(text)); };
    t->cpp_author = [](__processor* p, const char* text) { proc(p)->author(text_of(text)); };
    t->cpp_summary = [](__processor* p, int category, int value) {
        proc(p)->summary(static_cast<summary_categories>(category), value);
    };
    t->cpp_hyperlink_base = [](__processor* p, const char* text) { proc(p)->hyperlink_base(text_of(text)); };
    t->cpp_font_smaller_begin = [](__processor* p) { proc(p)->font_smaller_begin(); };
    t->cpp_font_smaller_end = [](__processor* p) { proc(p)->font_smaller_end(); };
    t->cpp_translate_char = [](__processor* p, int c) { return proc(p)->translate_char(c); };
    t->cpp_print = [](__processor* p, const char* text) { proc(p)->print(text_of(text)); };
    t->cpp_print_symbol = [](__processor* p, const char* text) { proc(p)->print_symbol(text_of(text)); };
    t->cpp_print_forced_space = [](__processor* p) { proc(p)->print_forced_space(); };
    // The table speaks int, so the bool becomes exactly 1 or 0.
    t->cpp_print_unicode = [](__processor* p, int code) { return proc(p)->print_unicode(code) ? 1 : 0; };
    t->cpp_hyperlink = [](__processor* p, const char* text) { proc(p)->hyperlink(text_of(text)); };
    t->cpp_print_char = [](__processor* p, int code) { proc(p)->print_char(static_cast<special_characters>(code)); };
    t->cpp_table_begin = [](__processor* p) { proc(p)->table_begin(); };
    t->cpp_table_end = [](__processor* p) { proc(p)->table_end(); };
    t->cpp_table_cell_begin = [](__processor* p) { proc(p)->table_cell_begin(); };
    t->cpp_table_cell_end = [](__processor* p) { proc(p)->table_cell_end(); };
    t->cpp_table_row_begin = [](__processor* p) { proc(p)->table_row_begin(); };
    t->cpp_table_row_end = [](__processor* p) { proc(p)->table_row_end(); };
    // The core's descriptor and the one in this namespace are separate types, hence the copy field
    // by field. A processor that wants no picture data returns null, which is passed on as a null
    // table.
    t->cpp_image_begin = [](__processor* p, const ::image_descr* d) -> __image_mgr* {
        image_descr copy;
        copy.width = d->width;
        copy.height = d->height;
        copy.bpp = d->bpp;
        copy.type = d->type;
        copy.mapmode = d->mapmode;
        image_mgr* sink = proc(p)->image_begin(copy);
        return sink != nullptr ? sink->internal_init() : nullptr;
    };
    // The core holds only the sink's table; the processor gets back the object it returned from
    // image_begin, or null.
    t->cpp_image_end = [](__processor* p, __image_mgr* sink) {
        proc(p)->image_end(sink != nullptr ? object_of<image_mgr>(sink) : nullptr);
    };
    t->cpp_charset = [](__processor* p, int code) { proc(p)->charset(code); };
    t->cpp_codepage = [](__processor* p, int number) { proc(p)->codepage(number); };
    t->cpp_register_font = [](__processor* p, int number, const char* name) {
        proc(p)->register_font(number, name != nullptr ? name : "");
    };
    t->cpp_register_color = [](__processor* p, unsigned char r, unsigned char g, unsigned char b) {
        proc(p)->register_color(r, g, b);
    };
    // The entry is a local that dies with this call, so register_style has to copy what it wants
    // to keep.
    t->cpp_register_style = [](__processor* p, const TextStyle* s) {
        attributes::style entry;
        entry.number = s->number;
        entry.styrsid = s->styrsid;
        entry.bold = s->bold;
        entry.italic = s->italic;
        entry.font_size = s->fontSize;
        entry.font_number = s->fontNumber;
        entry.name = s->name;
        entry.type = static_cast<attributes::style::types>(s->type);
        proc(p)->register_style(entry);
    };
    return t;
}

namespace utils {

void attributes_stack::attr_push(int kind, int value)
{
    if (m_levels.empty())
        return;
    // the newest entry of a kind replaces an older one, so a level stays small
    level& top = m_levels.back();
    // Removing first and appending after also moves the kind to the newest place: (1,0), (12,10)
    // followed by a push of (1,0) gives (12,10), (1,0).
    top.erase(std::remove_if(top.begin(), top.end(), [kind](const auto& entry) { return entry.first == kind; }),
              top.end());
    top.emplace_back(kind, value);
}

void attributes_stack::attrstack_push()
{
    if (m_levels.empty())
        m_levels.emplace_back();
    else
        m_levels.push_back(m_levels.back());
}

void attributes_stack::attrstack_drop()
{
    // Dropping the copy uncovers the parent's level as it was before the group. An unmatched drop
    // on an empty stack is ignored.
    if (!m_levels.empty())
        m_levels.pop_back();
}

void attributes_stack::attr_pop(int kind)
{
    if (m_levels.empty())
        return;
    // Changes only the current group's copy, so the parent still has the attribute when this level
    // is dropped.
    level& top = m_levels.back();
    for (auto it = top.rbegin(); it != top.rend(); ++it) {
        if (it->first == kind) {
            // A reverse iterator's base() is one element further on, so next(it).base() points at
            // the entry itself. The erase invalidates the iterators, hence the immediate return.
            top.erase(std::next(it).base());
            return;
        }
    }
}

void attributes_stack::attr_drop_all()
{
    // Removes the level itself, while attr_pop_all keeps the level and only empties it.
    attrstack_drop();
}

void attributes_stack::attr_pop_all()
{
    if (!m_levels.empty())
        m_levels.back().clear();
}

void attributes_stack::attr_pop_dump()
{
    attr_pop_all();
}

void attributes_stack::attr_remove(const int* kinds, int count)
{
    if (m_levels.empty())
        return;
    level& top = m_levels.back();
    // A negative count is clamped to 0, which makes the list empty and leaves the level unchanged.
    while (!top.empty() && std::find(kinds, kinds + std::max(count, 0), top.back().first) != kinds + std::max(count, 0))
        top.pop_back();
}

const attributes::style* attributes_stack::find_style(style::types type, int number) const
{
    // The type is part of the key, so paragraph style 1 and character style 1 are separate
    // entries.
    const auto it = m_styles.find({int(type), number});
    return it != m_styles.end() ? &it->second : nullptr;
}

void attributes_stack::attr_push_style(style::types type, int number)
{
    const style* found = find_style(type, number);
    if (found == nullptr)
        return;
    const style entry = *found;   // the pushes below may not touch the table, but keep a copy
    // A field of -1 was not given by the style and leaves the attribute as it is; 0 removes it and
    // 1 adds it. Kinds 1, 2, 14 and 12 are the ones the b, i, f and fs keywords push.
    if (entry.bold == 0)
        attr_pop(1);
    else if (entry.bold == 1)
        attr_push(1, 0);
    if (entry.italic == 0)
        attr_pop(2);
    else if (entry.italic == 1)
        attr_push(2, 0);
    if (entry.font_number >= 0)
        attr_push(14, entry.font_number);
    if (entry.font_size >= 0)
        attr_push(12, rtf_font_points(entry.font_size));
}

void attributes_stack::register_style(const style& entry)
{
    // emplace does not overwrite: the first entry registered for a type and number stays, and a
    // later one is ignored.
    m_styles.emplace(std::make_pair(int(entry.type), entry.number), entry);
}

void fonts_stack::register_font(int number, const char* name)
{
    m_fonts[number] = name != nullptr ? name : "";
}

std::string fonts_stack::fontname(int number)
{
    // Because operator[] adds the missing entry, find_font returns true with an empty name for
    // this number afterwards.
    return m_fonts[number];
}

bool fonts_stack::find_font(int number, std::string& name) const
{
    const auto it = m_fonts.find(number);
    if (it == m_fonts.end())
        return false;
    name = it->second;
    return true;
}

int stream_source::read(char* buffer, int size)
{
    if (size <= 0)
        return 0;
    // A short read at the end is normal and gcount tells how much arrived: 100 bytes read in
    // blocks of 64 give 64, 36 and then 0.
    m_stream.read(buffer, size);
    return static_cast<int>(m_stream.gcount());
}

void stream_logger::write(const char* kind, const char* text)
{
    // Streaming a null char pointer is undefined, so null is written as no text. The flush puts
    // each line out at once, so it is not lost if the program stops later.
    m_stream << kind << (text != nullptr ? text : "") << '\n';
    m_stream.flush();
}

void stream_logger::debug(const char* text)
{
    write("DEBUG   : ", text);
}

void stream_logger::warning(int, const char* text)
{
    write("WARNING : ", text);
}

void stream_logger::error(int, const char* text)
{
    write("ERROR   : ", text);
}

// Binary mode keeps Windows from turning byte 10 into two bytes, which would damage a picture. If
// the file cannot be opened, nothing is thrown and put drops the bytes.
file_image_mgr::file_image_mgr(const std::string& path) : m_path(path), m_file(path, std::ios::binary | std::ios::trunc)
{
}

file_image_mgr::~file_image_mgr()
{
    // Windows does not normally remove a file that is still open, so the close has to come first.
    m_file.close();
    if (!m_path.empty())
        std::remove(m_path.c_str());
}

void file_image_mgr::put(const unsigned char* bytes, int count)
{
    if (count > 0 && m_file)
        m_file.write(reinterpret_cast<const char*>(bytes), count);
}

}   // namespace utils

namespace parsers {

rtf::rtf(source& input, processor& output, observer& log)
{
    // The tables live inside the three objects, so these must stay alive until the call returns.
    // Nothing is kept in the rtf object afterwards.
    rtf_process(input.internal_init(), output.internal_init(), log.internal_init());
}

}   // namespace parsers
}   // namespace format
