#pragma once
// A fresh installation root with an open database, a data session and a host for layout runs.
#include "platform/core/host.h"
#include "platform/core/paths.h"
#include "platform/core/propertybag.h"
#include "platform/db/database.h"
#include "platform/db/datasession.h"
#include "platform/db/schema.h"
#include "platform/report/layout.h"
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

namespace calendra::testing {

class Fixture {
  public:
    Fixture() {
        Paths::setRoot(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("sources"));
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        db::Database::instance().open(Paths::dbFile());
        session = std::make_unique<db::DataSession>();
        host = std::make_unique<PlainHost>(QStringLiteral("testhost"), props, *session);
    }
    ~Fixture() {
        host.reset();
        session.reset();
        db::Database::instance().close();
    }

    // Declares and creates a table, appends the rows and leaves it open in the session.
    db::Cursor& table(const db::TableDef& def, const QVector<QHash<QString, QVariant>>& rows = {}) {
        db::Schema::global().declare(def);
        db::Database::instance().create(def);
        db::Cursor& c = session->use(def.name);
        for (const auto& r : rows)
            c.append(r);
        c.goTop();
        return c;
    }

    QString path(const QString& rel) const { return QDir(dir.path()).filePath(rel); }

    // A picture file of one colour, or two halves (left, right), in sources.
    QString picture(const QString& name, QSize size, QColor left, QColor right = QColor(),
                    const char* format = nullptr) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(left);
        if (right.isValid())
            for (int y = 0; y < size.height(); ++y)
                for (int x = size.width() / 2; x < size.width(); ++x)
                    img.setPixelColor(x, y, right);
        const QString p = QDir(Paths::sources()).filePath(name);
        img.save(p, format);
        return p;
    }

    QTemporaryDir dir;
    PropertyBag props;
    std::unique_ptr<db::DataSession> session;
    std::unique_ptr<PlainHost> host;
};

// A layout object in ten-thousandths of an inch.
inline report::LayoutObject object(int type, int x, int y, int w, int h, const QString& expr = {}) {
    report::LayoutObject o;
    o.objtype = type;
    o.hpos = x;
    o.vpos = y;
    o.width = w;
    o.height = h;
    o.expr = expr;
    return o;
}

// Share of the pixels in `r` that are darker than mid grey.
inline double darkShare(const QImage& img, QRect r) {
    r = r.intersected(img.rect());
    if (r.isEmpty())
        return 0;
    int dark = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            dark += qGray(img.pixel(x, y)) < 128;
    return double(dark) / (r.width() * r.height());
}

} // namespace calendra::testing
