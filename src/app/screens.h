#pragma once

namespace calendra::app {

// Connects the screens that designers open by form name to the folders that build them.
void registerScreens();

} // namespace calendra::app
