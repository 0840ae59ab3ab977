#pragma once
#include "platform/kind/kind.h"

namespace calendra::monthly {

// The monthly calendar's descriptor (registered in src/kinds/registry.cpp).
const kinds::Kind& kindDescriptor();

} // namespace calendra::monthly
