#include "framework/fonts/font_data.h"

#include <algorithm>
#include <climits>
#include <fstream>

#include "framework/images/image.h"
#include "kolta/fw_helpers/path_helpers.h"
#include "kolta/fw_helpers/string_helpers.h"
#include "platform/c_locale.h"
#include "platform/text.h"

namespace Fw {

FontLayer::FontLayer(const FontLayer& other)
    : font_data(other.font_data),
      required_tags(other.required_tags),
      excluded_tags(other.excluded_tags),
      image(other.image),
      draw_mode(other.draw_mode),
      offset_x(other.offset_x),
      offset_y(other.offset_y),
      spacing(other.spacing),
      min_point_size(other.min_point_size),
      max_point_size(other.max_point_size),
      point_size(other.point_size),
      ascent(other.ascent),
      ascent_padding(other.ascent_padding),
      height(other.height),
      default_height(other.default_height),
      line_spacing_offset(other.line_spacing_offset),
      base_order(other.base_order) {
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        if (other.blocks[b]) blocks[b] = std::make_unique<Block>(*other.blocks[b]);
    }
    std::copy(std::begin(other.color_mult), std::end(other.color_mult), color_mult);
    std::copy(std::begin(other.color_add), std::end(other.color_add), color_add);
}

CharData& FontLayer::Char(wchar_t c) {
    const auto code = static_cast<std::uint32_t>(c) & 0xFFFF;
    auto& block = blocks[code >> 8];
    if (!block) block = std::make_unique<Block>();
    return (*block)[code & 0xFF];
}

const FontLayer::Block* FontLayer::FindBlock(wchar_t c) const {
    return blocks[(static_cast<std::uint32_t>(c) & 0xFFFF) >> 8].get();
}

const CharData* FontLayer::FindChar(wchar_t c) const {
    const auto code = static_cast<std::uint32_t>(c) & 0xFFFF;
    if (const Block* block = blocks[code >> 8].get()) return &(*block)[code & 0xFF];
    if (const Block* block = blocks[0].get()) return &(*block)[code & 0xFF];
    return nullptr;
}

void FontLayer::RecomputeDefaultHeight() {
    default_height = 0;
    for (const auto& block : blocks) {
        if (!block) continue;
        for (const CharData& d : *block) {
            default_height = std::max(default_height, d.image_rect.mHeight + d.offset_y);
        }
    }
}

FontData::FontData() {
    for (std::size_t i = 0; i < char_map.size(); ++i) char_map[i] = static_cast<std::uint8_t>(i);
}

FontData::~FontData() {
    for (auto& [name, value] : defines_) delete value;
    defines_.clear();
}

bool FontData::LoadFromFile(FontDataHost* new_host, const std::string& path) {
    if (initialised) return false;
    host = new_host;
    current_command_.clear();
    error_header = "Font Descriptor Error in " + path + "\r\n";
    source_file = path;
    initialised = ReadDescriptorFile(path);
    return true;
}

FontLayer& FontData::AddLayer(const std::wstring& name, bool* name_taken, const FontLayer* copy_of) {
    if (copy_of) {
        layers.push_back(*copy_of);
    } else {
        layers.emplace_back(this);
    }
    FontLayer& layer = layers.back();
    const std::wstring key = UpperCaseWide(name);
    const bool taken = layer_names.count(key) != 0;
    if (!taken) layer_names[key] = &layer;
    if (name_taken) *name_taken = taken;
    return layer;
}

bool FontData::LoadFromImageAndWidths(std::shared_ptr<Image> image, const std::string& path) {
    if (initialised) return false;
    FontLayer& layer = AddLayer(L"");
    const int image_height = image ? image->GetHeight() : 0;
    layer.image = std::move(image);
    layer.default_height = image_height;
    layer.ascent = image_height;
    std::ifstream in(path);
    if (!in) return false;
    source_file = path;
    layer.Char(0);
    int space_width = 0;
    int ascent = 0;
    in >> space_width >> ascent;
    layer.Char(L' ').width = space_width;
    layer.ascent = ascent;
    in.clear();
    int x = 0;
    for (;;) {
        char c = 0;
        if (!(in >> c)) break;
        int w = 0;
        if (!(in >> w)) {
            w = 0;
            in.clear();
        }
        CharData& d = layer.Char(static_cast<wchar_t>(static_cast<unsigned char>(c)));
        d.image_rect = Rect{x, 0, w, image_height};
        d.width = w;
        x += w;
    }
    const auto width_of = [&](wchar_t c) { return layer.Char(c).width; };
    for (wchar_t capital = L'A'; capital <= L'Z'; ++capital) {
        const wchar_t small = capital - L'A' + L'a';
        if (width_of(capital) == 0 && width_of(small) != 0) char_map[capital] = static_cast<std::uint8_t>(small);
    }
    for (wchar_t small = L'a'; small <= L'z'; ++small) {
        const wchar_t capital = small - L'a' + L'A';
        if (width_of(small) == 0 && width_of(capital) != 0) char_map[small] = static_cast<std::uint8_t>(capital);
    }
    initialised = true;
    return true;
}

bool FontData::FindLayer(const DataElement* element, FontLayer** out) {
    *out = nullptr;
    if (element->is_list) return false;
    const auto found =
        layer_names.find(UpperCaseWide(static_cast<const SingleDataElementW*>(element)->text));
    if (found == layer_names.end()) return ReportError(L"Undefined Layer");
    *out = found->second;
    return true;
}

namespace {

constexpr std::size_t kMessagePartLimit = 255;

std::string Ansi(const std::wstring& text) {
    std::string out = platform::wide_to_ansi(text);
    if (out.size() > kMessagePartLimit) out.resize(kMessagePartLimit);
    return out;
}

}  // namespace

bool FontData::ReportError(const std::wstring& text) {
    if (!host) return false;
    std::string message = error_header + Ansi(text);
    if (!current_command_.empty()) {
        message += platform::format_c(" on Line %d:\r\n\r\n", current_line_);
        message += Ansi(current_command_);
    }
    host->ShowError(message);
    return false;
}

namespace {

// The outcome of one command's parameters and walks.
struct CommandState {
    FontData& data;
    const std::vector<DataElement*>& items;
    bool invalid = false;
    bool mismatch = false;

    const DataElement* Item(std::size_t i) const { return items[i]; }

    // A parameter that must be a single item whose own text is an integer.
    int Integer(std::size_t i) {
        int value = 0;
        if (items[i]->is_list ||
            !WideTextToInt(static_cast<const SingleDataElementW*>(items[i])->text, value)) {
            invalid = true;
        }
        return value;
    }
    FontLayer* Layer(std::size_t i) {
        FontLayer* layer = nullptr;
        if (!data.FindLayer(items[i], &layer)) invalid = true;
        return layer;
    }
    std::vector<std::wstring> Strings(std::size_t i) {
        std::vector<std::wstring> out;
        if (!data.ElementToStrings(items[i], out)) invalid = true;
        return out;
    }
    std::vector<int> Ints(std::size_t i, std::size_t exact = 0) {
        std::vector<int> out;
        if (!data.ElementToInts(items[i], out) || (exact && out.size() != exact)) invalid = true;
        return out;
    }
    std::vector<double> Doubles(std::size_t i, std::size_t exact) {
        std::vector<double> out;
        if (!data.ElementToDoubles(items[i], out) || out.size() != exact) invalid = true;
        return out;
    }
    // The lengths of two parallel vectors; unequal lengths apply nothing.
    bool SameLength(std::size_t a, std::size_t b) {
        if (a != b) mismatch = true;
        return a == b;
    }
    // A character entry of exactly one code unit.
    bool OneChar(const std::wstring& entry) {
        if (entry.size() != 1) invalid = true;
        return entry.size() == 1;
    }
};

using CommandResult = int;  // 1 done, 0 failed with its own message, -1 go on to the checks
constexpr CommandResult kDone = -1;

using Handler = CommandResult (*)(CommandState&);

void ColourFrom(const std::vector<double>& values, int* target) {
    for (std::size_t i = 0; i < 4; ++i) target[i] = static_cast<int>(values[i] * 255);
}

CommandResult Define(CommandState& s) {
    if (s.Item(1)->is_list) {
        s.invalid = true;
        return kDone;
    }
    const std::wstring name = UpperCaseWide(static_cast<const SingleDataElementW*>(s.Item(1))->text);
    if (IsLiteral(name)) {
        s.invalid = true;
        return kDone;
    }
    // The old value goes first, so a name redefined in terms of itself stores its own text.
    s.data.RemoveDefine(name);
    const DataElement* value = s.Item(2);
    if (value->is_list) {
        auto* list = new ListDataElement();
        if (!s.data.ResolveValues(static_cast<const ListDataElement*>(value), list)) {
            delete list;
            return 0;
        }
        s.data.SetDefine(name, list);
        return kDone;
    }
    const DataElement* defined = s.data.LookupDefine(static_cast<const SingleDataElementW*>(value)->text);
    s.data.SetDefine(name, defined ? defined->Clone() : value->Clone());
    return kDone;
}

CommandResult CreateHorzSpanRectList(CommandState& s) {
    if (s.Item(1)->is_list) s.invalid = true;
    const std::vector<int> rect = s.Ints(2, 4);
    const std::vector<int> widths = s.Ints(3);
    if (s.invalid) return kDone;
    // Every span starts where the last ended: a start past the int range is no rectangle.
    long long end = rect[0];
    for (int width : widths) {
        end += width;
        if (end < INT_MIN || end > INT_MAX) {
            s.invalid = true;
            return kDone;
        }
    }
    const std::wstring name = UpperCaseWide(static_cast<const SingleDataElementW*>(s.Item(1))->text);
    auto* list = new ListDataElement();
    int x = rect[0];
    for (int width : widths) {
        auto* entry = new ListDataElement();
        for (int v : {x, rect[1], width, rect[3]}) {
            entry->Append(new SingleDataElementW(platform::wformat_c(L"%d", v)));
        }
        list->Append(entry);
        x += width;
    }
    s.data.SetDefine(name, list);
    return kDone;
}

CommandResult SetDefaultPointSize(CommandState& s) {
    const int size = s.Integer(1);
    if (!s.invalid) s.data.default_point_size = size;
    return kDone;
}

CommandResult SetCharMap(CommandState& s) {
    const auto from = s.Strings(1);
    const auto to = s.Strings(2);
    if (s.invalid || !s.SameLength(from.size(), to.size())) return kDone;
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (!s.OneChar(from[i]) || !s.OneChar(to[i])) continue;
        s.data.char_map[static_cast<std::uint32_t>(from[i][0]) & 0xFF] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(to[i][0]) & 0xFF);
    }
    return kDone;
}

CommandResult CreateLayer(CommandState& s) {
    if (s.Item(1)->is_list) {
        s.invalid = true;
        return kDone;
    }
    bool taken = false;
    s.data.AddLayer(static_cast<const SingleDataElementW*>(s.Item(1))->text, &taken);
    if (taken) s.data.ReportError(L"Layer Already Exists");
    return kDone;
}

CommandResult CreateLayerFrom(CommandState& s) {
    if (s.Item(1)->is_list) s.invalid = true;
    FontLayer* source = s.Layer(2);
    if (s.invalid) return kDone;
    bool taken = false;
    s.data.AddLayer(static_cast<const SingleDataElementW*>(s.Item(1))->text, &taken, source);
    if (taken) s.data.ReportError(L"Layer Already Exists");
    return kDone;
}

template <std::vector<std::wstring> FontLayer::*Tags>
CommandResult LayerTags(CommandState& s) {
    FontLayer* layer = s.Layer(1);
    const auto tags = s.Strings(2);
    if (s.invalid) return kDone;
    for (const std::wstring& tag : tags) (layer->*Tags).push_back(UpperCaseWide(tag));
    return kDone;
}

CommandResult LayerPointRange(CommandState& s) {
    FontLayer* layer = s.Layer(1);
    const int minimum = s.Integer(2);
    const int maximum = s.Integer(3);
    if (s.invalid) return kDone;
    layer->min_point_size = minimum;
    layer->max_point_size = maximum;
    return kDone;
}

// The commands that set one integer field of a layer.
template <int FontLayer::*Field>
CommandResult LayerInteger(CommandState& s) {
    FontLayer* layer = s.Layer(1);
    const int value = s.Integer(2);
    if (!s.invalid) layer->*Field = value;
    return kDone;
}

CommandResult LayerSetImage(CommandState& s) {
    FontLayer* layer = s.Layer(1);
    std::wstring name;
    if (!s.data.ElementToString(s.Item(2), &name)) s.invalid = true;
    if (s.invalid) return kDone;
    const std::string path = ResolvePath(Narrow(name), PathDirectory(s.data.source_file, false));
    std::shared_ptr<Image> image;
    const auto cached = s.data.image_cache.find(path);
    if (cached != s.data.image_cache.end()) {
        image = cached->second;
    } else {
        if (s.data.host) image = s.data.host->GetSharedImage(path);
        if (!image) return s.data.ReportError(L"Failed to Load Image") ? 1 : 0;
        s.data.image_cache[path] = image;
    }
    layer->image = image;
    return kDone;
}

CommandResult LayerSetDrawMode(CommandState& s) {
    FontLayer* layer = s.Layer(1);
    const int mode = s.Integer(2);
    if (mode != 0 && mode != 1) s.invalid = true;
    if (!s.invalid) layer->draw_mode = mode;
    return kDone;
}

template <bool Multiply>
CommandResult LayerColour(CommandState& s) {
    FontLayer* layer = s.Layer(1);
    const auto values = s.Doubles(2, 4);
    if (!s.invalid) ColourFrom(values, Multiply ? layer->color_mult : layer->color_add);
    return kDone;
}

CommandResult LayerSetOffset(CommandState& s) {
    FontLayer* layer = s.Layer(1);
    const auto offset = s.Ints(2, 2);
    if (s.invalid) return kDone;
    layer->offset_x = offset[0];
    layer->offset_y = offset[1];
    return kDone;
}

// The parallel walks that give one integer to each character.
template <int CharData::*Field>
CommandResult LayerCharIntegers(CommandState& s) {
    FontLayer* layer = s.Layer(1);
    const auto chars = s.Strings(2);
    const auto values = s.Ints(3);
    if (s.invalid || !s.SameLength(chars.size(), values.size())) return kDone;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (s.OneChar(chars[i])) layer->Char(chars[i][0]).*Field = values[i];
    }
    return kDone;
}

CommandResult LayerSetImageMap(CommandState& s) {
    FontLayer* layer = s.Layer(1);
    const auto chars = s.Strings(2);
    ListDataElement rects;
    if (!s.data.ElementToList(s.Item(3), &rects)) s.invalid = true;
    if (s.invalid || !s.SameLength(chars.size(), rects.elements.size())) return kDone;
    if (!layer->image) return s.data.ReportError(L"Layer image not set") ? 1 : 0;
    const int image_width = layer->image->GetWidth();
    const int image_height = layer->image->GetHeight();
    for (std::size_t i = 0; i < chars.size(); ++i) {
        std::vector<int> r;
        const bool is_rect = s.data.ElementToInts(rects.elements[i], r) && r.size() == 4;
        if (!s.OneChar(chars[i]) || !is_rect) {
            s.invalid = true;
            continue;
        }
        if (r[0] < 0 || r[1] < 0 || static_cast<long long>(r[0]) + r[2] > image_width ||
            static_cast<long long>(r[1]) + r[3] > image_height) {
            return s.data.ReportError(L"Image rectangle out of bounds") ? 1 : 0;
        }
        layer->Char(chars[i][0]).image_rect = Rect{r[0], r[1], r[2], r[3]};
    }
    layer->RecomputeDefaultHeight();
    return kDone;
}

CommandResult LayerSetCharOffsets(CommandState& s) {
    FontLayer* layer = s.Layer(1);
    const auto chars = s.Strings(2);
    ListDataElement offsets;
    if (!s.data.ElementToList(s.Item(3), &offsets)) s.invalid = true;
    if (s.invalid || !s.SameLength(chars.size(), offsets.elements.size())) return kDone;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        std::vector<int> offset;
        const bool is_offset = s.data.ElementToInts(offsets.elements[i], offset) && offset.size() == 2;
        if (!s.OneChar(chars[i]) || !is_offset) {
            s.invalid = true;
            continue;
        }
        CharData& d = layer->Char(chars[i][0]);
        d.offset_x = offset[0];
        d.offset_y = offset[1];
    }
    return kDone;
}

CommandResult LayerSetKerningPairs(CommandState& s) {
    FontLayer* layer = s.Layer(1);
    const auto pairs = s.Strings(2);
    const auto values = s.Ints(3);
    if (s.invalid || !s.SameLength(pairs.size(), values.size())) return kDone;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].size() != 2) {
            s.invalid = true;
            continue;
        }
        // A first character without data in its block ends the command there.
        if (!layer->FindBlock(pairs[i][0])) return 1;
        layer->Char(pairs[i][0]).kerning[pairs[i][1]] =
            static_cast<std::int8_t>(static_cast<std::uint8_t>(values[i] & 0xFF));
    }
    return kDone;
}

struct Command {
    const wchar_t* name;
    std::size_t items;
    Handler handler;
};

const Command commands[] = {
    {L"Define", 3, Define},
    {L"CreateHorzSpanRectList", 4, CreateHorzSpanRectList},
    {L"SetDefaultPointSize", 2, SetDefaultPointSize},
    {L"SetCharMap", 3, SetCharMap},
    {L"CreateLayer", 2, CreateLayer},
    {L"CreateLayerFrom", 3, CreateLayerFrom},
    {L"LayerRequireTags", 3, LayerTags<&FontLayer::required_tags>},
    {L"LayerExcludeTags", 3, LayerTags<&FontLayer::excluded_tags>},
    {L"LayerPointRange", 4, LayerPointRange},
    {L"LayerSetPointSize", 3, LayerInteger<&FontLayer::point_size>},
    {L"LayerSetDefaultHeight", 3, LayerInteger<&FontLayer::default_height>},
    {L"LayerSetImage", 3, LayerSetImage},
    {L"LayerSetDrawMode", 3, LayerSetDrawMode},
    {L"LayerSetColorMult", 3, LayerColour<true>},
    {L"LayerSetColorAdd", 3, LayerColour<false>},
    {L"LayerSetAscent", 3, LayerInteger<&FontLayer::ascent>},
    {L"LayerSetAscentPadding", 3, LayerInteger<&FontLayer::ascent_padding>},
    {L"LayerSetLineSpacingOffset", 3, LayerInteger<&FontLayer::line_spacing_offset>},
    {L"LayerSetOffset", 3, LayerSetOffset},
    {L"LayerSetCharWidths", 4, LayerCharIntegers<&CharData::width>},
    {L"LayerSetSpacing", 3, LayerInteger<&FontLayer::spacing>},
    {L"LayerSetImageMap", 4, LayerSetImageMap},
    {L"LayerSetCharOffsets", 4, LayerSetCharOffsets},
    {L"LayerSetKerningPairs", 4, LayerSetKerningPairs},
    {L"LayerSetBaseOrder", 3, LayerInteger<&FontLayer::base_order>},
    {L"LayerSetCharOrders", 4, LayerCharIntegers<&CharData::order>},
};

}  // namespace

bool FontData::ExecuteCommand(const ListDataElement& command) {
    const std::wstring name =
        UpperCaseWide(static_cast<const SingleDataElementW*>(command.elements.front())->text);
    for (const Command& c : commands) {
        if (name != UpperCaseWide(c.name)) continue;
        if (command.elements.size() != c.items) return ReportError(L"Invalid Number of Parameters");
        CommandState state{*this, command.elements};
        const CommandResult result = c.handler(state);
        if (result != kDone) return result == 1;
        if (state.invalid) return ReportError(L"Invalid Paramater Type");
        if (state.mismatch) return ReportError(L"List Size Mismatch");
        return true;
    }
    return ReportError(L"Unknown Command");
}

}  // namespace Fw
