#pragma once
// Helpers that only the stock widgets in this folder include: the application they
// belong to, its cursor, and the system fonts they make for themselves on first use.
#include <memory>

#include "framework/app_host.h"
#include "framework/fonts/sys_font.h"
#include "platform/system_font.h"
#include "framework/widgets/widget_manager.h"

namespace Fw {

// The widget's manager's application, else the process's.
inline AppHost* HostOf(const WidgetContainer* widget) {
    if (widget->mWidgetManager != nullptr && widget->mWidgetManager->mApp != nullptr)
        return widget->mWidgetManager->mApp;
    return GetAppHost();
}

// Application cursors: 0 pointer, 1 hand, 2 dragging, 3 text.
inline void SetAppCursor(const WidgetContainer* widget, int number) {
    if (AppHost* host = HostOf(widget)) host->SetCursor(number);
}

// The face the stock widgets name; the platform's font substitution picks what exists.
inline std::shared_ptr<Font> MakeStockFont(int point_size, int character_set) {
    return std::make_shared<SysFont>("Arial Unicode MS", point_size, character_set, false, false, false,
                                     platform::kScreenDpi);
}

}  // namespace Fw
