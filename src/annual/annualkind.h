#pragma once
#include "platform/kind/kind.h"

namespace calendra::annual {

// The annual calendar's descriptor (registered in src/kinds/registry.cpp).
const kinds::Kind& kindDescriptor();

} // namespace calendra::annual
