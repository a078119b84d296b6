#include "verdane/samples/test_screen/farm_panels_page.h"

#include <cmath>
#include <vector>

#include "framework/images/graphics.h"
#include "framework/widgets/widget_container.h"
#include "kolta/fw/gui/controls/control.h"
#include "kolta/fw/gui/controls/control_impl.h"
#include "kolta/log_channels.h"
#include "kolta/xml/xml_node_reader.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/farm.h"
#include "verdane/game/progress/character_skills.h"
#include "verdane/game/state/game.h"
#include "verdane/game/profiles/high_scores.h"
#include "verdane/game/items/items.h"
#include "verdane/hud/skill_up_control.h"
#include "verdane/widgets/farm_shop_extras.h"
#include "verdane/widgets/global_money_holder.h"
#include "verdane/widgets/high_scores_control.h"
#include "verdane/widgets/how_to_play_control.h"
#include "verdane/widgets/night_control.h"
#include "verdane/widgets/sell_products_control.h"

namespace kolta::verdane {

namespace {

// Three levels of the might skill, each adding to the attack.
std::unique_ptr<CharacterSkills> sample_skills() {
    fw::xml::XmlNodeReader document;
    const fw::xml::Node::Ptr might = document.add_node("character/skills/might");
    for (const wchar_t* k : {L"0.1", L"0.1", L"0.2"}) {
        auto level = std::make_shared<fw::xml::Node>();
        level->set_name("l");
        auto attack = std::make_shared<fw::xml::Node>();
        attack->set_name("attack");
        attack->set_attribute(fw::xml::Attribute("k", k));
        level->add_child(attack);
        might->add_child(level);
    }
    return std::make_unique<CharacterSkills>(document);
}

std::vector<HighScoreRecord> sample_records() {
    std::vector<HighScoreRecord> records;
    const struct {
        const wchar_t* name;
        int days, money;
    } rows[] = {{L"Ailin", 12, 9400}, {L"Bram", 15, 8100}, {L"Player", 20, 7300}, {L"Corra", 22, 5200},
                {L"Dunstan", 30, 2600}};
    for (const auto& row : rows) {
        HighScoreRecord record;
        record.player_name = row.name;
        record.days = row.days;
        record.money = row.money;
        record.earned = true;
        records.push_back(record);
    }
    return records;
}

}  // namespace

FarmPanelsSample::FarmPanelsSample() : game(std::make_unique<Game>()) {
    game->add_money_at(1500, "location_1");
    game->add_money_at(40, "location_3");
    game->add_money_at(275, "location_4");
    const struct {
        const char* name;
        int count;
    } stored[] = {{"carrot", 4}, {"tomato", 2}, {"pumpkin", 1}};
    for (const auto& product : stored)
        for (int i = 0; i < product.count; ++i) game->add_item(std::make_shared<Product>(product.name, "location_1"));
    farm = std::make_unique<Farm>(game.get(), "location_1");
}

FarmPanelsSample::~FarmPanelsSample() {
    farm.reset();
    game.reset();
}

FarmPanelCell::FarmPanelCell(std::wstring title, std::shared_ptr<FarmPanelsSample> sample,
                             std::shared_ptr<VDResourceManager> resources, uint32_t backdrop)
    : FarmWidgetsCell(std::move(title), std::move(resources)),
      sample_(std::move(sample)),
      stage_(std::make_unique<fw::Control>()),
      backdrop_(backdrop) {
    stage_->set_dimensions({kStageWidth, kStageHeight});
    picture_.Create(kStageWidth, kStageHeight);
}

FarmPanelCell::~FarmPanelCell() = default;

void FarmPanelCell::Advance(float seconds) {
    clock_ += seconds;
    // The stage stands outside the widget tree: it is updated here, as a screen would be.
    Fw::ModalFlags flags;
    flags.mIsOver = true;
    flags.mOverFlags = flags.mUnderFlags = Fw::WF_UPDATE | Fw::WF_DRAW;
    stage_->get_widget()->UpdateAll(flags);
    Step(seconds);
}

void FarmPanelCell::DrawCell(Fw::Graphics* g) {
    {
        Fw::Graphics stage_graphics(&picture_);
        stage_graphics.SetColor(Fw::Color(backdrop_));
        stage_graphics.FillRect(0, 0, kStageWidth, kStageHeight);
        stage_->draw_at(stage_graphics, 0, 0);
    }
    picture_.OnBitsChanged();
    g->DrawImageStretched(&picture_, kViewX, kViewY, kViewWidth, kViewHeight);
}

FarmNightCell::FarmNightCell(std::shared_ptr<FarmPanelsSample> sample, std::shared_ptr<VDResourceManager> resources)
    : FarmPanelCell(L"Night over the field", std::move(sample), std::move(resources)) {
    night_ = std::make_unique<NightControl>(this->sample().farm.get(), this->resources());
    night_->set_time_left(kDaySeconds);
    stage().add_child(*night_);
}

FarmNightCell::~FarmNightCell() = default;

void FarmNightCell::Step(float) { night_->set_time_left(kDaySeconds - std::fmod(clock(), kDaySeconds)); }

FarmHelpCell::FarmHelpCell(std::shared_ptr<FarmPanelsSample> sample, std::shared_ptr<VDResourceManager> resources)
    : FarmPanelCell(L"Help (click: next page)", std::move(sample), std::move(resources), 0xFF203040u) {
    if (!fw::property_manager(kHelpManager)) {
        channels::information().stream() << "Farm panels: no help layout (\"" << kHelpManager << "\") is loaded\n";
        return;
    }
    help_ = std::make_unique<HowToPlayControl>(kHelpPath, kHelpManager, this->resources());
    stage().add_child(*help_);
}

FarmHelpCell::~FarmHelpCell() = default;

void FarmHelpCell::next_page() {
    if (!help_) return;
    page_ = help_->pages_count() > 0 ? (page_ + 1) % help_->pages_count() : 0;
    help_->set_page(page_);
    // The stage's walk does not reach the help's update: the page changes now.
    help_->on_update(0.0f);
}

void FarmHelpCell::MouseDown(int32_t, int32_t, int32_t, int32_t) {
    next_page();
    channels::information().stream() << "Farm panels: help page " << page_ + 1 << '\n';
}

void FarmHelpCell::Step(float seconds) {
    if (std::floor(clock() / kPageSeconds) != std::floor((clock() - seconds) / kPageSeconds)) next_page();
}

FarmHighScoresCell::FarmHighScoresCell(std::shared_ptr<FarmPanelsSample> sample,
                                       std::shared_ptr<VDResourceManager> resources)
    : FarmPanelCell(L"High scores", std::move(sample), std::move(resources), 0xFF302418u) {
    table_ = std::make_unique<HighScoresScreenControl>(L"Player", sample_records(), "adventure_casual", kTablePath,
                                                       this->resources());
    stage().add_child(*table_);
}

FarmHighScoresCell::~FarmHighScoresCell() = default;

void FarmHighScoresCell::Step(float seconds) {
    if (std::floor(clock() / kSwapSeconds) != std::floor((clock() - seconds) / kSwapSeconds))
        table_->swap_records(1, 3);
}

FarmSellCell::FarmSellCell(std::shared_ptr<FarmPanelsSample> sample, std::shared_ptr<VDResourceManager> resources)
    : FarmPanelCell(L"Sell products", std::move(sample), std::move(resources), 0xFF5A4028u) {
    panel_ = std::make_unique<SellProductsControl>(
        this->sample().game.get(),
        [this](const std::shared_ptr<InventoryItem>& item) {
            ++sold_;
            channels::information().stream() << "Farm panels: sold " << item->name() << '\n';
        },
        this->resources());
    stage().add_child(*panel_);
}

FarmSellCell::~FarmSellCell() = default;

FarmSkillUpCell::FarmSkillUpCell(std::shared_ptr<FarmPanelsSample> sample,
                                 std::shared_ptr<VDResourceManager> resources)
    : FarmPanelCell(L"Skill up (click: raise)", std::move(sample), std::move(resources)), skills_(sample_skills()) {
    notices_ = std::make_unique<SkillUpQueue>(stage(), this->resources());
}

FarmSkillUpCell::~FarmSkillUpCell() = default;

void FarmSkillUpCell::raise() {
    notices_->add(*skills_, kSkill, kAmount);
    channels::information().stream() << "Farm panels: the attack is now " << skills_->value(kSkill) << '\n';
}

void FarmSkillUpCell::MouseDown(int32_t, int32_t, int32_t, int32_t) { raise(); }

void FarmSkillUpCell::Step(float seconds) { notices_->update(seconds); }

FarmMoneyAndSignCell::FarmMoneyAndSignCell(std::shared_ptr<FarmPanelsSample> sample,
                                           std::shared_ptr<VDResourceManager> resources)
    : FarmPanelCell(L"Money and the storage sign", std::move(sample), std::move(resources)) {
    money_ = std::make_unique<GlobalMoneyHolderControl>(kMoneyPath, this->sample().game.get(), this->resources());
    stage().add_child(*money_);
    sign_ = std::make_unique<StorageFullSignControl>("location_1", "storage_full", this->resources());
    stage().add_child(*sign_);
}

FarmMoneyAndSignCell::~FarmMoneyAndSignCell() = default;

void FarmMoneyAndSignCell::Step(float seconds) {
    if (std::floor(clock() / kBlinkSeconds) != std::floor((clock() - seconds) / kBlinkSeconds)) sign_->start_blink();
    sign_->update_blink(seconds);
}

bool AddFarmPanelsPage(TestScreen& screen, std::shared_ptr<VDResourceManager> resources) {
    if (!screen.StartPage()) return false;
    auto sample = std::make_shared<FarmPanelsSample>();
    screen.AddPanel(std::make_unique<FarmNightCell>(sample, resources));
    screen.AddPanel(std::make_unique<FarmHelpCell>(sample, resources));
    screen.AddPanel(std::make_unique<FarmHighScoresCell>(sample, resources));
    screen.AddPanel(std::make_unique<FarmSellCell>(sample, resources));
    screen.AddPanel(std::make_unique<FarmSkillUpCell>(sample, resources));
    screen.AddPanel(std::make_unique<FarmMoneyAndSignCell>(sample, resources));
    return true;
}

}  // namespace kolta::verdane
