#include "verdane/editor/bug_select_control.h"

#include <algorithm>
#include <cwctype>
#include <locale>
#include <sstream>

#include "framework/fonts/font.h"
#include "framework/fw_app_base.h"
#include "framework/images/color.h"
#include "framework/images/graphics.h"
#include "framework/images/image.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/fw/gui/controls/events.h"
#include "kolta/fw/gui/skins/sys_fonts.h"
#include "kolta/string_helpers.h"
#include "kolta/xml/xml_node_reader.h"
#include "properties/fw_property_holder.h"
#include "properties/property_manager_selecter.h"
#include "resources/visual_holders_manager.h"
#include "verdane/farm/aura.h"
#include "verdane/game/startup/farm_paths.h"

namespace kolta::verdane {

namespace {
constexpr int kEscape = 27;
constexpr int kBoxWidth = 200;
constexpr int kBoxHeight = 20;

// The default stream form of a number ("%g").
std::string number_text(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

bool hit(int x, int y, int left, int top, int width, int height) {
    return left <= x && x < left + width && top <= y && y < top + height;
}

std::set<std::string> configured_bug_names() {
    std::set<std::string> names;
    const fw::xml::XmlNodeReader reader(xml_folder() + "/bugs.xml");
    if (const auto bugs = reader.node("root/bugs"))
        for (const auto& child : bugs->children()) names.insert(child->name());
    return names;
}
}  // namespace

bool EditNumericBox::accepts(wchar_t ch) {
    return std::iswdigit(static_cast<wint_t>(ch)) || ch == L'.' || ch == L'F' || ch == L'f';
}

bool ControlRPH::is_editable() const { return fw::FwVisualHoldersManager::instance() != nullptr; }

int BugSelectControl::window_width() {
    const Fw::FwAppBase* app = Fw::GetApp();
    return app ? app->GetWidth() : 1024;
}

int BugSelectControl::window_height() {
    const Fw::FwAppBase* app = Fw::GetApp();
    return app ? app->GetHeight() : 768;
}

int BugSelectControl::text_width(const std::string& text) const {
    return font_ ? font_->StringWidth(to_wstring(text)) : static_cast<int>(text.size()) * 8;
}

int BugSelectControl::font_height() const { return font_ ? font_->GetHeight() : 12; }

std::vector<math::Point2<int>> BugSelectControl::lay_out_catalogue(const std::vector<math::Dimensions2<int>>& sizes,
                                                                   int font_height, int window_width,
                                                                   int* lowest_bottom) {
    std::vector<math::Point2<int>> places;
    int column = 5, row_top = font_height + 5, row_height = 0, lowest = 0;
    for (const math::Dimensions2<int>& size : sizes) {
        if (size.width + column + 5 > window_width) {
            column = 5;
            row_top += font_height + row_height + 5;
            row_height = 0;
        }
        places.push_back({column, row_top});
        row_height = std::max(row_height, size.height);
        lowest = std::max(lowest, row_top + size.height);
        column += size.width + 5;
    }
    if (lowest_bottom) *lowest_bottom = lowest;
    return places;
}

BugSelectControl::BugSelectControl(const std::string& value, const std::string& name)
    : font_(fw::sys_fonts().get("Courier New", 10)),
      name_(name),
      list_(value, [this](const std::string& folder) { return previews_.preview(folder); }) {
    const bool laid_out = fw::property_manager(kEditorManagerId) != nullptr;
    if (laid_out) {
        layout_ = std::make_unique<fw::FwPropertyHolder>(kLayoutPath, kEditorManagerId);
        bug_names_text_ = layout_->value(name_, "");
        panel_layout_ = std::make_unique<fw::FwPropertyHolder>(std::string(kLayoutPath) + "/NumericEditors",
                                                               kEditorManagerId);
        numeric_panel_position_ = panel_layout_->point_value("position", {0, 0});
        panel_layout_->value("dimensions", "0; 0");
        thumbnail_size_ = layout_->int_value("selected_bugs_dimensions", 50);
    }
    numeric_panel_ = std::make_shared<ControlRPH>();
    add_child(*numeric_panel_);
    numeric_panel_->set_visible(false);
    for (const std::string& bug : split_semicolon_list(bug_names_text_)) bug_names_.insert(bug);
    if (bug_names_.empty()) bug_names_ = configured_bug_names();

    const bool configured = fw::property_manager(kBugsManagerId) != nullptr;
    for (const std::string& bug : bug_names_) {
        if (bug == "helper") continue;
        std::string folder = bug;
        if (configured) folder = fw::FwPropertyHolder("root/bugs/" + bug, kBugsManagerId).value("folder", bug);
        if (Fw::Image* preview = previews_.preview(folder)) catalogue_.push_back({bug, preview, 0, 0, false});
    }
    lay_out_panel();
    const int button_height = font_height() + 10;
    numeric_apply_.width = text_width(numeric_apply_.caption) + 10;
    numeric_apply_.height = button_height;
    for (const auto& [button, caption] : std::vector<std::pair<std::string, std::string>>{
             {"apply", "Apply"}, {"clear", "Clear"}, {"delete", "Delete selected"}, {"cancel", "Cancel"}})
        buttons_.push_back({caption, 0, 0, text_width(caption) + 10, button_height, button});
    if (layout_) {
        panel_position_ = layout_->point_value("position", {0, 0});
        layout_->value("dimensions", std::to_string(panel_width_) + "; " + std::to_string(panel_height_));
    }
    set_position({0, 0});
    set_dimensions({window_width(), window_height()});
    read_value();
}

BugSelectControl::~BugSelectControl() {
    numeric_editors_.clear();
    if (numeric_panel_) numeric_panel_->detach();
    numeric_panel_.reset();
}

void BugSelectControl::lay_out_panel() {
    std::vector<math::Dimensions2<int>> sizes;
    for (const CatalogueBug& bug : catalogue_) sizes.push_back({bug.preview->GetWidth(), bug.preview->GetHeight()});
    int lowest = 0;
    lay_out_catalogue(sizes, font_height(), window_width(), &lowest);
    panel_height_ = lowest + thumbnail_size_ + 10;
    panel_width_ = 1020;
}

bool BugSelectControl::numeric_panel_shown() const { return !numeric_editors_.empty(); }

void BugSelectControl::drop_numeric_editors() { numeric_editors_.clear(); }

fw::VotingResult BugSelectControl::catch_event(const fw::events::Event&) { return true; }

fw::HandlingResult BugSelectControl::process_event(const fw::events::Event& event) {
    if (const auto* move = dynamic_cast<const fw::PositionEvent*>(&event)) {
        cursor_x_ = move->get_position().x;
        cursor_y_ = move->get_position().y;
    } else if (dynamic_cast<const fw::SelectPressEvent*>(&event)) {
        press(cursor_x_, cursor_y_);
    } else if (const auto* key = dynamic_cast<const fw::KeyPressEvent*>(&event)) {
        if (key->key() == kEscape) cancelled_ = true;
    }
    return true;
}

void BugSelectControl::press(int x, int y) {
    for (const CatalogueBug& bug : catalogue_) {
        if (!bug.drawn || !hit(x, y, bug.x, bug.y, bug.preview->GetWidth(), bug.preview->GetHeight())) continue;
        std::string value = list_.value();
        if (!value.empty()) value += "; ";
        list_.set_value(value + bug.name);
    }
    for (const Button& button : buttons_) {
        if (!hit(x, y, button.x, button.y, button.width, button.height)) continue;
        if (button.name == "cancel") {
            cancelled_ = true;
        } else if (button.name == "apply") {
            compose_value();
            applied_ = true;
        } else if (button.name == "clear") {
            list_.set_value(std::string());
        } else if (button.name == "delete") {
            if (SelectedBug* bug = current()) bug->marked_for_deletion = true;
        }
    }
    if (SelectedBug* bug = current()) {
        for (const CheckBox& box : check_boxes_) {
            if (!hit(x, y, box.x + numeric_panel_position_.x, box.y + numeric_panel_position_.y, box.width,
                        box.height))
                continue;
            if (box.name == "move_on_hit") {
                bug->move_on_hit = !bug->move_on_hit;
            } else if (box.name == "only_casual") {
                bug->only_casual = !bug->only_casual;
                if (bug->only_casual) bug->only_hardcore = false;
            } else if (box.name == "only_hardcore") {
                bug->only_hardcore = !bug->only_hardcore;
                if (bug->only_hardcore) bug->only_casual = false;
            }
        }
    }
    if (numeric_panel_shown()) {
        const int apply_y = numeric_panel_position_.y + numeric_panel_size_.height - numeric_apply_.height;
        if (hit(x, y, numeric_panel_position_.x, apply_y, numeric_apply_.width, numeric_apply_.height))
            apply_numeric_edit();
    }
    for (const auto& bug : list_.entries()) {
        if (!hit(x, y, bug->x, bug->y, thumbnail_size_, thumbnail_size_)) continue;
        drop_numeric_editors();
        list_.set_current(bug.get());
    }
}

void BugSelectControl::apply_numeric_edit() {
    std::vector<std::pair<std::string, std::string>> boxes;
    for (const NumericEditor& editor : numeric_editors_)
        boxes.emplace_back(editor.name, to_ansi_string(editor.box->get_text()));
    list_.apply_numeric_edit(boxes);
}

void BugSelectControl::on_update(float) {
    const size_t before = list_.entries().size();
    list_.remove_marked();
    if (list_.entries().size() != before && !list_.current()) drop_numeric_editors();
    read_value();
    if (current()) refresh_entry_panel();
    if (panel_layout_) numeric_panel_position_ = panel_layout_->point_value("position", numeric_panel_position_);
    numeric_panel_->set_position(numeric_panel_position_);
    numeric_panel_->set_visible(numeric_panel_shown());
}

void BugSelectControl::refresh_entry_panel() {
    SelectedBug* bug = current();
    if (!bug) return;
    const int height = font_height();
    if (numeric_editors_.empty()) {
        check_boxes_.clear();
        const Aura& aura = *bug->modifiers;
        const std::vector<std::pair<std::string, std::string>> rows{
            {"attack k", "attack_k"}, {"health k", "health_k"}, {"speed k", "speed_k"},
            {"garant prizes", "garant_prizes"}};
        const std::vector<std::string> values{number_text(aura.attack_k()), number_text(aura.life_k()),
                                              number_text(aura.speed_k()), number_text(aura.prizes_count())};
        int widest = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            auto box = std::make_shared<EditNumericBox>(numeric_panel_->get_widget());
            box->set_font(font_);
            box->set_max_pixels(180);
            box->set_text(to_wstring(values[i]));
            box->Resize(0, int(i) * 25, kBoxWidth, kBoxHeight);
            numeric_editors_.push_back({rows[i].first, rows[i].second, box});
            widest = std::max(widest, text_width(rows[i].first));
        }
        const int panel_width = widest + 205;
        const std::vector<std::pair<std::string, std::string>> flags{
            {"Move on hit", "move_on_hit"}, {"Only casual", "only_casual"}, {"Only hardcore", "only_hardcore"}};
        int y = 100;
        for (const auto& [label, name] : flags) {
            check_boxes_.push_back({label, name, 0, y, text_width(" false") + text_width(label), height, false});
            y += height + 5;
        }
        numeric_panel_size_ = {panel_width, 100 + 3 * (height + 5) + height + 25};
        numeric_panel_->set_dimensions(numeric_panel_size_);
        if (panel_layout_)
            panel_layout_->value("dimensions", std::to_string(numeric_panel_size_.width) + "; " +
                                                   std::to_string(numeric_panel_size_.height));
    }
    for (CheckBox& box : check_boxes_)
        box.value = box.name == "move_on_hit" ? bug->move_on_hit
                                               : box.name == "only_casual" ? bug->only_casual : bug->only_hardcore;
    const Aura& aura = *bug->modifiers;
    info_lines_ = {
        "attack: " + number_text(bug->attack) + " * " + number_text(aura.attack_k()) + " = " +
            number_text(bug->attack * aura.attack_k()),
        "attack_speed: " + number_text(bug->attack_speed),
        "exp: " + number_text(bug->exp) + " = " +
            number_text(float(bug->exp) * (aura.life_k() / 3.0f + 1.0f + aura.speed_k() / 3.0f)),
        "life: " + number_text(bug->life) + " * " + number_text(aura.life_k()) + " = " +
            number_text(float(bug->life) * aura.life_k()),
        "prize_k: " + number_text(bug->prize_k),
        "speed: " + number_text(bug->speed) + " * " + number_text(aura.speed_k()) + " = " +
            number_text(float(bug->speed) * aura.speed_k()),
    };
    if (bug->only_casual) info_lines_.push_back("only_casual on");
    if (bug->only_hardcore) info_lines_.push_back("only_hardcore on");
    if (bug->move_on_hit) info_lines_.push_back("move_on_hit on");
    info_lines_.push_back("grand_prizes: " + number_text(aura.prizes_count()));
    info_lines_.push_back("bug_arriver: " + bug->text);
}

void BugSelectControl::on_draw(Fw::Graphics* g) {
    if (!g) return;
    const Fw::Color saved = g->GetColor();
    const int height = font_height();
    if (font_) g->SetFont(font_);
    auto text = [&](const std::string& line, int x, int baseline, const Fw::Color& color) {
        g->SetColor(color);
        g->DrawString(to_wstring(line), x, baseline);
    };
    const Fw::Color black(0, 0, 0), white(255, 255, 255), red(255, 0, 0), blue(0, 0, 255);
    g->SetColor(Fw::Color(80, 80, 80, 255));
    g->FillRect(0, 0, window_width(), window_height());
    const int px = panel_position_.x, py = panel_position_.y;
    g->SetColor(white);
    g->FillRect(px, py, panel_width_, panel_height_);
    g->SetColor(black);
    g->DrawRect(px - 1, py - 1, panel_width_ + 1, panel_height_ + 1);

    std::vector<math::Dimensions2<int>> sizes;
    for (const CatalogueBug& bug : catalogue_) sizes.push_back({bug.preview->GetWidth(), bug.preview->GetHeight()});
    const std::vector<math::Point2<int>> places = lay_out_catalogue(sizes, height, window_width(), nullptr);
    for (size_t i = 0; i < catalogue_.size(); ++i) {
        CatalogueBug& bug = catalogue_[i];
        bug.x = px + places[i].x;
        bug.y = py + places[i].y;
        bug.drawn = true;
        const int w = sizes[i].width, h = sizes[i].height;
        if (hit(cursor_x_, cursor_y_, bug.x, bug.y, w, h)) {
            g->SetColor(red);
            g->DrawRect(bug.x, bug.y, w, h);
        }
        g->DrawImage(bug.preview, bug.x, bug.y);
        text(bug.name, bug.x + (w - text_width(bug.name)) / 2 + 5, bug.y - height + 5, black);
    }
    text(list_.value(), px, py + panel_height_ - height - 5, black);

    auto draw_button = [&](const Button& button) {
        g->SetColor(white);
        g->FillRect(button.x, button.y, button.width, button.height);
        g->SetColor(black);
        g->DrawRect(button.x, button.y, button.width, button.height);
        const bool over = hit(cursor_x_, cursor_y_, button.x, button.y, button.width, button.height);
        text(button.caption, button.x + (button.width - text_width(button.caption)) / 2,
             button.y + button.height - (button.height - height) / 2, over ? red : black);
    };
    int x = px;
    for (Button& button : buttons_) {
        button.x = x;
        button.y = py + panel_height_ + 5;
        draw_button(button);
        x += button.width + 5;
    }

    x = px + 5;
    const int y = py - thumbnail_size_;
    for (const auto& bug : list_.entries()) {
        bug->x = x;
        bug->y = y;
        if (hit(cursor_x_, cursor_y_, x, y, thumbnail_size_, thumbnail_size_)) {
            g->SetColor(red);
            g->DrawRect(x - 1, y - 1, thumbnail_size_ + 1, thumbnail_size_ + 1);
        }
        if (!bug->marked_for_deletion && bug->preview)
            g->DrawImageStretched(bug->preview, x, y, thumbnail_size_, thumbnail_size_);
        x += thumbnail_size_ + 5;
    }

    if (SelectedBug* bug = current()) {
        g->SetColor(blue);
        g->DrawRect(bug->x - 1, bug->y - 1, thumbnail_size_ + 1, thumbnail_size_ + 1);
        // The name and the values stand beside the catalogue's right edge.
        const int nx = px + panel_width_ - 300, ny = py + 5;
        const int block = height + int(info_lines_.size()) * (height + 6);
        g->FillRect(nx, ny, 300, block);
        text(bug->name, nx, ny + height, white);
        int baseline = ny + height + 9;
        for (const std::string& line : info_lines_) {
            text(line, nx, baseline + height, white);
            baseline += height + 6;
        }
    }

    if (numeric_panel_shown()) {
        const int nx = numeric_panel_position_.x, ny = numeric_panel_position_.y;
        g->SetColor(blue);
        g->FillRect(nx, ny, numeric_panel_size_.width, numeric_panel_size_.height);
        g->SetColor(black);
        g->DrawRect(nx - 1, ny - 1, numeric_panel_size_.width + 1, numeric_panel_size_.height + 1);
        numeric_apply_.x = nx;
        numeric_apply_.y = ny + numeric_panel_size_.height - numeric_apply_.height;
        draw_button(numeric_apply_);
        for (size_t i = 0; i < numeric_editors_.size(); ++i) {
            const int box_y = int(i) * 25;
            text(numeric_editors_[i].label, nx + kBoxWidth + 5, ny + box_y + (height + kBoxHeight) / 4 + height / 2,
                 white);
        }
        for (const CheckBox& box : check_boxes_) {
            const bool over = hit(cursor_x_, cursor_y_, nx + box.x, ny + box.y, box.width, box.height);
            text(box.label + (box.value ? " true" : " false"), nx + box.x, ny + box.y + height / 2 + height / 2,
                 over ? red : white);
        }
    }
    g->SetColor(saved);
}

}  // namespace kolta::verdane
