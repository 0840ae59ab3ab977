#pragma once
#include "platform/report/layout.h"
#include <QString>
#include <QVector>
#include <functional>

namespace calendra::report {

// Rewrites a set of layouts in sources as one change, so that a kill at any moment leaves either
// the old set or the new one once the next start has run finishLayoutSwap:
//  1. each new layout is written (and flushed) beside its file as <file>.restyle, and the file as it
//     is kept as <file>.restyle-old;
//  2. a marker (sources/.layouts.swap) names the set, "forward";
//  3. each new layout takes its file's name by a rename;
//  4. the marker goes, then the kept old files.
// Should a rename fail, the marker turns "back" and the files already renamed get their old ones
// again. `afterRename`, when given, is called after each rename with the number of layouts
// renamed so far.
struct SwapResult {
    QString error;         // empty when the whole set was replaced; otherwise what failed
    bool unchanged = true; // on a failure: every layout is as it was (else the next start puts it right)
};
SwapResult swapLayouts(const QVector<Layout>& layouts, const std::function<void(int)>& afterRename = {});

// Start-up: finishes the swap a killed run left (its marker says which way), then removes the
// temporary files of swaps that never reached their marker. Throws calendra::Error naming the
// layout when a file cannot take its name.
void finishLayoutSwap();

// The marker's path: sources/.layouts.swap.
QString layoutSwapMarker();

} // namespace calendra::report
