#pragma once
// The game's paged help. The layout describes "pages_count" pages, each a ";"-separated
// list of element names under "pages/page_N" ("spots"); an element is a text
// ("text_key": a skin text), an image ("image_name") or an a3d animation ("a3d_name"),
// its kind being its name without a number suffix, and both pictures come from the
// resource group "how_to_play". All pages are built at once; only the elements of the
// shown page are attached as children, in the byte order of their names. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "kolta/fw/gui/controls/control.h"

namespace kolta::fw {
class FwPropertyHolder;
}

namespace kolta::verdane {

class VDResourceManager;

class HowToPlayControl : public fw::Control {
public:
    // More pages than this are not built: a patched layout must not ask for millions.
    static constexpr int kMaxPages = 1000;

    struct Element {
        std::shared_ptr<fw::Control> control;
        std::shared_ptr<fw::FwPropertyHolder> holder;
    };
    struct Page {
        std::shared_ptr<fw::FwPropertyHolder> page_holder;
        std::map<std::string, Element> elements;
    };

    // Without parent; the owner attaches it.
    HowToPlayControl(const std::string& path, const std::string& manager_id,
                     std::shared_ptr<VDResourceManager> resources = nullptr);
    ~HowToPlayControl() override;

    // Takes effect at the next update; no bound check (a page past the last shows nothing).
    void set_page(int page) { current_page_ = page; }
    int pages_count() const { return static_cast<int>(pages_.size()); }
    int shown_page() const { return shown_page_; }
    const std::map<int, Page>& pages() const { return pages_; }

    void on_update(float seconds) override;

private:
    void on_pages_count_changed(int count);
    void on_page_spots_changed(int page, const std::string& list);
    Element make_element(const std::string& kind, const std::string& path);

    std::map<int, Page> pages_;
    std::unique_ptr<fw::FwPropertyHolder> holder_;
    int shown_page_ = -1;
    int current_page_ = 0;
    std::string path_;
    std::string manager_id_;
    std::shared_ptr<VDResourceManager> resources_;
};

}  // namespace kolta::verdane
