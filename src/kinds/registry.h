#pragma once
#include "platform/kind/kind.h"
#include <QVector>

// The calendar kinds the program has, in the hub's order: the built-in six, listed in
// registry.cpp, then any added with add().
namespace calendra::kinds {

const QVector<const Kind*>& all();
const Kind* find(const QString& word);
const Kind* byTable(const QString& table);
const Kind* byForm(const QString& designerForm);
const Kind* byCaltype(const QString& caltype); // the order screen's kind: "WALL", "CD", "ANNUAL"

// The kind whose table holds one row a project (the project list).
const Kind& projectList();
// The wall calendar: the kind whose rows hold the calendar's start month and year (found by its
// startMonthField), and the sponsor lines, narratives and back cover that other kinds and the
// wall's companion screens read.
const Kind& wall();

// Registers a kind made elsewhere (a test's), after the others; one of the same word is
// replaced. Its table is declared with the others' (shell::registerTables).
void add(const Kind& kind);

// The faults of the registered kinds: each descriptor's problems(), words, tables and forms used
// twice, not exactly one project list or start month. Empty when all is well.
QStringList check();

} // namespace calendra::kinds
