#pragma once

namespace calendra {
class Host;
}

namespace calendra::calendar {

// setthefilters: restricts `cdata`, `cdates`, `cmonthlyimages`, `cannualimages`,
// `phonenumbers` and `thumbnail` (open in the host's session) to the rows whose name field,
// trimmed, equals the host's `calname`, trimmed, exactly. No row pointer moves. A table that
// is not open throws.
void setthefilters(Host& host);

} // namespace calendra::calendar
