#pragma once
#include "platform/ui/screen.h"
#include <QVector>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace calendra::db {
class Cursor;
class Database;
} // namespace calendra::db

namespace calendra::wallextras {

// "Narrative Text for Wall Calendar": four corner texts for the cover and each month with the
// page's font and colour. Modeless, beside the wall designer. It holds the thirteen page records
// (form properties `narrative1`.. for the cover, `jannarrative1`.. and so on) until "  Save";
// Edit Font writes the page's font at once. It works on the project's rows by explicit key
// (project and page number) through a cursor of its own, so the designer's current row never
// moves and nothing is written to a table the designer has closed.
class narrative : public ui::Screen {
    Q_OBJECT
  public:
    // The project, the designer's page number (1-12 open that month, anything else the cover), and
    // the designer's data session (the table layer it writes through).
    narrative(const QString& calname, int page, db::DataSession* designerSession, QWidget* parent = nullptr);
    ~narrative() override;

    // Shows the dialog beside `owner` (its designer), which it closes with; when one is open
    // there already it is raised instead.
    static narrative* open(QWidget* owner, const QString& calname, int page, db::DataSession* session);

    void selectPage(int page); // 0 cover, 1-12; as a click on its tab
    void editFont();           // "Edit Font"
    void chooseColor();        // a click on the colour swatch
    void save();               // "  Save"
    int currentPage() const { return current_; }
    QPlainTextEdit* box(int page, int n) const; // box n (1-4) of a page

    // The name of a page record's member: `member` is "narrative1".."narrative4", "fname",
    // "fsize", "ftype", "captionr", "captiong", "captionb" or "image1filelocation".
    static QString recordName(int page, const QString& member);

  private:
    db::Cursor* pageRow(int page); // the project's row of the page made current; nullptr when none
    QVariant rec(int page, const QString& member) const;
    void setRec(int page, const QString& member, const QVariant& v);
    void showColor(int page);
    db::Database* db_ = nullptr; // the designer's tables live on after a session of its closes
    std::unique_ptr<db::Cursor> rows_;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* fontName_ = nullptr;
    QLineEdit* fontSize_ = nullptr;
    QLabel* swatch_ = nullptr;
    QVector<QVector<QPlainTextEdit*>> boxes_; // [page][0..3]
    int current_ = 0;
    bool filling_ = false;
};

} // namespace calendra::wallextras
