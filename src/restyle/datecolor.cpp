/*
 * Colours the day numbers of an annual layout by event mark, saves the layout and can then print
 * it. A layout code leads to a layout name, and each matching field's expression is split into a
 * month and a grid cell. Both travel through the host properties thisday and thismonth to
 * checkhighlightarray, which sets the pen. Marks are only read on this path, so they must be set
 * beforehand for events to show.
 */
#include "restyle/datecolor.h"
#include "platform/core/host.h"
#include "platform/core/propertybag.h"
#include "platform/db/datasession.h"
#include "platform/report/expression.h"
#include "platform/report/layout.h"
#include "platform/report/printing.h"
#include "restyle/eventmarks.h"
#include "restyle/themerow.h"

namespace calendra::restyle {

QString annualLayout(const QString& code) {
    static const char* const table[][2] = {
        {"1", "annual2"}, {"2", "annual1"}, {"3", "annual4"}, {"4", "annual5"},
        {"5", "annual6"}, {"6", "annual7"}, {"7", "annuala"}, {"8", "annual9"},
        {"9", "annual3"}, {"a", "annual8"}, {"b", "annualb"}, {"c", "annuala"},
    };
    for (const auto& row : table)
        if (code == QLatin1String(row[0]))
            return QString::fromLatin1(row[1]);
    return {};
}

QString datecolorpdf(Host& host) {
    PropertyBag& p = host.props();
    const QString name = annualLayout(p.get(QStringLiteral("whichpage")).toString());
    if (name.isEmpty())
        return {};

    // Calendar order matters, because the index becomes the month number: "march" at index 2 gives
    // thismonth 3.
    static const char* const arrays[] = {"jan",  "feb", "march", "april", "may", "june",
                                         "july", "aug", "sep",   "oct",   "nov", "dec"};
    QStringList refs;
    for (const char* a : arrays)
        refs << report::hostReference(QLatin1String(a)).toUpper();

    // Looked up once for the whole layout; without a row, checkhighlightarray gets null and
    // searches again for each unmarked field.
    const std::optional<db::Record> theme = themeRow(host.session());
    report::Layout layout = report::Layout::open(name);
    for (report::LayoutObject& o : layout.rows) {
        if (o.objtype != report::Field)
            continue;
        const QString e = o.expr.toUpper();
        for (int m = 0; m < refs.size(); ++m) {
            if (!e.startsWith(refs[m]))
                continue;
            // The character after the name is taken as the bracket; a one-digit index is
            // followed by "]", otherwise two characters are the cell's.
            const int n = refs[m].size();
            // For a tail of "[7]", offset n + 2 holds "]" and the cell is "7"; for "[12]" it holds
            // "2" and the cell is "12".
            const QString cell = e.mid(n + 2, 1) == QLatin1String("]") ? e.mid(n + 1, 1) : e.mid(n + 1, 2);
            p.set(QStringLiteral("thisday"), cell);
            p.set(QStringLiteral("thismonth"), m + 1);
            checkhighlightarray(host, o, theme ? &*theme : nullptr);
            break;
        }
    }
    layout.save();
    host.session().use(QStringLiteral("days"));
    return name;
}

void datecolor(Host& host, QWidget* parent) {
    const QString name = datecolorpdf(host);
    if (name.isEmpty())
        return;
    report::RenderOptions options;
    options.driver = QStringLiteral("days");
    // Opens the layout again by name, so it prints the colours that datecolorpdf has just saved.
    report::printWithPreview(report::Layout::open(name), host, parent, options);
}

} // namespace calendra::restyle
