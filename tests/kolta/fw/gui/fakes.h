#pragma once
// Stand-ins for what the GUI reaches outside itself: a folder of its own per test,
// registered property databases, skins made from files the test writes, image files
// counted as they load, a scripted group resource manager and a recording statistics
// sink.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/fonts/font.h"
#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/particle_system.h"
#include "framework/images/graphics.h"
#include "kolta/config/config.h"
#include "kolta/config/config_keys.h"
#include "kolta/fw/gui/screens/group_loading.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fakes.h"
#include "kolta/fw/gui/controls/statistics.h"
#include "properties/property_manager_selecter.h"
#include "resources/app_paths.h"
#include "resources/fw_media.h"
#include "resources/resource.h"

namespace gui_test {

// A folder of its own for each test, with files written and read by name.
class Scratch : public fixtures::ScratchFolder {
public:
    explicit Scratch(const std::string& name) : ScratchFolder("gui_" + name) {}

    std::string write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path file = *this / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

    std::string read(const std::string& name) const {
        std::ifstream file(*this / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
};

inline void write_png(const std::string& path, int width, int height, uint32_t argb) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ImageLib::Image image(width, height);
    for (auto& pixel : image.bits) pixel = argb;
    ASSERT_TRUE(ImageLib::SavePng(path, image));
}

// The common and the language property databases on files of the scratch folder.
class PropertyDatabases {
public:
    explicit PropertyDatabases(const Scratch& scratch, const std::string& common_xml = "<root/>",
                               const std::string& lang_xml = "<root/>")
        : common_file_(scratch.write("common_properties.xml", common_xml)),
          lang_file_(scratch.write("lang_properties.xml", lang_xml)) {
        kolta::fw::PropertyManagerSelecter::set_instance(&selecter_);
        selecter_.register_property_manager(kolta::fw::common_property_manager_id, common_file_);
        selecter_.register_property_manager(kolta::fw::lang_property_manager_id, lang_file_);
    }
    ~PropertyDatabases() {
        selecter_.unregister_property_manager(kolta::fw::common_property_manager_id);
        selecter_.unregister_property_manager(kolta::fw::lang_property_manager_id);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
    }

    kolta::fw::PropertyManagerSelecter& selecter() { return selecter_; }
    kolta::properties::PropertyManager* lang() { return selecter_.manager(kolta::fw::lang_property_manager_id); }
    kolta::properties::PropertyManager* common() { return selecter_.manager(kolta::fw::common_property_manager_id); }
    // Saves the language database and gives its file's text.
    std::string saved_lang() {
        lang()->set_modified();
        lang()->save();
        std::ifstream file(lang_file_, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

private:
    std::string common_file_;
    std::string lang_file_;
    kolta::fw::PropertyManagerSelecter selecter_;
};

// The main and common skins built from files of the scratch folder; destroyed with it.
class Skins {
public:
    Skins(const Scratch& scratch, const std::string& skin_xml, const std::string& language_xml = std::string(),
          const std::string& common_xml = std::string()) {
        kolta::fw::set_language("en");
        kolta::fw::set_resource_list(std::string());
        kolta::fw::set_skin_file(skin_xml.empty() ? std::string() : scratch.write("skin_en.xml", skin_xml));
        kolta::fw::set_language_file(language_xml.empty() ? std::string() : scratch.write("en.xml", language_xml));
        kolta::fw::set_common_skin_file(common_xml.empty() ? std::string()
                                                           : scratch.write("common_skin.xml", common_xml));
        kolta::fw::create_skin(nullptr);
        kolta::fw::create_common_skin(nullptr);
    }
    ~Skins() {
        kolta::fw::destroy_skin();
        kolta::fw::destroy_common_skin();
    }
    kolta::fw::Skin& main() { return *kolta::fw::skin(); }
    kolta::fw::Skin& common() { return *kolta::fw::common_skin(); }
};

// Image files through a resource manager that counts every load by path.
class CountedImages {
public:
    class Loader : public kolta::resources::ResourceLoader {
    public:
        explicit Loader(std::map<std::string, int>& loads) : loads_(loads) {}
        std::shared_ptr<kolta::resources::Resource> create(const std::string& path,
                                                           const std::string& options) override {
            ++loads_[path];
            return Fw::ResourceImageLoader().create(path, options);
        }

    private:
        std::map<std::string, int>& loads_;
    };

    CountedImages() {
        manager_.register_loader("fw::image", std::make_shared<Loader>(loads));
        Fw::SetMediaResourceManager(&manager_);
    }
    ~CountedImages() { Fw::SetMediaResourceManager(nullptr); }

    std::map<std::string, int> loads;

private:
    kolta::resources::ResourceManager manager_;
};

// A group resource manager whose answers the test sets.
class ScriptedGroupLoading : public kolta::fw::GroupLoading {
public:
    ScriptedGroupLoading() { kolta::fw::set_group_loading(this); }
    ~ScriptedGroupLoading() override { kolta::fw::set_group_loading(nullptr); }

    void push_current_group(const std::string& name) override { calls.push_back("push " + name); }
    void pop_current_group() override { calls.push_back("pop"); }
    void reset_group_idle_timer(const std::string& name) override { calls.push_back("reset " + name); }
    void wait(const std::string& name) override { calls.push_back("wait " + name); }
    Status loading_status() override { return status; }
    float progress() override { return real_progress; }
    bool is_idle() override { return idle; }
    void load_group(const std::string& name, int32_t level) override {
        calls.push_back("load " + name + " " + std::to_string(level));
    }
    void unload_group(const std::string& name) override { calls.push_back("unload " + name); }
    bool is_group_loaded(const std::string& name) override { return !loading_groups.count(name); }
    void clear_group(const std::string& name) override { calls.push_back("clear " + name); }
    void add_group_resource(const std::string& group, const std::string& type, const std::string& file) override {
        calls.push_back("add " + group + " " + type + " " + file);
    }

    std::set<std::string> loading_groups;
    std::vector<std::string> calls;
    Status status;
    float real_progress = 1.0f;
    bool idle = true;
};

class RecordingStatistics : public kolta::fw::StatisticsSink {
public:
    RecordingStatistics() { kolta::fw::set_statistics_sink(this); }
    ~RecordingStatistics() override { kolta::fw::set_statistics_sink(nullptr); }
    void post(const std::string& text) override { posted.push_back(text); }
    std::vector<std::string> posted;
};

// An emitter description without image that emits nothing and ends after lifetime seconds.
inline kolta::fw::hgeParticleSystem::Info lasting_emitter(float lifetime) {
    kolta::fw::hgeParticleSystem::Info info;
    info.lifetime = lifetime;
    return info;
}

// A font of fixed metrics: every character is `advance` pixels wide unless `widths` says
// otherwise, and a drawn string is a solid box of its width from the ascent line down to
// the descent, or `feet` pixels further (letters whose feet pass the descent).
class BoxFont : public Fw::Font {
public:
    explicit BoxFont(int advance = 10, int height = 20, int ascent = 15) : advance_(advance) {
        mHeight = height;
        mAscent = ascent;
    }

    int CharWidth(wchar_t c) override {
        const auto found = widths.find(c);
        return found == widths.end() ? advance_ : found->second;
    }
    // Pairs listed in kerning add their value to the second character's width.
    int StringWidth(const std::wstring& text) override {
        ++measured;
        int width = 0;
        wchar_t previous = 0;
        for (const wchar_t c : text) {
            width += CharWidthAfter(c, previous);
            previous = c;
        }
        return width;
    }
    int CharWidthAfter(wchar_t c, wchar_t previous) override {
        const auto pair = kerning.find({previous, c});
        return CharWidth(c) + (pair == kerning.end() ? 0 : pair->second);
    }
    Fw::Rect DrawGlyphs(Fw::Graphics* g, int x, int y, const std::wstring& text, const Fw::Color& color,
                        const Fw::Rect& clip) override {
        drawn.push_back(text);
        calls.push_back({x, y, text, color, clip});
        const Fw::Rect box{x, y - mAscent, StringWidth(text), mHeight + feet};
        --measured;
        if (!g) return box;
        const Fw::Color kept = g->GetColor();
        g->SetColor(color);
        g->FillRect(box.mX, box.mY, box.mWidth, box.mHeight);
        g->SetColor(kept);
        return box;
    }
    int GetInkDescent() override { return GetDescent() + feet; }
    Fw::Font* Clone() override { return new BoxFont(*this); }

    int feet = 0;
    std::map<wchar_t, int> widths;
    std::map<std::pair<wchar_t, wchar_t>, int> kerning;
    struct Call {
        int x;
        int y;
        std::wstring text;
        Fw::Color color;
        Fw::Rect clip;
    };
    std::vector<std::wstring> drawn;
    std::vector<Call> calls;
    int measured = 0;

private:
    int advance_;
};

// Sets a boolean key of the application configuration for one test and has its value
// object read it again; the key goes back to false afterwards.
template <class Value>
class ConfigSwitch {
public:
    ConfigSwitch(const char* key, Value& value) : key_(key), value_(value) { set(true); }
    ~ConfigSwitch() { set(false); }
    ConfigSwitch(const ConfigSwitch&) = delete;
    ConfigSwitch& operator=(const ConfigSwitch&) = delete;

private:
    void set(bool on) {
        kolta::fw::app_config().set(key_, on);
        value_.read();
    }

    const char* key_;
    Value& value_;
};

// Turns "debug/@can_edit_text" on for one test.
struct TextEditing : ConfigSwitch<decltype(kolta::fw::settings::config_keys().debug_can_edit_text)> {
    TextEditing() : ConfigSwitch("debug/@can_edit_text", kolta::fw::settings::config_keys().debug_can_edit_text) {}
};

}  // namespace gui_test
