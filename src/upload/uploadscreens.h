#pragma once

namespace calendra::upload {

// Registers uploadwall, upload and uploadannual by form name, opened with the start month name,
// the include-all flag, the project name and the order number.
void registerUploadScreens();

} // namespace calendra::upload
