#include "framework/resource_manager.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <mutex>

#include "framework/app_host.h"
#include "framework/image_files/image_lib.h"
#include "framework/images/memory_image.h"
#include "kolta/fw_helpers/xml_parser.h"
#include "framework/sound/sound_manager.h"
#include "kolta/fw_helpers/path_helpers.h"
#include "kolta/fw_helpers/string_helpers.h"

namespace Fw {

namespace {

// Entry registration into the maps and the current group list is serialised
// process-wide.
std::mutex& manifest_lock() {
    static std::mutex lock;
    return lock;
}

// Leading blanks, an optional sign, then digits up to the first non-digit; no digits
// give 0. Values beyond the int range are clamped rather than overflowing.
int read_decimal(const std::string& text, std::size_t pos = 0) {
    while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    long long value = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 10 + (text[pos++] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return static_cast<int>(value);
}

// Each piece is read from the start and after every comma: "" gives one 0.
std::vector<int32_t> read_decimal_list(const std::string& text) {
    std::vector<int32_t> values;
    std::size_t pos = 0;
    for (;;) {
        values.push_back(read_decimal(text, pos));
        std::size_t comma = text.find(',', pos);
        if (comma == std::string::npos) break;
        pos = comma + 1;
    }
    return values;
}

const std::wstring* attribute(const XMLItem& item, const wchar_t* name) {
    auto it = item.attributes.find(name);
    return it == item.attributes.end() ? nullptr : &it->second;
}

std::string narrow_attribute(const XMLItem& item, const wchar_t* name) {
    const std::wstring* value = attribute(item, name);
    return value ? Narrow(*value) : std::string();
}

}  // namespace

void ResourceManager::SoundRes::ReleaseData() {
    if (sound_id >= 0 && app && app->GetSoundManager()) app->GetSoundManager()->ReleaseSound(sound_id);
    sound_id = -1;
}

ResourceManager::ResourceManager(AppHost* app) : app_(app) {}

ResourceManager::~ResourceManager() {
    if (GetResourceGroupSource() == this) SetResourceGroupSource(nullptr);
    for (ResMap* map : {&images_, &sounds_, &fonts_}) {
        for (auto& [id, entry] : *map) {
            entry->ReleaseData();
            delete entry;
        }
        map->clear();
    }
    groups_.clear();
    loaded_groups_.clear();
    load_counts_.clear();
}

void ResourceManager::ClearError() {
    error_text_.clear();
    failed_ = false;
}

bool ResourceManager::RecordError(const std::string& text) {
    if (failed_) return false;
    failed_ = true;
    error_text_ = text;
    if (reader_) {
        if (reader_->LineNumber() > 0) error_text_ += " on Line " + std::to_string(reader_->LineNumber());
        if (!reader_->FileName().empty()) error_text_ += " in File '" + reader_->FileName() + "'";
    }
    return false;
}

bool ResourceManager::ReadManifest(const std::string& file_name) {
    reader_ = std::make_unique<XMLParser>();
    if (!reader_->Open(file_name)) RecordError("Resource file not found: " + file_name);
    while (!reader_->Failed()) {
        XMLItem item;
        if (!reader_->ReadNext(item)) {
            RecordError(Narrow(reader_->ErrorText()));
            break;
        }
        if (item.kind == XMLItem::StartTag) {
            if (item.value != L"ResourceManifest") RecordError("Expecting ResourceManifest tag");
            break;
        }
    }
    return ReadGroups();
}

bool ResourceManager::ReadGroups() {
    if (!reader_->Failed()) {
        XMLItem item;
        while (reader_->ReadNext(item)) {
            if (item.kind == XMLItem::StartTag) {
                if (item.value != L"Resources") {
                    RecordError("Invalid Section '" + Narrow(item.value) + "'");
                    break;
                }
                current_group_ = narrow_attribute(item, L"id");
                if (current_group_.empty()) {
                    RecordError("No id specified.");
                    break;
                }
                current_list_ = &groups_[current_group_];
                if (!ReadGroupEntries()) break;
            } else if (item.kind == XMLItem::Text) {
                RecordError("Element Not Expected '" + Narrow(item.value) + "'");
                break;
            }
        }
    }
    if (reader_->Failed()) RecordError(Narrow(reader_->ErrorText()));
    reader_.reset();
    return !failed_;
}

bool ResourceManager::ReadGroupEntries() {
    XMLItem item;
    if (!reader_->ReadNext(item)) return false;
    for (;;) {
        if (item.kind == XMLItem::StartTag) {
            bool ok;
            if (item.value == L"Image") ok = ReadImageEntry(item);
            else if (item.value == L"Sound") ok = ReadSoundEntry(item);
            else if (item.value == L"Font") ok = ReadFontEntry(item);
            else if (item.value == L"SetDefaults") ok = ReadDefaults(item);
            else return RecordError("Invalid Section '" + Narrow(item.value) + "'");
            if (!ok) return false;
            if (!reader_->ReadNext(item)) return false;
            if (item.kind != XMLItem::EndTag) return RecordError("Unexpected element found.");
        } else if (item.kind == XMLItem::Text) {
            return RecordError("Element Not Expected '" + Narrow(item.value) + "'");
        } else if (item.kind == XMLItem::EndTag) {
            return true;
        }
        if (!reader_->ReadNext(item)) return false;
    }
}

bool ResourceManager::ReadEntryCommon(const XMLItem& item, BaseRes* entry, ResMap& map) {
    std::lock_guard<std::mutex> guard(manifest_lock());
    const std::wstring* path_attribute = attribute(item, L"path");
    std::wstring path = path_attribute ? *path_attribute : std::wstring();
    if (path.empty()) return RecordError("No path specified.");
    entry->attributes = item.attributes;
    entry->from_program = false;
    std::string narrow_path = Narrow(path);
    if (!narrow_path.empty() && narrow_path[0] == '!') {
        entry->path = narrow_path;
        entry->from_program = narrow_path == "!program";
    } else {
        entry->path = default_path_ + narrow_path;
    }
    std::string id = default_id_prefix_ +
                     (attribute(item, L"id") ? narrow_attribute(item, L"id") : PathFileName(entry->path, true));
    entry->group = current_group_;
    entry->id = id;
    if (!map.emplace(id, entry).second) return RecordError("Resource already defined.");
    if (!current_list_) current_list_ = &groups_[current_group_];
    current_list_->push_back(entry);
    return true;
}

bool ResourceManager::ReadImageEntry(const XMLItem& item) {
    auto* entry = new ImageRes();
    if (!ReadEntryCommon(item, entry, images_)) {
        delete entry;
        return false;
    }
    auto has = [&](const wchar_t* name) { return attribute(item, name) != nullptr; };
    entry->a4r4g4b4 = has(L"a4r4g4b4");
    entry->purge_bits = app_ ? app_->GetImageLoadDefault() : false;
    entry->a8r8g8b8 = has(L"a8r8g8b8");
    entry->min_subdivide = has(L"minsubdivide");
    entry->auto_find_alpha = !has(L"noalpha");
    if (has(L"alphaimage")) entry->alpha_image = default_path_ + narrow_attribute(item, L"alphaimage");
    if (has(L"alphacolor")) {
        unsigned int color = 0;
        if (std::sscanf(narrow_attribute(item, L"alphacolor").c_str(), "%x", &color) == 1) entry->alpha_color = color;
    }
    if (has(L"variant")) entry->variant = narrow_attribute(item, L"variant");
    if (has(L"alphagrid")) entry->alpha_grid = default_path_ + narrow_attribute(item, L"alphagrid");
    if (has(L"rows")) entry->rows = read_decimal(narrow_attribute(item, L"rows"));
    if (has(L"cols")) entry->cols = read_decimal(narrow_attribute(item, L"cols"));

    int kind = 0;
    if (has(L"anim")) {
        std::string word = Lower(narrow_attribute(item, L"anim"));
        if (word == "none") kind = 0;
        else if (word == "once") kind = 1;
        else if (word == "loop") kind = 3;
        else if (word == "pingpong") kind = 2;
        else return RecordError("Invalid animation type.");
    }
    // Every cel takes at least one pixel, so a grid no image could hold is refused before
    // the animation sizes its per-frame tables by it (a huge "cols" asked for 8 GiB).
    if (kind != 0 && !ImageLib::IsAcceptableSize(std::max(entry->cols, 1), std::max(entry->rows, 1))) {
        return RecordError("Too many animation frames: " + std::to_string(entry->rows) + " rows, " +
                           std::to_string(entry->cols) + " cols");
    }
    entry->anim.mAnimType = kind;
    if (kind != 0) {
        int cels = std::max(entry->rows, entry->cols);
        if (has(L"framedelay")) entry->anim.mFrameDelay = read_decimal(narrow_attribute(item, L"framedelay"));
        int begin = has(L"begindelay") ? read_decimal(narrow_attribute(item, L"begindelay")) : 0;
        int end = has(L"enddelay") ? read_decimal(narrow_attribute(item, L"enddelay")) : 0;
        if (has(L"perframedelay")) entry->anim.mPerFrameDelay = read_decimal_list(narrow_attribute(item, L"perframedelay"));
        if (has(L"framemap")) entry->anim.mFrameMap = read_decimal_list(narrow_attribute(item, L"framemap"));
        entry->anim.Compute(cels, begin, end);
    }
    return true;
}

bool ResourceManager::ReadSoundEntry(const XMLItem& item) {
    auto* entry = new SoundRes(app_);
    if (!ReadEntryCommon(item, entry, sounds_)) {
        delete entry;
        return false;
    }
    if (attribute(item, L"volume")) {
        double volume = -1.0;
        if (std::sscanf(narrow_attribute(item, L"volume").c_str(), "%lf", &volume) == 1 && volume >= 0.0) {
            entry->volume = volume;
        }
    }
    if (attribute(item, L"pan")) {
        int pan = 0;
        if (std::sscanf(narrow_attribute(item, L"pan").c_str(), "%d", &pan) == 1 && pan != 0) entry->pan = pan;
    }
    return true;
}

bool ResourceManager::ReadFontEntry(const XMLItem& item) {
    auto* entry = new FontRes();
    if (!ReadEntryCommon(item, entry, fonts_)) {
        delete entry;
        return false;
    }
    if (attribute(item, L"image")) entry->image_path = narrow_attribute(item, L"image");
    if (attribute(item, L"tags")) entry->tags = narrow_attribute(item, L"tags");
    if (entry->path.compare(0, 5, "!sys:") == 0) {
        entry->sys_font = true;
        entry->path = entry->path.substr(5);
        if (!attribute(item, L"size")) return RecordError("SysFont needs point size");
        entry->size = read_decimal(narrow_attribute(item, L"size"));
        if (entry->size < 1) return RecordError("SysFont needs point size");
        entry->bold = attribute(item, L"bold") != nullptr;
        entry->italic = attribute(item, L"italic") != nullptr;
        entry->shadow = attribute(item, L"shadow") != nullptr;
        entry->underline = attribute(item, L"underline") != nullptr;
    } else {
        entry->sys_font = false;
    }
    return true;
}

bool ResourceManager::ReadDefaults(const XMLItem& item) {
    if (attribute(item, L"path")) default_path_ = StripTrailingSeparator(narrow_attribute(item, L"path")) + "/";
    if (attribute(item, L"idprefix")) default_id_prefix_ = StripTrailingSeparator(narrow_attribute(item, L"idprefix"));
    return true;
}

bool ResourceManager::LoadGroup(const std::string& group) {
    ClearError();
    BeginGroup(group);
    if (GroupIsLoaded(group)) return true;
    while (LoadNextEntry()) {
    }
    if (failed_) return false;
    MarkGroupLoaded(group);
    return true;
}

void ResourceManager::BeginGroup(const std::string& group) {
    ClearError();
    current_group_ = group;
    current_list_ = &groups_[group];
    list_position_ = 0;
    ++load_counts_[group];
}

void ResourceManager::MarkGroupLoaded(const std::string& group) { loaded_groups_.insert(group); }

bool ResourceManager::GroupIsLoaded(const std::string& group) const { return loaded_groups_.count(group) != 0; }

int ResourceManager::LoadCount(const std::string& group) const {
    auto it = load_counts_.find(group);
    return it == load_counts_.end() ? 0 : it->second;
}

bool ResourceManager::LoadNextEntry() {
    if (failed_ || !current_list_) return false;
    while (list_position_ < current_list_->size()) {
        BaseRes* entry = (*current_list_)[list_position_++];
        if (entry->from_program) continue;
        switch (entry->type) {
            case ResType_Image: {
                auto* image = static_cast<ImageRes*>(entry);
                if (!std::dynamic_pointer_cast<MemoryImage>(image->image)) return LoadImageEntry(image);
                break;
            }
            case ResType_Sound: {
                auto* sound = static_cast<SoundRes*>(entry);
                if (sound->sound_id == -1) return LoadSoundEntry(sound);
                break;
            }
            case ResType_Font: {
                auto* font = static_cast<FontRes*>(entry);
                if (!font->font) return LoadFontEntry(font);
                break;
            }
            default:
                break;
        }
    }
    return false;
}

bool ResourceManager::LoadImageEntry(ImageRes* entry) {
    std::shared_ptr<Image> shared = app_ ? app_->GetSharedImage(entry->path) : nullptr;
    auto image = std::dynamic_pointer_cast<MemoryImage>(shared);
    if (!image) return RecordError(FormatText("Failed to load image: %s", entry->path.c_str()));
    entry->image = image;
    image->mPurgeRequested = entry->purge_bits;
    if (entry->anim.mAnimType != 0) image->mAnimInfo = std::make_unique<AnimationInfo>(entry->anim);
    image->mNumRows = entry->rows;
    image->mNumCols = entry->cols;
    if (entry->purge_bits) image->PurgeBits();
    EntryLoaded(entry);
    return true;
}

bool ResourceManager::LoadSoundEntry(SoundRes* entry) {
    SoundManager* sounds = app_ ? app_->GetSoundManager() : nullptr;
    int id = sounds ? sounds->GetFreeSoundId() : -1;
    if (id < 0) return RecordError("Out of free sound ids");
    if (!sounds->LoadSound(id, entry->path)) return RecordError(FormatText("Failed to load sound: %s", entry->path.c_str()));
    if (entry->volume >= 0.0) sounds->SetBaseVolume(id, entry->volume);
    if (entry->pan != 0) sounds->SetBasePan(id, entry->pan);
    entry->sound_id = id;
    EntryLoaded(entry);
    return true;
}

bool ResourceManager::LoadFontEntry(FontRes* entry) {
    if (!font_maker_) return RecordError(FormatText("Failed to load font: %s", entry->path.c_str()));
    std::shared_ptr<Font> font;
    if (entry->sys_font) {
        font = font_maker_->MakeSysFont(entry->path, entry->size, entry->bold && !IsWin9x(), entry->italic, entry->underline);
    } else if (!entry->image_path.empty()) {
        std::shared_ptr<Image> image = app_ ? app_->GetSharedImage(entry->image_path) : nullptr;
        if (!image) return RecordError(FormatText("Failed to load image: %s", entry->image_path.c_str()));
        entry->image = image;
        font = font_maker_->MakeImageFont(image, entry->path);
    } else {
        std::string wanted = entry->path;
        NormalizePath(wanted);
        for (const auto& [id, base] : fonts_) {
            auto* other = static_cast<FontRes*>(base);
            if (other == entry || !other->font) continue;
            std::string path = other->path;
            NormalizePath(path);
            if (path == wanted) {
                font = other->font;
                break;
            }
        }
        if (!font) {
            if (entry->path.compare(0, 5, "!ref:") == 0) {
                std::string ref = entry->path.substr(5);
                font = FindFont(ref);
                if (!font) return RecordError("Ref font not found: " + ref);
            } else {
                font = font_maker_->MakeImageFont(nullptr, entry->path);
            }
        }
    }
    if (!font || font_maker_->IsIncompleteImageFont(*font)) {
        return RecordError(FormatText("Failed to load font: %s", entry->path.c_str()));
    }
    if (!entry->sys_font && !entry->tags.empty()) {
        std::vector<std::string> tags;
        std::string current;
        for (char c : entry->tags) {
            if (c == ',' || c == ' ' || c == '\r' || c == '\n' || c == '\t') {
                if (!current.empty()) tags.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
        if (!current.empty()) tags.push_back(current);
        font_maker_->ActivateFontTags(*font, tags);
    }
    entry->font = font;
    EntryLoaded(entry);
    return true;
}

void ResourceManager::UnloadGroup(const std::string& group) {
    auto it = load_counts_.find(group);
    if (it != load_counts_.end()) --it->second;
    else it = load_counts_.emplace(group, 0).first;
    if (it->second != 0) return;
    ReleaseGroupEntries(images_, group);
    ReleaseGroupEntries(sounds_, group);
    ReleaseGroupEntries(fonts_, group);
    loaded_groups_.erase(group);
}

void ResourceManager::ReleaseGroupEntries(ResMap& map, const std::string& group) {
    for (auto& [id, entry] : map) {
        if (group.empty() || entry->group == group) entry->ReleaseData();
    }
}

std::shared_ptr<Image> ResourceManager::FindImage(const std::string& id) const {
    auto it = images_.find(id);
    return it == images_.end() ? nullptr : static_cast<ImageRes*>(it->second)->image;
}

std::shared_ptr<Font> ResourceManager::FindFont(const std::string& id) const {
    auto it = fonts_.find(id);
    return it == fonts_.end() ? nullptr : static_cast<FontRes*>(it->second)->font;
}

std::shared_ptr<Image> ResourceManager::FindOrLoadImage(const std::string& id) {
    auto it = images_.find(id);
    if (it == images_.end()) return nullptr;
    auto* entry = static_cast<ImageRes*>(it->second);
    if (entry->image) return entry->image;
    if (entry->from_program) return nullptr;
    return LoadImageEntry(entry) ? entry->image : nullptr;
}

std::shared_ptr<Font> ResourceManager::FindOrLoadFont(const std::string& id) {
    auto it = fonts_.find(id);
    if (it == fonts_.end()) return nullptr;
    auto* entry = static_cast<FontRes*>(it->second);
    if (entry->font) return entry->font;
    if (entry->from_program) return nullptr;
    return LoadFontEntry(entry) ? entry->font : nullptr;
}

std::shared_ptr<Image> ResourceManager::RequireImage(const std::string& id) {
    if (auto image = FindImage(id)) return image;
    RecordError(FormatText("Image resource not found: %s", id.c_str()));
    throw ResourceManagerException(error_text_);
}

int ResourceManager::RequireSound(const std::string& id) {
    auto it = sounds_.find(id);
    if (it != sounds_.end() && static_cast<SoundRes*>(it->second)->sound_id != -1) {
        return static_cast<SoundRes*>(it->second)->sound_id;
    }
    RecordError(FormatText("Sound resource not found: %s", id.c_str()));
    throw ResourceManagerException(error_text_);
}

std::shared_ptr<Font> ResourceManager::RequireFont(const std::string& id) {
    if (auto font = FindFont(id)) return font;
    RecordError(FormatText("Font resource not found: %s", id.c_str()));
    throw ResourceManagerException(error_text_);
}

int ResourceManager::GetNumResources(const std::string& group) const { return CountGroupResources(*this, group); }

void ResourceManager::VisitEntries(const EntryVisitor& visit) const {
    for (const ResMap* map : {&images_, &sounds_, &fonts_}) {
        for (const auto& [id, entry] : *map) visit(entry->group, entry->from_program);
    }
}

}  // namespace Fw
