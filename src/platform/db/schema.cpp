/*
 * Holds the declared tables in a hash by lower-cased name, with a separate list for their order.
 */
#include "platform/db/schema.h"

namespace calendra::db {

Schema& Schema::global() {
    static Schema s;
    return s;
}

// Declaring a name again replaces its definition but keeps its first place in the order. Pointers
// from find() should not be kept across this call.
void Schema::declare(const TableDef& def) {
    const QString key = def.name.toLower();
    if (!tables_.contains(key))
        order_ << key;
    tables_.insert(key, def);
}

const TableDef* Schema::find(const QString& name) const {
    auto it = tables_.constFind(name.toLower());
    return it == tables_.cend() ? nullptr : &*it;
}

QStringList Schema::names() const {
    return order_;
}

QString projectField(const QString& table) {
    const TableDef* def = Schema::global().find(table);
    return def ? def->projectField : QString();
}

} // namespace calendra::db
