#include "scripting/bounded_library.h"

#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "scripting/script_bounds.h"

// Everything here runs inside Lua calls and may raise Lua errors (a longjmp): no object
// with a destructor lives on these frames.
namespace kolta::scripting {
namespace {

constexpr int kMaxCaptures = 32;
// Nested matcher calls before a pattern is refused as too complex (as the library's own).
constexpr int kMaxMatchDepth = 200;
// Matcher steps gathered before they are charged to the budget: charging costs a little.
constexpr std::uint32_t kStepsPerCharge = 4096;
// Bytes compared or copied that count as one step.
constexpr std::size_t kBytesPerStep = 16;
constexpr std::ptrdiff_t kCaptureUnfinished = -1;
constexpr std::ptrdiff_t kCapturePosition = -2;
constexpr char kEscape = '%';
constexpr const char* kSpecials = "^$*+?.([%-";

struct Capture {
    const char* init;
    std::ptrdiff_t length;
};

struct Matcher {
    lua_State* state;
    const char* source_begin;
    const char* source_end;
    const char* pattern_end;
    int level;
    int depth;
    std::uint32_t steps;
    Capture captures[kMaxCaptures];
};

void flush_steps(Matcher& m) {
    const std::uint32_t steps = m.steps;
    m.steps = 0;
    charge_script_steps(m.state, steps);
}

void step(Matcher& m, std::uint32_t count = 1) {
    m.steps += count;
    if (m.steps >= kStepsPerCharge) flush_steps(m);
}

void prepare(Matcher& m, lua_State* state, const char* source, std::size_t source_length, const char* pattern,
             std::size_t pattern_length) {
    m.state = state;
    m.source_begin = source;
    m.source_end = source + source_length;
    m.pattern_end = pattern + pattern_length;
    m.level = 0;
    m.depth = 0;
    m.steps = 0;
}

void restart(Matcher& m) {
    m.level = 0;
    m.depth = 0;
}

unsigned char byte_at(const char* p) { return static_cast<unsigned char>(*p); }

bool matches_class(int c, int class_letter) {
    bool result = false;
    switch (std::tolower(class_letter)) {
        case 'a': result = std::isalpha(c); break;
        case 'c': result = std::iscntrl(c); break;
        case 'd': result = std::isdigit(c); break;
        case 'g': result = std::isgraph(c); break;
        case 'l': result = std::islower(c); break;
        case 'p': result = std::ispunct(c); break;
        case 's': result = std::isspace(c); break;
        case 'u': result = std::isupper(c); break;
        case 'w': result = std::isalnum(c); break;
        case 'x': result = std::isxdigit(c); break;
        case 'z': result = c == 0; break;
        default: return class_letter == c;
    }
    return std::isupper(class_letter) ? !result : result;
}

// The end of the item at p (one character, a %-class or a set).
const char* item_end(Matcher& m, const char* p) {
    const char c = *p++;
    if (c == kEscape) {
        if (p >= m.pattern_end) luaL_error(m.state, "malformed pattern (ends with '%%')");
        return p + 1;
    }
    if (c == '[') {
        if (*p == '^') ++p;
        // The first character of a set is taken as it is, a ']' too.
        do {
            if (p >= m.pattern_end) luaL_error(m.state, "malformed pattern (missing ']')");
            if (*p++ == kEscape && p < m.pattern_end) ++p;
        } while (*p != ']');
        return p + 1;
    }
    return p;
}

// Whether c is in the set from '[' at p to its ']' at last.
bool matches_set(int c, const char* p, const char* last) {
    bool wanted = true;
    if (p[1] == '^') {
        wanted = false;
        ++p;
    }
    while (++p < last) {
        if (*p == kEscape) {
            ++p;
            if (matches_class(c, byte_at(p))) return wanted;
        } else if (p[1] == '-' && p + 2 < last) {
            p += 2;
            if (byte_at(p - 2) <= c && c <= byte_at(p)) return wanted;
        } else if (byte_at(p) == c) {
            return wanted;
        }
    }
    return !wanted;
}

// A set is looked through from its start for every character it is matched against: a long
// one costs in proportion.
void charge_set(Matcher& m, const char* p, const char* end) {
    step(m, static_cast<std::uint32_t>(static_cast<std::size_t>(end - p) / kBytesPerStep));
}

bool matches_item(Matcher& m, const char* s, const char* p, const char* end) {
    if (s >= m.source_end) return false;
    const int c = byte_at(s);
    switch (*p) {
        case '.': return true;
        case kEscape: return matches_class(c, byte_at(p + 1));
        case '[': charge_set(m, p, end); return matches_set(c, p, end - 1);
        default: return byte_at(p) == c;
    }
}

const char* match(Matcher& m, const char* s, const char* p);

const char* match_balance(Matcher& m, const char* s, const char* p) {
    if (p + 1 >= m.pattern_end) luaL_error(m.state, "malformed pattern (missing arguments to '%%b')");
    if (s >= m.source_end || *s != *p) return nullptr;
    const char open = *p, close = p[1];
    int depth = 1;
    while (++s < m.source_end) {
        step(m);
        if (*s == close) {
            if (--depth == 0) return s + 1;
        } else if (*s == open) {
            ++depth;
        }
    }
    return nullptr;
}

const char* max_expand(Matcher& m, const char* s, const char* p, const char* end) {
    std::ptrdiff_t count = 0;
    while (matches_item(m, s + count, p, end)) {
        ++count;
        step(m);
    }
    // The longest run first, then one shorter at a time.
    for (; count >= 0; --count) {
        if (const char* rest = match(m, s + count, end + 1)) return rest;
        step(m);
    }
    return nullptr;
}

const char* min_expand(Matcher& m, const char* s, const char* p, const char* end) {
    for (;;) {
        if (const char* rest = match(m, s, end + 1)) return rest;
        if (!matches_item(m, s, p, end)) return nullptr;
        ++s;
        step(m);
    }
}

const char* start_capture(Matcher& m, const char* s, const char* p, std::ptrdiff_t what) {
    if (m.level >= kMaxCaptures) luaL_error(m.state, "too many captures");
    m.captures[m.level] = {s, what};
    ++m.level;
    const char* rest = match(m, s, p);
    if (!rest) --m.level;
    return rest;
}

const char* end_capture(Matcher& m, const char* s, const char* p) {
    int open = m.level - 1;
    while (open >= 0 && m.captures[open].length != kCaptureUnfinished) --open;
    if (open < 0) luaL_error(m.state, "invalid pattern capture");
    m.captures[open].length = s - m.captures[open].init;
    const char* rest = match(m, s, p);
    if (!rest) m.captures[open].length = kCaptureUnfinished;
    return rest;
}

int capture_index(Matcher& m, int letter) {
    const int index = letter - '1';
    if (index < 0 || index >= m.level || m.captures[index].length == kCaptureUnfinished)
        luaL_error(m.state, "invalid capture index %%%d", index + 1);
    return index;
}

const char* match_capture(Matcher& m, const char* s, int letter) {
    const Capture& capture = m.captures[capture_index(m, letter)];
    const auto length = static_cast<std::size_t>(capture.length);
    step(m, static_cast<std::uint32_t>(length / kBytesPerStep) + 1);
    if (static_cast<std::size_t>(m.source_end - s) >= length && std::memcmp(capture.init, s, length) == 0)
        return s + length;
    return nullptr;
}

// The end of the match of the pattern from p against the subject from s, or null. Single
// items loop here; only the choices recurse.
const char* match(Matcher& m, const char* s, const char* p) {
    if (++m.depth > kMaxMatchDepth) luaL_error(m.state, "pattern too complex");
    for (;;) {
        step(m);
        if (p >= m.pattern_end) break;
        if (*p == '(') {
            s = p[1] == ')' ? start_capture(m, s, p + 2, kCapturePosition)
                            : start_capture(m, s, p + 1, kCaptureUnfinished);
            break;
        }
        if (*p == ')') {
            s = end_capture(m, s, p + 1);
            break;
        }
        if (*p == '$' && p + 1 == m.pattern_end) {
            if (s != m.source_end) s = nullptr;
            break;
        }
        if (*p == kEscape && p[1] == 'b') {
            s = match_balance(m, s, p + 2);
            if (!s) break;
            p += 4;
            continue;
        }
        if (*p == kEscape && p[1] == 'f') {
            p += 2;
            if (*p != '[') luaL_error(m.state, "missing '[' after '%%f' in pattern");
            const char* end = item_end(m, p);
            charge_set(m, p, end);
            const int before = s == m.source_begin ? 0 : byte_at(s - 1);
            const int here = s < m.source_end ? byte_at(s) : 0;
            if (matches_set(before, p, end - 1) || !matches_set(here, p, end - 1)) {
                s = nullptr;
                break;
            }
            p = end;
            continue;
        }
        if (*p == kEscape && std::isdigit(byte_at(p + 1))) {
            s = match_capture(m, s, byte_at(p + 1));
            if (!s) break;
            p += 2;
            continue;
        }
        const char* end = item_end(m, p);
        // Finding a set's end reads it through as well.
        if (*p == '[') charge_set(m, p, end);
        if (!matches_item(m, s, p, end)) {
            // Items that may match nothing are passed over.
            if (*end == '*' || *end == '?' || *end == '-') {
                p = end + 1;
                continue;
            }
            s = nullptr;
            break;
        }
        if (*end == '?') {
            if (const char* rest = match(m, s + 1, end + 1)) {
                s = rest;
                break;
            }
            p = end + 1;
            continue;
        }
        if (*end == '+') {
            s = max_expand(m, s + 1, p, end);
            break;
        }
        if (*end == '*') {
            s = max_expand(m, s, p, end);
            break;
        }
        if (*end == '-') {
            s = min_expand(m, s, p, end);
            break;
        }
        ++s;
        p = end;
    }
    --m.depth;
    return s;
}

void push_capture(Matcher& m, int index, const char* s, const char* e) {
    if (index >= m.level) {
        if (index != 0) luaL_error(m.state, "invalid capture index");
        lua_pushlstring(m.state, s, static_cast<std::size_t>(e - s));
        return;
    }
    const Capture& capture = m.captures[index];
    if (capture.length == kCaptureUnfinished) luaL_error(m.state, "unfinished capture");
    if (capture.length == kCapturePosition) {
        lua_pushinteger(m.state, static_cast<lua_Integer>(capture.init - m.source_begin + 1));
    } else {
        lua_pushlstring(m.state, capture.init, static_cast<std::size_t>(capture.length));
    }
}

// The captures, or the whole match when the pattern has none and s is given.
int push_captures(Matcher& m, const char* s, const char* e) {
    const int count = m.level == 0 && s ? 1 : m.level;
    luaL_checkstack(m.state, count, "too many captures");
    for (int i = 0; i < count; ++i) push_capture(m, i, s, e);
    return count;
}

bool has_specials(const char* pattern, std::size_t length) {
    // Zeros inside the pattern end strpbrk's look; the search goes on after each.
    std::size_t done = 0;
    do {
        if (std::strpbrk(pattern + done, kSpecials)) return true;
        done += std::strlen(pattern + done) + 1;
    } while (done <= length);
    return false;
}

// A position argument: negative counts from the end.
std::size_t relative_position(lua_Integer position, std::size_t length) {
    if (position >= 0) return static_cast<std::size_t>(position);
    const std::uint64_t back = static_cast<std::uint64_t>(-(position + 1)) + 1;
    if (back > length) return 0;
    return length - static_cast<std::size_t>(back) + 1;
}

int find_or_match(lua_State* state, bool find) {
    std::size_t source_length = 0, pattern_length = 0;
    const char* source = luaL_checklstring(state, 1, &source_length);
    const char* pattern = luaL_checklstring(state, 2, &pattern_length);
    std::size_t init = relative_position(luaL_optinteger(state, 3, 1), source_length);
    if (init < 1) init = 1;
    if (init > source_length + 1) {
        lua_pushnil(state);
        return 1;
    }
    if (find && (lua_toboolean(state, 4) || !has_specials(pattern, pattern_length))) {
        charge_script_steps(state, (source_length - init + 1) / kBytesPerStep);
        const char* found = nullptr;
        if (pattern_length == 0) {
            found = source + init - 1;
        } else if (pattern_length <= source_length - init + 1) {
            // Every place the first byte matches costs a comparison of up to the whole text
            // sought: a long run of that byte makes the search quadratic.
            Matcher counter;
            prepare(counter, state, source, source_length, pattern, pattern_length);
            const auto per_place = static_cast<std::uint32_t>(pattern_length / kBytesPerStep) + 1;
            const char* last = source + source_length - pattern_length;
            for (const char* at = source + init - 1; at <= last; ++at) {
                at = static_cast<const char*>(std::memchr(at, *pattern, static_cast<std::size_t>(last - at) + 1));
                if (!at) break;
                step(counter, per_place);
                if (std::memcmp(at + 1, pattern + 1, pattern_length - 1) == 0) {
                    found = at;
                    break;
                }
            }
        }
        if (!found) {
            lua_pushnil(state);
            return 1;
        }
        lua_pushinteger(state, static_cast<lua_Integer>(found - source + 1));
        lua_pushinteger(state, static_cast<lua_Integer>(found - source) + static_cast<lua_Integer>(pattern_length));
        return 2;
    }
    Matcher m;
    const bool anchored = *pattern == '^';
    if (anchored) {
        ++pattern;
        --pattern_length;
    }
    prepare(m, state, source, source_length, pattern, pattern_length);
    const char* start = source + init - 1;
    do {
        restart(m);
        if (const char* end = match(m, start, pattern)) {
            if (!find) return push_captures(m, start, end);
            lua_pushinteger(state, static_cast<lua_Integer>(start - source + 1));
            lua_pushinteger(state, static_cast<lua_Integer>(end - source));
            return push_captures(m, nullptr, nullptr) + 2;
        }
    } while (start++ < m.source_end && !anchored);
    lua_pushnil(state);
    return 1;
}

int bounded_find(lua_State* state) { return find_or_match(state, true); }
int bounded_match(lua_State* state) { return find_or_match(state, false); }

int gmatch_step(lua_State* state) {
    std::size_t source_length = 0, pattern_length = 0;
    const char* source = lua_tolstring(state, lua_upvalueindex(1), &source_length);
    const char* pattern = lua_tolstring(state, lua_upvalueindex(2), &pattern_length);
    Matcher m;
    prepare(m, state, source, source_length, pattern, pattern_length);
    for (const char* start = source + lua_tointeger(state, lua_upvalueindex(3)); start <= m.source_end; ++start) {
        restart(m);
        if (const char* end = match(m, start, pattern)) {
            // An empty match moves on by one, or it would be found again.
            lua_Integer next = end - source;
            if (end == start) ++next;
            lua_pushinteger(state, next);
            lua_replace(state, lua_upvalueindex(3));
            return push_captures(m, start, end);
        }
    }
    return 0;
}

int bounded_gmatch(lua_State* state) {
    luaL_checkstring(state, 1);
    luaL_checkstring(state, 2);
    lua_settop(state, 2);
    lua_pushinteger(state, 0);
    lua_pushcclosure(state, gmatch_step, 3);
    return 1;
}

// Appends the replacement text for the match s..e, its %0 .. %9 filled in.
void add_replacement_text(Matcher& m, luaL_Buffer& buffer, const char* s, const char* e) {
    std::size_t length = 0;
    const char* text = lua_tolstring(m.state, 3, &length);
    step(m, static_cast<std::uint32_t>(length / kBytesPerStep) + 1);
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] != kEscape) {
            luaL_addchar(&buffer, text[i]);
            continue;
        }
        ++i;
        if (!std::isdigit(byte_at(text + i))) {
            if (text[i] != kEscape) luaL_error(m.state, "invalid use of '%c' in replacement string", kEscape);
            luaL_addchar(&buffer, text[i]);
        } else if (text[i] == '0') {
            luaL_addlstring(&buffer, s, static_cast<std::size_t>(e - s));
        } else {
            push_capture(m, text[i] - '1', s, e);
            luaL_tolstring(m.state, -1, nullptr);
            lua_remove(m.state, -2);
            luaL_addvalue(&buffer);
        }
    }
}

void add_replacement(Matcher& m, luaL_Buffer& buffer, const char* s, const char* e, int type) {
    lua_State* state = m.state;
    if (type == LUA_TFUNCTION) {
        lua_pushvalue(state, 3);
        const int count = push_captures(m, s, e);
        lua_call(state, count, 1);
    } else if (type == LUA_TTABLE) {
        push_capture(m, 0, s, e);
        lua_gettable(state, 3);
    } else {
        add_replacement_text(m, buffer, s, e);
        return;
    }
    if (!lua_toboolean(state, -1)) {
        // nil or false keeps the matched text.
        lua_pop(state, 1);
        lua_pushlstring(state, s, static_cast<std::size_t>(e - s));
    } else if (!lua_isstring(state, -1)) {
        luaL_error(state, "invalid replacement value (a %s)", luaL_typename(state, -1));
    }
    luaL_addvalue(&buffer);
}

int bounded_gsub(lua_State* state) {
    std::size_t source_length = 0, pattern_length = 0;
    const char* source = luaL_checklstring(state, 1, &source_length);
    const char* pattern = luaL_checklstring(state, 2, &pattern_length);
    const int type = lua_type(state, 3);
    const lua_Integer most = luaL_optinteger(state, 4, static_cast<lua_Integer>(source_length) + 1);
    luaL_argcheck(state,
                  type == LUA_TNUMBER || type == LUA_TSTRING || type == LUA_TFUNCTION || type == LUA_TTABLE, 3,
                  "string/function/table expected");
    const bool anchored = *pattern == '^';
    if (anchored) {
        ++pattern;
        --pattern_length;
    }
    Matcher m;
    prepare(m, state, source, source_length, pattern, pattern_length);
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    lua_Integer count = 0;
    const char* s = source;
    while (count < most) {
        restart(m);
        const char* end = match(m, s, pattern);
        if (end) {
            ++count;
            add_replacement(m, buffer, s, end, type);
        }
        if (end && end > s) {
            s = end;
        } else if (s < m.source_end) {
            luaL_addchar(&buffer, *s++);
        } else {
            break;
        }
        if (anchored) break;
    }
    luaL_addlstring(&buffer, s, static_cast<std::size_t>(m.source_end - s));
    luaL_pushresult(&buffer);
    lua_pushinteger(state, count);
    return 2;
}

// The wrappers below keep the library's function as their upvalue and call it with the
// arguments as they came.
int call_library_function(lua_State* state) {
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, LUA_MULTRET);
    return lua_gettop(state);
}

// An empty piece repeated is empty: the library's loop would still run the count through.
int bounded_rep(lua_State* state) {
    std::size_t length = 0, separator_length = 0;
    luaL_checklstring(state, 1, &length);
    luaL_checkinteger(state, 2);
    luaL_optlstring(state, 3, "", &separator_length);
    if (length == 0 && separator_length == 0) {
        lua_pushliteral(state, "");
        return 1;
    }
    return call_library_function(state);
}

lua_Integer table_length(lua_State* state) {
    luaL_checktype(state, 1, LUA_TTABLE);
    return static_cast<lua_Integer>(luaL_len(state, 1));
}

// table.insert(t, [pos,] v) and table.remove(t [, pos]) move the elements after pos, as
// many as the length says, whatever length a __len metamethod makes up: the moves count.
int bounded_insert(lua_State* state) {
    const lua_Integer first_empty = table_length(state) + 1;
    lua_Integer position = first_empty;
    switch (lua_gettop(state)) {
        case 2: break;
        case 3:
            position = luaL_checkint(state, 2);
            luaL_argcheck(state, 1 <= position && position <= first_empty, 2, "position out of bounds");
            charge_script_steps(state, static_cast<std::uint64_t>(first_empty - position));
            for (lua_Integer i = first_empty; i > position; --i) {
                lua_rawgeti(state, 1, static_cast<int>(i - 1));
                lua_rawseti(state, 1, static_cast<int>(i));
            }
            break;
        default: return luaL_error(state, "wrong number of arguments to 'insert'");
    }
    lua_rawseti(state, 1, static_cast<int>(position));
    return 0;
}

int bounded_remove(lua_State* state) {
    const lua_Integer size = table_length(state);
    lua_Integer position = luaL_optint(state, 2, static_cast<int>(size));
    if (position != size) luaL_argcheck(state, 1 <= position && position <= size + 1, 1, "position out of bounds");
    if (position < size) charge_script_steps(state, static_cast<std::uint64_t>(size - position));
    lua_rawgeti(state, 1, static_cast<int>(position));
    for (; position < size; ++position) {
        lua_rawgeti(state, 1, static_cast<int>(position + 1));
        lua_rawseti(state, 1, static_cast<int>(position));
    }
    lua_pushnil(state);
    lua_rawseti(state, 1, static_cast<int>(position));
    return 1;
}

// A comparison made by C code (the default order, or a C function given as the order)
// costs about what a few instructions do.
constexpr std::uint64_t kStepsPerComparison = 2;

// The order the sort is given in place of the default one or of a C function (its
// upvalue): each comparison is counted. An order in Lua is counted by the hook.
int counted_order(lua_State* state) {
    charge_script_steps(state, kStepsPerComparison);
    if (lua_isnoneornil(state, lua_upvalueindex(1))) {
        lua_pushboolean(state, lua_compare(state, 1, 2, LUA_OPLT));
        return 1;
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushvalue(state, 1);
    lua_pushvalue(state, 2);
    lua_call(state, 2, 1);
    return 1;
}

// The sort compares n log n times on most tables but n squared times on some orders of
// their elements, which a script can make: every comparison counts.
int bounded_sort(lua_State* state) {
    luaL_checktype(state, 1, LUA_TTABLE);
    // Checked here, so that the error names the function the script called.
    if (!lua_isnoneornil(state, 2)) luaL_checktype(state, 2, LUA_TFUNCTION);
    if (lua_isnoneornil(state, 2) || lua_iscfunction(state, 2)) {
        lua_settop(state, 2);
        lua_pushcclosure(state, counted_order, 1);
    }
    return call_library_function(state);
}

// table.concat visits every element from i to j: a table of empty strings costs the
// visits and no memory.
int bounded_concat(lua_State* state) {
    std::size_t separator_length = 0;
    luaL_checktype(state, 1, LUA_TTABLE);
    const char* separator = luaL_optlstring(state, 2, "", &separator_length);
    int i = luaL_optint(state, 3, 1);
    const int last = lua_isnoneornil(state, 4) ? luaL_len(state, 1) : luaL_checkint(state, 4);
    Matcher counter;
    prepare(counter, state, "", 0, "", 0);
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    for (; i <= last; ++i) {
        step(counter);
        lua_rawgeti(state, 1, i);
        if (!lua_isstring(state, -1))
            luaL_error(state, "invalid value (%s) at index %d in table for 'concat'", luaL_typename(state, -1), i);
        luaL_addvalue(&buffer);
        if (i != last) luaL_addlstring(&buffer, separator, separator_length);
        // The last index may be the largest integer: no step past it.
        if (i == last) break;
    }
    luaL_pushresult(&buffer);
    return 1;
}

// Compiling reads the whole text, which may be one long comment: no memory, much work.
int bounded_load(lua_State* state) {
    std::size_t length = 0;
    if (lua_type(state, 1) == LUA_TSTRING) {
        lua_tolstring(state, 1, &length);
        charge_script_steps(state, length / kBytesPerStep);
    }
    return call_library_function(state);
}

// A full collection goes through everything the state holds; the cost counts as the
// bytes it holds, a few to the step (the collector follows pointers, slower than a copy).
constexpr std::size_t kBytesPerCollectionStep = 4;

int bounded_collectgarbage(lua_State* state) {
    static const char* const options[] = {"stop",     "restart",    "collect",   "count",        "step",
                                          "setpause", "setstepmul", "isrunning", "generational", "incremental",
                                          nullptr};
    enum { kCollect = 2, kStep = 4 };
    // Checked here, so that the error names the function the script called.
    const int option = luaL_checkoption(state, 1, "collect", options);
    std::size_t bytes = 0;
    if (option == kCollect) {
        bytes = script_memory_in_use(state);
    } else if (option == kStep) {
        // A step does about the kilobytes asked for (one when none), never more than a full
        // collection.
        const lua_Integer kilobytes = luaL_optinteger(state, 2, 0);
        const std::size_t in_use = script_memory_in_use(state);
        const auto asked = kilobytes > 0 ? static_cast<std::uint64_t>(kilobytes) : std::uint64_t(1);
        bytes = asked >= in_use / 1024 ? in_use : static_cast<std::size_t>(asked) * 1024;
    }
    charge_script_steps(state, bytes / kBytesPerCollectionStep);
    return call_library_function(state);
}

void replace_field(lua_State* state, const char* name, lua_CFunction function, bool keeps_original) {
    if (keeps_original) {
        lua_getfield(state, -1, name);
        lua_pushcclosure(state, function, 1);
    } else {
        lua_pushcfunction(state, function);
    }
    lua_setfield(state, -2, name);
}

}  // namespace

void install_bounded_library(lua_State* state) {
    lua_getglobal(state, LUA_STRLIBNAME);
    if (lua_istable(state, -1)) {
        replace_field(state, "find", bounded_find, false);
        replace_field(state, "match", bounded_match, false);
        replace_field(state, "gmatch", bounded_gmatch, false);
        replace_field(state, "gsub", bounded_gsub, false);
        replace_field(state, "rep", bounded_rep, true);
    }
    lua_pop(state, 1);
    lua_getglobal(state, LUA_TABLIBNAME);
    if (lua_istable(state, -1)) {
        replace_field(state, "insert", bounded_insert, false);
        replace_field(state, "remove", bounded_remove, false);
        replace_field(state, "sort", bounded_sort, true);
        replace_field(state, "concat", bounded_concat, false);
    }
    lua_pop(state, 1);
    lua_pushglobaltable(state);
    lua_getfield(state, -1, "load");
    if (lua_isfunction(state, -1)) {
        // loadstring, where it is there, is the same function.
        lua_getfield(state, -2, "loadstring");
        const bool same = lua_rawequal(state, -1, -2);
        lua_pop(state, 1);
        lua_pushcclosure(state, bounded_load, 1);
        if (same) {
            lua_pushvalue(state, -1);
            lua_setfield(state, -3, "loadstring");
        }
        lua_setfield(state, -2, "load");
    } else {
        lua_pop(state, 1);
    }
    lua_getfield(state, -1, "collectgarbage");
    if (lua_isfunction(state, -1)) {
        lua_pushcclosure(state, bounded_collectgarbage, 1);
        lua_setfield(state, -2, "collectgarbage");
    } else {
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
}

}  // namespace kolta::scripting
