#pragma once
#include "platform/ui/screen.h"
#include <QHash>

class QListWidget;

namespace calendra::specialdates {

// The date-set chooser: a modeless list of every project, "  Edit" to open the highlighted
// project's day texts, "  Check for Updates", and "Close". It rebuilds the scratch lists
// `tcaldata` and `tdateset` when it opens; "Close" writes back into cdata and dateset only
// the list values that differ from those read at opening, so it never puts back a stale flag.
class datesets : public ui::Screen {
    Q_OBJECT
  public:
    explicit datesets(const QString& calname, QWidget* parent = nullptr);

    QListWidget* projectList() const { return list_; }
    void edit();         // "  Edit"
    void openUpdates();  // "  Check for Updates"
    void closeChooser(); // "Close": the sync of changed flags, then close

  private:
    void syncChanged();

    QListWidget* list_;
    QHash<qint64, bool> readProjects_; // tcaldata row -> c_checked as built
    QHash<qint64, bool> readSets_;     // tdateset row -> ds_checked as built
};

// Opens the chooser modeless, centred on `parent`; an open chooser is brought to the front.
void openDateSets(QWidget* parent, const QString& calname);

} // namespace calendra::specialdates
