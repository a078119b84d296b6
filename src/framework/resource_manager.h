#pragma once
// The framework's store of images, sounds and fonts named by id. Their descriptions
// come from XML resource manifests that group entries under group names; groups are
// loaded and released as a whole, with a load count per group name. Only
// RequireImage, RequireSound and RequireFont throw; every other failure is the first
// recorded error text and a false result.
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/images/image.h"
#include "kolta/fw_helpers/files.h"
#include "kolta/fw_helpers/resource_groups.h"

namespace Fw {

class AppHost;
class Font;
class XMLParser;
struct XMLItem;

// What the manager needs of the fonts that the rendering layer makes. Without it,
// fonts fail to load.
class FontMaker {
public:
    virtual ~FontMaker() = default;
    virtual std::shared_ptr<Font> MakeSysFont(const std::string& face, int size, bool bold, bool italic,
                                              bool underline) = 0;
    // An image font from a descriptor file, over the given image or (when empty) the
    // image that the descriptor names.
    virtual std::shared_ptr<Font> MakeImageFont(const std::shared_ptr<Image>& image, const std::string& descriptor) = 0;
    // True for an image font whose descriptor data is missing or incomplete.
    virtual bool IsIncompleteImageFont(Font& font) = 0;
    // Activates the tags on an image font and brings its layers up to date.
    virtual void ActivateFontTags(Font& font, const std::vector<std::string>& tags) = 0;
};

class ResourceManagerException : public std::exception {
public:
    explicit ResourceManagerException(std::string text) : text(std::move(text)) {}
    const char* what() const noexcept override { return text.c_str(); }
    std::string text;
};

class ResourceManager : public ResourceGroupSource {
public:
    enum ResType { ResType_Image = 0, ResType_Sound = 1, ResType_Font = 2 };

    class BaseRes {
    public:
        virtual ~BaseRes() = default;
        virtual void ReleaseData() {}

        int type = ResType_Image;
        std::string id;
        std::string group;
        std::string path;
        std::map<std::wstring, std::wstring> attributes;
        bool from_program = false;
    };

    class ImageRes : public BaseRes {
    public:
        ImageRes() { type = ResType_Image; }
        void ReleaseData() override { image.reset(); }

        std::shared_ptr<Image> image;
        std::string alpha_image;
        std::string alpha_grid;
        std::string variant;
        bool auto_find_alpha = true;
        bool a4r4g4b4 = false;
        bool a8r8g8b8 = false;
        bool min_subdivide = false;
        bool purge_bits = false;
        int rows = 1;
        int cols = 1;
        std::uint32_t alpha_color = 0xFFFFFF;
        AnimationInfo anim;
    };

    class SoundRes : public BaseRes {
    public:
        explicit SoundRes(AppHost* app) : app(app) { type = ResType_Sound; }
        void ReleaseData() override;

        AppHost* app;
        int sound_id = -1;
        double volume = -1.0;
        int pan = 0;
    };

    class FontRes : public BaseRes {
    public:
        FontRes() { type = ResType_Font; }
        void ReleaseData() override {
            font.reset();
            image.reset();
        }

        std::shared_ptr<Font> font;
        std::shared_ptr<Image> image;
        std::string image_path;
        std::string tags;
        bool sys_font = false;
        bool bold = false, italic = false, underline = false, shadow = false;
        int size = 0;
    };

    using ResMap = std::map<std::string, BaseRes*>;
    using ResList = std::vector<BaseRes*>;

    explicit ResourceManager(AppHost* app);
    ~ResourceManager() override;
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // Where fonts come from; not owned. Images come from the application.
    void SetFontMaker(FontMaker* maker) { font_maker_ = maker; }

    virtual bool ReadEntryCommon(const XMLItem& item, BaseRes* entry, ResMap& map);
    virtual bool ReadSoundEntry(const XMLItem& item);
    virtual bool ReadImageEntry(const XMLItem& item);
    virtual bool ReadFontEntry(const XMLItem& item);
    virtual bool ReadDefaults(const XMLItem& item);
    virtual bool ReadGroupEntries();
    void UnloadGroup(const std::string& group) override;
    virtual void ReleaseGroupEntries(ResMap& map, const std::string& group);
    [[nodiscard]] virtual bool LoadImageEntry(ImageRes* entry);
    [[nodiscard]] virtual bool LoadFontEntry(FontRes* entry);
    [[nodiscard]] virtual bool LoadSoundEntry(SoundRes* entry);
    virtual bool LoadNextEntry();
    virtual void EntryLoaded(BaseRes* entry) {}
    virtual void BeginGroup(const std::string& group);
    virtual void MarkGroupLoaded(const std::string& group);
    [[nodiscard]] virtual bool LoadGroup(const std::string& group);
    virtual std::shared_ptr<Image> RequireImage(const std::string& id);
    virtual int RequireSound(const std::string& id);
    virtual std::shared_ptr<Font> RequireFont(const std::string& id);

    [[nodiscard]] bool ReadManifest(const std::string& file_name);
    [[nodiscard]] bool ReadGroups();
    bool RecordError(const std::string& text);
    std::string ErrorText() const { return error_text_; }
    bool HasFailed() const { return failed_; }
    bool GroupIsLoaded(const std::string& group) const;
    std::shared_ptr<Image> FindImage(const std::string& id) const;
    std::shared_ptr<Font> FindFont(const std::string& id) const;
    std::shared_ptr<Image> FindOrLoadImage(const std::string& id);
    std::shared_ptr<Font> FindOrLoadFont(const std::string& id);
    int GetNumResources(const std::string& group) const;

    // The load count of a group name, spelt exactly; 0 when it has none.
    int LoadCount(const std::string& group) const;
    const ResMap& ImageEntries() const { return images_; }
    const ResMap& SoundEntries() const { return sounds_; }
    const ResMap& FontEntries() const { return fonts_; }

    void VisitEntries(const EntryVisitor& visit) const override;

protected:
    void ClearError();

    ResMap images_;
    ResMap sounds_;
    ResMap fonts_;
    std::unique_ptr<XMLParser> reader_;
    std::string error_text_;
    bool failed_ = false;
    AppHost* app_;
    FontMaker* font_maker_ = nullptr;
    std::string current_group_;
    std::string default_path_;
    std::string default_id_prefix_;
    std::map<std::string, ResList, StringLessNoCase> groups_;
    ResList* current_list_ = nullptr;
    std::size_t list_position_ = 0;
    std::set<std::string, StringLessNoCase> loaded_groups_;
    std::map<std::string, int> load_counts_;
};

}  // namespace Fw
