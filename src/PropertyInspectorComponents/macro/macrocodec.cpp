/*
 * Converts macros between MacroRecord and two message forms, a fixed little-endian binary layout
 * and compact JSON, and builds the short commands that start with "CRT". The exported functions
 * check pointers and limits, then choose a helper by mode; the helpers rely on those checks. JSON
 * is written through BoundedWriter and read through TextCursor, which searches for quoted member
 * names instead of building a tree. Failure is -1; encoders and builders otherwise return a byte
 * count, decoders 0. A decoder that fails may already have changed its output, so callers should
 * use it only after 0.
 */
#include "macrocodec.h"

#include "macrokeynames.h"

#include <cstring>

namespace {

const int kBinaryHeaderSize = 16;
const int kBinaryActionSize = 8;
// Four bytes of size followed by one event byte.
const int kBinaryHeadSize = 5;

// Also serves as the offset of an action: three actions take 16 + 24 = 40 bytes, and action 2
// starts at binarySize(2) = 32.
int binarySize(int actionCount) { return kBinaryHeaderSize + kBinaryActionSize * actionCount; }

// The low byte goes first whatever the machine's own byte order: 0x1234 is written as 34 12.
void putLe16(unsigned char *at, uint16_t value)
{
    at[0] = static_cast<unsigned char>(value & 0xFF);
    at[1] = static_cast<unsigned char>(value >> 8);
}

void putLe32(unsigned char *at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

uint16_t le16(const unsigned char *at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

uint32_t le32(const unsigned char *at)
{
    // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8)
           | (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

// Writes characters up to capacity - 1 and drops the rest.
struct BoundedWriter
{
    char *out;
    int limit;
    int position;

    void put(char c)
    {
        if (position < limit)
            out[position++] = c;
    }
    void text(const char *s)
    {
        for (; *s; ++s)
            put(*s);
    }
    // Escapes just the quote and the backslash, the two characters that would otherwise end or
    // alter the string when quotedString reads it.
    void quotedText(const char *s)
    {
        put('"');
        for (; *s; ++s) {
            if (*s == '"' || *s == '\\')
                put('\\');
            put(*s);
        }
        put('"');
    }
    void number(uint32_t value)
    {
        // Ten digits are enough for the largest 32-bit value, 4294967295. They are produced lowest
        // first and written in reverse, so 305 is collected as 5, 0, 3. The do-while makes zero
        // come out as one digit.
        char digits[10];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        while (count > 0)
            put(digits[--count]);
    }
};

// A read position in text that ends at `end` or at its first NUL.
struct TextCursor
{
    const char *at;
    const char *end;

    // The bound is tested before the character is read, so the cursor may stand at `end` itself.
    bool atEnd() const { return at >= end || *at == '\0'; }
    // Gives NUL at the end, which lets callers compare with an expected character without a bounds
    // check of their own.
    char peek() const { return atEnd() ? '\0' : *at; }
    void skipSpace()
    {
        while (!atEnd() && (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r'))
            ++at;
    }
    // Moves past the next occurrence of `needle`; false (cursor unchanged) when there is none.
    bool skipPast(const char *needle)
    {
        // Callers include the quotes in the needle, so a search for "key" in quotes does not stop
        // at "keyCode". The comparison stays below `end`, so a name cut off by it does not match.
        const size_t size = std::strlen(needle);
        for (const char *p = at; p < end && *p != '\0'; ++p) {
            size_t i = 0;
            while (i < size && p + i < end && p[i] == needle[i])
                ++i;
            if (i == size) {
                at = p + size;
                return true;
            }
        }
        return false;
    }
    // Reads a quoted string into `value` (cut to capacity - 1 characters); a backslash takes the
    // next character literally. The cursor stands on the opening quote.
    bool quotedString(char *value, int capacity)
    {
        if (peek() != '"')
            return false;
        ++at;
        int length = 0;
        while (!atEnd() && *at != '"') {
            if (*at == '\\') {
                ++at;
                if (atEnd())
                    break;
            }
            // Characters that do not fit are still consumed, so the cursor ends behind the closing
            // quote however long the string is. The capacity has to be at least 1 for the
            // terminator.
            if (length < capacity - 1)
                value[length++] = *at;
            ++at;
        }
        value[length] = '\0';
        if (!atEnd())
            ++at;
        return true;
    }
    // An optional minus and the decimal digits after it; 0 without digits. Saturates far above
    // any value a field holds.
    long long integer()
    {
        bool negative = false;
        if (peek() == '-') {
            negative = true;
            ++at;
        }
        long long value = 0;
        while (!atEnd() && *at >= '0' && *at <= '9') {
            // The test comes before the multiplication, so the value stays below 43 thousand
            // million and cannot overflow: twelve nines stop growing at 9999999999. Remaining
            // digits are still skipped.
            if (value < 0xFFFFFFFFLL)
                value = value * 10 + (*at - '0');
            ++at;
        }
        return negative ? -value : value;
    }
    // Moves past the closing brace of the object whose opening brace the cursor stands on.
    // Returns the position of the closing brace or null.
    const char *objectEnd()
    {
        // Braces inside strings are handled by the shared scanner. On failure the cursor does not
        // move.
        const int close = macro_json_object_end(at, static_cast<int>(end - at));
        if (close < 0)
            return nullptr;
        const char *brace = at + close;
        at = brace + 1;
        return brace;
    }
};

// The number in "M7" or "m7" when it is 1 to 255; 1 for every other value.
uint8_t macroIdFromText(const char *text)
{
    if ((text[0] != 'M' && text[0] != 'm') || text[1] < '0' || text[1] > '9')
        return 1;
    int value = 0;
    for (const char *p = text + 1; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        // Leaving as soon as 255 is passed keeps a long run of digits from overflowing. "M300"
        // goes 3, 30, 300 and yields 1; "M0" ends the loop with 0 and yields 1 as well.
        if (value > 255)
            return 1;
    }
    return value >= 1 ? static_cast<uint8_t>(value) : 1;
}

// The value of `"name"` inside [from, to): the cursor after its colon and white space.
bool memberValue(const char *from, const char *to, const char *name, TextCursor *value)
{
    // The search ends at the action's own closing brace, so a member missing here is not taken
    // from the next action. `value` is written only on success.
    TextCursor cursor = {from, to};
    if (!cursor.skipPast(name) || !cursor.skipPast(":"))
        return false;
    cursor.skipSpace();
    *value = cursor;
    return true;
}

// Reads the objects of the "actions" array; the cursor stands after its opening bracket.
void readJsonActions(TextCursor cursor, MacroRecord *out)
{
    // Objects beyond MACRO_MAX_ACTIONS are left unread.
    while (out->actionCount < MACRO_MAX_ACTIONS) {
        cursor.skipSpace();
        if (cursor.peek() != '{')
            return;
        const char *begin = cursor.at;
        const char *close = cursor.objectEnd();
        if (!close)
            return;
        // The action is counted before its members are read. Those it lacks keep the zeros that
        // decodeJson put into the record. The "key" name written by encodeJson is not read; the
        // code alone identifies the key.
        MacroAction &action = out->actions[out->actionCount++];
        TextCursor value = {};
        if (memberValue(begin, close, "\"keyCode\"", &value)) {
            const long long code = value.integer();
            // A code outside 1 to 65535 becomes 0 instead of being cut to 16 bits: 70000 gives 0,
            // not 4464.
            action.keyCode = code > 0 && code <= 0xFFFF ? static_cast<uint16_t>(code) : 0;
        }
        if (memberValue(begin, close, "\"timeInterval\"", &value)) {
            const long long interval = value.integer();
            action.timeInterval = interval > 0 ? static_cast<uint32_t>(interval) : 0;
        }
        // Only the first character counts: true and 1 mean down, anything else means up.
        if (memberValue(begin, close, "\"isKeyDown\"", &value))
            action.isKeyDown = value.peek() == 't' || value.peek() == '1' ? 1 : 0;
        cursor.skipSpace();
        if (cursor.peek() != ',')
            return;
        ++cursor.at;
    }
}

// The header holds the macro id at byte 0, the bind key count at 1, the bind keys from 2 and the
// action count at 10. Within an action the key code is at 0, the down flag at 2 and the interval
// at 4. decodeBinary reads the same offsets, so the two must change together.
int encodeBinary(const MacroRecord *record, char *out, int capacity)
{
    const int size = binarySize(record->actionCount);
    if (size > capacity)
        return -1;
    unsigned char *bytes = reinterpret_cast<unsigned char *>(out);
    // Clearing first gives the bytes that no field covers, such as byte 3 of each action, a fixed
    // value of zero.
    std::memset(bytes, 0, static_cast<size_t>(size));
    bytes[0] = record->macroId;
    bytes[1] = record->bindKeyCount;
    std::memcpy(bytes + 2, record->bindKeys, MACRO_MAX_BIND_KEYS);
    putLe16(bytes + 10, record->actionCount);
    for (int i = 0; i < record->actionCount; ++i) {
        unsigned char *at = bytes + binarySize(i);
        putLe16(at, record->actions[i].keyCode);
        at[2] = record->actions[i].isKeyDown;
        putLe32(at + 4, record->actions[i].timeInterval);
    }
    return size;
}

int encodeJson(const MacroRecord *record, char *out, int capacity)
{
    // One byte is held back from the writer for the terminating NUL.
    BoundedWriter writer = {out, capacity - 1, 0};
    writer.text("{\"macroId\":\"M");
    writer.number(record->macroId);
    writer.text("\",\"bindKeys\":[");
    for (int i = 0; i < record->bindKeyCount; ++i) {
        if (i > 0)
            writer.put(',');
        writer.number(record->bindKeys[i]);
    }
    writer.text("],\"actions\":[");
    for (int i = 0; i < record->actionCount; ++i) {
        const MacroAction &action = record->actions[i];
        if (i > 0)
            writer.put(',');
        writer.text("{\"key\":");
        const char *name = macro_codec_key_name(action.keyCode);
        if (name) {
            writer.quotedText(name);
        } else {
            // A code without a name is written as K and its number, so 300 becomes "K300".
            writer.text("\"K");
            writer.number(action.keyCode);
            writer.put('"');
        }
        writer.text(",\"keyCode\":");
        writer.number(action.keyCode);
        writer.text(",\"timeInterval\":");
        writer.number(action.timeInterval);
        writer.text(action.isKeyDown ? ",\"isKeyDown\":true}" : ",\"isKeyDown\":false}");
    }
    writer.text("]}");
    // The terminator is part of the returned count: 50 characters of text return 51.
    if (writer.position < writer.limit) {
        out[writer.position] = '\0';
        return writer.position + 1;
    }
    return writer.position;
}

int decodeBinary(const char *data, int length, MacroRecord *out)
{
    if (length < kBinaryHeaderSize)
        return -1;
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(data);
    std::memset(out, 0, sizeof(MacroRecord));
    out->macroId = bytes[0];
    out->bindKeyCount = bytes[1];
    std::memcpy(out->bindKeys, bytes + 2, MACRO_MAX_BIND_KEYS);
    out->actionCount = le16(bytes + 10);
    // The counts come from the message, so they are checked before the loop uses them as array
    // limits. Three actions need at least 40 bytes; extra bytes after the last action are ignored.
    if (out->bindKeyCount > MACRO_MAX_BIND_KEYS || out->actionCount > MACRO_MAX_ACTIONS
        || binarySize(out->actionCount) > length)
        return -1;
    for (int i = 0; i < out->actionCount; ++i) {
        const unsigned char *at = bytes + binarySize(i);
        out->actions[i].keyCode = le16(at);
        out->actions[i].isKeyDown = at[2];
        out->actions[i].timeInterval = le32(at + 4);
    }
    return 0;
}

int decodeJson(const char *data, int length, MacroRecord *out)
{
    std::memset(out, 0, sizeof(MacroRecord));
    TextCursor cursor = {data, data + length};
    cursor.skipSpace();
    if (cursor.peek() != '{')
        return -1;
    const char *begin = cursor.at;

    char text[16];
    if (!cursor.skipPast("\"macroId\"") || !cursor.skipPast(":"))
        return -1;
    cursor.skipSpace();
    if (!cursor.quotedString(text, sizeof text))
        return -1;
    out->macroId = macroIdFromText(text);

    // Each member is searched for from the opening brace again, so the three may come in whatever
    // order. All three have to be present.
    cursor.at = begin;
    if (!cursor.skipPast("\"bindKeys\"") || !cursor.skipPast("["))
        return -1;
    while (out->bindKeyCount < MACRO_MAX_BIND_KEYS) {
        cursor.skipSpace();
        // An empty list ends here with a count of 0.
        if (cursor.atEnd() || cursor.peek() == ']')
            break;
        out->bindKeys[out->bindKeyCount++] = static_cast<uint8_t>(cursor.integer());
        // Skips whatever follows the digits up to the next separator, so the loop moves on even
        // past an element that is no number: "12.5," gives 12.
        while (!cursor.atEnd() && cursor.peek() != ',' && cursor.peek() != ']')
            ++cursor.at;
        if (cursor.peek() != ',')
            break;
        ++cursor.at;
    }

    cursor.at = begin;
    if (!cursor.skipPast("\"actions\"") || !cursor.skipPast("["))
        return -1;
    // Reading stops quietly at a malformed action; those before it are kept and the result is
    // still 0.
    readJsonActions(cursor, out);
    return 0;
}

int decodeJsonHead(const char *data, int length, MacroHead *out)
{
    TextCursor cursor = {data, data + length};
    if (!cursor.skipPast("\"size\"") || !cursor.skipPast(":"))
        return -1;
    cursor.skipSpace();
    const long long size = cursor.integer();
    // Sizes below 1 become 0 and those above 0x7FFFFFFF are held there, so the cast cannot wrap.
    out->size = size >= 1 ? static_cast<int32_t>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size) : 0;
    // Set before the event is looked for, so a missing or different event leaves the size with
    // event 0.
    out->event = 0;

    // Starting over lets "event" stand before "size".
    cursor.at = data;
    char text[32];
    if (!cursor.skipPast("\"event\"") || !cursor.skipPast(":"))
        return -1;
    cursor.skipSpace();
    if (!cursor.quotedString(text, sizeof text) || std::strcmp(text, "record") != 0)
        return -1;
    out->event = 1;
    return 0;
}

// Writes "CRT" 0 0 and the command word; returns the length so far.
int writeCommandStart(const char *word, char *out)
{
    // The length is given explicitly because the two NULs belong to the command. There is no
    // bounds check here: callers make sure of ten bytes for a five-letter word.
    std::memcpy(out, "CRT\0\0", 5);
    const size_t size = std::strlen(word);
    std::memcpy(out + 5, word, size);
    return 5 + static_cast<int>(size);
}

} // namespace

extern "C" int macro_encode(const MacroRecord *record, int mode, char *out, int capacity)
{
    // Both encoders loop or copy by these counts, so they are held to the array sizes first.
    if (!record || !out || capacity <= 0 || record->actionCount > MACRO_MAX_ACTIONS
        || record->bindKeyCount > MACRO_MAX_BIND_KEYS)
        return -1;
    if (mode == MacroModeBinary)
        return encodeBinary(record, out, capacity);
    if (mode == MacroModeJson)
        return encodeJson(record, out, capacity);
    return -1;
}

extern "C" int macro_decode(const char *data, int length, int mode, MacroRecord *out)
{
    if (!data || !out || length <= 0)
        return -1;
    if (mode == MacroModeBinary)
        return decodeBinary(data, length, out);
    if (mode == MacroModeJson)
        return decodeJson(data, length, out);
    return -1;
}

extern "C" int macro_decode_head(const char *data, int length, int mode, MacroHead *out)
{
    if (!data || !out || length <= 0)
        return -1;
    if (mode == MacroModeJson)
        return decodeJsonHead(data, length, out);
    if (mode != MacroModeBinary || length < kBinaryHeadSize)
        return -1;
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(data);
    const int32_t size = static_cast<int32_t>(le32(bytes));
    // A size with its top bit set turns negative in the cast and is reported as 0.
    out->size = size > 0 ? size : 0;
    out->event = bytes[4];
    // Size and event are filled in even when the event is not 1 and the result is -1.
    return out->event == 1 ? 0 : -1;
}

// Tracks brace depth outside strings and returns the index of the brace that brings it back to 0.
// In {"key":"}"} the brace at 8 lies inside a string, so the answer is 10. Text that ends first
// gives -1.
extern "C" int macro_json_object_end(const char *text, int length)
{
    if (!text || length <= 0 || text[0] != '{')
        return -1;
    int depth = 0;
    bool inString = false;
    for (int i = 0; i < length && text[i] != '\0'; ++i) {
        const char c = text[i];
        if (inString) {
            // Stepping over the escaped character keeps \" from ending the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return i;
        }
    }
    return -1;
}

extern "C" int macro_build_reinf(int value, char *out, int capacity)
{
    // Ten bytes of command start plus one for the value.
    if (!out || capacity < 11)
        return -1;
    const int length = writeCommandStart("REINF", out);
    out[length] = static_cast<char>(value);
    return length + 1;
}

extern "C" int macro_build_rerec(char *out, int capacity)
{
    if (!out || capacity < 10)
        return -1;
    return writeCommandStart("REREC", out);
}

extern "C" int macro_build_rekey(int key, char *out, int capacity)
{
    if (!out || capacity < 11)
        return -1;
    const int length = writeCommandStart("REKEY", out);
    out[length] = static_cast<char>(key);
    return length + 1;
}

extern "C" int macro_build_reack(const char *list, int length, char *out, int capacity)
{
    // Besides the list, the command takes 13 bytes: ten at the start, two zeros and the closing
    // 0xFF, so a list of 20 needs 33. Subtracting from the capacity avoids the overflow that
    // adding 13 to a huge length could cause.
    if (!list || !out || length < 0 || length > capacity - 13)
        return -1;
    int at = writeCommandStart("REACK", out);
    out[at++] = 0;
    out[at++] = 0;
    std::memcpy(out + at, list, static_cast<size_t>(length));
    at += length;
    out[at++] = static_cast<char>(0xFF);
    return at;
}
