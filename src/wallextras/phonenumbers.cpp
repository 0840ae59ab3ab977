/*
 * Builds three back-cover dialogs entirely in their constructors. Each text box comes from boxes()
 * under a name that says which stored text it edits, so the layouts here carry no loading or
 * saving code. What the user sees as a caption is independent of that name; changing a name points
 * the box at another text. Each dialog puts the base class's button row below its boxes.
 */
#include "wallextras/phonenumbers.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/widgets.h"
#include "wallextras/boundboxes.h"
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace calendra::wallextras {

namespace {

// The form layout is created with the box as its parent, which installs it as the box's layout.
// form() depends on this to find it again.
QGroupBox* group(const QString& title, QWidget* parent) {
    auto* g = new QGroupBox(title, parent);
    new QFormLayout(g);
    return g;
}

// The cast is unchecked, so `w` must be a box made by group(); a widget with another kind of
// layout, or none, would give a bad pointer.
QFormLayout* form(QWidget* w) {
    return static_cast<QFormLayout*>(w->layout());
}

} // namespace

phonenumbers::phonenumbers(QWidget* parent)
    : BackCoverDialog(QStringLiteral("phonenumbers"), QStringLiteral(" Back Cover Directory"),
                      QStringLiteral("phonedirectory"), parent) {
    auto* root = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("Pageframe1"));
    root->addWidget(tabs);

    auto* family = new QWidget(tabs);
    auto* fl = new QVBoxLayout(family);
    for (const char* who : {"Mom", "Dad"}) {
        auto* g = group(QStringLiteral("  %1  ").arg(QLatin1String(who)), family);
        // The lower-cased name starts the box name while the title keeps its capital: "Mom" gives
        // "momwork" and "momcell", "Dad" gives "dadwork" and "dadcell".
        const QString p = QString::fromLatin1(who).toLower();
        form(g)->addRow(QStringLiteral(" Work:"), boxes().line(p + QStringLiteral("work"), g));
        form(g)->addRow(QStringLiteral("Cell:"), boxes().line(p + QStringLiteral("cell"), g));
        fl->addWidget(g);
    }
    auto* friends = group(QStringLiteral("  Friends / Relatives  "), family);
    // Passing addRow() only a widget lets the box span both form columns, so these ten lines,
    // dfriend1 to dfriend10, have no caption.
    for (int i = 1; i <= 10; ++i)
        form(friends)->addRow(boxes().line(QStringLiteral("dfriend%1").arg(i), friends));
    fl->addWidget(friends);
    tabs->addTab(family, QStringLiteral("Mom / Dad / Friends / Relatives"));

    auto* directory = new QWidget(tabs);
    auto* dl = new QFormLayout(directory);
    // Pairs of caption and box name. Captions may repeat, as the two "Neighbor:" rows do, but the
    // box names must differ: "neighbor" and "neighbor2" are separate texts.
    static const char* const services[][2] = {
        {"Emergency:", "emergency"}, {"Doctor:", "doctor"},           {"Dentist:", "dentist"},
        {"Veterinarian:", "vet"},    {"School:", "school"},           {"Neighbor:", "neighbor"},
        {"Neighbor:", "neighbor2"},  {"Baby Sitter:", "babysitter"},  {"Baby Sitter:", "babysitte2"},
        {"Day Care:", "daycare"},    {"Place of Worship:", "church"}, {"Movie Theater:", "movie"},
        {"Library:", "library"},     {"Auto Mechanic:", "mechanic"},  {"HVAC:", "hvac"},
        {"Barber:", "barber"},       {"Hair Stylist:", "hair"}};
    for (const auto& s : services)
        dl->addRow(QString::fromLatin1(s[0]), boxes().line(QString::fromLatin1(s[1]), directory));
    tabs->addTab(directory, QStringLiteral("Directory"));

    auto* food = new QWidget(tabs);
    auto* rl = new QVBoxLayout(food);
    auto* rest = group(QStringLiteral("  Restaurants / Take Out  "), food);
    for (int i = 1; i <= 5; ++i)
        form(rest)->addRow(boxes().line(QStringLiteral("rest%1").arg(i), rest));
    rl->addWidget(rest);
    auto* notes = group(QStringLiteral("  Notes  "), food);
    form(notes)->addRow(boxes().edit(QStringLiteral("notes"), notes));
    rl->addWidget(notes);
    tabs->addTab(food, QStringLiteral("Restaurants / Notes"));

    auto* addresses = new QWidget(tabs);
    auto* al = new QFormLayout(addresses);
    for (int i = 1; i <= 8; ++i) {
        QPlainTextEdit* e = boxes().edit(QStringLiteral("address%1").arg(i), addresses);
        // A fixed height keeps the eight multi-line boxes equally low, so that they can be stacked
        // on one tab.
        e->setFixedHeight(46);
        al->addRow(QStringLiteral("Address %1").arg(i), e);
    }
    tabs->addTab(addresses, QStringLiteral("Addresses"));

    tabs->setCurrentIndex(0);
    // The buttons go into the outer layout, not into a tab, so they stay visible whichever tab is
    // open.
    root->addWidget(buttonRow());
    setMinimumWidth(520);
}

backcovertext::backcovertext(QWidget* parent)
    : BackCoverDialog(QStringLiteral("backcovertext"), QStringLiteral("Back Cover - Text"),
                      QStringLiteral("backcovertext"), parent) {
    auto* root = new QVBoxLayout(this);
    root->addWidget(boxes().line(QStringLiteral("header1"), this));
    // This text is column0, while the three-column dialog uses column1 to column3, so the two
    // covers edit different texts.
    QPlainTextEdit* text = boxes().edit(QStringLiteral("column0"), this);
    text->setMinimumSize(520, 320);
    root->addWidget(text);
    root->addWidget(buttonRow());
}

backcover3column::backcover3column(QWidget* parent)
    : BackCoverDialog(QStringLiteral("backcover3column"), QStringLiteral("Back Cover - 3 Columns of Text"),
                      QStringLiteral("backcover3column"), parent) {
    auto* root = new QVBoxLayout(this);
    auto* cols = new QHBoxLayout;
    for (int i = 1; i <= 3; ++i) {
        auto* col = new QVBoxLayout;
        auto* l =
            ui::makeLabel(this, QStringLiteral("Label%1").arg(i), QStringLiteral("Column %1 Text").arg(i));
        col->addWidget(l);
        // The loop number ties caption and text together: the box under "Column 2 Text" is
        // column2.
        QPlainTextEdit* e = boxes().edit(QStringLiteral("column%1").arg(i), this);
        e->setMinimumSize(200, 320);
        col->addWidget(e);
        cols->addLayout(col);
    }
    root->addLayout(cols);
    root->addWidget(buttonRow());
}

} // namespace calendra::wallextras
