// What scripts/check_guards.py must refuse (the guards_connect_refuses test): slots of our own
// connected without the guard. Not compiled.
void Example::build() {
    connect(button, &QPushButton::clicked, this, [this] { save(); });
    connect(button, &QPushButton::clicked, this, &Example::save);
    QObject::connect(action, &QAction::triggered, [] { quit(); });
    connect(
        box, qOverload<int>(&QComboBox::activated), this, [this](int i) { pick(i); }, Qt::QueuedConnection);
    // Accepted: guarded slots, Qt's own slots, an opt-out.
    connect(button, &QPushButton::clicked, this, ui::guarded([this] { save(); }));
    connect(button, &QPushButton::clicked, this, ui::guarded(this, &Example::save));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(thumb, &Thumb::clicked, this, &Example::picked); // unguarded: a signal passed on
}
