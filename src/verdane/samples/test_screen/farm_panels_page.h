#pragma once
// The test screen's page of farm panels, which no game screen places yet: the night over
// a field, the two-page help, the high-score table, the sell panel over a sample storage,
// the skill-up notice (a click on its cell raises a level), the money of every location
// and the storage-full sign. The panels are laid out for the whole 1024 x 768 screen, as
// the game's layout data places them; each cell keeps its panel on a stage of that size,
// draws the stage into a picture and shows it scaled down under the cell's title. The
// page's own layout lies under "root/farm_panels_page" of the game's properties.
#include <memory>
#include <string>

#include "framework/images/memory_image.h"
#include "verdane/samples/test_screen/farm_widgets_page.h"

namespace kolta::verdane {

class CharacterSkills;
class Farm;
class Game;
class GlobalMoneyHolderControl;
class HighScoresScreenControl;
class HowToPlayControl;
class NightControl;
class SellProductsControl;
class SkillUpQueue;
class StorageFullSignControl;

// The game and the farm the page's panels show: money in three locations and a storage
// of three products.
struct FarmPanelsSample {
    FarmPanelsSample();
    ~FarmPanelsSample();

    std::unique_ptr<Game> game;
    std::unique_ptr<Farm> farm;
};

class FarmPanelCell : public FarmWidgetsCell {
public:
    static constexpr int kStageWidth = 1024, kStageHeight = 768;
    // Where the stage shows in the cell, under the title.
    static constexpr int kViewX = 20, kViewY = 26, kViewWidth = 280, kViewHeight = 210;

    FarmPanelCell(std::wstring title, std::shared_ptr<FarmPanelsSample> sample,
                  std::shared_ptr<VDResourceManager> resources, uint32_t backdrop = 0xFF4A7A30u);
    ~FarmPanelCell() override;

    fw::Control& stage() { return *stage_; }
    FarmPanelsSample& sample() { return *sample_; }
    // The stage as last drawn.
    Fw::MemoryImage& picture() { return picture_; }
    float clock() const { return clock_; }

protected:
    // Updates the stage's controls, then the cell's own steps.
    void Advance(float seconds) final;
    virtual void Step(float seconds) {}
    void DrawCell(Fw::Graphics* g) override;

private:
    std::shared_ptr<FarmPanelsSample> sample_;
    std::unique_ptr<fw::Control> stage_;
    Fw::MemoryImage picture_;
    uint32_t backdrop_;
    float clock_ = 0.0f;
};

// The last kDaySeconds of a farm day over and over: the night falls over the field.
class FarmNightCell final : public FarmPanelCell {
public:
    static constexpr float kDaySeconds = 12.0f;

    FarmNightCell(std::shared_ptr<FarmPanelsSample> sample, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~FarmNightCell() override;

    NightControl& night() { return *night_; }

protected:
    void Step(float seconds) override;

private:
    std::unique_ptr<NightControl> night_;
};

// The help, turning its page every kPageSeconds and on a click.
class FarmHelpCell final : public FarmPanelCell {
public:
    static constexpr const char* kHelpPath = "root/screens/how_to_play_screen/how_to_play_control";
    static constexpr const char* kHelpManager = "how_to_play";
    static constexpr float kPageSeconds = 3.0f;

    FarmHelpCell(std::shared_ptr<FarmPanelsSample> sample, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~FarmHelpCell() override;

    // Null while the help's layout is not loaded.
    HowToPlayControl* help() { return help_.get(); }
    int page() const { return page_; }
    void next_page();
    using FarmPanelCell::MouseDown;
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) override;

protected:
    void Step(float seconds) override;

private:
    std::unique_ptr<HowToPlayControl> help_;
    int page_ = 0;
};

// Five records; every kSwapSeconds the second and the fourth change places.
class FarmHighScoresCell final : public FarmPanelCell {
public:
    static constexpr const char* kTablePath = "root/gui/highscores";
    static constexpr float kSwapSeconds = 5.0f;

    FarmHighScoresCell(std::shared_ptr<FarmPanelsSample> sample,
                       std::shared_ptr<VDResourceManager> resources = nullptr);
    ~FarmHighScoresCell() override;

    HighScoresScreenControl& table() { return *table_; }

protected:
    void Step(float seconds) override;

private:
    std::unique_ptr<HighScoresScreenControl> table_;
};

// The sell panel over the sample storage; what it sells is logged.
class FarmSellCell final : public FarmPanelCell {
public:
    FarmSellCell(std::shared_ptr<FarmPanelsSample> sample, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~FarmSellCell() override;

    SellProductsControl& panel() { return *panel_; }
    int sold() const { return sold_; }

private:
    std::unique_ptr<SellProductsControl> panel_;
    int sold_ = 0;
};

// A skill-up notice for every click on the cell, shown one after the other.
class FarmSkillUpCell final : public FarmPanelCell {
public:
    static constexpr const char* kSkill = "attack";
    static constexpr float kAmount = 0.1f;

    FarmSkillUpCell(std::shared_ptr<FarmPanelsSample> sample, std::shared_ptr<VDResourceManager> resources = nullptr);
    ~FarmSkillUpCell() override;

    CharacterSkills& skills() { return *skills_; }
    SkillUpQueue& notices() { return *notices_; }
    void raise();
    using FarmPanelCell::MouseDown;
    void MouseDown(int32_t x, int32_t y, int32_t button, int32_t click_count) override;

protected:
    void Step(float seconds) override;

private:
    std::unique_ptr<CharacterSkills> skills_;
    std::unique_ptr<SkillUpQueue> notices_;
};

// The money of every location, and the storage-full sign blinking every kBlinkSeconds.
class FarmMoneyAndSignCell final : public FarmPanelCell {
public:
    static constexpr const char* kMoneyPath = "root/farm_panels_page/money_holder";
    static constexpr float kBlinkSeconds = 3.0f;

    FarmMoneyAndSignCell(std::shared_ptr<FarmPanelsSample> sample,
                         std::shared_ptr<VDResourceManager> resources = nullptr);
    ~FarmMoneyAndSignCell() override;

    GlobalMoneyHolderControl& money() { return *money_; }
    StorageFullSignControl& sign() { return *sign_; }

protected:
    void Step(float seconds) override;

private:
    std::unique_ptr<GlobalMoneyHolderControl> money_;
    std::unique_ptr<StorageFullSignControl> sign_;
};

// Begins a page of the screen and adds the farm-panel cells; false when the screen has
// no page left.
bool AddFarmPanelsPage(TestScreen& screen, std::shared_ptr<VDResourceManager> resources = nullptr);

}  // namespace kolta::verdane
