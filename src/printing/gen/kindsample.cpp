/*
 * Fills the installation root of the wall fixture with rows for the smaller calendar kinds and
 * gives tests a few ways to press buttons and read results. Rows must first be appended by
 * addKindProject; the setters then rewrite fields in rows that already exist, all through one
 * scan-and-replace helper. Photos and captions are layered on last and overwrite the plain
 * captions the rows start with.
 */
#include "printing/gen/kindsample.h"
#include "annual/annualkind.h"
#include "cdcase/cdcasekind.h"
#include "desk/deskkind.h"
#include "kinds/registry.h"
#include "miniwall/miniwallkind.h"
#include "monthly/monthlykind.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include "platform/report/expression.h"
#include "platform/report/layout.h"
#include "printing/layoutbuilder.h"
#include <QDir>
#include <QPushButton>
#include <QtTest>

namespace calendra::testing {

KindFixture::KindFixture() {
    // The sizes every shipped theme gives its text groups (the wall fixture's theme is larger).
    for (const auto& [field, size] : printing::standardTextSizes())
        setTheme(QStringLiteral("Harbour"), QLatin1String(field), size);
}

// Appends without looking for earlier rows, so a second call with the same name doubles them, and
// the setters would then change both sets. `checked` reaches only addProject.
void KindFixture::addKindProject(const QString& name, const QString& style, const QString& theme,
                                 bool checked) {
    addProject(name, QStringLiteral("January"), 2025, theme, checked);
    db::DataSession s;
    s.use(annual::kindDescriptor().tableName())
        .append({{"it_calname", name}, {"it_style", style}, {"it_theme", theme}, {"it_caption", "Our year"}});
    for (const kinds::Kind* k : {&cd::kindDescriptor(), &desk::kindDescriptor(), &mini::kindDescriptor()}) {
        db::Cursor& c = s.use(k->tableName());
        // Both ends count: 0 to 13 gives fourteen rows per table.
        for (int m = 0; m <= 13; ++m)
            c.append({{"it_calname", name},
                      {"it_month", m},
                      {"it_style", style},
                      {"it_theme", theme},
                      {"it_caption", QStringLiteral("Caption %1").arg(m)}});
    }
    // Kept out of the loop above because these rows get neither it_theme nor it_caption.
    db::Cursor& monthly = s.use(monthly::kindDescriptor().tableName());
    for (int m = 0; m <= 13; ++m)
        monthly.append({{"it_calname", name}, {"it_month", m}, {"it_style", style}});
}

namespace {
// Visits the whole table and replaces the field in every row that `which` accepts. When none
// matches, nothing is written and no failure is reported.
void update(const QString& table, const std::function<bool(const db::Record&)>& which, const QString& field,
            const QVariant& value) {
    db::DataSession s;
    db::Cursor& c = s.use(table);
    for (c.goTop(); !c.eof(); c.skip())
        if (which(c.record()))
            c.replace(field, value);
}
} // namespace

void KindFixture::setKind(const QString& table, const QString& project, int month, const QString& field,
                          const QVariant& value) {
    update(
        table,
        [&](const db::Record& r) {
            // A negative month matches all of the project's rows, so -1 sets months 0 to 13 in one
            // call.
            return r.text("it_calname") == project && (month < 0 || int(r.number("it_month")) == month);
        },
        field, value);
}

void KindFixture::setAnnual(const QString& project, const QString& field, const QVariant& value) {
    update(
        annual::kindDescriptor().tableName(),
        [&](const db::Record& r) { return r.text("it_calname") == project; }, field, value);
}

// Needs the project's rows in place, since it only updates.
void KindFixture::placeSamplePhotos(const QString& project, QSize size) {
    QStringList photos;
    // The last argument runs 29, 58, up to 348, so it differs for each photo.
    for (int i = 1; i <= 12; ++i)
        photos << photo(QStringLiteral("p%1.jpg").arg(i), size, (i * 29) % 360);
    for (int i = 1; i <= 12; ++i)
        setAnnual(project, QStringLiteral("it_img%1").arg(i), photos[i - 1]);
    setAnnual(project, QStringLiteral("it_caption"), QStringLiteral("A Year in the Garden"));
    for (const kinds::Kind* k : {&cd::kindDescriptor(), &desk::kindDescriptor(), &mini::kindDescriptor(),
                                 &monthly::kindDescriptor()}) {
        // The list counts from 0: slot 1 takes photos[3], which is p4.jpg, and slot 4 takes
        // p7.jpg.
        for (int i = 1; i <= 4; ++i)
            setKind(k->tableName(), project, -1, QStringLiteral("it_img%1").arg(i), photos[i + 2]);
        if (k != &monthly::kindDescriptor())
            setKind(k->tableName(), project, -1, QStringLiteral("it_caption"),
                    QStringLiteral("Tulips by the gate"));
    }
}

bool printsWithoutSponsor(const report::LayoutObject& o, const QString& layoutName, Host& host) {
    if (o.printwhen.isEmpty())
        return true;
    // Both tests come before parsing, so a condition that also reads "host." is refused without
    // being evaluated, even if it names the sponsor field.
    if (!o.printwhen.contains(kinds::wall().tableName() + QStringLiteral(".wl_co1txt")) ||
        o.printwhen.contains(QLatin1String("host.")))
        return false;
    return report::truthy(report::Expression::parse(o.printwhen, layoutName).evaluate(host));
}

void KindFixture::setTheme(const QString& theme, const QString& field, const QVariant& value) {
    update(
        QStringLiteral("csettings"), [&](const db::Record& r) { return r.text("themename") == theme; }, field,
        value);
}

// ds_year is taken from `date`, so the two agree: 21 June 2025 stores 2025.
void KindFixture::addDateSetEntry(const QString& set, const QDate& date, const QString& text,
                                  const QDate& expire, bool checked) {
    db::DataSession s;
    s.use(QStringLiteral("dateset"))
        .append({{"ds_id", set},
                 {"ds_desc", text},
                 {"ds_date", date},
                 {"ds_year", date.year()},
                 {"ds_expire", expire},
                 {"ds_checked", checked}});
}

void press(QWidget* dialog, const QString& name) {
    auto* b = dialog->findChild<QPushButton*>(name);
    // On a missing button this records a test failure and returns from press only; the caller
    // carries on.
    QVERIFY2(b, qPrintable(name));
    b->click();
}

// Bare file names without the folder; an absent folder gives an empty list.
QStringList pdfFileNames() {
    return QDir(Paths::pdf()).entryList(QDir::Files, QDir::Name);
}

} // namespace calendra::testing
