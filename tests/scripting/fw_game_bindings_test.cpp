#include "scripting/fw_game_bindings.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kolta/io/stream.h"
#include "scripting/fakes.h"
#include "scripting/lua_io_stream.h"
#include "scripting/luabind_support.h"

namespace {

using kolta::fw_game::ScriptStreamScope;

class Bindings : public scripting_fakes::LuaTest {
protected:
    // Runs body(stream) with an IOStream over the buffer; the script error or "".
    std::string with_stream(ScriptStreamScope& scope, const std::string& body) {
        if (!run("function stream_body_(stream) " + body + " end").empty()) return "bad body";
        auto result = kolta::scripting::call_script(luabind::globals(state)["stream_body_"], scope.wrapper());
        return result.ok ? std::string() : result.error;
    }
    std::string bytes(const std::stringbuf& buffer) { return buffer.str(); }
};

std::string u32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

TEST_F(Bindings, PositionsVectorsAndTheirOperators) {
    struct Case {
        const char* expression;
        const char* value;
    };
    const Case cases[] = {
        {"Position(1, 2) + Vector(Position(0, 0), Position(3, 4))", "4; 6"},
        {"Position(1, 2) + Vector(Position(0, 0), Position(3, 4)) == Position(4, 6)", "true"},
        {"(Vector(Position(0, 0), Position(3, 4)) + Position(1, 2)).__typename()", "class kolta::math::Vector2<float>"},
        {"Position(5, 5) - Position(1, 2)", "4; 3"},
        {"Vector(Position(1, 1), Position(4, 5)):length()", "5"},
        {"Vector(Position(0, 0), Position(1, 2)) * 3", "3; 6"},
        {"Vector(Position(0, 0), Position(3, 6)) / 3", "1; 2"},
        {"Position(1.5, 2)", "1.5; 2"},
        {"Position(0.5, 100)", "0.5; 100"},
        {"Dimensions(10, -3)", "10; -3"},
        {"Dimensions(3, 4):vector()", "3; 4"},
        {"Position(1, 2) == Vector(Position(0, 0), Position(1, 2))", "true"},
        {"Position(1, 2) == 3", "false"},
        {"Position(1, 2):__typename()", "class kolta::math::Point2<float>"},
        {"Point3(1, 2, 3).__typename()", "class kolta::math::Point3<float>"},
        {"Dimensions(1, 2).__typename()", "class kolta::math::Dimensions2<int>"},
        {"Point3(1, 2, 3):set_z(7):z()", "7"},
        {"Color(1, 2, 3):alpha()", "255"},
        {"Color(256 + 4, -1, 1e12, 300.7):red()", "4"},
        {"Color(256 + 4, -1, 1e12, 300.7):green()", "255"},
        {"Color(256 + 4, -1, 1e12, 300.7):alpha()", "44"},
        {"Dimensions(1e20, 0/0):width() == Dimensions(1e20, 0):width()", "true"},
        {"angle(Position(0, 0), Position(10, 0))", "-90"},
        {"length(Position(0, 0), Position(3, 4))", "5"},
        {"line_nearest_point(Position(2, 3), Position(2, 3), Position(9, 9))", "2; 3"},
        {"segment_is_intersect(Position(0, 0), Position(2, 2), Position(0, 2), Position(2, 0))", "true"},
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.expression), c.value) << c.expression;

    EXPECT_EQ(run("local d = Dimensions(3, 4) local same = d:set_width(5) assert(rawequal(d, same)) "
                  "assert(d:width() == 5 and d:height() == 4)"),
              "");
    EXPECT_EQ(run("local p = Position(1, 2) assert(rawequal(p:set_x(3):set_y(4), p)) assert(p == Position(3, 4))"), "");
    EXPECT_EQ(run("local v = Vector(Position(0, 0), Position(1, 2)) v:scale(2) assert(v:position() == Position(2, 4))"),
              "");
    EXPECT_NE(run("local v = 3 * Vector(Position(0, 0), Position(1, 2))"), "");
    EXPECT_NE(run("local p = Position(1)"), "");
}

TEST_F(Bindings, InterpolatorsFromScripts) {
    EXPECT_EQ(run(R"(
        local c = CubicInterpolatorF()
        c:add_key(0, 0) c:add_key(10, 2) c:set_loop()
        c:update(1.5) c:update(1.0)
        assert(c:time() == 0 and c:value() == 0 and c:value(1) == 5)
        local l = CubicInterpolator()
        assert(l:points_count() == 0)
        l:add_point(Position(10, 20), 3) l:add_point(Position(0, 0), 1)
        assert(l:added_point(1) == Position(10, 20) and l:added_time(2) == 1 and l:total_time() == 3)
        assert(l:point(2) == Position(5, 10))
        local s = CubicInterpolator3()
        s:add_point(Point3(0, 0, 0), 0) s:add_point(Point3(2, 4, 6), 2) s:set_z_ra(0)
        assert(s:point(1):x() == 1)
        local f = LinearInterpolatorF()
        f:add_key(0, 0) f:add_key(10, 2) f:add_key(99, 2)
        assert(f:value(1) == 5 and f:value(-1) == 0 and f:value(3) == 10 and f:total_time() == 2)
        f:update(1) assert(f:value() == 5)
    )"),
              "");
    const std::string error = run("CubicInterpolator():added_point(0)");
    EXPECT_NE(error.find("invalid vector<T> subscript"), std::string::npos) << error;
}

TEST_F(Bindings, PrintReplacesLuasOwn) {
    EXPECT_EQ(run("print('shown')"), "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Lua Message");
    EXPECT_EQ(run("wnd_print('nowhere') wnd_print_html('<b>x</b>') wnd_clear()"), "");
}

TEST_F(Bindings, ValuesSaveInTheirTypedForm) {
    std::stringbuf buffer(std::ios::in | std::ios::out);
    kolta::io::OStream out(&buffer);
    {
        ScriptStreamScope scope(out, state);
        EXPECT_EQ(with_stream(scope, "assert(not stream:loading()) assert(stream:serialize(true) == true)"), "");
    }
    EXPECT_EQ(bytes(buffer), std::string("\0", 1) + u32(7) + "boolean" + "\x01");

    std::stringbuf position_buffer(std::ios::in | std::ios::out);
    kolta::io::OStream position_out(&position_buffer);
    {
        ScriptStreamScope scope(position_out, state);
        EXPECT_EQ(with_stream(scope, "stream:save(Position(3, 4))"), "");
    }
    EXPECT_EQ(position_buffer.str().size(), 45u);

    std::stringbuf all(std::ios::in | std::ios::out);
    kolta::io::OStream all_out(&all);
    {
        ScriptStreamScope scope(all_out, state);
        EXPECT_EQ(with_stream(scope, R"(
            stream:save(nil) stream:save(0.1) stream:save('text') stream:save({})
            stream:save(Position(3, 4)) stream:save(Dimensions(5, -6)) stream:save(Vector(Position(0, 0), Position(1, 2)))
            stream:save(Point3(1, 2, 3)) stream:save(false)
            assert(stream:load() == nil)
        )"),
                  "");
    }
    kolta::io::IStream in(&all);
    ScriptStreamScope reading(in, state);
    EXPECT_EQ(with_stream(reading, R"(
        assert(stream:loading())
        assert(stream:serialize('ignored') == nil)
        local n = stream:load()
        assert(n ~= 0.1 and math.abs(n - 0.10000000149) < 1e-11, tostring(n))
        assert(stream:load() == 'text')
        assert(stream:load() == nil)
        assert(stream:load() == Position(3, 4))
        local d = stream:load()
        assert(d:width() == 5 and d:height() == -6)
        assert(stream:load() == Vector(Position(0, 0), Position(1, 2)))
        assert(stream:load() == nil)
        assert(stream:load() == false)
    )"),
              "");
    // Past the end: a stream error, not a value.
    const std::string error = with_stream(reading, "stream:load()");
    EXPECT_NE(error.find("i/o error"), std::string::npos) << error;
}

TEST_F(Bindings, AStreamKeptByAScriptIsCutLoose) {
    std::stringbuf buffer(std::ios::in | std::ios::out);
    kolta::io::OStream out(&buffer);
    {
        ScriptStreamScope scope(out, state);
        EXPECT_EQ(with_stream(scope, "kept = stream stream:save(1)"), "");
    }
    const std::string written = buffer.str();
    EXPECT_EQ(run("kept:save(2) assert(kept:serialize(3) == 3) assert(kept:load() == nil) assert(not kept:loading())"),
              "");
    EXPECT_EQ(buffer.str(), written);
}

}  // namespace
