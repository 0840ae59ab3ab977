// What scripts/check_guards.py must refuse (the guards_connect_refuses test): event handlers that
// write to the tables or the settings outside the guard. Not compiled.
void Example::store() {
    db::Cursor& packrat = session().at(QStringLiteral("packrat"));
    packrat.replace(QStringLiteral("email"), box_->text());
}

void Example::commitAll() {
    store(); // a write two calls away
}

bool Example::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        commitAll();
    return QDialog::eventFilter(watched, event);
}

void Example::focusOutEvent(QFocusEvent* e) {
    session().at(QStringLiteral("cdata")).replace(QStringLiteral("c_checked"), true);
    QWidget::focusOutEvent(e);
}

class Inline : public QWidget {
    void closeEvent(QCloseEvent* e) override {
        settings::setValue(QStringLiteral("upload/host"), QString());
        QWidget::closeEvent(e);
    }
};

// Accepted: the write inside the guard, a handler that writes nothing, an opt-out.
bool Guarded::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        ui::runGuarded([&] { store(); });
    return QDialog::eventFilter(watched, event);
}

void Painter::paintEvent(QPaintEvent*) {
    QStringList names;
    names.append(QStringLiteral("a"));
    QPainter(this).drawText(rect(), names.join(u' '));
}

void Quiet::hideEvent(QHideEvent*) { // unguarded: the test fixture shows the opt-out
    store();
}
