#include "framework/app_host.h"

namespace Fw {

namespace {
AppHost* g_host = nullptr;
}  // namespace

AppHost* GetAppHost() { return g_host; }

void SetAppHost(AppHost* host) { g_host = host; }

}  // namespace Fw
