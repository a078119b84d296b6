// The scripted player in the farm shop: the balance sheet's shopping bought through the
// shelf's cards and on the field, the seedlings planted, the tank filled.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "scripted_player.h"

namespace scripted {

// A ridge holds a plant when a plant's stalk stands in its middle above the bed.
bool Player::ridge_taken(const RidgePlace& r) const {
    return count_near(image_, {r.centre.x, r.box.y0 - 12}, 8, data_.stalk, 24) > 12;
}

bool Player::buy_from_shelf(const std::string& kind) {
    const Look* card = GameData::find(data_.shop_cards, kind);
    if (!card) return false;
    // The shelf rises while the pointer stands over it; an item pointed at shows its card
    // above it (its picture, and a Buy that is red while the purse is short); the card's
    // Buy buys it. Two items may share an icon: the card tells them apart.
    // A shelf left alone sinks and leaves its Shop button, which raises it. The icons stand
    // on the shelf's middle, between the buttons at its ends.
    const Rect shelf{150, 690, 870, 760};
    std::vector<int> items;  // the icons' middles along the shelf
    // Off the shelf first: a card stays while the pointer goes up from its icon, so the card
    // of an item just bought stood there still and hid the next level's.
    screen_.move_to({512, 200});
    pause(0.6);
    screen_.move_to({512, 680});
    pause(0.6);
    if (!look()) return false;
    const auto sunk = find_buttons(image_, data_.shelf_button, {400, 690, 624, 768});
    if (!sunk.empty()) {
        click({sunk.front().x, sunk.front().y - 4}, "Shop");
        pause(1.5);
    }
    screen_.move_to({512, 750});
    pause(1.2);
    if (!look()) return false;
    // Neighbouring icons of one colour run together into one patch: a patch wider than an
    // icon is looked at an icon's width apart, from its first icon's middle.
    constexpr int kIcon = 64;
    const auto add = [&](int x) {
        if (std::none_of(items.begin(), items.end(), [&](int i) { return std::abs(i - x) < 30; })) items.push_back(x);
    };
    for (const Blob& b : find_blobs(image_, shelf, GameData::colours(data_.shop_icons), 4, 40, 4000, 1)) {
        if (b.width() <= kIcon + 8) {
            add(b.centre().x);
            continue;
        }
        for (int x = b.box.x0 + kIcon / 2; x <= b.box.x1 - kIcon / 4; x += kIcon) add(x);
    }
    std::sort(items.begin(), items.end());
    std::string seen;
    for (const int x : items) {
        const Point at{x, 728};
        screen_.move_to(at);
        pause(1.2);
        if (!look()) return false;
        const Rect card_area{x - 170, 330, x + 170, 640};
        const bool shows = !find_blobs(image_, {x - 80, 370, x + 80, 490}, {card->colour}, 4, 150, 20000, 1).empty();
        seen += " " + std::to_string(x) + (shows ? "(it)" : "");
        if (!shows) continue;
        const auto buy = find_buttons(image_, 0xB07A40, card_area);
        if (buy.empty()) {
            note("the card of " + kind + " shows no Buy within the purse;" + seen);
            shot("card_" + kind);
            return false;
        }
        // The card's Buy buys (a click on the item only shows its card); the card stays
        // while the pointer goes up to it.
        click({buy.front().x, buy.front().y + 10}, "the Buy of the shelf's " + kind);
        pause(1.2);
        log_.poll();
        return true;
    }
    note("the shelf shows no " + kind + ";" + seen);
    shot("shelf_" + kind);
    return false;
}

void Player::buy_what_a_person_buys() {
    // The balance sheet's shopping (docs/balance.md), as the headless careers do it: a ridge
    // for sale while the purse holds it and a tulip for every empty ridge (each bought on the
    // field once its item is clicked), the barn's next level from the visit after day 2, then
    // the shelf's other offers, the cheapest first, while the purse keeps two tulips' worth
    // beside the seedlings of the empty ridges, and a tankful of water all along. The seedlings
    // follow.
    auto bought = [&](const std::string& what, int before) {
        log_.poll();
        const int paid = before - log_.money();
        if (paid <= 0) return false;
        pending_spent_ += paid;
        pending_bought_.push_back(what);
        note("bought " + what + " for " + std::to_string(paid));
        return true;
    };
    const int tulip = data_.price_of("tulip", o_.difficulty);
    // A tankful of water is kept back for the morning: a field left dry loses its plants.
    const int water = data_.price_of("tankful", o_.difficulty);
    look();
    // A tank that ran dry in the day wants its next level, then the well's, before all else.
    const bool dry = std::exchange(tank_dry_, false);
    int empty = 0;
    for (std::size_t i : owned_) empty += ridge_taken(data_.ridges[i]) ? 0 : 1;
    // A level on offer: the next of its building or decoration.
    const auto next_of = [&](const std::string& kind, std::string& name) {
        const auto cut = kind.rfind('_');
        if (cut == std::string::npos) return false;
        name = kind.substr(0, cut);
        return std::atoi(kind.c_str() + cut + 1) == levels_[name] + 1;
    };
    // What the shelf did not show this visit is not looked for again.
    std::set<std::string> absent;
    const auto buy_level = [&](const std::string& kind, const std::string& name, const std::string& what) {
        if (absent.count(kind)) return false;
        log_.poll();
        const int before = log_.money();
        if (!buy_from_shelf(kind)) {
            absent.insert(kind);
            return false;
        }
        if (!bought(what, before)) return false;
        ++levels_[name];
        return true;
    };
    if (dry)
        for (const std::string name : {"water_storage", "well"}) {
            const std::string kind = name + "_" + std::to_string(levels_[name] + 1);
            const int price = data_.price_of(kind, o_.difficulty);
            log_.poll();
            if (price > 0 && log_.money() >= price) buy_level(kind, name, kind);
        }
    for (std::size_t i = 0; i < data_.ridges.size(); ++i) {
        const RidgePlace& r = data_.ridges[i];
        if (r.kind != RidgePlace::kForSale || std::count(owned_.begin(), owned_.end(), i)) continue;
        log_.poll();
        const int before = log_.money();
        if (before < data_.price_of("ridge", o_.difficulty) + tulip * (empty + 1) + water) break;
        if (!buy_from_shelf("ridge")) break;
        screen_.move_to(r.centre);
        pause(0.8);
        click(r.centre, "the ridge for sale");
        pause(1.5);
        if (!bought("a ridge", before)) {
            note("the ridge at " + std::to_string(r.centre.x) + "," + std::to_string(r.centre.y) + " was not sold");
            screen_.key("Escape");
            pause(1.0);
            break;
        }
        owned_.push_back(i);
        ++empty;
    }
    if (day_ >= 2) {
        const std::string barn = "product_storage_" + std::to_string(levels_["product_storage"] + 1);
        const int price = data_.price_of(barn, o_.difficulty);
        log_.poll();
        if (price > 0 && log_.money() >= price + tulip * empty + water &&
            buy_level(barn, "product_storage", "the barn's level " + barn.substr(barn.size() - 1)))
            barn_bought_ = true;
    }
    for (const GameData::Offer& offer : data_.offers) {
        std::string name;
        if (offer.kind == "ridge" || !next_of(offer.kind, name) || name == "product_storage") continue;
        log_.poll();
        if (log_.money() - data_.price_of(offer.kind, o_.difficulty) < tulip * (empty + 2) + water) break;
        buy_level(offer.kind, name, offer.kind);
    }
    // Off the shelf, where no card stays open.
    screen_.move_to({512, 200});
    pause(0.8);
    look();
}

void Player::farm_shop() {
    // The first visit after a day closes its row (its bouquets are sold by then).
    if (in_day_) {
        in_day_ = false;
        close_row();
        if (day_ >= o_.days) {
            done_ = true;
            return;
        }
    }
    if (shop_visit_ != day_) {
        shop_visit_ = day_;
        water_bought_ = false;
        water_tries_ = 0;
        buy_tries_ = 0;
        planted_here_.clear();
        if (day_ >= 1) {
            buy_what_a_person_buys();
            return;
        }
    }
    // Seedlings while a ridge is free and the purse allows (the seedling shop says when not).
    for (std::size_t i : owned_) {
        if (buy_tries_ >= 3) break;
        const RidgePlace& r = data_.ridges[i];
        if (ridge_taken(r) || planted_here_.count(i)) continue;
        const long from = log_.lines();
        buying_ = true;
        seedling_money_ = log_.money();
        click(r.centre, "an empty ridge");
        if (wait_for_log("vegetaion_buy_screen on top", 5, from)) return;
        // A plant the eye missed (the ridge offers it for sale): the ridge is taken.
        if (log_.seen_since(from, "sell_vegetation_screen on top")) {
            planted_here_.insert(i);
            return;
        }
        ++buy_tries_;
    }
    // The water tank filled once a visit (its shop says when the purse is short).
    if (!water_bought_) {
        water_bought_ = true;
        ++water_tries_;
        // Away from the shelf first: an item's card left open takes the click.
        screen_.move_to({512, 200});
        pause(0.8);
        const long from = log_.lines();
        click({163, 576}, "Buy water");
        if (wait_for_log("on top", 4, from)) return;
    }
    // No plant on the field and none bought: the career cannot go on.
    look();
    if (log_.screen() == "shop_screen_farm" && planted_here_.empty() && log_.money() < data_.cheapest_seedling &&
        std::none_of(owned_.begin(), owned_.end(), [&](std::size_t i) { return ridge_taken(data_.ridges[i]); }))
        fail("the career cannot go on after day " + std::to_string(day_) + ": no plant, and no seedling could be bought");
    if (done_) return;
    const long from = log_.lines();
    pause(0.5);
    click({940, 732}, "Start the day");
    if (!wait_for_log("on top", 8, from)) on_any();
}

void Player::seedling_shop() {
    // The list: Daisy, Tulip, Bud; a daisy first, then tulips; the cheaper when the purse is short.
    // Bought when the shop closes on Buy; a short purse leaves it open.
    auto buy = [&](Point item) {
        click(item, "a seedling");
        pause(0.6);
        const long from = log_.lines();
        click({541, 594}, "Buy");
        if (!wait_for_log("on top", 2.5, from) || log_.screen() == "vegetaion_buy_screen") return false;
        ++planted_;
        log_.poll();
        if (day_ >= 1 && seedling_money_ > log_.money()) {
            pending_spent_ += seedling_money_ - log_.money();
            pending_bought_.push_back("a seedling");
        }
        return true;
    };
    if (buy(daisy_bought_ ? Point{332, 235} : Point{332, 193})) {
        daisy_bought_ = true;
        return;
    }
    if (daisy_bought_ && log_.screen() == "vegetaion_buy_screen" && buy({332, 193})) return;
    buy_tries_ = 3;  // the purse is short: no more seedlings this visit
    if (log_.screen() == "vegetaion_buy_screen") click({721, 594}, "Cancel");
    pause(1.0);
}

void Player::water_shop() {
    // Buy (one unit), Fill up and Close: the tank filled up as far as the purse allows,
    // then the shop closed.
    water_bought_ = true;
    const auto buttons = find_buttons(image_, 0xB07A40);
    if (buttons.size() < 2) {
        screen_.key("Escape");
        pause(1.0);
        return;
    }
    click(buttons[buttons.size() >= 3 ? 1 : 0], "Fill up");
    pause(1.5);
    log_.poll();
    if (log_.screen() != "buy_water_screen" || !look()) return;
    const auto left = find_buttons(image_, 0xB07A40);
    if (!left.empty()) click(left.back(), "Close");
    else screen_.key("Escape");
    pause(1.0);
}

}  // namespace scripted
