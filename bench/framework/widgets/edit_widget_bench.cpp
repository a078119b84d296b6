// A letter typed at the end of a text field holding 3,600 letters and taken back, each
// followed by the field's frame, in the crash offer's font; the anchor is the same in a
// field of 100 letters, which it shows as full (counter "x_anchor": the long field's time
// over the short one's; about 1 while a key costs what the field shows, not the whole text).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "anchor.h"
#include "framework/demo_dialogs.h"
#include "framework/fakes.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/widgets/edit_widget.h"
#include "framework/widgets/widget_manager.h"
#include "platform/virtual_keys.h"

namespace {

struct Field {
    explicit Field(int letters) {
        manager.SetMouseRects(Fw::Rect{0, 0, 640, 480}, Fw::Rect{0, 0, 640, 480});
        edit.Resize(8, 92, 384, 22);
        edit.SetFont(Fw::MakeDemoDialogFont());
        manager.AddWidget(&edit);
        manager.SetFocus(&edit);
        edit.SetText(std::wstring(static_cast<std::size_t>(letters), L'a'), false);
        edit.mHilitePos = -1;
        screen.Create(400, 120);
    }
    ~Field() { manager.RemoveWidget(&edit); }
    void key_and_frame() {
        manager.KeyChar(L'x');
        draw();
        manager.KeyDown(platform::VK_BACK);
        manager.KeyUp(platform::VK_BACK);
        draw();
    }
    void draw() {
        Fw::Graphics g(&screen);
        g.Translate(-edit.mX, -edit.mY);
        edit.Draw(&g);
    }

    fw_test::FakeHost host;
    Fw::WidgetManager manager{&host};
    Fw::EditWidget edit{100, nullptr};
    Fw::MemoryImage screen;
};

void BM_TypingAtTheEndOf3600Letters(benchmark::State& state) {
    Field long_field(3600), short_field(100);
    bench::run_against_anchor_cpu(
        state, [&] { long_field.key_and_frame(); }, [&] { short_field.key_and_frame(); });
}
BENCHMARK(BM_TypingAtTheEndOf3600Letters)->UseManualTime();

}  // namespace
