#pragma once
// The designer of a kind that orders through the order screen ("WALL", "ANNUAL", else the
// CD case), opened on `name`, and its approval box.
#include "annual/picalendarannual.h"
#include "cdcase/cdcase.h"
#include "wall/picalendarwall.h"
#include <QCheckBox>
#include <QtTest>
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

// The rows of a test over the three kinds: the kind, and its designer's Order Calendar button.
inline void addOrderingKindRows() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("orderButton");
    QTest::newRow("wall") << "WALL"
                          << "Command8";
    QTest::newRow("annual") << "ANNUAL"
                            << "Command3";
    QTest::newRow("cd case") << "CD"
                             << "Command4";
}

} // namespace calendra::testing
