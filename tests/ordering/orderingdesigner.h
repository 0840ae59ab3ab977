#pragma once
// The designer of a kind that orders through the order screen ("WALL", "ANNUAL", else the
// CD case), opened on `name`, and its approval box.
#include "annual/picalendarannual.h"
#include "cdcase/cdcase.h"
#include "wall/picalendarwall.h"
#include <QCheckBox>
#include <memory>

namespace calendra::testing {

struct OrderingDesigner {
    std::unique_ptr<designer::DesignerForm> form;
    QCheckBox* approval = nullptr;
};

template <class Designer> OrderingDesigner orderingDesigner(const QString& name) {
    auto* w = new Designer(name);
    return {std::unique_ptr<designer::DesignerForm>(w), w->approvalBox()};
}

inline OrderingDesigner orderingDesigner(const QString& kind, const QString& name) {
    if (kind == u"WALL")
        return orderingDesigner<wall::WallDesigner>(name);
    if (kind == u"ANNUAL")
        return orderingDesigner<annual::AnnualDesigner>(name);
    return orderingDesigner<cd::CdCaseDesigner>(name);
}

} // namespace calendra::testing
