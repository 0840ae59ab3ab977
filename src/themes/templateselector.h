#pragma once
#include "platform/ui/screen.h"
#include "themes/samplemonth.h"
#include <QHash>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace calendra::themes {

// The theme editor "Edit Calendar Theme": edits one theme row in place, in the chooser's data
// session (its csettings cursor with its order and filter). Every edit is written at once.
//
//   templateselector ed(recno, photoPath, chooserSession, parent);
//   ed.execModal();
//   ed.result();  // the current row's name after "Close" (padded as stored), "" after the close box
class TemplateEditor : public ui::Screen {
    Q_OBJECT
  public:
    TemplateEditor(qint64 recno, const QString& ximageFileLocation, db::DataSession& callerSession,
                   QWidget* parent = nullptr);
    ~TemplateEditor() override;

    QString result() const;

    // A text group of the editor, by its key: "caption", "month", "week", "days", "event", "year",
    // "coname", "coadd", "cotag".
    struct TextGroup {
        QString key, tab, caption, font, size, style, red, green, blue;
    };
    static const QVector<TextGroup>& textGroups();

    void Activate();        // repaint the sample month and the swatches
    void refreshControls(); // show the current row in every bound control
    void sgetfont();        // the font dialog on sfont/ssize/cfontstyle
    void editFont(const QString& group);
    void pickColor(const QString& red, const QString& green, const QString& blue);
    void pick(const SampleHit& hit); // a click on the sample month
    void swatchClicked(
        const QString& key); // text group key or "ahdfill", "grid", "bordercol", "datesback", "imagebord"
    void chooseFlag(const QString& column);
    void selectImage();
    void next();     // ">"
    void previous(); // "<"
    void save();
    void closeEditor(); // "Close"
    void commitName();  // store a name typed into "Theme:"
    void setCategory(const QString& value);
    void setPrimaryColor(const QString& value);
    void helpPrimaryColor();
    void helpBorderSize();

    db::Cursor& row() const; // the theme row being edited
    bool onRow() const;      // false past the last row
    SampleMonth* sample() const { return sample_; }

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void buildWindow();
    void showGroupElements(const QString& column);
    void updateSwatches();
    db::Record currentRecord() const;
    void leavePrivateRow(bool forward);
    void step(bool forward); // ">" or "<"

    db::DataSession& shared_;
    bool privateRow_ = false;
    SampleMonth* sample_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* category_ = nullptr;
    QComboBox* primary_ = nullptr;
    QPushButton* selectImage_ = nullptr;
    QHash<QString, QPushButton*> swatches_;
    QHash<QString, QLineEdit*> sizeBoxes_;
    QHash<QString, QLineEdit*> fontBoxes_;
    QHash<QString, QRadioButton*> flagButtons_;
};

} // namespace calendra::themes
