// Batches over the device's dynamic vertex buffers, on the recording fake: when a range
// is drawn (full, flushed, ended), where ranges lie in the buffer and when it is discarded.
#include "d3d/batch_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "d3d/d3d.h"
#include "d3d/soft_device.h"
#include "fake_device_test.h"

namespace kolta::g::d3d {
namespace {

class BatchRendererTest : public fake::FakeDeviceTest {
protected:
    void SetUp() override {
        FakeDeviceTest::SetUp();
        create_device();
        api->journal->clear();
    }
    // The draw calls of the journal, in order.
    std::vector<std::string> draws() const {
        std::vector<std::string> out;
        for (const auto& s : *api->journal)
            if (s.rfind("DrawPrimitive", 0) == 0)
                out.push_back(s);
        return out;
    }
    static _D3DTLVERTEX v(float x, float y) {
        _D3DTLVERTEX out;
        out.x = x;
        out.y = y;
        return out;
    }
    void triangles(BatchRenderer<_D3DTLVERTEX>& batch, int n) {
        for (int i = 0; i < n; ++i)
            batch.add_triangle(v(float(i), 0), v(float(i), 1), v(float(i) + 1, 1));
    }
};

TEST_F(BatchRendererTest, BeginTakesAPooledBufferSetsTheFormatAndBindsIt) {
    BatchRenderer<_D3DTLVERTEX> batch(D3DPT_TRIANGLELIST);
    batch.begin(&device, 100);
    EXPECT_TRUE(batch.active());
    EXPECT_EQ(300, batch.capacity());
    const auto& j = *api->journal;
    EXPECT_NE(j.end(), std::find(j.begin(), j.end(), "SetFVF(708)"));
    EXPECT_NE(j.end(), std::find(j.begin(), j.end(), "SetStreamSource(0,buffer,0,40)"));
    // A new buffer's append position is 0: the first range starts one vertex in.
    EXPECT_EQ(1, batch.first_vertex());
    EXPECT_EQ(40u, batch.byte_offset());
    // A second begin does nothing.
    api->journal->clear();
    batch.begin(&device, 5);
    EXPECT_EQ(300, batch.capacity());
    EXPECT_TRUE(api->journal->empty());
    batch.end();
    EXPECT_FALSE(batch.active());
    EXPECT_TRUE(draws().empty());  // nothing pending, nothing drawn
}

TEST_F(BatchRendererTest, FormatIsOnlySentWhenItDiffers) {
    device.set_fvf(VertexFormat<_D3DVERTEX>::fvf);
    api->journal->clear();
    BatchRenderer<_D3DVERTEX> batch(D3DPT_TRIANGLELIST);
    batch.begin(&device, 10);
    for (const auto& s : *api->journal)
        EXPECT_NE(0u, s.rfind("SetFVF", 0)) << s;
    batch.end();
}

TEST_F(BatchRendererTest, CapacityIsCappedForHugeBatches) {
    BatchRenderer<_D3DTLVERTEX> small(D3DPT_TRIANGLELIST), huge(D3DPT_TRIANGLELIST);
    small.begin(&device, 21844);  // 65532 vertices: still below the cap
    EXPECT_EQ(65532, small.capacity());
    small.end();
    huge.begin(&device, 21845);  // 65535 vertices: capped
    EXPECT_EQ(60000, huge.capacity());
    huge.end();
}

TEST_F(BatchRendererTest, ARangeIsDrawnWhenTheNextTriangleNoLongerFits) {
    BatchRenderer<_D3DTLVERTEX> batch(D3DPT_TRIANGLELIST);
    batch.begin(&device, 100);
    triangles(batch, 100);
    EXPECT_TRUE(draws().empty());
    triangles(batch, 1);  // the 101st
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive(4,1,100)"}), draws());
    triangles(batch, 49);
    batch.end();
    // The second range follows the first: vertex 1 + 300 vertices + one vertex gap.
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive(4,1,100)", "DrawPrimitive(4,302,50)"}),
              draws());
}

TEST_F(BatchRendererTest, VerticesLandInTheLockedRange) {
    BatchRenderer<_D3DTLVERTEX> batch(D3DPT_TRIANGLELIST);
    batch.begin(&device, 2);
    batch.add_triangle(v(1, 2), v(3, 4), v(5, 6));
    auto* raw = static_cast<fake::FakeVertexBuffer*>(batch.buffer()->buffer());
    const auto* written = reinterpret_cast<const _D3DTLVERTEX*>(raw->bytes.data() + batch.byte_offset());
    EXPECT_EQ(1.0f, written[0].x);
    EXPECT_EQ(4.0f, written[1].y);
    EXPECT_EQ(5.0f, written[2].x);
    batch.end();
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive(4,1,1)"}), draws());
}

TEST_F(BatchRendererTest, AfterAPresentTheFirstRangeDiscards) {
    BatchRenderer<_D3DTLVERTEX> batch(D3DPT_TRIANGLELIST);
    batch.begin(&device, 10);
    triangles(batch, 2);
    batch.end();
    device.present();
    batch.begin(&device, 10);
    EXPECT_EQ(0, batch.first_vertex());
    triangles(batch, 3);
    batch.end();
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive(4,1,2)", "DrawPrimitive(4,0,3)"}), draws());
}

TEST_F(BatchRendererTest, AFullBufferIsDiscardedAndRefilledFromTheStart) {
    BatchRenderer<_D3DTLVERTEX> batch(D3DPT_TRIANGLELIST);
    batch.begin(&device, 1000);  // 3000 vertices a range, the buffer holds a little over 10000
    int firsts[5];
    for (int i = 0; i < 5; ++i) {
        firsts[i] = batch.first_vertex();
        triangles(batch, 1);
        batch.flush();
    }
    batch.end();
    EXPECT_EQ(1, firsts[0]);
    EXPECT_EQ(3002, firsts[1]);
    EXPECT_EQ(6003, firsts[2]);
    EXPECT_EQ(0, firsts[3]);  // 9004 + 3000 would pass the end
    EXPECT_EQ(3001, firsts[4]);
}

TEST_F(BatchRendererTest, PrimitiveCountsFollowTheType) {
    struct Case {
        D3DPRIMITIVETYPE type;
        int vertices;
        std::string draw;
    } cases[] = {
        {D3DPT_TRIANGLELIST, 6, "DrawPrimitive(4,1,2)"},
        {D3DPT_LINELIST, 6, "DrawPrimitive(2,1,3)"},
        {D3DPT_TRIANGLESTRIP, 6, "DrawPrimitive(5,1,4)"},
        {D3DPT_TRIANGLEFAN, 3, "DrawPrimitive(6,1,1)"},
    };
    BatchRenderer<_D3DTLVERTEX> first(D3DPT_TRIANGLELIST);
    first.begin(&device, 10);  // makes the pooled buffer
    first.end();
    for (const auto& c : cases) {
        device.present();  // start each case from a discarded buffer
        api->journal->clear();
        BatchRenderer<_D3DTLVERTEX> batch(c.type);
        batch.begin(&device, 10);
        std::vector<_D3DTLVERTEX> list(size_t(c.vertices));
        batch.add_vertices(list.data(), c.vertices);
        batch.end();
        auto d = draws();
        ASSERT_EQ(1u, d.size()) << c.draw;
        // After a present the first range discards and starts at 0.
        std::string expected = c.draw;
        expected.replace(expected.find(",1,"), 3, ",0,");
        EXPECT_EQ(expected, d[0]);
    }
}

TEST_F(BatchRendererTest, ALongListRaisesTheCapacityAfterDrawingWhatIsPending) {
    BatchRenderer<_D3DTLVERTEX> batch(D3DPT_TRIANGLELIST);
    batch.begin(&device, 2);  // 6 vertices a range
    triangles(batch, 1);
    std::vector<_D3DTLVERTEX> list(12);
    batch.add_vertices(list.data(), 12);
    EXPECT_EQ(12, batch.capacity());
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive(4,1,1)"}), draws());
    batch.flush();
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive(4,1,1)", "DrawPrimitive(4,8,4)"}), draws());
    batch.end();
    EXPECT_EQ(2u, draws().size());
}

TEST_F(BatchRendererTest, ABatchBegunForNoPrimitivesStillTakesTriangles) {
    BatchRenderer<_D3DTLVERTEX> batch(D3DPT_TRIANGLELIST);
    batch.begin(&device, 0);
    EXPECT_EQ(0, batch.capacity());
    triangles(batch, 2);
    EXPECT_EQ(3, batch.capacity());
    batch.end();
    // The empty range at vertex 1 was given up for one of three vertices at vertex 2.
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive(4,2,1)", "DrawPrimitive(4,6,1)"}), draws());
}

TEST_F(BatchRendererTest, TheDestructorDrawsWhatIsPending) {
    {
        BatchRenderer<_D3DVERTEX> batch(D3DPT_TRIANGLELIST);
        batch.begin(&device, 10);
        _D3DVERTEX a;
        batch.add_triangle(a, a, a);
    }
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive(4,1,1)"}), draws());
}

TEST_F(BatchRendererTest, WritingIntoAnInactiveBatchDoesNothing) {
    BatchRenderer<_D3DTLVERTEX> batch(D3DPT_TRIANGLELIST);
    triangles(batch, 3);
    batch.flush();
    batch.end();
    EXPECT_TRUE(api->journal->empty());
}

}  // namespace
}  // namespace kolta::g::d3d
