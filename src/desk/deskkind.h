#pragma once
#include "platform/kind/kind.h"

namespace calendra::desk {

// The desk calendar's descriptor (registered in src/kinds/registry.cpp).
const kinds::Kind& kindDescriptor();

} // namespace calendra::desk
