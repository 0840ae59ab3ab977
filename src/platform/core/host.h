#pragma once
#include <QString>
#include <utility>

namespace calendra {

class PropertyBag;
namespace db {
class DataSession;
}
using db::DataSession;

// The form on whose behalf a shared routine or a report layout runs: its named properties
// and the data session whose open tables the routine reads and writes.
class Host {
  public:
    virtual ~Host() = default;
    virtual PropertyBag& props() = 0;
    virtual DataSession& session() = 0;
    virtual QString hostName() const = 0; // the form's name, e.g. "printwallcalendar"
    // The routine changed the host's values (a month grid rebuilt); a screen repaints.
    virtual void changed() {}
};

// A host without a window, for routines run outside a screen and for tests.
class PlainHost : public Host {
  public:
    PlainHost(QString name, PropertyBag& props, DataSession& session)
        : name_(std::move(name)), props_(props), session_(session) {}
    PropertyBag& props() override { return props_; }
    DataSession& session() override { return session_; }
    QString hostName() const override { return name_; }

  private:
    QString name_;
    PropertyBag& props_;
    DataSession& session_;
};

} // namespace calendra
