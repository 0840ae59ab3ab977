#pragma once
#include "platform/core/host.h"
#include "platform/core/propertybag.h"
#include "platform/db/datasession.h"
#include "platform/ui/guard.h"
#include <QDialog>
#include <memory>

namespace calendra::ui {

// What every screen has: its name, its named properties and a data session (its own, or its
// caller's when the screen works in the caller's session). It is the Host of the shared routines.
class ScreenBase : public Host {
  public:
    explicit ScreenBase(QString formName, db::DataSession* callerSession = nullptr);
    ~ScreenBase() override;
    PropertyBag& props() override { return props_; }
    db::DataSession& session() override { return *session_; }
    QString hostName() const override { return formName_; }

  private:
    QString formName_;
    PropertyBag props_;
    std::unique_ptr<db::DataSession> own_;
    db::DataSession* session_;
};

// A modal screen. Its object name is its form name; its controls are found by object name.
class Screen : public QDialog, public ScreenBase {
    Q_OBJECT
  public:
    explicit Screen(const QString& formName, QWidget* parent = nullptr,
                    db::DataSession* callerSession = nullptr);

    template <class T = QWidget> T* control(const QString& objectName) const {
        return findChild<T*>(objectName);
    }
    // Runs the screen modal through the prompter (so tests can drive it); returns its result.
    int execModal();
    void changed() override { update(); }

    // connect() through the guard (see guard.h), this screen as the context: an error the slot
    // throws is reported and goes no further. Event handlers put their bodies in ui::runGuarded.
    template <class S, class Signal, class F> QMetaObject::Connection on(S* sender, Signal signal, F&& f) {
        return QObject::connect(sender, signal, this, guarded(std::forward<F>(f)));
    }
};

} // namespace calendra::ui
