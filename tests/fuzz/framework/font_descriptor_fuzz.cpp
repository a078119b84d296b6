#include "framework/fonts/font_data.h"
#include "framework/images/memory_image.h"
#include "memory_file.h"

namespace {

class Host : public Fw::FontDataHost {
public:
    std::shared_ptr<Fw::Image> GetSharedImage(const std::string& path) override {
        if (path.find("missing") != std::string::npos) return nullptr;
        auto image = std::make_shared<Fw::MemoryImage>();
        image->Create(64, 32);
        return image;
    }
    void ShowError(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::MemoryFile file(data, size);
    Host host;
    Fw::FontData font;
    font.LoadFromFile(&host, "input");
    for (const Fw::FontLayer& layer : font.layers) {
        for (wchar_t c : {L'A', L'\x0401', L'\0'}) {
            if (const Fw::CharData* d = layer.FindChar(c)) (void)d->kerning.size();
        }
    }
    return 0;
}
