// The RTF tokeniser: bytes from the source, 256 at a time, turned into characters with a
// three-slot push-back store and grouped into parts (text runs, braces, keywords with their
// number, hex escapes).
#include <climits>
#include "dialogs/notes/RtfCore.h"

void string_init(string* s)
{
    s->text = std::string();
}

// Swapping with a temporary hands the heap memory to the temporary, which frees it at the end of
// the statement; string_reset only clears, so the storage can serve the next part.
void string_destroy(string* s)
{
    std::string().swap(s->text);
}

void string_reset(string* s)
{
    s->text.clear();
}

void append(string* s, const char* text)
{
    if (text != nullptr && *text != 0)
        s->text += text;
}

namespace {

constexpr int kReadSize = 256;
constexpr size_t kRunLength = 256;

// The newest character sits in slot 0 and is read back first; -1 marks an empty slot. A fourth
// push is reported as an error and drops the oldest character.
void push_char(internal_source* s, int c)
{
    if (s->ungot[2] != -1 && s->observer != nullptr && s->observer->cpp_error != nullptr)
        s->observer->cpp_error(s->observer, 2, "More than 3 ungot chars");
    s->ungot[2] = s->ungot[1];
    s->ungot[1] = s->ungot[0];
    s->ungot[0] = c;
}

// The next byte of the source, or -1 at the end of input (also once a short read is used up).
int read_byte(internal_source* s)
{
    // A fill shorter than the buffer counts as the end: after 100 of 256 bytes, position 100
    // returns -1 without asking the source again.
    if (s->buffer != nullptr && s->position >= s->count && s->count < s->capacity)
        return -1;
    if (s->position >= s->capacity) {
        if (s->buffer == nullptr) {
            s->buffer = new char[kReadSize];
            s->capacity = kReadSize;
        }
        const int read = s->source != nullptr && s->source->cpp_read != nullptr
                             ? s->source->cpp_read(s->source, s->buffer, kReadSize)
                             : 0;
        s->count = read > 0 ? (read < kReadSize ? read : kReadSize) : 0;
        s->position = 0;
        if (s->count == 0)
            return -1;
    }
    // The unsigned cast keeps a 0xFF byte at 255; as a signed char it would be -1 and look like
    // the end of input.
    return static_cast<unsigned char>(s->buffer[s->position++]);
}

// A zero byte is appended as an empty text, that is not at all: held in the part it would end
// the text there for every reader of the part's characters, and the rest of the run was lost.
void append_char(rtf_part* part, int c)
{
    if (c != 0)
        part->text.text.push_back(static_cast<char>(c));
}

// These characters end a name but belong to the next part, so the caller pushes them back.
bool ends_keyword_pushed(int c)
{
    return c == '\\' || c == '{' || c == '}' || c == ';';
}

// A space or newline here is the keyword's delimiter and is swallowed, never reported as text.
bool ends_keyword_consumed(int c)
{
    return c == ' ' || c == '\n' || c == -1;
}

// The parameter grows saturated: a magnitude beyond 2^31 stays there.
void add_digit(long long& magnitude, int digit)
{
    magnitude = magnitude * 10 + digit;
    if (magnitude > 2147483648LL)
        magnitude = 2147483648LL;
}

// Takes the first character after the backslash. "\fs24 " gives the name "fs", has_param 1 and
// param 24, with the space used up; "\b" followed by a brace leaves has_param 0 and pushes the
// brace back.
void read_keyword(internal_source* s, rtf_part* part, int c)
{
    part->kind = RTF_PART_COMMAND;
    bool negative = false;
    long long magnitude = 0;
    // name phase
    for (;;) {
        if (ends_keyword_consumed(c))
            goto done;
        if (ends_keyword_pushed(c)) {
            push_char(s, c);
            goto done;
        }
        if (c >= '0' && c <= '9') {
            part->has_param = 1;
            magnitude = c - '0';
            break;
        }
        if (c == '-') {
            part->has_param = 1;
            negative = true;
            break;
        }
        append_char(part, c);
        c = get_next_char(s);
    }
    // parameter phase
    for (;;) {
        c = get_next_char(s);
        if (c >= '0' && c <= '9') {
            add_digit(magnitude, c - '0');
            continue;
        }
        if (!ends_keyword_consumed(c))
            push_char(s, c);
        break;
    }
done:
    // The cap of 2147483648 lies one above INT_MAX, so it becomes INT_MIN after a minus and
    // INT_MAX without one.
    if (negative)
        part->param = magnitude >= 2147483648LL ? INT_MIN : static_cast<int>(-magnitude);
    else
        part->param = magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

// Runs with the backslash already consumed. Hex digits are handed on undecoded, and an escaped
// symbol keeps its backslash in the text, so that "\~" stays distinct from a plain "~".
void read_control(internal_source* s, rtf_part* part)
{
    const int c = get_next_char(s);
    if (c == '\'') {
        part->kind = RTF_PART_HEX;
        for (int i = 0; i < 2; ++i) {
            const int h = get_next_char(s);
            if (h == -1)
                break;
            append_char(part, h);
        }
        return;
    }
    if (c == '\\' || c == '{' || c == '}' || c == '~' || c == '_' || c == '-') {
        part->kind = RTF_PART_TEXT;
        append_char(part, '\\');
        append_char(part, c);
        return;
    }
    read_keyword(s, part, c);
}

// Newlines inside a run vanish, so "ab", newline, "cd" is one run "abcd". A semicolon does not
// stop a run; it is a part of its own only when it comes first.
void read_run(internal_source* s, rtf_part* part, int c)
{
    append_char(part, c);
    while (part->text.text.size() < kRunLength) {
        c = get_next_char(s);
        if (c == -1)
            break;
        if (c == '\n')
            continue;
        if (c == ' ' || c == '\\' || c == '{' || c == '}') {
            push_char(s, c);
            break;
        }
        append_char(part, c);
    }
}

// Expects the group's opening brace to have been read already, hence depth 0 at its own closing
// brace. With leaveClose that brace, still held in s->part, is delivered again by the next
// get_next_part.
void skip_block(internal_source* s, bool leaveClose)
{
    int depth = 0;
    for (;;) {
        rtf_part* part = get_next_part(s);
        if (part == nullptr)
            break;
        if (part->kind == RTF_PART_GROUP_OPEN) {
            ++depth;
        } else if (part->kind == RTF_PART_GROUP_CLOSE) {
            if (depth == 0)
                break;
            --depth;
        }
    }
    if (leaveClose)
        s->pushed_back = 1;
}

} // namespace

// Pushed-back characters come first and unchanged; fresh bytes lose carriage returns and have tabs
// turned into spaces.
int get_next_char(internal_source* s)
{
    if (s->ungot[0] != -1) {
        const int c = s->ungot[0];
        s->ungot[0] = s->ungot[1];
        s->ungot[1] = s->ungot[2];
        s->ungot[2] = -1;
        s->last_char = c;
        return c;
    }
    for (;;) {
        int c = read_byte(s);
        if (c == -1)
            return -1;
        if (c == '\r')
            continue;
        if (c == '\n' && s->last_char == '\\') {
            // backslash-newline is the keyword "par" with its delimiting space
            push_char(s, ' ');
            // The store was empty on reaching this loop, so three pushes fit, and the reverse
            // order makes the reads give 'p', 'a', 'r', ' '.
            push_char(s, 'r');
            push_char(s, 'a');
            c = 'p';
        } else if (c == '\t') {
            c = ' ';
        }
        s->last_char = c;
        return c;
    }
}

// Delivers bytes without the translation of get_next_char, for data in which carriage returns,
// tabs and newlines count.
int get_next_raw_byte(internal_source* s)
{
    int c = -1;
    if (s->ungot[0] != -1) {
        c = s->ungot[0];
        s->ungot[0] = s->ungot[1];
        s->ungot[1] = s->ungot[2];
        s->ungot[2] = -1;
    } else {
        c = read_byte(s);
    }
    s->last_char = -1;   // a backslash among the bytes starts no keyword after them
    return c;
}

// The source holds a single part that is reused, so the returned pointer shows new content after
// the next call. Null means the end of input.
rtf_part* get_next_part(internal_source* s)
{
    if (s->pushed_back) {
        s->pushed_back = 0;
        return &s->part;
    }
    rtf_part* part = &s->part;
    part->kind = RTF_PART_TEXT;
    part->has_param = 0;
    part->param = 0;
    string_reset(&part->text);

    int c;
    do
        c = get_next_char(s);
    while (c == '\n');
    switch (c) {
    case -1:
        return nullptr;
    // A run of spaces collapses into one text part holding one space.
    case ' ':
        do
            c = get_next_char(s);
        while (c == ' ');
        if (c != -1)
            push_char(s, c);
        append_char(part, ' ');
        break;
    case ';':
        append_char(part, ';');
        break;
    case '{':
        part->kind = RTF_PART_GROUP_OPEN;
        break;
    case '}':
        part->kind = RTF_PART_GROUP_CLOSE;
        break;
    case '\\':
        read_control(s, part);
        break;
    default:
        read_run(s, part, c);
        break;
    }
    return part;
}

// Yields the keywords of the current group only: text and hex parts are passed over, nested groups
// skipped whole. Null means the group's closing brace, now consumed, or the end of input.
rtf_part* get_next_command(internal_source* s)
{
    for (;;) {
        rtf_part* part = get_next_part(s);
        if (part == nullptr || part->kind == RTF_PART_GROUP_CLOSE)
            return nullptr;
        if (part->kind == RTF_PART_GROUP_OPEN)
            skip_block_to_outside(s);
        else if (part->kind == RTF_PART_COMMAND)
            return part;
    }
}

// Works for the latest part only, since there is one part and one flag.
void push_back_current_part(internal_source* s)
{
    s->pushed_back = 1;
}

void skip_block_to_end(internal_source* s)
{
    skip_block(s, true);
}

void skip_block_to_outside(internal_source* s)
{
    skip_block(s, false);
}

// Zero capacity and position make a later read_byte allocate a new buffer, and a second call
// deletes null, which does nothing.
void release_source(internal_source* s)
{
    string_destroy(&s->part.text);
    delete[] s->buffer;
    s->buffer = nullptr;
    s->capacity = 0;
    s->position = 0;
    s->count = 0;
}
