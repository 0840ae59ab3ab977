/*
 * Moves page items between a property bag and the rows of a kind's table, with the PageKind
 * deciding which pages, columns and items take part. open() has to run first: it filters the
 * session's cursor to one project, and load(), save() and locatePage() then work through that
 * cursor. Both directions go through value() and setValue(), which pass over an item the kind
 * lacks.
 */
#include "designer/pagestore.h"
#include "platform/core/error.h"
#include "platform/db/database.h"

namespace calendra::designer {

bool sameProject(const QString& stored, const QString& calname) {
    return stored.trimmed() == calname.trimmed();
}

// cursor() finds the open table by alias, so an empty alias must take the table name here. The bag
// and session are held by reference and must outlive the store.
PageStore::PageStore(PageKind kind, PropertyBag& props, db::DataSession& session)
    : kind_(std::move(kind)), props_(props), session_(session) {
    if (kind_.alias.isEmpty())
        kind_.alias = kind_.table;
}

bool PageStore::hasItem(PageItem item) const {
    switch (item) {
    case PageItem::Photo:
        return kind_.photos > 0 && !kind_.photoField.isEmpty();
    case PageItem::Style:
        return !kind_.styleField.isEmpty();
    case PageItem::Theme:
        return !kind_.themeField.isEmpty();
    case PageItem::Caption:
        return !kind_.captionField.isEmpty();
    }
    return false;
}

QString PageStore::propertyName(int page, PageItem item, int n) const {
    return kind_.propertyName(page, item, n);
}

// Blanks only the properties. With saveWritesBlanks set, a save() before the next load() would
// carry these blanks into the stored rows.
void PageStore::clearProperties() {
    for (int page : kind_.pages) {
        if (hasItem(PageItem::Photo))
            for (int n = 1; n <= kind_.photos; ++n)
                props_.set(propertyName(page, PageItem::Photo, n), QString());
        for (PageItem item : {PageItem::Style, PageItem::Theme, PageItem::Caption})
            if (hasItem(item))
                props_.set(propertyName(page, item, 0), QString());
    }
}

QString PageStore::value(int page, PageItem item, int n) const {
    if (!hasItem(item))
        return {};
    return props_.get(propertyName(page, item, n)).toString();
}

void PageStore::setValue(int page, PageItem item, const QString& v, int n) {
    if (hasItem(item))
        props_.set(propertyName(page, item, n), v);
}

db::Cursor& PageStore::open(const QString& calname) {
    calname_ = calname;
    db::Cursor& c = session_.use(kind_.table, kind_.alias);
    if (!kind_.tag.isEmpty())
        c.setOrder(kind_.tag);
    const QString field = kind_.nameField;
    const QString name = calname.trimmed();
    // The filter stays on the cursor after open() returns, so it captures its own copies of the
    // field and name. The comparison is case-sensitive.
    c.setFilter([field, name](const db::Record& r) { return r.value(field).toString().trimmed() == name; });
    c.goTop();
    return c;
}

db::Cursor& PageStore::cursor() const {
    db::Cursor* c = session_.cursor(kind_.alias);
    if (!c)
        throw Error(QStringLiteral("The table %1 is not open").arg(kind_.table));
    return *c;
}

void PageStore::load() {
    db::Cursor& c = cursor();
    for (c.goTop(); !c.eof(); c.skip()) {
        const int page = pageOfCurrent();
        // A row whose page the kind doesn't list is passed over, so it sets no property.
        if (!kind_.pages.contains(page))
            continue;
        if (hasItem(PageItem::Photo))
            for (int n = 1; n <= kind_.photos; ++n)
                setValue(page, PageItem::Photo, c.value(kind_.photoField + QString::number(n)).toString(), n);
        if (hasItem(PageItem::Style))
            setValue(page, PageItem::Style, c.value(kind_.styleField).toString());
        if (hasItem(PageItem::Theme))
            setValue(page, PageItem::Theme, c.value(kind_.themeField).toString());
        if (hasItem(PageItem::Caption))
            setValue(page, PageItem::Caption, c.value(kind_.captionField).toString());
    }
    c.goTop();
}

void PageStore::save() {
    // Fetched before the transaction begins, so a table that isn't open throws without starting
    // one.
    db::Cursor& c = cursor();
    session_.database().transaction([&] {
        for (c.goTop(); !c.eof(); c.skip()) {
            const int page = pageOfCurrent();
            if (!kind_.pages.contains(page))
                continue;
            QHash<QString, QVariant> row;
            // Gathers one column's change; whitespace alone counts as blank. With writesBlank
            // false, a blank property leaves the stored text standing.
            auto put = [&](const QString& field, const QString& v, bool writesBlank) {
                if (!writesBlank && v.trimmed().isEmpty())
                    return;
                // A value the row already holds as given is not written again.
                const QVariant now = c.value(field);
                // The comparison is untrimmed, so "Jan " over "Jan" is written, as is a value over
                // a column that doesn't hold a string.
                if (now.typeId() == QMetaType::QString && now.toString() == v)
                    return;
                row.insert(field, v);
            };
            const bool blanks = kind_.saveWritesBlanks;
            // A blank photo clears its column only when saveWritesBlanks is true and
            // photoBlanksKept is false.
            if (hasItem(PageItem::Photo))
                for (int n = 1; n <= kind_.photos; ++n)
                    put(kind_.photoField + QString::number(n), photo(page, n),
                        blanks && !kind_.photoBlanksKept);
            if (hasItem(PageItem::Style))
                put(kind_.styleField, value(page, PageItem::Style), blanks);
            if (hasItem(PageItem::Theme))
                put(kind_.themeField, value(page, PageItem::Theme), blanks);
            if (hasItem(PageItem::Caption))
                put(kind_.captionField, value(page, PageItem::Caption), blanks);
            // One replace carries all the row's changes; a row with none is left untouched.
            if (!row.isEmpty())
                c.replace(row);
        }
    });
    session_.select(kind_.alias);
    c.goTop();
}

// Rounds a numeric key to the nearest page, so 2.9999 gives 3. Without a page column each row
// counts as the first listed page, or 0 if none is listed.
int PageStore::pageOfCurrent() const {
    return kind_.pageField.isEmpty() ? kind_.pages.value(0)
                                     : qRound(cursor().value(kind_.pageField).toDouble());
}

bool PageStore::locatePage(int page) {
    const QString field = kind_.pageField;
    const int only = kind_.pages.value(0);
    // Without a page column the test ignores the row: asking for pages[0] matches the first
    // project row, and another page matches none.
    return cursor().locate([field, page, only](const db::Record& r) {
        return field.isEmpty() ? page == only : qRound(r.number(field)) == page;
    });
}

} // namespace calendra::designer
