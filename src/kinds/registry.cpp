/*
 * Keeps the list of calendar kinds and answers lookups in it. The list starts with the built-in
 * descriptors and is created on first use; add() changes it in place, so all() and the finders see
 * the change at once. The finders share first(), which makes list order decide when several kinds
 * fit. check() reports the clashes that such a lookup would hide.
 */
#include "kinds/registry.h"
#include "annual/annualkind.h"
#include "cdcase/cdcasekind.h"
#include "desk/deskkind.h"
#include "miniwall/miniwallkind.h"
#include "monthly/monthlykind.h"
#include "wall/wallkind.h"
#include <QSet>
#include <deque>
#include <stdexcept>

namespace calendra::kinds {

namespace {

// One line a kind, in the hub's order.
QVector<const Kind*> builtIn() {
    // `wall::` names the namespace calendra::wall although registry.h declares a function wall():
    // a name before `::` is never looked up as a function.
    return {
        &wall::kindDescriptor(),   //
        &annual::kindDescriptor(), //
        &cd::kindDescriptor(),     //
        &mini::kindDescriptor(),   //
        &desk::kindDescriptor(),   //
        &monthly::kindDescriptor(),
    };
}

struct Registry {
    QVector<const Kind*> kinds = builtIn();
    // A deque leaves its elements where they are when it grows at the end, so the pointers in
    // `kinds` stay valid.
    std::deque<Kind> added; // stable addresses
};

Registry& registry() {
    static Registry r;
    return r;
}

template <typename Pred> const Kind* first(Pred pred) {
    for (const Kind* k : all())
        if (pred(*k))
            return k;
    return nullptr;
}

} // namespace

const QVector<const Kind*>& all() {
    return registry().kinds;
}

const Kind* find(const QString& word) {
    return first([&](const Kind& k) { return k.word == word; });
}

const Kind* byTable(const QString& table) {
    return first([&](const Kind& k) { return k.table.name == table; });
}

const Kind* byForm(const QString& designerForm) {
    return first([&](const Kind& k) { return k.form == designerForm; });
}

const Kind* byCaltype(const QString& caltype) {
    const QString t = caltype.trimmed().toUpper();
    // Only the argument is trimmed and upper-cased, so a kind must hold its own value in capitals.
    // Kinds without one are passed over, so a blank argument finds nothing.
    return first([&](const Kind& k) { return !k.order.caltype.isEmpty() && k.order.caltype == t; });
}

const Kind& projectList() {
    const Kind* k = first([](const Kind& c) { return c.listsProjects; });
    if (!k)
        throw std::logic_error("no calendar kind lists the projects");
    return *k;
}

const Kind& wall() {
    const Kind* k = first([](const Kind& c) { return !c.startMonthField.isEmpty(); });
    if (!k)
        throw std::logic_error("no calendar kind holds the start month");
    return *k;
}

// A replacement takes the old kind's place in the order, and the old descriptor isn't destroyed,
// so references handed out earlier still hold. Appending can move the list's storage: don't call
// this while looping over all().
void add(const Kind& kind) {
    Registry& r = registry();
    for (int i = 0; i < r.kinds.size(); ++i)
        if (r.kinds[i]->word == kind.word) {
            r.added.push_back(kind);
            r.kinds[i] = &r.added.back();
            return;
        }
    r.added.push_back(kind);
    r.kinds.append(&r.added.back());
}

QStringList check() {
    QStringList out;
    QSet<QString> words, tables, forms, printForms;
    int lists = 0, starts = 0;
    // Empty values aren't compared, so several kinds may lack a form. A value used by three kinds
    // is reported twice.
    auto once = [&](QSet<QString>& seen, const QString& value, const char* what) {
        if (value.isEmpty())
            return;
        if (seen.contains(value))
            out << QStringLiteral("%1 %2 is used by two kinds").arg(QLatin1String(what), value);
        seen.insert(value);
    };
    for (const Kind* k : all()) {
        out << problems(*k);
        once(words, k->word, "word");
        once(tables, k->table.name, "table");
        once(forms, k->form, "designer form");
        once(printForms, k->printForm, "print form");
        lists += k->listsProjects ? 1 : 0;
        starts += k->startMonthField.isEmpty() ? 0 : 1;
    }
    if (lists != 1)
        out << QStringLiteral("%1 kinds list the projects; one must").arg(lists);
    if (starts != 1)
        out << QStringLiteral("%1 kinds hold the start month; one must").arg(starts);
    return out;
}

} // namespace calendra::kinds
