#pragma once
// The studio layer's start-up registrations: the usage statistics' lock and "kolta.ws"
// log channel.

namespace kolta::fw {

void register_fw();

}  // namespace kolta::fw
